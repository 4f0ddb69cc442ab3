#pragma once

#include "platform/widgets/kaboutdialog.h"

// "关于Corvane打版": the program's icon, its line and "确定" (57664).
class DraftorAboutDlg : public KAboutDialog {
public:
    static constexpr unsigned kCmdAbout = 57664;

    explicit DraftorAboutDlg(QWidget* parent = nullptr);
};
