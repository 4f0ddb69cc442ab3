#pragma once

#include "apps/layplan/widgets/clooktoolbar.h"

// The transform toolbar "变换工具": its reset puts editable lists of the
// turn angle (32912) and the move step (32882) in place of their buttons.
class CBCGTRANSToolBar : public CLookToolBar {
public:
    static constexpr unsigned kAngleCombo = 32912;
    static constexpr unsigned kStepCombo = 32882;

    explicit CBCGTRANSToolBar(unsigned id, QWidget* parent = nullptr);
    void OnReset() override;
    // A new list of the id as the reset puts it; null for another id.
    static QComboBox* MakeControl(unsigned id);
};
