#include "ui/controls/DiameterList.h"

#include <QComboBox>

namespace DiameterList {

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

} // namespace DiameterList
