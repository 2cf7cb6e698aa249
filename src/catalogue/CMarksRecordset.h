#ifndef KVX_CATALOGUE_CMARKSRECORDSET_H
#define KVX_CATALOGUE_CMARKSRECORDSET_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

#include <functional>
#include <vector>

/// The cable (`MarksCables`) or pipe (`MarksPipes`) marks of the reference books, chosen by
/// the constructor's flag, each with its category's name. Rows are addressed by MarkId (the
/// alias of MarkCableId or MarkPipeId). Row operations take a mark id: a valid id is
/// searched first, the null id works on the current row. Writing operations return the
/// status of the store (see CMFCDaoRecordset::Status), or StatusNotFound.
class CMarksRecordset : public CMFCDaoRecordset {
public:
    /// The result of a row operation whose valid mark id names no row.
    static constexpr int StatusNotFound = 3;

    CMarksRecordset(CMFCDaoDatabase* database, bool cables);

    /// Every mark with its category's name as NameCat (marks without category included), by
    /// name, as a dynaset whose rows the setters change in place.
    virtual bool OpenAll();
    /// Every mark to read (a snapshot) with the columns of ReadRows, in one query and by id
    /// rather than by name: a reader of the whole book neither keys, sorts nor joins it.
    bool OpenAllToRead();
    /// The mark `markId` alone, with the columns of OpenAll, to read (a snapshot) or, with
    /// `toChange`, as a dynaset: a reader or writer of one mark does not key every mark of
    /// the book.
    bool OpenMark(const CDatabaseId& markId, bool toChange = false);
    /// A dynaset of no mark with the columns of OpenAll, only to add marks to: an adder does
    /// not key every mark of the book.
    bool OpenToAdd();

    /// Stores a new mark: CategoryId only when valid, Veins only when `hasVeins`, Active as
    /// -1 or 0. Status 1 for a name (a cable mark: name and veins) that exists already,
    /// whatever its case. A stored mark's id goes to `addedId` when given, and the diameter
    /// as the book holds it to `storedDiameter`.
    int AddMark(const QString& name, const CDatabaseId& categoryId, double diameter, bool active, bool hasVeins,
                const QString& veins, CDatabaseId* addedId = nullptr, double* storedDiameter = nullptr);
    /// AddMark only for a `markId` that is not valid; true when stored.
    bool AddMarkIfNew(const QString& name, const CDatabaseId& markId, const CDatabaseId& categoryId, double diameter,
                      bool active, bool hasVeins, const QString& veins);
    /// Status 2 while cables refer to the mark.
    int DeleteMark(const CDatabaseId& markId);
    int SetName(const QString& name, const CDatabaseId& markId);
    int SetExternalDiameter(double diameter, const CDatabaseId& markId);
    /// Writes Null for a category id that is not valid (which a pipe mark refuses with 4).
    int SetCategoryId(const CDatabaseId& categoryId, const CDatabaseId& markId);
    int SetActive(bool active, const CDatabaseId& markId);
    /// Only in the cable book (`cables`); StatusNotFound, changing nothing, for pipes.
    int SetVeins(bool cables, const QString& veins, const CDatabaseId& markId);

    QString GetName(const CDatabaseId& markId);
    /// "" in the pipe book.
    QString GetVeins(bool cables, const CDatabaseId& markId);
    /// The category's name; "" for a mark without category.
    QString GetCategoryName(const CDatabaseId& markId);
    CDatabaseId GetCategoryId(const CDatabaseId& markId);
    double GetExternalDiameter(const CDatabaseId& markId);
    /// -1 for an active mark, 0 otherwise or when not found.
    int GetActive(const CDatabaseId& markId);
    CDatabaseId GetMarkId() const;
    bool FindByMarkId(const CDatabaseId& markId);
    /// The first mark with this name and veins (case ignored); the null id when none.
    CDatabaseId FindByNameVeins(const QString& name, const QString& veins);

    /// One mark as the set reads it.
    struct Row {
        CDatabaseId id;
        CDatabaseId categoryId;
        QString name;
        /// "" in the pipe book.
        QString veins;
        double diameter = 0.0;
    };
    /// Every row of the open set, in its order: the whole book read once.
    std::vector<Row> ReadRows();

private:
    /// The select of OpenAll, without its order.
    QString selectAll() const;
    /// The select of OpenAll.
    QString selectAllInOrder() const;
    /// Edits the row of `markId` (accessor rule) through `write`, then stores it.
    int EditMark(const CDatabaseId& markId, const std::function<bool()>& write);

    bool m_cables;
};

#endif
