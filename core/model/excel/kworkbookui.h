#pragma once

#include <string>

struct KWorksheet;

// What workbooks need of the screen: a print preview of a worksheet and the
// clipboard's text. A program installs one over Qt; with none installed a
// preview shows nothing and the clipboard reads empty.
class KWorkbookUi {
public:
    virtual ~KWorkbookUi();

    // Modal; enableChanges lets the user change the page setup (paper,
    // orientation) from within the preview.
    virtual void ShowPreview(const KWorksheet& sheet, bool enableChanges) = 0;
    // UTF-8.
    virtual std::string ClipboardText() = 0;

    // The installed one is not owned here.
    static void Install(KWorkbookUi* ui);
    static KWorkbookUi* Installed();
};
