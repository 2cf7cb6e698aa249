/*
 * Drives the program as a user would: helpers pick menu items, click list rows and buttons, and
 * build the small project data a test starts from. Menu paths made here are handed to the menu
 * helper, and rows are selected before a button acts on them. Failures are reported as test
 * assertions. A fatal one returns only from the helper it occurs in, so the calling test goes on
 * unless it checks for that.
 */
#include "ReferenceBookFixture.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "fw/CFrameWnd.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "support/UserActions.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

CMFCDaoDatabase& ReferenceBookFixture::database()
{
    return *app->GetStorage();
}

void ReferenceBookFixture::choose(const QStringList& path)
{
    EXPECT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), path));
}

QStringList ReferenceBookFixture::bookPath(bool cables, const QString& item)
{
    // The menu's title begins with a Latin "C".
    return { QStringLiteral("Справочники"),
        cables ? QStringLiteral("Кабели") : QStringLiteral("Трубы"), item };
}

QStringList ReferenceBookFixture::importPath(bool cables, const QString& item)
{
    return { QStringLiteral("Система"), QStringLiteral("Импорт"),
        cables ? QStringLiteral("Кабели") : QStringLiteral("Трубы"), item };
}

QString ReferenceBookFixture::listed(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts << list->topLevelItem(row)->text(column);
    return texts.join(QLatin1Char(','));
}

void ReferenceBookFixture::selectNamed(QTreeWidget* list, const QStringList& texts, int column)
{
    // The first click carries no modifier, so it replaces an earlier selection; each later click
    // holds Ctrl and adds its row. With an empty `texts` nothing is clicked and the old selection
    // stays.
    bool first = true;
    for (const QString& text : texts) {
        const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly, column);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton,
            first ? Qt::NoModifier : Qt::ControlModifier,
            list->visualItemRect(found.front()).center());
        first = false;
    }
}

void ReferenceBookFixture::click(QPushButton* button)
{
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

QString ReferenceBookFixture::writeFile(const QString& name, const QByteArray& content) const
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // The file is closed when `file` goes out of scope, which flushes the content, so the returned
    // path can be read at once.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

CJBSProjectCablePipe* ReferenceBookFixture::cableInTransit(
    CDRNDoc& document, const QString& transitName, const QString& journalId)
{
    CJBSProject& project = *document.GetProject();
    CJBSTransit* transit = project.NewTransit();
    transit->SetName(transitName);
    CJBSProjectCablePipe* cable = project.NewCablePipe();
    cable->SetJournalId(journalId);
    transit->AddCablePipe(cable);
    return cable;
}

void ReferenceBookFixture::expectSaysRequired(QLineEdit* field)
{
    ASSERT_TRUE(field->text().isEmpty());
    ASSERT_FALSE(field->hasFocus());
    const QString required = QStringLiteral("обязательное поле");
    EXPECT_EQ(field->placeholderText(), required);
    // The 8 pixels allow for the space beside the words; a translation or font that makes the text
    // wider than the field fails here.
    EXPECT_LE(QFontMetrics(field->font()).horizontalAdvance(required) + 8, field->width());
    // The pixels inside the field's frame that are not its background: its words (without
    // the focus it shows no text cursor).
    const QImage shown = field->grab().toImage();
    const QColor background = field->palette().color(QPalette::Base);
    // Four pixels are skipped on each side, so the frame is not counted as ink. One pixel that
    // differs from the base colour is enough.
    int inked = 0;
    for (int y = 4; y < shown.height() - 4; ++y) {
        for (int x = 4; x < shown.width() - 4; ++x)
            inked += shown.pixelColor(x, y) != background ? 1 : 0;
    }
    EXPECT_GT(inked, 0);
}
