// The plug-in page.
#include "packages/T_plugin.h"

#include "editor/Tmytoolbar.h"
#include "editor/Tmytoolbutton.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPixmap>
#include <QToolBar>

// The tool bar keeps a fixed height of 55 to hold 32 by 32 icons with their captions beneath. It
// can be neither floated nor moved, and it sits flush at the top of the page with no margins.
T_plugin::T_plugin(QWidget *owner) : QWidget(owner)
{
    toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setFixedHeight(55);
    toolbar->setIconSize(QSize(32, 32));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setFloatable(false);
    toolbar->setMovable(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar, 0, Qt::AlignTop);
}

Tmytoolbutton *T_plugin::AddPluginButton(const QString &caption, const QString &command, const QString &imageFile)
{
    // An image of -1 means the button gets no icon. Otherwise it is an index into images.
    int image = -1;
    if (QFileInfo(imageFile).isFile()) {
        const QPixmap picture(imageFile);
        if (!picture.isNull()) {
            // The picture is fitted into 32 by 32 with its aspect kept, so a 64 by 48 file becomes
            // 32 by 24.
            images.append(QIcon(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            image = images.size() - 1;
        }
    }
    auto *button = new Tmytoolbutton(toolbar);
    // The button resolves its image index through the page's own list, which it shares with every
    // other button on this tool bar.
    button->SetImages(&images);
    ConfigureToolButton(button, toolbar, nullptr, caption, image, command);
    button->setFixedSize(48, 55);
    return button;
}
