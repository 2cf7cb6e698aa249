/*
 * Connects the import and export of reference books in CDRNXMLio with the dialogs and messages the
 * user sees. An export asks for its folder through a callback and reports a failure once. An
 * import handles the chosen files one after another, and a problem in one file does not stop the
 * next. ReportImportProblems turns an import report into messages by means of a table of texts
 * that the caller supplies.
 */
#include "ui/dialogs/ReferenceBookFiles.h"

#include "fw/CWaitCursor.h"
#include "fw/CommandIds.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "ui/dialogs/CExportCatMarksCablesPipesDlg.h"

#include <algorithm>

namespace ReferenceBookFiles {

namespace {

const int exportFailedText = 35030;
const int xmlFilesFilterText = 12764;

} // namespace

void ReportExportFailure(const QString& error)
{
    MessageService::current().message(
        StringTable::text(exportFailedText).arg(error), MessageService::Icon::Stop);
}

void ExportBook(CDRNStorage* storage, bool categories, bool marks, bool cableTypes, bool cables)
{
    QString error;
    // The exporter calls back with the file name, and the dialog answers with a folder, or with an
    // empty optional when it is closed without OK.
    const bool exported = CDRNXMLio(storage).ExportReferenceBook(
        categories, marks, cableTypes, cables,
        [](const QString& fileName) -> std::optional<QString> {
            CExportCatMarksCablesPipesDlg dialog(fileName);
            if (dialog.DoModal() != fw::IdOk)
                return std::nullopt;
            return dialog.GetFolder();
        },
        &error);
    if (!exported)
        ReportExportFailure(error);
}

void ReportImportProblems(
    const CDRNXMLio::ImportReport& report, std::initializer_list<ProblemText> texts)
{
    // The report is ordered by kind.
    for (const auto& [kind, names] : report) {
        if (names.isEmpty())
            continue;
        // The init-capture copies `kind`, because a structured binding cannot be captured by its
        // plain name in C++17.
        const auto* text = std::find_if(texts.begin(), texts.end(),
            [kind = kind](const ProblemText& entry) { return entry.kind == kind; });
        const bool worded = text != texts.end();
        QString message
            = worded && text->heading != 0 ? StringTable::text(text->heading) : QString();
        // An entry with a heading and `names` false shows the heading alone. A kind missing from
        // `texts` still lists its names, so that its problems are not lost.
        if (!worded || text->names) {
            for (const QString& name : names)
                message += name + QLatin1Char('\n');
        }
        MessageService::current().message(message, MessageService::Icon::Exclamation);
    }
}

void ImportBook(CDRNStorage* storage, bool categories, bool marks, bool cableTypes, bool cables,
    void (*report)(const CDRNXMLio::ImportReport&))
{
    MessageService::FileChoice choice;
    choice.filter = StringTable::text(xmlFilesFilterText);
    choice.multiple = true;
    const QStringList paths = MessageService::current().chooseOpenFiles(choice);
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        // A new importer for each file keeps the refusal and the report of one file from mixing
        // with those of another.
        CDRNXMLio importer(storage);
        bool imported = false;
        {
            // The inner block ends the wait cursor before a message can open, which is why
            // `imported` is declared outside it.
            const fw::CWaitCursor wait;
            imported = importer.ImportReferenceBook(categories, marks, cableTypes, cables, path);
        }
        if (imported)
            continue;
        // A file refused whole is told with where and why it was; one of another book, or
        // one that cannot be opened, adds nothing and reports no entry.
        const QString refusal = importer.GetRefusal(path);
        if (!refusal.isEmpty())
            MessageService::current().message(refusal, MessageService::Icon::Stop);
        else
            report(importer.GetImportReport());
    }
}

} // namespace ReferenceBookFiles
