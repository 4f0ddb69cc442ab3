#pragma once

#include <QKeySequenceEdit>

// A field that takes one key chord: each key pressed, with its modifiers,
// replaces the chord and counts at once. QKeySequenceEdit records up to four
// chords and tells of them only a second after the last key is let go, or
// when the focus leaves; a button that waits for the key stays disabled for
// that second, and a click on it then is lost.
class KChordEdit : public QKeySequenceEdit {
public:
    explicit KChordEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
