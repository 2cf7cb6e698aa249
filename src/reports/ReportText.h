#ifndef KVX_REPORTS_REPORTTEXT_H
#define KVX_REPORTS_REPORTTEXT_H

#include <QString>

/// A fixed text of the specifications, one string id per language.
struct ReportText {
    int russianId;
    int englishId;

    /// The text of the language's id from the program's string table; empty when missing.
    QString Load(bool russian) const;
    /// The text used as a format whose "%s" takes `argument` as it stands (a "%" in the
    /// argument stays literal).
    QString FormatText(bool russian, const QString& argument) const;
};

#endif
