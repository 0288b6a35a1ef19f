// How gtest prints the Qt values the tests compare: a QString as its text in quotes, so that a
// failed EXPECT_EQ shows words rather than the bytes of its QChars. It is given to every test
// file that links lumetta_test_support (compiled in first, see tests/support/CMakeLists.txt),
// because gtest finds a printer only where the comparison sees it declared.
#ifndef LUMETTA_TESTS_QT_PRINTERS_H
#define LUMETTA_TESTS_QT_PRINTERS_H

#include <iosfwd>

class QString;

// Found by argument-dependent lookup, so it sits in QString's own (global) namespace.
void PrintTo(const QString& text, std::ostream* out);

#endif
