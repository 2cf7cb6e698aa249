// The import of reference-book files: the entries a book lacks are added, none is changed
// or removed; an entry present already (for a cable mark: name and veins) or refused is
// reported by name.
#include "xml/exchange/CDRNXMLio.h"

#include "catalogue/CCablesTypes.h"
#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CMarksRecordset.h"
#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "persistence/SaveTransaction.h"
#include "model/LargestDiameter.h"
#include "xml/AttributeValues.h"
#include "xml/ElementContext.h"
#include "xml/HandlerEntry.h"
#include "xml/exchange/ExchangeReading_p.h"

#include <QFile>

#include <cstring>

namespace {

namespace Format = ExchangeFormat;
using ExchangeReading::forward;
using ExchangeReading::textAttribute;

} // namespace

bool CDRNXMLio::ImportReferenceBook(bool categories, bool marks, bool cableTypes, bool cables,
    const QString& path, QString* error)
{
    for (NameSet* names : { &skippedMarks, &skippedCategories, &incompleteMarks, &unnamedMarks,
             &unnamedCategories, &skippedCableTypes, &unnamedCableTypes })
        names->clear();
    forgetRefusal();
    // Why a file was not read, naming it; empty when the database failed.
    QString reason;
    // A book that cannot be read fails the import: it would otherwise pass for a book whose
    // entries are all present.
    const auto readBooks = [&] {
        try {
            if (categories) {
                CCategoriesRecordset rows(m_storage, cables);
                if (!rows.OpenAll() || !ImportCategories(rows, path, cables, &reason))
                    return false;
            }
            if (marks) {
                CMarksRecordset rows(m_storage, cables);
                if (!rows.OpenAll() || !ImportMarks(rows, path, cables, &reason))
                    return false;
            }
            if (cableTypes) {
                CCablesTypes rows(m_storage);
                if (!rows.OpenAll() || !ImportCableTypes(rows, path, &reason))
                    return false;
            }
        } catch (const DbException& exception) {
            m_databaseFailure = exception.text();
            return false;
        }
        return true;
    };
    // The file is read whole before anything of it is kept: one that breaks off part-way
    // keeps none of the rows read before the break, and reports none of its names.
    SaveTransaction transaction(*m_storage);
    if (!transaction.begin() || !readBooks() || !transaction.commit()) {
        transaction.rollback();
        if (reason.isEmpty() && m_databaseFailure.isEmpty())
            noteDatabaseFailure();
        if (error)
            *error = !reason.isEmpty()
                ? reason
                : QStringLiteral("%1: the database cannot be read (%2)").arg(path, m_databaseFailure);
        return false;
    }
    const struct {
        ReportKind kind;
        const NameSet& names;
    } reports[] = {
        { ReportSkippedCategories, skippedCategories },
        { ReportSkippedMarks, skippedMarks },
        { ReportIncompleteMarks, incompleteMarks },
        { ReportUnnamedMarks, unnamedMarks },
        { ReportUnnamedCategories, unnamedCategories },
        { ReportUnnamedCableTypes, unnamedCableTypes },
        { ReportSkippedCableTypes, skippedCableTypes },
    };
    bool complete = true;
    for (const auto& report : reports) {
        for (const QString& name : report.names) {
            importReport[report.kind].append(name);
            complete = false;
        }
    }
    return complete;
}

bool CDRNXMLio::importBook(const QString& path, ExchangeFileKind kind, const char* rootElement,
    ReferenceBookReadContext& context, QString* error)
{
    QString reason;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        noteOpenFailure(file);
    } else if (readRootElement(file, rootElement,
                   &forward<ReferenceBookReadContext, &CDRNXMLio::ReadBookRoot>, &context, &reason)
        && !context.seen) {
        reason = QStringLiteral("the file is not a book of %1").arg(QLatin1String(rootElement));
        noteOtherKind(file, kind);
    }
    if (reason.isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

bool CDRNXMLio::ImportCategories(
    CCategoriesRecordset& categories, const QString& path, bool cables, QString* error)
{
    namespace Book = Format::CategoriesBook;
    static const XML::HandlerEntry entries[] = {
        XML::HandlerEntry(Book::rowElement, &forward<ReferenceBookReadContext, &CDRNXMLio::ReadCategory>, nullptr),
        XML::HandlerEntry::End,
    };
    ReferenceBookReadContext context { this, entries, cables };
    context.categories = &categories;
    return importBook(path, cables ? ExchangeFileKind::CableCategories : ExchangeFileKind::PipeCategories,
        cables ? Book::cableElement : Book::pipeElement, context, error);
}

bool CDRNXMLio::ImportMarks(CMarksRecordset& marks, const QString& path, bool cables, QString* error)
{
    namespace Book = Format::MarksBook;
    static const XML::HandlerEntry entries[] = {
        XML::HandlerEntry(Book::rowElement, &forward<ReferenceBookReadContext, &CDRNXMLio::ReadMark>, nullptr),
        XML::HandlerEntry::End,
    };
    ReferenceBookReadContext context { this, entries, cables };
    context.marks = &marks;
    return importBook(path, cables ? ExchangeFileKind::CableMarks : ExchangeFileKind::PipeMarks,
        cables ? Book::cableElement : Book::pipeElement, context, error);
}

bool CDRNXMLio::ImportCableTypes(CCablesTypes& types, const QString& path, QString* error)
{
    namespace Book = Format::CableTypesBook;
    static const XML::HandlerEntry entries[] = {
        XML::HandlerEntry(Book::rowElement, &forward<ReferenceBookReadContext, &CDRNXMLio::ReadCableType>, nullptr),
        XML::HandlerEntry::End,
    };
    ReferenceBookReadContext context { this, entries, /*cables=*/true };
    context.types = &types;
    return importBook(path, ExchangeFileKind::CableTypes, Book::element, context, error);
}

void CDRNXMLio::ReadBookRoot(XML::ElementContext& element, ReferenceBookReadContext& context)
{
    if (!context.accepted)
        return;
    context.seen = true;
    readContent(element, context.entries, &context);
}

void CDRNXMLio::ReadCategory(XML::ElementContext& element, ReferenceBookReadContext& context)
{
    const QString name = textAttribute(element, Format::CategoriesBook::name);
    // However many entries lack a name, one empty name stands for them.
    if (name.isEmpty()) {
        unnamedCategories.insert(name);
        return;
    }
    const CDatabaseId id = m_dictionary.FindCategoryId(name, context.cables);
    if (!context.categories->AddCategoryIfNew(id, name))
        skippedCategories.insert(name);
}

void CDRNXMLio::ReadMark(XML::ElementContext& element, ReferenceBookReadContext& context)
{
    namespace Book = Format::MarksBook;
    const QString name = textAttribute(element, Book::name);
    if (name.isEmpty()) {
        unnamedMarks.insert(name);
        return;
    }
    const QString categoryName = textAttribute(element, Book::categoryName);
    // A diameter no mark can have is unknown, as a book may hold it from an import.
    double diameter = XML::NumberAttribute(element, Book::diameter);
    if (!IsPossibleCableDiameter(diameter))
        diameter = 0.0;
    // Active only for "1" itself.
    const char* activeText = element.Attribute(Book::active);
    const bool active = activeText && std::strcmp(activeText, "1") == 0;
    const QString veins = textAttribute(element, Book::veins);
    // A cable mark is told by its name and veins: one without veins is incomplete.
    if (context.cables && veins.isEmpty()) {
        incompleteMarks.insert(name);
        return;
    }
    CDatabaseId categoryId = m_dictionary.FindCategoryId(categoryName, context.cables);
    // A new category joins the book of the same kind, whether or not the mark does.
    if (!categoryId.IsValid() && !categoryName.isEmpty()) {
        CCategoriesRecordset categories(m_storage, context.cables);
        if (categories.OpenAll())
            categories.AddCategory(categoryName);
        categoryId = m_dictionary.FindCategoryId(categoryName, context.cables);
    }
    // A pipe mark needs its category; a cable mark may go without.
    if (!context.cables && categoryName.isEmpty()) {
        unnamedCategories.insert(name);
        return;
    }
    if (!context.cables && !categoryId.IsValid()) {
        incompleteMarks.insert(name);
        return;
    }
    const CDatabaseId markId = m_dictionary.FindMarkId(name, veins, context.cables);
    if (!context.marks->AddMarkIfNew(name, markId, categoryId, diameter, active, context.cables, veins))
        skippedMarks.insert(name);
}

void CDRNXMLio::ReadCableType(XML::ElementContext& element, ReferenceBookReadContext& context)
{
    namespace Book = Format::CableTypesBook;
    const QString name = textAttribute(element, Book::name);
    if (name.isEmpty()) {
        unnamedCableTypes.insert(name);
        return;
    }
    CDatabaseId id = m_dictionary.FindCableTypeId(name);
    // A type present already keeps its colour and pairs.
    if (!context.types->AddCableTypeIfNew(id, name, XML::IntegerAttribute(element, Book::color))) {
        skippedCableTypes.insert(name);
        return;
    }
    // Pairs with types the book has; a type that comes later in the file makes its own.
    CCablesTypes pairs(m_storage);
    pairs.OpenCompatibility(CDatabaseId());
    const QStringList compatible
        = textAttribute(element, Book::compatibility).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& listed : compatible) {
        const QString other = listed.trimmed();
        if (other.isEmpty())
            continue;
        const CDatabaseId otherId = m_dictionary.FindCableTypeId(other);
        if (otherId.IsValid())
            pairs.SetCompatible(id, otherId, true);
    }
}
