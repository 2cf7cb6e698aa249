#ifndef KVX_TESTS_REPORTS_PDFREPORTFIXTURE_H
#define KVX_TESTS_REPORTS_PDFREPORTFIXTURE_H

#include "DesignedProjectFixture.h"
#include "PdfPages.h"
#include "support/TempKvxHome.h"

/// Reports printed into PDF files in a fresh program folder and read back by the poppler
/// tools; skipped without them.
class PdfReportFixture : public DesignedProjectFixture {
protected:
    void SetUp() override
    {
        const QString missing = PdfPages::toolsMissing();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        DesignedProjectFixture::SetUp();
    }

    TempKvxHome m_home;
};

#endif
