/*
 * Registers the most recently constructed document as the instance that the static accessors
 * forward to.
 */
#include "digitizer/tools/kbasedoc.h"

#include "digitizer/device/kdigitmanager.h"

KBaseDoc* KBaseDoc::s_instance = nullptr;

namespace {
// Where the board's origin lies in the view, in world millimetres.
constexpr double kOriginOffset = 10.0;
}  // namespace

KBaseDoc::KBaseDoc() : m_manager(std::make_unique<KDigitManager>()) {
    s_instance = this;
    m_origin = KPoint(kOriginOffset, kOriginOffset);
}

// A document destroyed after a newer one was built leaves the newer registration in place.
KBaseDoc::~KBaseDoc() {
    if (s_instance == this) s_instance = nullptr;
}

KPoint KBaseDoc::GetDOrgion() {
    return s_instance ? s_instance->_GetDOrgion() : KPoint(0, 0);
}

KDLayer* KBaseDoc::GetDLayer() {
    return s_instance ? s_instance->_GetDLayer() : nullptr;
}

KDigitManager* KBaseDoc::GetDigitManager() {
    return s_instance ? s_instance->_GetDigitManager() : nullptr;
}
