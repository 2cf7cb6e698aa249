#ifndef KVX_DB_CDRNSTORAGE_H
#define KVX_DB_CDRNSTORAGE_H

#include "db/CMFCDaoDatabase.h"

/// The application's database: a CMFCDaoDatabase of program build 132, which also keeps
/// the user-interface language under which the database was last opened in its property
/// "LANGUAGE".
class CDRNStorage : public CMFCDaoDatabase {
public:
    static constexpr std::int32_t ProgramBuild = 132;

    CDRNStorage();

    /// Writes "LANGUAGE" (a Long) with GetUiLanguageId() unless it already holds that number.
    /// Called after every successful open of an existing database.
    void CheckLanguageProperty();
    /// Writes "LANGUAGE" with GetUiLanguageId(); called after a new database was created.
    void WriteLanguageProperty();
};

/// The user-interface language number: the decimal number at the start of program text
/// 10000 (leading blanks skipped, reading stops at the first non-digit); 0 when the text is
/// missing or does not start with a number.
long GetUiLanguageId();

#endif
