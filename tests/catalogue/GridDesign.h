#ifndef KVX_TESTS_CATALOGUE_GRIDDESIGN_H
#define KVX_TESTS_CATALOGUE_GRIDDESIGN_H

#include "design/auto/AutoDesignChoice.h"

#include <QString>

#include <vector>

class CDRNStorage;
class CJBSProject;
class CJBSTransit;

/// Transits of grid cables (`GridCables`) designed by the program's auto-design with the
/// built-in catalogue: one frame class in a material its frames come in, solid filling and
/// sequential placement, under project settings that give each cable exactly the module of
/// its diameter.
class GridDesign {
public:
    /// Readies the design of transits of `project` (whose settings it changes) in the frame
    /// class named `className`.
    GridDesign(CDRNStorage* storage, CJBSProject& project, const QString& className);

    /// Whether the class was found and has grid diameters.
    bool IsReady() const { return m_ready; }
    /// A new transit of the project named `name` with `cables` new cables of the class's grid
    /// diameters in turn, from the `first`-th on.
    CJBSTransit& addTransit(const QString& name, int cables, int first = 0);
    /// Designs `transit`; whether it got a frame.
    bool design(CJBSTransit& transit);

private:
    CDRNStorage* m_storage;
    CJBSProject& m_project;
    AutoDesignChoice m_choice;
    std::vector<double> m_diameters;
    bool m_ready = false;
};

#endif
