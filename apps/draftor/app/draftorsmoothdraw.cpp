/*
 * Returns the registered system setting's background colour, or white when no setting is
 * registered.
 */
#include "apps/draftor/app/draftorsmoothdraw.h"

#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"

KColorRef DraftorSmoothDraw::_GetBkColor() {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    return setting ? setting->BkColor : kColorWhite;
}
