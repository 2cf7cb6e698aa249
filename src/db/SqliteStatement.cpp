/*
 * Runs one prepared statement for a borrower: values go to 1-based parameters, step() moves
 * through the rows, columns are read by 0-based index, and the destructor hands the statement
 * back. The shared slot holds the text buffers that the engine reads in place, so they must stay
 * unchanged while bound. Steps of writing statements, and steps that fail, are reported to the
 * connection's TableChanges.
 */
#include "db/SqliteStatement.h"

#include "db/SqliteConnection.h"

#include <QStringEncoder>

#include <sqlite3.h>

SqliteStatement::SqliteStatement(SqliteConnection& connection, std::shared_ptr<Slot> slot)
    : m_connection(&connection)
    , m_slot(std::move(slot))
    , m_statement(m_slot->statement)
{
}

SqliteStatement::~SqliteStatement()
{
    // Moving from a statement leaves its slot null, so only the object moved to hands anything
    // back.
    if (!m_slot)
        return;
    if (!m_slot->cached) {
        sqlite3_finalize(m_statement);
        return;
    }
    // Clearing the bindings makes the engine let go of the slot's text buffers; inUse is cleared
    // last, since the next borrower may overwrite them.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_slot->inUse = false;
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_connection(other.m_connection)
    , m_slot(std::move(other.m_slot))
    , m_statement(other.m_statement)
{
    other.m_statement = nullptr;
}

void SqliteStatement::bind(int index, const DbValue& value)
{
    int rc = SQLITE_OK;
    switch (value.type()) {
    case DbValue::Null:
        rc = sqlite3_bind_null(m_statement, index);
        break;
    case DbValue::Integer:
        rc = sqlite3_bind_int64(m_statement, index, value.integer());
        break;
    case DbValue::Real:
        rc = sqlite3_bind_double(m_statement, index, value.real());
        break;
    case DbValue::Text:
        rc = bindTextValue(index, value.text());
        break;
    case DbValue::Blob:
        // The engine takes its own copy, as the value may be gone before the statement is stepped.
        rc = sqlite3_bind_blob64(m_statement, index, value.bytes().constData(),
                                 static_cast<sqlite3_uint64>(value.bytes().size()),
                                 SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK)
        throw m_connection->error(rc);
}

int SqliteStatement::bindTextValue(int index, QStringView text)
{
    // In the database's own encoding, which the engine would otherwise convert it to. A
    // text of usual size is encoded into the parameter's own buffer, which stays as it is
    // until the bindings are cleared when the statement is handed back, so the engine reads
    // it without a copy of its own.
    constexpr qsizetype largestKeptText = 16 * 1024;
    // A text of 16384 UTF-16 units still uses the buffer, one of 16385 is copied. An index below 1
    // has no buffer and is left to the engine to refuse.
    if (index > 0 && text.size() <= largestKeptText) {
        std::vector<QByteArray>& texts = m_slot->texts;
        // Parameter 3 needs three entries and uses texts[2]. Growing the vector moves the
        // QByteArray objects but not their heap bytes, so texts already bound to other parameters
        // stay valid.
        if (texts.size() < static_cast<std::size_t>(index))
            texts.resize(static_cast<std::size_t>(index));
        QByteArray& utf8 = texts[static_cast<std::size_t>(index) - 1];
        // Stateless makes an unfinished surrogate pair at the end of the text an error at once,
        // instead of being held back for a next call.
        QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        // This is an upper bound, so the length bound is measured from the returned end, not from
        // the array's size.
        utf8.resize(encoder.requiredSpace(text.size()));
        const char* end = encoder.appendToBuffer(utf8.data(), text);
        // A lone surrogate is written as toUtf8 writes it, below.
        if (!encoder.hasError())
            return sqlite3_bind_text64(m_statement, index, utf8.constData(),
                                       static_cast<sqlite3_uint64>(end - utf8.constData()), SQLITE_STATIC, SQLITE_UTF8);
    }
    // A long text is copied by the engine, so that no buffer keeps its size.
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text64(m_statement, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::bindInteger(int index, std::int64_t value)
{
    if (const int rc = sqlite3_bind_int64(m_statement, index, value); rc != SQLITE_OK)
        throw m_connection->error(rc);
}

void SqliteStatement::bindText(int index, const QString& text)
{
    if (const int rc = bindTextValue(index, text); rc != SQLITE_OK)
        throw m_connection->error(rc);
}

bool SqliteStatement::step()
{
    if (const std::optional<DbException> lost = m_connection->lostTransaction())
        throw *lost;
    const int rc = sqlite3_step(m_statement);
    const TableChanges::Access& access = m_slot->access;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        // Noted at each row as well as at the end, because a caller may stop after the first row
        // of a statement that writes.
        if (access.changesAll || !access.writes.isEmpty())
            m_connection->tableChanges().note(access);
        return rc == SQLITE_ROW;
    }
    // A failure may have taken back a whole transaction.
    m_connection->tableChanges().noteAll();
    // Built before the reset, so that it describes the failed step and not a later engine call.
    const DbException error = m_connection->error(rc);
    sqlite3_reset(m_statement);
    throw error;
}

void SqliteStatement::run()
{
    while (step()) {
    }
}

void SqliteStatement::reset()
{
    // The bindings survive a reset: a parameter not bound again keeps its last value.
    sqlite3_reset(m_statement);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

DbValue SqliteStatement::value(int column) const
{
    // One call that takes the connection's lock; the value's own accessors take none.
    sqlite3_value* value = sqlite3_column_value(m_statement, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return DbValue::fromInteger(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return DbValue::fromReal(sqlite3_value_double(value));
    case SQLITE_TEXT: {
        // Fetched before the byte count, because the conversion to UTF-8 can change the size.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return DbValue::fromText(QString::fromUtf8(text, sqlite3_value_bytes(value)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        return DbValue::fromBlob(QByteArray(bytes, sqlite3_value_bytes(value)));
    }
    default:
        return {};
    }
}

std::int64_t SqliteStatement::integer(int column) const
{
    // NULL reads as 0 here; isNull() tells the two apart.
    return sqlite3_column_int64(m_statement, column);
}

QString SqliteStatement::text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
}

bool SqliteStatement::isNull(int column) const
{
    // Ask this before text() or integer() on the same column, since the engine leaves the type
    // undefined after a conversion.
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}
