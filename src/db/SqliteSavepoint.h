#ifndef KVX_DB_SQLITESAVEPOINT_H
#define KVX_DB_SQLITESAVEPOINT_H

class SqliteConnection;

/// Makes a group of statements one change: everything since construction is undone unless
/// release() is called. Works inside and outside a transaction.
class SqliteSavepoint {
public:
    explicit SqliteSavepoint(SqliteConnection& connection);
    ~SqliteSavepoint();
    SqliteSavepoint(const SqliteSavepoint&) = delete;
    SqliteSavepoint& operator=(const SqliteSavepoint&) = delete;

    /// Keeps the changes.
    void release();

private:
    SqliteConnection& m_connection;
    bool m_released = false;
};

#endif
