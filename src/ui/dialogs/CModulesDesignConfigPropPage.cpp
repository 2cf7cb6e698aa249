/*
 * Lets the user set how modules are picked during auto-design, working directly on the state kept
 * in the shared property sheet. Activation loads the controls from the sheet, and leaving the page
 * writes back the deviation and the EMC level. The module-selection flag is written at the click,
 * and so is the diameter rule, which EnableDeviation stores together with the enabled state of the
 * deviation controls. Code that changes one of these must therefore keep the other in step.
 */
#include "ui/dialogs/CModulesDesignConfigPropPage.h"

#include "platform/NumberText.h"
#include "platform/StringTable.h"
#include "ui/dialogs/AutoDesignControls_p.h"
#include "ui/dialogs/CAutoDesignPropSheet.h"
#include "ui/dialogs/EmcLevelButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

using AutoDesignControls::place;

CModulesDesignConfigPropPage::CModulesDesignConfigPropPage(CAutoDesignPropSheet* sheet)
    : fw::CPropertyPage(QStringLiteral("Подбор модулей"))
    , m_sheet(sheet)
    , m_selectModules(place(
          new QCheckBox(QStringLiteral("Подбор подходящих модулей для уплотнения кабелей"), this),
          SelectModulesBox, QRect(7, 6, 300, 10)))
    , m_middleOfRange(place(
          new QRadioButton(QStringLiteral("&Диаметр кабеля/трубы в середине диапазона диаметров, "
                                          "разрешаемых модулем"),
              this),
          MiddleOfRangeRadio, QRect(17, 22, 315, 10)))
    // The text of two lines, since a button does not wrap its text.
    , m_upperDeviation(
          place(new QRadioButton(QStringLiteral("Д&иаметр кабеля + верхнее отклонение не превышает "
                                                "максимальный\nдиаметр, разрешаемый модулем"),
                    this),
              UpperDeviationRadio, QRect(17, 35, 315, 18)))
    , m_deviation(place(new QLineEdit(this), DeviationEdit, QRect(258, 57, 18, 12)))
    , m_variants(new QButtonGroup(this))
    , m_option(place(
          new QCheckBox(StringTable::text(OptionBox), this), OptionBox, QRect(29, 140, 200, 10)))
    , m_warning(AutoDesignControls::addWarning(this, Warning, QRect(7, 186, 320, 16)))
{
    // Radio buttons under one parent exclude each other by default, so the two rules and the EMC
    // variants each get their own group; otherwise picking a variant would uncheck the rule.
    auto* rules = new QButtonGroup(this);
    rules->addButton(m_middleOfRange);
    rules->addButton(m_upperDeviation);
    m_deviationControls = {
        place(new QLabel(
                  QStringLiteral("Д&опустимое верхнее отклонение диаметра кабеля/трубы:"), this),
            11792, QRect(29, 59, 226, 8)),
        m_deviation,
        place(new QLabel(QStringLiteral("%"), this), 11793, QRect(279, 59, 10, 8)),
        place(new QLabel(
                  QStringLiteral(
                      "Данная опция позволит системе подбирать модули меньших размеров и экономить "
                      "пространство размещения внутри рамы"),
                  this),
            11794, QRect(29, 72, 300, 18)),
    };
    // The casts rely on the order of the initializer above: index 0 and index 3 must stay QLabel
    // objects.
    static_cast<QLabel*>(m_deviationControls[0])->setBuddy(m_deviation);
    static_cast<QLabel*>(m_deviationControls[3])->setWordWrap(true);

    auto* emcLabel = place(new QLabel(QStringLiteral("&Тип EMC модулей:"), this), EmcLevelLabel,
        QRect(17, 96, 100, 8));
    m_emcControls[0] = emcLabel;
    int row = 0;
    // The rows lie 11 units apart, at y 107, 118 and 129. The increment of row also puts the
    // variants at indexes 1 to 3 of m_emcControls, between the label at 0 and the option at 4.
    for (const int id : { FirstVariantRadio, SecondVariantRadio, ThirdVariantRadio }) {
        auto* variant = place(
            new QRadioButton(StringTable::text(id), this), id, QRect(29, 107 + 11 * row, 150, 10));
        m_variants->addButton(variant, id);
        m_emcControls[++row] = variant;
    }
    emcLabel->setBuddy(m_variants->button(FirstVariantRadio));
    m_emcControls[4] = m_option;

    // The clicked signal is not sent by setChecked, so loading the controls in OnSetActive runs
    // none of these handlers.
    connect(m_selectModules, &QCheckBox::clicked, this,
        &CModulesDesignConfigPropPage::OnSelectModulesClicked);
    connect(m_middleOfRange, &QRadioButton::clicked, this, [this] { EnableDeviation(false); });
    connect(m_upperDeviation, &QRadioButton::clicked, this, [this] { EnableDeviation(true); });
}

bool CModulesDesignConfigPropPage::OnSetActive()
{
    const bool selectModules = m_sheet->selectModules;
    m_selectModules->setChecked(selectModules);
    updateWarning(selectModules);
    // Read into a local before EnableDeviation below writes the same field of the sheet.
    const bool middle = m_sheet->middleOfRange;
    m_middleOfRange->setChecked(middle);
    m_upperDeviation->setChecked(!middle);
    m_middleOfRange->setEnabled(selectModules);
    m_upperDeviation->setEnabled(selectModules);
    // With module selection off this stores the middle-of-range rule in the sheet, even if the
    // upper-deviation button is the one checked.
    EnableDeviation(selectModules && !middle);
    m_deviation->setMaxLength(2);
    const int deviation = CAutoDesignPropSheet::deviationInRange(m_sheet->upperDeviation);
    // Zero stands for no deviation and is shown as an empty box, which OnKillActive reads back as
    // 0.
    m_deviation->setText(deviation == 0 ? QString() : QString::number(deviation));
    ShowEmcLevel();
    ShowEmcLevelGroup(m_sheet->IsEmcRequired());
    return true;
}

bool CModulesDesignConfigPropPage::OnKillActive()
{
    // Clamped first, so that a number too long for an int still counts as out of range.
    const long long typed
        = NumberText::leadingInteger(m_deviation->text().toStdString()).value_or(0);
    // The bounds -1 and 100 lie just outside the accepted 1 to 99, so clamping never turns a bad
    // number into a good one: 45 stays 45, while -5 becomes -1 and is stored as 0.
    m_sheet->upperDeviation
        = CAutoDesignPropSheet::deviationInRange(int(std::clamp(typed, -1LL, 100LL)));
    StoreEmcLevel();
    return true;
}

void CModulesDesignConfigPropPage::OnSelectModulesClicked(bool on)
{
    // The new state is passed along because the sheet's own flag is updated only at the end of
    // this handler.
    updateWarning(on);
    m_middleOfRange->setEnabled(on);
    m_upperDeviation->setEnabled(on);
    // The radio buttons keep their check while disabled, so switching selection back on restores
    // the rule that was showing.
    EnableDeviation(on && m_upperDeviation->isChecked());
    m_sheet->selectModules = on;
}

void CModulesDesignConfigPropPage::EnableDeviation(bool enable)
{
    for (QWidget* control : m_deviationControls)
        control->setEnabled(enable);
    m_sheet->middleOfRange = !enable;
}

void CModulesDesignConfigPropPage::ShowEmcLevelGroup(bool show)
{
    for (QWidget* control : m_emcControls)
        control->setVisible(show);
}

void CModulesDesignConfigPropPage::ShowEmcLevel()
{
    EmcLevelButtons::Show(m_sheet->choice.emcLevel, *m_variants, *m_option);
}

void CModulesDesignConfigPropPage::StoreEmcLevel()
{
    // EmcLevelButtons does the mapping both ways, so Read here and Show in ShowEmcLevel must agree
    // on the same buttons and option.
    m_sheet->choice.emcLevel = EmcLevelButtons::Read(m_sheet->IsEmcRequired(), *m_variants, *m_option);
}

void CModulesDesignConfigPropPage::updateWarning(bool selectModules)
{
    m_warning->setVisible(m_sheet->selectFrame && !selectModules);
}
