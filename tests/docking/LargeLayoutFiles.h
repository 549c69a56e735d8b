// Layout files built to be large or hostile, shared by the docking tests and
// the layout benchmark: each gives the whole file's bytes.
#pragma once

#include <QByteArray>

namespace LargeLayoutFiles {

inline QByteArray MainTree(const QByteArray &nodesAttributes, const QByteArray &children,
                           const QByteArray &doctype = {})
{
    return "<?xml version=\"1.0\"?>\n" + doctype + "<CONFIG><MainConfig><Nodes " + nodesAttributes + ">" + children
        + "</Nodes></MainConfig></CONFIG>\n";
}

// One layout site holding that many controls side by side, a vertical
// splitter between each two: a well-formed layout of 2 * sites nodes.
inline QByteArray SitesSideBySide(int sites)
{
    QByteArray items;
    int item = 0;
    const auto splitter = [](int i) { return "p" + QByteArray::number(i); };
    for (int i = 0; i < sites; ++i) {
        if (i > 0) {
            items += "<Item" + QByteArray::number(++item) + " Name=\"" + splitter(i)
                + "\" Type=\"SplitterVertical\"/>\n";
        }
        items += "<Item" + QByteArray::number(++item) + " Name=\"s" + QByteArray::number(i) + "\" Type=\"Control\">";
        items += "<Anchors";
        if (i > 0)
            items += " Left=\"" + splitter(i) + "\"";
        if (i + 1 < sites)
            items += " Right=\"" + splitter(i + 1) + "\"";
        items += "/></Item" + QByteArray::number(item) + ">\n";
    }
    return MainTree("ChildCount=\"1\"", "<Item1 Name=\"DockSite1\" Type=\"Layout\" ChildCount=\""
                                            + QByteArray::number(item) + "\">\n" + items + "</Item1>");
}

// That many nodes below the root, each as short as a node can be written.
inline QByteArray FlatNodes(int nodes)
{
    QByteArray items;
    for (int i = 1; i <= nodes; ++i)
        items += "<Item" + QByteArray::number(i) + "/>";
    return MainTree("ChildCount=\"" + QByteArray::number(nodes) + "\"", items);
}

// One element carrying that many attributes.
inline QByteArray ManyAttributes(int attributes)
{
    QByteArray list;
    for (int i = 0; i < attributes; ++i)
        list += " a" + QByteArray::number(i) + "=\"\"";
    return MainTree("ChildCount=\"0\"" + list, {});
}

// An entity of that many characters, referenced that many times in a name.
inline QByteArray EntityExpansion(int length, int references)
{
    const QByteArray doctype = "<!DOCTYPE CONFIG [<!ENTITY e \"" + QByteArray(length, 'x') + "\">]>\n";
    QByteArray name;
    for (int i = 0; i < references; ++i)
        name += "&e;";
    return MainTree("ChildCount=\"1\"", "<Item1 Type=\"Control\" Name=\"" + name + "\"/>", doctype);
}

} // namespace LargeLayoutFiles
