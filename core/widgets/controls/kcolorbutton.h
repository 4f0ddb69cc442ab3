#pragma once

#include <QPushButton>

#include "platform/surface/kdevicetypes.h"

// A colour button: shows its colour and, clicked, lets the user pick another
// in the colour dialog (run through the dialog runner).
class KColorButton : public QPushButton {
public:
    KColorButton(int id, KColorRef color, QWidget* parent);

    KColorRef GetColor() const { return m_color; }
    void SetColor(KColorRef color);

private:
    void Choose();

    KColorRef m_color;
};
