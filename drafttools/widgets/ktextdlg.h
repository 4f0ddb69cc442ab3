#pragma once

#include <string>

#include "drafttools/dialogs/ktextpresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QLineEdit;

// The string of a free text: shown fully selected on opening; OK refuses an
// empty one and stays open.
class KTextDlg : public KBaseDialog {
public:
    explicit KTextDlg(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;

    std::string& m_strText;

private:
    KTextPresenter m_presenter;
    QLineEdit* m_edit = nullptr;  // a child
};
