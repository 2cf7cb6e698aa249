/*
 * Lays out a notice with two version numbers, a download link and an OK button, all owned by the
 * dialog through Qt parenting.
 */
#include "ui/dialogs/CUpdateDlg.h"

#include "platform/StringTable.h"
#include "ui/controls/CHyperLink.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const int noticeText = 40225;

} // namespace

// The two-argument arg() puts both versions into the text in one pass, so a percent sign inside
// the first is not taken for a place marker of the second.
CUpdateDlg::CUpdateDlg(
    const QString& currentVersion, const QString& newVersion, const QString& downloadAddress, QWidget* parent)
    : fw::CDialog(parent)
    , m_text(new QLabel(StringTable::text(noticeText).arg(currentVersion, newVersion), this))
    , m_link(new CHyperLink(downloadAddress, this))
{
    setWindowTitle(QCoreApplication::applicationName());
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(420);
    m_link->setObjectName(QStringLiteral("link"));
    m_link->SetTarget(downloadAddress);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CUpdateDlg::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_link);
    layout->addWidget(buttons);
}
