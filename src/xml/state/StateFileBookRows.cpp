/*
 * Gathers, for one reading of a state file, which rows the reference books lacked, and words the
 * result for a person. Losses are kept by row, not by cable, so a row that many cables lost is
 * told once with all of them behind it. The message is built from both lists without changing
 * them.
 */
#include "xml/state/StateFileBookRows.h"

#include "platform/StringTable.h"

#include <algorithm>

namespace {

/// Program texts of the message.
enum : int {
    BooksLackedRowsText = 220,
    RowsAddedText = 221,
    RowsLostText = 222,
    CableMarkText = 223,
    PipeMarkText = 224,
    CableCategoryText = 225,
    PipeCategoryText = 226,
    CableTypeText = 227,
    LostByCablesText = 228,
    LostByPipesText = 229,
    UnnumberedText = 230,
};

QString rowText(const StateFileBookRows::Row& row)
{
    // In the order of the books.
    const int texts[]
        = { CableMarkText, PipeMarkText, CableCategoryText, PipeCategoryText, CableTypeText };
    // The enum value is the index: PipeCategories is 3 and takes PipeCategoryText. A new book
    // needs its text at the same position here.
    return StringTable::text(texts[static_cast<int>(row.book)]).arg(row.name);
}

bool ofPipes(StateFileBookRows::Book book)
{
    return book == StateFileBookRows::Book::PipeMarks
        || book == StateFileBookRows::Book::PipeCategories;
}

} // namespace

void StateFileBookRows::noteLoss(const Row& row, const QString& journalId)
{
    // Book and name both count, so the same name in two books makes two losses.
    auto loss = std::find_if(
        lost.begin(), lost.end(), [&row](const Loss& known) { return known.row == row; });
    if (loss == lost.end())
        loss = lost.insert(lost.end(), Loss { row, {}, false });
    // Cables without an id share one flag, so five of them still give a single entry in the
    // message.
    if (journalId.isEmpty())
        loss->unnumbered = true;
    else if (!loss->journalIds.contains(journalId))
        loss->journalIds << journalId;
}

QString StateFileBookRows::message(const QString& project) const
{
    QStringList lines { StringTable::text(BooksLackedRowsText).arg(project) };
    if (!added.empty()) {
        lines << QString() << StringTable::text(RowsAddedText);
        for (const Row& row : added)
            lines << rowText(row);
    }
    if (!lost.empty()) {
        lines << QString() << StringTable::text(RowsLostText);
        for (const Loss& loss : lost) {
            // A copy, since the text for unnumbered cables is added at its end: ids 12 and 15 plus
            // the flag read "12, 15, " and that text.
            QStringList cables = loss.journalIds;
            if (loss.unnumbered)
                cables << StringTable::text(UnnumberedText);
            // Both values go into one arg call, so a "%2" inside a row's name is not taken for the
            // place of the cables.
            lines << StringTable::text(ofPipes(loss.row.book) ? LostByPipesText : LostByCablesText)
                         .arg(rowText(loss.row), cables.join(QStringLiteral(", ")));
        }
    }
    return lines.join(QLatin1Char('\n'));
}
