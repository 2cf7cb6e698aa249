/*
 * Creates the test's database file on construction and turns a thrown engine error into its
 * number.
 */
#include "DatabaseFixture.h"

DatabaseFixture::DatabaseFixture()
{
    m_db.createFile(path());
}

int DatabaseFixture::thrownError(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const DbException& error) {
        return error.number();
    }
    ADD_FAILURE() << "no engine error was thrown";
    return 0;
}
