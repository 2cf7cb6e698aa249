#ifndef KVX_DB_TEMPLATESTATEMENTS_H
#define KVX_DB_TEMPLATESTATEMENTS_H

#include "db/DbValue.h"
#include "db/SqlParam.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <span>
#include <vector>

/// The SQLite texts of the statement templates run with bound values (see
/// FormatSqlForBinding), each translated once. The template run last is known by its
/// identity: a loop that runs one template with texts, longs and ids for many rows fills
/// and looks up its text only the first time.
class TemplateStatements {
public:
    /// The SQLite text of `format` filled from `params`, whose bound values are appended to
    /// `bound`; throws DbException when the filled text is no change of rows (see
    /// TranslatedChange).
    QString sqlOf(const QString& format, std::span<const SqlParam> params, std::vector<DbValue>& bound);

private:
    /// Whether `format` is the string of the template run last.
    bool isLastFormat(const QString& format) const;

    /// Filled texts kept translated; more are a sign of values in the templates.
    QHash<QString, QString> m_translated;
    /// The template run last with bound values only, the number of its parameters, its
    /// SQLite text and how many of its parameters that binds.
    QString m_lastFormat;
    std::size_t m_lastParamCount = 0;
    QString m_lastSql;
    std::size_t m_lastBoundCount = 0;
};

#endif
