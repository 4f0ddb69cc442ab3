/*
 * Manages one layer of a pattern document. The layer holds a data frame with the shared rules,
 * objects and values, plus lists of frames, pieces and piece groups, the selection and hot lists,
 * and tables of owned items that no list holds. Frames and pieces added to the layer point at the
 * data frame. CreateAll runs the data frame's rules in list order and then rebuilds each piece's
 * derived data, and CleanData reorders those rules so that each comes after the rules it depends
 * on, with outline rules last. Clone, CopyPattern and Load build new items, and Adopt splits the
 * cloned tables between the data frame and the layer's store of unlisted items. Save and Load use
 * the same record order and store the links between pieces and frames as list indices.
 */
#include "pattern/model/klayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <list>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/ktext.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"
#include "pattern/file/kpatternfile.h"
#include "pattern/grading/kruleparents.h"
#include "core/model/registry/ksystemvariable.h"
#include "pattern/file/kfilepassword.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/grading/ksewdata.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "pattern/model/ksiliulineinfo.h"
#include "platform/file/kfile.h"

namespace {


// False when no system setting exists; the value seeds m_horzZhiBan at construction and again in
// EmptyData.
bool SettingHorzZhiBan() {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    return setting && setting->HorzZhiBan != 0;
}

template <typename T>
T* At(const std::vector<std::unique_ptr<T>>& list, int i) {
    // Any index outside the list gives null, -1 included, so a Find result can be passed straight
    // through, as Clone does with FindFrame.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get()
                                                       : nullptr;
}

template <typename T>
int Find(const std::vector<std::unique_ptr<T>>& list, const T* item) {
    // A null item and an absent item both give -1.
    if (!item) {
        return -1;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

template <typename T>
std::unique_ptr<T> Take(std::vector<std::unique_ptr<T>>& list, int i) {
    // Out of range gives null; otherwise the item is handed out and later indices shift down by
    // one.
    if (i < 0 || i >= static_cast<int>(list.size())) {
        return nullptr;
    }
    std::unique_ptr<T> item = std::move(list[static_cast<size_t>(i)]);
    list.erase(list.begin() + i);
    return item;
}

// Every listed object of a frame, in the order of its lists.
template <typename Visit>
void ForEachObject(const KFrame& frame, Visit visit) {
    for (int i = 0; i < frame.GetPointCount(); ++i) visit(frame.GetAtPoint(i));
    for (int i = 0; i < frame.GetLineCount(); ++i) visit(frame.GetAtLine(i));
    for (int i = 0; i < frame.GetPolylineCount(); ++i) visit(frame.GetAtPolyline(i));
    for (int i = 0; i < frame.GetComlineCount(); ++i) visit(frame.GetAtComline(i));
    for (int i = 0; i < frame.GetOutlineCount(); ++i) visit(frame.GetAtOutline(i));
    for (int i = 0; i < frame.GetFormulaCount(); ++i) visit(frame.GetAtFormula(i));
    for (int i = 0; i < frame.GetTextCount(); ++i) visit(frame.GetAtText(i));
    for (int i = 0; i < frame.GetMeasureDataCount(); ++i) visit(frame.GetAtMeasureData(i));
}

// The rules of the points of a piece that move freely: a reference point
// without reference (rotation and reflection move these) and, for
// reflection, the curve-free points.
std::vector<KPoint*> FreeReferencePoints(const KPattern& piece) {
    std::vector<KPoint*> points;
    for (int i = 0; i < piece.GetPointCount(); ++i) {
        KPoint* point = piece.GetAtPoint(i);
        const auto* rule = point ? dynamic_cast<const KBParamPointSource*>(point->GetSource())
                                 : nullptr;
        // Only reference-point rules with no parameter point count; points with another kind of
        // rule, or with none, are left out.
        if (rule && !rule->GetParamPoint()) {
            points.push_back(point);
        }
    }
    return points;
}

std::vector<KPoint*> CurveFreePoints(const KPattern& piece) {
    std::vector<KPoint*> points;
    for (int i = 0; i < piece.GetPointCount(); ++i) {
        KPoint* point = piece.GetAtPoint(i);
        // Matched by source ID rather than by type.
        if (point && point->GetSource() &&
            point->GetSource()->GetSourceID() == KCurveFreePointSource::kSourceID) {
            points.push_back(point);
        }
    }
    return points;
}

// Whether a table of owned items starts with the entries a walk visits, one
// to one and in order, and how many they are.
template <typename T>
class ListedPrefix {
public:
    explicit ListedPrefix(const std::vector<std::unique_ptr<T>>& table) : m_table(table) {}
    void Visit(const T* entry) {
        // After one mismatch, or a walk longer than the table, the match is lost for good; with
        // table [a,b,c], the visits a,b give length 2 and a match, and the visits a,x give no
        // match.
        if (m_matched && m_length < m_table.size() && m_table[m_length].get() == entry) {
            ++m_length;
        } else {
            m_matched = false;
        }
    }
    bool Matched() const { return m_matched; }
    // The prefix goes to its lists' owner, the rest (nulls aside) to `rest`.
    void Settle(std::vector<std::unique_ptr<T>>& table, std::vector<std::unique_ptr<T>>& rest) {
        // Prefix items are released, not reset, because the data frame's lists hold them; null
        // slots past the prefix are dropped.
        for (size_t i = 0; i < table.size(); ++i) {
            if (i < m_length) {
                (void)table[i].release();  // the data frame owns it now
            } else if (table[i]) {
                rest.push_back(std::move(table[i]));
            }
        }
    }

private:
    const std::vector<std::unique_ptr<T>>& m_table;
    size_t m_length = 0;
    bool m_matched = true;
};

// The table in address order; sorting in place allocates nothing.
template <typename T>
void SortByAddress(std::vector<std::unique_ptr<T>>& table) {
    // std::less gives a total order on pointers where the built-in < need not, and Holds searches
    // with the same order.
    std::sort(table.begin(), table.end(),
              [](const auto& a, const auto& b) { return std::less<T*>()(a.get(), b.get()); });
}

// Whether a table in address order holds the item.
template <typename T>
bool Holds(const std::vector<std::unique_ptr<T>>& sorted, const T* item) {
    // Binary search, so each lookup costs log n on a table that SortByAddress has sorted.
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), item,
                                     [](const auto& entry, const T* key) {
                                         return std::less<const T*>()(entry.get(), key);
                                     });
    return at != sorted.end() && at->get() == item;
}

// Makes room in `to` for what `from` holds, growing as push_back would, so
// that many small adoptions stay linear.
template <typename T>
void ReserveFor(std::vector<std::unique_ptr<T>>& to, const std::vector<std::unique_ptr<T>>& from) {
    // With size 10 and capacity 10, adding 3 reserves max(13, 20) = 20; reserving only the sum
    // would reallocate on every call.
    if (to.capacity() - to.size() < from.size()) {
        to.reserve(std::max(to.size() + from.size(), 2 * to.capacity()));
    }
}

}  // namespace

// What the layer asks of a piece's grain line, seam data and grading data.
namespace piece {
int IsCorrelationTableCol(const KPattern& piece) {
    return piece.GetMarkData().IsCorrelationTableCol();
}

template <typename Call>
void Columns(KPattern& piece, Call call) {
    call(piece.GetMarkData());
}

void SetGrading(KPattern& piece, bool horizontal, int method) {
    piece.GetMarkData().SetHorzZhiBan(horizontal);
    piece.GetMarkData().SetMarkMethod(method);
}

void CreatePATData(KPattern& piece) {
    piece.CreatePATData();
}

// The grain line info, seam data, grading data and pattern data each keep their own references, so
// each of them is told.
void ReplaceObject(KPattern& piece, const KObject* from, KObject* to) {
    piece.GetSiLiuLineInfo().ReplaceObject(from, to);
    piece.GetSewData().ReplaceObject(from, to);
    piece.GetMarkData().ReplaceObject(from, to);
    piece.GetPatternData().ReplaceObject(from, to);
}

std::unique_ptr<KPattern> Clone(const KPattern& piece, KReadCopyData* copy) {
    return piece.Clone(copy, nullptr);
}

template <typename Move>
void MoveGrainLine(KPattern& piece, Move move) {
    // Both ends pass through the same move, so the line keeps its direction.
    tagKLINE& line = piece.GetSiLiuLineInfo().GetLine();
    move(line.x1, line.y1);
    move(line.x2, line.y2);
}

template <typename Visit>
void ForEachPointGrading(KPattern& piece, Visit visit) {
    KMarkData& grading = piece.GetMarkData();
    for (int i = 0; i < grading.GetMPointDataCount(); ++i) {
        if (KMPointData* record = grading.GetAtMPointData(i)) {
            visit(*record);
        }
    }
}

void SwapSeamEnds(KPattern& piece) {
    // Each seam's points and its start and end attributes trade places, which SymmetryPattern
    // needs once the outline runs the other way round.
    for (KSewInfo& seam : piece.GetSewData().GetSewInfoA()) {
        std::swap(seam.point1, seam.point2);
        std::swap(seam.startType, seam.endType);
        std::swap(seam.startValue, seam.endValue);
        std::swap(seam.startCut, seam.endCut);
        std::swap(seam.startVert, seam.endVert);
    }
}

}  // namespace piece

// The data frame exists from construction on; AddFrame and Load give its address to frames and
// pieces.
KLayer::KLayer() : m_dataFrame(std::make_unique<KFrame>()), m_horzZhiBan(SettingHorzZhiBan()) {}

KLayer::~KLayer() {
    // EmptyData clears the selection and the lists before the data frame and the unlisted tables.
    EmptyData();
}

KFrame* KLayer::GetAtFrame(int i) const {
    return At(m_frames, i);
}

int KLayer::FindFrame(const KFrame* frame) const {
    return Find(m_frames, frame);
}

std::unique_ptr<KFrame> KLayer::RemoveAtFrame(int i) {
    return Take(m_frames, i);
}

void KLayer::AddFrame(std::unique_ptr<KFrame> frame) {
    if (!frame) {
        return;
    }
    // Every frame added here is bound to this layer's data frame, including cloned frames.
    frame->SetDataFrame(m_dataFrame.get());
    m_frames.push_back(std::move(frame));
}

KPattern* KLayer::GetAtPattern(int i) const {
    return At(m_patterns, i);
}

int KLayer::FindPattern(const KPattern* piece) const {
    return Find(m_patterns, piece);
}

std::unique_ptr<KPattern> KLayer::RemoveAtPattern(int i) {
    return Take(m_patterns, i);
}

void KLayer::AddPattern(std::unique_ptr<KPattern> piece) {
    if (!piece) {
        return;
    }
    // The piece's grading takes the layer's horizontal flag and mark method; Load appends pieces
    // directly and skips this step.
    piece::SetGrading(*piece, m_horzZhiBan, m_markMethod);
    m_patterns.push_back(std::move(piece));
}

void KLayer::AddPatternGroup(std::unique_ptr<KPatternGroup> group) {
    if (group) {
        m_groups.push_back(std::move(group));
    }
}

KPatternGroup* KLayer::GetAtPatternGroup(int i) const {
    return At(m_groups, i);
}

std::unique_ptr<KPatternGroup> KLayer::RemoveAtPatternGroup(int i) {
    return Take(m_groups, i);
}

int KLayer::FindPatternGroup(const KPattern* piece) const {
    for (size_t i = 0; i < m_groups.size(); ++i) {
        // The first group that contains the piece; -1 when no group does.
        if (m_groups[i]->FindPattern(piece) >= 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

KObject* KLayer::GetAtSelObject(int i) const {
    return i >= 0 && i < GetSelObjectCount() ? m_selected[static_cast<size_t>(i)] : nullptr;
}

void KLayer::AddSelObject(KObject* object) {
    // The selection keeps each object once; the hot list below accepts duplicates.
    if (object && std::find(m_selected.begin(), m_selected.end(), object) == m_selected.end()) {
        m_selected.push_back(object);
    }
}

void KLayer::SetSelObject(KObject* object) {
    m_selected.clear();
    // A null object leaves the selection empty.
    AddSelObject(object);
}

void KLayer::RemoveAtSelObject(int i) {
    if (i >= 0 && i < GetSelObjectCount()) {
        m_selected.erase(m_selected.begin() + i);
    }
}

KObject* KLayer::GetAtHotObject(int i) const {
    return i >= 0 && i < GetHotObjectCount() ? m_hot[static_cast<size_t>(i)] : nullptr;
}

void KLayer::AddHotObject(KObject* object) {
    if (object) {
        m_hot.push_back(object);
    }
}

void KLayer::SetHotObject(KObject* object) {
    m_hot.clear();
    AddHotObject(object);
}

void KLayer::SetSelGroup(const KPatternGroup* group) {
    // An unknown or null group selects index 0 rather than -1.
    m_selGroup = std::max(0, Find(m_groups, group));
}

KPatternGroup* KLayer::GetSelGroup() const {
    if (m_groups.empty()) {
        return nullptr;
    }
    // An index out of range, such as -1 after EmptyData or a loaded index past the groups, falls
    // back to the first group; null comes back only when there are no groups.
    KPatternGroup* selected = At(m_groups, m_selGroup);
    return selected ? selected : m_groups.front().get();
}

void KLayer::CreateAll(KObject*) {
    KDataLib* library = KGlobalData::GetSysDataLib();
    if (library) {
        library->CreateSimpleDataList();
    }
    KSimpleDataRefresh refresh(library, true);
    try {
        // Runs the rules in list order, so a rule reads its inputs only after the rules listed
        // before it have run; CleanData sets up that order.
        for (int i = 0; i < m_dataFrame->GetSourceCount(); ++i) {
            KSource* rule = m_dataFrame->GetAtSource(i);
            if (!rule) {
                continue;
            }
            for (int k = 0; k < rule->GetDataCount(); ++k) {
                if (KData* value = rule->GetAtData(k)) {
                    // Each value is recomputed before its rule creates its outputs.
                    value->Computer(nullptr);
                }
            }
            rule->Create();
            // Only a rule's first destination is checked for a measure.
            const KObject* dest = rule->GetAtDest(0);
            if (dest && dest->GetObjectID() == KMeasureData::kObjectID) {
                refresh.Changed(static_cast<const KMeasureData&>(*dest));
            }
        }
    } catch (const std::bad_alloc&) {
        throw;  // not a rule's fault: the command puts the document back
    } catch (...) {
        // The rules stop where one failed; the pieces are rebuilt anyway.
    }
    // Still runs after a rule failed, so the pieces are rebuilt from whatever the rules produced.
    CreateAllPATData(nullptr);
    if (library) {
        library->CreateSimpleDataList();
    }
}

void KLayer::CreateAllPATData(KPattern* piece) {
    for (const auto& each : m_patterns) {
        // A null piece rebuilds all pieces; a piece that is not in the layer rebuilds none.
        if (piece && each.get() != piece) {
            continue;
        }
        try {
            piece::CreatePATData(*each);
        } catch (const std::bad_alloc&) {
            throw;  // not the piece's fault: the command puts the document back
        } catch (...) {
            // One piece that cannot be rebuilt does not stop the others.
        }
    }
}

void KLayer::Collect(KReadData* data) const {
    // The data frame goes first, which is the order the prefix path in Adopt expects.
    m_dataFrame->Collect(data);
    for (const auto& frame : m_frames) {
        frame->Collect(data);
    }
    for (const auto& piece : m_patterns) {
        piece->Collect(data);
    }
}

void KLayer::CollectData(KReadData* data) const {
    m_dataFrame->CollectData(data);
    for (const auto& frame : m_frames) {
        frame->CollectData(data);
    }
    for (const auto& piece : m_patterns) {
        piece->CollectData(data);
    }
}

int KLayer::CanReplaceObject(const KObject* object, const KObject* other) const {
    // Walks up from other through the source objects of each rule; every
    // object met must have a rule and none may be obj. Each object is looked
    // at once, so shared ancestors and cycles cost nothing extra.
    if (!other || !other->GetSource()) {
        // An other without a rule has no ancestors to walk and is refused.
        return 0;
    }
    std::vector<const KObject*> pending{other};
    std::unordered_set<const KObject*> seen{other};
    while (!pending.empty()) {
        const KObject* current = pending.back();
        pending.pop_back();
        const KSource* rule = current->GetSource();
        if (!rule) {
            // Any ancestor without a rule also ends the walk with 0.
            return 0;
        }
        auto visit = [&](const KObject* source) {
            if (source == object) {
                return false;
            }
            if (source && seen.insert(source).second) {
                pending.push_back(source);
            }
            return true;
        };
        for (int i = 0; i < rule->GetSrcCount(); ++i) {
            // Meeting object among the sources means other derives from object, as when other
            // reads A and A reads object; the answer is then 0.
            if (!visit(rule->GetAtSrc(i))) {
                return 0;
            }
        }
        for (int i = 0; i < rule->GetExtraSrcCount(); ++i) {
            if (!visit(rule->GetAtExtraSrc(i))) {
                return 0;
            }
        }
    }
    return 1;
}

int KLayer::ReplaceObject(KObject* object, KObject* other) {
    // Nothing changes when the check fails; otherwise every data-frame rule and each piece's own
    // data redirect their references.
    if (!CanReplaceObject(object, other)) {
        return 0;
    }
    for (int i = 0; i < m_dataFrame->GetSourceCount(); ++i) {
        if (KSource* rule = m_dataFrame->GetAtSource(i)) {
            rule->ReplaceObject(object, other);
        }
    }
    for (const auto& piece : m_patterns) {
        piece::ReplaceObject(*piece, object, other);
    }
    return 1;
}

bool KLayer::CleanData() {
    KFrame& frame = *m_dataFrame;
    const int ruleCount = frame.GetSourceCount();
    std::unordered_set<const KSource*> inList;
    for (int i = 0; i < ruleCount; ++i) {
        // Only listed, non-null rules count; a parent outside this set is ignored.
        inList.insert(frame.GetAtSource(i));
    }
    inList.erase(nullptr);

    // The outline rules of the pieces: C (clean), then K (coarse).
    std::vector<KSource*> outlineRules[2];
    std::unordered_set<const KSource*> isOutlineRule;
    // Clean outline rules are gathered apart from coarse ones, so every clean outline rule is
    // placed before any coarse one.
    for (const auto& piece : m_patterns) {
        const KPolygon* outlines[2] = {piece->GetCleanOutline(), piece->GetCoarseOutline()};
        for (int k = 0; k < 2; ++k) {
            KSource* rule = outlines[k] ? outlines[k]->GetSource() : nullptr;
            if (rule && inList.count(rule)) {
                outlineRules[k].push_back(rule);
                isOutlineRule.insert(rule);
            }
        }
    }

    // The parent relation is built once over the frame and then asked per rule.
    const KRuleParents relation(frame);
    // Only rules of the list take part: the list owns its rules and must not
    // gain one it does not own.
    auto keepListed = [&](std::vector<KSource*>& parents) {
        std::erase_if(parents, [&](const KSource* parent) { return !inList.count(parent); });
    };
    auto allParents = [&](const KSource* rule) {
        std::vector<KSource*> parents = relation.Of(*rule);
        keepListed(parents);
        return parents;
    };

    // The result in order, with a label per rule that grows along the list,
    // so that "the parent placed last" and "insert right after it" stay cheap
    // for long lists. Labels are spread out and renumbered when a gap closes.
    struct Placed {
        KSource* rule;
        uint64_t label;
    };
    // Labels start 2^24 apart, so about 24 halvings fit between two neighbours before a relabel is
    // needed.
    constexpr uint64_t kGap = uint64_t{1} << 24;
    std::list<Placed> result;
    std::unordered_map<const KSource*, std::list<Placed>::iterator> placedAt;
    auto relabel = [&] {
        uint64_t label = kGap;
        for (Placed& entry : result) {
            entry.label = label;
            label += kGap;
        }
    };
    // Inserts after `after` (end(): at the front).
    auto insertAfter = [&](std::list<Placed>::iterator after, KSource* rule) {
        // At the front the low bound is 0; at the end the high bound is low + 2·kGap, so appending
        // after label 3·kGap gives 4·kGap.
        auto bounds = [&](uint64_t& low, uint64_t& high) {
            const auto next = after == result.end() ? result.begin() : std::next(after);
            low = after == result.end() ? 0 : after->label;
            high = next == result.end() ? low + 2 * kGap : next->label;
            return next;
        };
        uint64_t low = 0;
        uint64_t high = 0;
        auto next = bounds(low, high);
        // Relabels when no integer fits strictly between the neighbours, or when labels near the
        // top of the range could overflow; afterwards the labels are kGap, 2·kGap and so on.
        if (high - low < 2 || low > UINT64_MAX - 4 * kGap) {
            relabel();
            next = bounds(low, high);
        }
        // Between two neighbours the label is the midpoint; low 16M and high 32M give 24M.
        const uint64_t label = next == result.end() ? low + kGap : low + (high - low) / 2;
        // std::list iterators stay valid across later inserts, so placedAt can keep them.
        placedAt[rule] = result.insert(next, Placed{rule, label});
    };
    auto append = [&](KSource* rule) {
        insertAfter(result.empty() ? result.end() : std::prev(result.end()), rule);
    };
    auto placedCount = [&](const KSource* rule) { return placedAt.count(rule); };

    // Places a rule after everything it depends on, depth first without
    // recursion; a rule met again while its own parents are being placed
    // closes a cycle.
    struct Step {
        KSource* rule;
        std::vector<KSource*> parents;
        size_t next = 0;
    };
    std::unordered_set<const KSource*> onPath;
    auto place = [&](KSource* start) {
        // A rule already placed, perhaps as an earlier rule's parent, is not placed again.
        if (placedCount(start)) {
            return true;
        }
        std::vector<Step> path;
        path.push_back({start, allParents(start)});
        onPath.insert(start);
        // With C reading B and B reading A, the path grows to C, B, A; A is appended, then B goes
        // right after A, then C right after B.
        while (!path.empty()) {
            Step& step = path.back();
            if (step.next < step.parents.size()) {
                KSource* parent = step.parents[step.next++];
                if (placedCount(parent)) {
                    continue;
                }
                if (onPath.count(parent)) {
                    // A parent still on the path closes a cycle; CleanData then returns false and
                    // the frame keeps its old order.
                    return false;
                }
                onPath.insert(parent);
                std::vector<KSource*> parents = allParents(parent);
                path.push_back({parent, std::move(parents)});
                continue;
            }
            if (step.parents.empty()) {
                // A rule with no listed parents goes to the end of the result.
                append(step.rule);
            } else {
                // The rule goes right after its latest-placed parent, not at the end; with parents
                // labelled 2·kGap and 5·kGap it follows the 5·kGap one.
                auto after = placedAt.at(step.parents.front());
                for (const KSource* parent : step.parents) {
                    auto at = placedAt.at(parent);
                    if (at->label > after->label) {
                        after = at;
                    }
                }
                insertAfter(after, step.rule);
            }
            onPath.erase(step.rule);
            path.pop_back();
        }
        return true;
    };
    auto placeLast = [&](KSource* rule) {
        if (placedCount(rule)) {
            return true;
        }
        std::vector<KSource*> parents;
        // Parents come from AddSourceParents rather than the relation, and the rule is put on the
        // path so that a chain back to it counts as a cycle; a rule that lists itself is skipped.
        KRuleParents::AddSourceParents(*rule, parents);
        keepListed(parents);
        onPath.insert(rule);
        for (KSource* parent : parents) {
            if (parent != rule && !place(parent)) {
                return false;
            }
        }
        onPath.erase(rule);
        append(rule);
        return true;
    };

    try {
        for (int i = 0; i < ruleCount; ++i) {
            KSource* rule = frame.GetAtSource(i);
            // Outline rules are left for later here, but one reached as another rule's parent is
            // placed then, and placeLast finds it already placed.
            if (rule && !isOutlineRule.count(rule) && !place(rule)) {
                return false;
            }
        }
        for (const auto& rules : outlineRules) {
            for (KSource* rule : rules) {
                if (!placeLast(rule)) {
                    return false;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        throw;  // nothing moved yet: the command tells the user
    } catch (...) {
        // Any other exception gives up with the frame untouched.
        return false;
    }
    // The frame is rewritten only after every rule has been placed: the list is emptied from the
    // back and refilled in result order, without null entries.
    for (int i = frame.GetSourceCount() - 1; i >= 0; --i) {
        frame.RemoveAtSource(i);
    }
    for (const Placed& entry : result) {
        frame.AddSource(entry.rule);
    }
    return true;
}

void KLayer::EmptyData() {
    m_name.clear();
    // The selection, hot list and selected frame are cleared before the objects they point at go.
    m_selected.clear();
    m_hot.clear();
    m_selFrame = nullptr;
    m_selGroup = -1;
    m_groups.clear();
    m_patterns.clear();
    m_frames.clear();
    m_dataFrame->EmptyData();
    // Rules first: a rule going may still reach what it refers to.
    m_unlisted.rules.clear();
    m_unlisted.objects.clear();
    m_unlisted.values.clear();
    m_horzZhiBan = SettingHorzZhiBan();
}

void KLayer::Adopt(KOwnedTables tables) {
    // Everything that allocates comes before the first item changes owner;
    // running out of memory there takes the items out of the lists again,
    // so that the tables free them and nothing is freed twice.
    const KFrame& frame = *m_dataFrame;
    KReadData listed;
    bool prefixed = false;
    ListedPrefix<KObject> objectPrefix(tables.objects);
    ListedPrefix<KDataObject> valuePrefix(tables.values);
    ListedPrefix<KSource> rulePrefix(tables.rules);
    try {
        ReserveFor(m_unlisted.objects, tables.objects);
        ReserveFor(m_unlisted.values, tables.values);
        ReserveFor(m_unlisted.rules, tables.rules);
        // A table the data frame's entries open, one to one and in its
        // collecting order, is split at once: a saved layer lists the data
        // frame first, so a loaded one takes this way. The tables own
        // distinct items, so nothing after that prefix is listed.
        frame.ForEachEntry([&](const KObject* object) { objectPrefix.Visit(object); },
                           [&](const KData* value) { valuePrefix.Visit(value); },
                           [&](const KSource* rule) { rulePrefix.Visit(rule); });
        // The prefix path is taken only when all three tables match.
        prefixed = objectPrefix.Matched() && valuePrefix.Matched() && rulePrefix.Matched();
        if (!prefixed) {
            // Otherwise what the data frame lists, in the flat index tables
            // of a save context (no allocation per item).
            listed.Reserve(frame.GetPointCount() + frame.GetLineCount() +
                               frame.GetPolylineCount() + frame.GetComlineCount() +
                               frame.GetOutlineCount() + frame.GetFormulaCount() +
                               frame.GetTextCount() + frame.GetMeasureDataCount(),
                           frame.GetDataCount(), frame.GetSourceCount());
            frame.Collect(&listed);
        }
    } catch (const std::bad_alloc&) {
        // The tables still own everything, so the lists must drop what they point at before the
        // tables free it.
        Unlist(tables);
        throw;
    }
    // Past this point nothing allocates, since the unlisted store already has room.
    if (prefixed) {
        objectPrefix.Settle(tables.objects, m_unlisted.objects);
        valuePrefix.Settle(tables.values, m_unlisted.values);
        rulePrefix.Settle(tables.rules, m_unlisted.rules);
        return;
    }
    // The frame takes what it lists, the layer the rest (into its room).
    auto settle = [](auto& from, auto& to, auto isListed) {
        // Each non-null item is either released to the data frame or moved into the layer's store.
        for (auto& item : from) {
            if (!item) {
                continue;
            }
            if (isListed(item.get())) {
                (void)item.release();  // the data frame owns it now
            } else {
                to.push_back(std::move(item));
            }
        }
    };
    settle(tables.rules, m_unlisted.rules,
           [&](const KSource* rule) { return listed.FindSource(rule) >= 0; });
    settle(tables.objects, m_unlisted.objects,
           [&](const KObject* object) { return listed.FindObject(object) >= 0; });
    settle(tables.values, m_unlisted.values,
           [&](const KDataObject* value) { return listed.FindData(value) >= 0; });
}

void KLayer::Unlist(KOwnedTables& tables) {
    // Sorting once lets every lookup below be a binary search.
    SortByAddress(tables.objects);
    SortByAddress(tables.values);
    SortByAddress(tables.rules);
    // Overloaded by kind so that RemoveEntriesIf can test each entry against the table of its own
    // type.
    struct Drop {
        const KOwnedTables& tables;
        bool operator()(const KObject* object) const { return Holds(tables.objects, object); }
        bool operator()(const KDataObject* value) const { return Holds(tables.values, value); }
        bool operator()(const KSource* rule) const { return Holds(tables.rules, rule); }
    } const drop{tables};
    m_dataFrame->RemoveEntriesIf(drop);
    for (const auto& frame : m_frames) {
        frame->RemoveEntriesIf(drop);
    }
    for (const auto& piece : m_patterns) {
        piece->RemoveEntriesIf(drop);
    }
    // The selection and hot lists point into the same tables, so they lose the same entries.
    std::erase_if(m_selected, drop);
    std::erase_if(m_hot, drop);
}

std::unique_ptr<KLayer> KLayer::Clone(KReadCopyData* copy) const {
    auto target = std::make_unique<KLayer>();
    Clone(copy, *target);
    return target;
}

void KLayer::Clone(KReadCopyData* copy, KLayer& target) const {
    std::unique_ptr<KReadCopyData> own;
    // Without a context one is built from the whole layer: Collect, then CreateClone, so that
    // every item has a clone to map to.
    if (!copy) {
        own = std::make_unique<KReadCopyData>(KGlobalData::GetNameSpace());
        copy = own.get();
        Collect(&copy->GetReadData());
        copy->CreateClone();
    }
    target.m_name = m_name;
    target.m_horzZhiBan = m_horzZhiBan;
    target.m_markMethod = m_markMethod;
    m_dataFrame->Clone(copy, *target.m_dataFrame);
    for (const auto& frame : m_frames) {
        target.AddFrame(frame->Clone(copy));
    }
    for (const auto& piece : m_patterns) {
        std::unique_ptr<KPattern> clone = piece::Clone(*piece, copy);
        // Bound to the target's data frame before it is added.
        clone->SetDataFrame(target.m_dataFrame.get());
        target.AddPattern(std::move(clone));
    }
    // A second pass, because parent links name other pieces, whose clones must all exist first; an
    // unknown frame or parent maps to -1 and so to null.
    for (size_t i = 0; i < m_patterns.size(); ++i) {
        const KPattern& piece = *m_patterns[i];
        KPattern& clone = *target.m_patterns[i];
        clone.SetTopFrame(target.GetAtFrame(FindFrame(piece.GetTopFrame())));
        for (int which = 0; which < 2; ++which) {
            // A parent that is not a piece becomes null in the clone.
            const auto* parent = dynamic_cast<const KPattern*>(piece.GetParentFrame(which));
            clone.SetParentFrame(which, target.GetAtPattern(FindPattern(parent)));
        }
    }
    for (const auto& group : m_groups) {
        auto clone = std::make_unique<KPatternGroup>();
        group->Clone(*this, target, *clone);
        target.m_groups.push_back(std::move(clone));
    }
    // The selection is found by index, first among the frames, then among the pieces.
    const int frameIndex = FindFrame(m_selFrame);
    if (frameIndex >= 0) {
        target.m_selFrame = target.GetAtFrame(frameIndex);
    } else {
        target.m_selFrame =
            target.GetAtPattern(FindPattern(dynamic_cast<const KPattern*>(m_selFrame)));
    }
    target.m_selGroup = m_selGroup;
    // Adopt runs last, after every clone has been listed by its frame or piece.
    target.Adopt(copy->TakeClones());
}

void KLayer::AutoArrange() {
    std::vector<KPattern*> visible;
    double width = 0;
    double height = 0;
    for (const auto& piece : m_patterns) {
        if (!piece->GetVisible()) {
            continue;
        }
        visible.push_back(piece.get());
        double l = 0, t = 0, r = 0, b = 0;
        piece->Rect(l, t, r, b);
        width = std::max(width, r - l);
        height = std::max(height, b - t);
    }
    const size_t n = visible.size();
    if (n == 0) {
        return;
    }
    // Each grid cell is the widest and tallest visible piece plus 100.
    width += 100;
    height += 100;
    // Five visible pieces give int(√5 + 1) = 3 columns, so piece 4 lands in row 1, column 1 at
    // offset (width, height).
    const int columns = static_cast<int>(std::sqrt(static_cast<double>(n)) + 1);
    for (size_t k = 0; k < n; ++k) {
        const auto row = static_cast<double>(static_cast<int>(k) / columns);
        const auto column = static_cast<double>(static_cast<int>(k) % columns);
        // Only the offsets change; the rest of the coordinate is kept.
        KCoordinate coordinate = visible[k]->GetCoordinate();
        coordinate.offsetX = column * width;
        coordinate.offsetY = row * height;
        visible[k]->SetCoordinate(coordinate);
    }
}

int KLayer::IsCorrelationTableCol() const {
    for (const auto& piece : m_patterns) {
        // True as soon as any piece reports a correlation column.
        if (piece::IsCorrelationTableCol(*piece)) {
            return 1;
        }
    }
    return 0;
}

void KLayer::AddSizeTableCol() {
    for (const auto& piece : m_patterns) {
        // Every piece's grading table gets the same column change, so the pieces keep the same
        // columns.
        piece::Columns(*piece, [](KMarkData& grading) { grading.AddSizeTableCol(); });
    }
}

void KLayer::InsertSizeTableCol(int i) {
    for (const auto& piece : m_patterns) {
        piece::Columns(*piece, [i](KMarkData& grading) { grading.InsertSizeTableCol(i); });
    }
}

void KLayer::MoveSizeTableCol(long from, long to, int unused) {
    for (const auto& piece : m_patterns) {
        piece::Columns(*piece, [&](KMarkData& grading) { grading.MoveSizeTableCol(from, to, unused); });
    }
}

void KLayer::DeleteSizeTableCol(int i) {
    for (const auto& piece : m_patterns) {
        piece::Columns(*piece, [i](KMarkData& grading) { grading.DeleteSizeTableCol(i); });
    }
}

bool KLayer::CanCopyPattern(const KPattern* piece) const {
    // A null piece cannot be copied; a piece with no points can.
    if (!piece) {
        return false;
    }
    for (int i = 0; i < piece->GetPointCount(); ++i) {
        const KPoint* point = piece->GetAtPoint(i);
        const KSource* rule = point ? point->GetSource() : nullptr;
        if (!rule) {
            return false;
        }
        if (rule->GetSourceID() == KCurveFreePointSource::kSourceID) {
            continue;
        }
        // Besides curve-free points, only reference points with no parameter point pass; any other
        // rule, or none, refuses the copy.
        const auto* reference = dynamic_cast<const KBParamPointSource*>(rule);
        if (!reference || reference->GetParamPoint()) {
            return false;
        }
    }
    return true;
}

KPattern* KLayer::CopyPattern(KPattern* piece, bool mirrorX, bool mirrorY, bool mirrorGrading) {
    if (!piece) {
        return nullptr;
    }
    KReadCopyData copy(KGlobalData::GetNameSpace());
    // The context holds the piece's listed objects with their rules, its values and its coarse
    // outline; CreateClone makes a clone for each.
    KReadData& items = copy.GetReadData();
    ForEachObject(*piece, [&](KObject* object) {
        items.AddObject(object);
        if (object) {
            items.AddSource(object->GetSource());
        }
    });
    for (int i = 0; i < piece->GetDataCount(); ++i) {
        items.AddData(piece->GetAtData(i));
    }
    if (piece->GetCoarseOutline()) {
        items.AddObject(piece->GetCoarseOutline());
    }
    copy.CreateClone();

    std::unique_ptr<KPattern> clone = piece::Clone(*piece, &copy);
    // The clone's name is the piece's name with a fixed prefix.
    clone->SetName("复制" + piece->GetName());
    // The clone shares the original's top frame and data frame.
    clone->SetTopFrame(piece->GetTopFrame());
    clone->SetDataFrame(piece->GetDataFrame());
    KOwnedTables made = copy.TakeClones();
    // The clone lists every item the copy made, before those items change owner below.
    for (const auto& object : made.objects) {
        clone->AddObject(object.get());
    }
    for (const auto& value : made.values) {
        clone->AddData(dynamic_cast<KData*>(value.get()));
    }
    for (const auto& rule : made.rules) {
        clone->AddSource(rule.get());
    }
    // What went into the data frame is its own now; the rest the layer keeps.
    if (piece->GetDataFrame() == m_dataFrame.get()) {
        Adopt(std::move(made));
    } else {
        for (auto& object : made.objects) m_unlisted.objects.push_back(std::move(object));
        for (auto& value : made.values) m_unlisted.values.push_back(std::move(value));
        for (auto& rule : made.rules) m_unlisted.rules.push_back(std::move(rule));
    }

    KPattern* added = clone.get();
    AddPattern(std::move(clone));
    // A copy joins the selected group only when it has a coarse outline.
    if (added->GetCoarseOutline() && !m_groups.empty()) {
        GetSelGroup()->AddPattern(added);
    }

    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    // The centre is the middle of the points' bounding box; with no points it is (0, 0).
    for (int i = 0; i < added->GetPointCount(); ++i) {
        const KPoint* point = added->GetAtPoint(i);
        if (!point) {
            continue;
        }
        left = any ? std::min(left, point->x) : point->x;
        right = any ? std::max(right, point->x) : point->x;
        top = any ? std::min(top, point->y) : point->y;
        bottom = any ? std::max(bottom, point->y) : point->y;
        any = true;
    }
    const double cx = (left + right) / 2;
    const double cy = (top + bottom) / 2;
    if (mirrorX) {
        // The line through (cx, 0) and (cx, 100) is vertical, so mirrorX reflects left to right;
        // grading is not passed on here and is mirrored separately below.
        SymmetryPattern(added, cx, 0, cx, 100, false);
    }
    if (mirrorY) {
        SymmetryPattern(added, 0, cy, 100, cy, false);
    }
    if (mirrorGrading) {
        piece::ForEachPointGrading(*added, [&](KMPointData& record) { record.Mirror(mirrorX, mirrorY); });
    }
    return added;
}

void KLayer::MirrorPattern(KPattern* piece, double cx, double cy, bool withGrading) {
    // A half turn about (cx, cy), not a reflection: (cx+1, cy) goes to (cx-1, cy).
    RotatePattern(piece, cx, cy, 3.14159265358, withGrading);
}

void KLayer::RotatePattern(KPattern* piece, double cx, double cy, double angle,
                           bool withGrading) {
    if (!piece) {
        return;
    }
    // Only free reference points are moved; a piece without any is left as it is.
    const std::vector<KPoint*> free = FreeReferencePoints(*piece);
    if (free.empty()) {
        return;
    }
    // The angle is in radians, as MirrorPattern's half turn shows.
    piece->GetPatternData()._Rotate(cx, cy, angle);
    for (KPoint* point : free) {
        point->Rotate(cx, cy, angle);
    }
    piece::MoveGrainLine(*piece, [&](double& x, double& y) { KMath::Rotate(x, y, x, y, cx, cy, angle); });
    if (withGrading) {
        piece::ForEachPointGrading(*piece, [&](KMPointData& record) { record.Rotate(cx, cy, angle); });
    }
    // Rebuilds every object derived from the moved points.
    piece->CreateAll(nullptr);
}

void KLayer::SymmetryPattern(KPattern* piece, double x1, double y1, double x2, double y2,
                             bool withGrading) {
    if (!piece) {
        return;
    }
    const std::vector<KPoint*> free = FreeReferencePoints(*piece);
    if (free.empty()) {
        return;
    }
    piece->GetPatternData()._Symmetry(x1, y1, x2, y2);
    // Reads the original coordinates from point and writes the reflected ones into x and y before
    // storing them.
    auto reflect = [&](KPoint* point) {
        double x = point->x;
        double y = point->y;
        KMath::GetSymmetryPoint(x, y, x1, y1, x2, y2, point->x, point->y);
        point->x = x;
        point->y = y;
    };
    for (KPoint* point : free) {
        reflect(point);
    }
    for (KPoint* point : CurveFreePoints(*piece)) {
        reflect(point);
        // A curve-free point's rule recomputes its data from the moved point.
        point->GetSource()->CreateData();
    }
    piece::MoveGrainLine(*piece, [&](double& x, double& y) {
        KMath::GetSymmetryPoint(x, y, x1, y1, x2, y2, x, y);
    });
    if (KPolygon* clean = piece->GetCleanOutline()) {
        clean->Symmetry(x1, y1, x2, y2);
    }
    if (KPolygon* coarse = piece->GetCoarseOutline()) {
        coarse->Symmetry(x1, y1, x2, y2);
    }
    // The clean outline now runs the other way round: its sources are
    // reversed and each curve between them is linked to its new neighbours.
    KSource* outlineRule = piece->GetCleanOutline() ? piece->GetCleanOutline()->GetSource()
                                                   : nullptr;
    if (outlineRule) {
        const int n = outlineRule->GetSrcCount();
        // Five sources P0 C1 P2 C3 P4 become P4 C3 P2 C1 P0; the loop below then links C3 to P4
        // and P2.
        for (int i = 0, j = n - 1; i < j; ++i, --j) {
            KObject* first = outlineRule->GetAtSrc(i);
            outlineRule->SetAtSrc(i, outlineRule->GetAtSrc(j));
            outlineRule->SetAtSrc(j, first);
        }
        for (int i = 1; i + 1 < n; ++i) {
            KObject* object = outlineRule->GetAtSrc(i);
            // Only polyline sources with a curve rule are relinked; their neighbours may be null
            // when they are not points.
            if (!object || object->GetObjectID() != KPolyline::kObjectID) {
                continue;
            }
            auto* curveRule = dynamic_cast<KCurveSource*>(object->GetSource());
            if (!curveRule) {
                continue;
            }
            auto* head = dynamic_cast<KPoint*>(outlineRule->GetAtSrc(i - 1));
            auto* tail = dynamic_cast<KPoint*>(outlineRule->GetAtSrc(i + 1));
            if (KPolyline* link = curveRule->GetLinkCurve()) {
                curveRule->SetLinkObject(link, head, tail);
            } else {
                curveRule->SetLinkObject(head, tail);
            }
        }
    }
    // The seams follow the reversed outline.
    piece::SwapSeamEnds(*piece);
    if (withGrading) {
        piece::ForEachPointGrading(*piece, [&](KMPointData& record) { record.Symmetry(x1, y1, x2, y2); });
    }
    piece->CreateAll(nullptr);
}

void KLayer::Swap(KLayer& other) noexcept {
    std::swap(m_name, other.m_name);
    // The data frame moves together with the frames and pieces bound to it.
    std::swap(m_dataFrame, other.m_dataFrame);
    std::swap(m_frames, other.m_frames);
    std::swap(m_patterns, other.m_patterns);
    std::swap(m_groups, other.m_groups);
    std::swap(m_selected, other.m_selected);
    std::swap(m_hot, other.m_hot);
    std::swap(m_selFrame, other.m_selFrame);
    std::swap(m_selGroup, other.m_selGroup);
    std::swap(m_horzZhiBan, other.m_horzZhiBan);
    std::swap(m_markMethod, other.m_markMethod);
    std::swap(m_unlisted, other.m_unlisted);
}

bool KLayer::Save(KFile* file, KReadData* data) const {
    KString::WriteString(file, m_name);
    m_dataFrame->Save(file, data);
    file->WriteInt(GetFrameCount());
    for (const auto& frame : m_frames) {
        frame->Save(file, data);
    }
    file->WriteInt(GetPatternCount());
    for (const auto& piece : m_patterns) {
        piece->Save(file, data);
    }
    // The piece count is written again ahead of the link table, which Load reads as its own count.
    file->WriteInt(GetPatternCount());
    for (const auto& piece : m_patterns) {
        file->WriteInt(FindFrame(piece->GetTopFrame()));
        for (int which = 0; which < 2; ++which) {
            // A parent that is not a piece of this layer is written as -1.
            file->WriteInt(FindPattern(dynamic_cast<const KPattern*>(piece->GetParentFrame(which))));
        }
    }
    file->WriteInt(GetPatternGroupCount());
    for (const auto& group : m_groups) {
        group->Save(file, *this);
    }
    // A frame index when the selection is a frame, else a piece index, else -1.
    int index = FindFrame(m_selFrame);
    if (index < 0) {
        index = FindPattern(dynamic_cast<const KPattern*>(m_selFrame));
    }
    // Load reads this as the kind, 0 for a frame and 1 for a piece.
    file->WriteInt(m_selFrame ? m_selFrame->GetFrameID() : 0);
    file->WriteInt(index);
    file->WriteInt(m_selGroup);
    const auto horizontal = static_cast<unsigned char>(m_horzZhiBan ? 1 : 0);
    file->WriteBytes(&horizontal, 1);
    file->WriteInt(m_markMethod);
    return file->ok();
}

int KLayer::Load(KFile* file, KReadData* data) {
    // The smallest frame record: name length, type, visible flag, four
    // coordinates and ten list counts.
    constexpr size_t kFrameRecordBytes = 4 + 4 + 4 + 4 * 8 + 10 * 4;
    // Frame and piece counts are checked against 84 bytes per record, and group counts against 26.
    constexpr size_t kGroupRecordBytes = 4 + 4 + 8 + 8 + 2;
    std::string name;
    if (!KString::ReadString(file, name) || !m_dataFrame->Load(file, data)) {
        return 0;
    }
    // The name is taken only after it and the data frame were read.
    m_name = std::move(name);
    int32_t count = 0;
    if (!file->ReadCount(count, kFrameRecordBytes)) {
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        auto frame = std::make_unique<KFrame>();
        frame->SetDataFrame(m_dataFrame.get());
        const bool loaded = frame->Load(file, data);
        AddFrame(std::move(frame));  // kept even when short: it may list things read
        if (!loaded) {
            return 0;
        }
    }
    if (!file->ReadCount(count, kFrameRecordBytes)) {
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        auto piece = std::make_unique<KPattern>();
        piece->SetDataFrame(m_dataFrame.get());
        const bool loaded = piece->Load(file, data);
        // Kept even when short, like the frames; added directly, so the grading settings read from
        // the file stay.
        m_patterns.push_back(std::move(piece));
        if (!loaded) {
            return 0;
        }
    }
    if (!file->ReadCount(count, 3 * sizeof(int32_t))) {
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t top = -1, parent0 = -1, parent1 = -1;
        if (!file->ReadInt(top) || !file->ReadInt(parent0) || !file->ReadInt(parent1)) {
            return 0;
        }
        // Link records beyond the pieces are read and skipped; an index out of range links to
        // null.
        if (KPattern* piece = GetAtPattern(i)) {
            piece->SetTopFrame(GetAtFrame(top));
            piece->SetParentFrame(0, GetAtPattern(parent0));
            piece->SetParentFrame(1, GetAtPattern(parent1));
        }
    }
    if (!file->ReadCount(count, kGroupRecordBytes)) {
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        auto group = std::make_unique<KPatternGroup>();
        if (!group->Load(file, *this)) {
            return 0;
        }
        m_groups.push_back(std::move(group));
    }
    int32_t kind = 0, index = -1, selGroup = -1, markMethod = 0;
    unsigned char horizontal = 0;
    if (!file->ReadInt(kind) || !file->ReadInt(index) || !file->ReadInt(selGroup) ||
        !file->ReadBytes(&horizontal, 1) || !file->ReadInt(markMethod)) {
        return 0;
    }
    // Stored as read; GetSelGroup falls back when it is out of range.
    m_selGroup = selGroup;
    m_horzZhiBan = horizontal != 0;
    m_markMethod = markMethod;
    m_selFrame = nullptr;
    // An unknown kind, or an index with no item, leaves nothing selected.
    if (index >= 0) {
        if (kind == 0 && GetAtFrame(index)) {
            m_selFrame = GetAtFrame(index);
            KFrame::SetViewState(kViewDesign);
        } else if (kind == 1 && GetAtPattern(index)) {
            m_selFrame = GetAtPattern(index);
            KFrame::SetViewState(kViewOnePiece);
        }
    } else if (!m_frames.empty()) {
        m_selFrame = m_frames.front().get();
        KFrame::SetViewState(kViewDesign);
    }
    // A failed read returns 0 but keeps what was already added to the layer.
    return 1;
}

int KLayer::Save(KFile* file) const {
    try {
        return KPatternFile::Save(*this, file) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        // The file is marked failed in both cases; only running out of memory is passed on.
        file->SetFailed();
        throw;  // not a failed write: the command tells the user
    } catch (...) {
        file->SetFailed();
        return 0;
    }
}

int KLayer::Load(KFile* file, const std::string& password) {
    return KPatternFile::Load(*this, file, password) ? 1 : 0;
}

bool KLayer::GetProtect(KFile* file) {
    KSystemVariable header;
    // True only when the header can be read and it has a password set.
    return KPatternFile::PeekHeader(file, true, header) && KFilePassword::IsSet(header);
}
