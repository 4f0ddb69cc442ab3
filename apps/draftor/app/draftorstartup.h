#pragma once

// Start-up steps of the program that need no window.
namespace DraftorStartup {
// The application object takes the user's locale; numbers written to files
// and shown as values must not follow it, so LC_NUMERIC goes back to "C".
void ResetNumericLocale();
}  // namespace DraftorStartup
