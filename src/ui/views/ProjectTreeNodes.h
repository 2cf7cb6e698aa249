#ifndef KVX_UI_VIEWS_PROJECTTREENODES_H
#define KVX_UI_VIEWS_PROJECTTREENODES_H

#include <QString>

#include <vector>

class CJBSProject;
class CJBSTransit;

/// What the project tree shows, apart from any window: the node types (0 the project,
/// 1 a transit, 2 its components, ... 21 the import report by marks), their fixed texts,
/// images, hints, status-bar texts and pages, and the nodes that a project gives.
namespace ProjectTreeNodes {

/// Node types the tree builds or recognises.
enum NodeType {
    ProjectNode = 0,
    TransitNode = 1,
    ComponentsNode = 2,
    CustomComponentsNode = 3,
    StandardComponentsNode = 4,
    PackingPlanNode = 5,
    TransitDocumentationNode = 6,
    ProjectDocumentationNode = 7,
    TransitSpecificationNode = 8,
    ProjectSpecificationNode = 9,
    TransitDrawingNode = 10,
    InstallationNode = 11,
    TransitCablesNode = 12,
    TransitPipesNode = 13,
    GroupsNode = 14,
    ProjectCablesNode = 15,
    ProjectPipesNode = 16,
    AllDrawingsNode = 17,
    ImportResultsNode = 18,
    ImportByCablesNode = 19,
    ImportByTransitsNode = 20,
    ImportByMarksNode = 21
};

/// The fixed properties of one node type. String ids are 0 where the type has none.
struct NodeTypeInfo {
    /// Fixed text of the node; 0 for the project and transit nodes, which show a name.
    int text;
    /// Normal image; the selected image is the next one.
    int image;
    int hint;
    /// Status-bar text; 0 where the page writes its own.
    int statusText;
    /// The right-pane page that selecting the node shows.
    int page;
};

/// The properties of `type`; types outside 0 to 21 get those of the packing plan's fallback.
const NodeTypeInfo& Info(int type);

/// One node to build: its type, the transit it shows (transit nodes) and its children in
/// order.
struct Node {
    int type = ProjectNode;
    CJBSTransit* transit = nullptr;
    std::vector<Node> children;
};

/// The nodes under a transit node: cables, pipes, components, the packing plan (standard
/// modules types only), installation and the documentation with its specification and
/// drawing. Nodes whose text is missing are left out.
std::vector<Node> TransitChildren(const CJBSTransit& transit);
/// The nodes under the cable and pipe groups node: the import results with their three
/// reports when `importResults` is set, then the project cables and pipes.
std::vector<Node> GroupsChildren(bool importResults);
/// The whole tree of `project`: the root with the groups node, one node per transit in the
/// project's order, and, while there is a transit, the project specification and drawings.
Node ProjectNodes(const CJBSProject& project, bool importResults);

/// The order of the root's children: true when a child with type `x` goes after one with
/// type `y` (groups first, the project-level nodes 9 and 17 last, the rest in place).
bool SortsAfter(int x, int y);

/// The text of a node that shows `name`: the name, with the change marker when `modified`.
QString NameText(const QString& name, bool modified);
/// The fixed text of `type`; empty for the project and transit nodes.
QString FixedText(int type);

/// The problems a transit's status bits stand for, one line each, in bit order; empty when
/// no bit is set.
QString ProblemsText(int status);
/// The hint of a node of `type`; for a transit node it lists the problems of `transit`,
/// or says that the transit is designed correctly.
QString Hint(int type, const CJBSTransit* transit);
/// The status-bar text of a node of `type` in a project of `transitCount` transits; empty
/// for the project cables and pipes, whose pages write their own.
QString StatusText(int type, int transitCount);

} // namespace ProjectTreeNodes

#endif
