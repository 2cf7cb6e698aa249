#ifndef KVX_APP_APPGLOBALS_H
#define KVX_APP_APPGLOBALS_H

#include <QEvent>
#include <QString>

#include <mutex>

/// The objects of the application shell that live for the whole run. Each is built on first
/// use, so none depends on the order in which the program's static objects are built, and
/// each starts in a fixed state: a message is registered under its name, the lock is free.
namespace AppGlobals {

/// Posted by the main frame when cable types or diameters may have changed; the child frames
/// pass it on to their forms, which reload their cable and pipe lists.
QEvent::Type cablesPipesDiamsRefreshMessage();
/// Posted by the packing-plan view to itself once its scroll sizes are up to date; it then
/// shows its vertical scroll bar.
QEvent::Type verticalScrollBarRefreshMessage();
/// Handled by the main frame: the visible views store their data.
QEvent::Type saveVisibleViewDataMessage();

/// The auto-save lock: held by the auto-save thread while it finds a document and writes its
/// state file, and by the UI thread while it changes the active document or the documents
/// the auto-save keeps, or writes the last state files. It may be taken again by the thread
/// that holds it.
std::recursive_mutex& autoSaveLock();

} // namespace AppGlobals

#endif
