#pragma once

#include <cstdint>

#include "drafttools/dialogs/kpointmarkcopypresenter.h"
#include "drafttools/widgets/kbasedialog.h"

class QButtonGroup;
class QLineEdit;

// The point grading copy ("复制"): for X and Y apart, copy, copy reversed,
// zero or keep; "复制" checked in both at start. The angle box stays hidden.
class KPointMarkCopy : public KBaseDialog {
public:
    explicit KPointMarkCopy(QWidget* parent = nullptr);

    int DoModal();
    void accept() override;
    uint32_t GetType() const { return m_presenter.GetType(); }
    double GetAngle() const { return m_presenter.GetAngle(); }

private:
    KPointMarkCopyPresenter m_presenter;
    QButtonGroup* m_x = nullptr;  // children
    QButtonGroup* m_y = nullptr;
    QLineEdit* m_angle = nullptr;
};
