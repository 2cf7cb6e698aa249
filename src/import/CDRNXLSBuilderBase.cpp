/*
 * Supplies a builder's default steps, which do nothing and report success, and the question put to
 * the user before a diameter is overwritten. An answer given for all is kept in m_applyToAll and
 * m_answer and reused by later calls.
 */
#include "import/CDRNXLSBuilderBase.h"

#include "platform/MessageService.h"
#include "platform/StringTable.h"

namespace {

/// "Марка %s уже существует в базе данных с диаметром %.2f. Перезаписать её с диаметром %.2f?"
constexpr int DiameterQuestionText = 40150;

/// The question text with its placeholders "%s", "%.2f" and "%.2f" filled in order.
QString diameterQuestion(const QString& fullName, double reference, double diameter)
{
    QString text = StringTable::text(DiameterQuestionText);
    // Replaces the first match only, so the order of the calls matters: with 10.5 and 12, the
    // first "%.2f" becomes "10.50" and the next call finds the remaining one for "12.00". A
    // missing placeholder is skipped.
    const auto fill = [&text](const QString& placeholder, const QString& value) {
        const qsizetype at = text.indexOf(placeholder);
        if (at >= 0)
            text.replace(at, placeholder.size(), value);
    };
    fill(QStringLiteral("%s"), fullName);
    fill(QStringLiteral("%.2f"), QString::number(reference, 'f', 2));
    fill(QStringLiteral("%.2f"), QString::number(diameter, 'f', 2));
    return text;
}

} // namespace

CDRNXLSBuilderBase::~CDRNXLSBuilderBase() = default;

bool CDRNXLSBuilderBase::Init()
{
    return true;
}

bool CDRNXLSBuilderBase::Finish(bool)
{
    return true;
}

bool CDRNXLSBuilderBase::AddRecord(const DRNXLSRecord&)
{
    return true;
}

bool CDRNXLSBuilderBase::DiffersFromReference(double reference, double diameter)
{
    // The new diameter is rounded to float first, so digits beyond float precision do not reach
    // the comparison.
    return diametersDiffer(reference, static_cast<float>(diameter));
}

bool CDRNXLSBuilderBase::ConfirmDiameterChange(
    const QString& name, const QString& veins, double reference, double diameter)
{
    if (m_applyToAll)
        return m_answer;
    const MessageService::ApplyToAllAnswer reply = MessageService::current().askApplyToAll(
        diameterQuestion(name + QLatin1Char(' ') + veins, reference, diameter));
    m_applyToAll = reply.applyToAll;
    // Any reply other than Yes counts as a refusal.
    m_answer = reply.answer == MessageService::Answer::Yes;
    return m_answer;
}
