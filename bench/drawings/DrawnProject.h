#ifndef KVX_BENCH_DRAWINGS_DRAWNPROJECT_H
#define KVX_BENCH_DRAWINGS_DRAWNPROJECT_H

#include "BuiltinCatalogueDatabase.h"

#include "model/CJBSTransitUIConfig.h"

#include <QTemporaryDir>

#include <memory>

class CDRNStorage;
class CDxfSpecificConstructor;
class CJBSProject;
class CJBSTransit;
class DxfFileList;

/// A project of generated transits designed by the program's auto-design on the built-in
/// catalogue, each showing its specification table, on its database in a program folder of
/// its own that holds the fonts, the sheet frames and the templates of the project's frames.
class DrawnProject {
public:
    /// `transitCount` transits of `fewestCables` to `mostCables` cables each.
    DrawnProject(int transitCount, int fewestCables, int mostCables);
    ~DrawnProject();

    bool ready() const { return m_project != nullptr; }
    CDRNStorage* storage() { return m_database.storage(); }
    CJBSProject& project() { return *m_project; }
    CJBSTransit& transit(int i);
    int transitCount() const;
    /// The program folder, ending in "/".
    QString folder() const;

    /// A new builder of the program's kind.
    std::unique_ptr<CDxfSpecificConstructor> builder();

    /// Reads the templates the build of transit `i` reads: front view, side view twice, sheet
    /// frame.
    void readTemplates(int i);

private:
    QTemporaryDir m_folder;
    BuiltinCatalogueDatabase m_database;
    std::unique_ptr<CJBSProject> m_project;
    std::unique_ptr<DxfFileList> m_frames;
    CJBSTransitUIConfig m_defaults;
};

#endif
