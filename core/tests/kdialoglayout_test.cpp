// The core dialogs at their own size, shown: each control inside the client
// area and no two controls on top of each other.
#include <gtest/gtest.h>

#include "core/widgets/calculator/kcalulatordlg.h"
#include "core/widgets/keyboard/kkboarddlg.h"
#include "core/widgets/phrase/knewworddlg.h"
#include "core/widgets/phrase/kwiseworddlg.h"
#include "platform/testing/kdialoglayoutcheck.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {

class CoreDialogLayout : public KWidgetTest {};

TEST_F(CoreDialogLayout, EveryDialogFitsItsWindowWithoutOverlaps) {
    ExpectSoundLayouts({
        {"KCalulatorDlg", MakeDialog<KCalulatorDlg>},
        {"KKBoardDlg", MakeDialog<KKBoardDlg>},
        {"KNewWordDlg", MakeDialog<KNewWordDlg>},
        {"KWiseWordDlg", MakeDialog<KWiseWordDlg>},
    });
}

}  // namespace
