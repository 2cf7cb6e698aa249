/*
 * Builds the key by appending to one string, each field being opened by startField(), which writes
 * the separator before all but the first.
 */
#include "reports/ArticleKey.h"

#include "platform/NumberText.h"
#include "reports/CountSignificantDecimals.h"

void ArticleKey::startField()
{
    // A flag is tested, not m_text, so that an empty first field still counts: "" and then "a"
    // give "_a".
    if (!m_empty)
        m_text += QChar(Separator);
    m_empty = false;
}

ArticleKey& ArticleKey::Append(const QString& text)
{
    startField();
    for (const QChar c : text) {
        // The text "a_b" is written as "a\_b", and a single "\" as "\\".
        if (c == Separator || c == Escape)
            m_text += QChar(Escape);
        m_text += c;
    }
    return *this;
}

ArticleKey& ArticleKey::Append(long number)
{
    startField();
    m_text += QString::number(number);
    return *this;
}

ArticleKey& ArticleKey::AppendWeight(double weight)
{
    const int decimals = CountSignificantDecimals(weight);
    startField();
    m_text += NumberText::fixedQ(weight, decimals);
    return Append(static_cast<long>(decimals));
}

ArticleKey& ArticleKey::AppendTail(const QString& text)
{
    startField();
    m_text += text;
    return *this;
}
