#ifndef KVX_FW_CONTROLID_H
#define KVX_FW_CONTROLID_H

class QWidget;

/// Control ids of child windows: the number by which a parent finds a pane, a page or a
/// control among its children.
namespace fw {

void setControlId(QWidget* widget, int id);
/// The widget's control id; 0 when it has none.
int controlId(const QWidget* widget);
/// The first direct child widget of `parent` with control id `id`; null when none.
QWidget* childWithControlId(const QWidget* parent, int id);

} // namespace fw

#endif
