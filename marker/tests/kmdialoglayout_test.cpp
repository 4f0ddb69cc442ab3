// Every marker dialog and settings sheet at its own size, shown: each
// control inside the client area and no two controls on top of each other.
#include <gtest/gtest.h>

#include <string>

#include "marker/testing/kmtestmaker.h"
#include "marker/widgets/kauxlinedlg.h"
#include "marker/widgets/kbackbeddlg.h"
#include "marker/widgets/kbeddatasetting.h"
#include "marker/widgets/kcopymodedlg.h"
#include "marker/widgets/khemdlg.h"
#include "marker/widgets/kimportpatterndlg.h"
#include "marker/widgets/kmeasurelistdlg.h"
#include "marker/widgets/kmpropertysheet.h"
#include "marker/widgets/kmsyssetting.h"
#include "marker/widgets/kmtextdlg.h"
#include "marker/widgets/knestresultdlg.h"
#include "marker/widgets/kpatcolordlg.h"
#include "marker/widgets/kpatsettingdlg.h"
#include "marker/widgets/kpatsubtripdlg.h"
#include "marker/widgets/krotatetipdlg.h"
#include "marker/widgets/kupdatepatterndlg.h"
#include "platform/testing/kdialoglayoutcheck.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class KMDialogLayout : public KWidgetTest {
protected:
    void SetUp() override {
        KWidgetTest::SetUp();
        // If the base set-up skipped the test, no maker is built, since the test body will not
        // run.
        if (IsSkipped()) return;
        // Each test gets its own maker, which several presenters below read from.
        m_world = std::make_unique<KMTestMaker>("vzlay-dialog-layout");
    }
    KMaker& Maker() { return *m_world->maker; }
    std::unique_ptr<KMTestMaker> m_world;
};

// The presenters are locals declared before the factories that capture them by reference, so each
// one lives for as long as ExpectSoundLayouts may build dialogs from it.
TEST_F(KMDialogLayout, EveryDialogFitsItsWindowWithoutOverlaps) {
    KAuxLinePresenter auxLine;
    KBackBedPresenter backBed(Maker());
    KCopyModePresenter copyMode;
    KHemPresenter hem;
    KImportPatternPresenter import(Maker());
    KMeasureListPresenter measures;
    KMTextPresenter text;
    KNestResultPresenter nest(nullptr);
    KPATColorPresenter colour(0);
    KPATSettingPresenter piece(&Maker());
    KPATSubtripPresenter stripes(&Maker());
    KRotateTipPresenter rotate;
    KUpdatePatternPresenter update(Maker());
    ExpectSoundLayouts({
        {"KAuxLineDlg", [&] { return std::make_unique<KAuxLineDlg>(auxLine); }},
        {"KBackBedDlg", [&] { return std::make_unique<KBackBedDlg>(backBed); }},
        {"KCopyModeDlg", [&] { return std::make_unique<KCopyModeDlg>(copyMode); }},
        {"KHemDlg", [&] { return std::make_unique<KHemDlg>(hem); }},
        {"KImportPatternDlg", [&] { return std::make_unique<KImportPatternDlg>(import); }},
        {"KMeasureListDlg", [&] { return std::make_unique<KMeasureListDlg>(measures); }},
        {"KMTextDlg", [&] { return std::make_unique<KMTextDlg>(text); }},
        {"KNestResultDlg", [&] { return std::make_unique<KNestResultDlg>(nest); }},
        {"KPATColorDlg", [&] { return std::make_unique<KPATColorDlg>(colour); }},
        {"KPATSettingDlg", [&] { return std::make_unique<KPATSettingDlg>(piece); }},
        {"KPATSubtripDlg", [&] { return std::make_unique<KPATSubtripDlg>(stripes); }},
        {"KRotateTipDlg", [&] { return std::make_unique<KRotateTipDlg>(rotate); }},
        {"KUpdatePatternDlg", [&] { return std::make_unique<KUpdatePatternDlg>(update); }},
    });
    // The settings sheets, every page in turn.
    KBedDataSetting bed(Maker().GetLenUnitTable());
    KMSysSetting system(Maker());
    // Both sheets are cast to the common base so the braced list has a single element type.
    for (KMPropertySheet* sheet : {static_cast<KMPropertySheet*>(&bed), static_cast<KMPropertySheet*>(&system)}) {
        for (int page = 0; page < sheet->GetPageCount(); ++page) {
            // Each page is made active before its check, and a failure is labelled with the
            // sheet's window title and the page number.
            sheet->SetActivePage(page);
            ExpectSoundLayout(*sheet, sheet->windowTitle().toStdString() + " page " + std::to_string(page));
        }
    }
}

}  // namespace
