/*
 * Construction steps the drafting tools share. They test whether an object is held by the
 * document's data frame, add a straight line with its line rule, read the line rule behind a line,
 * and find the foot of a point on a line.
 */
#include "drafttools/drafting/kfigurebuild.h"

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/rules/klinesource.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"

bool IsHeldByDataFrame(const KObject* object) {
    const KFrame* data = KDocument::GetDataFrame();
    return object && data && data->FindObject(object);
}

void AddRuledLine(KFrame* frame, KPoint* head, KPoint* tail) {
    // The line starts at its end points' current places; the KLineSource added right after it ties
    // the line to head and tail.
    auto* line = new KLine(head->x, head->y, tail->x, tail->y);  // the frame owns both
    frame->AddLine(line);
    frame->AddSource(new KLineSource(line, head, tail));
}

const KLineSource* LineRuleOf(const KObject* object) {
    if (!dynamic_cast<const KLine*>(object)) {
        return nullptr;
    }
    const KSource* rule = object->GetSource();
    // Both the source ID and the rule's type must match, so a KLine made by any other rule gives
    // null.
    return rule && rule->GetSourceID() == KLineSource::kSourceID
               ? dynamic_cast<const KLineSource*>(rule)
               : nullptr;
}

KPoint FootOnLine(const KLine& line, const KPoint& point) {
    KPoint foot;
    KMath::MapPoint(foot.x, foot.y, point.x, point.y, line.x1, line.y1, line.x2, line.y2);
    return foot;
}
