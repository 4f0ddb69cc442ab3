#pragma once

#include <QDialog>
#include <QRect>

#include "digitizer/widgets/kdigitsettingpresenter.h"

class KDigitManager;

// The digitizer settings dialog ("数字化仪控制(单位:毫米)"): a compact form
// with the profile, port and input scale, and a full form ("高级...") with the
// board, the serial line, the resolution and the key bindings.
class KDigitSettingDlg : public QDialog {
public:
    explicit KDigitSettingDlg(KDigitManager* manager, QWidget* parent = nullptr);

    KDigitSettingPresenter& GetPresenter() { return m_presenter; }

    // The manager's editor: runs the dialog through the dialog runner; 1
    // after OK.
    static int EditDIGIT(KDigitManager& manager);

    void accept() override;
    void reject() override;

private:
    // Controls into the presenter and back.
    void Pull();
    void Push();
    void LayOut();

    KDigitSettingPresenter m_presenter;
    QSize m_fullSize;
};
