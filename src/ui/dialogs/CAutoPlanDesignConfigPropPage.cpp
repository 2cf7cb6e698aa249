/*
 * Shows and changes three values of the sheet's working copy: the placement step, the placement
 * type and the filling. OnSetActive loads the controls from the sheet, and from then on the
 * connected slots write a user's change straight back. The warning depends also on the frame and
 * module steps, which this page does not set, so it is worked out again at each activation.
 */
#include "ui/dialogs/CAutoPlanDesignConfigPropPage.h"

#include "platform/StringTable.h"
#include "ui/dialogs/AutoDesignControls_p.h"
#include "ui/dialogs/CAutoDesignPropSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

using AutoDesignControls::place;

namespace {

/// Items of the two lists: sequential (data 1) and parallel (2) placement; spare (1) and
/// solid (2) filler modules.
enum : int { SequentialText = 14063, ParallelText = 14064, SpareText = 14067, SolidText = 14068 };

} // namespace

CAutoPlanDesignConfigPropPage::CAutoPlanDesignConfigPropPage(CAutoDesignPropSheet* sheet)
    : fw::CPropertyPage(QStringLiteral("Размещ. модулей"))
    , m_sheet(sheet)
    , m_placeModules(
          place(new QCheckBox(QStringLiteral("Размещение модулей на плане размещения"), this),
              PlaceModulesBox, QRect(7, 6, 300, 10)))
    , m_placementTypes(place(new QComboBox(this), PlacementTypeList, QRect(170, 22, 130, 12)))
    , m_fillings(place(new QComboBox(this), FillingList, QRect(170, 40, 130, 12)))
    , m_warning(AutoDesignControls::addWarning(this, Warning, QRect(7, 186, 320, 16)))
{
    place(new QLabel(QStringLiteral("&Тип размещения:"), this), 14057, QRect(17, 24, 150, 8))
        ->setBuddy(m_placementTypes);
    place(new QLabel(QStringLiteral("&Заполнение свободного пространства:"), this), 14060,
        QRect(17, 42, 150, 8))
        ->setBuddy(m_fillings);
    connect(m_placeModules, &QCheckBox::clicked, this,
        &CAutoPlanDesignConfigPropPage::OnPlaceModulesClicked);
    // The flags follow the item chosen, so that choosing the item already chosen changes nothing.
    connect(m_placementTypes, &QComboBox::currentIndexChanged, this,
        [this] { m_sheet->choice.sequential = m_placementTypes->currentData().toInt() == 1; });
    connect(m_fillings, &QComboBox::currentIndexChanged, this,
        [this] { m_sheet->choice.solid = m_fillings->currentData().toInt() == 2; });
}

bool CAutoPlanDesignConfigPropPage::OnSetActive()
{
    const bool placeModules = m_sheet->placeModules;
    m_placeModules->setChecked(placeModules);
    // The flags become item data here and are turned back in the constructor's lambdas, so both
    // places must agree: sequential is 1 and parallel 2, spare is 1 and solid 2.
    fillChoice(m_placementTypes, SequentialText, ParallelText, m_sheet->choice.sequential ? 1 : 2);
    fillChoice(m_fillings, SpareText, SolidText, m_sheet->choice.solid ? 2 : 1);
    m_placementTypes->setEnabled(placeModules);
    m_fillings->setEnabled(placeModules);
    updateWarning(placeModules);
    return true;
}

void CAutoPlanDesignConfigPropPage::OnPlaceModulesClicked(bool on)
{
    m_placementTypes->setEnabled(on);
    m_fillings->setEnabled(on);
    // The new state is passed as an argument because the sheet's own flag is stored one line
    // later.
    updateWarning(on);
    m_sheet->placeModules = on;
}

void CAutoPlanDesignConfigPropPage::fillChoice(QComboBox* list, int first, int second, int selected)
{
    // Without the blocker, refilling would emit currentIndexChanged and the lambdas would write
    // passing values into the sheet. After clear, for example, currentData reads as 0 and
    // sequential would turn false for a moment.
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItem(StringTable::text(first), 1);
    list->addItem(StringTable::text(second), 2);
    // Data 2 is the second item, index 1; a value other than 2 falls back to the first.
    list->setCurrentIndex(selected == 2 ? 1 : 0);
}

void CAutoPlanDesignConfigPropPage::updateWarning(bool placeModules)
{
    m_warning->setVisible(placeModules && !m_sheet->selectModules && !m_sheet->selectFrame);
}
