/*
 * Lets the person type or pick a target folder and shows the name of the file that will go there.
 * The constructor creates the controls without most of their texts; OnInitDialog() loads those
 * from the string table and proposes the program folder. The browse button goes through the
 * command routing to OnBrowseFolder(), which only rewrites the field, and OnOK() copies the field
 * into the result.
 */
#include "ui/dialogs/CExportCatMarksCablesPipesDlg.h"

#include "fw/CommandIds.h"
#include "fw/ControlId.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "ui/controls/CFolderDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Control ids; the browse button's id is also the command it sends.
enum : int { FolderEdit = 35007, BrowseCommand = 35006, FileLine = 35012, OkButton = 1 };
// String table ids, not control ids, although the numbers run on from those above.
enum : int { PickerTitle = 35008, Caption = 35009, OkText = 35010, FileLineFormat = 35011 };

/// `folder` without the separator at its end; the root folder stays as it is.
QString withoutTrailingSeparator(QString folder)
{
    // Both kinds of separator are removed, also several in a row: "/data/books//" becomes
    // "/data/books". The size test stops at one character, so "/" is not emptied.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

} // namespace

CExportCatMarksCablesPipesDlg::CExportCatMarksCablesPipesDlg(const QString& fileName, QWidget* parent)
    : fw::CDialog(parent)
    , m_fileName(fileName)
    , m_folderEdit(new QLineEdit(this))
    , m_browse(new QPushButton(QStringLiteral("..."), this))
    , m_fileLine(new QLabel(this))
    , m_ok(new QPushButton(this))
{
    const struct {
        QWidget* widget;
        const char* name;
        int id;
    } controls[] = { { m_folderEdit, "folder", FolderEdit }, { m_browse, "browse", BrowseCommand },
        { m_fileLine, "fileLine", FileLine }, { m_ok, "ok", OkButton } };
    for (const auto& control : controls) {
        control.widget->setObjectName(QLatin1String(control.name));
        fw::setControlId(control.widget, control.id);
    }
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CExportCatMarksCablesPipesDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CExportCatMarksCablesPipesDlg::reject);
    // The click is sent as a command instead of calling the method directly, so the button and
    // anything else that sends this command end in the one handler registered below.
    connect(m_browse, &QPushButton::clicked, this,
        [this] { OnCmdMsg(BrowseCommand, fw::CmdCode::Command, nullptr); });
    addCommand(BrowseCommand, [this] { OnBrowseFolder(); });

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folderEdit, 1);
    folderRow->addWidget(m_browse);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(m_fileLine);
    layout->addLayout(buttons);
    resize(420, layout->sizeHint().height());
}

bool CExportCatMarksCablesPipesDlg::OnInitDialog()
{
    setWindowTitle(StringTable::text(Caption));
    m_ok->setText(StringTable::text(OkText));
    m_folderEdit->setText(withoutTrailingSeparator(programFolder()));
    m_folderEdit->setFocus();
    // The name is put in by plain text replacement, not by printf-style formatting, so a percent
    // sign in the file name has no special meaning.
    m_fileLine->setText(StringTable::text(FileLineFormat).replace(QStringLiteral("%s"), m_fileName));
    return true;
}

void CExportCatMarksCablesPipesDlg::OnOK()
{
    // The text is taken as it stands, without trimming or checking. A cancelled dialog does not
    // get here, so its folder stays empty.
    m_folder = m_folderEdit->text();
    fw::CDialog::OnOK();
}

void CExportCatMarksCablesPipesDlg::OnBrowseFolder()
{
    CFolderDialog picker(StringTable::text(PickerTitle), m_folderEdit->text());
    // Only a confirmed picker writes to the field; the result itself is set later, in OnOK().
    if (picker.DoModal() == fw::IdOk)
        m_folderEdit->setText(picker.GetChosenFolder());
}
