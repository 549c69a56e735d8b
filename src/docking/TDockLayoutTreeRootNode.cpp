// The root node's part in checks and change counting.
#include "docking/TDockLayoutTreeRootNode.h"

#include "docking/DockStrings.h"
#include "docking/EDockLayoutError.h"
#include "docking/TDockLayoutTree.h"

#include <QSet>

namespace {

// The first naming problem in pre-order, or the empty text. A path is the
// names from the root down, each after a "/" except the root's.
QString FindNameProblem(const TDockLayoutTreeNode &node, const QString &path, QSet<QString> &seen)
{
    for (qsizetype i = 0; i < node.ChildCount(); ++i) {
        const TDockLayoutTreeNode &child = *node.Nodes(i);
        const QString childPath = path + QLatin1Char('/') + child.Name();
        if (child.Name().isEmpty())
            return QString::fromUtf8(dkrsemptyname) + childPath;
        const QString key = DockNameKey(child.Name());
        if (seen.contains(key))
            return QString::fromUtf8(dkrsduplicatename) + childPath;
        seen.insert(key);
        const QString problem = FindNameProblem(child, childPath, seen);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

} // namespace

void TDockLayoutTreeRootNode::CheckConsistency() const
{
    QSet<QString> seen;
    if (!Name().isEmpty())
        seen.insert(DockNameKey(Name()));
    const QString nameProblem = FindNameProblem(*this, Name(), seen);
    TDockLayoutTreeNode::CheckConsistency();
    if (!nameProblem.isEmpty())
        throw EDockLayoutError(nameProblem);
}

void TDockLayoutTreeRootNode::IncreaseChangeStamp()
{
    if (FTree)
        FTree->IncreaseChangeStamp();
}
