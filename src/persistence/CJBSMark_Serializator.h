#ifndef KVX_PERSISTENCE_CJBSMARK_SERIALIZATOR_H
#define KVX_PERSISTENCE_CJBSMARK_SERIALIZATOR_H

#include "catalogue/CMarksRecordset.h"

class CDRNStorage;
class CJBSCategories;
class CJBSMark;

/// Reads a cable or pipe mark from its reference book. A short-lived object made for one
/// call; the database and the mark are not owned.
class CJBSMark_Serializator {
public:
    CJBSMark_Serializator(CDRNStorage* database, CJBSMark* mark);
    virtual ~CJBSMark_Serializator();

    /// Fills the mark from the row of its record id in the book of its kind: name, external
    /// diameter, for cable marks the veins, and its category, taken from `categories` by id
    /// or read and added there. A mark whose row is missing receives what the book gives for
    /// an id it does not find (empty texts, diameter 0, no category). Nothing without a mark
    /// or for a mark without record id.
    void Load(CJBSCategories& categories);
    /// Fills the mark as Load does from `row`, its row of the book read before.
    void LoadFrom(const CMarksRecordset::Row& row, CJBSCategories& categories);

private:
    CDRNStorage* m_database;
    CJBSMark* m_mark;
};

#endif
