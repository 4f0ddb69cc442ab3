#include "rules/circle/kheyepointsource.h"

#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "rules/circle/kroundpoint.h"

const KRuntimeClass KHeyePointSource::classRecord = {"KHeyePointSource", &kRootObjectClass};

namespace {
constexpr char kName[] = "荷叶边控制点";
// The direction is a type 1 constant, angles and factors type 2.
constexpr KDataTypeEnum kDirectionType = static_cast<KDataTypeEnum>(1);
constexpr int kAxisConstants = 2;

KData Constant(KDataTypeEnum type, double value) {
    KData constant(type);
    constant.InitValue(value, 1);
    return constant;
}
}

KHeyePointSource::KHeyePointSource() {
    SetSourceName(kName);
}

KHeyePointSource::KHeyePointSource(KPoint* dest, KPoint* c, KData* a, int d, double k)
    : KSource(dest) {
    SetSourceName(kName);
    AddSrc(c);
    AddData(a);
    AddConstData(Constant(kDirectionType, d));
    AddConstData(Constant(kDataGeneric, k));
    Create();
}

KHeyePointSource::KHeyePointSource(KPoint* dest, KPoint* p, KPoint* c, double angle) : KSource(dest) {
    SetSourceName(kName);
    AddSrc(p);
    AddSrc(c);
    AddConstData(Constant(kDataGeneric, angle));
    Create();
}

KHeyePointSource::KHeyePointSource(KPoint* dest, KPoint* p0, KPoint* p1, KPoint* c, double angle)
    : KSource(dest) {
    SetSourceName(kName);
    AddSrc(p0);
    AddSrc(p1);
    AddSrc(c);
    AddConstData(Constant(kDataGeneric, angle));
    Create();
}

int KHeyePointSource::Create() {
    return KRoundPoint::Create(*this, kAxisConstants);
}

int KHeyePointSource::CreateData() {
    return KRoundPoint::CreateData(*this, kAxisConstants);
}

int KHeyePointSource::Draging(double dx, double dy) {
    return KRoundPoint::Drag(*this, kAxisConstants, dx, dy);
}

void KHeyePointSource::Draw(KDC* dc) const {
    KRoundPoint::Draw(*this, dc);
}

void KHeyePointSource::DrawSelect(KDC* dc) const {
    KRoundPoint::DrawSelect(*this, dc);
}
