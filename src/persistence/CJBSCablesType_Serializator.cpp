/*
 * Turns rows of the cable-type book into shared objects in the project's container and links each
 * to its compatible types. Lookups and full reads meet in ReadCurrentRow, which reuses an object
 * by id and calls LoadCompatibilityOf where a list is missing. That in turn reads the partners
 * through ReadCurrentRow, but without their own lists, so the chain ends after one step. Whether a
 * type has a list is what marks it as completely read.
 */
#include "persistence/CJBSCablesType_Serializator.h"

#include "db/CDRNStorage.h"
#include "db/SqlTemplate.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCablesTypes.h"

CJBSCablesType_Serializator::CJBSCablesType_Serializator(CDRNStorage* database, CJBSCablesTypes* types)
    : m_database(database)
    , m_types(types)
    , m_typeRows(database)
    , m_pairs(database)
{
    m_typeRows.OpenAll();
    m_pairs.OpenCompatibilitySnapshot();
}

CJBSCablesType_Serializator::~CJBSCablesType_Serializator() = default;

CJBSCablesType* CJBSCablesType_Serializator::GetCablesType(const CDatabaseId& id)
{
    return FindById(id, m_typeRows, true);
}

CJBSCablesType* CJBSCablesType_Serializator::FindOrRead(CDRNStorage* database, CJBSCablesTypes& types,
                                                        const CDatabaseId& id)
{
    std::optional<CJBSCablesType_Serializator> reader;
    return FindOrRead(reader, database, types, id);
}

CJBSCablesType* CJBSCablesType_Serializator::FindOrRead(std::optional<CJBSCablesType_Serializator>& reader,
                                                        CDRNStorage* database, CJBSCablesTypes& types,
                                                        const CDatabaseId& id)
{
    // A type known merely as a partner fails the second test and goes on to the reader, which
    // completes it.
    if (CJBSCablesType* known = types.FindById(id); known && known->HasCompatibleList())
        return known;
    if (!reader)
        reader.emplace(database, &types);
    return reader->GetCablesType(id);
}

std::vector<CJBSCablesType*> CJBSCablesType_Serializator::ReadAllTypes()
{
    std::vector<CJBSCablesType*> types;
    if (!m_typeRows.IsOpen() || (m_typeRows.IsBOF() && m_typeRows.IsEOF()))
        return types;
    // An earlier GetCablesType may have left the cursor on some other row, so the pass starts from
    // the first.
    for (m_typeRows.MoveFirst(); !m_typeRows.IsEOF(); m_typeRows.MoveNext()) {
        if (CJBSCablesType* type = ReadCurrentRow(m_typeRows, true))
            types.push_back(type);
    }
    return types;
}

CJBSCablesType* CJBSCablesType_Serializator::FindById(const CDatabaseId& id, CCablesTypes& rows,
                                                       bool withCompatibility)
{
    QString filter;
    FormatSql(filter, QStringLiteral("CableTypeId = {*}"), id);
    if (!rows.FindFirst(filter))
        return nullptr;
    return ReadCurrentRow(rows, withCompatibility);
}

CJBSCablesType* CJBSCablesType_Serializator::ReadCurrentRow(CCablesTypes& rows, bool withCompatibility)
{
    if (!m_types)
        return nullptr;
    // The row's values are copied before partners are loaded, so further reading cannot change
    // them.
    const CDatabaseId id = rows.GetCableTypeId();
    const QString name = rows.GetRowName();
    const long color = rows.GetColor(CDatabaseId());
    const long sortOrder = rows.GetSortOrder(id);
    CJBSCablesType* type = m_types->FindById(id);
    if (!type) {
        type = new CJBSCablesType;
        type->SetId(id);
        // The type joins the container after its list is loaded, so partners not known before are
        // added ahead of it.
        if (withCompatibility)
            LoadCompatibilityOf(type);
        m_types->Add(type);
    } else if (withCompatibility && !type->HasCompatibleList()) {
        LoadCompatibilityOf(type);
    }
    type->SetName(name);
    type->SetColor(static_cast<std::uint32_t>(color));
    type->SetSortOrder(static_cast<int>(sortOrder));
    return type;
}

void CJBSCablesType_Serializator::LoadCompatibilityOf(CJBSCablesType* type)
{
    if (!type)
        return;
    // The list is made even when no pair follows, so a type without partners also counts as read
    // and is not looked up again.
    type->EnsureCompatibleList();
    QString filter;
    // A pair may name the type on either side: for type 4, the rows (4, 7) and (9, 4) give the
    // partners 7 and 9.
    FormatSql(filter, QStringLiteral("(FirstTypeId = {*} or SecondTypeId = {*})"), type->GetId(), type->GetId());
    for (bool found = m_pairs.FindFirst(filter); found; found = m_pairs.FindNext(filter)) {
        const CDatabaseId partnerId = m_pairs.GetCompatiblePartner(type->GetId());
        // Partners have a recordset of their own, because searching in m_typeRows would move the
        // cursor that ReadAllTypes is stepping through.
        if (!m_partnerRows) {
            m_partnerRows = std::make_unique<CCablesTypes>(m_database);
            m_partnerRows->OpenAll();
        }
        // Without the false, two types paired with each other would keep loading each other's
        // lists.
        if (CJBSCablesType* partner = FindById(partnerId, *m_partnerRows, false))
            type->AddCompatible(partner);
    }
}

void CJBSCablesType_Serializator::LoadCompatibility()
{
    if (!m_types)
        return;
    // Types found as partners are appended while the loop runs and get their lists too.
    for (int i = 0; i < m_types->GetCount(); ++i) {
        CJBSCablesType* type = m_types->GetAt(i);
        if (!type)
            continue;
        // LoadCompatibilityOf appends, so without clearing first a second run would meet the old
        // entries.
        type->ClearCompatible();
        LoadCompatibilityOf(type);
    }
}
