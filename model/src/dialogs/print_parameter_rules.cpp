// The PRINT PARAMETER dialog's rules: enabling by paper mode, reading the margin edits, OK.
#include "print_parameter_rules.h"

#include "string_table.h"

#include <cmath>

// The two flags are never both true. A mode that is neither PaperA6 nor PaperOther, even an
// unknown number, takes the default branch.
PrintParameterEnabling printParameterEnabling(std::int32_t paperMode) {
    switch (paperMode) {
    case PaperA6:
        return {false, false};
    case PaperOther:
        return {false, true};
    default:
        return {true, false};
    }
}

QString marginText(float margin) {
    // Six significant digits without trailing zeros, so 0.5 shows as "0.5" and not "0.500000".
    return QString::number(static_cast<double>(margin), 'g', 6);
}

MarginEntry readMargin(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    // QString::toDouble takes the C locale's decimal form and refuses trailing characters.
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return {std::nullopt, QString::fromLatin1(strings::kEnterNumber)};
    }
    // Both limits are allowed values. The test runs on the double, before it is narrowed to float.
    if (value < kMinPrintMargin || value > kMaxPrintMargin) {
        return {std::nullopt, QString::fromLatin1(strings::kEnterNumberInRange)
                                  .arg(marginText(kMinPrintMargin), marginText(kMaxPrintMargin))};
    }
    return {static_cast<float>(value), QString()};
}

// Stops at the first bad field, top before left, and names it with its prompt; no settings are
// returned in that case.
PrintParameterOutcome acceptPrintParameter(const PrintParameterEntries& entries) {
    const MarginEntry top = readMargin(entries.topText);
    if (!top.value) {
        return {std::nullopt, MarginField::Top, top.prompt};
    }
    const MarginEntry left = readMargin(entries.leftText);
    if (!left.value) {
        return {std::nullopt, MarginField::Left, left.prompt};
    }
    PrintSettings settings;
    settings.printTopMargin = *top.value;
    settings.printLeftMargin = *left.value;
    settings.printPaperMode = entries.paperMode;
    settings.printPosition = entries.position;
    // Paper mode and position were copied unchecked, so the whole record goes through the same
    // sanitizing that printParameterEntries applies.
    return {sanitizedPrintSettings(settings), MarginField::None, QString()};
}

PrintParameterEntries printParameterEntries(const PrintSettings& stored) {
    const PrintSettings shown = sanitizedPrintSettings(stored);
    return {shown.printPaperMode, shown.printPosition, marginText(shown.printTopMargin),
            marginText(shown.printLeftMargin)};
}
