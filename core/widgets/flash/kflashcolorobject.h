#pragma once

#include "core/widgets/flash/kflashobject.h"
#include "platform/surface/kdevicetypes.h"

// A flash entry drawn in one colour with the exclusive-or pen, so that drawing
// it twice leaves the picture as it was.
class KFlashColorObject : public KFlashObject {
public:
    static constexpr KColorRef kDefaultColor = 0x00FF00;  // green

    explicit KFlashColorObject(std::unique_ptr<KObject> object, KColorRef color = kDefaultColor)
        : KFlashObject(std::move(object)), m_color(color) {}

    KColorRef GetColor() const { return m_color; }
    void Flash(KDC* dc) override;

private:
    KColorRef m_color;
};
