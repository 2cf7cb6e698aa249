/*
 * Asks how a drawing is to be printed: at its own size or fitted to a listed paper format, with
 * access to the printer's page set-up. Ticking the fit box fills the format list, and each change
 * of selection goes through OnFormatSelected(), which records the index and recolours the box. The
 * set-up button is redrawn separately from the printer's current orientation. Both warnings
 * compare against the drawing's orientation, which is fixed at construction. The selected index
 * refers directly to the Formats() table, so list order and table order must agree.
 */
#include "ui/dialogs/CDxfPrintDialog.h"

#include "platform/StringTable.h"
#include "ui/controls/CTransparentBitmapButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

/// The line of a format in the box: name, width and height.
constexpr int formatLineId = 11508;

const QString setupLabel = QStringLiteral("Настройка принтера...");

/// A picture of the set-up button in the button's four grey tones, its label black, or red
/// as a warning; sunken while pressed, with a dotted frame while focused.
QImage setupPicture(bool warning, bool pressed, bool focused)
{
    const QSize size(150, 24);
    QImage face(size, QImage::Format_RGB32);
    face.fill(QColor(192, 192, 192));
    QPainter painter(&face);
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    // Light comes from the top left: the upper and left edges are white and the lower and right
    // ones dark. Swapping the two pens makes the button look sunken.
    painter.setPen(pressed ? dark : light);
    painter.drawLine(0, 0, size.width() - 1, 0);
    painter.drawLine(0, 0, 0, size.height() - 1);
    painter.setPen(pressed ? light : dark);
    painter.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
    painter.drawLine(size.width() - 1, 0, size.width() - 1, size.height() - 1);
    QFont font = painter.font();
    // Smoothed glyph edges would bring in blended colours that the five-entry palette below does
    // not contain.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(warning ? QColor(255, 0, 0) : QColor(0, 0, 0));
    // The 150 by 24 face leaves a text area of 144 by 18; when pressed, the label moves one pixel
    // right and down with the sunken edge.
    const QRect text = face.rect().adjusted(3, 3, -3, -3).translated(pressed ? QPoint(1, 1) : QPoint());
    painter.drawText(text, Qt::AlignCenter, setupLabel);
    if (focused) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // An outline drawn with a one-pixel pen extends one pixel beyond the rectangle's width and
        // height, hence -4: a rectangle of 143 by 17 covers the same 144 by 18 pixels as the
        // unpressed text area.
        painter.drawRect(face.rect().adjusted(3, 3, -4, -4));
    }
    painter.end();
    // In the grey palette the button's colours take the place of the greys.
    const QList<QRgb> palette { qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(255, 255, 255),
        qRgb(255, 0, 0) };
    // ThresholdDither takes the closest palette colour for each pixel instead of scattering dots.
    return face.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

} // namespace

// The position in this table is also the item index in the format box and the value of
// GetSelectedFormat(), so reordering entries changes what a stored index means. Upright formats
// have even indexes and their turned forms the odd ones that follow: 2 is 297 by 420, 3 is 420 by
// 297.
const std::array<CDxfPrintDialog::PaperFormat, 10>& CDxfPrintDialog::Formats()
{
    static const std::array<PaperFormat, 10> formats { {
        { 11537, 210, 297, false },
        { 11538, 297, 210, true },
        { 11539, 297, 420, false },
        { 11540, 420, 297, true },
        { 11541, 420, 594, false },
        { 11542, 594, 420, true },
        { 11543, 594, 841, false },
        { 11544, 841, 594, true },
        { 11545, 841, 1189, false },
        { 11546, 1189, 841, true },
    } };
    return formats;
}

CDxfPrintDialog::CDxfPrintDialog(bool drawingIsLandscape, bool fitInitially, QPrinter* printer, QWidget* parent)
    : fw::CDialog(parent)
    , m_fit(new QCheckBox(QStringLiteral("Вписать чертёж в формат листа"), this))
    , m_formats(new QComboBox(this))
    , m_setup(new CTransparentBitmapButton(this))
    , m_printer(printer)
    , m_drawingIsLandscape(drawingIsLandscape)
    , m_fitInitially(fitInitially)
{
    setWindowTitle(QStringLiteral("Печать чертежа"));
    m_fit->setObjectName(QString::number(FitCheck));
    m_formats->setObjectName(QString::number(FormatCombo));
    m_setup->setObjectName(QString::number(SetupButton));
    m_formats->setEnabled(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDxfPrintDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDxfPrintDialog::reject);
    connect(m_fit, &QCheckBox::clicked, this, &CDxfPrintDialog::OnFitFormatClicked);
    connect(m_formats, &QComboBox::currentIndexChanged, this, &CDxfPrintDialog::OnFormatSelected);
    connect(m_setup, &QAbstractButton::clicked, this, &CDxfPrintDialog::OnSetupClicked);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fit);
    layout->addWidget(m_formats);
    layout->addWidget(m_setup, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
}

QSizeF CDxfPrintDialog::GetSelectedSize() const
{
    // Without a format the result is a default QSizeF, whose isEmpty() is true; callers can test
    // that instead of the index.
    if (m_selectedFormat < 0)
        return QSizeF();
    const PaperFormat& format = Formats()[m_selectedFormat];
    return QSizeF(format.width, format.height);
}

bool CDxfPrintDialog::OnInitDialog()
{
    fw::CDialog::OnInitDialog();
    UpdateSetupButton();
    if (m_fitInitially) {
        m_fit->setChecked(true);
        // setChecked() does not emit clicked, so the handler has to be called by hand to fill the
        // list.
        OnFitFormatClicked();
    }
    return true;
}

void CDxfPrintDialog::OnFitFormatClicked()
{
    const bool fit = m_fit->isChecked();
    m_formats->setEnabled(fit);
    // Clearing and filling would otherwise emit currentIndexChanged and run OnFormatSelected() on
    // a half-built list. The blocker lasts to the end of the method, which is why the handler is
    // called explicitly at the end.
    const QSignalBlocker quiet(m_formats);
    m_formats->clear();
    if (fit) {
        for (const PaperFormat& format : Formats())
            m_formats->addItem(StringTable::text(formatLineId)
                                   .arg(StringTable::text(format.nameId))
                                   .arg(format.width)
                                   .arg(format.height));
        m_formats->setCurrentIndex(0);
    }
    // With the box unticked the list is empty, so this records index -1, meaning the sheet's own
    // size.
    OnFormatSelected();
}

void CDxfPrintDialog::OnFormatSelected()
{
    m_selectedFormat = m_formats->currentIndex();
    updateFormatColours();
}

void CDxfPrintDialog::updateFormatColours()
{
    // The index test must come first, since -1 cannot index the table. For an upright drawing,
    // index 1 (297 by 210, turned) gives a warning and index 0 does not.
    const bool warning = m_selectedFormat >= 0
        && IsOrientationMismatch(Formats()[m_selectedFormat].landscape, m_drawingIsLandscape);
    // Starting from the style's standard palette drops the red of an earlier mismatch.
    QPalette colours = m_formats->style()->standardPalette();
    if (warning) {
        colours.setColor(QPalette::Text, QColor(255, 0, 0));
        colours.setColor(QPalette::ButtonText, QColor(255, 0, 0));
    }
    m_formats->setPalette(colours);
}

void CDxfPrintDialog::OnSetupClicked()
{
    if (!m_printer)
        return;
    QPageSetupDialog setup(m_printer, this);
    setup.exec();
    // Runs whatever way the set-up ended, as the pictures depend only on the printer's present
    // orientation.
    UpdateSetupButton();
}

void CDxfPrintDialog::UpdateSetupButton()
{
    // No printer counts as upright paper, so a landscape drawing then shows the warning and an
    // upright one does not.
    const bool paperLandscape = m_printer && m_printer->pageLayout().orientation() == QPageLayout::Landscape;
    m_setupWarning = IsOrientationMismatch(paperLandscape, m_drawingIsLandscape);
    m_setup->SetBitmaps(setupPicture(m_setupWarning, false, false), setupPicture(m_setupWarning, true, false),
        setupPicture(m_setupWarning, false, true));
    m_setup->setFixedSize(m_setup->sizeHint());
}
