/*
 * Serves the rows of a project's transits from one sorted snapshot, moving forward through it
 * while the transits are loaded in order. readPositions numbers the transits from 0, and a row's
 * key is its transit's number with its item id. The snapshot's sort must agree with these keys,
 * since first stops at the first key not below the one sought and next goes on while the key stays
 * the same.
 */
#include "persistence/TransitRowsInStep.h"

#include "db/CDRNStorage.h"
#include "db/SqlTemplate.h"

// TransitId settles the order of transits with equal OrderNum, so that separate queries sort them
// alike.
const QString TransitRowsInStep::loadOrder = QStringLiteral("Transit.OrderNum, Transit.TransitId");

QString TransitRowsInStep::TransitPositions::order() const
{
    return inIdOrder ? QStringLiteral("Transit.TransitId") : loadOrder;
}

std::shared_ptr<const TransitRowsInStep::TransitPositions> TransitRowsInStep::readPositions(
    CDRNStorage* database, const CDatabaseId& projectId)
{
    QString sql;
    FormatSql(sql,
        QStringLiteral(
            "select Transit.TransitId from Transit where Transit.ProjectId = {*} order by ")
            + loadOrder,
        projectId);
    CMFCDaoRecordset rows(database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot, sql))
        return nullptr;
    auto positions = std::make_shared<TransitPositions>();
    std::int32_t last = 0;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CDatabaseId transitId;
        if (!rows.GetId(QStringLiteral("TransitId"), transitId))
            return nullptr;
        // Ids 3, 5, 9 keep this true; with 3, 9, 5 it turns false at 5, which is not above 9.
        positions->inIdOrder
            = positions->inIdOrder && (positions->byId.isEmpty() || transitId.GetValue() > last);
        last = transitId.GetValue();
        positions->byId.insert(last, static_cast<int>(positions->byId.size()));
    }
    return positions;
}

TransitRowsInStep::TransitRowsInStep(CDRNStorage* database, const QString& sql,
    std::shared_ptr<const TransitPositions> positions, QString itemColumn)
    : m_rows(database)
    , m_positions(std::move(positions))
    , m_itemColumn(std::move(itemColumn))
{
    // Without positions the recordset stays closed, and first tests that before it uses
    // m_positions.
    if (m_positions)
        m_rows.Open(CMFCDaoRecordset::dbOpenSnapshot, sql);
}

bool TransitRowsInStep::first(const CDatabaseId& transitId, const CDatabaseId& item)
{
    m_onSought = false;
    if (!m_rows.IsOpen() || !m_positions->byId.contains(transitId.GetValue()))
        return false;
    m_sought = key(transitId, item);
    // With position 2 passed, a request for 4 goes on from the current row, while one for 1 or
    // again for 2 rewinds.
    if (m_anyPassed && !(m_passed < m_sought)) {
        // Rows of the sought key may lie behind: from the start again.
        m_rows.MoveFirst();
        m_anyPassed = false;
    }
    for (; !m_rows.IsEOF(); m_rows.MoveNext()) {
        const Key current = currentKey();
        // A key beyond the one sought means there is no such row. The recordset stays on it: with
        // rows for positions 0 and 2, a request for 1 stops at 2, ready for the next request.
        if (!(current < m_sought)) {
            m_onSought = current == m_sought;
            return m_onSought;
        }
        m_passed = current;
        m_anyPassed = true;
    }
    return false;
}

bool TransitRowsInStep::next()
{
    if (!m_onSought)
        return false;
    // Marking the key as passed makes a later first for the same key rewind to its first row.
    m_passed = m_sought;
    m_anyPassed = true;
    m_rows.MoveNext();
    m_onSought = !m_rows.IsEOF() && currentKey() == m_sought;
    return m_onSought;
}

TransitRowsInStep::Key TransitRowsInStep::key(
    const CDatabaseId& transitId, const CDatabaseId& item) const
{
    // A row of a transit that is not among the project's comes before all others.
    return { m_positions->byId.value(transitId.GetValue(), -1), item.GetValue() };
}

TransitRowsInStep::Key TransitRowsInStep::currentKey() const
{
    CDatabaseId transitId;
    CDatabaseId item;
    m_rows.GetId(QStringLiteral("TransitId"), transitId);
    // Without an item column the rows of a transit share one key, so next walks through them all.
    if (!m_itemColumn.isEmpty())
        m_rows.GetId(m_itemColumn, item);
    return key(transitId, item);
}
