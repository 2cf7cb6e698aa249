#ifndef KVX_DB_SQLLEXER_H
#define KVX_DB_SQLLEXER_H

#include <QString>
#include <QStringView>

#include <vector>

/// One token of an SQL text.
struct SqlToken {
    enum Kind {
        Space,        ///< blanks and line breaks
        Word,         ///< a name or a keyword
        Quoted,       ///< a name in [brackets] or `back quotes`
        String,       ///< a text in 'single quotes'
        DoubleString, ///< a text in "double quotes" (a text, not a name, in Jet SQL)
        Number,
        Symbol        ///< an operator or a punctuation mark
    };

    Kind kind;
    QString text; ///< the token exactly as written

    bool isSymbol(QStringView symbol) const { return kind == Symbol && text == symbol; }
    /// A word equal to `keyword`, ignoring case.
    bool isWord(QStringView keyword) const;
    bool isName() const { return kind == Word || kind == Quoted; }
    /// A name without its quoting brackets or back quotes.
    QString name() const;
    /// The contents of a quoted text with its doubled quotes undone.
    QString stringValue() const;
};

/// Splits SQL text into tokens. Unterminated quotes run to the end of the text; the engine
/// rejects such statements later. Concatenating the token texts gives back the input.
class SqlLexer {
public:
    static std::vector<SqlToken> tokenize(QStringView sql);

    /// The index of the first token after `i` that is not blank; tokens.size() when none.
    static std::size_t nextSignificant(const std::vector<SqlToken>& tokens, std::size_t i);

    /// Whether two names are the same name: names ignore case.
    static bool sameName(const QString& first, const QString& second);

    /// `name` in brackets, ready to be put into SQL whatever characters it holds.
    static QString quoteName(const QString& name);
    /// `text` as an SQL text literal.
    static QString quoteText(const QString& text);
};

#endif
