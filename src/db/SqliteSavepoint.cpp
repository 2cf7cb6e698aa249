#include "db/SqliteSavepoint.h"

#include "db/SqliteConnection.h"

// Savepoints nest strictly (one per scope), so they can share one name: ROLLBACK TO and
// RELEASE act on the innermost savepoint of that name.
SqliteSavepoint::SqliteSavepoint(SqliteConnection& connection)
    : m_connection(connection)
{
    m_connection.execute(QStringLiteral("SAVEPOINT kvx_change"));
}

SqliteSavepoint::~SqliteSavepoint()
{
    if (m_released)
        return;
    try {
        m_connection.execute(QStringLiteral("ROLLBACK TO kvx_change"));
        m_connection.execute(QStringLiteral("RELEASE kvx_change"));
    } catch (const DbException&) {
        // The engine has already rolled the transaction back; nothing is left to undo.
    }
}

void SqliteSavepoint::release()
{
    m_connection.execute(QStringLiteral("RELEASE kvx_change"));
    m_released = true;
}
