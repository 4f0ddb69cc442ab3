/*
 * Paints the installed background bitmap, repeated as a texture brush, over the widget's whole
 * rectangle. Returns false without painting when no valid, non-empty image is loaded.
 */
#include "core/widgets/controls/kbackgroundtile.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "core/draw/bitmap/kfilebitmap.h"
#include "core/model/registry/kglobaldata.h"

bool PaintBackgroundTile(QWidget& widget) {
    const KFileBitmap* bitmap = KGlobalData::GetSysBkBitmapFile();
    if (!bitmap || !bitmap->IsValid() || bitmap->GetImage().isNull()) {
        return false;
    }
    QPainter painter(&widget);
    painter.fillRect(widget.rect(), QBrush(QPixmap::fromImage(bitmap->GetImage())));
    return true;
}
