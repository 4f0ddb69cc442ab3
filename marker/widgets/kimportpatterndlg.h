#pragma once

#include "marker/dialogs/kimportpatternpresenter.h"
#include "marker/widgets/kmbasedialog.h"

class QLineEdit;
class QListWidget;

// The pattern-file import: "打开..." reads a file into the group and size
// lists; OK appends the chosen groups and sizes to the selected bed.
class KImportPatternDlg : public KMBaseDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KImportPatternDlg(KImportPatternPresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

private:
    void OnRead();
    void ShowFile();

    KImportPatternPresenter& m_presenter;
    QLineEdit* m_path;  // children
    QListWidget* m_groups;
    QListWidget* m_sizes;
};
