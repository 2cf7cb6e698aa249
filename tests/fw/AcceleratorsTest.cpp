/*
 * Checks which command a key press stands for, with 0 meaning none. Events are built by hand and
 * passed straight to AcceleratorCommand, so no window or focus is involved.
 */
#include "fw/Accelerators.h"

#include "fw/CommandIds.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace {

TEST(Accelerators, KeysGiveTheirCommandsWhateverTheKeypadFlag)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int command;
    };
    // Apart from the keypad flag the modifiers must match exactly: Ctrl+Shift+C gives 0 although
    // Ctrl+C copies. Insert and Delete serve as second keys for the clipboard commands, and Delete
    // alone gives 0.
    const Case cases[] = {
        { Qt::Key_C, Qt::ControlModifier, fw::IdEditCopy },
        { Qt::Key_Insert, Qt::ControlModifier | Qt::KeypadModifier, fw::IdEditCopy },
        { Qt::Key_X, Qt::ControlModifier, fw::IdEditCut },
        { Qt::Key_Delete, Qt::ShiftModifier | Qt::KeypadModifier, fw::IdEditCut },
        { Qt::Key_V, Qt::ControlModifier, fw::IdEditPaste },
        { Qt::Key_Insert, Qt::ShiftModifier, fw::IdEditPaste },
        { Qt::Key_P, Qt::ControlModifier, fw::IdFilePrint },
        { Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, 0 },
        { Qt::Key_V, Qt::NoModifier, 0 },
        { Qt::Key_Delete, Qt::NoModifier, 0 },
        { Qt::Key_unknown, Qt::ControlModifier, 0 },
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(fw::AcceleratorCommand(event), c.command) << c.key << " " << c.modifiers.toInt();
    }
}

} // namespace
