#ifndef KVX_PERSISTENCE_PROJECTROWTIME_H
#define KVX_PERSISTENCE_PROJECTROWTIME_H

class QDateTime;

// A project row keeps its creation and last-save dates as the local wall-clock date and time
// to the second, without the zone's offset. Every rule that orders those dates (a save later
// than the one before, a state file older than the last save, the row a first save made)
// reads them so, on both sides: in the hour the clock repeats when summer time ends, a later
// moment shows an earlier wall-clock time.

/// `date` as a project row keeps it: its wall-clock date and time to the second, in a zone
/// without offset changes, so that two of them compare as the rows' texts do.
QDateTime ProjectRowTime(const QDateTime& date);

/// The local date a save stamps a project row with: the current time to the second, unless
/// it reads (ProjectRowTime) no later than `previous` (the row's last save) or earlier than
/// `notBefore`; then the first wall-clock second after the one and not before the other.
/// Either may be invalid (no bound).
QDateTime ProjectRowStamp(const QDateTime& previous, const QDateTime& notBefore);

#endif
