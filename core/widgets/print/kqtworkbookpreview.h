#pragma once

#include "core/model/excel/kworkbookpreview.h"

// The workbook preview over Qt's print preview dialog (KWorksheetPrinting's
// pages), installed while it lives.
class KQtWorkbookPreview : public KWorkbookPreview {
public:
    KQtWorkbookPreview();
    ~KQtWorkbookPreview() override;
    KQtWorkbookPreview(const KQtWorkbookPreview&) = delete;
    KQtWorkbookPreview& operator=(const KQtWorkbookPreview&) = delete;

    void Show(const KWorksheet& sheet, bool enableChanges) override;

private:
    KWorkbookPreview* m_previous;
};
