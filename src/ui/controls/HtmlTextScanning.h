#ifndef KVX_UI_CONTROLS_HTMLTEXTSCANNING_H
#define KVX_UI_CONTROLS_HTMLTEXTSCANNING_H

#include <QString>
#include <QStringList>

/// The text scanners that the HTML drawer's markup, style-sheet, table and image readers
/// share. Each takes a position into the text, advances it, and never reads past the end.

/// Advances to the next ASCII letter, digit or "."; false at the end.
bool SkipToWord(const QString& text, qsizetype& pos);
/// Advances to the first character of `set` and returns it; 0 with the position at the end
/// when none follows.
QChar FindAnyOf(const QString& text, qsizetype& pos, const QString& set);
/// Advances past the characters of `set` and returns the next character (0 at the end).
QChar SkipAnyOf(const QString& text, qsizetype& pos, const QString& set);
/// Skips blanks; true and past it when a ":" follows, else false with the position on the
/// character found.
bool SkipToColon(const QString& text, qsizetype& pos);
/// The value after a ":" (empty when none follows): a double-quoted value without its quotes
/// (empty without a closing quote), otherwise up to the first `terminators` character.
QString ReadPropertyValue(const QString& text, qsizetype& pos, const QString& terminators);
/// The text up to the next "<", and the body of the tag there in `tag`. "<<", or a "<" that
/// ends the text, stands for a literal "<" in the text returned.
QString NextTextAndTag(const QString& text, qsizetype& pos, QString& tag);
/// With the position on "<": the text up to the next ">", the position past it. No ">"
/// (or nothing between) gives an empty body with the position one past the "<".
QString ReadTagBody(const QString& text, qsizetype& pos);
/// Cuts `tag` to its name (up to the first blank or "=") and returns the rest without its
/// leading blanks; an "=" that ended the name heads the rest.
QString SplitTagName(QString& tag);
/// The next attribute of a tag's parameter text: its name in `name` (empty at the end) and
/// its value (empty when it has none); quoted values lose their quotes.
QString NextAttribute(const QString& text, qsizetype& pos, QString& name);
/// Finds "<" + `name` from the position on (a longer name that begins with it matches too);
/// one preceded by another "<" is an escaped "<". False with the position at the end when
/// there is none.
bool FindTag(const QString& text, qsizetype& pos, const QString& name);
/// From a table's opening tag to the start of its matching "</table" (nested tables
/// counted), or to the end of the text when it has none.
void FindTableEnd(const QString& text, qsizetype& pos);
/// From a row's "<tr" to the start of its matching "</tr" (rows opened inside it counted,
/// tables inside it skipped whole), or to the end of the text when neither a row start nor
/// a row end follows.
void FindRowEnd(const QString& text, qsizetype& pos);
/// From a cell's "<td" to the start of its "</td" (tables inside it skipped whole), or to
/// the end of the text when it has none.
void FindCellEnd(const QString& text, qsizetype& pos);
/// The rows of a table text from `pos` on, each from its "<tr" to its end, at most `limit`.
QStringList TableRowTexts(const QString& table, qsizetype pos, qsizetype limit);
/// The cells of a row text from `pos` on, each from its "<td" to its end, while a "<td" comes
/// before the next "</tr".
QStringList TableCellTexts(const QString& row, qsizetype pos);
/// With the position on an element's opening tag: the tag's parameter text, the position
/// past the tag.
QString ReadOpeningTag(const QString& text, qsizetype& pos);

#endif
