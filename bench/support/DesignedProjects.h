#ifndef KVX_BENCH_DESIGNEDPROJECTS_H
#define KVX_BENCH_DESIGNEDPROJECTS_H

#include "BuiltinCatalogueDatabase.h"
#include "GeneratedProject.h"

#include <QString>

#include <functional>
#include <memory>

class CDRNStorage;
class CJBSProject;
class ProjectAutoDesigner;

/// Projects shaped like those made from a real cable journal and designed by the program, on
/// a database with the whole built-in catalogue whose reference books also hold the
/// journal's cable categories, cable types and marks (Cyrillic names, diameters drawn from
/// the module ranges of the frame class of chooseGeneratedFrameClass()). The database is made
/// once per object.
class DesignedProjects {
public:
    DesignedProjects();

    /// False when the database, its reference books or the frame class could not be made.
    bool ready() const { return m_ready; }
    CDRNStorage* storage() { return m_database.storage(); }
    /// The database file.
    QString path() const { return m_database.path(); }

    /// A new project named `name`, nothing of it stored, of the transits of
    /// addGeneratedTransits() designed by the auto-design on the frame class. Its journal:
    /// cable numbers in Cyrillic, some with blanks, quotes or an ampersand; most cables of a
    /// mark of the reference book, some also of a cable type, and every seventh an odd row
    /// of a diameter of its own, without mark. The same project on every call. `beforeDesign`,
    /// when given, changes the project between its journal and its design.
    std::unique_ptr<CJBSProject> design(const QString& name, int transitCount, int fewestCables, int mostCables,
                                        const std::function<void(CJBSProject&)>& beforeDesign = {});
    /// Designs every transit of `project` anew with the auto-design of one transit, as
    /// design() does.
    void designTransits(CJBSProject& project);
    /// Clears the design of every transit of `project`, as the project command does.
    void clearDesign(CJBSProject& project);

private:
    bool addReferenceBooks();
    /// Runs `run` with the auto-design of `project` on the frame class.
    void withDesigner(CJBSProject& project, const std::function<void(ProjectAutoDesigner&)>& run);
    /// Gives the project's cables their numbers, marks and types, the reference books'
    /// entries joining the project's own books.
    void fillJournal(CJBSProject& project);

    BuiltinCatalogueDatabase m_database;
    GeneratedFrameClass m_frameClass;
    bool m_ready = false;
};

#endif
