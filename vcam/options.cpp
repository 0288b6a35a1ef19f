// The camera's command line.
#include "program.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vcam {

namespace {

// What an option's setter says of a bad value: what a good one is. Null: the value was taken.
using Complaint = const char*;
// Setters return this on success, so parseOptions can test the returned pointer directly: a null
// pointer means go on, and a non-null one is the text that ends the usage error.
constexpr Complaint kTaken = nullptr;

// Sets an option from its value (empty for a switch).
using Setter = Complaint (*)(Options& options, const std::string& value);

// One row drives both parseOptions and helpText. Whether value is null decides if the parser takes
// an argument for the option, and the same text is the placeholder shown in the help and in the
// "needs a value" error.
struct OptionSpec {
    const char* name;
    const char* value; // nullptr: a switch
    const char* help;
    Setter set; // nullptr: --help, which stops with the help text
};

// Accepts plain decimal digits within low to high, both ends included. Signs, spaces and an empty
// text are refused, and value is left untouched on failure.
bool parseInt(const std::string& text, long low, long high, long& value) {
    // The length limit counts leading zeros too, and it keeps the number handed to strtol to ten
    // digits.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    // strtol would skip leading blanks, take a sign and stop quietly at the first foreign
    // character, so "12x" would pass as 12 without this check.
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v < low || v > high) {
        return false;
    }
    value = v;
    return true;
}

// Splits at commas and stops at the first bad item. An empty item is bad, so an empty text, "1,,2"
// and "1," all fail. After a failure values may hold the items read before it, so callers must use
// it only on success.
bool parseIntList(const std::string& text, long low, long high, std::vector<long>& values) {
    values.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        long v = 0;
        // For the last item comma is npos, and the large count that results makes substr take the
        // rest of the text.
        if (!parseInt(text.substr(start, comma - start), low, high, v)) {
            return false;
        }
        values.push_back(v);
        if (comma == std::string::npos) {
            return true;
        }
        start = comma + 1;
    }
}

// A gain as hundredths: a decimal number 0 to 9.99 with at most two places.
bool parseGain(const std::string& text, int& hundredths) {
    // The longest form accepted is four characters, as in "9.99". One digit is required before the
    // point, so ".95" is refused, and "10" fails below because its second character is not a
    // point.
    if (text.empty() || text.size() > 4) {
        return false;
    }
    std::size_t i = 0;
    if (text[i] < '0' || text[i] > '9') {
        return false;
    }
    int units = text[i++] - '0';
    int fraction = 0, places = 0;
    if (i < text.size()) {
        if (text[i++] != '.') {
            return false;
        }
        for (; i < text.size(); ++i, ++places) {
            if (text[i] < '0' || text[i] > '9' || places == 2) {
                return false;
            }
            fraction = fraction * 10 + (text[i] - '0');
        }
    }
    // A single decimal place stands for tenths: "0.5" leaves fraction at 5, which becomes 50
    // hundredths, while "0.05" has two places and stays at 5.
    if (places == 1) {
        fraction *= 10;
    }
    hundredths = units * 100 + fraction;
    return true;
}

// Refuses an empty value, because an empty path is how main sees that the option was not given.
// The caller's text comes back as the complaint, and target keeps its old value.
Complaint setPath(std::string& target, const std::string& value, Complaint missing) {
    if (value.empty()) {
        return missing;
    }
    target = value;
    return kTaken;
}

// Stores the number only when it lies in the range. The limits the option rows pass, at most
// 1000000000, fit in an int, so the cast below loses nothing.
Complaint setInt(int& target, const std::string& value, long low, long high, Complaint range) {
    long n = 0;
    if (!parseInt(value, low, high, n)) {
        return range;
    }
    target = static_cast<int>(n);
    return kTaken;
}

Complaint setPackets(std::set<int>& target, const std::string& value) {
    std::vector<long> list;
    if (!parseIntList(value, 1, 1000000000, list)) {
        return "packet numbers from 1, separated by commas";
    }
    // Inserting adds to what is already there: --drop-packet 2 followed by --drop-packet 5,2
    // leaves the set {2, 5}. The list was parsed completely first, so a bad one adds nothing.
    target.insert(list.begin(), list.end());
    return kTaken;
}

// Parses into a local Gains, so that options changes only once the three numbers have been
// accepted. The order is green, red, blue.
Complaint setGains(Options& options, const std::string& v) {
    const std::size_t a = v.find(','),
                      b = a == std::string::npos ? std::string::npos : v.find(',', a + 1);
    Gains gains;
    // Exactly two commas are required, and this is tested before the pieces are cut. For
    // "0.95,1.02,1.10" a is 4 and b is 9, so red is the 4 characters from position 5, and the
    // gains become 95, 102 and 110.
    if (b == std::string::npos || v.find(',', b + 1) != std::string::npos ||
        !parseGain(v.substr(0, a), gains.green) ||
        !parseGain(v.substr(a + 1, b - a - 1), gains.red) ||
        !parseGain(v.substr(b + 1), gains.blue)) {
        return "three gains from 0 to 9.99 with at most two places, as 0.95,1.02,1.10";
    }
    options.gains = gains;
    return kTaken;
}

// Sets the scope that FaultPlan::appliesTo consults. The words are matched exactly, in lower case.
Complaint setFaultScope(Options& options, const std::string& v) {
    if (v == "all") {
        options.faults.scope = FaultScope::All;
    } else if (v == "index") {
        options.faults.scope = FaultScope::Index;
    } else if (v == "photo") {
        options.faults.scope = FaultScope::Photo;
    } else {
        return "all, index or photo";
    }
    return kTaken;
}

// One row per option, in the order the help text lists them.
constexpr OptionSpec kOptions[] = {
    {"--link", "PATH",
     "also place a symbolic link to the device at PATH (an old link there is replaced; the link "
     "is removed on exit)",
     [](Options& o, const std::string& v) { return setPath(o.linkPath, v, "a path is needed"); }},
    {"--exit-on-stdin-eof", nullptr, "stop when standard input closes",
     [](Options& o, const std::string&) {
         o.exitOnStdinEof = true;
         return kTaken;
     }},
    {"--photos", "DIR",
     "the camera's photos: the BMP and JPEG pictures of DIR, sorted by name, at most 32, each "
     "scaled to cover 640 x 480; a name part \"m<mode>\" before the extension gives the mode "
     "byte (\"harbour.m20.jpg\"), else 0",
     [](Options& o, const std::string& v) {
         return setPath(o.photosDir, v, "a folder is needed");
     }},
    {"--chart", nullptr,
     "every built-in scene is the colour-check chart: six grey steps above six saturated "
     "patches",
     [](Options& o, const std::string&) {
         o.chart = true;
         return kTaken;
     }},
    {"--count", "N",
     "number of built-in scenes, 0 to 32 (default 6, or the length of --modes); with --photos, "
     "use at most N pictures",
     [](Options& o, const std::string& v) {
         // The number goes through a local because count is an optional: it must stay unset when
         // the option is absent, so that --count 0 differs from no --count at all.
         int n = 0;
         const Complaint complaint = setInt(n, v, 0, kMaxPhotos, "a number from 0 to 32");
         if (complaint == kTaken) {
             o.count = n;
         }
         return complaint;
     }},
    {"--modes", "LIST",
     "mode bytes of photos 1, 2, ... (for example 0,20,4,7), repeated when the list is shorter; "
     "default 0,20,4,7,16,1,17,2,18,3,19,21 for the scenes",
     [](Options& o, const std::string& v) -> Complaint {
         std::vector<long> list;
         if (!parseIntList(v, 0, 255, list) || list.size() > kMaxPhotos) {
             return "up to 32 mode bytes 0 to 255, separated by commas";
         }
         // Assigning replaces an earlier --modes list, unlike the packet lists, which add up. The
         // limits 0 to 255 make the values fit a mode byte.
         o.modes.assign(list.begin(), list.end());
         return kTaken;
     }},
    {"--gains", "G,R,B", "the colour gains the camera reports (default 0.95,1.02,1.10)", setGains},
    {"--baud", "N",
     "pace the output like a serial line of N baud, 10 bit times a byte (default 115200)",
     [](Options& o, const std::string& v) {
         return setInt(o.baud, v, 300, 4000000, "a rate from 300 to 4000000");
     }},
    {"--no-pace", nullptr, "send as fast as the pseudo-terminal takes bytes",
     [](Options& o, const std::string&) {
         o.pace = false;
         return kTaken;
     }},
    {"--dump", "DIR",
     "write every block the camera sends into DIR (made if missing) when its length is first "
     "reported: index.bin, photo-<position>-block<k>.bin",
     [](Options& o, const std::string& v) { return setPath(o.dumpDir, v, "a folder is needed"); }},
    {"--verbose", nullptr, "log every request on standard error",
     [](Options& o, const std::string&) {
         o.verbose = true;
         return kTaken;
     }},
    {"--corrupt-packet", "LIST", "send these packets with a wrong check byte (see below)",
     [](Options& o, const std::string& v) { return setPackets(o.faults.corruptPackets, v); }},
    {"--drop-packet", "LIST", "do not send these packets at all (the resend goes out)",
     [](Options& o, const std::string& v) { return setPackets(o.faults.dropPackets, v); }},
    {"--hangup-after-packets", "N",
     "after N packets of a block, answer nothing more for the rest of the run",
     [](Options& o, const std::string& v) {
         // Zero is a valid value here: the camera then hangs up before the first packet of a
         // block. The default -1 cannot be typed, since parseInt takes no sign.
         return setInt(o.faults.hangupAfterPackets, v, 0, 1000000000, "a number of packets from 0");
     }},
    {"--hangup-close", nullptr,
     "with --hangup-after-packets: close the line and exit instead of going silent",
     [](Options& o, const std::string&) {
         o.faults.hangupClose = true;
         return kTaken;
     }},
    {"--pause-after-packet", "N",
     "once in the run, after packet N of the first block the faults apply to, stop for the "
     "--pause-ms time: send nothing and read nothing, as a stalled camera does",
     [](Options& o, const std::string& v) {
         // The lower limit is 1 because transmissions are counted from 1; FaultPlan::pausesAfter
         // ignores smaller values.
         return setInt(o.faults.pauseAfterPacket, v, 1, 1000000000, "a packet number from 1");
     }},
    {"--pause-ms", "MS", "how long the pause lasts, 1 to 60000 ms (default 2000)",
     [](Options& o, const std::string& v) {
         return setInt(o.faults.pauseMs, v, 1, 60000, "a time from 1 to 60000 ms");
     }},
    {"--pause-at-byte", "B",
     "with --pause-after-packet: stop after B bytes of the packet instead, in its middle",
     [](Options& o, const std::string& v) {
         // Zero is refused because it is the field's default and means that the pause comes after
         // the whole packet.
         return setInt(o.faults.pauseAtByte, v, 1, 200, "a byte count from 1 to 200");
     }},
    {"--double-nak", nullptr, "answer every CMD_NAK inside a block with two copies of the packet",
     [](Options& o, const std::string&) {
         o.faults.doubleNak = true;
         return kTaken;
     }},
    {"--faults-on", "WHICH",
     "the blocks the packet faults, the hang-up and the pause apply to: all (default), index or "
     "photo",
     setFaultScope},
    {"--silent", nullptr, "answer nothing at all",
     [](Options& o, const std::string&) {
         o.faults.silent = true;
         return kTaken;
     }},
    {"--refuse-index", "N", "refuse the first N index requests (reply 0xFFF3)",
     [](Options& o, const std::string& v) {
         return setInt(o.faults.refuseIndex, v, 0, 1000000000, "a number of refusals from 0");
     }},
    {"--refuse-photo", "N", "refuse the first N photo requests (reply 0xFFF3)",
     [](Options& o, const std::string& v) {
         return setInt(o.faults.refusePhoto, v, 0, 1000000000, "a number of refusals from 0");
     }},
    {"--size-zero", nullptr, "report every block's length as 0",
     [](Options& o, const std::string&) {
         o.faults.sizeZero = true;
         return kTaken;
     }},
    {"--size-too-big", nullptr, "report every block's length as 0x240000",
     [](Options& o, const std::string&) {
         o.faults.sizeTooBig = true;
         return kTaken;
     }},
    {"--bad-gains", nullptr, "report a red gain of 1.51, outside the plausible 0.5 to 1.5",
     [](Options& o, const std::string&) {
         o.faults.badGains = true;
         return kTaken;
     }},
    {"--help", nullptr, "show this text", nullptr},
};

// Builds the list from kOptions, so a new row appears in the help by itself. The limits and
// defaults named in the rows are plain text, and must be changed by hand along with the setters
// and the fields.
std::string helpText() {
    std::string text =
        "Usage: lumetta-vcam [OPTION]...\n"
        "A virtual camera on a pseudo-terminal. Prints the device path (for example\n"
        "/dev/pts/7) as the first line on standard output and answers the camera's commands\n"
        "there until SIGTERM or SIGINT.\n\n";
    for (const OptionSpec& option : kOptions) {
        std::string head = std::string("  ") + option.name;
        if (option.value) {
            head += std::string(" ") + option.value;
        }
        text += head + "\n      " + option.help + "\n";
    }
    text += "\nPackets are counted within each block from 1, and every packet the camera\n"
            "transmits counts, resends and dropped packets included: with --corrupt-packet 2\n"
            "the second packet goes out with a wrong check byte, and the resend the host asks\n"
            "for is packet 3 and good. A final short packet has no check byte; corrupting it\n"
            "sends one byte too many. A LIST is numbers separated by commas. The pause\n"
            "comes after the packet's bytes have gone out (or the first B of them); the\n"
            "commands that arrive meanwhile are answered when it ends, one answer each (two\n"
            "for a NAK with --double-nak).\n";
    return text;
}

// Leaves parsed.options empty, which makes main print the message and return exitStatus. The
// nonzero status sends the text to standard error.
ParsedOptions usageError(const std::string& message) {
    ParsedOptions parsed;
    parsed.message = "lumetta-vcam: " + message + "\nTry 'lumetta-vcam --help'.\n";
    parsed.exitStatus = 2;
    return parsed;
}

} // namespace

// Reads the arguments from left to right and stops at the first error or at --help. The result
// holds options on success, and otherwise a message with an exit status. When an option that
// stores a single value is repeated, the last one wins.
ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        // Splits at the first equals sign, so later ones stay in the value: "--link=/tmp/a=b"
        // gives the name "--link" and the value "/tmp/a=b".
        if (const std::size_t eq = name.find('=');
            name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& option : kOptions) {
            // Names must match in full; abbreviations are not recognised.
            if (name == option.name) {
                spec = &option;
            }
        }
        if (!spec) {
            return usageError("unknown option '" + arguments[i] + "'");
        }
        // The next argument is taken whatever it looks like, even if it begins with dashes.
        // "--link=" already has a value, an empty one, so it takes nothing more and is refused by
        // the setter.
        if (spec->value && !value) {
            if (i + 1 >= arguments.size()) {
                return usageError(name + " needs a value (" + spec->value + ")");
            }
            value = arguments[++i];
        }
        // A switch with an equals sign is refused even when nothing follows it, because value then
        // holds an empty string and is not unset.
        if (!spec->value && value) {
            return usageError(name + " takes no value");
        }
        // Help returns at once, so later arguments are not examined, but an error in an earlier
        // one has already been reported. The exit status keeps its default.
        if (!spec->set) {
            ParsedOptions parsed;
            parsed.message = helpText();
            return parsed;
        }
        const std::string v = value.value_or("");
        if (const Complaint complaint = spec->set(options, v)) {
            return usageError("bad value '" + v + "' for " + name + ": " + complaint);
        }
    }
    // These checks wait until the whole line has been read, so the order in which the options were
    // given makes no difference.
    if (options.faults.sizeZero && options.faults.sizeTooBig) {
        return usageError("--size-zero and --size-too-big exclude each other");
    }
    // A negative count means that --hangup-after-packets was not given; 0 is a real setting and
    // passes.
    if (options.faults.hangupClose && options.faults.hangupAfterPackets < 0) {
        return usageError("--hangup-close needs --hangup-after-packets");
    }
    if (options.faults.pauseAtByte > 0 && options.faults.pauseAfterPacket < 0) {
        return usageError("--pause-at-byte needs --pause-after-packet");
    }
    // Without a count, the list of modes decides how many built-in scenes there are: "--modes
    // 0,20,4" makes three. An explicit --count wins, and with --photos the count stays unset, so
    // the list does not limit the pictures loaded.
    if (!options.count && !options.modes.empty() && options.photosDir.empty()) {
        options.count = static_cast<int>(options.modes.size());
    }
    ParsedOptions parsed;
    // A filled options member is what tells main to go on and serve.
    parsed.options = std::move(options);
    return parsed;
}

} // namespace vcam
