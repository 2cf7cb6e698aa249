#include "ui/dialogs/CAboutDlg.h"

#include "platform/StringTable.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString versionText = QStringLiteral("2, 0, 23");
const int versionString = 40122;

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : fw::CDialog(parent)
    , m_name(new QLabel(QCoreApplication::applicationName(), this))
    , m_version(new QLabel(StringTable::text(versionString).arg(BuildNumber(versionText)), this))
{
    setWindowTitle(QStringLiteral("О программе"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addWidget(m_version);
    layout->addWidget(buttons);
}

QString CAboutDlg::BuildNumber(const QString& versionText)
{
    return versionText.mid(versionText.lastIndexOf(QLatin1Char(',')) + 1).trimmed();
}
