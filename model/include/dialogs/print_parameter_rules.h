// The rules of the PRINT PARAMETER dialog, without its widgets: which controls the chosen paper
// mode enables, how a margin edit's text becomes a value or is refused, and what OK stores.
#ifndef LUMETTA_PRINT_PARAMETER_RULES_H
#define LUMETTA_PRINT_PARAMETER_RULES_H

#include "print_settings.h"

#include <QString>
#include <cstdint>
#include <optional>

// Enabled states of the two control groups for one paper mode: A4 enables the eight position
// radios, Other the two margin edits, A6 neither. A mode outside 0..2 counts as A4.
struct PrintParameterEnabling {
    bool positions = false;
    bool margins = false;

    friend bool operator==(const PrintParameterEnabling&, const PrintParameterEnabling&) = default;
};
PrintParameterEnabling printParameterEnabling(std::int32_t paperMode);

// The text a margin edit shows for a value: the shortest form with six significant digits
// ("0", "1.5", "2.25").
QString marginText(float margin);

// A margin edit's text read as the framework reads a real number: surrounding blanks are
// skipped and the rest must be a whole finite decimal number. The value, or the prompt that
// refuses the text: "Enter a number." when it is no number, "Enter a number between 0 and 100."
// when it lies outside the range.
struct MarginEntry {
    std::optional<float> value;
    QString prompt; // empty when value holds
};
MarginEntry readMargin(const QString& text);

// Which edit refused OK; the dialog puts the focus there.
enum class MarginField { None, Top, Left };

// What the dialog's controls hold when OK is pressed.
struct PrintParameterEntries {
    std::int32_t paperMode = PaperA4;
    std::int32_t position = 0;
    QString topText;
    QString leftText;
};

// The outcome of OK: the settings to store, or the first edit that refuses (top before left,
// as the controls are ordered) with its prompt; the dialog then stays open. Both edits are
// checked whatever the paper mode, as the framework checks every field on OK.
struct PrintParameterOutcome {
    std::optional<PrintSettings> settings;
    MarginField refused = MarginField::None;
    QString prompt;
};
PrintParameterOutcome acceptPrintParameter(const PrintParameterEntries& entries);

// The controls' contents when the dialog opens on `stored`. Values a damaged TARN.CFG may hold
// are shown as their defaults (sanitizedPrintSettings), so one paper-mode radio and one
// position radio are always checked.
PrintParameterEntries printParameterEntries(const PrintSettings& stored);

#endif
