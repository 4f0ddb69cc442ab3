/*
 * Copies, clones and retargets the three object references of one V-combine line. No method here
 * touches the build fields.
 */
#include "pattern/model/kvcombineline.h"

#include "core/model/base/kreadcopydata.h"

KVCOMBINELINE::KVCOMBINELINE(const KVCOMBINELINE& other)
    : start(other.start), end(other.end), curve(other.curve) {}

std::unique_ptr<KVCOMBINELINE> KVCOMBINELINE::Clone(KReadCopyData* copy) const {
    auto target = std::make_unique<KVCOMBINELINE>();
    Clone(copy, *target);
    return target;
}

void KVCOMBINELINE::Clone(KReadCopyData* copy, KVCOMBINELINE& target) const {
    auto find = [copy](const KObject* object) {
        return copy && object ? copy->FindCloneObject(object) : nullptr;
    };
    target.start = find(start);
    target.end = find(end);
    target.curve = find(curve);
}

bool KVCOMBINELINE::RefersTo(const KObject* object) const {
    return start == object || end == object || curve == object;
}

void KVCOMBINELINE::ReplaceObject(const KObject* from, KObject* to) {
    // All three references are checked, so an object used twice is replaced in both places.
    for (KObject** reference : {&start, &end, &curve}) {
        if (*reference == from) {
            *reference = to;
        }
    }
}
