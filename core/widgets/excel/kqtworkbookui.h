#pragma once

#include "core/model/excel/kworkbookui.h"

// Workbooks' way to the screen over Qt: the print preview dialog showing
// KWorksheetPrinting's pages and the application's clipboard. Installed
// while it lives.
class KQtWorkbookUi : public KWorkbookUi {
public:
    KQtWorkbookUi();
    ~KQtWorkbookUi() override;
    KQtWorkbookUi(const KQtWorkbookUi&) = delete;
    KQtWorkbookUi& operator=(const KQtWorkbookUi&) = delete;

    void ShowPreview(const KWorksheet& sheet, bool enableChanges) override;
    std::string ClipboardText() override;

private:
    KWorkbookUi* m_previous;
};
