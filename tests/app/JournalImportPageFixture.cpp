/*
 * Drives the import page of the running program for the journal tests, from writing a journal into
 * a temporary folder to counting what the project holds afterwards. A test shows the page, writes
 * and picks a file, queues the dialog answers and only then starts the load. Failed checks in the
 * helpers don't stop the test, so callers must check what they get back.
 */
#include "JournalImportPageFixture.h"

#include "AutoDesignDialogDriver.h"
#include "GridCables.h"

#include "app/CDRNApp.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablesPipes.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/dialogs/CCoolProgressDlg.h"
#include "ui/views/ProjectTreeNodes.h"

#include <gtest/gtest.h>

#include <iterator>

void JournalImportPageFixture::SetUp()
{
    // The base runs first because the lines below already use the app and project.
    SettingsPageFixture::SetUp();
    CDatabaseId classId;
    CDatabaseId material;
    ASSERT_TRUE(GridCables::findFrameClass(app->GetStorage(), frameClass, classId, material));
    diameters = GridCables::diameters(app->GetStorage(), classId);
    ASSERT_FALSE(diameters.empty());
    project->GetUIConfig().SetMassOperationType(7);
    project->GetUIConfig().SetTopVariationDiam(0);
    project->GetUIConfig().SetTransitsInRouteSeparator(QStringLiteral(","));
}

JournalImportForm* JournalImportPageFixture::showForm()
{
    clickNode(ProjectTreeNodes::GroupsNode, project);
    auto* form = findView<JournalImportForm>();
    EXPECT_TRUE(form);
    return form;
}

QString JournalImportPageFixture::write(const QString& name, JournalFormat format, const JournalTable& table) const
{
    const QString path = folder.filePath(name);
    const QString failure = writeJournal(format, path, table);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    return path;
}

void JournalImportPageFixture::pickFile(JournalImportForm* form, const QString& path)
{
    // The qualification reaches the driver's function, which this method's own name hides here.
    JournalImportPageDriver::pickFile(prompts, form, path);
}

void JournalImportPageFixture::answerDesign()
{
    // Both answers must be queued before the load is clicked; a completed load raises the run
    // count by two.
    dialogs.handleNext<CAutoDesign>(
        [this](CAutoDesign& dialog) { AutoDesignDialogDriver::designSolidWithClass(dialog, frameClass); });
    dialogs.handleNext<CCoolProgressDlg>(
        [](CCoolProgressDlg& progress) { AutoDesignDialogDriver::waitForProgressEnd(progress); });
}

int JournalImportPageFixture::cables() const
{
    const CJBSProjectCablesPipes& all = project->GetCablesPipes();
    return static_cast<int>(std::distance(all.Begin(), all.End()));
}

std::set<QString> JournalImportPageFixture::transitsOfProject() const
{
    // A set ignores order and merges equal names, so two transits both named "ГРЩ" would count
    // once.
    std::set<QString> names;
    for (int i = 0; i < project->GetTransits().GetCount(); ++i)
        names.insert(project->GetTransits().GetAt(i)->GetName());
    return names;
}
