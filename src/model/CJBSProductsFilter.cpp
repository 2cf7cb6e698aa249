/*
 * Translates between radio-button ids and catalogue ids, and derives EMC types and masks from the
 * stored level. Three static tables, one per button group, do the translation: the setters pass a
 * button id through its table, so that the stored choice is a button of its group, and the getters
 * expand that choice to catalogue ids. Class and sleeve ids come from the owner transit when there
 * is one, else from the filter's own fields.
 */
#include "model/CJBSProductsFilter.h"

#include "model/CJBSTransit.h"

#include <initializer_list>
#include <map>

namespace {

/// One group of radio buttons with its catalogue ids in both directions.
class RadioGroup {
public:
    struct Button {
        int radioId;
        std::vector<long> catalogueIds; // 0 stands for the null id
    };

    // The list must not be empty: its first button is read unconditionally and becomes the
    // no-choice button.
    RadioGroup(std::initializer_list<Button> buttons)
        : m_noChoiceRadioId(buttons.begin()->radioId)
    {
        for (const Button& button : buttons) {
            for (long value : button.catalogueIds) {
                const CDatabaseId id(value);
                m_idsByRadio.emplace(button.radioId, id);
                // emplace keeps an existing entry, so a catalogue id listed under two buttons
                // would translate back to the first of them.
                m_radioById.emplace(id, button.radioId);
            }
        }
    }

    /// The radio id to store for `radioId`: itself when it is a button, else no choice.
    int accepted(int radioId) const
    {
        return m_idsByRadio.count(radioId) ? radioId : m_noChoiceRadioId;
    }

    std::vector<CDatabaseId> ids(int radioId) const
    {
        std::vector<CDatabaseId> result;
        // The no-choice button has an entry too, the null id, so without this test the caller
        // would get a list holding one null id instead of an empty list.
        if (radioId == 0 || radioId == m_noChoiceRadioId)
            return result;
        // Entries with an equal key keep their insertion order, so 14533 yields 3, 8, 9.
        const auto range = m_idsByRadio.equal_range(radioId);
        for (auto it = range.first; it != range.second; ++it)
            result.push_back(it->second);
        return result;
    }

    std::vector<int> radioIds(const std::vector<CDatabaseId>& ids) const
    {
        std::vector<int> result;
        if (ids.empty()) {
            // A button appears once for each catalogue id it covers, and the no-choice button
            // comes first under the null id: installation types give 14530, 14531, 14532, 14533,
            // 14534, 14534, 14533, 14533.
            for (const auto& entry : m_radioById)
                result.push_back(entry.second);
            return result;
        }
        for (const CDatabaseId& id : ids) {
            // Ids without a button are skipped, and repeats are kept: installation types 3 and 8
            // give 14533 twice.
            const auto found = m_radioById.find(id);
            if (found != m_radioById.end())
                result.push_back(found->second);
        }
        return result;
    }

private:
    int m_noChoiceRadioId;
    std::multimap<int, CDatabaseId> m_idsByRadio;
    std::map<CDatabaseId, int, DatabaseIdLess> m_radioById;
};

// The buttons of the frame filter dialog and of the wizard's frame page; the first button
// of each group means that nothing is chosen.
const RadioGroup& installationTypes()
{
    static const RadioGroup group {
        { CJBSProductsFilter::NoInstallationTypeRadioId, { 0 } },
        { 14531, { 1 } },
        { 14532, { 2 } },
        { 14533, { 3, 8, 9 } },
        { 14534, { 5, 7 } },
    };
    return group;
}

const RadioGroup& materials()
{
    static const RadioGroup group {
        { CJBSProductsFilter::NoMaterialRadioId, { 0 } },
        { 14501, { 1, 7 } },
        { 14502, { 2 } },
        { 14503, { 3, 8 } },
        { 14504, { 4 } },
        { 14505, { 6, 5 } },
    };
    return group;
}

const RadioGroup& wallTypes()
{
    static const RadioGroup group {
        { CJBSProductsFilter::NoWallTypeRadioId, { 0 } },
        { 14516, { 1 } },
        { 14517, { 2 } },
        { 14518, { 3 } },
        { 14519, { 4 } },
        { 14520, { 5 } },
    };
    return group;
}

} // namespace

void CJBSProductsFilter::InitRadioIdMaps()
{
    // The results are ignored; the call itself constructs the function's static table.
    installationTypes();
    materials();
    wallTypes();
}

CDatabaseId CJBSProductsFilter::GetClassId() const
{
    // An owner wins even when its frame has a null class id; the filter's own id is not a fallback
    // for that.
    return m_ownerTransit ? m_ownerTransit->GetSealedFrame().GetClassId() : m_classId;
}

CDatabaseId CJBSProductsFilter::GetSleeveId() const
{
    return m_ownerTransit ? m_ownerTransit->GetSealedSleeve().GetSleeveId() : m_sleeveId;
}

void CJBSProductsFilter::setTypeFlag(std::uint32_t flag, bool on)
{
    if (on)
        m_typeFlags |= flag;
    else
        m_typeFlags &= ~flag;
}

void CJBSProductsFilter::SetEmc(bool emc)
{
    // Only this setter raises the changed flag; SetTypeFlags and CopyFrom write the EMC bit
    // without it.
    if (emc == IsEmc())
        return;
    m_changed = true;
    setTypeFlag(TypeEmc, emc);
}

int CJBSProductsFilter::GetEmcType() const
{
    if (!IsEmc())
        return 1;
    // Levels other than 0 and 1 pass through unchecked, whereas GetEmcTypeMask limits them to
    // 2..7.
    return m_emcLevel == 0 || m_emcLevel == 1 ? 2 : m_emcLevel;
}

int CJBSProductsFilter::GetEmcTypeMask() const
{
    if (!IsEmc())
        return 1;
    // Level 4 gives 1 << 3 = 8 and level 7 gives 64; a level outside 2..7 gets the mask of type 2.
    return m_emcLevel >= 2 && m_emcLevel <= 7 ? 1 << (m_emcLevel - 1) : 2;
}

void CJBSProductsFilter::NormalizeEmcLevel(int modulesType)
{
    if (modulesType == 1 && (m_emcLevel == 4 || m_emcLevel == 5))
        m_emcLevel = 1;
}

bool CJBSProductsFilter::HasEmcB() const
{
    // Without EMC the type is 1, so the answer is false whatever level is stored.
    const int type = GetEmcType();
    return type == 4 || type == 5 || type == 7;
}

bool CJBSProductsFilter::CanChooseEmcB(int modulesType) const
{
    if (!IsEmc())
        return false;
    const int type = GetEmcType();
    return modulesType != 1 || type == 6 || type == 7;
}

bool CJBSProductsFilter::SetInstallationTypeRadioId(int radioId)
{
    m_installationTypeRadioId = installationTypes().accepted(radioId);
    // Equality shows that the button was accepted: 14534 returns true, while 14501, a material
    // button, stores 14530 and returns false.
    return m_installationTypeRadioId == radioId;
}

bool CJBSProductsFilter::SetMaterialRadioId(int radioId)
{
    m_materialRadioId = materials().accepted(radioId);
    return m_materialRadioId == radioId;
}

bool CJBSProductsFilter::SetWallTypeRadioId(int radioId)
{
    m_wallTypeRadioId = wallTypes().accepted(radioId);
    return m_wallTypeRadioId == radioId;
}

std::vector<CDatabaseId> CJBSProductsFilter::GetInstallationTypeIds() const
{
    return installationTypes().ids(m_installationTypeRadioId);
}

std::vector<CDatabaseId> CJBSProductsFilter::GetMaterialIds() const
{
    return materials().ids(m_materialRadioId);
}

std::vector<CDatabaseId> CJBSProductsFilter::GetWallTypeIds() const
{
    return wallTypes().ids(m_wallTypeRadioId);
}

std::vector<int> CJBSProductsFilter::GetInstallationTypeRadioIds(
    const std::vector<CDatabaseId>& ids)
{
    return installationTypes().radioIds(ids);
}

std::vector<int> CJBSProductsFilter::GetMaterialRadioIds(const std::vector<CDatabaseId>& ids)
{
    return materials().radioIds(ids);
}

std::vector<int> CJBSProductsFilter::GetWallTypeRadioIds(const std::vector<CDatabaseId>& ids)
{
    return wallTypes().radioIds(ids);
}

void CJBSProductsFilter::CopyFrom(const CJBSProductsFilter& other, CJBSTransit* ownerTransit)
{
    m_ownerTransit = ownerTransit;
    SetWallTypeRadioId(other.m_wallTypeRadioId);
    SetInstallationTypeRadioId(other.m_installationTypeRadioId);
    SetMaterialRadioId(other.m_materialRadioId);
    m_typeFlags = other.m_typeFlags;
    // The derived type is copied, not the raw level: a source without EMC leaves level 1 here even
    // if it stored 6, and with EMC its levels 0 and 1 arrive as 2.
    m_emcLevel = other.GetEmcType();
    m_localProductPreferred = other.m_localProductPreferred;
}
