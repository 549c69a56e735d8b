// The package details window.
#include "packages/TpackageinfoForm.h"

#include "core/TkelmoraSession.h"
#include "packages/PackageListReply.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

// The shared details window, declared extern in the header; it starts null.
TpackageinfoForm *packageinfoForm = nullptr;

namespace {

// Field numbers count from 1, with the name as field 1, so a field's caption is Captions[field -
// 2]: field 8 gives "Web Url" and field 5 gives "Directory".
constexpr int UrlField = 8;
constexpr int FolderField = 5;

// Captions in field order, starting at field 2; a caption's index is its field number minus 2.
const char *const Captions[] = {"Version", "Author", "Category", "Directory", "Maintainer", "Date", "Web Url", "Title",
                                "License", "Depends on", "Dependent Version", "Description", "Arch prefix",
                                "Autoload", "Loaded"};

// Only a web page opens from the web address: another scheme (a file, a
// program) in a package's description must not be started by a click.
bool IsWebAddress(const QString &text)
{
    // StrictMode makes a malformed address invalid rather than repairing it. The host test rejects
    // forms such as "http:page", which have a scheme but no server.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

class TLinkLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> Clicked;

protected:
    // Only a left-button release fires Clicked. The base handler still runs, so QLabel's own
    // handling of the release is kept.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && Clicked)
            Clicked();
        QLabel::mouseReleaseEvent(event);
    }
};

} // namespace

TpackageinfoForm::TpackageinfoForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Package Details"));
    auto *grid = new QGridLayout(this);
    header = new QLabel(this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setAlignment(Qt::AlignCenter);
    grid->addWidget(header, 0, 0, 1, 2);
    // Field f goes on grid row f - 1, directly under the header in row 0. The object names t<f>
    // and o<f> let a caption or a value be found by its field number.
    for (int field = 2; field <= PackageFieldCount; ++field) {
        auto *caption = new QLabel(QString::fromLatin1(Captions[field - 2]), this);
        caption->setObjectName(QStringLiteral("t%1").arg(field));
        caption->setFont(bold);
        caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto *value = new TLinkLabel(this);
        value->setObjectName(QStringLiteral("o%1").arg(field));
        value->setWordWrap(true);
        // Plain text, so markup in a package's description is shown as written.
        value->setTextFormat(Qt::PlainText);
        // Every value label routes its click through ValueClick, which decides whether the label
        // is a link at that moment.
        value->Clicked = [this, field] { ValueClick(field); };
        grid->addWidget(caption, field - 1, 0);
        grid->addWidget(value, field - 1, 1);
        values_ << value;
    }
    grid->setColumnStretch(1, 1);
    resize(520, 480);
}

void TpackageinfoForm::ShowPackage(const QStringList &fields)
{
    QString name = fields.value(0);
    // Only ASCII a to z are raised, by subtracting 32 (for example 'k', 107, becomes 'K', 75); all
    // other characters stay as they are.
    for (QChar &c : name) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    header->setText(name);
    for (int field = 2; field <= PackageFieldCount; ++field)
        values_[field - 2]->setText(fields.value(field - 1));
    UpdateLinks();
    show();
    raise();
    activateWindow();
}

QString TpackageinfoForm::Value(int field) const
{
    // For an out-of-range field, values_.value finds no label and the result is an empty string;
    // IsLink uses the same guard.
    return values_.value(field - 2) ? values_[field - 2]->text() : QString();
}

bool TpackageinfoForm::IsLink(int field) const
{
    const QLabel *label = values_.value(field - 2);
    return label && label->property("link").toBool();
}

void TpackageinfoForm::ValueClick(int field)
{
    if (!IsLink(field))
        return;
    const QString text = Value(field);
    // The address and the folder are checked again at click time, since the folder may have been
    // removed after the link was drawn.
    if (field == UrlField && IsWebAddress(text))
        Session->OpenUrl(QUrl(text.trimmed()));
    else if (field == FolderField && QFileInfo::exists(text))
        Session->OpenUrl(QUrl::fromLocalFile(text));
}

void TpackageinfoForm::showEvent(QShowEvent *event)
{
    // Links are refreshed on every show because a folder may have been created or removed while
    // the window was hidden.
    UpdateLinks();
    QWidget::showEvent(event);
}

void TpackageinfoForm::UpdateLinks()
{
    SetLink(values_[UrlField - 2], IsWebAddress(Value(UrlField)));
    const QString folder = Value(FolderField);
    SetLink(values_[FolderField - 2], !folder.isEmpty() && QFileInfo::exists(folder));
}

void TpackageinfoForm::SetLink(QLabel *label, bool link)
{
    // IsLink reads this property, so it has to be set together with the link's look.
    label->setProperty("link", link);
    QFont font = label->font();
    font.setUnderline(link);
    label->setFont(font);
    // Starting from the window's palette returns a former link to the normal colour.
    QPalette palette = this->palette();
    if (link)
        palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
