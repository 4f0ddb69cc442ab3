#pragma once

class CHXRInputManagerView;
class QPrinter;

// Printing the digitizer view: one page holding the view's drawing at its
// client size, scaled onto the page with its proportions kept.
namespace TraceboardViewPrinter {

// False when the printer could not be started.
bool PrintView(CHXRInputManagerView& view, QPrinter& printer);
// The print dialog first; false when it is cancelled.
bool Print(CHXRInputManagerView& view);
// The default printer (a PDF file without one), no dialog.
bool PrintDirect(CHXRInputManagerView& view);
// The preview window; its print button prints.
void Preview(CHXRInputManagerView& view);

}  // namespace TraceboardViewPrinter
