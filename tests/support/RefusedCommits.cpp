#include "support/RefusedCommits.h"

#include <sqlite3.h>

#include <atomic>
#include <utility>

namespace {

std::atomic<bool> refusing { false };
/// Set and cleared while nothing commits.
std::function<void()> commitWitness;

int refuseCommit(void*)
{
    if (commitWitness)
        commitWitness();
    // Not zero: the engine turns the commit into a rollback and fails it.
    return refusing.load() ? 1 : 0;
}

int hookConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_commit_hook(db, &refuseCommit, nullptr);
    return SQLITE_OK;
}

} // namespace

namespace RefusedCommits {

void watch()
{
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(hookConnection));
}

void refuse(bool refused)
{
    refusing = refused;
}

void witness(std::function<void()> witness)
{
    commitWitness = std::move(witness);
}

} // namespace RefusedCommits
