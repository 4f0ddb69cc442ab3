/*
 * Loads a marker file into a scratch layer and draws its first bed at the requested size; each
 * failure yields a null QImage.
 */
#include "apps/layplan/dialogs/kmarkerfilepreview.h"

#include <memory>

#include "marker/model/layer/kmlayer.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"

QImage KMarkerFilePreview::Make(int kind, const std::string& path, int width, int height) {
    KFile file;
    if (kind != kMarkerFile || path.empty() || !file.Open(path)) return QImage();
    KMLayer layer;
    if (!layer.Load(&file) || layer.GetBed().empty()) return QImage();
    const std::unique_ptr<KSurface> picture = layer.GetBed().front()->_CreateBitmap(width, height);
    // copy() gives a deep image that survives the surface, which the unique_ptr frees on return.
    return picture ? picture->GetImage().copy() : QImage();
}
