/*
 * Carries each request from the calling thread to the UI thread, where the installed service's
 * virtual function answers it, and hands the result back. The service is held as a bare atomic
 * pointer, so its owner must keep it alive until it has been replaced and the requests already
 * under way have ended.
 */
#include "platform/MessageService.h"

#include "platform/StringTable.h"
#include "platform/UiThread.h"

#include <QtGlobal>

#include <atomic>

namespace {

/// Stands in while no service is installed: answers as if the user cancelled.
class SilentMessageService final : public MessageService {
protected:
    Answer showMessage(const QString& text, Icon, Buttons buttons) override
    {
        qWarning("No message service installed; message not shown: %s", qPrintable(text));
        // The answer must be a button the box offers: Ok when it is the sole one, No for YesNo,
        // and Cancel for the two sets that contain it.
        if (buttons == Buttons::Ok)
            return Answer::Ok;
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    ApplyToAllAnswer showApplyToAll(const QString& text) override
    {
        qWarning("No message service installed; question not asked: %s", qPrintable(text));
        // The member defaults apply: No, with the check box unticked.
        return {};
    }
    QStringList showOpenFiles(const FileChoice&) override { return {}; }
    QString showSaveFile(const FileChoice&) override { return {}; }
    QString showFolder(const QString&, const QString&) override { return {}; }
};

std::atomic<MessageService*>& installed()
{
    // Atomic because current() may read it on one thread while install() swaps it on another.
    static std::atomic<MessageService*> service{nullptr};
    return service;
}

/// Runs `ask` on the UI thread and hands back its result.
template <typename Result, typename Ask>
Result onUiThread(Ask ask)
{
    Result result{};
    // The lambda refers to this stack frame, so the call must not return before `ask` has run and
    // `result` is assigned.
    UiThread::invokeBlocking([&] { result = ask(); });
    return result;
}

} // namespace

MessageService& MessageService::current()
{
    static SilentMessageService silent;
    MessageService* service = installed().load();
    return service ? *service : silent;
}

MessageService* MessageService::install(MessageService* service)
{
    // One atomic step, so the pointer returned is exactly the one displaced and can be installed
    // again later.
    return installed().exchange(service);
}

MessageService::Answer MessageService::message(const QString& text, Icon icon, Buttons buttons)
{
    return onUiThread<Answer>([&] { return showMessage(text, icon, buttons); });
}

MessageService::Answer MessageService::message(int stringId, Icon icon, Buttons buttons)
{
    // The string is looked up on the calling thread; only showing it moves to the UI thread.
    return message(StringTable::text(stringId), icon, buttons);
}

MessageService::ApplyToAllAnswer MessageService::askApplyToAll(const QString& text)
{
    return onUiThread<ApplyToAllAnswer>([&] { return showApplyToAll(text); });
}

QStringList MessageService::chooseOpenFiles(const FileChoice& choice)
{
    return onUiThread<QStringList>([&] { return showOpenFiles(choice); });
}

QString MessageService::chooseSaveFile(const FileChoice& choice)
{
    return onUiThread<QString>([&] { return showSaveFile(choice); });
}

QString MessageService::chooseFolder(const QString& title, const QString& startFolder)
{
    return onUiThread<QString>([&] { return showFolder(title, startFolder); });
}
