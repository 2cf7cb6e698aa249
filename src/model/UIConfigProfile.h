#ifndef KVX_MODEL_UICONFIGPROFILE_H
#define KVX_MODEL_UICONFIGPROFILE_H

#include <QString>
#include <QStringList>

class QSettings;
class CJBSProjectUIConfig;
class CJBSTransitUIConfig;

/// The application's default transit and project settings in the settings profile: drawing
/// options and auto-design choices in the section "Common", the cable-journal options in
/// the section "CablesJournal". A missing or unreadable value takes its default.
namespace UIConfigProfile {

/// Reads both defaults. `fontNames` is the sorted list of the drawing library's fonts:
/// without fonts the font is empty, and an empty stored font becomes the file title of the
/// first name. `defaultFrameBorder` replaces an empty stored sheet frame; when it is empty
/// too (there is no sheet-frame file), the transit configuration keeps its own frame. Every
/// value is read on its own: a missing one does not keep the others from being read.
void load(const QSettings& settings, const QStringList& fontNames,
    const QString& defaultFrameBorder, CJBSTransitUIConfig& transitConfig,
    CJBSProjectUIConfig& projectConfig);

/// Writes both defaults under the names `load` reads; the separators as the project
/// configuration reports them, so that none is written empty.
void save(QSettings& settings, const CJBSTransitUIConfig& transitConfig,
    const CJBSProjectUIConfig& projectConfig);

} // namespace UIConfigProfile

#endif
