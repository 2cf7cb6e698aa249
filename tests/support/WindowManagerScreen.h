#ifndef KVX_TESTS_SUPPORT_WINDOWMANAGERSCREEN_H
#define KVX_TESTS_SUPPORT_WINDOWMANAGERSCREEN_H

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

/// A screen of a given size on a display of its own (Xvfb) whose windows a window manager
/// (openbox, with its own theme and settings) frames, as on a person's desktop; both end with
/// the object.
class WindowManagerScreen {
public:
    explicit WindowManagerScreen(QSize size);
    ~WindowManagerScreen();
    WindowManagerScreen(const WindowManagerScreen&) = delete;
    WindowManagerScreen& operator=(const WindowManagerScreen&) = delete;

    /// Whether the display is up and its window manager frames windows; else failure() says
    /// why.
    bool ready() const { return m_failure.isEmpty(); }
    QString failure() const { return m_failure; }
    /// The environment of a process whose windows show on this screen.
    QProcessEnvironment environment() const;

private:
    bool startDisplay(QSize size);
    bool startWindowManager();

    QTemporaryDir m_folder;
    QProcess m_display;
    QProcess m_windowManager;
    QString m_name;
    QString m_failure;
};

#endif
