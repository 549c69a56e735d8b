// Filling of the docking framework's message texts.
#include "docking/DockStrings.h"

#include <QObject>

QString DockFormat(const char *format, const QStringList &values)
{
    const QString text = QString::fromUtf8(format);
    QString result;
    qsizetype from = 0;
    for (const QString &value : values) {
        // The search starts after the last filled place, so a value that itself contains "%s" is
        // never filled again.
        const qsizetype place = text.indexOf(QLatin1String("%s"), from);
        // With fewer places than values the rest of the values are dropped; "a%sb%s" with one
        // value "1" gives "a1b%s".
        if (place < 0)
            break;
        result += QStringView(text).mid(from, place - from);
        result += value;
        from = place + 2;
    }
    result += QStringView(text).mid(from);
    return result;
}

QString DockDesignation(const QObject *object)
{
    // A null object reads "nil"; otherwise an object named "Editor" of class QWidget reads
    // "Editor:QWidget".
    if (!object)
        return QStringLiteral("nil");
    return object->objectName() + u':' + QString::fromLatin1(object->metaObject()->className());
}
