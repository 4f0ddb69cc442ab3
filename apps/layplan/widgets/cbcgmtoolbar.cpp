#include "apps/layplan/widgets/cbcgmtoolbar.h"

#include <utility>

CBCGMToolBar::CBCGMToolBar(unsigned id, std::function<void(unsigned)> sendToView, QWidget* parent)
    : CLookToolBar(QString::fromUtf8("基本工具"), id, parent), m_sendToView(std::move(sendToView)) {}

void CBCGMToolBar::OnReset() {
    ReplaceWithCombo(kModeCombo, 70,
                     {QString::fromUtf8("自动排料"), QString::fromUtf8("插入排料"),
                      QString::fromUtf8("混合排料"), QString::fromUtf8("参照排料")},
                     false);
    ReplaceWithCombo(kBedCombo, 150,
                     {QString::fromUtf8("    增加新床..."), QString::fromUtf8("    删除当前床...")},
                     false);
    if (m_sendToView) m_sendToView(kCmdFillBeds);
}
