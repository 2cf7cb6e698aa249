/*
 * Holds edit fields to the length of their database column and shows a tip below the field when
 * input is refused or cut. The limit is looked up once, when it is applied. A line edit enforces
 * it by itself; a plain text edit is trimmed after each change.
 */
#include "ui/controls/StoredTextLimit.h"

#include "db/schema/ExpectedSchema.h"
#include "platform/StringTable.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>

namespace {

enum : int { LimitTextId = 61760 };

/// How long the tip stays unless the person moves on.
const int tipMilliseconds = 6000;

void tellLimit(QWidget* field, int limit)
{
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), StoredTextLimit::LimitText(limit), field,
        QRect(), tipMilliseconds);
}

} // namespace

int StoredTextLimit::Limit(Column column)
{
    return ExpectedSchema::textLimit(column.table, column.column);
}

void StoredTextLimit::Apply(QLineEdit* edit, Column column)
{
    const int limit = Limit(column);
    if (!edit || limit <= 0)
        return;
    edit->setMaxLength(limit);
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, limit] {
        // Only a refusal for the length is told: a validator's refusal has reasons of its own.
        if (edit->text().size() >= edit->maxLength())
            tellLimit(edit, limit);
    });
}

void StoredTextLimit::Apply(QPlainTextEdit* edit, Column column)
{
    const int limit = Limit(column);
    if (!edit || limit <= 0)
        return;
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit] {
        const QString text = edit->toPlainText();
        if (text.size() <= limit)
            return;
        // Emits textChanged again, but the nested call finds the text within the limit and
        // returns, which ends the recursion. It also resets the undo history and moves the caret
        // to the start, hence the next line.
        edit->setPlainText(text.left(limit));
        edit->moveCursor(QTextCursor::End);
        tellLimit(edit, limit);
    });
}

QString StoredTextLimit::LimitText(int limit)
{
    return StringTable::text(LimitTextId).arg(limit);
}
