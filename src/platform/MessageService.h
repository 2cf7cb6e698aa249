#ifndef KVX_PLATFORM_MESSAGESERVICE_H
#define KVX_PLATFORM_MESSAGESERVICE_H

#include <QString>
#include <QStringList>

/// The one way the program shows message boxes, asks questions and lets the user choose
/// files and folders. The program installs an implementation with windows at start-up; tests
/// install one that answers from a script, so that nothing blocks on a window.
///
/// Callers use the public functions from any thread: a call from a worker thread is carried
/// to the UI thread and waits there for the answer.
class MessageService {
public:
    enum class Icon { None, Stop, Exclamation, Information, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    /// The button the user chose; the values are the program's dialog result codes.
    enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

    /// What a file chooser shows and allows.
    struct FileChoice {
        QString title;
        /// Folder, or file name to propose, where the chooser starts.
        QString fileName;
        /// Filter text such as "XML data files (*.xml)"; several filters separated by ";;".
        QString filter;
        /// Open chooser: whether several files may be chosen.
        bool multiple = false;
        /// Save chooser: whether choosing an existing file asks before overwriting it.
        bool confirmOverwrite = true;
    };

    /// The answer to a question with the apply-to-all check box.
    struct ApplyToAllAnswer {
        /// Yes or No.
        Answer answer = Answer::No;
        /// Whether the check box was ticked when the question closed, whatever the answer.
        bool applyToAll = false;
    };

    virtual ~MessageService() = default;

    /// The installed service; a silent one that cancels every request (and warns) while
    /// none is installed.
    static MessageService& current();
    /// Makes `service` (not owned; null for none) the installed one; returns the previous one.
    static MessageService* install(MessageService* service);

    /// Shows `text` with an icon and buttons and returns the button chosen. Closing the box
    /// without a button answers Cancel where it is offered, else No, else OK.
    Answer message(const QString& text, Icon icon, Buttons buttons = Buttons::Ok);
    /// The same for the text of a string id of the program's string table.
    Answer message(int stringId, Icon icon, Buttons buttons = Buttons::Ok);

    /// Asks the yes/no question `text` with the check box "apply to all the following marks",
    /// cleared at every question. Closing the question without a button answers No.
    ApplyToAllAnswer askApplyToAll(const QString& text);

    /// The files chosen to open; empty when the user cancels.
    QStringList chooseOpenFiles(const FileChoice& choice);
    /// The file chosen to save into; empty when the user cancels.
    QString chooseSaveFile(const FileChoice& choice);
    /// The folder chosen; empty when the user cancels.
    QString chooseFolder(const QString& title, const QString& startFolder);

protected:
    // Implementations run on the UI thread only.
    virtual Answer showMessage(const QString& text, Icon icon, Buttons buttons) = 0;
    virtual ApplyToAllAnswer showApplyToAll(const QString& text) = 0;
    virtual QStringList showOpenFiles(const FileChoice& choice) = 0;
    virtual QString showSaveFile(const FileChoice& choice) = 0;
    virtual QString showFolder(const QString& title, const QString& startFolder) = 0;
};

#endif
