#pragma once

#include <cstdlib>

#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"

// For the fuzz targets: saves the layer and aborts when what was saved does
// not load again (what we write we must read). A failed save is no fault.
inline void AbortUnlessSavedLayerLoads(const KLayer& layer) {
    KFile out;
    if (layer.Save(&out) != 1) {
        return;
    }
    KFile again(out.Bytes());
    KLayer reread;
    if (reread.Load(&again) != 1) {
        std::abort();
    }
}
