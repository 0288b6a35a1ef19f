// The description table of the transfer failures, and the texts made from it.
#include "transfer_errors.h"

#include <QStringList>

#include <array>

namespace {

// Turns a numeric failure code into the English text shown for it. One table serves two kinds of
// code: transfer error codes, matched whole, and link status words, taken apart bit by bit with
// one row per bit. TransferResult::description passes its stored code through
// describeTransferError and then adds its own detail. The table is constant, so the lookups share
// no changing state.
constexpr std::array kTexts{
    // The transfer error codes.
    TransferErrorText{ERR_TIMEOUT, "the camera stopped sending (time-out)"},
    TransferErrorText{ERR_MEMORY, "not enough memory"},
    TransferErrorText{ERR_DECOMPRESS, "a photo block could not be decoded"},
    TransferErrorText{ERR_NOT_ACCEPTED, "the camera refused the request"},
    TransferErrorText{ERR_NO_IMAGE, "the camera has no photos"},
    TransferErrorText{ERR_TOO_BIG, "the camera reported a block too long to take"},
    TransferErrorText{ERR_CANCELLED, "cancelled"},
    TransferErrorText{ERR_PHOTO_SIZE, "the photo is larger than 1024 x 768 samples"},
    TransferErrorText{ERR_TEMP_FILE, "the photo could not be written to its temp file"},
    // The link's status bits.
    TransferErrorText{kStatusFraming, "a byte arrived with a framing error"},
    TransferErrorText{kStatusParity, "a byte arrived with a parity error"},
    TransferErrorText{kStatusOverrun, "bytes were lost on the line (overrun)"},
    TransferErrorText{kStatusBreak, "a break condition on the line"},
    TransferErrorText{kStatusTimeout, "the camera did not answer in time"},
    TransferErrorText{kStatusBadFrame, "the camera's answer had a wrong check byte"},
    TransferErrorText{kStatusNotOpen, "the port is not open"},
    TransferErrorText{kStatusPortGone, "the port has gone away"},
};

// Every bit a status word may hold; the transfer error codes all lie above it.
constexpr std::uint32_t kStatusBits = kStatusFraming | kStatusParity | kStatusOverrun |
                                      kStatusBreak | kStatusTimeout | kStatusBadFrame |
                                      kStatusNotOpen | kStatusPortGone;

// Scans the table for an exact match and gives null when no row has the code. The bit loop below
// uses the result unchecked, so each bit in kStatusBits needs its own row.
const char* rowOf(std::uint32_t code) {
    for (const TransferErrorText& row : kTexts) {
        if (row.code == code) {
            return row.description;
        }
    }
    return nullptr;
}

// Pads to at least four hex digits: 0x12 becomes "(status 0x0012)", and longer values keep all
// their digits.
QString statusWord(std::uint32_t code) {
    return QStringLiteral("(status 0x%1)").arg(code, 4, 16, QLatin1Char('0'));
}

} // namespace

std::span<const TransferErrorText> transferErrorTexts() {
    return kTexts;
}

QString describeTransferError(std::uint32_t code) {
    // Without this early return, zero would pass as a status word with no bits and give " (status
    // 0x0000)".
    if (code == 0) {
        return QString();
    }
    // One bit outside kStatusBits is enough to have the code looked up whole.
    if ((code & ~kStatusBits) != 0) {
        // A transfer error code, or nothing this program sets.
        const char* description = rowOf(code);
        return description != nullptr ? QString::fromLatin1(description)
                                      : QStringLiteral("line error ") + statusWord(code);
    }
    QStringList parts;
    // Shifting out the top bit leaves 0, which is <= every code, so the second test keeps the loop
    // finite.
    for (std::uint32_t bit = 1; bit <= code && bit != 0; bit <<= 1) {
        if ((code & bit) != 0) {
            parts.append(QString::fromLatin1(rowOf(bit)));
        }
    }
    return parts.join(QStringLiteral(", ")) + QLatin1Char(' ') + statusWord(code);
}

QString TransferResult::description() const {
    QString text = describeTransferError(code_);
    if (!detail_.isEmpty()) {
        text += QStringLiteral(": ") + detail_;
    }
    return text;
}
