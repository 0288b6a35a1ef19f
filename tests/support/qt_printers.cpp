// gtest's printers for Qt values.
#include "qt_printers.h"

#include <QString>

#include <ostream>

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
