#ifndef KVX_TESTS_SUPPORT_SCRIPTEDPROMPTS_H
#define KVX_TESTS_SUPPORT_SCRIPTEDPROMPTS_H

#include "platform/MessageService.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <utility>

/// A message service that answers from a script instead of showing windows. Installed for
/// its lifetime (the previous service comes back afterwards). Every prompt is recorded; a
/// prompt that finds no scripted answer fails the running test and is cancelled.
class ScriptedPrompts final : public MessageService {
public:
    struct Message {
        QString text;
        Icon icon;
        Buttons buttons;
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    /// The answer to the next message box or question.
    void answerMessage(Answer answer);
    /// Answers every later message box whose text starts with `start` with `answer`, ahead of
    /// the script: a message a test lets come, or not, without counting on it.
    void answerMessagesStartingWith(const QString& start, Answer answer);
    /// The answer to the next question with the apply-to-all check box.
    void answerApplyToAll(Answer answer, bool applyToAll);
    /// Asks every later question with the apply-to-all check box through `dialog` (the
    /// program's own question window) instead of the script; the questions are still recorded.
    void askApplyToAllWith(std::function<ApplyToAllAnswer(const QString& text)> dialog);
    /// The files of the next open chooser (empty: cancelled).
    void answerOpenFiles(const QStringList& files);
    /// The file of the next save chooser (empty: cancelled).
    void answerSaveFile(const QString& file);
    /// The folder of the next folder chooser (empty: cancelled).
    void answerFolder(const QString& folder);
    /// Runs `whileOpen` as every later message box opens, before its answer: what happens
    /// while a person reads it (it may serve events, as a modal window does).
    void holdMessagesOpen(std::function<void()> whileOpen);

    /// The messages shown so far, oldest first; questions with the apply-to-all check box
    /// among them, with the exclamation icon and the buttons Yes and No.
    const QList<Message>& messages() const { return m_messages; }
    /// The requests of the file and folder choosers shown so far, oldest first (a folder
    /// chooser's start folder as the file name).
    const QList<FileChoice>& fileChoices() const { return m_fileChoices; }

protected:
    Answer showMessage(const QString& text, Icon icon, Buttons buttons) override;
    ApplyToAllAnswer showApplyToAll(const QString& text) override;
    QStringList showOpenFiles(const FileChoice& choice) override;
    QString showSaveFile(const FileChoice& choice) override;
    QString showFolder(const QString& title, const QString& startFolder) override;

private:
    MessageService* m_previous;
    std::deque<Answer> m_answers;
    QList<std::pair<QString, Answer>> m_standingAnswers;
    std::deque<ApplyToAllAnswer> m_applyToAll;
    std::function<ApplyToAllAnswer(const QString& text)> m_applyToAllDialog;
    std::deque<QStringList> m_openFiles;
    std::deque<QString> m_saveFiles;
    std::deque<QString> m_folders;
    QList<Message> m_messages;
    QList<FileChoice> m_fileChoices;
    std::function<void()> m_whileOpen;
};

#endif
