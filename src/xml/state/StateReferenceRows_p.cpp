#include "xml/state/StateReferenceRows_p.h"

#include "catalogue/CCablesTypes.h"
#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CMarksRecordset.h"
#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "db/SqlTemplate.h"
#include "model/LargestDiameter.h"
#include "persistence/DatabaseReadFault.h"
#include "persistence/RowIds.h"

#include <algorithm>
#include <utility>

namespace {

/// The table of a book and its key.
struct BookTable {
    const char* table;
    const char* key;
};

const BookTable& tableOf(StateFileBookRows::Book book)
{
    // In the order of the books.
    static const BookTable tables[] = {
        { "MarksCables", "MarkCableId" },
        { "MarksPipes", "MarkPipeId" },
        { "CategoriesCables", "CategoryId" },
        { "CategoriesPipes", "CategoryId" },
        { "CablesTypes", "CableTypeId" },
    };
    return tables[static_cast<int>(book)];
}

/// The select of every row of `book`, to which a condition is added.
QString selectOf(StateFileBookRows::Book book)
{
    const BookTable& table = tableOf(book);
    return QStringLiteral("select %1 as id from %2")
        .arg(QLatin1String(table.key), QLatin1String(table.table));
}

/// Whether engine error `number` is a book's refusal of the row offered by its own rules: a
/// name it holds already, a value its column cannot take, a value it requires left out or a
/// row it refers to missing.
bool refusedByTheBook(int number)
{
    switch (number) {
    case DbException::DuplicateKey:
    case DbException::NullNotAllowed:
    case DbException::FieldTooSmall:
    case DbException::NumericOverflow:
    case DbException::TypeMismatch:
    case DbException::RelatedRecordRequired:
        return true;
    default:
        return false;
    }
}

} // namespace

StateReferenceRows::StateReferenceRows(CDRNStorage* storage)
    : m_storage(storage)
{
}

CDatabaseId StateReferenceRows::find(Book book, const Named& row)
{
    if (!m_storage || (!row.name && !row.id.IsValid()))
        return row.id;
    if (row.id.IsValid() && (m_idsOfThisDatabase || !row.name)) {
        const std::optional<QSet<std::int32_t>>& held = rowIds(book, {});
        if (!held || (held->contains(row.id.GetValue()) && heldBeforeTheReading(book, row.id)))
            return row.id;
        if (!row.name)
            return CDatabaseId();
    }
    QList<std::pair<QString, QString>> columns { { QStringLiteral("Name"), *row.name } };
    if (book == Book::CableMarks)
        columns.emplace_back(QStringLiteral("Veins"), row.veins);
    const std::optional<QSet<std::int32_t>>& named = rowIds(book, columns);
    if (!named || named->contains(row.id.GetValue()))
        return row.id;
    if (named->isEmpty())
        return CDatabaseId();
    return CDatabaseId(*std::min_element(named->begin(), named->end()));
}

CDatabaseId StateReferenceRows::category(bool cables, const Named& row, bool add)
{
    const Book book = cables ? Book::CableCategories : Book::PipeCategories;
    const CDatabaseId id = find(book, row);
    if (id.IsValid() || !add || !mayAdd(book, row))
        return id;
    CCategoriesRecordset rows(m_storage, cables);
    return added(
        book, row, rows.OpenAll() && rows.AddCategory(*row.name) == CMFCDaoRecordset::StatusOk);
}

CDatabaseId StateReferenceRows::cableType(const Named& row, long color, bool add)
{
    const CDatabaseId id = find(Book::CableTypes, row);
    if (id.IsValid() || !add || !mayAdd(Book::CableTypes, row))
        return id;
    // A new type comes last in the person's order.
    CCablesTypes rows(m_storage);
    CDatabaseId stored;
    return added(
        Book::CableTypes, row, rows.OpenAll() && rows.SaveCableType(stored, *row.name, color));
}

CDatabaseId StateReferenceRows::mark(bool cables, const Named& row, double diameter,
    const std::optional<QString>& categoryName, bool add)
{
    const Book book = cables ? Book::CableMarks : Book::PipeMarks;
    const CDatabaseId id = find(book, row);
    // The book refuses a mark without a diameter it can have.
    if (id.IsValid() || !add || !IsPossibleCableDiameter(diameter) || !mayAdd(book, row))
        return id;
    const CDatabaseId categoryId = categoryName
        ? category(cables, Named { CDatabaseId(), categoryName, QString() }, add)
        : CDatabaseId();
    if ((!cables && !categoryId.IsValid()) || !mayAdd(book, row))
        return id;
    CMarksRecordset marks(m_storage, cables);
    return added(book, row,
        marks.OpenToAdd()
            && marks.AddMark(
                   *row.name, categoryId, diameter, /*active=*/true, /*hasVeins=*/cables, row.veins)
                == CMFCDaoRecordset::StatusOk);
}

bool StateReferenceRows::mayAdd(Book book, const Named& row)
{
    if (!m_storage || !row.name || row.name->isEmpty() || m_fault || DatabaseReadFault(*m_storage))
        return false;
    std::optional<std::int32_t>& highest = m_highestBefore[static_cast<std::size_t>(book)];
    if (highest)
        return true;
    // Read before the book's first row is added: every row the reading adds takes an id above
    // it, the engine never giving an id twice.
    const std::optional<QSet<std::int32_t>>& held = rowIds(book, {});
    if (!held)
        return false;
    highest = held->isEmpty() ? 0 : *std::max_element(held->begin(), held->end());
    return true;
}

bool StateReferenceRows::heldBeforeTheReading(Book book, const CDatabaseId& id) const
{
    const std::optional<std::int32_t>& highest = m_highestBefore[static_cast<std::size_t>(book)];
    return !highest || id.GetValue() <= *highest;
}

CDatabaseId StateReferenceRows::added(Book book, const Named& row, bool stored)
{
    if (!stored) {
        // The book's refusal of the row by its own rules is no fault of the database: the
        // load goes on, the row lost and told. Any other failure (a read or write the disk
        // failed on the way) fails the load, which then adds nothing.
        const int number = m_storage->lastEngineErrorNumber();
        if (refusedByTheBook(number))
            m_storage->ForgetLastEngineError();
        else
            m_fault = DbException(number != 0 ? number : DbException::OtherError, m_storage->lastEngineError());
        return CDatabaseId();
    }
    m_report.added.push_back(shown(book, row));
    // What was read of the book is out of date.
    const QString every = selectOf(book);
    m_rowsBySelect.removeIf([&every](RowSets::iterator known) {
        return known.key() == every || known.key().startsWith(every + QStringLiteral(" where "));
    });
    return find(book, Named { CDatabaseId(), row.name, row.veins });
}

StateFileBookRows::Row StateReferenceRows::shown(Book book, const Named& row)
{
    const QString name = row.name.value_or(QString());
    return { book, book == Book::CableMarks ? name + QLatin1Char(' ') + row.veins : name };
}

const std::optional<QSet<std::int32_t>>& StateReferenceRows::rowIds(
    Book book, const QList<std::pair<QString, QString>>& columns)
{
    QString select = selectOf(book);
    QString joint = QStringLiteral(" where ");
    for (const auto& [column, value] : columns) {
        QString term;
        FormatSql(term, column + QStringLiteral(" = {*}"), value);
        select += std::exchange(joint, QStringLiteral(" and ")) + term;
    }
    auto known = m_rowsBySelect.find(select);
    if (known == m_rowsBySelect.end())
        known = m_rowsBySelect.insert(select, RowIds(m_storage, select));
    return known.value();
}
