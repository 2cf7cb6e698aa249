#ifndef KVX_UI_DIALOGS_CCREATETRANSITWIZARDPROPSHEET_H
#define KVX_UI_DIALOGS_CCREATETRANSITWIZARDPROPSHEET_H

#include "fw/CPropertySheet.h"
#include "model/CJBSProductsFilter.h"

#include <functional>
#include <memory>

class CDRNStorage;
class CJBSProject;
class CJBSTransit;
class ProjectDocument;

/// The step-by-step creation of one transit of a project: page 1 names it and chooses its
/// frame class and sleeve, page 2 lists its cables and pipes, page 3 its frame size and
/// configuration. The sheet holds the transit under construction and the wizard's product
/// choices; Finish places the modules, completes the installation and hands the transit to
/// the project. Any other end deletes the transit; cables and pipes made on page 2 stay in
/// the project. Nothing is written to the database.
class CCreateTransitWizardPropSheet : public fw::CPropertySheet {
    Q_OBJECT
public:
    /// What the transit routes: page 1 decides, page 2 offers that kind.
    enum RoutedObjects : int { CablesOnly = 0, PipesOnly = 1, CablesAndPipes = 2 };
    /// Takes a finished transit into the project as its last one and selects its node.
    using TransitHandOver = std::function<void(CJBSTransit*)>;

    /// A wizard for the project of `document`; `storage` and `document` are not owned. The
    /// transit under construction knows its project (it is not among the project's transits)
    /// and starts from the project's settings for new transits.
    CCreateTransitWizardPropSheet(CDRNStorage* storage, ProjectDocument& document, TransitHandOver handOver);
    ~CCreateTransitWizardPropSheet() override;

    /// The wizard's title, which each page carries.
    static QString Title() { return QStringLiteral("Пошаговое создание нового ввода"); }

    /// The finish: unless the transit's modules type is special, its modules are placed; the
    /// frame takes its catalogue weight and a sleeve without material its draft's first
    /// material, with its seal kit and weight; then the transit is validated,
    /// its installation completed as its page shows it, the document marked modified and
    /// the transit handed over (the sheet no longer owns it).
    void BuildTransit();

    CDRNStorage* GetStorage() const { return m_storage; }
    CJBSProject* GetProject() const;
    /// The transit under construction; null once it was handed over.
    CJBSTransit* GetTransit() const { return m_transit.get(); }
    /// The wizard's product choices (without owner transit): page 1 writes them.
    CJBSProductsFilter& GetFilter() { return m_filter; }
    /// Whether the transit routes cables ("Кабели" ticked; set when the wizard starts).
    bool IsCablesFlag() const { return m_cablesFlag; }
    void SetCablesFlag(bool cables) { m_cablesFlag = cables; }
    /// Whether its pipes are plastic ("Пластиковые" ticked).
    bool IsPlasticFlag() const { return m_plasticFlag; }
    void SetPlasticFlag(bool plastic) { m_plasticFlag = plastic; }
    RoutedObjects GetRoutedObjects() const { return m_routedObjects; }
    void SetRoutedObjects(RoutedObjects routed) { m_routedObjects = routed; }

private:
    CDRNStorage* m_storage;
    ProjectDocument& m_document;
    TransitHandOver m_handOver;
    std::unique_ptr<CJBSTransit> m_transit;
    CJBSProductsFilter m_filter;
    bool m_cablesFlag = true;
    bool m_plasticFlag = false;
    RoutedObjects m_routedObjects = CablesOnly;
};

#endif
