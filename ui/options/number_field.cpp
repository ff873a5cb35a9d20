/*
 * Parses, checks and corrects the typed text of a spin box by its own rules. While the user types,
 * validate turns away impossible characters and lets unfinished or out-of-range numbers stand;
 * fixup and valueFromText then settle the text through Read, so both arrive at the same number.
 */
#include "ui/options/number_field.h"

#include <algorithm>
#include <optional>

namespace brx::ui {

namespace {

// A sign and digits, with blanks around; large values saturate far beyond any field's range.
std::optional<long long> WholeNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
    if (i == t.size()) return std::nullopt;
    long long value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
        // The cap is applied at each digit, so the product stays near 10^13 and cannot overflow
        // however long the text is.
        value = std::min(value * 10 + (t[i].unicode() - u'0'), 1'000'000'000'000LL);
    }
    return negative ? -value : value;
}

bool MayBeTyped(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool sign = (c == u'-' || c == u'+') && text.left(i).trimmed().isEmpty();
        if (!c.isSpace() && !sign && (c < u'0' || c > u'9')) return false;
    }
    return true;
}

}  // namespace

NumberField::NumberField(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int NumberField::Read(const QString& text) const {
    const std::optional<long long> n = WholeNumber(text);
    if (!n) return minimum();
    return static_cast<int>(std::clamp<long long>(*n, minimum(), maximum()));
}

QValidator::State NumberField::validate(QString& text, int&) const {
    if (!MayBeTyped(text)) return QValidator::Invalid;
    const std::optional<long long> n = WholeNumber(text);
    // Out-of-range numbers must be Intermediate, not Invalid, or the keystroke would be refused.
    // In a field of 1 to 1000, "5000" can be typed and fixup then makes it "1000".
    return n && *n >= minimum() && *n <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void NumberField::fixup(QString& text) const { text = QString::number(Read(text)); }

int NumberField::valueFromText(const QString& text) const { return Read(text); }

}  // namespace brx::ui
