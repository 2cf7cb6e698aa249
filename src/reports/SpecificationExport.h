#ifndef KVX_REPORTS_SPECIFICATIONEXPORT_H
#define KVX_REPORTS_SPECIFICATIONEXPORT_H

#include <QString>

class CDRNStorage;
class CJBSObject;

/// The specification view's two export commands (save; save and open): asks for the file
/// with the save chooser (the object's name with the characters file names may not hold
/// replaced by "_" proposed), appends ".xlsx" unless the chosen name ends in it in any letter
/// case, and writes the specification of `object`, a project or a transit, under the wait
/// cursor; with `open` the file is then opened with its associated program. A workbook that
/// cannot be written is reported with the reason and not opened. Returns the file written;
/// empty when the user cancelled, the object is neither project nor transit, or the export
/// failed.
QString ExportSpecificationWorkbook(CDRNStorage* storage, CJBSObject& object, bool open);

#endif
