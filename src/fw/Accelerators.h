#ifndef KVX_FW_ACCELERATORS_H
#define KVX_FW_ACCELERATORS_H

#include <QKeyCombination>

#include <span>

class QKeyEvent;

namespace fw {

/// A key of the main window that gives a command wherever the focus is in the window.
struct Accelerator {
    QKeyCombination key;
    int command;
};

/// The main window's accelerators: Ctrl+C and Ctrl+Insert copy, Ctrl+X and Shift+Delete
/// cut, Ctrl+V and Shift+Insert paste, Ctrl+P print.
std::span<const Accelerator> MainAccelerators();

/// The command the key of `event` gives among the main window's accelerators; 0 for none.
int AcceleratorCommand(const QKeyEvent& event);

} // namespace fw

#endif
