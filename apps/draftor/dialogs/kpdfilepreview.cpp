/*
 * Builds a preview picture of a pattern or part file without touching the open document. The file
 * is read into a local layer and size table, and the layer's first frame is drawn at the requested
 * size. Fit passes a picture's size and an area to the shared picture-fitting routine and copies
 * the result back into a Rect.
 */
#include "apps/draftor/dialogs/kpdfilepreview.h"

#include <memory>

#include "core/model/sizetable/ksizetable.h"
#include "pattern/file/kpatternenvelope.h"
#include "pattern/model/kdepartment.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"
#include "platform/surface/kpicturefit.h"

namespace {
bool LoadPattern(KFile& file, KLayer& layer) {
    KSizeTable sizes;
    // The local size table only gives the reader somewhere to write and is dropped on return.
    return KPatternEnvelope::Read(file, layer, sizes, std::string());
}

// A part file needs a frame to load into, so one is added and selected before the part is tied to
// the layer, the frame and a local size table. Only a return of 1 from LoadDepartment counts as
// loaded.
bool LoadPart(KFile& file, KLayer& layer) {
    layer.AddFrame(std::make_unique<KFrame>());
    KFrame* frame = layer.GetAtFrame(layer.GetFrameCount() - 1);
    layer.SetSelFrame(frame);
    KSizeTable sizes;
    KDepartment part;
    part.SetDepartmentType(KDepartment::kFrameType);
    part.SetLayer(&layer);
    part.SetFrame(frame);
    part.SetSizeTable(&sizes);
    return part.LoadDepartment(&file) == 1;
}
}  // namespace

QImage KpdFilePreview::Make(int kind, const std::string& path, int width, int height) {
    KFile file;
    if (path.empty() || !file.Open(path)) {
        return QImage();
    }
    KLayer layer;
    bool loaded = false;
    // Any exception from either reader means a null picture for the dialog, not an error.
    try {
        loaded = kind == kPartFile ? LoadPart(file, layer) : LoadPattern(file, layer);
    } catch (...) {
        loaded = false;
    }
    if (!loaded || layer.GetFrameCount() == 0) {
        return QImage();
    }
    return layer.GetAtFrame(0)->CreateBitmap(width, height);
}

KpdFilePreview::Rect KpdFilePreview::Fit(int width, int height, const Rect& area) {
    const KDeviceRect fitted = FitPicture(width, height, {area.left, area.top, area.right, area.bottom});
    return {fitted.left, fitted.top, fitted.right, fitted.bottom};
}
