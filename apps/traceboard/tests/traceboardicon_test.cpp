// The program's own icon, which main() gives every window.
#include <gtest/gtest.h>

#include "apps/traceboard/widgets/traceboardicon.h"
#include "platform/testing/kprogramiconcheck.h"
#include "platform/testing/kwidgettestapplication.h"

namespace {
class TraceboardIconTest : public KWidgetTest {};
}  // namespace

TEST_F(TraceboardIconTest, IsDrawnAtEverySizeWindowsAskFor) { ExpectProgramIcon(TraceboardIcon::Program(), "traceboard"); }
