#ifndef KVX_TESTS_SUPPORT_SCRIPTEDDIALOGS_H
#define KVX_TESTS_SUPPORT_SCRIPTEDDIALOGS_H

#include "fw/CDialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

/// Drives the modal dialogs the program runs while it is alive: each modal run is shown
/// without a modal loop and handed, in turn, to the next scripted step, which fills the
/// dialog through its widgets and closes it. A modal run that finds no step fails the running
/// test and is cancelled; so is a dialog that its step leaves open.
///
///     ScriptedDialogs dialogs;
///     dialogs.handleNext<CApplyChangesDlg>([](CApplyChangesDlg& dialog) {
///         QTest::mouseClick(dialog.findChild<QPushButton*>("1"), Qt::LeftButton);
///     });
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    /// The step for the next modal run, which must be of dialog class `Dialog`.
    template <class Dialog> void handleNext(std::function<void(Dialog&)> step)
    {
        m_steps.push_back([step = std::move(step)](fw::CDialog& dialog) {
            auto* typed = dynamic_cast<Dialog*>(&dialog);
            ASSERT_TRUE(typed) << "a modal run of another dialog class: "
                               << dialog.metaObject()->className();
            step(*typed);
        });
    }

    /// The modal runs handed over so far.
    int runs() const { return m_runs; }

private:
    void run(fw::CDialog& dialog);

    std::deque<fw::CDialog::ModalHook> m_steps;
    fw::CDialog::ModalHook m_previous;
    int m_runs = 0;
};

#endif
