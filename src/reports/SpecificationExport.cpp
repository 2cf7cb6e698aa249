/*
 * Runs the export of a specification from the file question to the written workbook. The object's
 * dynamic type picks the project or the transit writer, and the save chooser supplies the path. An
 * empty result covers cancelling, an unsuitable object and a failed write, but only the failed
 * write shows a message.
 */
#include "reports/SpecificationExport.h"

#include "fw/CWaitCursor.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "platform/MessageService.h"
#include "platform/PathHelpers.h"
#include "platform/StringTable.h"
#include "reports/CXLSXReport.h"

namespace {

/// The save chooser's filter.
constexpr int workbookFilterId = 15131;
/// The report of a workbook that could not be written: the file, then the reason.
constexpr int workbookNotWrittenId = 15135;

const QString workbookExtension = QStringLiteral(".xlsx");

} // namespace

QString ExportSpecificationWorkbook(CDRNStorage* storage, CJBSObject& object, bool open)
{
    auto* project = dynamic_cast<CJBSProject*>(&object);
    auto* transit = dynamic_cast<CJBSTransit*>(&object);
    // Checked before the chooser opens, so an unsuitable object raises no question.
    if (!project && !transit)
        return QString();
    MessageService::FileChoice choice;
    choice.fileName = SanitizeFileName(object.GetName());
    choice.filter = StringTable::text(workbookFilterId);
    choice.confirmOverwrite = true;
    QString fileName = MessageService::current().chooseSaveFile(choice);
    if (fileName.isEmpty())
        return QString();
    if (!fileName.endsWith(workbookExtension, Qt::CaseInsensitive))
        fileName += workbookExtension;
    QString error;
    bool written = false;
    {
        // The inner scope ends the wait cursor and the report before a failure message appears.
        const fw::CWaitCursor waitCursor;
        CXLSXReport report(storage);
        written = project ? report.WriteProjectSpecification(*project, fileName, open, &error)
                          : report.WriteTransitSpecification(*transit, fileName, open, &error);
    }
    if (written)
        return fileName;
    // Passing both values in one arg call keeps a "%1" or "%2" inside the file name from being
    // taken for a placeholder.
    MessageService::current().message(StringTable::text(workbookNotWrittenId).arg(fileName, error),
                                      MessageService::Icon::Stop);
    return QString();
}
