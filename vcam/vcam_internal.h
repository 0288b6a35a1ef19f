// What the virtual camera's files share: its photos, the blocks it sends, the encoders, the
// fault plan, the command state machine, the paced line writer and the pseudo-terminal.
#ifndef LUMETTA_VCAM_INTERNAL_H
#define LUMETTA_VCAM_INTERNAL_H

#include <array>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vcam {

using Bytes = std::vector<std::uint8_t>;

// ---- The sensor and its photos ------------------------------------------------------------

inline constexpr int kSensorWidth = 640;
inline constexpr int kSensorHeight = 480;
inline constexpr int kHalfWidth = kSensorWidth / 2; // samples per row of every sample set
inline constexpr int kMaxPhotos = 32;
inline constexpr int kDefaultPhotoCount = 6;

// A picture as the camera sees it before its sensor samples it: width x height pixels, three
// bytes each in the order red, green, blue, top row first, no row padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    Bytes rgb;
};

// One stored photo: its mode byte and its sensor data as the three sample sets of the mosaic,
// plus the 64 x 48 grey index picture. All planes are row 0 first.
struct Photo {
    std::uint8_t mode = 0;
    std::string label; // scene or file name, for the log
    Bytes green;       // half-plane, kHalfWidth x kSensorHeight
    Bytes red;         // quarter-plane, kHalfWidth x kSensorHeight / 2
    Bytes blue;        // quarter-plane, kHalfWidth x kSensorHeight / 2
    Bytes thumbnail;   // kIndexWidth x kIndexHeight grey samples
};

// Samples a 640 x 480 picture the way the sensor does. The lens turns the scene a half turn on
// the sensor (the program stores rows bottom row first and mirrors every photo and index picture
// back), so sensor row r, column c holds picture row 479 - r, column 639 - c. The mosaic, row 0
// first: even rows G B G B ..., odd rows R G R G ...
//   green [r][j] at row r, column 2j (r even) or 2j + 1 (r odd);
//   red   [k][j] at row 2k + 1, column 2j;   blue [k][j] at row 2k, column 2j + 1.
// The thumbnail is the picture's luminance (0.299 R + 0.587 G + 0.114 B), turned the same
// way and averaged over 10 x 10 blocks. picture must be 640 x 480.
Photo photoFromPicture(const RgbImage& picture, std::uint8_t mode, std::string label);

// The mode byte of the built-in scenes and of pictures without a mode in their name: photo i
// (0-based) gets modes[i % modes.size()] when modes is not empty, else the default mix
// 0, 20, 4, 7, 16, 1, 17, 2, 18, 3, 19, 21 (repeating).
std::uint8_t modeForPhoto(const std::vector<int>& modes, int index);

// The built-in scene number n (0-based), 640 x 480, the same on every run: colour charts,
// gradients and shapes, varied by n. sceneName gives its name for the log.
RgbImage generateScene(int n);
std::string sceneName(int n);

// count built-in scenes (0..kMaxPhotos) laid out as photos, modes as in modeForPhoto; with
// `chart`, every one is the colour-check chart.
std::vector<Photo> builtinPhotos(int count, const std::vector<int>& modes, bool chart = false);

// The colour-check chart, 640 x 480: six grey steps side by side across the upper half and six
// saturated patches (red, yellow, green, cyan, blue, magenta) across the lower half, each patch
// a 106 x 240 rectangle (the last column 110 wide), no borders. The colour check measures the
// developed photo against it.
struct ChartPatch {
    const char* name;
    int x0, y0, x1, y1; // the patch's pixels, x0 <= x < x1, y0 <= y < y1, top row 0
    std::uint8_t red, green, blue;
    bool neutral;
};
inline constexpr int kChartPatchCount = 12;
extern const std::array<ChartPatch, kChartPatchCount> kChartPatches;
RgbImage colourCheckChart();

// The mode a picture's file name asks for: a last name part "m<decimal 0..255>" before the
// extension, as in "harbour.m20.jpg". Nothing when the name carries none.
std::optional<int> modeFromFileName(const std::string& fileName);

// Loads the BMP and JPEG pictures of a folder (extensions .bmp, .jpg, .jpeg in any case),
// sorted by file name, at most maxCount (at most kMaxPhotos); each is scaled to cover 640 x 480
// keeping its shape, the middle cut out. Modes: the explicit list when given, else the file
// name's mode, else 0. Fails with a reason when the folder cannot be read or a picture in it
// cannot be decoded; notes carries what the user should know (pictures left out).
struct FolderLoad {
    bool ok = false;
    std::vector<Photo> photos;
    std::string error;
    std::vector<std::string> notes;
};
FolderLoad loadPhotoFolder(const std::string& folder, const std::vector<int>& modes, int maxCount);

// ---- Encoders -------------------------------------------------------------------------------

// One prefix code of the camera's DPCM coding: the sample difference it carries, its bits in
// the low `length` bits of `bits`, first bit to send highest.
struct DpcmCode {
    int difference;
    std::uint16_t bits;
    int length;
};
inline constexpr std::size_t kDpcmCodeCount = 14;
extern const std::array<DpcmCode, kDpcmCodeCount> kDpcmCodes;

// The result of coding one plane: the code bits, most significant bit first, the last byte
// padded with 0 bits; and the plane the decoder rebuilds from them (its output bytes).
struct DpcmEncoding {
    Bytes bytes;
    Bytes decoded;
};

// Codes a plane of width x height samples (row 0 first) so that the camera's DPCM decoder
// rebuilds a close copy: for each sample the code whose difference brings the decoder's
// reconstruction nearest to it, predicting as the decoder does.
DpcmEncoding dpcmCompress(const std::uint8_t* plane, int width, int height);

// Packs count samples as their top six bits (value >> 2), most significant bit first, with no
// padding between samples; the last byte is padded with 0 bits. Result: (count * 6 + 7) / 8
// bytes.
Bytes packSixBits(const std::uint8_t* samples, std::size_t count);

// ---- Blocks ---------------------------------------------------------------------------------

// The index block: one record per photo, the mode byte then the 64 x 48 thumbnail.
Bytes buildIndexBlock(const std::vector<Photo>& photos);

// The three blocks of a photo, in sending order (green, red, blue): DPCM-coded for modes below
// 16, 6-bit packed from 16 on.
std::array<Bytes, 3> buildPhotoBlocks(const Photo& photo);

// The gains, in hundredths (0.95 is 95), each 0..999.
struct Gains {
    int green = 95;
    int red = 102;
    int blue = 110;
};
inline constexpr Gains kDefaultGains{};
inline constexpr Gains kBadGains{95, 151, 110}; // red 1.51, just past the plausible range

// ---- Exposure -------------------------------------------------------------------------------

// Takes the photo's green, red and blue sample sets through the inverse of what the program's
// development multiplies them by: the reported gains, and for red and blue the white-balance
// pair of the photo's mode in the default settings, truncations included; all three aimed at
// the scene's level times the smallest product, so a grey of the scene develops to a grey and
// no sample is raised. Red and blue are aimed 2 levels higher against the colour pipeline's
// chroma truncation. Packed photos get samples their 6-bit coding carries whole. Gains of 0
// change nothing. The index picture is the scene's own luminance and is left as it is.
void exposeForDevelopment(Photo& photo, const Gains& gains);

// The 10-byte record answering CMD_GET_GAINS: 0xFF and the units, tenths and hundredths digit
// of green, red and blue.
std::array<std::uint8_t, 10> gainsRecord(const Gains& gains);

// Makes the --dump folder when it is missing and checks it: it must be a folder of this user's
// that others cannot write to, unless it has the sticky bit (as a shared /tmp has). Fails with
// a reason.
bool prepareDumpFolder(const std::string& folder, std::string& error);

// Writes a block into folder/name by way of a fresh temporary file (O_EXCL | O_NOFOLLOW, so
// nothing placed in the folder is written through) renamed over the old one, so a reader never
// sees half a block. The folder is checked as prepareDumpFolder checks it, at every write.
// Fails with a reason.
bool writeBlockFile(const std::string& folder, const std::string& name, const Bytes& block,
                    std::string& error);

// ---- Faults ---------------------------------------------------------------------------------

enum class BlockKind { Index, Photo };
enum class FaultScope { All, Index, Photo };
enum class PacketFault { None, Corrupt, Drop };

// The faults the camera injects for tests. Packet numbers count every packet transmission of
// one block from 1, resends and dropped packets included; the count starts again with each
// block. Packet faults and the hang-up apply to the blocks that scope names.
struct FaultPlan {
    std::set<int> corruptPackets;
    std::set<int> dropPackets;
    bool silent = false;
    int refuseIndex = 0;
    int refusePhoto = 0;
    bool sizeZero = false;
    bool sizeTooBig = false;
    bool badGains = false;
    int hangupAfterPackets = -1; // -1: never
    bool hangupClose = false;    // close the line instead of going silent
    // Once in the run, after this transmission of the first block it applies to (-1: never),
    // the camera stops for pauseMs: it sends nothing and reads nothing, as a stalled camera or
    // a stalled USB line does. With pauseAtByte > 0 it stops after that many bytes of the
    // transmission instead, in the middle of the packet.
    int pauseAfterPacket = -1;
    int pauseMs = 2000;
    int pauseAtByte = 0;
    // Every CMD_NAK inside a block is answered with two copies of the packet.
    bool doubleNak = false;
    FaultScope scope = FaultScope::All;

    bool appliesTo(BlockKind kind) const;
    // What happens to the given transmission (1-based) of a block of this kind.
    PacketFault packetFault(BlockKind kind, int transmission) const;
    // True when the camera hangs up instead of making this transmission.
    bool hangsUpBefore(BlockKind kind, int transmission) const;
    // True when the pause comes with this transmission (and has not come yet in the run).
    bool pausesAfter(BlockKind kind, int transmission) const;
};

// Where the camera stops for a while: once burst `burst` (an index into the bursts appended
// since the last takePause) has gone out. A pause inside a packet splits it into two bursts.
struct PausePoint {
    std::size_t burst = 0;
    std::chrono::milliseconds length{0};
};

// ---- The camera -----------------------------------------------------------------------------

struct SessionConfig {
    FaultPlan faults;
    Gains gains = kDefaultGains;
    bool verbose = false;
};

// The camera's command state machine. It takes the bytes the host sends and gives back the
// bursts to send, each of which must leave as one unbroken run of bytes. It owns the photos
// and knows nothing of the line or of time beyond what receive and expire are told.
class CameraSession {
public:
    using Clock = std::chrono::steady_clock;
    // Told the name and contents of each block when its length is first reported.
    using BlockObserver = std::function<void(const std::string& name, const Bytes& block)>;

    // A partial frame (a command without its parameter frame, or part of a frame) that sees
    // no more bytes for this long is dropped.
    static constexpr std::chrono::milliseconds kFrameTimeout{250};

    CameraSession(std::vector<Photo> photos, SessionConfig config, BlockObserver observer = {});

    // Takes count bytes from the host that arrived at `now`; appends the bursts to send.
    void receive(const std::uint8_t* data, std::size_t count, Clock::time_point now,
                 std::vector<Bytes>& bursts);
    // When a partial frame will expire, if one is waiting.
    std::optional<Clock::time_point> deadline() const;
    // Drops a partial frame whose deadline has passed.
    void expire(Clock::time_point now);
    // The host has closed the line: partial frames and the block in progress are forgotten,
    // as a real camera's are when the cable is pulled (the request is over).
    void hostClosed();

    // True once a hang-up fault asks for the line to be closed.
    bool closeRequested() const { return closeRequested_; }
    // The pause a fault asks for among the bursts appended since the last call, if any.
    std::optional<PausePoint> takePause();
    std::size_t photoCount() const { return photos_.size(); }
    int exposureLevel() const { return exposureLevel_; }

private:
    struct Block {
        std::string name;
        BlockKind kind;
        Bytes data;
    };
    enum class Await { Code, PhotoParam, ExposureParam };

    void handleCode(std::uint16_t code, std::vector<Bytes>& bursts);
    void handleParam(Await command, std::uint8_t value, std::vector<Bytes>& bursts);
    void startRequest(std::vector<Block> blocks);
    void endRequest();
    void sendSize(std::vector<Bytes>& bursts);
    void sendPacket(std::size_t index, std::vector<Bytes>& bursts);
    void sendCode(std::uint16_t code, std::vector<Bytes>& bursts);
    void log(const std::string& line) const;

    std::vector<Photo> photos_;
    std::vector<std::array<Bytes, 3>> photoBlocks_;
    Bytes indexBlock_;
    SessionConfig config_;
    BlockObserver observer_;

    Bytes pending_;
    Await await_ = Await::Code;
    std::optional<Clock::time_point> deadline_;

    std::vector<Block> blocks_; // the request in progress
    std::size_t blockIndex_ = 0;
    bool sizeReported_ = false;
    std::optional<std::size_t> lastPacket_; // the packet last sent (or dropped)
    int transmissions_ = 0;                 // of the current block
    bool blockDone_ = false;

    int indexRefusals_ = 0;
    int photoRefusals_ = 0;
    bool hungUp_ = false;
    bool closeRequested_ = false;
    bool paused_ = false; // the pause fault has come
    std::optional<PausePoint> pause_;
    int exposureLevel_ = 0;
};

// Cuts a block into its packets: packet k holds bytes 200k.. of the block; while 200 or more
// remain it is a full packet (200 bytes and their check byte), otherwise the remaining bytes
// alone. packetCount is the number of packets of a block of `size` bytes.
std::size_t packetCount(std::size_t size);
Bytes buildPacket(const Bytes& block, std::size_t index);

// ---- The line -------------------------------------------------------------------------------

// When the bytes of a burst may be handed to the line so that they arrive no faster than a
// real line of the given baud rate carries them (10 bit times a byte): in chunks of about
// 2 ms worth, each chunk handed over when its last byte would have arrived.
class PaceSchedule {
public:
    explicit PaceSchedule(int baud);
    std::size_t chunkBytes() const { return chunkBytes_; }
    // The time the line needs to carry `bytes` bytes.
    std::chrono::nanoseconds timeFor(std::size_t bytes) const;

private:
    int baud_;
    std::size_t chunkBytes_;
};

enum class SendOutcome { Sent, HostGone, Stopped, Stuck, Failed };

// Writes bursts to the pseudo-terminal's master, paced like the line unless pacing is off. A
// burst is abandoned when the host closes the line, when `stop` becomes nonzero, or when the
// host has not taken any bytes for two seconds.
class LineWriter {
public:
    LineWriter(int fd, std::optional<int> paceBaud);
    SendOutcome send(const Bytes& burst, const volatile std::sig_atomic_t& stop);
    // The host's bytes take line time too: `bytes` read from the host at `at` were still
    // arriving on a real line until they had all been carried, and the camera answers only
    // what it has wholly received. Bursts sent after this start no earlier than that.
    void noteReceived(std::size_t bytes, std::chrono::steady_clock::time_point at);

private:
    bool writeChunk(const std::uint8_t* data, std::size_t count,
                    const volatile std::sig_atomic_t& stop, SendOutcome& outcome);

    int fd_;
    std::optional<PaceSchedule> schedule_;
    std::chrono::steady_clock::time_point lineFreeAt_{};
    std::chrono::steady_clock::time_point receivedBy_{};
};

// The camera's end of the line: a pseudo-terminal master in raw mode. The host opens the slave
// (its device path) as it would open a serial port.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    bool open(std::string& error);
    int masterFd() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }
    // True while some program has the slave open.
    bool hostPresent() const;
    // Throws away what the camera sent that no host has read, as a real line loses what
    // arrives while the port is closed.
    void discardUnread() const;

private:
    int master_ = -1;
    std::string slavePath_;
};

// A symbolic link to the device, placed at a chosen path and removed again. An existing
// symbolic link there is replaced; any other file there is left alone and placing fails.
class DeviceLink {
public:
    DeviceLink() = default;
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;
    ~DeviceLink() { remove(); }

    bool place(const std::string& target, const std::string& linkPath, std::string& error);
    // Removes the link if it still points at our device.
    void remove();

private:
    std::string target_;
    std::string path_;
};

// ---- The program ------------------------------------------------------------------------------

struct Options {
    std::string linkPath;
    bool exitOnStdinEof = false;
    std::string photosDir;
    bool chart = false; // the built-in scenes are all the colour-check chart
    std::optional<int> count;
    std::vector<int> modes;
    Gains gains = kDefaultGains;
    int baud = 115200;
    bool pace = true;
    std::string dumpDir;
    bool verbose = false;
    FaultPlan faults;
};

// The result of reading the command line: the options, or the text to print and the exit
// status when the program should stop at once (--help, or a usage error).
struct ParsedOptions {
    std::optional<Options> options;
    std::string message;
    int exitStatus = 0;
};
ParsedOptions parseOptions(const std::vector<std::string>& arguments);

// Serves the host until a signal sets `stop`, stdin closes (when asked to watch it) or a
// hang-up fault closes the line. wakeFd is a descriptor that becomes readable when a signal
// arrives. Result: the exit status.
struct ServeSetup {
    PseudoTerminal* terminal;
    CameraSession* session;
    LineWriter* writer;
    bool watchStdin;
    int wakeFd;
    const volatile std::sig_atomic_t* stop;
};
int serve(const ServeSetup& setup);

// Writes "lumetta-vcam: <line>" to standard error.
void logLine(const std::string& line);

} // namespace vcam

#endif
