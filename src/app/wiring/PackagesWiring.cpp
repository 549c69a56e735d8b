// The installed-packages, package details, installation options and
// package functions windows: their relay handlers and the package action.
#include "app/wiring/PanelWiringParts.h"

#include "app/DockForms.h"
#include "console/CommandSenders.h"
#include "core/IpcServers.h"
#include "packages/TPackageinstallationaskForm.h"
#include "packages/Tinspackages.h"
#include "packages/TpackageinfoForm.h"
#include "packages/Tpackagefunctionsform.h"

namespace {

// The global goes with its form, so nothing reaches a freed window.
template <typename Form>
Form *Track(Form *form, Form *&global)
{
    global = form;
    QObject::connect(form, &QObject::destroyed, [&global, form] {
        if (global == form)
            global = nullptr;
    });
    return form;
}

} // namespace

QWidget *CreateInstalledPackages()
{
    Track(new Tinspackages, inspackages);
    QObject::connect(inspackages, &Tinspackages::ShowConsoleRequested, [] { ShowDockForm(QStringLiteral("consoleform")); });
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_PckList"), OnPckList);
    Handle("Action_ShowPackages", [] {
        RequestPackageList();
        inspackages->show();
        inspackages->raise();
        inspackages->activateWindow();
    });
    return inspackages;
}

QWidget *CreatePackageFunctions()
{
    Track(new Tpackagefunctionsform, packagefunctionsform);
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_gpd"), OnGpd);
    return packagefunctionsform;
}

QWidget *CreatePackageInstallationAsk()
{
    return Track(new TPackageinstallationaskForm, PackageinstallationaskForm);
}

QWidget *CreatePackageInfo()
{
    return Track(new TpackageinfoForm, packageinfoForm);
}
