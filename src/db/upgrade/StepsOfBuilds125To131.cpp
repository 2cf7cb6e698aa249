// The upgrade steps of builds 125 to 131: module links of frame classes, the name index of
// cable types, articles, the drawing name and number of transits, draft materials.
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/schema/CatalogueServices.h"

namespace {

// The classes whose frames build 130 links to the module family again, in this order, each
// with whether the classes whose names begin with its name are linked as well.
struct RelinkedClass {
    int classIndex;
    // When true, the pattern is the class name with a star, which matches the class itself as
    // well; when false, the name must match as a whole.
    bool withFollowers;
};

constexpr RelinkedClass build130Classes[] = {
    {0, false}, {10, true}, {11, false}, {9, false}, {12, true}, {4, true}, {5, true},
    {3, true},  {1, true},  {2, false},  {25, false}, {14, false}, {30, false}, {13, false},
};

} // namespace

// Builds the Like pattern by which RelinkFrameModules selects classes. "A B C" gives "A B C*", or
// "A B*" with cutLastWord, which matches names with and without the last word. The test for a
// blank matters: truncating at -1 would empty the name, and the remaining "*" would match each
// class.
QString CDRNDbSchema::classPattern(int classIndex, bool cutLastWord) const
{
    QString name = m_catalogue->className(classIndex);
    if (cutLastWord && name.contains(QLatin1Char(' ')))
        name.truncate(name.lastIndexOf(QLatin1Char(' ')));
    return name + QStringLiteral("*");
}

// Runs the items in list order inside one transaction and stops at the first that returns false.
// An item whose failure should not count has to return true itself. Many items refer to local
// variables of the calling step, so they must not be kept beyond this call.
bool CDRNDbSchema::runItems(std::initializer_list<std::function<bool()>> items)
{
    return inTransaction([&items] {
        for (const std::function<bool()>& item : items) {
            if (!item())
                return false;
        }
        return true;
    });
}

// Puts the unique index on the names of the cable types back, which UpgradeFromBuild120 dropped,
// and removes the one on SortOrder. If two types have come to share a name in between, the index
// cannot be created and the step fails.
bool CDRNDbSchema::UpgradeFromBuild125()
{
    const QString modules = m_catalogue->relinkedModuleFamily() + QStringLiteral("*");
    return runItems({
        [&] { return RelinkFrameModules(classPattern(36), modules); },
        [&] { return RelinkFrameModules(classPattern(37, /*cutLastWord=*/true), modules); },
        [&] { return RelinkFrameModules(classPattern(44), modules); },
        [&] { return execute(QStringLiteral("drop index SortOrderIndex on CablesTypes")); },
        [&] { return execute(QStringLiteral("create unique index cablestypesname on CablesTypes (Name)")); },
        [&] { return m_catalogue->SyncSleeveDraftMaterials(); },
        [&] { return m_catalogue->SyncSealingModules(); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild126()
{
    return runItems({[&] {
        // Deletes only articles without a frame, and only for drafts linked to at least one frame
        // of class 27. Articles of the same drafts that name a frame stay.
        return execute(
            QStringLiteral("delete from Articles where IsNull(FrameId) and DraftInfoId in ( select DraftsInfo.DraftInfoId "
                           "from DraftsInfo, Frames, FramesDraftsInfo, Classes  where Frames.ClassId = Classes.ClassId "
                           "and  FramesDraftsInfo.FrameId = Frames.FrameId and  FramesDraftsInfo.DraftInfoId = "
                           "DraftsInfo.DraftInfoId and Classes.ClassId = {*} )"),
            {m_catalogue->GetClassIdByIndex(27)});
    }});
}

bool CDRNDbSchema::UpgradeFromBuild127()
{
    return runItems({
        [&] { return m_catalogue->SyncFrames(27, /*withClass=*/false, 296, 318); },
        [&] { return m_catalogue->SyncDraftArticles(2122, 2145); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild129()
{
    return runItems({
        [&] { return execute(QStringLiteral("alter table Transit add column NameDraw Text(255)")); },
        [&] { return execute(QStringLiteral("alter table Transit add column NumDraw Text(255)")); },
        [&] {
            // The first strip was written with blanks around its "x" before.
            const QString name = m_catalogue->stripName(0);
            // A name such as "50x18" is looked up as "50 x 18" and replaced. The replacement works
            // on a copy because replace changes the string it is called on, and the present name
            // is still needed as the first value.
            return execute(QStringLiteral("update Strips set Name = {*} where Name = {*}"),
                           {name, QString(name).replace(QLatin1Char('x'), QStringLiteral(" x "))});
        },
        [&] { return m_catalogue->SyncParts(); },
        [&] { return m_catalogue->SyncModuleArticles(); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild130()
{
    const QString modules = m_catalogue->relinkedModuleFamily() + QStringLiteral("*");
    // Regions are deleted only after the modules have moved, or those still in use would be judged
    // by old links. The test for Null inside the subselect is needed: with one Null in the list,
    // "not in" is true for no row and nothing would be deleted.
    return inTransaction([&] {
        // The modules move to the exclude regions added again; those they leave name nothing.
        if (!m_catalogue->SyncSealingModulesWithArticles()
            || !execute(QStringLiteral("delete from ExcludeRegions where ExcludeRegionId not in (select ExcludeRegionId "
                                       "from SealingModules where ExcludeRegionId is not null)"))
            || !RelinkFrameModules(classPattern(36), modules)
            || !RelinkFrameModules(classPattern(37, /*cutLastWord=*/true), modules)
            || !RelinkFrameModules(classPattern(44), modules))
            return false;
        for (const RelinkedClass& relinked : build130Classes) {
            const QString pattern = relinked.withFollowers ? classPattern(relinked.classIndex)
                                                           : m_catalogue->className(relinked.classIndex);
            if (!RelinkFrameModules(pattern, modules))
                return false;
        }
        return true;
    });
}

bool CDRNDbSchema::UpgradeFromBuild131()
{
    return runItems({[&] { return m_catalogue->SyncFrameDraftMaterials(42, 49, 4); }});
}
