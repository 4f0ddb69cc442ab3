/*
 * Builds a page of check boxes, one per presenter entry, in three columns. A derived class
 * supplies the record through Target. OnInitDialog loads the record into the presenter and copies
 * its states to the boxes. OnOK copies the boxes back and stores them. Without a record, the boxes
 * show the presenter's own states and nothing is stored.
 */
#include "marker/widgets/kputoutpage.h"

#include <QCheckBox>

#include "marker/widgets/kmdialogparts.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

using P = KPutOutPagePresenter;

namespace {
constexpr int kColumns = 3;
constexpr int kColumnWidth = 130;
constexpr int kRowHeight = 26;
constexpr int kMargin = 16;
}  // namespace

KPutOutPage::KPutOutPage(int templateId, QWidget* parent) : QWidget(parent) {
    SetControlId(this, templateId);
    setFont(KDialogFont::Song());
    setWindowTitle(kmdialogparts::Text(kCaption));
    for (int i = 0; i < P::kCount; ++i) {
        auto* box = new QCheckBox(kmdialogparts::Text(P::kEntries[static_cast<std::size_t>(i)].caption), this);
        SetControlId(box, P::IdOfSwitch(i));
        // Box i goes to column i % 3 and row i / 3, so box 4 sits at (16 + 130, 16 + 26) = (146,
        // 42).
        box->setGeometry(kMargin + (i % kColumns) * kColumnWidth, kMargin + (i / kColumns) * kRowHeight,
                         kColumnWidth - 4, kRowHeight - 2);
        m_boxes[i] = box;
    }
    // Rows round up, so 7 entries take 3 rows.
    const int rows = (P::kCount + kColumns - 1) / kColumns;
    resize(2 * kMargin + kColumns * kColumnWidth, 2 * kMargin + rows * kRowHeight);
}

void KPutOutPage::OnInitDialog() {
    if (KPutOutControl* target = Target()) m_presenter.Load(*target);
    for (int i = 0; i < P::kCount; ++i) {
        // Any nonzero state counts as checked, and OnOK writes back only 0 or 1.
        m_boxes[i]->setChecked(m_presenter.m_states[static_cast<std::size_t>(i)] != 0);
    }
}

void KPutOutPage::OnOK() {
    for (int i = 0; i < P::kCount; ++i) {
        m_presenter.m_states[static_cast<std::size_t>(i)] = m_boxes[i]->isChecked() ? 1 : 0;
    }
    if (KPutOutControl* target = Target()) m_presenter.Store(*target);
}
