// Every failure code of the camera transfers in one place: the link's status words, the transfer
// error codes, the English description of each, and the result a transfer routine returns.
// 0 means no error everywhere. A new failure code is one constant here and one row of the
// description table (transfer_errors.cpp); the window's messages and lumetta-cli's lines both
// take its description from there.
#ifndef LUMETTA_TRANSFER_ERRORS_H
#define LUMETTA_TRANSFER_ERRORS_H

#include <QString>

#include <cstdint>
#include <span>
#include <utility>

// ---- Status words of GetIMGSize and GetPacket (serial_link.h) --------------------------------
// 0 is good, otherwise a combination of these bits. They stay below the transfer error codes
// (0x8009 and up), so a status that reaches a caller as an error (a size query that never got
// an answer) cannot be taken for one of those.
inline constexpr std::uint32_t kStatusFraming = 0x0001;  // a byte arrived with a framing error
inline constexpr std::uint32_t kStatusParity = 0x0002;   // a byte arrived with a parity error
inline constexpr std::uint32_t kStatusOverrun = 0x0004;  // the driver or the UART lost bytes
inline constexpr std::uint32_t kStatusBreak = 0x0008;    // a break condition on the line
inline constexpr std::uint32_t kStatusTimeout = 0x0100;  // fewer bytes than the frame needs
inline constexpr std::uint32_t kStatusBadFrame = 0x0200; // the frame's check byte is wrong
inline constexpr std::uint32_t kStatusNotOpen = 0x0400;  // no port is open
inline constexpr std::uint32_t kStatusPortGone = 0x0800; // the port has gone away (hang-up)

// ---- Transfer error codes ---------------------------------------------------------------------
// No packet for more than 30 s, or more than 15 empty reads in a row.
inline constexpr std::uint32_t ERR_TIMEOUT = 0x8009;
// A buffer could not be allocated.
inline constexpr std::uint32_t ERR_MEMORY = 0x800A;
// A photo block could not be decoded.
inline constexpr std::uint32_t ERR_DECOMPRESS = 0x800D;
// The camera never answered a data request with RPL_ACCEPTED.
inline constexpr std::uint32_t ERR_NOT_ACCEPTED = 0x800E;
// The camera reported a block length of 0.
inline constexpr std::uint32_t ERR_NO_IMAGE = 0x800F;
// The camera reported a block length of 0x240000 or more.
inline constexpr std::uint32_t ERR_TOO_BIG = 0x8011;
// The user pressed Cancel in the transfer-progress window.
inline constexpr std::uint32_t ERR_CANCELLED = 0x8014;
// The record's size does not fit the work planes (more than 1024 x 768 samples), or is not a
// positive even width and height; the camera is not asked for the photo.
inline constexpr std::uint32_t ERR_PHOTO_SIZE = 0x8015;
// The photo was made but could not be written to its temp file.
inline constexpr std::uint32_t ERR_TEMP_FILE = 0x8016;

// ---- Descriptions -----------------------------------------------------------------------------

// One row of the description table: a transfer error code or a single status bit, and what it
// means in a phrase that reads after "failed: " ("the camera stopped sending (time-out)").
struct TransferErrorText {
    std::uint32_t code;
    const char* description;
};

// The table: every transfer error code and every status bit above, each once.
std::span<const TransferErrorText> transferErrorTexts();

// The description of a nonzero failure code. A transfer error code gives its row. A status word
// gives the rows of the bits it holds, joined by ", ", followed by the word itself: 0x0100 is
// "the camera did not answer in time (status 0x0100)". A status word with a bit outside the
// table, or any other code, is "line error (status 0x....)". 0 gives an empty text.
QString describeTransferError(std::uint32_t code);

// ---- The result of a transfer -----------------------------------------------------------------

// Success, or a failure with its code and, where the code alone does not say it, a detail (why
// a temp file could not be written). Failures travel as this value up to the command that
// reports them; no camera routine shows anything itself.
class [[nodiscard]] TransferResult {
public:
    static TransferResult success() { return TransferResult(0, QString()); }
    // code: a transfer error code or a status word, never 0.
    static TransferResult failure(std::uint32_t code, QString detail = QString()) {
        return TransferResult(code, std::move(detail));
    }

    bool ok() const { return code_ == 0; }
    explicit operator bool() const { return ok(); }
    // 0 on success.
    std::uint32_t code() const { return code_; }
    // Empty on success, and for a failure the code says all of.
    const QString& detail() const { return detail_; }
    // describeTransferError(code()), then ": " and the detail when there is one; empty on
    // success.
    QString description() const;

private:
    TransferResult(std::uint32_t code, QString detail) : code_(code), detail_(std::move(detail)) {}

    std::uint32_t code_;
    QString detail_;
};

#endif
