#ifndef KVX_UI_CONTROLS_STOREDTEXTLIMIT_H
#define KVX_UI_CONTROLS_STOREDTEXTLIMIT_H

#include <QString>
#include <QStringView>

class QLineEdit;
class QPlainTextEdit;

/// A field whose text goes into a text column of the database takes no more characters than
/// the column keeps (the schema's size of the column), so that what the field shows is what
/// is stored and a save never meets a text too long for its column.
namespace StoredTextLimit {

/// A text column of the database, by table and column name.
struct Column {
    QStringView table;
    QStringView column;
};

/// The columns that more than one field feeds.
inline constexpr Column JournalId { u"ProjectCables", u"JournalId" };
inline constexpr Column ProjectName { u"Project", u"ProjectName" };
inline constexpr Column TransitName { u"Transit", u"TransitName" };

/// The most characters `column` keeps; 0 for a column the schema lacks.
int Limit(Column column);

/// Limits `edit` to what `column` keeps. A key past the limit is refused, a paste keeps its
/// first characters, and either is told at the field with the limit. A column the schema
/// lacks leaves the field unlimited.
void Apply(QLineEdit* edit, Column column);
/// The same for a text of several lines: what goes past the limit is cut off at once, the
/// caret at the end, and told at the field.
void Apply(QPlainTextEdit* edit, Column column);

/// What the person is told of a field that keeps at most `limit` characters.
QString LimitText(int limit);

} // namespace StoredTextLimit

#endif
