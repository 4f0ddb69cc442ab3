// Every design dialog at its own size, shown: each control inside the
// client area and no two controls on top of each other.
#include <gtest/gtest.h>

#include "core/widgets/keyboard/kkboarddlg.h"
#include "drafttools/tests/draft_fixture.h"
#include "drafttools/widgets/kdingchangtypedlg.h"
#include "drafttools/widgets/kflagdlg.h"
#include "drafttools/widgets/kformula2dlg.h"
#include "drafttools/widgets/kformuladlg.h"
#include "drafttools/widgets/kinnersewdlg.h"
#include "drafttools/widgets/klinesewdlg.h"
#include "drafttools/widgets/klinktypedlg.h"
#include "drafttools/widgets/kmeasuredatadlg.h"
#include "drafttools/widgets/kmeasuretabledlg.h"
#include "drafttools/widgets/kmeasureviewdlg.h"
#include "drafttools/widgets/knetdlg.h"
#include "drafttools/widgets/kpatcopydlg.h"
#include "drafttools/widgets/kpatmeasuredlg.h"
#include "drafttools/widgets/kpatselectdlg.h"
#include "drafttools/widgets/kpatsplitdlg.h"
#include "drafttools/widgets/kpointmarkcopy.h"
#include "drafttools/widgets/kpointmarktypedlg.h"
#include "drafttools/widgets/kshrinkdlg.h"
#include "drafttools/widgets/ksimulatedlg.h"
#include "drafttools/widgets/ksizetabledlg.h"
#include "drafttools/widgets/ksymboldlg.h"
#include "drafttools/widgets/ktextdlg.h"
#include "drafttools/widgets/kunitadddlg.h"
#include "drafttools/widgets/kunittabledlg.h"
#include "drafttools/widgets/kzhikoudlg.h"
#include "drafttools/widgets/kzoomscaledlg.h"
#include "platform/testing/kdialoglayoutcheck.h"
#include "platform/testing/kedittextfit.h"
#include "platform/testing/kscripteddialogrunner.h"
#include "platform/testing/kwidgettestapplication.h"
#include "platform/widgets/kdialogfont.h"

namespace {

// TearDown destroys the soft keyboard and clears its opened state, both set through static calls,
// so one dialog's keyboard does not carry into the next check.
class DraftDialogLayout : public KWidgetTest, public DraftFixture {
protected:
    void TearDown() override {
        KKBoardDlg::DestoryKeyBoard();
        KKBoardDlg::SetOpenedState(0);
    }
};

// Name and factory for each design dialog checked; the name labels any failure with the dialog it
// came from.
std::vector<KDialogMaker> DesignDialogs() {
    return {
        {"KDingchangTypeDlg", MakeDialog<KDingchangTypeDlg>}, {"KFlagDlg", MakeDialog<KFlagDlg>},
        {"KFormula2Dlg", MakeDialog<KFormula2Dlg>},           {"KFormulaDlg", MakeDialog<KFormulaDlg>},
        {"KLinkTypeDlg", MakeDialog<KLinkTypeDlg>},           {"KMeasureDataDlg", MakeDialog<KMeasureDataDlg>},
        {"KMeasureTableDlg", MakeDialog<KMeasureTableDlg>},   {"KMeasureViewDlg", MakeDialog<KMeasureViewDlg>},
        {"KNetDlg", MakeDialog<KNetDlg>},                     {"KPATCopyDlg", MakeDialog<KPATCopyDlg>},
        {"KPATMeasureDlg", MakeDialog<KPATMeasureDlg>},       {"KPATSelectDlg", MakeDialog<KPATSelectDlg>},
        {"KPATSplitDlg", MakeDialog<KPATSplitDlg>},           {"KPointMarkCopy", MakeDialog<KPointMarkCopy>},
        {"KPointMarkTypeDlg", MakeDialog<KPointMarkTypeDlg>}, {"KShrinkDlg", MakeDialog<KShrinkDlg>},
        {"KSimulateDlg", MakeDialog<KSimulateDlg>},           {"KSizeTableDlg", MakeDialog<KSizeTableDlg>},
        {"KSymbolDlg", MakeDialog<KSymbolDlg>},               {"KTextDlg", MakeDialog<KTextDlg>},
        {"KUnitAddDlg", MakeDialog<KUnitAddDlg>},             {"KUnitTableDlg", MakeDialog<KUnitTableDlg>},
        {"KZhiKouDlg", MakeDialog<KZhiKouDlg>},               {"KZoomScaleDlg", MakeDialog<KZoomScaleDlg>},
    };
}

TEST_F(DraftDialogLayout, EveryDialogFitsItsWindowWithoutOverlaps) {
    for (const auto& [name, make] : DesignDialogs()) {
        // A fresh dialog is built for each check and passed with its name.
        ExpectSoundLayout(*make(), name);
    }
    // The seam dialogs show their corner rows as the seam types ask, when run.
    KScriptedDialogRunner runner;
    // Two handlers, one for each seam dialog run below, used in the order they open. Each checks
    // the layout under the window title, then rejects so that DoModal returns.
    for (int i = 0; i < 2; ++i) {
        runner.Queue([](QDialog& dialog) {
            ExpectSoundLayout(dialog, dialog.windowTitle().toStdString());
            dialog.reject();
        });
    }
    KLineSewDlg outer;
    // DoModal blocks until the queued handler rejects the dialog.
    outer.DoModal();
    KInnerSewDlg inner;
    inner.DoModal();
}

// A value typed into any of their edits shows whole.
TEST_F(DraftDialogLayout, EveryEditShowsTheWidestValueWhole) {
    // The dialog font's widest value is the text every edit must show in full.
    const QString widest = QString::fromUtf8(KDialogFont::kWidestValue);
    for (const auto& [name, make] : DesignDialogs()) {
        const std::unique_ptr<QDialog> dialog = make();
        // The dialog is shown first, so its edits have their laid-out sizes when measured.
        dialog->show();
        // An empty list means no edit hides any part of the widest value.
        EXPECT_EQ(EditsHidingText(*dialog, widest), std::vector<std::string>{}) << name;
    }
}

}  // namespace
