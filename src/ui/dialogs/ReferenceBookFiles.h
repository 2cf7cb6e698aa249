#ifndef KVX_UI_DIALOGS_REFERENCEBOOKFILES_H
#define KVX_UI_DIALOGS_REFERENCEBOOKFILES_H

#include "xml/exchange/CDRNXMLio.h"

#include <QString>

#include <initializer_list>

class CDRNStorage;

/// The exchange files of the reference books, shared by the books' dialogs and the
/// application's import and export commands. A book is chosen by the flags that
/// CDRNXMLio::ExportReferenceBook takes.
namespace ReferenceBookFiles {

/// What the user is told of one kind of import problem: the heading's string id (0: no
/// heading) and whether the names of the entries follow it, each on a line of its own.
struct ProblemText {
    CDRNXMLio::ReportKind kind;
    int heading;
    bool names;
};

/// Tells the user (stop icon) that an export failed; `error` names the file or files.
void ReportExportFailure(const QString& error);

/// Writes the book into the folder chosen in the reference-book export dialog under the
/// book's file name; a failure is reported.
void ExportBook(CDRNStorage* storage, bool categories, bool marks, bool cableTypes, bool cables);

/// One warning per kind of `report` that holds entries, by ascending kind, each worded as
/// `texts` says; a kind that `texts` does not word shows its names without heading.
void ReportImportProblems(
    const CDRNXMLio::ImportReport& report, std::initializer_list<ProblemText> texts);

/// Asks for XML files (several may be chosen) and imports the book from each, in the order
/// chosen, with an importer of its own; `report` shows the problems of each file that could
/// not be imported whole before the next file is read. A file refused whole (not well-formed,
/// or the database failing) is told instead (stop icon), with its name and, for a file not
/// well-formed, the line, the column and the reason. Nothing when the user cancels.
void ImportBook(CDRNStorage* storage, bool categories, bool marks, bool cableTypes, bool cables,
    void (*report)(const CDRNXMLio::ImportReport&));

} // namespace ReferenceBookFiles

#endif
