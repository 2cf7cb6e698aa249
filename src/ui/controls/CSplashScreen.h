#ifndef KVX_UI_CONTROLS_CSPLASHSCREEN_H
#define KVX_UI_CONTROLS_CSPLASHSCREEN_H

#include <QPixmap>
#include <QWidget>

/// The borderless window with the start-up picture that the application shows while the
/// program starts: sized to the picture, centred on the screen, kept above other windows
/// and never activated. It hides itself as soon as another window appears (a message during
/// start-up, the main window), which it would otherwise cover.
class CSplashScreen : public QWidget {
    Q_OBJECT
public:
    /// With `show` false nothing is shown: the object exists and stays hidden.
    explicit CSplashScreen(bool show);
    ~CSplashScreen() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_bmpSplash;
};

#endif
