/*
 * Fills one of each listed control with lifelike data, then shows them, checks that they draw
 * something and saves a picture of each. The test first builds the controls one after another and
 * records each with a snapshot name in a shared list. A single loop at the end walks that list, so
 * a control's content must be complete before the loop starts. Two helpers support this: one looks
 * for a second colour in a grabbed widget, the other writes the JPEG used by the picture control.
 */
#include "ui/controls/CApplyChangesDlg.h"
#include "ui/controls/CCableTypesCB.h"
#include "ui/controls/CCheckComboBox.h"
#include "ui/controls/CColorComboBox.h"
#include "ui/controls/CColorList.h"
#include "ui/controls/CColorPickerCB.h"
#include "ui/controls/CComboCompletion.h"
#include "ui/controls/CComboBoxListCtrl.h"
#include "ui/controls/CCoolBtn.h"
#include "ui/controls/CCoolProgressCtrl.h"
#include "ui/controls/CHyperLink.h"
#include "ui/controls/CJpgStatic.h"
#include "ui/controls/CToolBarColumns.h"
#include "ui/controls/CTransparentBitmapButton.h"

#include "model/CJBSCablesTypes.h"
#include "picture/JpegWriter.h"
#include "support/UiSnapshot.h"

#include <QFile>
#include <QMainWindow>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

/// Whether `widget` shows more than one colour.
bool showsSomething(QWidget& widget)
{
    const QImage shot = widget.grab().toImage();
    // Sampling every second pixel in both directions is enough to notice content and reads about a
    // quarter of the pixels. A mark one pixel wide on an odd row or column could be missed.
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            if (shot.pixel(x, y) != shot.pixel(0, 0))
                return true;
        }
    }
    // An empty grab also ends here, since the loops then do not run.
    return false;
}

/// A picture of a frame with openings: a grey border around three lighter windows.
QString writeFramePicture(const QTemporaryDir& folder)
{
    QImage image(160, 90, QImage::Format_RGB888);
    image.fill(QColor(120, 124, 130));
    QPainter painter(&image);
    // Each opening is 38 px wide and they start 50 px apart, at x 12, 62 and 112. The last ends at
    // 149, which leaves a border inside the 160 px picture.
    for (int opening = 0; opening < 3; ++opening)
        painter.fillRect(12 + opening * 50, 14, 38, 62, QColor(236, 232, 220));
    // Painting must end before the pixels are read below.
    painter.end();
    std::vector<uint8_t> rows;
    // QImage pads each scan line to a multiple of four bytes, so rows are copied one at a time
    // with just their width * 3 bytes. At 160 px a row is 480 bytes and has no padding, but a
    // width of 150 would give 450 bytes padded to 452.
    for (int y = 0; y < image.height(); ++y)
        rows.insert(rows.end(), image.constScanLine(y), image.constScanLine(y) + image.width() * 3);
    const std::vector<uint8_t> bytes = writeJpeg(image.width(), image.height(), 3, rows, 90);
    QFile file(folder.filePath(QStringLiteral("рамка.jpg")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return file.fileName();
}

TEST(ControlSnapshots, EveryControlRendersWithRealisticContent)
{
    QTemporaryDir folder;
    // Holds plain pointers without owning the widgets. Each control is therefore a local of the
    // test itself and lives past the final loop; putting one in an inner block would leave a
    // dangling pointer here.
    QList<std::pair<QWidget*, QString>> shots;

    CCheckComboBox checkCombo;
    const QStringList kinds{QStringLiteral("Силовые"), QStringLiteral("Контрольные"), QStringLiteral("Связи"),
                            QStringLiteral("Оптические")};
    for (int index = 0; index < kinds.size(); ++index)
        checkCombo.InsertItem(index, kinds[index], nullptr);
    // Ticking the first and third kinds leaves a mix of checked and unchecked items.
    checkCombo.SetItemChecked(0, true);
    checkCombo.SetItemChecked(2, true);
    checkCombo.resize(260, checkCombo.sizeHint().height());
    shots << std::pair{static_cast<QWidget*>(&checkCombo), QStringLiteral("check-combo-box")};

    CColorList list;
    list.InsertSortColumn(0, QStringLiteral("Марка"), true, 0, 150);
    list.InsertSortColumn(1, QStringLiteral("Ø, мм"), true, 1, 70);
    list.InsertSortColumn(2, QStringLiteral("Трасса"), true, 0, 160);
    const QList<QStringList> rows{{"КВВГнг(А)-LS 7х1,5", "11,2", "РЩ-4 – НС-3"},
                                  {"ВВГнг(А) 3х2,5", "10,4", "ЩО-1 – светильник 12"},
                                  {"АВБбШв 4х50", "26,3", "ТП-2 – ВРУ-1"}};
    for (const QStringList& row : rows)
        list.addTopLevelItem(new QTreeWidgetItem(row));
    list.SetItemBkColor(1, QColor(255, 200, 200));
    list.SetSortState(1, 0);
    list.resize(400, 130);
    shots << std::pair{static_cast<QWidget*>(&list), QStringLiteral("colour-list")};

    CComboBoxListCtrl comboList;
    comboList.setHeaderLabels({QStringLiteral("Исх. столбец"), QStringLiteral("Тип данных")});
    comboList.setColumnWidth(0, 190);
    const QStringList labels{QStringLiteral("Индекс"), QStringLiteral("Диаметр"), QStringLiteral("Название марки"),
                             QStringLiteral("Число и сеч. жил"), QStringLiteral("Тип кабеля"),
                             QStringLiteral("Маршрут")};
    for (const QString& label : labels) {
        // The comparison is true just for the second label, so one row is added with a different
        // flag from the rest. The returned row number is then used to reach the new item.
        const int row = comboList.AddComboRow(label == labels[1]);
        comboList.topLevelItem(row)->setText(1, label);
    }
    // Column 0 is given text in this one row before ShowValidity() is called, so the list holds
    // both filled and unfilled rows at that point.
    comboList.topLevelItem(1)->setText(0, QStringLiteral("D: Ø, мм"));
    comboList.ShowValidity();
    comboList.resize(400, 180);
    shots << std::pair{static_cast<QWidget*>(&comboList), QStringLiteral("combo-box-list")};

    CCoolProgressCtrl progress;
    progress.SetMax(200);
    // 50 of 200 puts the bar at a quarter, so both the filled and the empty part have room to
    // show.
    progress.setValue(50);
    progress.resize(320, 22);
    shots << std::pair{static_cast<QWidget*>(&progress), QStringLiteral("cool-progress")};

    CHyperLink link(QStringLiteral("Руководство пользователя"));
    link.SetTarget(QStringLiteral("https://www.example.org/kvx/manual"));
    shots << std::pair{static_cast<QWidget*>(&link), QStringLiteral("hyperlink")};

    QMainWindow toolbarWindow;
    // The window is the parent and deletes the bar, so no delete is needed.
    auto* bar = new CToolBarColumns(&toolbarWindow);
    toolbarWindow.addToolBar(bar);
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_FileIcon, QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView, QStyle::SP_ArrowUp,
          QStyle::SP_ArrowDown})
        bar->addAction(toolbarWindow.style()->standardIcon(icon), QString());
    bar->ArrangeInColumn();
    toolbarWindow.resize(300, 260);
    shots << std::pair{static_cast<QWidget*>(&toolbarWindow), QStringLiteral("toolbar-columns")};

    QImage greyPicture(24, 24, QImage::Format_Indexed8);
    greyPicture.setColorTable({qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(255, 255, 255)});
    for (int y = 0; y < 24; ++y) {
        // The sum of column band and row band picks the grey, and the lower half is shifted by one
        // tone. At (18, 0) it is 3 + 0 = 3, white; at (18, 12) it is 3 + 1 = 4, which the
        // remainder wraps to 0, black.
        for (int x = 0; x < 24; ++x)
            greyPicture.setPixel(x, y, uint((x / 6 + y / 12) % 4));
    }
    // These are assertions rather than expectations because the button has nothing to draw if the
    // file cannot be written or loaded.
    ASSERT_TRUE(greyPicture.save(folder.filePath(QStringLiteral("button.png"))));
    CTransparentBitmapButton button;
    ASSERT_TRUE(button.LoadBitmaps(folder.filePath(QStringLiteral("button.png"))));
    button.resize(button.sizeHint());
    shots << std::pair{static_cast<QWidget*>(&button), QStringLiteral("transparent-bitmap-button")};

    QWidget pictureHost;
    // The host is what gets shown and grabbed; the picture control is its child and is deleted
    // with it.
    auto* picture = new CJpgStatic(&pictureHost);
    picture->resize(480, 120);
    const QString framePicture = writeFramePicture(folder);
    ASSERT_TRUE(picture->LoadPicture(framePicture));
    // The same file serves as both pictures, so mirroring the second is what sets them apart.
    // Mirroring follows this load because it acts on the second picture, and Relayout() comes
    // last, once both pictures and the control's size are set.
    ASSERT_TRUE(picture->LoadSecondPicture(framePicture));
    picture->MirrorSecondPicture();
    picture->Relayout();
    pictureHost.resize(480, 120);
    shots << std::pair{static_cast<QWidget*>(&pictureHost), QStringLiteral("jpg-static")};

    CColorComboBox frameTypes;
    frameTypes.AddItem(QStringLiteral("КРУ 2х1 (сталь оцинк.)"), 117, 0xFFFFFF, 0);
    frameTypes.AddItem(QStringLiteral("КРУ 3х2 Ex"), 245, 0x0000FF, 1);
    frameTypes.setCurrentIndex(1);
    frameTypes.resize(240, frameTypes.sizeHint().height());
    shots << std::pair{static_cast<QWidget*>(&frameTypes), QStringLiteral("colour-combo-box")};

    CColorPickerCB picker;
    picker.InitColors();
    // Red is the lowest byte: 0x2E is 46, 0x8B is green 139 and 0x57 is blue 87.
    picker.SelectColor(0x578B2E); // SeaGreen
    picker.resize(160, picker.sizeHint().height());
    shots << std::pair{static_cast<QWidget*>(&picker), QStringLiteral("colour-picker")};

    CJBSCablesTypes cableTypes;
    const std::vector<std::pair<QString, ColorRef>> typeRows{{QStringLiteral("Силовой 0,4 кВ"), 0x1C2BD6},
                                                             {QStringLiteral("Контрольный"), 0xFFFFFF},
                                                             {QStringLiteral("ВОЛС"), 0x3A9E2F}};
    for (const auto& [name, colour] : typeRows) {
        auto* type = new CJBSCablesType;
        // The count grows with each Add(), so the ids come out as 11, 12 and 13.
        type->SetId(CDatabaseId(long(cableTypes.GetCount() + 11)));
        type->SetName(name);
        type->SetColor(colour);
        cableTypes.Add(type);
    }
    CCableTypesCB typesCombo;
    // The combo box is filled after the list is complete, and the selection after that, since it
    // names an entry of the list.
    typesCombo.FillCablesTypes(&cableTypes);
    typesCombo.SelectCablesType(cableTypes.GetAt(0));
    typesCombo.resize(220, typesCombo.sizeHint().height());
    shots << std::pair{static_cast<QWidget*>(&typesCombo), QStringLiteral("cable-types-combo")};

    CComboCompletion journalIds;
    journalIds.addItems({QStringLiteral("1КЛ-04"), QStringLiteral("1КЛ-05"), QStringLiteral("ЩО-1/2")});
    // The typed text is the start of the first two entries but not of the third.
    journalIds.setEditText(QStringLiteral("1КЛ-0"));
    journalIds.resize(180, journalIds.sizeHint().height());
    shots << std::pair{static_cast<QWidget*>(&journalIds), QStringLiteral("completion-combo")};

    CCoolBtn splitButton;
    splitButton.setText(QStringLiteral("Подобрать"));
    splitButton.AddMenuItem(32871, QStringLiteral("Подобрать модули"));
    splitButton.AddMenuItem(32872, QStringLiteral("Подобрать по конфигурации"));
    // The default is chosen by position, so both menu items have to be added first.
    splitButton.SetDefaultMenuItem(0, true);
    splitButton.resize(140, 26);
    shots << std::pair{static_cast<QWidget*>(&splitButton), QStringLiteral("split-button")};

    CApplyChangesDlg question(QStringLiteral("Марка «КВВГнг(А)-LS 7х1,5» уже есть в справочнике. Заменить её?"));
    // Called directly because the dialog is displayed with show() below. The size is adjusted
    // afterwards, to suit whatever content the dialog then has.
    question.OnInitDialog();
    question.adjustSize();
    shots << std::pair{static_cast<QWidget*>(&question), QStringLiteral("apply-changes-dialog")};

    for (const auto& [widget, name] : shots) {
        widget->show();
        // An expectation, not an assertion, so one blank control is reported by name and the
        // remaining ones are still checked and saved.
        EXPECT_TRUE(showsSomething(*widget)) << name.toStdString();
        saveUiSnapshot(widget, name);
    }
    // Done after the loop, because the combo box filled from these types is shown and drawn there.
    cableTypes.RemoveAll(true);
}

} // namespace
