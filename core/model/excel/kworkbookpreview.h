#pragma once

struct KWorksheet;

// Shows a worksheet in a print preview. A program installs one over its
// print support; with none installed a preview shows nothing.
class KWorkbookPreview {
public:
    virtual ~KWorkbookPreview();

    // Modal; enableChanges lets the user change the page setup (paper,
    // orientation) from within the preview.
    virtual void Show(const KWorksheet& sheet, bool enableChanges) = 0;

    // The installed preview is not owned here.
    static void Install(KWorkbookPreview* preview);
    static KWorkbookPreview* Installed();
};
