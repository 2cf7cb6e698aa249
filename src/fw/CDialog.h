#ifndef KVX_FW_CDIALOG_H
#define KVX_FW_CDIALOG_H

#include "fw/CCmdTarget.h"

#include <QDialog>

#include <functional>

namespace fw {

/// A dialog window. DoModal() runs it modally and returns the code given to EndDialog():
/// IdOk from OnOK(), IdCancel from OnCancel(). OK comes from accept(), a default button, or
/// Enter when there is no default button; Cancel from reject(), Escape and the close box. A
/// dialog made a child control (CreateChild()) passes Enter and Escape on to its window.
/// Controls are built in code; reading them into the model and filling them from it are
/// explicit functions of the derived dialog.
class CDialog : public QDialog, public CCmdTarget {
    Q_OBJECT
public:
    explicit CDialog(QWidget* parent = nullptr);

    /// Runs OnInitDialog() and then the dialog modally; the result of EndDialog().
    virtual int DoModal();

    /// Takes over the modal runs of every dialog: while a hook is set, a modal run shows the
    /// dialog without a modal loop and hands it to the hook, which fills it and closes it
    /// (a dialog the hook leaves open is cancelled). Tests drive modal dialogs so. Returns
    /// the previous hook; an empty hook restores the modal loop.
    using ModalHook = std::function<void(CDialog&)>;
    static ModalHook setModalHook(ModalHook hook);
    /// The dialog whose modal run is the innermost one now, by its loop or by the hook; null
    /// when none runs. A window opened now would stand over it.
    static CDialog* InnermostModal();
    /// Shows the dialog as a window of its own that does not block (after OnInitDialog()).
    void Create();
    /// Makes the dialog a plain child control of `parent` and shows it (after OnInitDialog()).
    void CreateChild(QWidget* parent);
    /// Ends the dialog: DoModal() returns `result`.
    void EndDialog(int result);

    /// Before the dialog shows: fill the controls. The result is not used.
    virtual bool OnInitDialog() { return true; }
    /// OK: ends the dialog with IdOk, unless the opener's check refuses. A derived dialog
    /// checks and stores its values first and may refuse to close by not calling this base.
    virtual void OnOK();
    /// A check the opener runs at OK, after the dialog stored its values: when it answers
    /// false (having told why and put the focus on the refused field) the dialog stays open
    /// with everything as typed.
    using OkCheck = std::function<bool()>;
    void SetOkCheck(OkCheck check) { m_okCheck = std::move(check); }
    /// For a refusal at OK: puts the focus on `field` (a line edit, or a combo box with one)
    /// with its text selected, to be typed again. False, what an OK check answers then.
    static bool FocusRefused(QWidget* field);
    /// Cancel: ends the dialog with IdCancel.
    virtual void OnCancel();

    void accept() override;
    void reject() override;

protected:
    /// The modal run of a dialog already initialised: the modal loop, or the modal hook.
    int runModal();
    void keyPressEvent(QKeyEvent* event) override;
    /// Fits the texts of the placed controls (FitControlTexts()) each time the dialog shows.
    void showEvent(QShowEvent* event) override;

private:
    OkCheck m_okCheck;
};

} // namespace fw

#endif
