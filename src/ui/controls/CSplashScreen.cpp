/*
 * Shows a drawn start-up picture in the middle of the primary screen until another top-level
 * window of the program appears. The constructor draws, places and shows it, then installs the
 * object as an event filter on the application; the filter hides the picture and removes itself.
 */
#include "ui/controls/CSplashScreen.h"

#include "platform/StringTable.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int titleStringId = 11733;
constexpr int pictureWidth = 480;
constexpr int pictureHeight = 280;

/// The start-up picture: the program's name over a dark gradient.
QPixmap splashPicture()
{
    QPixmap pixmap(pictureWidth, pictureHeight);
    QPainter painter(&pixmap);
    QLinearGradient background(0, 0, 0, pictureHeight);
    background.setColorAt(0, QColor(0x1f, 0x3b, 0x5c));
    background.setColorAt(1, QColor(0x0b, 0x18, 0x28));
    painter.fillRect(pixmap.rect(), background);
    painter.setPen(QColor(0xe8, 0xee, 0xf4));
    QFont font = painter.font();
    font.setPixelSize(96);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("KVX"));
    return pixmap;
}

} // namespace

CSplashScreen::CSplashScreen(bool show)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Without `show` the widget stays hidden, with no picture and no event filter.
    if (!show)
        return;
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(StringTable::text(titleStringId));
    m_bmpSplash = splashPicture();
    setFixedSize(m_bmpSplash.size());
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    // Qualified because the parameter `show` hides the method's name. The repaint draws at once,
    // without waiting for the event loop.
    QWidget::show();
    repaint();
    qApp->installEventFilter(this);
}

CSplashScreen::~CSplashScreen() = default;

bool CSplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Child widgets get show events too, so only windows count. Returning false lets the event
    // reach its receiver.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->isWindow()) {
        qApp->removeEventFilter(this);
        hide();
    }
    return false;
}

void CSplashScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bmpSplash);
}
