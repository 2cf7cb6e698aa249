#ifndef KVX_FW_CDRNFORM_H
#define KVX_FW_CDRNFORM_H

class CJBSObject;

/// The contract between a form (or view) of a project window and the project model: the form
/// writes itself into the model object it shows, fills itself from one, or forgets it. Every
/// right-pane page implements it as its second base; callers find it with dynamic_cast.
class CDRNForm {
public:
    virtual ~CDRNForm() = default;

    /// Writes the form's values into the model object it shows; nothing when it shows none.
    /// `hint` is 0, or 1 when the main frame asks for it; a form may ignore it.
    virtual void SaveToModel(int hint) = 0;
    /// Writes what a person typed into the form's fields into the model object it shows, as
    /// SaveToModel does, but quietly: nothing is shown or asked and no design step runs (a
    /// value SaveToModel would refuse stays as the model has it). Taken before a state file
    /// is written. Forms whose fields reach the model as they change need nothing.
    virtual void SaveTypedValues() {}
    /// Takes `object` as the form's object and fills the controls from it.
    virtual void LoadFromModel(CJBSObject* object) = 0;
    /// Forgets the object (the form's object pointer becomes null) and clears its state.
    virtual void ResetForm() = 0;
};

#endif
