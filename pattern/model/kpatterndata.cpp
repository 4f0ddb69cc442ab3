/*
 * Holds a piece's nine annotation lists and answers the piece's queries on them. Hit tests build a
 * fresh shape from each item on every call and return the first item in list order that passes,
 * while box tests append every match. Removal, replacement, collecting and attaching run over the
 * lists through EachList; collecting values, creating, cloning and loading name the lists they
 * touch. Loading reads a count and then one record per item, for the lists in the fixed order
 * symbols, nets, inners, outers, flag lines, pleates, plies, ZhiKous and shrinks.
 */
#include "pattern/model/kpatterndata.h"

#include <type_traits>

#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "platform/file/kfile.h"

namespace {

// The least an annotation record takes: the base record of its shape (an
// empty name and five integers) and a point count.
constexpr size_t kMinRecordBytes = 4 + 5 * 4 + 4;

// Each item's clone, of the item's own class.
template <typename T>
std::unique_ptr<T> CloneOf(const T& item, KReadCopyData* copy) {
    // Flag items clone through CloneFlag, whose pointer is narrowed back to T with static_cast;
    // the other items' CloneItem already gives a T.
    if constexpr (std::is_base_of_v<KFlagData, T>) {
        return std::unique_ptr<T>(static_cast<T*>(item.CloneFlag(copy).release()));
    } else {
        return item.CloneItem(copy);
    }
}

// The first item, in list order, whose fresh shape passes the test.
template <typename T, typename Hit>
T* FirstHit(const KPatternData::List<T>& list, Hit hit) {
    // An empty list, or one where nothing passes, gives none; when two items overlap, the earlier
    // one in the list wins.
    for (const auto& item : list) {
        if (hit(*item)) {
            return item.get();
        }
    }
    return nullptr;
}

template <typename T, typename Shape>
bool ComlineHit(const T& item, KDC* dc, double x, double y, int tol, Shape build) {
    // The shape is rebuilt from the item for every test and dropped after it.
    KComline shape;
    build(item, shape);
    return shape.PtIsOn(dc, x, y, tol);
}

}  // namespace

KPatternData::KPatternData() = default;

KPatternData::~KPatternData() = default;

bool KPatternData::IsPATDataObject(const KObject* object) {
    // A null object is read as id 0; an object counts as annotation data only when its id lies
    // between the inner-flag and symbol ids, both ends included.
    const int id = object ? object->GetObjectID() : 0;
    return id >= KInnerFlag::kObjectID && id <= KSymbolData::kObjectID;
}

void KPatternData::AddSymbolData(std::unique_ptr<KSymbolData> item) {
    Add(m_symbols, std::move(item));
}
void KPatternData::AddNetData(std::unique_ptr<KNetData> item) {
    Add(m_nets, std::move(item));
}
void KPatternData::AddInnerFlagData(std::unique_ptr<KInnerFlag> item) {
    Add(m_inners, std::move(item));
}
void KPatternData::AddOuterFlagData(std::unique_ptr<KOuterFlag> item) {
    Add(m_outers, std::move(item));
}
void KPatternData::AddFlagLineData(std::unique_ptr<KFlagLineData> item) {
    Add(m_flagLines, std::move(item));
}
void KPatternData::AddPleateData(std::unique_ptr<KPleateData> item) {
    Add(m_pleates, std::move(item));
}
void KPatternData::AddPlyData(std::unique_ptr<KPlyData> item) {
    Add(m_plies, std::move(item));
}
void KPatternData::AddZhiKouLineData(std::unique_ptr<KZhiKouLineData> item) {
    Add(m_zhiKous, std::move(item));
}
void KPatternData::AddShrinkData(std::unique_ptr<KShrinkData> item) {
    Add(m_shrinks, std::move(item));
}

KSymbolData* KPatternData::FindSymbolData(KDC*, double x, double y, int) const {
    // Tests the point against the bounding box of the symbol's shape, with no tolerance; a shape
    // with no points never hits.
    return FirstHit(m_symbols, [x, y](const KSymbolData& item) {
        KComline shape;
        item.CreateComline(shape);
        if (shape.m_x.empty()) {
            return false;
        }
        double l = 0, t = 0, r = 0, b = 0;
        shape.Rect(l, t, r, b);
        return x >= l && x <= r && y >= t && y <= b;
    });
}

KNetData* KPatternData::FindNetData(KDC* dc, double x, double y, int tol) const {
    return FirstHit(m_nets, [&](const KNetData& item) {
        // Net, inner-flag and shrink items are hit on the line of their built shape, within the
        // tolerance.
        return ComlineHit(item, dc, x, y, tol,
                          [](const KNetData& at, KComline& shape) { at.CreateComline(shape); });
    });
}

KInnerFlag* KPatternData::FindInnerFlagData(KDC* dc, double x, double y, int tol) const {
    return FirstHit(m_inners, [&](const KInnerFlag& item) {
        return ComlineHit(item, dc, x, y, tol,
                          [](const KInnerFlag& at, KComline& shape) { at.CreateComline(shape); });
    });
}

int KPatternData::FindInnerFlagData(KDC*, double l, double t, double r, double b,
                                    std::vector<KObject*>& found) const {
    // Every item whose shape meets the box is appended. The return is the size of found, so
    // entries already in it are counted too: found holding 2 plus one new match gives 3.
    for (const auto& item : m_inners) {
        KComline shape;
        item->CreateComline(shape);
        if (shape.IsOnBox(l, t, r, b)) {
            found.push_back(item.get());
        }
    }
    return static_cast<int>(found.size());
}

KOuterFlag* KPatternData::FindOuterFlagData(KDC* dc, double x, double y, int tol) const {
    return FirstHit(m_outers, [&](const KOuterFlag& item) {
        // Only the item's destination is tested.
        return item.GetDest().PtIsOn(dc, x, y, tol);
    });
}

int KPatternData::FindOuterFlagData(KDC*, double l, double t, double r, double b,
                                    std::vector<KObject*>& found) const {
    for (const auto& item : m_outers) {
        if (item->GetDest().IsOnBox(l, t, r, b)) {
            found.push_back(item.get());
        }
    }
    return static_cast<int>(found.size());
}

KFlagLineData* KPatternData::FindFlagLineData(KDC* dc, double x, double y, int tol) const {
    return FirstHit(m_flagLines, [&](const KFlagLineData& item) {
        KPolyline line;
        // Flag lines and ZhiKou lines are hit on the polyline they build.
        item.CreatePolyline(line);
        return line.PtIsOn(dc, x, y, tol);
    });
}

KPleateData* KPatternData::FindPleateData(KDC*, double x, double y, int) const {
    return FirstHit(m_pleates, [&](const KPleateData& item) {
        KPolygon outline;
        // Pleates and plies are hit inside their built outline; the tolerance is not used.
        item.CreateOutline(outline);
        return outline.PtIsIn(x, y) != 0;
    });
}

KPlyData* KPatternData::FindPlyData(KDC*, double x, double y, int) const {
    return FirstHit(m_plies, [&](const KPlyData& item) {
        KPolygon outline;
        item.CreateOutline(outline);
        return outline.PtIsIn(x, y) != 0;
    });
}

KZhiKouLineData* KPatternData::FindZhiKouLineData(KDC* dc, double x, double y, int tol) const {
    return FirstHit(m_zhiKous, [&](const KZhiKouLineData& item) {
        KPolyline line;
        item.CreatePolyline(line);
        return line.PtIsOn(dc, x, y, tol);
    });
}

KShrinkData* KPatternData::FindShrinkData(KDC* dc, double x, double y, int tol) const {
    return FirstHit(m_shrinks, [&](const KShrinkData& item) {
        return ComlineHit(item, dc, x, y, tol,
                          [](const KShrinkData& at, KComline& shape) { at.CreateComline(shape); });
    });
}

bool KPatternData::FindData(const KObject* object) const {
    bool found = false;
    // Objects outside the annotation ids are rejected without scanning.
    if (!IsPATDataObject(object)) {
        return false;
    }
    EachList(*this, [&](const auto& list) {
        for (const auto& item : list) {
            // Pointers are compared, so only the stored item itself matches, not an equal copy.
            found = found || item.get() == object;
        }
    });
    return found;
}

std::unique_ptr<KObject> KPatternData::RemoveAtData(const KObject* object) {
    std::unique_ptr<KObject> taken;
    if (!IsPATDataObject(object)) {
        return taken;
    }
    EachList(*this, [&](auto& list) {
        // Stops at the first match across the lists; the taken item's ownership moves to the
        // caller, and its list shrinks by one.
        for (size_t i = 0; i < list.size() && !taken; ++i) {
            if (list[i].get() == object) {
                taken = Take(list, static_cast<int>(i));
            }
        }
    });
    return taken;
}

int KPatternData::DeleteObject(const KObject* object) {
    // A null object deletes nothing.
    if (!object) {
        return 0;
    }
    int deleted = 0;
    EachList(*this, [&](auto& list) {
        // Walks backwards so that an erase does not shift items still to be visited; every item
        // that refers to the object is destroyed, not only the first.
        for (int i = Count(list) - 1; i >= 0; --i) {
            if (list[static_cast<size_t>(i)]->RefersTo(object)) {
                list.erase(list.begin() + i);
                // The return is 1 for any number of deletions.
                deleted = 1;
            }
        }
    });
    // A symbol only loses its guide line.
    for (auto& symbol : m_symbols) {
        // A symbol whose guide line is the object stays in its list and only has that link
        // cleared.
        if (symbol->GetGuideLine() == object) {
            symbol->SetGuideLine(nullptr);
        }
    }
    return deleted;
}

void KPatternData::ReplaceObject(const KObject* from, KObject* to) {
    EachList(*this, [&](const auto& list) {
        // Passes the pair to every item, and each item decides what it holds.
        for (int i = Count(list) - 1; i >= 0; --i) {
            list[static_cast<size_t>(i)]->ReplaceObject(from, to);
        }
    });
}

void KPatternData::Collect(KReadData* data) const {
    EachList(*this, [&](const auto& list) {
        for (int i = Count(list) - 1; i >= 0; --i) {
            list[static_cast<size_t>(i)]->Collect(data);
        }
    });
}

void KPatternData::CollectData(KReadData* data) const {
    // Only inners, outers, pleates and plies give values.
    auto collect = [data](const auto& list) {
        for (int i = Count(list) - 1; i >= 0; --i) {
            list[static_cast<size_t>(i)]->CollectData(data);
        }
    };
    collect(m_inners);
    collect(m_outers);
    collect(m_pleates);
    collect(m_plies);
}

void KPatternData::Create() {
    // Symbols and nets are built in list order, the other lists from last to first.
    for (auto& symbol : m_symbols) {
        symbol->Create();
    }
    for (auto& net : m_nets) {
        net->Create();
    }
    auto backwards = [](auto& list) {
        for (int i = Count(list) - 1; i >= 0; --i) {
            list[static_cast<size_t>(i)]->Create();
        }
    };
    backwards(m_inners);
    backwards(m_outers);
    backwards(m_flagLines);
    backwards(m_pleates);
    backwards(m_plies);
    backwards(m_zhiKous);
    backwards(m_shrinks);
}

void KPatternData::AttachPAT(KPattern* piece) {
    // The piece is recorded, and every item already listed is pointed at it.
    m_pattern = piece;
    EachList(*this, [piece](const auto& list) {
        for (const auto& item : list) {
            item->AttachPAT(piece);
        }
    });
}

std::unique_ptr<KPatternData> KPatternData::Clone(KReadCopyData* copy) const {
    // The new data gets copies of every item; its piece pointer is not set here.
    auto target = std::make_unique<KPatternData>();
    Clone(copy, *target);
    return target;
}

void KPatternData::Clone(KReadCopyData* copy, KPatternData& target) const {
    auto cloneList = [copy, &target](const auto& from, auto& to) {
        for (const auto& item : from) {
            // Each clone is appended in the source's order, so indices match between source and
            // target.
            target.Add(to, CloneOf(*item, copy));
        }
    };
    cloneList(m_symbols, target.m_symbols);
    cloneList(m_nets, target.m_nets);
    cloneList(m_inners, target.m_inners);
    cloneList(m_outers, target.m_outers);
    cloneList(m_flagLines, target.m_flagLines);
    cloneList(m_pleates, target.m_pleates);
    cloneList(m_plies, target.m_plies);
    cloneList(m_zhiKous, target.m_zhiKous);
    cloneList(m_shrinks, target.m_shrinks);
}

bool KPatternData::Save(KFile* file, KReadData* data) const {
    EachList(*this, [&](const auto& list) {
        // Each list is written as its count followed by its items, and the answer is the file's
        // state after all of them.
        file->WriteInt(Count(list));
        for (const auto& item : list) {
            item->Save(file, data);
        }
    });
    return file->ok();
}

bool KPatternData::Load(KFile* file, KReadData* data) {
    auto loadList = [&](auto& list) {
        using Item = typename std::remove_reference_t<decltype(list)>::value_type::element_type;
        int32_t count = 0;
        // The count is read together with kMinRecordBytes, 28 bytes (4 + 5 × 4 + 4), the least
        // that one record takes.
        if (!file->ReadCount(count, kMinRecordBytes)) {
            return false;
        }
        for (int32_t i = 0; i < count; ++i) {
            // Each item is made empty and filled by its own Load; a failure stops the whole load
            // and leaves the items already added in place.
            auto item = std::make_unique<Item>();
            if (!item->Load(file, data)) {
                return false;
            }
            Add(list, std::move(item));
        }
        return true;
    };
    // The lists load in this fixed order, and the first failure stops the rest.
    return loadList(m_symbols) && loadList(m_nets) && loadList(m_inners) &&
           loadList(m_outers) && loadList(m_flagLines) && loadList(m_pleates) &&
           loadList(m_plies) && loadList(m_zhiKous) && loadList(m_shrinks);
}

void KPatternData::_Rotate(double cx, double cy, double angle) {
    // Turning affects only the symbols.
    for (auto& symbol : m_symbols) {
        symbol->_Rotate(cx, cy, angle);
    }
}

void KPatternData::_Symmetry(double x1, double y1, double x2, double y2) {
    // Mirroring affects symbols, nets, ZhiKous and shrinks; flags, flag lines, pleates and plies
    // are not touched here.
    for (auto& symbol : m_symbols) {
        symbol->_Symmetry(x1, y1, x2, y2);
    }
    for (auto& net : m_nets) {
        net->_Symmetry(x1, y1, x2, y2);
    }
    for (auto& line : m_zhiKous) {
        line->_Symmetry(x1, y1, x2, y2);
    }
    for (auto& shrink : m_shrinks) {
        shrink->_Symmetry(x1, y1, x2, y2);
    }
}
