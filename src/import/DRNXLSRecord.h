#ifndef KVX_IMPORT_DRNXLSRECORD_H
#define KVX_IMPORT_DRNXLSRECORD_H

#include <QString>
#include <QStringList>

/// The outcome of one row of an import: the preview colours a row by it and the summary
/// counts it. The builders refuse rows with the codes 0 to 4.
enum ImportRowCode : int {
    /// The row has no usable mark (or the mark could not be added to the reference book).
    ImportNoMark = 0,
    /// The file names the mark (name and veins) again.
    ImportRepeatedMark = 1,
    /// The file names the cable's journal id again with another mark or diameter.
    ImportRepeatedCable = 2,
    ImportInvalidRecord = 3,
    ImportInvalidDiameter = 4,
    ImportLoaded = 5,
};

/// One parsed row of a cable journal or of a list of marks. A value type; the parser that
/// fills it sets its state.
class DRNXLSRecord {
public:
    enum State : int {
        /// The row cannot be built.
        StateNotBuildable = 0,
        StateCable = 1,
        StateMark = 2,
    };

    /// Whether the veins text is a whole number ("12"), a number with two decimals ("2.50"),
    /// or made only of digits, Latin x, Cyrillic х, '-', '#', '/', ',' and '.' ("3х2,5").
    /// An empty text is not valid.
    bool IsVeinsValid() const;
    /// The row's code before a builder sees it: in `marksMode` 3 for invalid veins, 0 without
    /// mark name, 4 for a diameter of exactly 0, else 5; for a cable journal 3 without journal
    /// id, 5 without mark columns (`withMarks` clear) or with `hasDiameter`, 5 for a mark name
    /// with valid veins, else 0.
    ImportRowCode GetStatus(bool marksMode, bool withMarks, bool hasDiameter) const;
    /// The leading decimal number of the diameter text, 0 when it starts with none.
    double GetDiameterValue() const;

    State state = StateNotBuildable;
    /// The cable's number in the journal.
    QString journalId;
    /// Transit names in route order.
    QStringList route;
    QString markName;
    /// Number and cross-section of the veins, compared as text.
    QString veins;
    /// A number text normalised to digits with at most one '.', or empty.
    QString diameter;
    QString cableType;
};

/// The leading decimal number of `text` (after blanks, an optional sign, digits, a '.' with
/// digits and an exponent), read independently of the locale; 0 when there is none.
double leadingDecimalNumber(const QString& text);

/// Whether two diameters (millimetres) differ by more than the import's tolerance.
bool diametersDiffer(double first, double second);

/// Whether a diameter counts as given: above the import's tolerance.
bool isDiameterGiven(double diameter);

#endif
