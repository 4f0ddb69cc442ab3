#include "core/model/registry/knamespace.h"

#include "core/draw/style/klineproperty.h"
#include "core/draw/style/ksurfaceproperty.h"
#include "core/draw/style/ktextproperty.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurveslippointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/rules/ksourcebeginpoint.h"
#include "core/model/rules/ksourceemptypoint.h"
#include "core/model/values/kdata.h"
#include "core/model/values/kdata2.h"
#include "core/model/values/kdoubledata.h"
#include "core/model/values/kintdata.h"
#include "core/model/values/ksimpledata.h"
#include "core/model/values/kstringdata.h"

// Each table below is file format: the ids are those the classes report.

KNameSpace::~KNameSpace() = default;

KObject* KNameSpace::CreateObject(int id) {
    switch (id) {
    case KPoint::kObjectID: return new KPoint;
    case KLine::kObjectID: return new KLine;
    case KPolyline::kObjectID: return new KPolyline;
    case KPolygon::kObjectID: return new KPolygon;
    case KComline::kObjectID: return new KComline;
    case KText::kObjectID: return new KText;
    case KFormula::kObjectID: return new KFormula;
    case KMeasureData::kObjectID: return new KMeasureData;
    default: return nullptr;
    }
}

KSource* KNameSpace::CreateSource(int id) {
    switch (id) {
    case KSourceEmptyPoint::kSourceID: return new KSourceEmptyPoint;
    case KSourceBeginPoint::kSourceID: return new KSourceBeginPoint;
    case KCurveFreePointSource::kSourceID: return new KCurveFreePointSource;
    case KCurveSlipPointSource::kSourceID: return new KCurveSlipPointSource;
    case KLineSource::kSourceID: return new KLineSource;
    case KCurveSource::kSourceID: return new KCurveSource;
    case KOutlineSource::kSourceID: return new KOutlineSource;
    case KBParamPointSource::kSourceID: return new KBParamPointSource;
    default: return nullptr;
    }
}

KDataObject* KNameSpace::CreateData(int id) {
    switch (id) {
    case KIntData::kDataID: return new KIntData;
    case KDoubleData::kDataID: return new KDoubleData;
    case KStringData::kDataID: return new KStringData;
    case KSimpleData::kDataID: return new KSimpleData;
    case KData::kDataID: return new KData;
    case KData2::kDataID: return new KData2;
    default: return nullptr;
    }
}

KObjectProperty* KNameSpace::CreateObjectProperty(int id) {
    switch (id) {
    case KObjectProperty::kLineType: return new KLineProperty;
    case KObjectProperty::kSurfaceType: return new KSurfaceProperty;
    case KObjectProperty::kTextType: return new KTextProperty;
    default: return nullptr;
    }
}

void* KNameSpace::Create(int) { return nullptr; }
