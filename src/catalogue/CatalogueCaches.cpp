/*
 * Keeps five catalogue ids in process-wide arrays and answers whether an installation's secondary
 * side matches them. The two Cache methods fill the arrays by looking names up in the database;
 * the accessors and the Uses tests only read them, so before the filling, or after clear, the
 * tests give false. Names come from the built-in class table and from the wall sleeve constants,
 * and an array's index ties each name to its accessor.
 */
#include "catalogue/CatalogueCaches.h"

#include "catalogue/CClasses.h"
#include "catalogue/CSleeves.h"
#include "catalogue/CatalogueWallSleeves.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "model/CJBSInstallation.h"

#include <QString>

#include <array>

namespace {

/// Positions in the built-in class table of special class A, special class B and the
/// no-secondary class, in the order they are looked up.
constexpr std::array<int, 3> specialClassPositions{27, 34, 4};

// The function-local static is created on first use and returned by reference, so filling, reading
// and clearing all work on the same array. Index 0 is special class A, 1 is special class B and 2
// the no-secondary class.
std::array<CDatabaseId, 3>& specialClassIds()
{
    static std::array<CDatabaseId, 3> ids;
    return ids;
}

std::array<CDatabaseId, 2>& wallSleeveIds()
{
    static std::array<CDatabaseId, 2> ids;
    return ids;
}

template <std::size_t N> bool allValid(const std::array<CDatabaseId, N>& ids)
{
    for (const CDatabaseId& id : ids) {
        if (!id.IsValid())
            return false;
    }
    return true;
}

// The bounds check covers a built-in table shorter than expected: with 30 records, position 27
// gives a name and position 34 an empty string.
QString specialClassName(int position)
{
    const auto& classes = BuiltinCatalogue::current().ClassCatalogue;
    return position < classes.size() ? QString::fromUtf8(classes[position].Name) : QString();
}

/// Whether `id` names the special catalogue row `special`. A special row the catalogue lacks
/// (the null id) matches nothing, not even an installation without secondary side.
bool isSpecial(const CDatabaseId& id, const CDatabaseId& special)
{
    return special.IsValid() && id.IsEqual(special);
}

} // namespace

void CatalogueCaches::CacheSpecialClassIds(CMFCDaoDatabase* storage)
{
    std::array<CDatabaseId, 3>& ids = specialClassIds();
    // One id still null is enough to open the query again, so a product the database lacks costs a
    // query on each call.
    if (allValid(ids))
        return;
    CClasses classes(storage);
    classes.OpenAll();
    // Ids already found are kept; the shared index i pairs each id with its position, so
    // reordering specialClassPositions would also swap what the accessors return.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!ids[i].IsValid())
            ids[i] = classes.GetClassIdByName(specialClassName(specialClassPositions[i]));
    }
}

void CatalogueCaches::CacheWallSleeveIds(CMFCDaoDatabase* storage)
{
    std::array<CDatabaseId, 2>& ids = wallSleeveIds();
    if (allValid(ids))
        return;
    CSleeves sleeves(storage);
    sleeves.OpenAll();
    const std::array<QString, 2> names{CatalogueWallSleeves::first(), CatalogueWallSleeves::second()};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!ids[i].IsValid())
            ids[i] = sleeves.GetSleeveIdByName(names[i]);
    }
}

CDatabaseId CatalogueCaches::specialClassAId()
{
    return specialClassIds()[0];
}

CDatabaseId CatalogueCaches::specialClassBId()
{
    return specialClassIds()[1];
}

QString CatalogueCaches::specialClassAName()
{
    return specialClassName(specialClassPositions[0]);
}

QString CatalogueCaches::specialClassBName()
{
    return specialClassName(specialClassPositions[1]);
}

bool CatalogueCaches::UsesSpecialClassA(const CJBSInstallation& installation)
{
    // Either condition suffices: a wall sleeve on the secondary side counts as special class A
    // even when the secondary class is a different one.
    return isSpecial(installation.GetSecondaryClassId(), specialClassAId()) || UsesSpecialSleeve(installation);
}

bool CatalogueCaches::UsesSpecialClassB(const CJBSInstallation& installation)
{
    return isSpecial(installation.GetSecondaryClassId(), specialClassBId());
}

bool CatalogueCaches::UsesSpecialSleeve(const CJBSInstallation& installation)
{
    const CDatabaseId sleeve = installation.GetSecondarySleeveId();
    return isSpecial(sleeve, firstWallSleeveId()) || isSpecial(sleeve, secondWallSleeveId());
}

bool CatalogueCaches::IsNoSecondaryClass(const CDatabaseId& classId)
{
    return isSpecial(classId, noSecondaryClassId());
}

CDatabaseId CatalogueCaches::noSecondaryClassId()
{
    return specialClassIds()[2];
}

CDatabaseId CatalogueCaches::firstWallSleeveId()
{
    return wallSleeveIds()[0];
}

CDatabaseId CatalogueCaches::secondWallSleeveId()
{
    return wallSleeveIds()[1];
}

void CatalogueCaches::clear()
{
    // Null ids make the next Cache calls look everything up again.
    specialClassIds().fill(CDatabaseId());
    wallSleeveIds().fill(CDatabaseId());
}
