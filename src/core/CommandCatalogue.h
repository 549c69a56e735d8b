// The program's two numbered tables of constant texts: the string table
// (file names, interpreter options, command fragments) and the catalogue of
// Octave command templates, with the helpers that fill their places.
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

// Entry n of the string table; numbers without an entry give an empty text.
QString GetStr(int n);

// Template n of the command catalogue (-1 to 46); any other n gives an empty text.
QString GetCommandTemplate(int n);

// Every template of the catalogue and every entry of the string table that
// is a piece of Octave code: the texts the program's requests are built from.
QStringList RequestCodeTexts();

// Fills the "%s" and "%d" places of a template from left to right, in one
// pass: inserted text is never scanned for places again. A place without an
// argument stays as it is; "%%" gives a single percent sign.
QString FormatStr(const QString &templ, std::initializer_list<QString> args);
QString FormatStr1(const QString &templ, const QString &a);
QString FormatStr2(const QString &templ, const QString &a, const QString &b);
QString FormatStr3(const QString &templ, const QString &a, const QString &b, const QString &c);
QString FormatStr5(const QString &templ, const QString &a, const QString &b, const QString &c,
                   const QString &d, const QString &e);
