// The failure codes of the transfers, their descriptions and the result value.
#include "transfer_errors.h"

#include <gtest/gtest.h>

#include <QString>

#include <set>
#include <string>

namespace {

// Failure output shows the text, not its bytes.
std::string text(const QString& s) {
    return s.toStdString();
}

// what is both the printed name and the test's name, so it must be unique among the rows and hold
// only letters, digits and underscores.
struct DescriptionCase {
    const char* what;
    std::uint32_t code;
    const char* description;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DescriptionCase.
void PrintTo(const DescriptionCase& c, std::ostream* os) {
    *os << c.what;
}

class Description : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(Description, NamesTheFailure) {
    const DescriptionCase& c = GetParam();
    // Both sides end up as character data compared by content: text() makes a std::string, which
    // compares with the C string's characters and not its address.
    EXPECT_EQ(text(describeTransferError(c.code)), c.description);
}

// A transfer code gives its plain text. A status word gives the text of each set bit, joined by
// commas, then the word in four hex digits. One unknown bit turns the whole text into "line
// error": 0x0100 with 0x0010 added no longer mentions the time-out and shows 0x0110. Zero gives an
// empty text.
INSTANTIATE_TEST_SUITE_P(
    Codes, Description,
    ::testing::Values(
        DescriptionCase{"Timeout", ERR_TIMEOUT, "the camera stopped sending (time-out)"},
        DescriptionCase{"Memory", ERR_MEMORY, "not enough memory"},
        DescriptionCase{"Decompress", ERR_DECOMPRESS, "a photo block could not be decoded"},
        DescriptionCase{"NotAccepted", ERR_NOT_ACCEPTED, "the camera refused the request"},
        DescriptionCase{"NoImage", ERR_NO_IMAGE, "the camera has no photos"},
        DescriptionCase{"TooBig", ERR_TOO_BIG, "the camera reported a block too long to take"},
        DescriptionCase{"Cancelled", ERR_CANCELLED, "cancelled"},
        DescriptionCase{"PhotoSize", ERR_PHOTO_SIZE, "the photo is larger than 1024 x 768 samples"},
        DescriptionCase{"TempFile", ERR_TEMP_FILE,
                        "the photo could not be written to its temp file"},
        // A status word that reached the caller: what each of its bits means, and the word.
        DescriptionCase{"StatusTimeout", kStatusTimeout,
                        "the camera did not answer in time (status 0x0100)"},
        DescriptionCase{"StatusPortGone", kStatusPortGone,
                        "the port has gone away (status 0x0800)"},
        DescriptionCase{"StatusTwoBits", kStatusParity | kStatusBadFrame,
                        "a byte arrived with a parity error, the camera's answer had a wrong "
                        "check byte (status 0x0202)"},
        // Nothing the program sets.
        DescriptionCase{"UnknownStatusBit", 0x0010, "line error (status 0x0010)"},
        DescriptionCase{"KnownAndUnknownBits", kStatusTimeout | 0x0010,
                        "line error (status 0x0110)"},
        DescriptionCase{"UnknownCode", 0x8012, "line error (status 0x8012)"},
        DescriptionCase{"None", 0, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// Every row is a code of its own with a text of its own, and no status bit can be taken for a
// transfer error code.
TEST(TransferErrorTexts, EachCodeHasOneRowAndStatusBitsStayBelowTheErrorCodes) {
    std::set<std::uint32_t> codes;
    std::set<std::string> descriptions;
    for (const TransferErrorText& row : transferErrorTexts()) {
        // Zero is the code of a success, so no row may claim it.
        EXPECT_NE(row.code, 0u);
        // insert reports false in second when the value was there already, which is how a repeated
        // code or text is caught.
        EXPECT_TRUE(codes.insert(row.code).second) << std::hex << row.code;
        // Stop here on a null text, since building a std::string from it is undefined.
        ASSERT_NE(row.description, nullptr);
        EXPECT_NE(std::string(row.description), "");
        EXPECT_TRUE(descriptions.insert(row.description).second) << row.description;
    }
    // Status bits have rows in the same table as the transfer errors. The comparison is with
    // ERR_TIMEOUT alone, so it speaks for the other error codes only as long as ERR_TIMEOUT is the
    // lowest of them.
    for (const std::uint32_t bit :
         {kStatusFraming, kStatusParity, kStatusOverrun, kStatusBreak, kStatusTimeout,
          kStatusBadFrame, kStatusNotOpen, kStatusPortGone}) {
        EXPECT_TRUE(codes.count(bit)) << std::hex << bit;
        EXPECT_LT(bit, ERR_TIMEOUT);
    }
    // The loop over the table cannot notice a row that is absent, so the expected codes are listed
    // by hand; a new code needs an entry here to be covered.
    for (const std::uint32_t code :
         {ERR_TIMEOUT, ERR_MEMORY, ERR_DECOMPRESS, ERR_NOT_ACCEPTED, ERR_NO_IMAGE, ERR_TOO_BIG,
          ERR_CANCELLED, ERR_PHOTO_SIZE, ERR_TEMP_FILE}) {
        EXPECT_TRUE(codes.count(code)) << std::hex << code;
    }
}

TEST(TransferResult, SuccessHasNoCodeAndAFailureSaysItsDetailAfterItsCode) {
    const TransferResult ok = TransferResult::success();
    EXPECT_TRUE(ok.ok());
    // The conversion to bool must agree with ok(), for a success here and for a failure below.
    EXPECT_TRUE(static_cast<bool>(ok));
    EXPECT_EQ(ok.code(), 0u);
    EXPECT_TRUE(ok.description().isEmpty());

    const TransferResult refused = TransferResult::failure(ERR_NOT_ACCEPTED);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(static_cast<bool>(refused));
    EXPECT_EQ(refused.code(), ERR_NOT_ACCEPTED);
    EXPECT_TRUE(refused.detail().isEmpty());
    // Without a detail the description is the code's text alone, with no colon after it.
    EXPECT_EQ(text(refused.description()), "the camera refused the request");

    const TransferResult unkept =
        TransferResult::failure(ERR_TEMP_FILE, QStringLiteral("/tmp/lumetta/P01N is a folder"));
    // The detail leaves the code as it was; it is kept apart and joined on with a colon only in
    // the description.
    EXPECT_EQ(unkept.code(), ERR_TEMP_FILE);
    EXPECT_EQ(text(unkept.detail()), "/tmp/lumetta/P01N is a folder");
    EXPECT_EQ(text(unkept.description()),
              "the photo could not be written to its temp file: /tmp/lumetta/P01N is a folder");
}

} // namespace
