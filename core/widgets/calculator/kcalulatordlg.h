#pragma once

#include <QDialog>

#include "core/widgets/calculator/kcalulatorpresenter.h"

class QLineEdit;

// The calculator window: a value field, Compute and Clear, and unit buttons
// that convert the value. Enter never closes it; in the value field Enter
// computes.
class KCalulatorDlg : public QDialog {
public:
    explicit KCalulatorDlg(QWidget* parent = nullptr);

    KCalulatorPresenter& GetPresenter() { return m_presenter; }
    // The value text, taken from the field by OK.
    const std::string& GetValueText() const { return m_presenter.GetValueText(); }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCommand(int id);

    KCalulatorPresenter m_presenter;
    QLineEdit* m_value = nullptr;  // a child
};
