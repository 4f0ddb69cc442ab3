#pragma once

#include "marker/dialogs/kupdatepatternpresenter.h"
#include "marker/widgets/kmbasedialog.h"

class QComboBox;
class QLineEdit;
class QListWidget;

// The pattern-file update: a source file of the bed with its groups and
// sizes beside the groups and sizes of the pattern file read with "打开...";
// OK updates the pieces of the source file.
class KUpdatePatternDlg : public KMBaseDialog {
public:
    // The presenter is not owned and must outlive the dialog.
    explicit KUpdatePatternDlg(KUpdatePatternPresenter& presenter, QWidget* parent = nullptr);
    void accept() override;

private:
    void OnRead();
    void ShowCurrent();
    void ShowFile();
    void ReadSelections();

    KUpdatePatternPresenter& m_presenter;
    QComboBox* m_files;  // children
    QListWidget* m_currentGroups;
    QListWidget* m_currentSizes;
    QLineEdit* m_path;
    QListWidget* m_groups;
    QListWidget* m_sizes;
};
