// Start-up linked into every test program and fuzz target, so that one
// started by hand runs as it does under ctest, without any environment set.
#include <cstdlib>

namespace {

// Programs that draw texts or show widgets need a Qt application, which
// aborts without a display unless a platform is named: the program runs
// headless unless the caller chose a platform (a platform already set is
// kept). Set before main, so before any application is made.
[[maybe_unused]] const bool kHeadless = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

}  // namespace

// The leak checker's suppressions when no LSAN_OPTIONS name a file: the
// entries of cmake/lsan.supp, which the build passes in.
extern "C" const char* __lsan_default_suppressions() {
    return VZ_LSAN_SUPPRESSIONS;
}
