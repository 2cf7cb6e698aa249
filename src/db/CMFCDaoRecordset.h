#ifndef KVX_DB_CMFCDAORECORDSET_H
#define KVX_DB_CMFCDAORECORDSET_H

#include "db/CDatabaseId.h"
#include "db/CompiledFilters.h"
#include "db/DbValue.h"
#include "db/RecordsetColumn.h"
#include "db/RecordsetKeyset.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CMFCDaoDatabase;
class ConditionLiterals;
class RecordsetRows;

/// The program's way to read and change rows: a recordset opened by SQL text on a
/// CMFCDaoDatabase, turning engine errors into false results and a last status.
///
/// A dynaset (2) on the rows of tables keeps their row ids: it reads each row afresh when
/// it moves to it, sees the rows it adds (appended at its end) and deletes (skipped), and
/// reads a row deleted elsewhere as a failure. It can be changed: AddNew or Edit, the
/// setters, Update. Update writes only the columns that were set; a counter key is
/// readable right after AddNew. A snapshot (4), and a dynaset whose rows are not rows of
/// tables (DISTINCT, GROUP BY, aggregates, stored queries), is read once and cannot be
/// changed.
///
/// Finds take Jet WHERE filters naming the recordset's columns (see RecordsetFilter) and
/// see the rows added in the open transaction. Getters and setters name columns without
/// regard to case; a getter reads the row being added or edited while AddNew or Edit is
/// pending. Engine errors of Open for a database that is not open (3420) and of the three
/// moves are thrown as DbException. A recordset is used by one thread at a time; it holds
/// the database's lock while it works on the connection.
class CMFCDaoRecordset {
public:
    enum OpenType { dbOpenDynaset = 2, dbOpenSnapshot = 4 };
    /// Values of GetLastStatus().
    enum Status { StatusOk = 0, StatusDuplicateKey = 1, StatusRelatedRecords = 2, StatusOtherError = 4 };

    /// Nothing is opened; the recordset works on `database`, which must outlive it.
    explicit CMFCDaoRecordset(CMFCDaoDatabase* database);
    virtual ~CMFCDaoRecordset();
    CMFCDaoRecordset(const CMFCDaoRecordset&) = delete;
    CMFCDaoRecordset& operator=(const CMFCDaoRecordset&) = delete;

    /// Closes, then opens `sql` as a dynaset or a snapshot, positioned on the first row.
    /// False when the engine rejects the query; throws DbException 3420 when the database
    /// is not open.
    bool Open(int openType, const QString& sql);
    bool IsOpen() const { return m_open; }
    /// Before the first row; with IsEOF() both true the recordset is empty.
    bool IsBOF() const { return m_bof; }
    /// After the last row.
    bool IsEOF() const { return m_eof; }
    /// Closes the recordset; a pending AddNew or Edit is dropped.
    void Close();

    /// The moves do nothing on a closed recordset and throw DbException 3021 where there is
    /// no row to move to (MoveFirst and MoveLast on an empty recordset, MoveNext after the
    /// end). MoveNext past the last row sets IsEOF(). A pending AddNew or Edit is dropped.
    virtual void MoveFirst();
    virtual void MoveNext();
    virtual void MoveLast();

    /// Moves (through MoveFirst) to the first row matching `filter`. False when none
    /// matches, the recordset is closed or empty, or the filter is wrong.
    bool FindFirst(const QString& filter);
    /// The next matching row after the current one.
    bool FindNext(const QString& filter);
    /// Moves (through MoveLast) to the last matching row.
    bool FindLast(const QString& filter);
    /// FindFirst, then Delete: Delete's result, false when nothing matched.
    bool FindFirstAndDelete(const QString& filter);
    /// FindFirst of the row whose column `column` holds `id` ("column = id"). On a dynaset of
    /// one table the engine looks the row up by the column without a filter to read, and the
    /// row is read only when it is used: a save finds and edits one object's row after
    /// another at the cost of the look-up and the update.
    bool FindFirstWithId(const QString& column, const CDatabaseId& id);
    /// Notes that the row whose `column` holds the id of an object to write is gone (another
    /// user removed it, or the file was replaced), as error RecordDeleted, unless the engine
    /// failed since the database last forgot an error: that failure tells why on its own.
    void NoteRowGone(const QString& column);

    /// Starts a new row; false on an engine error (the last status is left as it was).
    bool AddNew();
    /// Starts editing the current row; status 0, or 4 with false.
    bool Edit();
    /// Writes the new or edited row: status 0, 1 for a duplicate key, 4 for other errors.
    /// On failure the row stays pending.
    bool Update();
    /// Deletes the current row: status 0, 2 when other rows still refer to it, 4 otherwise.
    bool Delete();
    int GetLastStatus() const { return m_lastStatus; }

    /// Getters: false for Null, a missing column, a value of another kind or no current
    /// row, with the out value unchanged unless said otherwise.
    /// GetInt: the low 16 bits, sign-extended (a Yes/No Yes reads -1).
    bool GetInt(const QString& name, int& value) const;
    /// GetInt's value != 0; `value` is false when GetInt fails.
    bool GetBool(const QString& name, bool& value) const;
    bool GetLong(const QString& name, long& value) const;
    bool GetDouble(const QString& name, double& value) const;
    /// A Null column gives the empty text and true; a date its stored text
    /// ("2022-03-05 14:30:00").
    bool GetString(const QString& name, QString& value) const;
    /// `id` is set to null first; true only when a value was read (0 reads as the null id).
    bool GetId(const QString& name, CDatabaseId& id) const;
    bool GetDate(const QString& name, QDateTime& value) const;
    /// True when the column holds Null.
    bool IsFieldNull(const QString& name) const;

    /// Setters, during AddNew or Edit: false on a missing or read-only column, a value the
    /// column cannot hold (a text over its size, a number out of range) or no pending row.
    bool SetString(const QString& name, const QString& value);
    /// Written as a Long; a Yes/No column stores any non-zero value as -1.
    bool SetLong(const QString& name, long value);
    /// Written as a Double (rounded to single precision in a Single column).
    bool SetDouble(const QString& name, double value);
    bool SetDate(const QString& name, const QDateTime& value);
    /// An id that is not valid writes nothing and gives false, noted as the last engine error
    /// (a column without a value, NullNotAllowed, naming the column).
    bool SetId(const QString& name, const CDatabaseId& id);
    /// Writes Null.
    bool SetNull(const QString& name);

private:
    enum class EditMode { None, Adding, Editing };

    struct FindResult {
        std::uint64_t version = 0;
        std::size_t rows = 0;
        std::vector<std::size_t> positions;
        /// The engine found the rows in their table: they were there at `version`.
        bool foundInTable = false;
    };

    void readColumns(const QString& sql);
    /// Opens the keyset of `sql`, whose parameter i + 1 is `parameters[i]`.
    void openKeyset(const QString& sql, const std::vector<DbValue>& parameters);
    /// Reads every row of `select`, the translation of `sql` with its literals as parameters,
    /// and keeps them for the next snapshot of `sql` unless the statement writes or gives
    /// other values each time.
    void materialise(const QString& sql, const ConditionLiterals& select);
    std::size_t rowCount() const;
    std::optional<std::size_t> liveRow(std::size_t from, bool forward) const;
    /// Stands on `row` and reads it (a keyset's row again).
    void goTo(std::size_t row);
    /// Stands on `row`; a keyset's row is read when a getter, Edit or Delete first needs it.
    void standOn(std::size_t row);
    /// MoveFirst or MoveLast.
    void moveToEnd(bool first);
    /// Reads the row at m_position for the getters (a keyset's row again); sets m_hasCurrent.
    void readCurrent() const;
    /// Whether there is a current row, read first when standOn left it unread; an engine
    /// error of that read is a failure and no current row.
    bool hasCurrentRow() const;
    /// The values of `row` in `scratch`: of `columns` for a recordset read once, of every
    /// column, read again, for a keyset; null when the row is gone.
    const DbValue* rowValues(std::size_t row, const std::vector<int>& columns, std::vector<DbValue>& scratch);
    void cancelEdit();
    bool find(const QString& filter, std::size_t from, bool forward);
    /// Stands on `row`, which a find matched: read at once, unless the engine has just found
    /// it in its table (`foundInTable`), when it is read as it is used.
    void standOnFound(std::size_t row, bool foundInTable);
    /// The first row from `from` on (backward when not `forward`) that the compiled filter
    /// `kept` matches. Throws CompiledFilter::Undecided as the filter does.
    std::optional<std::size_t> findCompiled(CompiledFilters::Filter& kept, std::size_t from, bool forward);
    /// The first row from `from` on (backward when not `forward`) that `compiled` matches.
    std::optional<std::size_t> scan(const CompiledFilter& compiled, std::size_t from, bool forward);
    /// scan() over the rows that hold one of `keys` (CompiledFilter::keyTerms) only.
    std::optional<std::size_t> scanAmong(const CompiledFilter& compiled,
                                         const std::vector<CompiledFilter::KeyTerm>& keys, std::size_t from,
                                         bool forward);
    /// The positions of every row `compiled` matches, in order; of those that hold one of
    /// `keys` only (they are all).
    std::vector<std::size_t> everyMatch(const CompiledFilter& compiled);
    std::vector<std::size_t> everyMatchAmong(const CompiledFilter& compiled,
                                             const std::vector<CompiledFilter::KeyTerm>& keys);
    /// The rows `filter` matches; `onTable`, when given, is the filter as a condition on one
    /// table.
    const FindResult& matchingRows(const QString& filter, const CompiledFilters::TableCondition* onTable);
    static std::optional<std::size_t> nextMatch(const std::vector<std::size_t>& rows, std::size_t from);
    static std::optional<std::size_t> previousMatch(const std::vector<std::size_t>& rows, std::size_t from);
    std::vector<std::size_t> matchOnTable(const CompiledFilters::TableCondition& condition);
    std::vector<std::size_t> matchRowByRow(const QString& condition, const std::vector<int>& columns);
    void insertRow();
    /// The INSERT of a new row into `target` with the columns set.
    QString insertStatement(const RecordsetKeyset::Table& target) const;
    void updateRow();
    /// A statement that writes the columns `columnsSet` of the keyset's table `table`.
    struct ChangeStatement {
        int table = -1;
        std::vector<bool> columnsSet;
        QString sql;
        /// The columns it binds, in the order of its parameters.
        std::vector<std::size_t> columns;
    };
    using ChangeStatements = std::map<std::pair<int, std::vector<bool>>, ChangeStatement>;
    /// The statement of `made` for `table` and `columnsSet`, which `make` fills the first time
    /// it is asked for; the one used last (`last`) is found again without a look-up, since
    /// rows written in a loop set the same columns.
    template <class Make>
    static const ChangeStatement& keptStatement(ChangeStatements& made, const ChangeStatement*& last, int table,
                                                const std::vector<bool>& columnsSet, const Make& make);
    /// The UPDATE of the row of table `table` by its row id, the columns `columnsSet` (all
    /// of that table) bound in order, the row id last; made once per table and columns.
    const ChangeStatement& updateStatement(int table, const std::vector<bool>& columnsSet);
    /// Whether the current row, found but not read, is known to be in its table now.
    bool currentKnownLive() const;
    /// Fills the columns of a pending Edit that were not set with the row's values, once,
    /// when a getter asks for one; false when the row cannot be read.
    bool readEditedRow() const;
    int columnIndex(const QString& name) const;
    int columnIndexByName(const QString& name) const;
    /// The value of column `name` in the current or pending row, made in `scratch` for a
    /// recordset read once; null for a missing column or no current row.
    const DbValue* currentValue(const QString& name, DbValue& scratch, int* column = nullptr) const;
    /// The current value of a whole-number column (see the getters).
    std::optional<std::int64_t> currentInteger(const QString& name) const;
    bool setValue(const QString& name, const DbValue& value);
    /// Notes `error`, of engine error `number` when it has one, as the database's last engine
    /// error; false.
    bool fail(const QString& error, int number = 0);

    CMFCDaoDatabase* m_database;
    bool m_open = false;
    std::vector<RecordsetColumn> m_columns;
    mutable QHash<QString, int> m_columnByName;
    struct LiteralColumn {
        const QChar* text;
        qsizetype size;
        int index;
    };
    mutable std::vector<LiteralColumn> m_literalColumns;

    /// The rows of an updatable recordset; a getter reads the current row from it when the
    /// row was not read yet.
    mutable RecordsetKeyset m_keyset;
    /// The INSERTs and UPDATEs made, by table and columns set; node-based, so that the one
    /// used last is kept by address.
    ChangeStatements m_insertSql;
    const ChangeStatement* m_lastInsert = nullptr;
    ChangeStatements m_updateSql;
    const ChangeStatement* m_lastUpdate = nullptr;
    /// The condition of FindFirstWithId on the column it was given last, its id a parameter.
    int m_idColumn = -1;
    QString m_idCondition;
    /// The SELECT of the row ids that a find's condition on a table matches, made last.
    int m_matchTable = -1;
    QString m_matchCondition;
    QString m_matchSql;
    std::shared_ptr<const RecordsetRows> m_rows; ///< the rows of a recordset read once
    /// The find filters compiled for the columns; shared with the snapshots of the same rows.
    std::shared_ptr<CompiledFilters> m_filters;

    std::size_t m_position = 0;
    bool m_bof = true;
    bool m_eof = true;
    mutable bool m_hasCurrent = false;
    mutable bool m_currentRead = true; ///< false while standOn's row was not read
    mutable RecordsetKeyset::Row m_current; ///< the current row of a keyset
    /// The data version at which the engine found the current row, not read since, in its
    /// table.
    std::optional<std::uint64_t> m_foundLiveAt;

    EditMode m_editMode = EditMode::None;
    /// The pending row; during Edit, the columns not set hold the row's values once
    /// readEditedRow() has run.
    mutable std::vector<DbValue> m_buffer;
    std::vector<bool> m_bufferSet;
    mutable bool m_bufferRead = true;
    std::int64_t m_reservedKey = 0;

    QHash<QString, FindResult> m_finds;
    int m_lastStatus = StatusOk;
};

#endif
