/*
 * Backs the import tests with a progress dialog that can cancel a run at a chosen moment and with
 * short readers of what an import stored. The database readers build their SQL with FormatSql,
 * look at the first row only and keep -1 when there is none. The project readers flatten cables
 * and transits into string lists, so a test compares a whole result in one expectation. A mark
 * must be added before its diameter or count is read back.
 */
#include "ImportEngineFixture.h"

#include "catalogue/CMarksRecordset.h"
#include "db/SqlTemplate.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"

void ScriptedProgress::SetText(const QString& text)
{
    // Texts that arrive after cancellation are dropped, so the list ends with the last one
    // reported before it.
    if (!cancelled)
        texts.append(text);
}

void ScriptedProgress::SetPos(int position)
{
    if (cancelled)
        return;
    positions.push_back(position);
    // The move that reaches the limit is still recorded: with cancelAfterMoves 2, the second call
    // stores its position and cancels, and a third is ignored.
    if (cancelAfterMoves > 0 && static_cast<int>(positions.size()) == cancelAfterMoves)
        cancelled = true;
}

PreviewRows previewRows(const std::vector<QStringList>& rows)
{
    PreviewRows preview;
    int number = 0;
    for (const QStringList& cells : rows) {
        CPreviewString row;
        // List cells count from 0 and preview columns from 1, so cell 0 goes to column 1.
        for (int column = 0; column < cells.size(); ++column)
            row.SetAt(column + 1, cells[column]);
        // Incremented before use, so the first row gets key 1, the header's place.
        preview.emplace(++number, row);
    }
    return preview;
}

ImportEngineFixture::ImportEngineFixture() = default;

CDatabaseId ImportEngineFixture::addMark(const QString& name, const QString& veins, double diameter)
{
    CMarksRecordset marks(&m_db, /*cables=*/true);
    EXPECT_TRUE(marks.OpenAll());
    // A failed expectation does not stop the function, so the lookup below still runs.
    EXPECT_EQ(marks.AddMark(name, CDatabaseId(), diameter, true, true, veins), 0);
    return marks.FindByNameVeins(name, veins);
}

double ImportEngineFixture::storedDiameter(const QString& name, const QString& veins)
{
    QString sql;
    FormatSql(sql,
        QStringLiteral("select ExternalDiameter from MarksCables where Name = {*} and Veins = {*}"),
        name, veins);
    const auto rows = open(sql);
    double diameter = -1.0;
    if (!rows->IsEOF())
        rows->GetDouble(QStringLiteral("ExternalDiameter"), diameter);
    return diameter;
}

long ImportEngineFixture::storedMarks(const QString& name)
{
    QString where;
    FormatSql(where, QStringLiteral("Name = {*}"), name);
    return count(QStringLiteral("MarksCables"), where);
}

long ImportEngineFixture::storedTypeValue(const QString& name, const QString& column)
{
    QString sql;
    FormatSql(sql, QStringLiteral("select * from CablesTypes where Name = {*}"), name);
    const auto rows = open(sql);
    long value = -1;
    if (!rows->IsEOF())
        rows->GetLong(column, value);
    return value;
}

QStringList ImportEngineFixture::journalIds(const CJBSProject& project)
{
    QStringList ids;
    const CJBSProjectCablesPipes& cables = project.GetCablesPipes();
    for (auto it = cables.Begin(); it != cables.End(); ++it)
        ids.append(it->second->GetJournalId());
    // Sorting keeps the result independent of the container's iteration order.
    ids.sort();
    return ids;
}

QStringList ImportEngineFixture::transitNames(const CJBSProject& project)
{
    QStringList names;
    const CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i)
        names.append(transits.GetAt(i)->GetName());
    return names;
}

QStringList ImportEngineFixture::transitCables(const CJBSProject& project, const QString& name)
{
    QStringList ids;
    const CJBSTransit* transit = project.FindTransitByName(name);
    // A marker entry tells a missing transit from one whose cable list is empty.
    if (!transit)
        return { QStringLiteral("<no transit %1>").arg(name) };
    for (int i = 0; i < transit->GetCablesPipes().GetCount(); ++i)
        ids.append(transit->GetCablesPipes().GetAt(i)->GetJournalId());
    return ids;
}
