#ifndef KVX_PERSISTENCE_CJBSCATEGORY_SERIALIZATOR_H
#define KVX_PERSISTENCE_CJBSCATEGORY_SERIALIZATOR_H

class CDRNStorage;
class CJBSCategory;

/// Reads a cable or pipe category from its reference book. A short-lived object made for
/// one call; the database and the category are not owned.
class CJBSCategory_Serializator {
public:
    CJBSCategory_Serializator(CDRNStorage* database, CJBSCategory* category);
    virtual ~CJBSCategory_Serializator();

    /// Sets the category's name from the book of its kind: the row of its record id, the
    /// empty text for a category without id or whose row is missing. Nothing without a
    /// category.
    void Load();

private:
    CDRNStorage* m_database;
    CJBSCategory* m_category;
};

#endif
