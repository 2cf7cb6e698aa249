#ifndef KVX_TESTS_SUPPORT_REFUSEDCOMMITS_H
#define KVX_TESTS_SUPPORT_REFUSEDCOMMITS_H

/// The database engine refusing to commit, as it does when the disk fills under a write:
/// every connection opened after watch() can be made to fail each commit of a change (a
/// transaction's, or a single statement's), the engine rolling the change back.
namespace RefusedCommits {
/// From now on, every connection the engine opens obeys refuse(); call it before the
/// program opens its database.
void watch();
/// Whether the connections refuse their commits from now on.
void refuse(bool refused);
} // namespace RefusedCommits

#endif
