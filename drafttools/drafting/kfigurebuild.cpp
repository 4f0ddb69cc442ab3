#include "drafttools/drafting/kfigurebuild.h"

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/rules/klinesource.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"

bool IsHeldByDataFrame(const KObject* object) {
    const KFrame* data = KDocument::GetDataFrame();
    return object && data && data->FindObject(object);
}

void AddRuledLine(KFrame* frame, KPoint* head, KPoint* tail) {
    auto* line = new KLine(head->x, head->y, tail->x, tail->y);  // the frame owns both
    frame->AddLine(line);
    frame->AddSource(new KLineSource(line, head, tail));
}
