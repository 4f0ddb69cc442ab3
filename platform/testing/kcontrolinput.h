#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "platform/widgets/kcontrolid.h"

// A user's input to a dialog's controls, found by their ids.

// A mouse click on the button; radios and check boxes take it on their
// indicator at the left.
inline void ClickControl(QWidget& dialog, int id) {
    QAbstractButton* button = FindControl<QAbstractButton>(&dialog, id);
    ASSERT_NE(button, nullptr) << id;
    const bool indicator = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      indicator ? QPoint(6, button->height() / 2) : button->rect().center());
}

// The text typed over the edit's whole text, the edit focused first.
inline void TypeInControl(QWidget& dialog, int id, const QString& typed) {
    QLineEdit* edit = FindControl<QLineEdit>(&dialog, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    // Key clicks know only ASCII; other characters come as an input method
    // would commit them.
    bool ascii = true;
    for (QChar ch : typed) ascii = ascii && ch.unicode() < 128;
    if (ascii) {
        QTest::keyClicks(edit, typed);
    } else {
        edit->insert(typed);
    }
}

inline void TypeInControl(QWidget& dialog, int id, const char* text) {
    TypeInControl(dialog, id, QString::fromUtf8(text));
}

// The text of the edit, button or label with the id; "<none>" without one.
inline QString ControlText(const QWidget& dialog, int id) {
    if (auto* edit = FindControl<QLineEdit>(&dialog, id)) return edit->text();
    if (auto* button = FindControl<QAbstractButton>(&dialog, id)) return button->text();
    if (auto* label = FindControl<QLabel>(&dialog, id)) return label->text();
    return "<none>";
}
