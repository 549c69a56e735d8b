// A configuration held as an XML document under the root element CONFIG, as
// layout files store it: values are addressed by paths whose last part names
// an attribute and whose other parts name nested elements. A value equal to
// the default given with it is removed instead of written.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class TXmlConfig
{
public:
    // Element levels a read document may have, CONFIG included: layout files
    // nest a few levels per docking level, and everything that walks them
    // recurses.
    static constexpr int MaxElementDepth = 100;
    // Limits far above any real layout file (a few kilobytes, a few hundred
    // elements) that keep a hostile or broken file from taking minutes or
    // gigabytes: the file's size, its elements, the length of one tag (the
    // XML reader's own attribute checks grow with the square of a tag's
    // attributes) and references to entities other than the five
    // predefined ones and character references (each expands to text of
    // its own, and expansions multiply).
    static constexpr qint64 MaxFileSize = 8 * 1024 * 1024;
    static constexpr qsizetype MaxElementCount = 100000;
    static constexpr qsizetype MaxTagLength = 16384;
    static constexpr int MaxEntityReferences = 16;

    TXmlConfig();
    ~TXmlConfig();
    TXmlConfig(const TXmlConfig &) = delete;
    TXmlConfig &operator=(const TXmlConfig &) = delete;

    // Replaces the document by the file's; on failure (EXmlConfigError) the
    // document stays as it was.
    void LoadFromFile(const QString &fileName);
    // Writes the document so that the file is either replaced as a whole or
    // left as it was; raises EXmlConfigError on failure.
    void SaveToFile(const QString &fileName) const;

    QString GetText(const QString &path, const QString &defaultValue) const;
    // A value that is absent or not a decimal integer reads as the default;
    // a decimal integer beyond 32 bits raises EXmlConfigError.
    std::int32_t GetInteger(const QString &path, std::int32_t defaultValue) const;
    void SetText(const QString &path, const QString &value, const QString &defaultValue);
    void SetInteger(const QString &path, std::int32_t value, std::int32_t defaultValue);

    // Number of child elements of the element that the path (all of its parts
    // elements, "" for the base itself) names; 0 when there is no such element.
    qsizetype ElementCount(const QString &path) const;
    // Names of those child elements, in document order.
    QStringList ElementNames(const QString &path) const;

    // Paths are relative to a base path. Entering appends to the base (with a
    // final "/" added when missing); leaving restores the base before it.
    void EnterPath(const QString &path);
    void LeavePath();

    // Enters a path for the lifetime of the scope.
    class TPathScope
    {
    public:
        TPathScope(TXmlConfig &config, const QString &path);
        ~TPathScope();
        TPathScope(const TPathScope &) = delete;
        TPathScope &operator=(const TPathScope &) = delete;

    private:
        TXmlConfig &FConfig;
    };

private:
    struct TElement;

    static std::unique_ptr<TElement> ReadDocument(const QString &fileName);
    static std::unique_ptr<TElement> ParseDocument(const QByteArray &data);
    // The element that the names lead to, created with its ancestors when
    // missing and create is set; none when missing otherwise.
    TElement *FindElement(const QStringList &names, bool create) const;
    QStringList SplitPath(const QString &path, QString *attribute) const;

    std::unique_ptr<TElement> FRoot;
    QString FBasePath;
    QStringList FBaseStack;
};
