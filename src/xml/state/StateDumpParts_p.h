#ifndef KVX_XML_STATE_STATEDUMPPARTS_P_H
#define KVX_XML_STATE_STATEDUMPPARTS_P_H

class CJBSProject;
class QDateTime;
class QIODevice;

/// Writes the state file of `project` onto the open `device`. The project's cables and
/// transits are made in parts of about a hundred kilobytes, by a few threads of their own
/// and this one, and each part reaches the device in the file's order as soon as it and
/// those before it are made, so the writing goes on while later parts are made; the bytes
/// are those that one writer on one thread would have written. The project is only read,
/// and must not change until the call returns. `firstSaveBegun` goes into the project's start
/// tag (StateDumpWriter::writeStart). Errors of the device (XML::FileException) pass through.
void writeStateDump(const CJBSProject& project, const QDateTime& firstSaveBegun, QIODevice& device);

#endif
