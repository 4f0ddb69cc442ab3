/*
 * Sets the preview drawing state through three scopes whose destructors restore it; m_coordinate
 * is built first, so it saves the coordinates before AttachCoord changes them.
 */
#include "drafttools/base/kpreviewpen.h"

#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "pattern/model/kframe.h"

KPreviewPen::KPreviewPen(KDC* dc, KFrame* frame, int style)
    : m_coordinate(dc), m_pen(dc, Color(), style, 1), m_text(dc, Color()) {
    KFrame::AttachCoord(dc, frame);
}

KColorRef KPreviewPen::Color() {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    return setting ? setting->OperationColor : kDefaultColor;
}
