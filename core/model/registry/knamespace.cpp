#include "model/registry/knamespace.h"

#include "draw/style/klineproperty.h"
#include "draw/style/ksurfaceproperty.h"
#include "draw/style/ktextproperty.h"
#include "model/geometry/kcomline.h"
#include "model/geometry/kformula.h"
#include "model/geometry/kline.h"
#include "model/geometry/kmeasuredata.h"
#include "model/geometry/kpoint.h"
#include "model/geometry/kpolygon.h"
#include "model/geometry/kpolyline.h"
#include "model/geometry/ktext.h"
#include "model/rules/kbparampointsource.h"
#include "model/rules/kcurvefreepointsource.h"
#include "model/rules/kcurveslippointsource.h"
#include "model/rules/kcurvesource.h"
#include "model/rules/klinesource.h"
#include "model/rules/koutlinesource.h"
#include "model/rules/ksourcebeginpoint.h"
#include "model/rules/ksourceemptypoint.h"
#include "model/values/kdata.h"
#include "model/values/kdata2.h"
#include "model/values/kdoubledata.h"
#include "model/values/kintdata.h"
#include "model/values/ksimpledata.h"
#include "model/values/kstringdata.h"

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
