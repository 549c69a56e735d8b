// Helpers of the docking tests: building small layout trees in one line per
// node, printing a tree for comparison, and layout files from literal text.
#pragma once

#include "docking/TDockLayoutTreeNode.h"
#include "docking/TXmlConfig.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

// Anchors in the order top, left, right, bottom.
struct TTestAnchors {
    QString Top = {};
    QString Left = {};
    QString Right = {};
    QString Bottom = {};
};

inline TDockLayoutTreeNode *AddNode(TDockLayoutTreeNode *parent, TDockLayoutNodeType type, const QString &name,
                                    const TTestAnchors &anchors = {})
{
    auto *node = new TDockLayoutTreeNode;
    node->SetParent(parent);
    node->SetNodeType(type);
    node->SetName(name);
    node->SetAnchors(TDockAnchorSide::Top, anchors.Top);
    node->SetAnchors(TDockAnchorSide::Left, anchors.Left);
    node->SetAnchors(TDockAnchorSide::Right, anchors.Right);
    node->SetAnchors(TDockAnchorSide::Bottom, anchors.Bottom);
    return node;
}

inline QString RectText(const TDockRect &rect)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(rect.Left).arg(rect.Top).arg(rect.Right).arg(rect.Bottom);
}

// Every value of every node, one line per node, children indented. Header
// positions show their ordinal, as their names do not follow their meaning.
inline QString DumpTree(const TDockLayoutTreeNode &node, int depth = 0)
{
    QString line;
    QTextStream out(&line);
    out << QString(depth * 2, QLatin1Char(' ')) << DockEnumName(node.NodeType()) << ' ' << node.Name()
        << " bounds=" << RectText(node.BoundsRect()) << " anchors=";
    for (TDockAnchorSide side : DockAnchorSides)
        out << node.Anchors(side) << '|';
    out << " align=" << DockEnumName(node.Align()) << " state=" << DockEnumName(node.WindowState())
        << " header=" << static_cast<int>(node.HeaderPosition()) << " tabs=" << DockEnumName(node.TabPosition())
        << " monitor=" << node.Monitor() << " splitter=" << node.BoundSplitterPos()
        << " workarea=" << RectText(node.WorkAreaRect()) << '\n';
    for (qsizetype i = 0; i < node.ChildCount(); ++i)
        out << DumpTree(*node.Nodes(i), depth + 1);
    out.flush();
    return line;
}

// Only names and types, for the shape of a tree after a change.
inline QString ShapeOf(const TDockLayoutTreeNode &node)
{
    QString text = DockEnumName(node.NodeType()) + QLatin1Char(' ') + node.Name();
    if (node.ChildCount() > 0) {
        text += QLatin1String(" [");
        for (qsizetype i = 0; i < node.ChildCount(); ++i)
            text += (i ? QLatin1String(", ") : QLatin1String("")) + ShapeOf(*node.Nodes(i));
        text += QLatin1Char(']');
    }
    return text;
}

// Loads a configuration from literal XML text through a temporary file.
inline void LoadConfigText(TXmlConfig &config, const QByteArray &text)
{
    QTemporaryDir dir;
    config.LoadFromFile(WriteFile(dir, QStringLiteral("layout.xml"), text));
}

// Writes a tree or a list of remembered layouts as the dock master does,
// under a path of a new document, and gives the file's bytes.
template <typename TItem>
QByteArray WriteUnderPath(const TItem &item, const QString &path)
{
    TXmlConfig config;
    config.EnterPath(path);
    item.SaveToConfig(config);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("out.xml"));
    config.SaveToFile(fileName);
    return ReadBytes(fileName);
}

// Reads a tree or a list of remembered layouts from a path of literal text.
template <typename TItem>
void ReadUnderPath(TItem &item, const QString &path, const QByteArray &text)
{
    TXmlConfig config;
    LoadConfigText(config, text);
    config.EnterPath(path);
    item.LoadFromConfig(config);
}
