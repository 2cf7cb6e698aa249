#ifndef KVX_UI_VIEWS_CDXFSPECIFICVIEW_H
#define KVX_UI_VIEWS_CDXFSPECIFICVIEW_H

#include "catalogue/CDRNDictionary.h"
#include "ui/views/CDxfViewHelper.h"

class CJBSTransit;
class QMenu;

/// The page of one transit's drawing. The save button (12725) offers the sheet as it is
/// shown (12726) or the packing plan alone at 1:1 (12727), each saved as a DXF file.
class CDxfSpecificView : public CDxfViewHelper {
    Q_OBJECT
public:
    enum : int {
        DragCommand = 12720,
        ZoomCommand = 12721,
        FitCommand = 12722,
        PrintCommand = 12723,
        HiddenLinesCommand = 12724,
        SaveMenuCommand = 12725,
        SaveCommand = 12726,
        SaveOneToOneCommand = 12727
    };

    /// None of the arguments is owned; see CDxfViewHelper.
    CDxfSpecificView(CDRNStorage* storage, const DxfFileList* frames, CJBSTransitUIConfig* defaults);

    /// With hint 0: a transit whose frame no longer passes its products filter loses its
    /// design, with message 3504.
    void SaveToModel(int hint) override;
    /// Builds the transit's sheet at zoom 1, then fits it to the window.
    void LoadFromModel(CJBSObject* object) override;
    void ResetForm() override;

    CJBSTransit* GetTransit() const { return m_transit; }
    /// The save button's menu.
    QMenu* GetSaveMenu() const { return m_saveMenu; }

protected:
    void OnPrint() override;

private:
    void OnSaveMenu();
    /// Saves the transit's sheet (12726) or its packing plan at 1:1 (12727).
    void OnSaveDrawing(int id);

    CDRNDictionary m_dictionary;
    QMenu* m_saveMenu;
    CJBSTransit* m_transit = nullptr;
};

#endif
