#ifndef KVX_TESTS_SUPPORT_QSTRINGPRINTER_H
#define KVX_TESTS_SUPPORT_QSTRINGPRINTER_H

#include <QString>

#include <ostream>

/// Lets GoogleTest show texts in failure messages as UTF-8.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

#endif
