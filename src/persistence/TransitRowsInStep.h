#ifndef KVX_PERSISTENCE_TRANSITROWSINSTEP_H
#define KVX_PERSISTENCE_TRANSITROWSINSTEP_H

#include "db/CDatabaseId.h"
#include "db/CMFCDaoRecordset.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>

class CDRNStorage;

/// The rows of one table below the transits of a project, read by one snapshot ordered as the
/// transits are loaded (`loadOrder`) and, within a transit, by an item column (the module of a
/// module's cables). The load walks them forward in step with the transits and items it loads,
/// instead of searching the rows of each anew; rows of transits or items it passes over (a
/// transit whose objects are not read, a module that fails) are stepped over. Asked for rows
/// that lie behind, it starts again from the first row, so that any order of asking finds
/// every row, the load's own order at the cost of one pass.
class TransitRowsInStep {
public:
    /// The order of the transits of a project's load, an order-by list over the table Transit.
    static const QString loadOrder;

    /// The transits of a project in the order of their load.
    struct TransitPositions {
        /// The position of each transit in `loadOrder`, by its record id.
        QHash<std::int32_t, int> byId;
        /// Whether that order is the order of their record ids, as after a save that added
        /// them one after the other.
        bool inIdOrder = true;

        /// `loadOrder`, or "Transit.TransitId" when the two give the same order: the engine
        /// then reads the rows below the transits in that order through the indexes on
        /// their transit, without sorting them; the rows of one transit come in the same
        /// order either way.
        QString order() const;
    };
    /// Reads the positions of the transits of project `projectId`; null when they cannot be
    /// read.
    static std::shared_ptr<const TransitPositions> readPositions(
        CDRNStorage* database, const CDatabaseId& projectId);

    /// Opens the snapshot of `sql`, whose rows hold the column TransitId and, when
    /// `itemColumn` is not empty, that column, and come in the order of `positions`, then of
    /// the item column. `IsOpen` tells whether it opened.
    TransitRowsInStep(CDRNStorage* database, const QString& sql,
        std::shared_ptr<const TransitPositions> positions, QString itemColumn = {});
    TransitRowsInStep(const TransitRowsInStep&) = delete;
    TransitRowsInStep& operator=(const TransitRowsInStep&) = delete;

    bool IsOpen() const { return m_rows.IsOpen(); }
    /// The recordset, on the row `first` or `next` found.
    CMFCDaoRecordset& rows() { return m_rows; }

    /// Moves to the first row of transit `transitId` (and of `item`, for rows with an item
    /// column); false when it has none.
    bool first(const CDatabaseId& transitId, const CDatabaseId& item = CDatabaseId());
    /// Moves to the next row of the same transit (and item); false past the last.
    bool next();

private:
    /// Where a row lies in the order: its transit's position, then its item.
    using Key = std::pair<int, std::int32_t>;
    Key key(const CDatabaseId& transitId, const CDatabaseId& item) const;
    Key currentKey() const;

    CMFCDaoRecordset m_rows;
    std::shared_ptr<const TransitPositions> m_positions;
    QString m_itemColumn;
    /// The key sought by the last `first`.
    Key m_sought { -1, 0 };
    /// The key of the last row moved past; the rows before the current one are not above it.
    Key m_passed { -1, 0 };
    bool m_anyPassed = false;
    /// Whether the current row is one of the sought key.
    bool m_onSought = false;
};

#endif
