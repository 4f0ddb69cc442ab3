#pragma once

#include <functional>

#include "apps/layplan/widgets/clooktoolbar.h"

// The basic toolbar "基本工具": its reset puts the marking-mode list (5013)
// and the bed list (5016) in place of their buttons, then has the view fill
// in the beds (command 32899).
class CBCGMToolBar : public CLookToolBar {
public:
    static constexpr unsigned kModeCombo = 5013;
    static constexpr unsigned kBedCombo = 5016;
    static constexpr unsigned kCmdFillBeds = 32899;

    CBCGMToolBar(unsigned id, std::function<void(unsigned)> sendToView, QWidget* parent = nullptr);
    void OnReset() override;
    // A new list of the id as the reset puts it; null for another id.
    static QComboBox* MakeControl(unsigned id);

private:
    std::function<void(unsigned)> m_sendToView;
};
