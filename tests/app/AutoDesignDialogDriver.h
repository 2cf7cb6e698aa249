#ifndef KVX_TESTS_APP_AUTODESIGNDIALOGDRIVER_H
#define KVX_TESTS_APP_AUTODESIGNDIALOGDRIVER_H

#include <QString>
#include <QWidget>

class CAutoDesign;
class CCoolProgressDlg;
class QAbstractButton;
class QComboBox;
class QMainWindow;

/// Works the auto-design dialog as a person does: through its tabs, lists, boxes and buttons,
/// each found by its control id.
namespace AutoDesignDialogDriver {

/// The control `id` of `window` (a dialog or one of its pages); null when it has none.
template <class Control> Control* control(QWidget& window, int id)
{
    return window.findChild<Control*>(QString::number(id));
}

/// Clicks the tab of page `index` of the dialog's sheet.
void showPage(CAutoDesign& dialog, int index);
/// The page at `index` of the dialog's sheet.
QWidget& page(CAutoDesign& dialog, int index);
/// Clicks `button` with the mouse; the test fails when there is none.
void click(QAbstractButton* button);
/// Steps through `list` with the arrow keys until its item `text` is chosen; the test fails
/// when the list has no such item.
void choose(QComboBox* list, const QString& text);
/// Types `text` into `field` key by key, Cyrillic included.
void typeText(QWidget* field, const QString& text);
/// The texts of the items of `list`.
QStringList items(const QComboBox* list);
/// Clicks OK or Cancel.
void clickOk(CAutoDesign& dialog);
void clickCancel(CAutoDesign& dialog);
/// Chooses frame class `frameClass` for both kinds of transit and solid filling, then OK.
void designSolidWithClass(CAutoDesign& dialog, const QString& frameClass);
/// Lets the design run under its progress dialog until the dialog closes.
void waitForProgressEnd(CCoolProgressDlg& progress);
/// How the message naming the transits a design left with problems begins, whatever the
/// project.
QString undesignedNoticeStart();
/// Designs the active project through `window`'s menu «Текущий проект» → «Автопроектирование»
/// → «Выполнить автопроектирование...»: solid, frame class `frameClass`, to the end of the run.
void designProjectFromMenu(QMainWindow& window, const QString& frameClass);

} // namespace AutoDesignDialogDriver

#endif
