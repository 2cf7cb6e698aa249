#include "ui/controls/DiameterList.h"

#include "platform/NumberText.h"
#include "platform/StringTable.h"

#include <QComboBox>

#include <cmath>

namespace DiameterList {

namespace {

const int unknownDiameterText = 40107;
const int suspectDiameterTip = 40151;

} // namespace

QString FormatDiameter(double diameter)
{
    return QString::number(diameter, 'f', 2);
}

void FillDefaultDiameters(QComboBox* box)
{
    box->clear();
    for (int diameter = 3; diameter < 100; ++diameter)
        box->addItem(FormatDiameter(diameter));
    for (int diameter = 100; diameter <= 580; diameter += 10)
        box->addItem(FormatDiameter(diameter));
    box->setCurrentIndex(0);
    box->setEnabled(true);
}

void SelectDiameter(QComboBox* box, double diameter)
{
    const QString text = FormatDiameter(diameter);
    int index = box->findText(text, Qt::MatchExactly);
    if (index < 0) {
        box->insertItem(0, text);
        index = 0;
    }
    box->setCurrentIndex(index);
}

QString DiameterCellText(double diameter)
{
    if (std::fabs(diameter) < 1e-6)
        return StringTable::text(unknownDiameterText);
    return FormatDiameter(diameter);
}

bool IsSuspectDiameter(double diameter)
{
    return std::fabs(diameter) < 2.999999;
}

QColor SuspectRowColour()
{
    return QColor(255, 125, 125);
}

QString DiameterTip(double diameter)
{
    return IsSuspectDiameter(diameter) ? StringTable::text(suspectDiameterTip) : QString();
}

bool IsPossibleDiameter(double diameter)
{
    return diameter >= 1e-6 && diameter <= LargestDiameter;
}

bool IsAcceptedDiameter(double diameter, bool markChosen)
{
    return IsPossibleDiameter(diameter) || (markChosen && diameter < 1e-6);
}

double ParseDiameter(const QString& text)
{
    // A magnitude beyond the range of doubles is read as infinity, below it as 0.
    const std::optional<NumberText::LeadingDouble> number = NumberText::leadingDouble(text.toStdString());
    return number ? number->value : 0.0;
}

} // namespace DiameterList
