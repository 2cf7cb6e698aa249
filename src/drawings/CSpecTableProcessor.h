#ifndef KVX_DRAWINGS_CSPECTABLEPROCESSOR_H
#define KVX_DRAWINGS_CSPECTABLEPROCESSOR_H

#include "drawings/CBaseDrawingProcessor.h"

#include "cad/shapes/RVector.h"
#include "catalogue/CDRNDictionary.h"
#include "db/CDatabaseId.h"
#include "model/CJBSReportObserver.h"
#include "platform/Cp1251Order.h"
#include "reports/CDRNMapProcessor.h"
#include "reports/CDRNReportGenerator.h"

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

class CDRNStorage;
class CJBSBaseUIConfig;
class CJBSSealedObject;
class CJBSTransit;
class RTextEntity;

/// One column of the specification table: its header text and width.
struct CColumn {
    QString title;
    double width = 0.0;
};

/// The ruled specification table of a transit's drawing sheet and, below it (or in its
/// place when the transit hides the table), the numbered block of common information:
/// opening sizes, the installation remark and the transit's comment. Lines and texts of the
/// table go onto "SPEC_TABLE_LAYER", the information onto "COMMON_INFO".
///
/// The rows come from the specification row generator, which calls this table as its
/// observer: frame, sealing modules, sleeve, compression units, cover plates, stayplates and
/// strips, numbered from 1 in that order. The table keeps the number it printed per article,
/// so that the position notes can show it, and the total weight for the title block.
///
/// Order of use: construct; set the font; per sheet `InitColumns`, `BuildTable`, then the
/// getters and lookups.
class CSpecTableProcessor : public CJBSReportObserver, public CBaseDrawingProcessor {
public:
    static constexpr double HeaderHeight = 15.0;
    static constexpr double BandHeight = 8.0;

    /// The table asks `storage`, which it does not own; every text is `textHeight` high.
    CSpecTableProcessor(CDRNStorage* storage, double textHeight);
    ~CSpecTableProcessor() override;

    /// Titles in the language of `settings` and the fixed widths 15, 50, 70, 10, 15, 25.
    void InitColumns(const CJBSBaseUIConfig& settings);
    /// Draws the table of `transit` anew with its top-right corner at `topRight`; the
    /// numbers, the position lookups and the total weight start afresh.
    void BuildTable(CJBSTransit* transit, const RVector& topRight);

    /// Keeps the table and the information block above `bottom`, the lower edge of the room
    /// the sheet has for them: the rows and lines reaching below it (and the ones after them)
    /// are taken out, and a band in their place says from which position on, or that the
    /// information, did not fit. The positions and the total weight stay those of the whole
    /// table. False when something was taken out.
    bool FitAbove(double bottom);

    double GetTableWidth() const;
    /// The height of everything drawn by the last build: table and information block.
    double GetTableHeight() const;
    /// The sum of the weights of the rows of the last build; 0 when the table was hidden.
    double GetTotalWeight() const { return m_totalWeight; }

    // Position numbers of the last build; 0 for an article it did not list.
    int GetFramePosition(const CDatabaseId& frameId) const;
    /// The row of the frame of special class A (listed without an id).
    int GetExtraFramePosition() const;
    /// A sealing module not listed itself takes the number of its parent module. 0 for null
    /// and for objects of another kind.
    int GetSealedObjectPosition(const CJBSSealedObject* object);
    int GetSleevePosition(const CDatabaseId& sleeveId) const;
    int GetStayplatePosition(int stayplateKey) const;

    // The rows, as the row generator hands them over.
    void OnFrame(CDatabaseId frameId, QString name, long quantity, double weight) override;
    void OnComprUnit(CDatabaseId comprUnitId, QString name, long quantity, double weight) override;
    void OnStayplate(long stayplateKind, QString name, long quantity, double weight) override;
    void OnCoverPlate(CDatabaseId coverPlateId, QString name, long quantity) override;
    void OnModule(CDatabaseId moduleId, QString name, long quantity, double weight) override;
    void OnStandardConfig(
        CDatabaseId configId, QString name, long quantity, double weight) override;
    void OnSleeve(CDatabaseId sleeveId, QString name, long quantity, double weight) override;
    void OnStrip(QString name, double length) override;

private:
    using IdPositions = std::map<CDatabaseId, int, DatabaseIdLess>;

    /// The four edges of every cell of a row `height` high at the cursor, which stays.
    void drawRowLines(double height);
    void drawHeader();
    /// Puts `text` into the cell whose top-left corner is (`left`, `top`), centred or 1 from the
    /// left edge, wrapping at the cell width, its lines spread over bands `rowHeight` high.
    /// Returns the number of lines; 0 when no text was stored.
    int placeCellText(const QString& text, double left, double top, double cellWidth,
        double rowHeight, bool centred);
    /// A row: number, name (one band per line), quantity and, for a weight above 0, the
    /// weight, which counts into the total; "-" otherwise.
    void addWeightedRow(const QString& text, double quantity, double weight);
    /// A row without weight cell.
    void addCountRow(const QString& text, double quantity);
    void addRowStart(const QString& text, double quantity);
    void addRowEnd();
    void addArticleRows(CJBSTransit* transit);
    void addCommonInfo(CJBSTransit* transit);
    void addCommonInfoLine(const QString& text, bool russian);
    /// The opening's diameter, or its range when `range`; nothing unless both are above 0.
    void addDiameterLine(double min, double max, bool range, bool russian);
    void moveCursorBelow(const RTextEntity& entity);
    std::shared_ptr<RTextEntity> addText(
        const QString& text, const RVector& position, double width, double lineSpacing);
    /// What did not fit: the rows from `firstLeftOut` on, or (for 0) the information.
    QString leftOutNote(int firstLeftOut) const;
    /// The lines `note` takes across the table.
    int noteLines(const QString& note) const;
    /// Says in a band at the cursor, the note's lines high, what did not fit.
    void addLeftOutNote(int firstLeftOut);
    static int positionOf(const IdPositions& positions, const CDatabaseId& id);

    double m_textHeight;
    CDRNStorage* m_storage;
    CDRNMapProcessor m_mapProcessor;
    CDRNReportGenerator m_generator;
    CDRNDictionary m_dictionary;
    int m_nextPosition = 1;
    int m_nextInformation = 1;
    /// Top-left corner of the next row or line, and of the table.
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };
    Point m_cursor;
    Point m_origin;
    /// The lower edge of every row (with its position) and information line (position 0) of
    /// the last build, top to bottom: where the table can be cut.
    struct Stop {
        int position = 0;
        double bottom = 0.0;
    };
    std::vector<Stop> m_stops;
    bool m_tableShown = false;
    bool m_russian = true;
    std::array<CColumn, 6> m_columns;
    bool m_footnoteMark = false;
    double m_totalWeight = 0.0;
    IdPositions m_framePositions;
    IdPositions m_modulePositions;
    IdPositions m_comprUnitPositions;
    IdPositions m_coverPlatePositions;
    IdPositions m_sleevePositions;
    IdPositions m_standardConfigPositions;
    std::map<int, int> m_stayplatePositions;
    std::map<QString, int, Cp1251Less> m_stripPositions;
    /// The number the installation remark carries; nothing sets it.
    int m_installationRemark = 0;
};

#endif
