#ifndef KVX_APP_USERINPUTCOUNT_H
#define KVX_APP_USERINPUTCOUNT_H

#include <QObject>

#include <cstdint>

class QEvent;

/// Counts the input a person gives the program, to any object of the UI thread once it
/// watches the application object: keys, mouse buttons, the wheel, touches, drops and the
/// closing of windows. Whatever changes a project does so in answer to one of them (a
/// command, a typed value, a click on a page, a book edited in another window), or later
/// through the worker that one of them started.
class UserInputCount : public QObject {
public:
    /// Starts watching the application object; nothing without one.
    void Watch();
    /// The input counted so far.
    std::uint64_t Count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::uint64_t m_count = 0;
};

#endif
