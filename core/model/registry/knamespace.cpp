/*
 * Implements the built-in factory: four id-to-class tables for geometry objects, rules, values and
 * drawing styles. Each table is one switch over constants the classes themselves declare, so a
 * reader creates an instance from a stored id and then lets that instance read its own data.
 * Unknown ids answer null, which is what lets a chain of factories hand the id on to the next one.
 */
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

std::unique_ptr<KObject> KNameSpace::CreateObject(int id) {
    // Case labels must be distinct constant values, so two classes reporting the same id stop this
    // from compiling; a clashing id is caught here.
    switch (id) {
    case KPoint::kObjectID: return std::make_unique<KPoint>();
    case KLine::kObjectID: return std::make_unique<KLine>();
    case KPolyline::kObjectID: return std::make_unique<KPolyline>();
    case KPolygon::kObjectID: return std::make_unique<KPolygon>();
    case KComline::kObjectID: return std::make_unique<KComline>();
    case KText::kObjectID: return std::make_unique<KText>();
    case KFormula::kObjectID: return std::make_unique<KFormula>();
    case KMeasureData::kObjectID: return std::make_unique<KMeasureData>();
    // Null, never a default instance, for any id not listed.
    default: return nullptr;
    }
}

std::unique_ptr<KSource> KNameSpace::CreateSource(int id) {
    switch (id) {
    case KSourceEmptyPoint::kSourceID: return std::make_unique<KSourceEmptyPoint>();
    case KSourceBeginPoint::kSourceID: return std::make_unique<KSourceBeginPoint>();
    case KCurveFreePointSource::kSourceID: return std::make_unique<KCurveFreePointSource>();
    case KCurveSlipPointSource::kSourceID: return std::make_unique<KCurveSlipPointSource>();
    case KLineSource::kSourceID: return std::make_unique<KLineSource>();
    case KCurveSource::kSourceID: return std::make_unique<KCurveSource>();
    case KOutlineSource::kSourceID: return std::make_unique<KOutlineSource>();
    case KBParamPointSource::kSourceID: return std::make_unique<KBParamPointSource>();
    default: return nullptr;
    }
}

std::unique_ptr<KDataObject> KNameSpace::CreateData(int id) {
    switch (id) {
    case KIntData::kDataID: return std::make_unique<KIntData>();
    case KDoubleData::kDataID: return std::make_unique<KDoubleData>();
    case KStringData::kDataID: return std::make_unique<KStringData>();
    case KSimpleData::kDataID: return std::make_unique<KSimpleData>();
    case KData::kDataID: return std::make_unique<KData>();
    case KData2::kDataID: return std::make_unique<KData2>();
    default: return nullptr;
    }
}

std::unique_ptr<KObjectProperty> KNameSpace::CreateObjectProperty(int id) {
    switch (id) {
    // Keyed by the type constants of KObjectProperty, not by constants of each style class; a new
    // style type needs its own constant there and a case here.
    case KObjectProperty::kLineType: return std::make_unique<KLineProperty>();
    case KObjectProperty::kSurfaceType: return std::make_unique<KSurfaceProperty>();
    case KObjectProperty::kTextType: return std::make_unique<KTextProperty>();
    default: return nullptr;
    }
}

// The base knows no untyped ids, so every id answers null; only a derived factory gives this hook
// a meaning.
void* KNameSpace::Create(int) { return nullptr; }
