// The form registry.
#include "app/TFormRegistry.h"

#include <QWidget>

// Register checks names against this list, and CreateAll uses it both for the order of creation
// and for the object names it gives the forms.
const QStringList &TFormRegistry::CreationOrder()
{
    static const QStringList order{
        "consoleform",   "variablelistform",  "variableviewerform", "scriptsform",
        "historyform",   "directoryviewerform", "preferencesform", "Aboutform",
        "questionFRM",   "searcherForm",      "printform",          "scriptfindtextform",
        "filepropertyform", "viewcontentsForm", "loadselectionFrm", "importForm",
        "Pathsform",     "octavefinderform",  "configform",         "inspackages",
        "packagefunctionsform", "PackageinstallationaskForm", "packageinfoForm", "FontForm",
        "completionForm", "usertoolbarform",  "pluginsForm",
    };
    return order;
}

const QStringList &TFormRegistry::PanelNames()
{
    static const QStringList panels{"consoleform", "variablelistform", "directoryviewerform",
                                    "historyform", "scriptsform",      "variableviewerform"};
    return panels;
}

// Registering a name a second time replaces the earlier factory. An empty factory is refused in
// the same way as an unknown name.
bool TFormRegistry::Register(const QString &name, Factory factory)
{
    if (!CreationOrder().contains(name) || !factory)
        return false;
    factories_[name] = std::move(factory);
    return true;
}

// A form that already exists is not created again, so a second call creates only what was
// registered since. A factory that returns null leaves no entry. The order has 27 names, so step
// runs 26 times after the names plus once more after "configform", 27 in all.
void TFormRegistry::CreateAll(const std::function<void()> &step)
{
    const QStringList &order = CreationOrder();
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QString &name = order[i];
        const auto factory = factories_.find(name);
        if (factory != factories_.end() && !Find(name)) {
            QWidget *form = factory->second();
            if (form) {
                form->setObjectName(name);
                forms_.emplace_back(name, form);
            }
        }
        if (i + 1 == order.size() || !step)
            continue;
        step();
        if (name == QLatin1String("configform"))
            step();
    }
}

QWidget *TFormRegistry::Find(const QString &name) const
{
    // Linear search through the created forms; null when the name was never created or has been
    // freed.
    for (const auto &[formName, form] : forms_) {
        if (formName == name)
            return form;
    }
    return nullptr;
}

// Each entry is removed right after its form is deleted, so no freed pointer stays behind for
// Find. The factories stay, so CreateAll can create the forms again.
void TFormRegistry::FreeAll()
{
    while (!forms_.empty()) {
        delete forms_.back().second;
        forms_.pop_back();
    }
}

void TFormRegistry::Clear()
{
    FreeAll();
    factories_.clear();
}

// One registry for the whole process, created on first use.
TFormRegistry &Forms()
{
    static TFormRegistry registry;
    return registry;
}
