#include "platform/widgets/kchordedit.h"

#include <QSignalBlocker>

KChordEdit::KChordEdit(QWidget* parent) : QKeySequenceEdit(parent) {}

void KChordEdit::keyPressEvent(QKeyEvent* event) {
    QKeySequenceEdit::keyPressEvent(event);
    // A modifier alone records nothing yet.
    const QKeySequence typed = keySequence();
    if (typed.isEmpty()) return;
    const QKeySequence chord(typed[typed.count() - 1]);
    // Ends the recording, so the field shows the chord alone, the next key
    // starts a new one and the change is told now, not a second later.
    {
        const QSignalBlocker quiet(this);
        clear();
    }
    setKeySequence(chord);
}
