#ifndef KVX_CATALOGUE_CATALOGUECACHES_H
#define KVX_CATALOGUE_CATALOGUECACHES_H

#include "db/CDatabaseId.h"

#include <QString>

class CJBSInstallation;
class CMFCDaoDatabase;

/// The record ids of the catalogue products the installation model treats specially: three
/// frame classes (named by records 27, 34 and 4 of the built-in class table) and the two
/// wall sleeves. They are looked up by name once, right after the database is opened at
/// start-up, and kept for the rest of the run; an id whose product the database lacks stays
/// null. Written on the UI thread before any worker exists, only read afterwards.
class CatalogueCaches {
public:
    /// Looks up the special classes whose ids are still null; queries nothing when all three
    /// are known.
    static void CacheSpecialClassIds(CMFCDaoDatabase* storage);
    /// Looks up the wall sleeves whose ids are still null; queries nothing when both are known.
    static void CacheWallSleeveIds(CMFCDaoDatabase* storage);

    static CDatabaseId specialClassAId();
    static CDatabaseId specialClassBId();
    /// The catalogue names the two special classes are found by.
    static QString specialClassAName();
    static QString specialClassBName();
    /// The class whose transits have no secondary class, sleeve, installation type or strip.
    static CDatabaseId noSecondaryClassId();
    static CDatabaseId firstWallSleeveId();
    static CDatabaseId secondWallSleeveId();

    /// Whether the installation's secondary side is special class A: its secondary class is
    /// that class, or `UsesSpecialSleeve`. A special id the catalogue lacks (null) matches
    /// nothing, not even a missing secondary side; so in the three below.
    static bool UsesSpecialClassA(const CJBSInstallation& installation);
    /// Whether the installation's secondary class is special class B.
    static bool UsesSpecialClassB(const CJBSInstallation& installation);
    /// Whether the installation's secondary sleeve is one of the two wall sleeves, which
    /// belong to special class A.
    static bool UsesSpecialSleeve(const CJBSInstallation& installation);
    /// Whether `classId` is the class whose transits have no secondary side.
    static bool IsNoSecondaryClass(const CDatabaseId& classId);

    /// Forgets all five ids, for a run against another database (tests).
    static void clear();
};

#endif
