// Start-up shared by every fuzz target, so that a target started by hand
// runs as it does under ctest, without any environment set.
#include <cstdlib>

// libFuzzer calls this once before the first input. Targets that draw texts
// need a Qt application, which aborts without a display unless a platform is
// named: a target runs headless unless the caller chose a platform.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);  // 0: a platform already set is kept
    return 0;
}

// The leak checker's suppressions when no LSAN_OPTIONS name a file: the
// entries of cmake/lsan.supp, which the build passes in.
extern "C" const char* __lsan_default_suppressions() {
    return VZ_LSAN_SUPPRESSIONS;
}
