// Numbers formatted as Octave's sprintf formats them.
#include "workspace/ViewerNumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

bool IsFlag(char ch)
{
    return ch == '-' || ch == '+' || ch == ' ' || ch == '#' || ch == '0';
}

// At most two digits; -1 when there are none.
int TwoDigits(QByteArrayView spec, qsizetype &at, bool &ok)
{
    int value = -1;
    int digits = 0;
    while (at < spec.size() && spec[at] >= '0' && spec[at] <= '9') {
        value = (value < 0 ? 0 : value * 10) + (spec[at++] - '0');
        ok = ok && ++digits <= 2;
    }
    return value;
}

// Octave keeps this one NaN apart as "NA" (missing data).
bool IsOctaveNA(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0x7FF840F440000000ULL;
}

} // namespace

std::optional<TViewerNumberFormat> TViewerNumberFormat::Parse(QByteArrayView spec)
{
    if (spec.isEmpty() || spec[0] != '%')
        return std::nullopt;
    TViewerNumberFormat format;
    qsizetype at = 1;
    while (at < spec.size() && IsFlag(spec[at]))
        format.flags_ += spec[at++];
    bool ok = true;
    format.width_ = qMax(0, TwoDigits(spec, at, ok));
    if (at < spec.size() && spec[at] == '.') {
        ++at;
        format.precision_ = TwoDigits(spec, at, ok);
        ok = ok && format.precision_ >= 0;
    }
    if (!ok || at != spec.size() - 1 || !QByteArrayView("feEgGdi").contains(spec[at]))
        return std::nullopt;
    format.conversion_ = spec[at];
    if ((format.conversion_ == 'd' || format.conversion_ == 'i') && format.precision_ >= 0)
        return std::nullopt;
    return format;
}

QByteArray TViewerNumberFormat::Format(double value, bool signAlways) const
{
    const QByteArray flags = signAlways && !flags_.contains('+') ? '+' + flags_ : flags_;
    if (!std::isfinite(value)) {
        // Octave writes these as words, padded to the width but never with
        // zeros, and without a precision.
        QByteArray word = std::isinf(value) ? (value < 0 ? "-Inf" : "Inf") : (IsOctaveNA(value) ? "NA" : "NaN");
        if (flags.contains('+') && !word.startsWith('-'))
            word.prepend('+');
        const QByteArray padding(qMax<qsizetype>(0, width_ - word.size()), ' ');
        return flags.contains('-') ? word + padding : padding + word;
    }
    QByteArray spec = '%' + flags;
    if (width_ > 0)
        spec += QByteArray::number(width_);
    const bool whole = conversion_ == 'd' || conversion_ == 'i';
    // Whole-number pages hold whole numbers a double keeps exactly; a value
    // that is not one (a damaged reply) is shown in full rather than cut.
    const bool integral = whole && value == std::trunc(value) && std::fabs(value) < 9007199254740992.0;
    if (whole && integral) {
        spec += "lld";
    } else if (whole) {
        spec += ".17g";
    } else {
        if (precision_ >= 0)
            spec += '.' + QByteArray::number(precision_);
        spec += conversion_;
    }
    // The widest text: 309 digits before the point and 99 after it.
    char buffer[512];
    const int length = integral ? std::snprintf(buffer, sizeof buffer, spec.constData(), static_cast<long long>(value))
                                : std::snprintf(buffer, sizeof buffer, spec.constData(), value);
    return QByteArray(buffer, qBound(0, length, int(sizeof buffer) - 1));
}

QString TViewerNumberFormat::Text(double value) const
{
    return QString::fromLatin1(Format(value, false));
}

QString TViewerNumberFormat::ComplexText(double real, double imaginary) const
{
    return QString::fromLatin1(Format(real, false) + Format(imaginary, true) + 'i');
}
