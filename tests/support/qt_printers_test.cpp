// gtest prints a QString as its text, so that a failed comparison shows the words.
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(QtPrinters, AQStringPrintsAsItsTextInQuotes) {
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("Grün 1")), "\"Grün 1\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b")}),
              "{ \"a\", \"b\" }");
}

} // namespace
