#include "core/model/rules/ksourcebeginpoint.h"

#include "core/model/geometry/kpoint.h"

const KRuntimeClass KSourceBeginPoint::classRecord = {"KSourceBeginPoint", &kRootObjectClass};

namespace {
constexpr char kName[] = "开始点";
}

KSourceBeginPoint::KSourceBeginPoint() {
    SetSourceName(kName);
}

KSourceBeginPoint::KSourceBeginPoint(KPoint* point) : KSource(point) {
    SetSourceName(kName);
}

int KSourceBeginPoint::Draging(double dx, double dy) {
    MoveDest(dx, dy);
    return 1;
}

void KSourceBeginPoint::Draw(KDC* dc) const {
    DrawDestPoint(dc, kAidGreen);
}
