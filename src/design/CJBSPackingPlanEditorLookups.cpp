/*
 * Looks up catalogue modules to build a menu of them, to give one module's width and to compose a
 * module's tooltip. Each method opens recordsets of its own, so no cursor is shared between calls;
 * what links them is the module id in a menu entry, which GetFillerWidth can find again under the
 * same solid flag.
 */
#include "design/CJBSPackingPlan.h"

#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <QStringList>

CJBSPackingPlan::FillerMenu* CJBSPackingPlan::FillFillerMenu(
    bool solid, FillerMenu* menu, int firstId)
{
    if (!m_transit || !menu)
        return nullptr;
    CSealingModules spares(m_database);
    CSealingModules fillers(m_database);
    // Both catalogues have to open although only one is listed. If either fails, the menu goes
    // back unchanged; null means no transit, no menu or no rows.
    if (!OpenSpareModules(spares) || !OpenFillerModules(fillers, /*noSpecial=*/true))
        return menu;
    CSealingModules& chosen = solid ? fillers : spares;
    if (chosen.IsEOF())
        return nullptr;
    const bool ex = isEx();
    // Ids follow the row order: with firstId 100, the third row gets 102.
    for (int i = 0; !chosen.IsEOF(); chosen.MoveNext(), ++i) {
        menu->push_back(
            { chosen.GetDisplayName(CDatabaseId(), ex), firstId + i, chosen.GetSealingModuleId() });
    }
    return menu;
}

double CJBSPackingPlan::GetFillerWidth(bool solid, const CDatabaseId& moduleId)
{
    if (!m_transit)
        return 0.0;
    CSealingModules spares(m_database);
    CSealingModules fillers(m_database);
    if (!OpenSpareModules(spares) || !OpenFillerModules(fillers, /*noSpecial=*/true))
        return 0.0;
    CSealingModules& chosen = solid ? fillers : spares;
    double width = 0.0;
    double height = 0.0;
    // An id that is not found and a row without a size both give 0.
    if (!chosen.FindBySealingModuleId(moduleId) || !chosen.GetExternalXY(width, height, CDatabaseId()))
        return 0.0;
    return width;
}

QString CJBSPackingPlan::GetModuleTooltip(
    const CJBSSealedModule* module, const QString& caption, const QString& header)
{
    if (!m_transit || !module)
        return QString();
    CSealingModules fillers(m_database);
    CSealingModules classModules(m_database);
    if (!OpenFillerModules(fillers, /*noSpecial=*/true) || !OpenModulesForClass(classModules))
        return QString();
    // A module without cable places is named from the fillers, any other from the modules of the
    // class.
    CSealingModules& names = module->GetCablesPlacesNum() < 1 ? fillers : classModules;
    QString text = caption + QLatin1Char(' ') + names.GetDisplayName(module->GetComponentId(), isEx());

    QStringList journalIds;
    module->GetCables().GetJournalIds(journalIds);
    bool anyJournalId = false;
    QString cableList = header;
    // Blank ids keep their number: "" and "A7" give "1. " and "2. A7". If all are blank, the
    // header is dropped too.
    for (int k = 0; k < journalIds.size(); ++k) {
        anyJournalId = anyJournalId || !journalIds[k].isEmpty();
        cableList += QLatin1Char('\n') + QString::number(k + 1) + QStringLiteral(". ") + journalIds[k];
    }
    if (anyJournalId)
        text += QLatin1Char('\n') + cableList;
    return text;
}
