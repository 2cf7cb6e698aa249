#ifndef KVX_PERSISTENCE_CJBSCABLESTYPE_SERIALIZATOR_H
#define KVX_PERSISTENCE_CJBSCABLESTYPE_SERIALIZATOR_H

#include "catalogue/CCablesTypes.h"
#include "db/CDatabaseId.h"

#include <memory>
#include <optional>
#include <vector>

class CDRNStorage;
class CJBSCablesType;
class CJBSCablesTypes;

/// Reads cable types and their compatibility from the reference book into the project's
/// cable-types container, adding each type at most once (by record id). The constructor
/// opens the types (in the user's order) and the compatibility pairs; the destructor closes
/// them. The database and the container are not owned.
class CJBSCablesType_Serializator {
public:
    CJBSCablesType_Serializator(CDRNStorage* database, CJBSCablesTypes* types);
    virtual ~CJBSCablesType_Serializator();
    CJBSCablesType_Serializator(const CJBSCablesType_Serializator&) = delete;
    CJBSCablesType_Serializator& operator=(const CJBSCablesType_Serializator&) = delete;

    /// The open recordset of the cable types, through which the types are read.
    CCablesTypes& GetCablesTypesRecordset() { return m_typeRows; }
    /// The type of `id` with its compatible types, from the container or read into it; null
    /// when the book has no such row (nothing is added then).
    CJBSCablesType* GetCablesType(const CDatabaseId& id);
    /// The types of every row of the book, in the book's order, each from the container or
    /// read into it with its compatible types. The lists of the cable editors show them so.
    std::vector<CJBSCablesType*> ReadAllTypes();
    /// The type of `id` in `types` once it has been read with its compatible types (a type
    /// read only as another's partner has no list yet), otherwise GetCablesType of a mapper
    /// on `types`: loading the cables of a project reads each type once, not once per cable.
    static CJBSCablesType* FindOrRead(CDRNStorage* database, CJBSCablesTypes& types, const CDatabaseId& id);
    /// As FindOrRead, the mapper made in `reader` at the first type not yet read and kept
    /// there for the next: a caller that finds many types opens the book once.
    static CJBSCablesType* FindOrRead(std::optional<CJBSCablesType_Serializator>& reader, CDRNStorage* database,
                                      CJBSCablesTypes& types, const CDatabaseId& id);
    /// Rebuilds the compatible-types list of every type of the container.
    void LoadCompatibility();

    /// The type of `id` read from `rows` (ReadCurrentRow); null when not found.
    CJBSCablesType* FindById(const CDatabaseId& id, CCablesTypes& rows, bool withCompatibility);
    /// The type of the current row of `rows`, taken from the container or created and added;
    /// its name, colour and sort order are set from the row. With `withCompatibility` a new
    /// type, or a known one without list, gets its compatible types.
    CJBSCablesType* ReadCurrentRow(CCablesTypes& rows, bool withCompatibility);
    /// Appends to `type`'s compatible-types list (created when missing) every type paired
    /// with it; a pair whose other type has no row is skipped.
    void LoadCompatibilityOf(CJBSCablesType* type);

private:
    CDRNStorage* m_database;
    CJBSCablesTypes* m_types;
    CCablesTypes m_typeRows;
    CCablesTypes m_pairs;
    /// The types read for the other side of a pair; opened on first use.
    std::unique_ptr<CCablesTypes> m_partnerRows;
};

#endif
