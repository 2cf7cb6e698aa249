/*
 * Translates a key event into a command id by searching a fixed table, in which several keys may
 * give the same command.
 */
#include "fw/Accelerators.h"

#include "fw/CommandIds.h"

#include <QKeyEvent>

namespace fw {

std::span<const Accelerator> MainAccelerators()
{
    // The table is static because the returned span only refers to it and would dangle on a local
    // array.
    static const Accelerator table[] = {
        { Qt::CTRL | Qt::Key_C, IdEditCopy },
        { Qt::CTRL | Qt::Key_Insert, IdEditCopy },
        { Qt::CTRL | Qt::Key_X, IdEditCut },
        { Qt::SHIFT | Qt::Key_Delete, IdEditCut },
        { Qt::CTRL | Qt::Key_V, IdEditPaste },
        { Qt::SHIFT | Qt::Key_Insert, IdEditPaste },
        { Qt::CTRL | Qt::Key_P, IdFilePrint },
    };
    return table;
}

int AcceleratorCommand(const QKeyEvent& event)
{
    // The keypad flag of Insert and Delete does not make another key.
    const int key = int(event.modifiers() & ~Qt::KeypadModifier) | event.key();
    for (const Accelerator& accelerator : MainAccelerators()) {
        // Modifiers and key are compared as one value, so an extra modifier prevents a match:
        // Ctrl+Shift+C does not copy.
        if (accelerator.key.toCombined() == key)
            return accelerator.command;
    }
    // Zero stands for no match, so no table entry may use it as its command.
    return 0;
}

} // namespace fw
