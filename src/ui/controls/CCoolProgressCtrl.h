#ifndef KVX_UI_CONTROLS_CCOOLPROGRESSCTRL_H
#define KVX_UI_CONTROLS_CCOOLPROGRESSCTRL_H

#include <QProgressBar>
#include <QString>

/// A progress bar that paints itself: the done part in the highlight colour, the rest in the
/// button face, and the percentage written across the middle in colours that read over both.
/// The range runs from 0 to the bound given to SetMax().
class CCoolProgressCtrl : public QProgressBar {
    Q_OBJECT
public:
    explicit CCoolProgressCtrl(QWidget* parent = nullptr);

    /// The range 0 .. `upper`.
    void SetMax(int upper);
    /// The part done at `position` of `upper`: 0 for a bound of 0, which has no part done.
    static double Fraction(int position, int upper);
    /// The percentage shown: the whole percent of the fraction, cut, followed by '%'.
    static QString PercentText(double fraction);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The fraction painted last.
    double m_dFraction = 0;
};

#endif
