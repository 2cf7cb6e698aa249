#ifndef KVX_TESTS_SUPPORT_REFUSEDCOMMITS_H
#define KVX_TESTS_SUPPORT_REFUSEDCOMMITS_H

#include <functional>

/// The database engine refusing to commit, as it does when the disk fills under a write:
/// every connection opened after watch() can be made to fail each commit of a change (a
/// transaction's, or a single statement's), the engine rolling the change back. A witness
/// may look at what stands beside the database at each commit.
namespace RefusedCommits {
/// From now on, every connection the engine opens obeys refuse(); call it before the
/// program opens its database.
void watch();
/// Whether the connections refuse their commits from now on.
void refuse(bool refused);
/// Runs `witness` at each commit of a change from now on, on the committing thread, as the
/// commit is made (none for an empty function): what it sees on the disk is what a program
/// killed right after that commit leaves there.
void witness(std::function<void()> witness);
} // namespace RefusedCommits

#endif
