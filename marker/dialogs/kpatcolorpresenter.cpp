/*
 * Chooses the dialog's opening colour: the given one unless no channel is mid-range.
 */
#include "marker/dialogs/kpatcolorpresenter.h"

#include <initializer_list>

KColorRef KPATColorPresenter::InitialColor(KColorRef given) {
    for (const int channel : {KRedOf(given), KGreenOf(given), KBlueOf(given)}) {
        if (channel > 20 && channel < 235) return given;
    }
    return kFallback;
}
