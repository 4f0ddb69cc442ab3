#include "apps/draftor/widgets/draftoraboutdlg.h"

DraftorAboutDlg::DraftorAboutDlg(QWidget* parent)
    : KAboutDialog(QString::fromUtf8("关于Corvane打版"), QString::fromUtf8("Corvane打版2005"),
                   QString::fromUtf8("确定"), parent) {}
