/*
 * Converts between a reserve in percent and the text of an editable combo box. parse holds the
 * rules for typed text, and read adds the message and the fallback of 0. fillChoices has to run
 * before select, because it clears the list and with it any entry select inserted.
 */
#include "ui/views/PackingPlanReserve.h"

#include "platform/MessageService.h"
#include "platform/NumberText.h"

#include <QComboBox>

namespace PackingPlanReserve {

namespace {

const int invalidReserveText = 14536;
const double largestReserve = 100.0;

bool isDigitsAndPoints(const QString& text)
{
    // Letting only these characters through keeps signs and exponents from the number reader, so
    // the result is not negative.
    for (const QChar c : text) {
        if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    }
    return true;
}

} // namespace

std::optional<double> parse(const QString& text, double empty)
{
    if (text.isEmpty())
        return empty;
    if (!isDigitsAndPoints(text))
        return std::nullopt;
    // The number the text starts with: "1.5.2" reads 1.5, a lone "." reads 0.
    const std::optional<NumberText::LeadingDouble> leading
        = NumberText::leadingDouble(text.toStdString());
    const double value = leading ? leading->value : 0.0;
    // The limit itself is accepted: "100" gives 100, "100.01" gives nothing.
    if (value > largestReserve)
        return std::nullopt;
    return value;
}

double read(const QComboBox* combo, double empty)
{
    if (const std::optional<double> reserve = parse(combo->currentText(), empty))
        return *reserve;
    MessageService::current().message(invalidReserveText, MessageService::Icon::Stop);
    return 0.0;
}

void fillChoices(QComboBox* combo)
{
    combo->clear();
    for (int percent = 0; percent <= 100; ++percent)
        combo->addItem(NumberText::fixedQ(percent, 2));
    combo->setEnabled(true);
}

void select(QComboBox* combo, double value)
{
    // The match is by text: 12 finds "12.00" at index 12, while 12.5 becomes "12.50", which is not
    // listed and goes in at index 0.
    const QString text = NumberText::fixedQ(value, 2);
    int index = combo->findText(text, Qt::MatchExactly);
    if (index < 0) {
        combo->insertItem(0, text);
        index = 0;
    }
    combo->setCurrentIndex(index);
}

} // namespace PackingPlanReserve
