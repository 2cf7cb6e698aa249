#ifndef KVX_TESTS_SUPPORT_OFFSCREENSCREEN_H
#define KVX_TESTS_SUPPORT_OFFSCREENSCREEN_H

#include <QByteArray>
#include <QSize>
#include <QString>

/// The platform (the value of QT_QPA_PLATFORM) of a headless screen of `size` whose windows
/// get a frame, as a window manager frames them; its description is written into `folder`.
QByteArray offscreenPlatform(const QString& folder, QSize size);

#endif
