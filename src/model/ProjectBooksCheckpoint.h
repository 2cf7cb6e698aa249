#ifndef KVX_MODEL_PROJECTBOOKSCHECKPOINT_H
#define KVX_MODEL_PROJECTBOOKSCHECKPOINT_H

#include <unordered_set>
#include <utility>
#include <vector>

class CJBSCablesType;
class CJBSCategory;
class CJBSMark;
class CJBSProject;

/// What a project's reference books hold at one moment: the marks (with their diameters),
/// categories and cable types it has taken from the database, and which cable types had read
/// their compatible types. An import that writes to the books takes entries into the project
/// as it goes; when the database does not keep its writes, GiveBack returns the books to this
/// moment, so that the project holds no entry whose row is gone (and whose id the database
/// hands out again) and no diameter the database does not hold.
class ProjectBooksCheckpoint {
public:
    /// `project` is not owned and outlives the checkpoint.
    explicit ProjectBooksCheckpoint(CJBSProject& project);

    /// Deletes the entries the project took since, and no cable of the project refers to them
    /// any more; the marks it held take back their diameters, and the cable types that had not
    /// read their compatible types drop the lists read since, which may name deleted types.
    void GiveBack();

private:
    CJBSProject& m_project;
    std::unordered_set<const CJBSMark*> m_marks;
    std::unordered_set<const CJBSCategory*> m_categories;
    std::unordered_set<const CJBSCablesType*> m_cablesTypes;
    std::vector<std::pair<CJBSMark*, double>> m_diameters;
    std::vector<CJBSCablesType*> m_typesWithoutList;
};

#endif
