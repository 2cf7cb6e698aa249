/*
 * Checks that saveUiSnapshot writes a widget's picture only when KVX_UI_SNAPSHOTS names a folder:
 * first with the variable unset, then with a folder inside a temporary directory.
 */
#include "support/UiSnapshot.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// Sets KVX_UI_SNAPSHOTS for its lifetime (unset for an empty value); the old value comes back.
class SnapshotFolder {
public:
    explicit SnapshotFolder(const QString& folder)
        : m_previous(qgetenv("KVX_UI_SNAPSHOTS"))
        , m_hadPrevious(qEnvironmentVariableIsSet("KVX_UI_SNAPSHOTS"))
    {
        if (folder.isEmpty())
            qunsetenv("KVX_UI_SNAPSHOTS");
        else
            qputenv("KVX_UI_SNAPSHOTS", folder.toLocal8Bit());
    }
    ~SnapshotFolder()
    {
        if (m_hadPrevious)
            qputenv("KVX_UI_SNAPSHOTS", m_previous);
        else
            qunsetenv("KVX_UI_SNAPSHOTS");
    }

private:
    QByteArray m_previous;
    // qgetenv gives an empty array for an unset variable as well as for an empty one, so this flag
    // decides whether the destructor sets or unsets.
    bool m_hadPrevious;
};

} // namespace

TEST(UiSnapshotTest, WritesThePictureOfAWidgetOnlyIntoTheFolderThatTheEnvironmentNames)
{
    QLabel label(QStringLiteral("Ввод 7 — Ø 42,5 мм"));
    label.resize(237, 41);
    label.show();
    const QTemporaryDir root;

    {
        const SnapshotFolder unset {QString()};
        EXPECT_TRUE(saveUiSnapshot(&label, QStringLiteral("label")).isEmpty());
    }
    EXPECT_TRUE(QDir(root.path()).isEmpty());

    // A folder that does not exist yet is made.
    const QString folder = root.filePath(QStringLiteral("снимки/ui"));
    const SnapshotFolder named {folder};
    const QString path = saveUiSnapshot(&label, QStringLiteral("label"));
    EXPECT_EQ(path, QDir(folder).filePath(QStringLiteral("label.png")));
    const QImage picture(path);
    ASSERT_FALSE(picture.isNull());
    // The image counts device pixels: on a screen of ratio 2 it is 474 by 82 and divides back to
    // the label's 237 by 41.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), label.size());
}
