/*
 * Compares pixels to tell whether a widget or a picture really shows. The two widget checks serve
 * pending events, then compare two grabs of the widget's place, both turned into RGB32 so that a
 * difference in format does not count; the last function searches one image for another.
 */
#include "support/ScreenPicture.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

bool shownWholeOnScreen(const QWidget* widget)
{
    // The screen as it is once the windows painted what was pending.
    QCoreApplication::processEvents();
    const QRect place(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    QScreen* screen = widget->screen();
    if (!screen || !screen->geometry().contains(place))
        return false;
    // What the widget's window put on the screen there.
    const QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, QPoint(0, 0));
    const QImage shown = screen->grabWindow(window->winId(), inWindow.x(), inWindow.y(), place.width(), place.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = const_cast<QWidget*>(window)->grab(QRect(inWindow, place.size())).toImage();
    // Two null images compare equal, so a failed grab has to be ruled out first.
    return !shown.isNull() && shown == drawn.convertToFormat(QImage::Format_RGB32);
}

bool shownUncut(const QWidget* widget)
{
    QCoreApplication::processEvents();
    QWidget* window = widget->window();
    const QImage shown = window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
    // Drawn on its own, the widget is not clipped by its parents, so a part that a scroll area
    // hides appears here and is missing from the window's picture.
    const QImage drawn = const_cast<QWidget*>(widget)->grab().toImage();
    return shown.convertToFormat(QImage::Format_RGB32) == drawn.convertToFormat(QImage::Format_RGB32);
}

bool containsPicture(const QImage& shown, const QImage& picture)
{
    const QImage in = shown.convertToFormat(QImage::Format_RGB32);
    const QImage wanted = picture.convertToFormat(QImage::Format_ARGB32);
    // The bounds keep the picture wholly inside: one 10 wide in an image 12 wide is tried at left
    // 0, 1 and 2, and a larger one is not tried at all.
    for (int top = 0; top + wanted.height() <= in.height(); ++top) {
        for (int left = 0; left + wanted.width() <= in.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < wanted.height(); ++y) {
                for (int x = 0; same && x < wanted.width(); ++x) {
                    const QRgb pixel = wanted.pixel(x, y);
                    same = qAlpha(pixel) < 255 || (in.pixel(left + x, top + y) & 0xffffff) == (pixel & 0xffffff);
                }
            }
            if (same)
                return true;
        }
    }
    return false;
}
