// The functions that the installed packages provide, by package and
// category, as the package-descriptions reply gives them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct T_packagefunctions {
    QString category;
    QStringList functions;
};

struct T_packagefunction_main {
    QString name;
    QString version;
    QString description;
    QList<T_packagefunctions> categories;
};

// The last complete reply, in reply order.
extern QList<T_packagefunction_main> PackageDescriptions;
// The package whose node the functions window opens on; emptied once used.
extern QString SelectedPackageName;

// Reads P, then per package its name, version, description and G
// categories, each a name, F and F function names. Raises EReplyFileError
// on a count that is no number or negative, and on a file that ends early.
QList<T_packagefunction_main> ParsePackageDescriptions(const QByteArray &content);
