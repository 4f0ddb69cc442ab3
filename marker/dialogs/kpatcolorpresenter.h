#pragma once

#include "platform/surface/kdevicetypes.h"

// The colour dialog of the grid's colour cells: it opens on the given colour
// unless that is close to white, black or grey in every channel, when it
// opens on a green instead; OK answers the colour chosen.
class KPATColorPresenter {
public:
    static constexpr int kIdDialog = 195;
    static constexpr const char* kCaption = "分色";
    static constexpr int kIdPicker = 10034;
    static constexpr KColorRef kFallback = KRgb(32, 192, 32);

    explicit KPATColorPresenter(KColorRef given) : m_color(InitialColor(given)) {}

    // The given colour when one of its channels lies strictly between 20
    // and 235, else the fallback green.
    static KColorRef InitialColor(KColorRef given);

    KColorRef m_color;
};
