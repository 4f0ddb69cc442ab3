#pragma once

#include <memory>

#include "core/model/geometry/kpoint.h"
#include "digitizer/piece/kdlayer.h"

class KDigitManager;

// The digitizer document: the board's origin in world millimetres, the
// digitized layer and the digitizer manager, which reads its settings and
// profiles from "SysData" of the program folder. The host makes one
// instance; the static accessors answer null or (0, 0) while none is
// registered.
class KBaseDoc {
public:
    KBaseDoc();
    KBaseDoc(const KBaseDoc&) = delete;
    KBaseDoc& operator=(const KBaseDoc&) = delete;
    virtual ~KBaseDoc();

    KPoint _GetDOrgion() const { return KPoint(m_origin.x, m_origin.y); }
    KDLayer* _GetDLayer() { return &m_layer; }
    KDigitManager* _GetDigitManager() { return m_manager.get(); }

    static KBaseDoc* GetBaseDoc() { return s_instance; }
    static KPoint GetDOrgion();
    static KDLayer* GetDLayer();
    static KDigitManager* GetDigitManager();

private:
    static KBaseDoc* s_instance;

    KPoint m_origin;
    KDLayer m_layer;
    std::unique_ptr<KDigitManager> m_manager;
};
