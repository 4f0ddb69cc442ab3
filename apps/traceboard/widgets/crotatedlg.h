#pragma once

#include <QDialog>

#include "apps/traceboard/dialogs/crotatepresenter.h"

class CHXRInputManagerView;
class QLineEdit;

// "旋转": turns the selected piece, or every piece, by a fixed or typed
// angle. Controls carry their ids as object names.
class CRotateDlg : public QDialog {
public:
    explicit CRotateDlg(QWidget* parent = nullptr);

    const CRotatePresenter& GetPresenter() const { return m_presenter; }
    // A typed angle of 0 or no number keeps the dialog open with the focus in
    // the edit.
    void accept() override;

    // The dialog through the dialog runner; on OK the view turns the pieces.
    static bool Run(CHXRInputManagerView& view, QWidget* parent);

private:
    CRotatePresenter m_presenter;
    QLineEdit* m_angle = nullptr;
};
