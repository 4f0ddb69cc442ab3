#pragma once

#include "platform/surface/kpen.h"

class KDC;

// The pen and raster mode of a ghost for a scope: red, xor.
class KMGhostScope {
public:
    explicit KMGhostScope(KDC* dc);
    ~KMGhostScope();
    KMGhostScope(const KMGhostScope&) = delete;
    KMGhostScope& operator=(const KMGhostScope&) = delete;

private:
    KDC* m_dc;
    KPen m_pen;
    int m_rop;
};
