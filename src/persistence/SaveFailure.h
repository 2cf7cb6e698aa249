#ifndef KVX_PERSISTENCE_SAVEFAILURE_H
#define KVX_PERSISTENCE_SAVEFAILURE_H

#include <QString>

class CJBSProject;
class CJBSProjectCablePipe;
class CJBSTransit;
class CMFCDaoDatabase;

/// Why the save of a project failed, for the message that reports it: the first object whose
/// row the database refused since the save began, and the reason. The mappers note it where
/// the refusal happens, the innermost first; the save sequence clears it before a save and
/// reads it after a failure. Each thread keeps its own.
namespace SaveFailure {

/// Forgets what was noted.
void clear();
/// Notes `object` and `reason` unless something is noted already.
void note(const QString& object, const QString& reason);
/// "Object: reason." for the message; empty when nothing was noted.
QString text();

/// How the message names these objects.
QString nameOf(const CJBSProject& project);
QString nameOf(const CJBSTransit& transit);
QString nameOf(const CJBSProjectCablePipe& cable);
/// The reason the database gave for the last change it refused since the save began (see
/// CMFCDaoDatabase::ForgetLastEngineError): the rule the change breaks where the engine's
/// error tells it, with the engine's own words.
QString engineReason(const CMFCDaoDatabase& database);

} // namespace SaveFailure

#endif
