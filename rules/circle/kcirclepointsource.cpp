#include "rules/circle/kcirclepointsource.h"

#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "rules/circle/kroundpoint.h"

const KRuntimeClass KCirclePointSource::classRecord = {"KCirclePointSource", &kRootObjectClass};

namespace {
constexpr char kName[] = "圆点";
// The direction is a type 1 constant, angles and factors type 2.
constexpr KDataTypeEnum kDirectionType = static_cast<KDataTypeEnum>(1);
constexpr int kAxisConstants = 1;

KData Constant(KDataTypeEnum type, double value) {
    KData constant(type);
    constant.InitValue(value, 1);
    return constant;
}
}

KCirclePointSource::KCirclePointSource() {
    SetSourceName(kName);
}

KCirclePointSource::KCirclePointSource(KPoint* dest, KPoint* c, KData* a, int d)
    : KSource(dest) {
    SetSourceName(kName);
    AddSrc(c);
    AddData(a);
    AddConstData(Constant(kDirectionType, d));
    Create();
}

KCirclePointSource::KCirclePointSource(KPoint* dest, KPoint* p, KPoint* c, double angle) : KSource(dest) {
    SetSourceName(kName);
    AddSrc(p);
    AddSrc(c);
    AddConstData(Constant(kDataGeneric, angle));
    Create();
}

KCirclePointSource::KCirclePointSource(KPoint* dest, KPoint* p0, KPoint* p1, KPoint* c, double angle)
    : KSource(dest) {
    SetSourceName(kName);
    AddSrc(p0);
    AddSrc(p1);
    AddSrc(c);
    AddConstData(Constant(kDataGeneric, angle));
    Create();
}

int KCirclePointSource::Create() {
    return KRoundPoint::Create(*this, kAxisConstants);
}

int KCirclePointSource::CreateData() {
    return KRoundPoint::CreateData(*this, kAxisConstants);
}

int KCirclePointSource::Draging(double dx, double dy) {
    return KRoundPoint::Drag(*this, kAxisConstants, dx, dy);
}

void KCirclePointSource::Draw(KDC* dc) const {
    KRoundPoint::Draw(*this, dc);
}

void KCirclePointSource::DrawSelect(KDC* dc) const {
    KRoundPoint::DrawSelect(*this, dc);
}
