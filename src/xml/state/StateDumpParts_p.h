#ifndef KVX_XML_STATE_STATEDUMPPARTS_P_H
#define KVX_XML_STATE_STATEDUMPPARTS_P_H

class CJBSProject;
class QIODevice;

/// Writes the state file of `project` onto the open `device`. A project of many transits
/// has their text made in ranges on threads of their own while this thread makes the
/// project's start tag and cables; the parts reach the device in the file's order, as one
/// writer on one thread would have written them. The project is only read, and must not
/// change until the call returns. Errors of the device (XML::FileException) pass through.
void writeStateDump(const CJBSProject& project, QIODevice& device);

#endif
