// Reading, addressing and atomic writing of XML configuration documents.
#include "docking/TXmlConfig.h"

#include "core/WholeFileWriter.h"
#include "docking/DockStrings.h"
#include "docking/EXmlConfigError.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {
const QString RootName = QStringLiteral("CONFIG");
const QString Quote = QStringLiteral("\"");

// Whether the reference at the ampersand is one that expands to a single
// character: a character reference or one of the five predefined entities.
bool IsCharacterReference(const QByteArray &data, qsizetype ampersand)
{
    // The view starts just past the ampersand; for an ampersand that is the last byte it is empty,
    // so no name matches and the reference counts.
    const QByteArrayView rest = QByteArrayView(data).sliced(ampersand + 1);
    // A bare "#" covers decimal and hexadecimal character references alike; any other name after
    // "&" counts against MaxEntityReferences.
    for (const char *name : {"#", "amp;", "lt;", "gt;", "quot;", "apos;"}) {
        if (rest.startsWith(name))
            return true;
    }
    return false;
}

// Refuses, in one pass over the bytes, what the XML reader would take too
// long or too much memory over.
void CheckRawLimits(const QByteArray &data)
{
    // tagStart is the latest '<' (0 before the first one), and every byte measures its distance
    // from it, so text between tags also needs a '<' within MaxTagLength bytes.
    qsizetype tagStart = 0;
    int references = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char byte = data[i];
        if (byte == '<')
            tagStart = i;
        else if (i - tagStart > TXmlConfig::MaxTagLength)
            throw EXmlConfigError(DockFormat(dkrstaglong, {QString::number(TXmlConfig::MaxTagLength),
                                                           QString::number(tagStart)}));
        // Because of the short-circuit, the counter rises only for ampersands that are not
        // character references; the seventeenth such reference throws.
        if (byte == '&' && !IsCharacterReference(data, i) && ++references > TXmlConfig::MaxEntityReferences)
            throw EXmlConfigError(DockFormat(dkrstoomanyentities, {QString::number(TXmlConfig::MaxEntityReferences)}));
    }
}
}

// A parsed or built element: it owns its children, keeps attributes as ordered name and value
// pairs, and indexes children by name for path lookup.
struct TXmlConfig::TElement {
    explicit TElement(QString name)
        : Name(std::move(name))
    {
    }

    // The first child of that name, as paths address them.
    TElement *Child(const QString &name) const { return FirstByName.value(name); }

    TElement *AddChild(const QString &name)
    {
        Children.push_back(std::make_unique<TElement>(name));
        TElement *child = Children.back().get();
        // Among siblings of the same name only the first is indexed, so a path reaches only that
        // one; later ones are still written and listed through Children.
        if (!FirstByName.contains(name))
            FirstByName.insert(name, child);
        return child;
    }

    qsizetype AttributeIndex(const QString &name) const
    {
        for (qsizetype i = 0; i < Attributes.size(); ++i) {
            if (Attributes[i].first == name)
                return i;
        }
        return -1;
    }

    void Write(QXmlStreamWriter &writer) const
    {
        writer.writeStartElement(Name);
        for (const auto &[name, value] : Attributes)
            writer.writeAttribute(name, value);
        for (const auto &child : Children)
            child->Write(writer);
        writer.writeEndElement();
    }

    QString Name;
    QList<std::pair<QString, QString>> Attributes;
    std::vector<std::unique_ptr<TElement>> Children;
    // Non-owning pointers to TElement objects owned through Children; those objects keep their
    // addresses when the vector grows.
    QHash<QString, TElement *> FirstByName;
};

TXmlConfig::TXmlConfig()
    : FRoot(std::make_unique<TElement>(RootName))
{
}

TXmlConfig::~TXmlConfig() = default;

void TXmlConfig::LoadFromFile(const QString &fileName)
{
    // FRoot is assigned only after ReadDocument returns, so an exception leaves the current
    // document in place.
    FRoot = ReadDocument(fileName);
}

std::unique_ptr<TXmlConfig::TElement> TXmlConfig::ReadDocument(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EXmlConfigError(DockFormat(dkrscannotreadfile, {file.errorString()}));
    // Reading one byte past the limit detects an oversized file without reading all of it: a file
    // of exactly MaxFileSize bytes passes, and one byte more throws.
    const QByteArray data = file.read(MaxFileSize + 1);
    if (data.size() > MaxFileSize) {
        // The message shows the larger of the reported size and the bytes read, because size()
        // need not give the length of every kind of file.
        const qint64 size = std::max<qint64>(file.size(), data.size());
        throw EXmlConfigError(DockFormat(dkrsfiletoolarge, {QString::number(size), QString::number(MaxFileSize)}));
    }
    CheckRawLimits(data);
    return ParseDocument(data);
}

std::unique_ptr<TXmlConfig::TElement> TXmlConfig::ParseDocument(const QByteArray &data)
{
    QXmlStreamReader reader(data);
    qsizetype elements = 0;
    std::unique_ptr<TElement> root;
    // The stack of open elements; its size is the current depth, with CONFIG at depth 1.
    std::vector<TElement *> open;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++elements > MaxElementCount)
                throw EXmlConfigError(DockFormat(dkrstoomanyelements, {QString::number(MaxElementCount)}));
            const QString name = reader.name().toString();
            if (open.empty()) {
                // The outermost element must be CONFIG; its name alone decides whether the file is
                // taken as a layout file.
                if (name != RootName)
                    throw EXmlConfigError(DockFormat(dkrsnotalayoutfile, {Quote, name, Quote, Quote, RootName, Quote}));
                root = std::make_unique<TElement>(name);
                open.push_back(root.get());
            } else {
                // With 100 elements open, a start tag that would open a 101st level throws.
                if (open.size() >= static_cast<std::size_t>(MaxElementDepth)) {
                    throw EXmlConfigError(DockFormat(dkrsnestedtoodeeply, {QString::number(MaxElementDepth),
                                                                           QString::number(reader.lineNumber())}));
                }
                open.push_back(open.back()->AddChild(name));
            }
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                open.back()->Attributes.append({attribute.name().toString(), attribute.value().toString()});
        } else if (token == QXmlStreamReader::EndElement) {
            // The reader pairs each end tag with its start tag and reports a mismatch as an error,
            // so this pops the element being closed.
            open.pop_back();
        }
    }
    if (reader.hasError()) {
        // The reader's texts are sentences of their own; ours goes on after them.
        QString reason = reader.errorString();
        if (reason.endsWith(u'.'))
            reason.chop(1);
        throw EXmlConfigError(DockFormat(dkrsmalformedxml, {reason, QString::number(reader.lineNumber()),
                                                            QString::number(reader.columnNumber())}));
    }
    return root;
}

void TXmlConfig::SaveToFile(const QString &fileName) const
{
    // The callback reports a failed write as a message and success as nullopt.
    const TWriteFailure failure = WriteWholeFile(fileName, [this](QIODevice &file) -> std::optional<QString> {
        QXmlStreamWriter writer(&file);
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(2);
        writer.writeStartDocument();
        FRoot->Write(writer);
        writer.writeEndDocument();
        if (writer.hasError())
            return DockFormat(dkrscannotwritefile, {file.errorString()});
        return std::nullopt;
    });
    if (failure)
        throw EXmlConfigError(*failure);
}

QStringList TXmlConfig::SplitPath(const QString &path, QString *attribute) const
{
    // The base path is prefixed and empty parts are dropped, so with base "Docks/" the path
    // "Main//Left" gives the names Docks and Main and the attribute Left.
    QStringList names = (FBasePath + path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (attribute) {
        // These tests look at path itself: with base "Docks/" and path "", names would still hold
        // "Docks", which would otherwise be taken as the attribute.
        if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || names.isEmpty())
            throw std::invalid_argument("TXmlConfig: path without attribute name: " + path.toStdString());
        *attribute = names.takeLast();
    }
    return names;
}

TXmlConfig::TElement *TXmlConfig::FindElement(const QStringList &names, bool create) const
{
    TElement *element = FRoot.get();
    for (const QString &name : names) {
        TElement *child = element->Child(name);
        if (!child && !create)
            return nullptr;
        element = child ? child : element->AddChild(name);
    }
    return element;
}

QString TXmlConfig::GetText(const QString &path, const QString &defaultValue) const
{
    QString attribute;
    // Reading passes create as false, so a lookup never adds elements.
    const TElement *element = FindElement(SplitPath(path, &attribute), false);
    if (!element)
        return defaultValue;
    const qsizetype index = element->AttributeIndex(attribute);
    return index < 0 ? defaultValue : element->Attributes[index].second;
}

std::int32_t TXmlConfig::GetInteger(const QString &path, std::int32_t defaultValue) const
{
    const QString text = GetText(path, QString());
    bool ok = false;
    // This fails both on text that is no number and on decimal numbers outside int, and the check
    // below tells the two apart; an absent value arrives as empty text and fails here.
    const int value = text.toInt(&ok, 10);
    if (ok)
        return value;
    // A whole number too large for its place is no typo to pass over: read
    // as the default it would silently give a window of no size.
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    // For example, "99999999999" matches and throws, while "12px" or "" does not match and gives
    // the default.
    if (wholeNumber.match(text).hasMatch())
        throw EXmlConfigError(DockFormat(dkrsnumberoutofrange, {FBasePath + path, text}));
    return defaultValue;
}

void TXmlConfig::SetText(const QString &path, const QString &value, const QString &defaultValue)
{
    QString attribute;
    const bool isDefault = value == defaultValue;
    // Removing a value must not create the elements of its path.
    TElement *element = FindElement(SplitPath(path, &attribute), !isDefault);
    if (!element)
        return;
    const qsizetype index = element->AttributeIndex(attribute);
    if (isDefault) {
        // Removing an absent value does nothing, and the element itself stays even when this
        // leaves it empty.
        if (index >= 0)
            element->Attributes.removeAt(index);
    } else if (index >= 0) {
        element->Attributes[index].second = value;
    } else {
        element->Attributes.append({attribute, value});
    }
}

void TXmlConfig::SetInteger(const QString &path, std::int32_t value, std::int32_t defaultValue)
{
    SetText(path, QString::number(value), QString::number(defaultValue));
}

qsizetype TXmlConfig::ElementCount(const QString &path) const
{
    const TElement *element = FindElement(SplitPath(path, nullptr), false);
    return element ? static_cast<qsizetype>(element->Children.size()) : 0;
}

QStringList TXmlConfig::ElementNames(const QString &path) const
{
    QStringList names;
    if (const TElement *element = FindElement(SplitPath(path, nullptr), false)) {
        for (const auto &child : element->Children)
            names.append(child->Name);
    }
    return names;
}

void TXmlConfig::EnterPath(const QString &path)
{
    // The old base is pushed before the path is appended, so each LeavePath undoes one EnterPath;
    // LeavePath with nothing entered keeps the base.
    FBaseStack.append(FBasePath);
    FBasePath += path;
    // For example, base "" and path "Docks" give "Docks/", then path "Main/" gives "Docks/Main/";
    // entering "" on an empty base keeps it empty.
    if (!FBasePath.isEmpty() && !FBasePath.endsWith(QLatin1Char('/')))
        FBasePath += QLatin1Char('/');
}

void TXmlConfig::LeavePath()
{
    if (!FBaseStack.isEmpty())
        FBasePath = FBaseStack.takeLast();
}

TXmlConfig::TPathScope::TPathScope(TXmlConfig &config, const QString &path)
    : FConfig(config)
{
    // The constructor enters and the destructor leaves, so nested scopes restore their bases in
    // reverse order, even when an exception unwinds them.
    FConfig.EnterPath(path);
}

TXmlConfig::TPathScope::~TPathScope()
{
    FConfig.LeavePath();
}
