/*
 * Formats, lists, checks and parses diameters. The combo boxes hold formatted text and no numbers,
 * so filling and selecting must both go through FormatDiameter() to agree. Typed text is read in
 * one of two ways: ParseDiameter() and the functions built on it take a leading number and ignore
 * what follows, while ParseWholeDiameter() refuses a text that has anything besides the number.
 */
#include "ui/controls/DiameterList.h"

#include "platform/NumberText.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QLocale>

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

QString DefaultDiameterText()
{
    return FormatDiameter(3);
}

void SelectDiameter(QComboBox* box, double diameter)
{
    // Entries are compared as text, so diameters equal to two decimals share one: 12.004 becomes
    // "12.00" and selects the entry of 12.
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
    // The limit lies a little under 3 so that a 3 with a small rounding error is not flagged:
    // 2.9999995 passes, 2.99 is suspect.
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
    return IsPossibleCableDiameter(diameter);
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

std::optional<double> ParseTypedDiameter(const QString& text, const QString& decimalPoint)
{
    // Blanks, a sign and the whole digits; a comma there with a digit after it is a decimal comma.
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    if (at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-')))
        ++at;
    const qsizetype digits = at;
    while (at < text.size() && text.at(at) >= QLatin1Char('0') && text.at(at) <= QLatin1Char('9'))
        ++at;
    // For "12,5" the digits end at index 2, where a comma with a 5 after it makes a decimal comma.
    // "12," and ",5" do not qualify and go to ParseDiameter() as they are. The length is tested
    // before the characters, so no index runs past the end.
    const bool decimalComma = at > digits && at + 1 < text.size() && text.at(at) == QLatin1Char(',')
        && text.at(at + 1) >= QLatin1Char('0') && text.at(at + 1) <= QLatin1Char('9');
    if (!decimalComma)
        return ParseDiameter(text);
    if (decimalPoint != QStringLiteral(","))
        return std::nullopt;
    // Only the comma changes, so blanks, sign and trailing text are still handled by
    // ParseDiameter(): "12,5 мм" becomes "12.5 мм" and gives 12.5.
    QString withPoint = text;
    withPoint[at] = QLatin1Char('.');
    return ParseDiameter(withPoint);
}

double ParseFieldDiameter(const QString& text)
{
    return ParseTypedDiameter(text, QLocale().decimalPoint()).value_or(std::nan(""));
}

std::optional<double> ParseWholeDiameter(const QString& text, const QString& decimalPoint)
{
    QString number = text.trimmed();
    const bool decimalComma = decimalPoint == QStringLiteral(",")
        && number.count(QLatin1Char(',')) == 1 && !number.contains(QLatin1Char('.'));
    if (decimalComma)
        number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool read = false;
    const double diameter = number.toDouble(&read);
    if (!read || !std::isfinite(diameter))
        return std::nullopt;
    return diameter;
}

} // namespace DiameterList
