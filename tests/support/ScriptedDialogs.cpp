/*
 * Hooks the modal runs of dialogs while the object lives, hands each to the front step of a queue
 * and finally restores the previous hook.
 */
#include "support/ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()
    : m_previous(fw::CDialog::setModalHook([this](fw::CDialog& dialog) { run(dialog); }))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    fw::CDialog::setModalHook(std::move(m_previous));
}

void ScriptedDialogs::run(fw::CDialog& dialog)
{
    ++m_runs;
    if (m_steps.empty()) {
        ADD_FAILURE() << "unscripted modal dialog: " << dialog.metaObject()->className() << " \""
                      << dialog.windowTitle().toStdString() << '"';
        return;
    }
    const fw::CDialog::ModalHook step = std::move(m_steps.front());
    // Taken off before it runs, so a modal run nested in the step gets the one after it.
    m_steps.pop_front();
    step(dialog);
    EXPECT_FALSE(dialog.isVisible()) << "the step left " << dialog.metaObject()->className() << " open";
}
