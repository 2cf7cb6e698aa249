/*
 * Describes the project tree as plain data, without touching a widget. One table indexed by node
 * type supplies texts, images, hints and pages, and Info is the way into it for the other
 * functions. ProjectNodes builds the tree from the top down, using GroupsChildren and
 * TransitChildren for the branches, while the text functions answer for a single node. The nodes
 * hold borrowed transit pointers, so they must not outlive the project's transits.
 */
#include "ui/views/ProjectTreeNodes.h"

#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"

#include <array>

namespace ProjectTreeNodes {

namespace {

/// One row per node type 0 to 21, then the fallback of every other type.
const std::array<NodeTypeInfo, 23>& infoTable()
{
    // A row's position is its node type, so rows must keep the order of NodeType. The columns are
    // text, image, hint, statusText and page: type 2 has text 11714, image 8 (9 when selected),
    // hint 12002, status text 11788 and page 3.
    static const std::array<NodeTypeInfo, 23> table { {
        { 0, 0, 12000, 11786, 1 },
        { 0, 2, 0, 11787, 2 },
        { 11714, 8, 12002, 11788, 3 },
        { 0, 0, 12002, 11788, 6 },
        { 0, 0, 12004, 11788, 6 },
        { 11715, 10, 12005, 11789, 6 },
        { 13005, 12, 12006, 13000, 12 },
        { 0, 0, 12007, 13000, 11 },
        { 13006, 14, 12008, 12019, 8 },
        { 13006, 14, 12009, 12019, 9 },
        { 13007, 16, 12010, 13300, 10 },
        { 13001, 20, 13003, 494, 13 },
        { 11748, 22, 13106, 13101, 14 },
        { 11749, 24, 13107, 13102, 15 },
        { 13015, 26, 13108, 13105, 16 },
        { 11748, 22, 13109, 0, 17 },
        { 11749, 24, 13110, 0, 18 },
        { 40041, 28, 40043, 40042, 19 },
        { 40133, 12, 40132, 40131, 20 },
        { 40135, 14, 40141, 21, 21 },
        { 40134, 14, 40140, 40137, 22 },
        { 40136, 14, 40142, 40139, 23 },
        { 0, 0, 13004, 11789, 6 },
    } };
    return table;
}

/// Status bits of a transit and the problem each stands for, in the order they are listed.
struct Problem {
    int bit;
    int text;
};

// The bits combine: status 5 is 1 + 4 and lists texts 13112 and 13115.
const std::array<Problem, 6> problems { {
    { 1, 13112 },
    { 2, 13114 },
    { 4, 13115 },
    { 8, 13113 },
    { 16, 13099 },
    { 32, 10775 },
} };

/// Appends a node of `type` (with `children`) to `nodes` when its text loads.
void appendFixed(std::vector<Node>& nodes, int type, std::vector<Node> children = {})
{
    // When the text is missing, the children passed in are dropped together with the node.
    if (!FixedText(type).isEmpty())
        nodes.push_back(Node { type, nullptr, std::move(children) });
}

} // namespace

const NodeTypeInfo& Info(int type)
{
    const auto& table = infoTable();
    // Row 21 is the last real type; row 22, the fallback, is reached only through back(), for
    // instance for type -1 or 22.
    return type >= ProjectNode && type <= ImportByMarksNode ? table[type] : table.back();
}

std::vector<Node> TransitChildren(const CJBSTransit& transit)
{
    std::vector<Node> children;
    appendFixed(children, TransitCablesNode);
    appendFixed(children, TransitPipesNode);
    appendFixed(children, ComponentsNode);
    if (transit.HasStandardModulesType())
        appendFixed(children, PackingPlanNode);
    appendFixed(children, InstallationNode);
    // The documentation's children are collected first because the finished list is moved into its
    // node.
    std::vector<Node> documentation;
    appendFixed(documentation, TransitSpecificationNode);
    appendFixed(documentation, TransitDrawingNode);
    appendFixed(children, TransitDocumentationNode, std::move(documentation));
    return children;
}

std::vector<Node> GroupsChildren(bool importResults)
{
    std::vector<Node> children;
    if (importResults) {
        std::vector<Node> reports;
        for (const int type : { ImportByCablesNode, ImportByTransitsNode, ImportByMarksNode })
            appendFixed(reports, type);
        appendFixed(children, ImportResultsNode, std::move(reports));
    }
    appendFixed(children, ProjectCablesNode);
    appendFixed(children, ProjectPipesNode);
    return children;
}

Node ProjectNodes(const CJBSProject& project, bool importResults)
{
    // A default Node already has type ProjectNode and no transit, which is what the root needs.
    Node root;
    appendFixed(root.children, GroupsNode, GroupsChildren(importResults));
    const CJBSTransits& transits = project.GetTransits();
    for (int index = 0; index < transits.GetCount(); ++index) {
        CJBSTransit* transit = transits.GetAt(index);
        // Added directly, since a transit node has no fixed text and appendFixed would leave it
        // out.
        root.children.push_back(Node { TransitNode, transit, TransitChildren(*transit) });
    }
    if (transits.GetCount() > 0) {
        appendFixed(root.children, ProjectSpecificationNode);
        appendFixed(root.children, AllDrawingsNode);
    }
    return root;
}

bool SortsAfter(int x, int y)
{
    // Two nodes of the same rank never sort after each other, which keeps their order: (9, 1) and
    // (1, 14) give true, (9, 17), (1, 1) and (14, 14) give false.
    const auto projectLevel
        = [](int type) { return type == ProjectSpecificationNode || type == AllDrawingsNode; };
    if (projectLevel(x))
        return !projectLevel(y);
    return y == GroupsNode && x != GroupsNode;
}

QString NameText(const QString& name, bool modified)
{
    return modified ? name + StringTable::text(40153) : name;
}

QString FixedText(int type)
{
    const int text = Info(type).text;
    return text ? StringTable::text(text) : QString();
}

QString ProblemsText(int status)
{
    QStringList lines;
    for (const Problem& problem : problems) {
        if (status & problem.bit)
            lines.append(StringTable::text(problem.text));
    }
    return lines.join(QLatin1Char('\n'));
}

QString Hint(int type, const CJBSTransit* transit)
{
    if (type != TransitNode)
        return StringTable::text(Info(type).hint);
    // A null transit gets the same hint as one without listed problems, text 12001.
    const QString problemsText = transit ? ProblemsText(transit->GetStatus()) : QString();
    return problemsText.isEmpty() ? StringTable::text(12001) : problemsText;
}

QString StatusText(int type, int transitCount)
{
    // The project's text is handled apart from the table lookup because the transit count is
    // filled into it.
    if (type == ProjectNode)
        return StringTable::text(11786).arg(transitCount);
    const int text = Info(type).statusText;
    return text ? StringTable::text(text) : QString();
}

} // namespace ProjectTreeNodes
