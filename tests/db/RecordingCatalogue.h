#ifndef KVX_TESTS_DB_RECORDINGCATALOGUE_H
#define KVX_TESTS_DB_RECORDINGCATALOGUE_H

#include "db/schema/CatalogueServices.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>

class CDRNStorage;

/// Catalogue services that record every routine called, as "Name(arguments)", answer true
/// unless told otherwise, and answer the look-ups from small tables.
class RecordingCatalogue : public CatalogueServices {
public:
    /// What every catalogue made by factory() shares with the test.
    struct Script {
        QStringList calls;
        /// The answer of a routine, by name; true when none is given.
        QMap<QString, std::function<bool()>> answers;
        QMap<int, QString> classNames;
        QMap<int, QString> sleeveNames;
        QString exclusionSuffix;
    };

    RecordingCatalogue(CDRNStorage& storage, std::shared_ptr<Script> script);

    /// A factory for CDRNStorage::setCatalogueFactory whose catalogues share `script`.
    static std::function<std::unique_ptr<CatalogueServices>(CDRNStorage&)> factory(std::shared_ptr<Script> script);

    int frameRecordCount() const override { return 319; }
    int draftRecordCount() const override { return 2145; }
    bool FillCatalogueAndFrames(int first, int end, bool withBaseTables) override;
    bool FillCustomConfigs() override;
    bool FillStandardConfigs() override;
    bool AddSleeveOnlyClassSleeve(int sleeveIndex) override;
    bool SyncClassSleeveInstallations() override;
    bool SyncInstallationStrips(int count) override;
    bool FillWallTypes() override;
    bool SyncWallTypeLinks() override;
    bool FillMaterialInstallations() override;
    bool SyncSleeveDraftMaterials() override;
    bool SyncDraftArticles(int first, int last) override;
    bool RefreshCatalogue(CDRNDbSchema& schema) override;
    /// Finds the `Classes` row named as classNames[classIndex].
    CDatabaseId GetClassIdByIndex(int classIndex) override;
    QString className(int classIndex) const override { return m_script->classNames.value(classIndex); }
    QString sleeveName(int sleeveIndex) const override { return m_script->sleeveNames.value(sleeveIndex); }
    QString relinkExclusionSuffix() const override { return m_script->exclusionSuffix; }

private:
    bool record(const QString& name, const QList<int>& arguments = {});

    CDRNStorage& m_storage;
    std::shared_ptr<Script> m_script;
};

#endif
