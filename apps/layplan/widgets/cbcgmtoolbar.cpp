/*
 * Supplies the basic toolbar's mode and bed combo boxes. On reset it swaps them in for their
 * buttons through the base class's ReplaceWithCombo, then asks the view, through the stored
 * callback, to refill the bed list.
 */
#include "apps/layplan/widgets/cbcgmtoolbar.h"

#include <QComboBox>

#include <algorithm>
#include <utility>

CBCGMToolBar::CBCGMToolBar(unsigned id, std::function<void(unsigned)> sendToView, QWidget* parent)
    : CLookToolBar(QString::fromUtf8("基本工具"), id, parent), m_sendToView(std::move(sendToView)) {}

QComboBox* CBCGMToolBar::MakeControl(unsigned id) {
    switch (id) {
    case kModeCombo: {
        QComboBox* modes = MakeCombo(kModeCombo, 70,
                                     {QString::fromUtf8("自动排料"), QString::fromUtf8("插入排料"),
                                      QString::fromUtf8("混合排料"), QString::fromUtf8("参照排料")},
                                     false);
        // Every mode's name whole, whatever the font.
        modes->setFixedWidth(std::max(modes->width(), modes->sizeHint().width()));
        return modes;
    }
    case kBedCombo:
        return MakeCombo(kBedCombo, 150,
                         {QString::fromUtf8("    增加新床..."), QString::fromUtf8("    删除当前床...")}, false);
    // Any other id gets no box, so the reset only ever replaces these two.
    default: return nullptr;
    }
}

void CBCGMToolBar::OnReset() {
    for (const unsigned id : {kModeCombo, kBedCombo}) ReplaceWithCombo(id, [id] { return MakeControl(id); });
    // The fill request comes after both replacements, so it reaches the new bed list. Without a
    // callback the list keeps its two starting entries.
    if (m_sendToView) m_sendToView(kCmdFillBeds);
}
