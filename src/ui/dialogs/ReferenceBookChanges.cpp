/*
 * Holds the steps shared by changes to the reference books: the checks before a deletion, the
 * update of open projects afterwards and the wording of a refused write. Open projects are reached
 * through the current CIRefreshNotificationManager; where there is none, those steps are skipped.
 * The functions keep no state between calls.
 */
#include "ui/dialogs/ReferenceBookChanges.h"

#include "catalogue/CDRNDictionary.h"
#include "db/CMFCDaoRecordset.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "ui/dialogs/CIRefreshNotificationManager.h"

namespace ReferenceBookChanges {

namespace {

const int deleteQuestionText = 20113;
const int duplicateNameText = 20131;
const int rowInUseText = 20132;
const int databaseErrorText = 20133;

} // namespace

bool ConfirmDelete(CDRNStorage* storage, const CDatabaseId& id, bool category, bool mark,
    bool cableType, bool cables, const QString& name)
{
    CIRefreshNotificationManager* openProjects = CIRefreshNotificationManager::Current();
    // Open projects can hold uses that are not stored yet, so they are asked as well as the
    // database. No message is shown here, because the main frame names the projects concerned.
    if (openProjects && !openProjects->IsReferenceUnused(id, category, mark, cableType, cables))
        return false;
    if (CDRNDictionary(storage).IsReferenceInUse(id, category, mark, cableType, cables)) {
        MessageService::current().message(rowInUseText, MessageService::Icon::Stop);
        return false;
    }
    // The name gets its quotation marks first and then replaces the placeholder in the question
    // text.
    const QString question = StringTable::text(deleteQuestionText).arg(QStringLiteral("«%1»").arg(name));
    return MessageService::current().message(
               question, MessageService::Icon::Question, MessageService::Buttons::OkCancel)
        == MessageService::Answer::Ok;
}

void RefreshOpenProjects()
{
    if (CIRefreshNotificationManager* openProjects = CIRefreshNotificationManager::Current()) {
        openProjects->RefreshOpenProjects();
        // Written after the refresh, so that the files carry the reference data just read and not
        // the rows as they were before the change.
        openProjects->WriteStateFiles();
    }
}

void ReportWriteStatus(int status)
{
    switch (status) {
    case CMFCDaoRecordset::StatusOk:
        return;
    case CMFCDaoRecordset::StatusDuplicateKey:
        MessageService::current().message(duplicateNameText, MessageService::Icon::Stop);
        return;
    case CMFCDaoRecordset::StatusRelatedRecords:
        MessageService::current().message(rowInUseText, MessageService::Icon::Stop);
        return;
    // Any status without a case of its own ends up here as a general database error.
    default:
        MessageService::current().message(databaseErrorText, MessageService::Icon::Stop);
    }
}

} // namespace ReferenceBookChanges
