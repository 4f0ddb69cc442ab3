// The program's own icon, which main() gives every window.
#include <gtest/gtest.h>

#include "apps/plotdesk/widgets/plotdeskicon.h"
#include "platform/testing/kprogramiconcheck.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {
class PlotdeskIconTest : public KWidgetTest {};
}  // namespace

TEST_F(PlotdeskIconTest, IsDrawnAtEverySizeWindowsAskFor) { ExpectProgramIcon(PlotdeskIcon::Program(), "plotdesk"); }
