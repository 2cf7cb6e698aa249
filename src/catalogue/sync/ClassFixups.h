#ifndef KVX_CATALOGUE_SYNC_CLASSFIXUPS_H
#define KVX_CATALOGUE_SYNC_CLASSFIXUPS_H

#include "catalogue/sync/ClassSynchronizer.h"
#include "catalogue/sync/SleeveSynchronizer.h"
#include "db/CDatabaseId.h"

struct BuiltinCatalogue;
class CMFCDaoDatabase;

/// What upgrade steps of older databases do to the class tables when a build adds a class,
/// a sleeve or a class column: class-and-sleeve links inserted without looking for existing
/// ones (a second run adds them again), and single class columns set from the class records.
/// A link row the database refuses fails the routine.
class ClassFixups {
public:
    ClassFixups(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Adds a link for every class record and every entry of its sleeve list (no sleeve for
    /// the none position), into ClassesSleeves above build 42, else into
    /// ClassesSleevesInstallation. The classes and sleeve kinds without a row (those of later
    /// builds) are passed over. False when a link is refused.
    bool AddAllClassSleeves();
    /// The same for the class records whose written-back ClassId is `classIndex` + 1 (the
    /// class that the step has just added); true when there is none.
    bool AddSleevesOfNewClass(int classIndex);
    /// Adds the link of class record `classIndex` with sleeve `sleeveId`; false when either
    /// is null.
    bool AddClassSleeve(int classIndex, const CDatabaseId& sleeveId);
    /// Sets IsSealingStripIncluded of every class from its record; false at the first
    /// statement refused.
    bool UpdateSealingStripFlags();
    /// Sets IsActive to 0 for the classes whose records are inactive; never back to 1.
    bool DeactivateClasses();
    /// Adds the column IsStayplateSupport to Classes, fills it from the class records and
    /// makes it required, in a transaction of its own that is rolled back at the first
    /// statement refused.
    void AddStayplateSupportColumn();

private:
    /// Adds the links of class record `position` with class id `classId` into `table`, those
    /// of its sleeve kinds that have rows.
    bool addSleeveLinks(const QString& table, int position, const CDatabaseId& classId);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    ClassSynchronizer m_classes;
    SleeveSynchronizer m_sleeves;
};

#endif
