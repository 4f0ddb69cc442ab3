/*
 * Hands a KNewPoint over to a frame, and narrows a picked object to a ruled straight line or to a
 * polyline.
 */
#include "drafttools/points/knewpoint.h"

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/base/kbasetool.h"
#include "pattern/model/kframe.h"

KData* KNewPoint::AddValue(const std::string& name, KDataTypeEnum type) {
    values.push_back(std::make_unique<KData>(name, type));
    return values.back().get();
}

bool KNewPoint::Ask(KBaseTool& tool) {
    if (values.empty()) {
        return true;
    }
    // Only the first two values can be entered here; a third or later value is kept but not asked
    // for.
    if (!tool.EditData(values[0].get(), values.size() > 1 ? values[1].get() : nullptr)) {
        return false;
    }
    if (rule) {
        rule->Create();
    }
    return true;
}

KPoint* KNewPoint::AddTo(KFrame* frame) {
    for (auto& value : values) {
        // Ownership of each value, the point and the rule passes to the frame, and the released
        // entries are cleared from values.
        frame->AddData(value.release());
    }
    values.clear();
    KPoint* added = point.release();
    frame->AddPoint(added);
    if (rule) {
        frame->AddSource(rule.release());
    }
    return added;
}

KLineSource* GetStraightRule(const KObject* object) {
    if (!object || object->GetObjectID() != KLine::kObjectID || !object->GetSource() ||
        object->GetSource()->GetSourceID() != KLineSource::kSourceID) {
        return nullptr;
    }
    return dynamic_cast<KLineSource*>(object->GetSource());
}

KPolyline* AsCurve(KObject* object) {
    return object && object->GetObjectID() == KPolyline::kObjectID
               ? dynamic_cast<KPolyline*>(object)
               : nullptr;
}
