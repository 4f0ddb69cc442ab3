/*
 * Creates the labels, edits and OK/Cancel pair that the marker dialogs are built from. Each
 * control is parented to the given widget, which owns it, and is placed by absolute geometry.
 * Every row is 24 pixels high, and texts are UTF-8 converted through Text.
 */
#include "marker/widgets/kmdialogparts.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/widgets/kcontrolid.h"

namespace kmdialogparts {

namespace {
constexpr int kRowHeight = 24;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 26;
constexpr int kMargin = 10;
}  // namespace

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QLabel* Label(QWidget* parent, int id, const char* text, int x, int y, int w) {
    auto* label = new QLabel(Text(text), parent);
    // An id of 0 means a static label that gets no control id.
    if (id) SetControlId(label, id);
    label->setGeometry(x, y, w, kRowHeight);
    return label;
}

QLineEdit* Edit(QWidget* parent, int id, int x, int y, int w) {
    auto* edit = new QLineEdit(parent);
    SetControlId(edit, id);
    edit->setGeometry(x, y, w, kRowHeight);
    return edit;
}

// The buttons are placed from the dialog's current width, so this must run after the dialog is
// resized. For example, a width of 280 gives right=270, Cancel at x=195 and OK at x=110.
void OkCancel(QDialog* dialog, int y) {
    auto* ok = new QPushButton(Text("确定"), dialog);
    SetControlId(ok, 1);
    ok->setDefault(true);
    auto* cancel = new QPushButton(Text("取消"), dialog);
    SetControlId(cancel, 2);
    cancel->setAutoDefault(false);
    const int right = dialog->width() - kMargin;
    cancel->setGeometry(right - kButtonWidth, y, kButtonWidth, kButtonHeight);
    ok->setGeometry(right - 2 * kButtonWidth - kMargin, y, kButtonWidth, kButtonHeight);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

}  // namespace kmdialogparts
