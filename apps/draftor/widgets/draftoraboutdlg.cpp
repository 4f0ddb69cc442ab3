/*
 * Passes the base about dialog its caption, program line, button text and the program's icon.
 */
#include "apps/draftor/widgets/draftoraboutdlg.h"

#include "apps/draftor/widgets/draftoricon.h"

DraftorAboutDlg::DraftorAboutDlg(QWidget* parent)
    : KAboutDialog(QString::fromUtf8("关于Corvane打版"), QString::fromUtf8("Corvane打版2005"),
                   QString::fromUtf8("确定"), parent, DraftorIcon::Program()) {}
