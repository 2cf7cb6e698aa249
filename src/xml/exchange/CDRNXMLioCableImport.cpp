// The import of cables and pipes: at project level every element is a new project cable;
// in a transit it is the project's cable of its journal id or a new one; in a module it is
// found or made by the transit and put into the module. Marks, categories and cable types
// come by name: a missing cable mark, category or cable type is added to the reference
// books; pipe marks never are.
#include "xml/exchange/CDRNXMLio.h"

#include "catalogue/CCablesTypes.h"
#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CMarksRecordset.h"
#include "db/CDRNStorage.h"
#include "model/CCablesPipes.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/LargestDiameter.h"
#include "persistence/CJBSCable_Serializator.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "persistence/SaveTransaction.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "xml/AttributeValues.h"
#include "xml/ElementContext.h"
#include "xml/exchange/ExchangeReading_p.h"

#include <cmath>

namespace {

namespace Cable = ExchangeFormat::Cable;
using XML::HasAttribute;
using ExchangeReading::textAttribute;

/// "Марка %s уже существует в базе данных с диаметром %.2f. Перезаписать её с диаметром %.2f?"
const int markDiameterQuestionText = 40150;

/// Diameters closer than this are the same.
constexpr double diameterTolerance = 1e-6;

} // namespace

void CDRNXMLio::OnProjectCableElement(XML::ElementContext& element, ProjectContentContext& context)
{
    // Every element is a cable of its own; one whose journal id another cable has already
    // is noted, and refuses the file.
    CJBSProjectCablePipe& cable = *context.project.NewCablePipe();
    ReadCablePipe(element, cable, context.project);
    const QString journalId = cable.GetJournalId();
    if (!journalId.isEmpty() && !m_cablesByJournalId.try_emplace(journalId, &cable).second)
        duplicateJournalIds.insert(journalId);
}

void CDRNXMLio::OnTransitCableElement(XML::ElementContext& element, TransitContentContext& context)
{
    // Read whatever became of the products before: a cable makes the transit's content
    // accepted again.
    context.accepted = ImportTransitCable(element, context.transit) != nullptr;
}

void CDRNXMLio::OnModuleCableElement(XML::ElementContext& element, ModuleCableContext& context)
{
    if (!context.accepted)
        return;
    context.accepted = ImportModuleCable(element, context.transit, context.module) != nullptr;
}

CJBSProjectCablePipe* CDRNXMLio::ImportTransitCable(XML::ElementContext& element, CJBSTransit& transit)
{
    CJBSProject* project = transit.GetProject();
    if (!project)
        return nullptr;
    // A numbered cable the project has is taken as it is.
    const QString journalId = textAttribute(element, Cable::journalId);
    const auto known = journalId.isEmpty() ? m_cablesByJournalId.end() : m_cablesByJournalId.find(journalId);
    CJBSProjectCablePipe* cable = known != m_cablesByJournalId.end() ? known->second : nullptr;
    if (!cable) {
        cable = project->NewCablePipe();
        ReadCablePipe(element, *cable, *project);
        if (!journalId.isEmpty())
            m_cablesByJournalId.try_emplace(journalId, cable);
    }
    transit.AddCablePipe(cable);
    if (!journalId.isEmpty())
        m_transitCablesByJournalId.try_emplace(journalId, cable);
    return cable;
}

CJBSProjectCablePipe* CDRNXMLio::ImportModuleCable(
    XML::ElementContext& element, CJBSTransit& transit, CJBSSealedModule& module)
{
    CJBSProject* project = transit.GetProject();
    if (!project)
        return nullptr;
    CJBSProjectCablePipe written;
    written.SetJournalId(textAttribute(element, Cable::journalId));
    ReadCablePipe(element, written, *project);
    const QString journalId = written.GetJournalId();
    // An unnumbered cable is matched by its likeness, as the transit matches it.
    if (journalId.isEmpty())
        return transit.ImportCablePipe(&written, &module);
    // A numbered one is looked up in the import's indexes in the transit's own order: its
    // cable of that number not yet in a module, else the project's, else a new one.
    CJBSProjectCablePipe* own = nullptr;
    if (const auto mine = m_transitCablesByJournalId.find(journalId);
        mine != m_transitCablesByJournalId.end() && !m_cablesInModules.contains(mine->second))
        own = mine->second;
    if (!own) {
        const auto known = m_cablesByJournalId.find(journalId);
        own = known != m_cablesByJournalId.end() ? known->second : project->CopyNewCablePipe(&written);
        m_cablesByJournalId.try_emplace(journalId, own);
        transit.AddCablePipe(own);
        m_transitCablesByJournalId.try_emplace(journalId, own);
    }
    transit.MoveCables(&module, nullptr, CCablesPipes(own));
    m_cablesInModules.insert(own);
    return own;
}

void CDRNXMLio::ReadCablePipe(
    XML::ElementContext& element, CJBSProjectCablePipe& cable, CJBSProject& project)
{
    // Without "is_cable" the cable keeps its kind.
    if (HasAttribute(element, Cable::isCable))
        cable.SetCable(XML::NotZeroAttribute(element, Cable::isCable));
    const bool isCable = cable.IsCable();
    // Only a pipe is plastic; files of earlier builds give none.
    cable.SetPlastic(!isCable && HasAttribute(element, Cable::isPlastic)
                     && XML::NotZeroAttribute(element, Cable::isPlastic));
    cable.SetJournalId(textAttribute(element, Cable::journalId));
    double diameter = 0.0;
    if (HasAttribute(element, Cable::diameter)) {
        diameter = XML::NumberAttribute(element, Cable::diameter);
        // A diameter no cable can have (none, negative, above the largest, infinite or no
        // number) is unknown, as a typed one is refused.
        if (!IsPossibleCableDiameter(diameter))
            diameter = 0.0;
        cable.SetDiameter(diameter);
    }
    CJBSCable_Serializator references(m_storage, &project, &cable);
    CJBSCategories& categories = project.GetCategories(isCable);

    // A mark names the category too; "category" stands only for a cable without mark. An
    // empty name names nothing: no entry without a name joins the reference books.
    const QString markName = textAttribute(element, Cable::mark);
    const QString categoryName = textAttribute(element, Cable::category);
    if (!markName.isEmpty()) {
        const QString veins = isCable ? textAttribute(element, Cable::veins) : QString();
        CDatabaseId markId = findMarkId(markName, veins, isCable);
        if (markId.IsValid() && isCable && diameter > diameterTolerance)
            offerMarkDiameter(markName, veins, markId, diameter, project);
        if (!markId.IsValid()) {
            // Pipe marks are never made by an import.
            if (!isCable) {
                unknownPipeMarks.insert(markName);
                return;
            }
            // A mark is made only with a diameter it can have: the book refuses one without.
            if (IsPossibleCableDiameter(diameter) && CreateCableMark(markName, veins, diameter))
                markId = findMarkId(markName, veins, isCable);
            if (!markId.IsValid()) {
                skippedMarks.insert(markName);
                return;
            }
        }
        references.LoadMarkById(&categories, &project.GetMarks(isCable), markId);
    } else if (!categoryName.isEmpty()) {
        CDatabaseId categoryId = m_dictionary.FindCategoryId(categoryName, isCable);
        if (!categoryId.IsValid()) {
            CCategoriesRecordset rows(m_storage, isCable);
            if (rows.OpenAll() && rows.AddCategory(categoryName) == CMFCDaoRecordset::StatusOk)
                categoryId = m_dictionary.FindCategoryId(categoryName, isCable);
        }
        if (!categoryId.IsValid()) {
            (isCable ? skippedCategories : skippedPipeCategories).insert(categoryName);
            return;
        }
        references.LoadCategoryById(&categories, categoryId);
    }

    const QString typeName = textAttribute(element, Cable::cableType);
    if (typeName.isEmpty())
        return;
    CDatabaseId& typeId = m_cableTypeIds[typeName];
    if (!typeId.IsValid())
        typeId = m_dictionary.FindCableTypeId(typeName);
    if (!typeId.IsValid()) {
        // A new type comes last in the user's order; a type that cannot be made is not
        // reported.
        CCablesTypes rows(m_storage);
        if (rows.OpenAll())
            rows.SaveCableType(typeId, typeName, XML::IntegerAttribute(element, Cable::cableTypeColor));
    }
    if (!typeId.IsValid()) {
        cable.SetCablesType(nullptr);
        return;
    }
    // The project's own type first, once read with its compatible types: the book is read once
    // per type, not per cable. A type known only as another's partner has no list yet, and
    // would count as compatible with nothing.
    cable.SetCablesType(CJBSCablesType_Serializator::FindOrRead(m_storage, project.GetCablesTypes(), typeId));
}

CDatabaseId CDRNXMLio::findMarkId(const QString& name, const QString& veins, bool isCable)
{
    const QString key = QString(isCable ? u'+' : u'-') + name + QChar(u'\0') + veins;
    CDatabaseId& id = m_markIds[key];
    if (!id.IsValid())
        id = m_dictionary.FindMarkId(name, veins, isCable);
    return id;
}

void CDRNXMLio::offerMarkDiameter(const QString& name, const QString& veins, const CDatabaseId& markId,
    double diameter, CJBSProject& project)
{
    const auto known = m_markDiameters.find(markId);
    const double stored = known != m_markDiameters.end() ? known->second : [&] {
        CMarksRecordset marks(m_storage, /*cables=*/true);
        return marks.OpenAll() ? m_markDiameters.emplace(markId, marks.GetExternalDiameter(markId)).first->second
                               : 0.0;
    }();
    // The book keeps a diameter in single precision: one that rounds to the stored value is
    // the same, as the journal import compares them.
    if (std::abs(stored - static_cast<float>(diameter)) <= diameterTolerance)
        return;
    if (!m_markDiameterAnswerHolds) {
        const QString mark = name + QLatin1Char(' ') + veins;
        const MessageService::ApplyToAllAnswer answer = MessageService::current().askApplyToAll(
            QString::asprintf(StringTable::text(markDiameterQuestionText).toUtf8().constData(),
                mark.toUtf8().constData(), stored, diameter));
        m_markDiameterAnswerHolds = answer.applyToAll;
        m_applyMarkDiameter = answer.answer == MessageService::Answer::Yes;
    }
    if (!m_applyMarkDiameter)
        return;
    CMarksRecordset marks(m_storage, /*cables=*/true);
    if (!marks.OpenAll() || marks.SetExternalDiameter(diameter, markId) != CMFCDaoRecordset::StatusOk)
        return;
    m_markDiameters[markId] = static_cast<float>(diameter);
    // The project's own copy of the mark, read for an earlier cable, follows the book.
    if (CJBSMark* known = project.GetMarks(/*cables=*/true).FindById(markId))
        known->SetDiameter(diameter);
}

bool CDRNXMLio::CreateCableMark(const QString& name, const QString& veins, double diameter)
{
    SaveTransaction transaction(*m_storage);
    if (!transaction.begin())
        return false;
    {
        CMarksRecordset marks(m_storage, /*cables=*/true);
        // Any refusal fails, not only a name that exists already: the mark is then reported.
        if (!marks.OpenAll()
            || marks.AddMark(name, CDatabaseId(), diameter, /*active=*/true, /*hasVeins=*/true, veins)
                != CMFCDaoRecordset::StatusOk)
            return false;
    }
    return transaction.commit();
}
