// One printf conversion of the viewer ("%1.4f", "%+10.3e", "%d"), giving a
// number the text Octave's sprintf gives it, so that a page sent as binary
// doubles reads as Octave would have written it. Window-free; the pages of
// numbers use it for each cell they show.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

class TViewerNumberFormat {
public:
    // Flags, a width and a precision of at most two digits each, and one of
    // f e E g G d i; nothing for anything else.
    static std::optional<TViewerNumberFormat> Parse(QByteArrayView spec);

    QString Text(double value) const;
    // "a+bi": the imaginary part with a sign always.
    QString ComplexText(double real, double imaginary) const;

private:
    QByteArray Format(double value, bool signAlways) const;

    QByteArray flags_;
    int width_ = 0;
    int precision_ = -1;
    char conversion_ = 'f';
};
