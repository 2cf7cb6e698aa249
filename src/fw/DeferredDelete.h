#ifndef KVX_FW_DEFERREDDELETE_H
#define KVX_FW_DEFERREDDELETE_H

#include <QObject>

#include <functional>
#include <type_traits>

namespace fw {

/// Deletes objects only after the command or event that asked for it has returned, so that
/// a command may close the window, the document or the program it came from: the menu whose
/// item was clicked, the document whose command table runs and the frame that routes the
/// command stay whole until the call stack has left them. The one way in which the framework
/// lets a document, frame, view, menu, shortcut or dialog go while it may still be on the
/// stack.
///
/// The deletion happens when control returns to the event loop that runs now (not inside a
/// modal loop opened later), or at the next flushDeferredDeletes(); the application object
/// flushes when it goes, so nothing is left behind.
void deferDeleteWith(std::function<void()> deleter);

/// Deletes `object` later, as deferDeleteWith() says; nothing for null. A QObject goes
/// through its own QObject::deleteLater().
template <class T>
void deferDelete(T* object)
{
    if (!object)
        return;
    if constexpr (std::is_base_of_v<QObject, T>)
        static_cast<QObject*>(object)->deleteLater();
    else
        deferDeleteWith([object] { delete object; });
}

/// Carries out every deferred deletion due on this thread now. For the end of the program
/// and for tests that stand where the event loop would.
void flushDeferredDeletes();

} // namespace fw

#endif
