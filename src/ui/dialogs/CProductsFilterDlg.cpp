/*
 * Builds the product filter form and keeps a working copy of the transit's filter in step with it.
 * The constructor copies the filter and creates the controls; OnInitDialog then ticks them from
 * that copy, so it has to run before the user works with the form. A click on a check box or radio
 * button is stored in the copy at once, and a click in one radio group also makes the catalogue
 * decide anew what the other group offers. The transit's own filter changes only when OnOK writes
 * the copy back through DoDataExchange.
 */
#include "ui/dialogs/CProductsFilterDlg.h"

#include "catalogue/CInstallations.h"
#include "catalogue/CWallTypes.h"
#include "db/CDRNStorage.h"
#include "fw/ControlId.h"
#include "model/CJBSTransit.h"
#include "ui/dialogs/ProductChoicePictures.h"
#include "ui/dialogs/RadioChoices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* pictureLabel(const QPixmap& picture, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    return label;
}

} // namespace

CProductsFilterDlg::CProductsFilterDlg(CDRNStorage* storage, CJBSTransit* transit, QWidget* parent)
    : fw::CDialog(parent)
    , m_storage(storage)
    , m_transit(transit)
    , m_wallTypes(new QButtonGroup(this))
    , m_installationTypes(new QButtonGroup(this))
    , m_ex(new QCheckBox(QStringLiteral("Ex"), this))
    , m_emc(new QCheckBox(QStringLiteral("EMC"), this))
    , m_fire(new QCheckBox(QStringLiteral("Огнестойкость"), this))
    , m_localProduct(new QCheckBox(QStringLiteral("Приоритет российской продукции"), this))
{
    // The transit is read here and written in DoDataExchange, so it must not be null and must
    // outlive the dialog. The null second argument leaves the working copy without an owning
    // transit.
    m_filter.CopyFrom(transit->GetUIConfig().GetProductsFilter(), nullptr);
    setWindowTitle(QStringLiteral("Подбор рамы"));

    // The same number becomes the object name and the control id; button() looks controls up by
    // the control id.
    const auto identify = [](QWidget* widget, int id) {
        widget->setObjectName(QString::number(id));
        fw::setControlId(widget, id);
    };
    identify(m_ex, ExCheck);
    identify(m_emc, EmcCheck);
    identify(m_fire, FireCheck);
    identify(m_localProduct, LocalProductCheck);
    // The signal must be clicked, which setChecked does not emit. With toggled, ticking m_ex in
    // OnInitDialog would run OnFlagsClicked while m_emc and m_fire are still blank and so
    // overwrite their stored values before they are read.
    for (QCheckBox* flag : { m_ex, m_emc, m_fire })
        connect(flag, &QCheckBox::clicked, this, &CProductsFilterDlg::OnFlagsClicked);
    connect(m_localProduct, &QCheckBox::clicked, this,
        [this](bool ticked) { m_filter.SetLocalProductPreferred(ticked); });

    // The position in these lists decides the radio id, and the filter stores that id, so the
    // order is part of the data. "Кирпичная стена" at index 3 gets 14515 + 3 = 14518; the six wall
    // texts fill 14515 to 14520, the five installation texts 14530 to 14534.
    const QStringList wallTexts { QStringLiteral("Тип стены не выбран"),
        QStringLiteral("Металлическая перегородка"), QStringLiteral("Бетонная стена"),
        QStringLiteral("Кирпичная стена"), QStringLiteral("Сендвич панель"),
        QStringLiteral("Стенка шкафа") };
    const QStringList installationTexts { QStringLiteral("Тип монтажа не выбран"),
        QStringLiteral("Приваривание"), QStringLiteral("Бетонирование"),
        QStringLiteral("Прикручивание"), QStringLiteral("Уплотнение в стене") };
    const auto radioColumn = [&](const QString& heading, QButtonGroup* group, int firstId,
                                 const QStringList& texts, const QPixmap& picture) {
        auto* column = new QGridLayout;
        column->addWidget(new QLabel(heading, this), 0, 0);
        for (int index = 0; index < texts.size(); ++index) {
            auto* radio = new QRadioButton(texts[index], this);
            identify(radio, firstId + index);
            group->addButton(radio, firstId + index);
            column->addWidget(radio, index + 1, 0);
        }
        auto* pictures = new QVBoxLayout;
        pictures->addWidget(pictureLabel(ProductChoicePictures::frame(), this));
        pictures->addWidget(pictureLabel(picture, this));
        pictures->addStretch();
        // The pictures stand beside the radio rows, which start at row 1 under the heading. With
        // six texts they span rows 1 to 6, and the empty row 7 takes the spare height, so the
        // buttons stay together at the top.
        column->addLayout(pictures, 1, 1, texts.size(), 1);
        column->setRowStretch(texts.size() + 1, 1);
        return column;
    };
    // idClicked, too, reports clicks and not setChecked, so the ticks OnInitDialog sets do not
    // come back as new choices.
    connect(m_wallTypes, &QButtonGroup::idClicked, this, &CProductsFilterDlg::OnWallTypeClicked);
    connect(m_installationTypes, &QButtonGroup::idClicked, this,
        &CProductsFilterDlg::OnInstallationTypeClicked);

    auto* flags = new QHBoxLayout;
    for (QCheckBox* flag : { m_ex, m_emc, m_fire })
        flags->addWidget(flag);
    flags->addStretch();
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    identify(line, 15012);
    auto* groups = new QHBoxLayout;
    groups->addLayout(radioColumn(
        QStringLiteral("Тип стены:"), m_wallTypes, FirstWallTypeRadio, wallTexts, ProductChoicePictures::wall()));
    groups->addSpacing(12);
    groups->addLayout(radioColumn(QStringLiteral("Тип монтажа:"), m_installationTypes,
        FirstInstallationTypeRadio, installationTexts, ProductChoicePictures::mounting()));
    auto* ok = new QPushButton(QStringLiteral("&Применить"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Закрыть"), this);
    identify(ok, OkButton);
    identify(cancel, CancelButton);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CProductsFilterDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CProductsFilterDlg::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_localProduct);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(flags);
    layout->addWidget(line);
    layout->addLayout(groups, 1);
    layout->addLayout(bottom);
}

QAbstractButton* CProductsFilterDlg::button(int id) const
{
    // A null child stays null through the cast, and a child that is no button, such as the
    // separator line, gives null as well.
    return qobject_cast<QAbstractButton*>(fw::childWithControlId(this, id));
}

bool CProductsFilterDlg::OnInitDialog()
{
    // The result is used unchecked: the ids in the filter must be among those the constructor gave
    // to the radio buttons. Ticking one button unticks the others of its exclusive group.
    button(m_filter.GetInstallationTypeRadioId())->setChecked(true);
    button(m_filter.GetWallTypeRadioId())->setChecked(true);
    // The groups are restricted by the stored choices, which stay as they are: a stored pair
    // the catalogue does not combine shows "not chosen" in a group but keeps both choices.
    if (!m_filter.GetInstallationTypeIds().empty())
        offerWallTypes();
    // With no wall type stored there is nothing to restrict by, and the installation types stay as
    // they were built.
    if (!m_filter.GetWallTypeIds().empty())
        offerInstallationTypes();
    m_ex->setChecked(m_filter.IsEx());
    m_emc->setChecked(m_filter.IsEmc());
    m_fire->setChecked(m_filter.IsFireResistant());
    OnFlagsClicked();
    m_localProduct->setChecked(m_filter.IsLocalProductPreferred());
    return true;
}

void CProductsFilterDlg::OnOK()
{
    DoDataExchange(true);
    fw::CDialog::OnOK();
}

void CProductsFilterDlg::OnWallTypeClicked()
{
    // checkedId() is -1 when no button of the group is ticked; the filter then gets 0. The choice
    // has to be stored before the offer, which queries the catalogue with m_filter.
    m_filter.SetWallTypeRadioId(std::max(m_wallTypes->checkedId(), 0));
    offerInstallationTypes();
}

// Works from m_filter alone. The last argument of Offer is the stored id and not the button ticked
// at the moment, so a choice now shown as "not chosen" can be ticked again once the wall type
// allows it.
void CProductsFilterDlg::offerInstallationTypes()
{
    CInstallations installations(m_storage);
    const std::vector<CDatabaseId> allowed = installations.GetAllowedInstallationTypeIds(m_filter);
    // An empty list would stand for every button.
    RadioChoices::Offer(m_installationTypes, CJBSProductsFilter::NoInstallationTypeRadioId,
        allowed.empty() ? std::vector<int>()
                        : CJBSProductsFilter::GetInstallationTypeRadioIds(allowed),
        m_filter.GetInstallationTypeRadioId());
}

void CProductsFilterDlg::OnInstallationTypeClicked()
{
    m_filter.SetInstallationTypeRadioId(std::max(m_installationTypes->checkedId(), 0));
    offerWallTypes();
}

void CProductsFilterDlg::offerWallTypes()
{
    CWallTypes wallTypes(m_storage);
    const std::vector<CDatabaseId> allowed = wallTypes.GetAllowedWallTypeIds(m_filter);
    // The same guard as in offerInstallationTypes: if the catalogue allows nothing, Offer gets an
    // empty id list instead of one naming every button.
    RadioChoices::Offer(m_wallTypes, CJBSProductsFilter::NoWallTypeRadioId,
        allowed.empty() ? std::vector<int>() : CJBSProductsFilter::GetWallTypeRadioIds(allowed),
        m_filter.GetWallTypeRadioId());
}

// One handler serves the three boxes and stores all of them, whichever was clicked. The local
// product box is not among them; its own lambda in the constructor stores it.
void CProductsFilterDlg::OnFlagsClicked()
{
    m_filter.SetEx(m_ex->isChecked());
    m_filter.SetEmc(m_emc->isChecked());
    m_filter.SetFireResistant(m_fire->isChecked());
}

void CProductsFilterDlg::DoDataExchange(bool saving)
{
    // Loading needs no work here, since OnInitDialog fills the controls.
    if (!saving)
        return;
    // The transit stays the owner, so that later installation and sleeve queries still see
    // its frame class and sleeve.
    m_transit->GetUIConfig().GetProductsFilter().CopyFrom(m_filter, m_transit);
}
