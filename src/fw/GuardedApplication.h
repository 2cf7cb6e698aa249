#ifndef KVX_FW_GUARDEDAPPLICATION_H
#define KVX_FW_GUARDEDAPPLICATION_H

#include <QApplication>

namespace fw {

/// The Qt application of the running program. Every event, and so every command a person
/// starts, is delivered inside a guard: an exception that escapes its handler is reported
/// in a message (text 61700 with the error's text) and the event counts as not handled,
/// instead of ending the program.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace fw

#endif
