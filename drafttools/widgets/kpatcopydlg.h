/*
 * Declares the copy dialog, which exposes its presenter's flip flags as public references.
 */
#pragma once

#include <QDialog>

#include "drafttools/dialogs/kpatcopypresenter.h"

class QRadioButton;

// The piece copy: plain, flipped horizontally or vertically.
class KPATCopyDlg : public QDialog {
public:
    explicit KPATCopyDlg(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;

    // These alias the presenter's flags; read them after DoModal.
    bool& m_bMirrorH;
    bool& m_bMirrorV;

private:
    KPATCopyPresenter m_presenter;
    QRadioButton* m_plain = nullptr;  // children
    QRadioButton* m_mirrorH = nullptr;
    QRadioButton* m_mirrorV = nullptr;
};
