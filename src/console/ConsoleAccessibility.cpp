// The console editor's accessible interface.
#include "console/ConsoleAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace {

constexpr char ConsoleClass[] = "TConsoleEditor";

bool Listening = false;

// Asked before the editor's base classes are: nothing here sends the
// query on to QScintilla's factory while no assistive technology listens.
QAccessibleInterface *PlainWhileUnheard(const QString &className, QObject *object)
{
    if (Listening || className != QLatin1String(ConsoleClass) || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

// The plain interfaces are dropped when an assistive technology starts to
// listen, so that the next query finds QScintilla's.
class TActivationWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        Listening = active;
        if (!active)
            return;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (!widget->inherits(ConsoleClass))
                continue;
            QAccessibleInterface *plain = QAccessible::queryAccessibleInterface(widget);
            if (plain && !plain->textInterface())
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(plain));
        }
    }
};

} // namespace

void InstallConsoleAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Listening = QAccessible::isActive();
    QAccessible::installFactory(PlainWhileUnheard);
    static TActivationWatch watch;
    QAccessible::installActivationObserver(&watch);
}

bool AssistiveTechnologyListens()
{
    return Listening;
}
