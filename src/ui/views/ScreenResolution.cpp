/*
 * Finds a screen's dots per inch through successive fallbacks and converts it to pixels per
 * millimetre.
 */
#include "ui/views/ScreenResolution.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

double screenPixelsPerMillimetre(const QWidget* widget)
{
    const QScreen* shown = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    double dpi = shown ? shown->physicalDotsPerInchX() : 0.0;
    if (!(dpi > 1.0) && shown)
        dpi = shown->logicalDotsPerInchX();
    // Written as a negated comparison so that NaN also falls back; 96 / 25.4 gives about 3.78.
    if (!(dpi > 1.0))
        dpi = 96.0;
    return dpi / 25.4;
}
