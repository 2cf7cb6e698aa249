/*
 * Replaces the message service with queues of answers: the answer methods fill them, and the
 * overridden show methods record the prompt and then take the front of the queue for its kind.
 * Messages try the standing answers first, and apply-to-all questions go to a dialog instead if
 * one is set. The constructor keeps the service it replaces for the destructor to reinstall, so
 * nested objects must end in reverse order.
 */
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

/// Takes the next scripted answer, or fails the test and gives `none`.
template <typename T>
T next(std::deque<T>& script, const char* what, const QString& context, T none)
{
    if (script.empty()) {
        // ADD_FAILURE does not leave the function, so the prompt still needs a value to return.
        ADD_FAILURE() << "unscripted " << what << ": " << context.toStdString();
        return none;
    }
    T answer = std::move(script.front());
    script.pop_front();
    return answer;
}

} // namespace

ScriptedPrompts::ScriptedPrompts()
    : m_previous(MessageService::install(this))
{
}

ScriptedPrompts::~ScriptedPrompts()
{
    MessageService::install(m_previous);
}

void ScriptedPrompts::answerMessage(Answer answer)
{
    m_answers.push_back(answer);
}

void ScriptedPrompts::answerMessagesStartingWith(const QString& start, Answer answer)
{
    m_standingAnswers.append({start, answer});
}

void ScriptedPrompts::answerApplyToAll(Answer answer, bool applyToAll)
{
    m_applyToAll.push_back({answer, applyToAll});
}

void ScriptedPrompts::askApplyToAllWith(std::function<ApplyToAllAnswer(const QString& text)> dialog)
{
    m_applyToAllDialog = std::move(dialog);
}

void ScriptedPrompts::answerOpenFiles(const QStringList& files)
{
    m_openFiles.push_back(files);
}

void ScriptedPrompts::answerSaveFile(const QString& file)
{
    m_saveFiles.push_back(file);
}

void ScriptedPrompts::answerFolder(const QString& folder)
{
    m_folders.push_back(folder);
}

MessageService::Answer ScriptedPrompts::showMessage(const QString& text, Icon icon, Buttons buttons)
{
    // Recorded before the callback runs, so messages() already holds this one then; a message
    // opened from the callback takes its answer first.
    m_messages.append({text, icon, buttons});
    if (m_whileOpen)
        m_whileOpen();
    // The first entry that fits wins, in the order added, and is not used up: with "A" added
    // before "AB", the text "ABC" gets the answer of "A" and the queue keeps its front.
    for (const auto& [start, answer] : m_standingAnswers) {
        if (text.startsWith(start))
            return answer;
    }
    return next(m_answers, "message", text, Answer::Cancel);
}

void ScriptedPrompts::holdMessagesOpen(std::function<void()> whileOpen)
{
    m_whileOpen = std::move(whileOpen);
}

MessageService::ApplyToAllAnswer ScriptedPrompts::showApplyToAll(const QString& text)
{
    m_messages.append({text, Icon::Exclamation, Buttons::YesNo});
    if (m_applyToAllDialog)
        return m_applyToAllDialog(text);
    return next(m_applyToAll, "apply-to-all question", text, ApplyToAllAnswer{});
}

QStringList ScriptedPrompts::showOpenFiles(const FileChoice& choice)
{
    m_fileChoices.append(choice);
    return next(m_openFiles, "open chooser", choice.title, QStringList());
}

QString ScriptedPrompts::showSaveFile(const FileChoice& choice)
{
    m_fileChoices.append(choice);
    return next(m_saveFiles, "save chooser", choice.title, QString());
}

QString ScriptedPrompts::showFolder(const QString& title, const QString& startFolder)
{
    m_fileChoices.append({title, startFolder, QString()});
    return next(m_folders, "folder chooser", title, QString());
}
