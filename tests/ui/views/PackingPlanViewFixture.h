#ifndef KVX_TESTS_UI_VIEWS_PACKINGPLANVIEWFIXTURE_H
#define KVX_TESTS_UI_VIEWS_PACKINGPLANVIEWFIXTURE_H

#include "DesignFixture.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "support/ScriptedPrompts.h"
#include "support/TempKvxHome.h"
#include "ui/views/CPackingPlanView.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <vector>

/// The packing-plan view of a transit of the design catalogue on the two-aperture frame
/// (packing area 240 x 120 in sections of 120 x 120), shown offscreen, with a program folder
/// holding the pictures the plan draws.
class PackingPlanViewFixture : public DesignFixture {
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(writeDesignPlanPictures(home.path()));
        view = std::make_unique<CPackingPlanView>(&m_db);
        view->resize(900, 700);
        view->show();
    }

    void TearDown() override
    {
        // What the test posted, such as a message, meets this test's prompts, not a later test's.
        QCoreApplication::sendPostedEvents();
        view.reset();
        DesignFixture::TearDown();
    }

    /// Shows `transit` and lets the posted fit to the window run (a fitted plan is shown at
    /// 100 % or less, index 4 or above).
    void show(CJBSTransit& transit)
    {
        view->LoadFromModel(&transit);
        static_cast<void>(QTest::qWaitFor([this] { return view->GetZoomIndex() >= 4; }));
    }

    CJBSSealedModule* placed(CJBSTransit& transit, long moduleId, int x, int y,
        const std::vector<double>& cables = {})
    {
        CJBSSealedModule* module = addModule(transit, moduleId, cables);
        module->SetPosition(x, y);
        return module;
    }

    /// The viewport point of the plan point (x, y).
    QPoint at(int x, int y) const { return view->ToDevicePoint(QPoint(x, y)); }

    TempKvxHome home;
    ScriptedPrompts prompts;
    std::unique_ptr<CPackingPlanView> view;
};

#endif
