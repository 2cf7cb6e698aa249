#ifndef KVX_REPORTS_IMPORTSUMMARYCOUNTS_H
#define KVX_REPORTS_IMPORTSUMMARYCOUNTS_H

#include <QString>

class CJBSProject;

/// What the last import changed in a project, counted from the import marks and records the
/// builders left in it.
struct ImportSummaryCounts {
    int rowsRead = 0;
    int rowsLoaded = 0;
    int transitsAdded = 0;
    int transitsChanged = 0;
    int transitsDeleted = 0;
    int cablesAdded = 0;
    int cablesChanged = 0;
    int cablesDeleted = 0;
    int cablesIncomplete = 0;
    int marksAdded = 0;
    int marksChanged = 0;

    /// Counts `project`: an imported transit by its created and changed flags; each cable the
    /// import touched once, as incomplete when it was added or changed without a diameter,
    /// else as added or changed; the removed cables and transits; the marks added or changed
    /// by the import, in the project and in its records of the reference book's marks.
    static ImportSummaryCounts Count(const CJBSProject& project);

    /// The line of rows read and loaded that heads the summary.
    QString Header() const;

    bool operator==(const ImportSummaryCounts&) const = default;
};

#endif
