/*
 * Designs a project of three transits once per process, saves it into a copy of the created
 * catalogue database, and offers the file together with a text description of the project. A
 * project loaded from a file is described by the same function, so comparing the two texts shows
 * what saving, upgrading and loading changed. The work is done behind a function-local static on
 * first use; an empty description means it failed, and the functions returning paths then return
 * an empty string. For files of older builds, both texts are first brought to a common form by
 * inComparableOrder.
 */
#include "DesignedProjectFiles.h"

#include "CreatedDatabase.h"
#include "GridDesign.h"
#include "UpgradeFixture.h"

#include "catalogue/CatalogueCaches.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/DatabaseTransitMapper.h"
#include "support/DatabaseOnDisk.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Every value of a project that a save stores and a load reads back, one line each, sorted
// within each transit: its cables, and each transit with its frame, cables and placed
// products (kind, product, position, special position and cables).
QString describe(const CJBSProject& project)
{
    QStringList lines;
    const CJBSProjectCablesPipes& cables = project.GetCablesPipes();
    for (auto it = cables.Begin(); it != cables.End(); ++it)
        lines << QStringLiteral("cable %1 %2").arg(it->second->GetJournalId()).arg(it->second->GetDiameter());
    lines.sort();
    // Gives the count and the sorted numbers, as in "2: 3-КГ/0 3-КГ/1". inComparableOrder cuts
    // lines at this colon, so the two must change together.
    const auto journalIds = [](const CJBSTransitCablesPipes& list) {
        QStringList ids;
        for (int i = 0; i < list.GetCount(); ++i)
            ids << list.GetAt(i)->GetJournalId();
        ids.sort();
        return QStringLiteral("%1: %2").arg(ids.size()).arg(ids.join(QLatin1Char(' ')));
    };
    for (int t = 0; t < project.GetTransits().GetCount(); ++t) {
        const CJBSTransit& transit = *project.GetTransits().GetAt(t);
        const CJBSSealedFrame& frame = transit.GetSealedFrame();
        lines << QStringLiteral("transit %1 frame %2 draft %3 material %4 cables %5")
                     .arg(transit.GetName())
                     .arg(frame.GetFrameId().GetValue())
                     .arg(frame.GetDraftInfoId().GetValue())
                     .arg(frame.GetMaterialId().GetValue())
                     .arg(journalIds(transit.GetCablesPipes()));
        QStringList placed;
        const CJBSSealedObjects& objects = transit.GetSealedObjects();
        for (int i = 0; i < objects.GetCount(); ++i) {
            const CJBSSealedObject& object = *objects.GetAt(i);
            double x = 0;
            double y = 0;
            object.GetPosition(x, y);
            // Null for products that are not sealed modules; their cable part stays empty.
            const auto* module = dynamic_cast<const CJBSSealedModule*>(&object);
            // The leading blanks mark the line as belonging to the transit above, which
            // inComparableOrder relies on.
            placed << QStringLiteral("  %1 %2 at %3,%4 special %5 cables %6")
                          .arg(object.GetKind())
                          .arg(object.GetComponentId().GetValue())
                          .arg(x)
                          .arg(y)
                          .arg(object.GetSpecialPos())
                          .arg(module ? journalIds(module->GetCables()) : QString());
        }
        placed.sort();
        lines << placed;
    }
    return lines.join(QLatin1Char('\n'));
}

// Opens `file` with the built-in catalogue services and the caches the mappers read.
bool openForMappers(CDRNStorage& storage, const QString& file)
{
    // Returns false if the file cannot be opened. The caches are filled from the open storage, so
    // that comes last, and they are cleared first to leave nothing of an earlier file. Callers run
    // closeForMappers after either result.
    installCatalogueServices(storage);
    BuiltinCatalogue::current().resetIds();
    if (storage.OpenDatabase(file, QString(), false, false, QString()) != 1)
        return false;
    CatalogueCaches::clear();
    CatalogueCaches::CacheSpecialClassIds(&storage);
    CatalogueCaches::CacheWallSleeveIds(&storage);
    return true;
}

// The caches and the built-in catalogue are reached through static functions and outlive the
// storage, so what they took from this file is dropped with it.
void closeForMappers(CDRNStorage& storage)
{
    storage.Close(true);
    CatalogueCaches::clear();
    BuiltinCatalogue::current().resetIds();
}

// The path is set even if the work failed; only a filled `project` tells that the file holds a
// saved project.
struct Designed {
    QString path;
    QString project;
};

const Designed& designed()
{
    // Being static, the folder lasts until the program ends, and the file in it with it;
    // QTemporaryDir removes both when destroyed.
    static QTemporaryDir folder;
    static const Designed made = [] {
        Designed file{folder.filePath(QStringLiteral("designed.mdb")), QString()};
        CDRNStorage storage;
        if (QFile::copy(createdCatalogueDatabase(), file.path) && openForMappers(storage, file.path)) {
            CJBSProject project{CJBSTransitUIConfig()};
            project.SetName(QStringLiteral("Проект «Северный ввод-2»"));
            GridDesign design(&storage, project, QStringLiteral("VA"));
            bool done = design.IsReady();
            int first = 0;
            // `first` is 0, 3 and 10 in turn, so the numbers run on across transits: the second
            // one begins with "7-КГ/3". After a failed design `done` stays false and no further
            // transit is designed.
            for (int cables : {3, 7, 12}) {
                CJBSTransit& transit =
                    design.addTransit(QStringLiteral("Ввод №%1 (палуба 3)").arg(cables), cables, first);
                // Journal numbers as a cable journal writes them, so that a cable moved to
                // another transit or module on the way shows.
                for (int c = 0; c < transit.GetCablesPipes().GetCount(); ++c)
                    transit.GetCablesPipes().GetAt(c)->SetJournalId(QStringLiteral("%1-КГ/%2").arg(cables).arg(first + c));
                first += cables;
                done = done && design.design(transit);
            }
            DatabaseTransitMapper mapper(&storage);
            // Describes the project in memory, and only after a successful save, so the text is
            // independent of what loading gives back.
            if (done && CJBSProject_Serializator(&storage, &project, mapper).Save())
                file.project = describe(project);
        }
        // Reached on failure too. The project, the design and the mapper are already gone, so none
        // of them outlives the open storage.
        closeForMappers(storage);
        return file;
    }();
    return made;
}

} // namespace

QString designedFile()
{
    return designed().project.isEmpty() ? QString() : designed().path;
}

QString designedProject()
{
    return designed().project;
}

QString designedOldFile(long build)
{
    // Made once, from the path of the first call, and shared by later ones. If the project could
    // not be made, no old file is requested from it.
    static OldBuildFiles files(designed().path);
    return designedFile().isEmpty() ? QString() : files.file(build);
}

QString loadedProject(const QString& file)
{
    CDRNStorage storage;
    // Neither placeholder can equal a description, so a comparison fails and its message tells
    // which step went wrong.
    QString loaded = QStringLiteral("<not opened>");
    if (openForMappers(storage, file)) {
        CJBSProject project{CJBSTransitUIConfig()};
        // The serializer is given the id to load; the lowest one in the table is chosen.
        project.SetId(CDatabaseId(numberOf(storage, QStringLiteral("select min(ProjectId) as n from Project"))));
        DatabaseTransitMapper mapper(&storage);
        loaded = CJBSProject_Serializator(&storage, &project, mapper).Load() ? describe(project)
                                                                             : QStringLiteral("<not loaded>");
    }
    closeForMappers(storage);
    return loaded;
}

// Returns the text unchanged from build 51 on. Below that, the expected and the loaded text must
// both pass through here with the same build, or their order and detail will not match.
QString inComparableOrder(const QString& project, long build)
{
    constexpr long firstBuildWithTransitOrder = 51;
    constexpr long firstBuildWithCableRows = 26;
    if (build >= firstBuildWithTransitOrder)
        return project;
    QStringList lines;
    QStringList transits;
    for (QString line : project.split(QLatin1Char('\n'))) {
        // For example, "cable 3-КГ/1 12.5" becomes "cable 12.5", and a transit line ending in
        // "cables 2: 3-КГ/0 3-КГ/1" ends in "cables 2:", keeping the count.
        if (build < firstBuildWithCableRows) {
            // Such a file holds only the number of cables of each module: the upgrade makes
            // them cables without journal numbers, with the diameter of their module.
            if (line.startsWith(QLatin1String("cable ")))
                line = QStringLiteral("cable ") + line.section(QLatin1Char(' '), -1);
            else if (const qsizetype list = line.indexOf(QLatin1String(" cables ")); list >= 0)
                line.truncate(line.indexOf(QLatin1Char(':'), list) + 1);
        }
        // Indented lines are joined to the transit line before them, so that the sort below moves
        // a transit together with its products.
        if (line.startsWith(QLatin1String("transit ")))
            transits << line;
        else if (line.startsWith(QLatin1Char(' ')) && !transits.isEmpty())
            transits.last() += QLatin1Char('\n') + line;
        else
            lines << line;
    }
    lines.sort();
    transits.sort();
    return (lines + transits).join(QLatin1Char('\n'));
}
