/*
 * Holds the output selection and the items made from it: size names, piece names, the fabric width
 * and length, and the view flags. The width and length are stored in a 16-byte settings file.
 * InitDefault selects everything, and CreateItems turns the selected names into items turned by
 * grain and normalized to the origin. AutoArrange then moves those items into columns. Every
 * output command first prunes stale items with CheckItems, then builds a print file through
 * CreatePrintFile and hands it to the plot queue, which GetPrintManage creates on first use.
 */
#include "apps/draftor/output/koutputlayout.h"

#include <cmath>
#include <cstring>
#include <map>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "apps/draftor/output/koutputarrange.h"
#include "apps/draftor/output/koutputplot.h"
#include "core/model/geometry/kmath.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizetable.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/file/kfile.h"

namespace {

KSizeGroup* CurrentSizeGroup() {
    // Null when there is no system size table, which leaves the size selection empty.
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    return table ? table->GetCurrGroup() : nullptr;
}

// The visible pieces of the layer, in layer order.
std::vector<KPattern*> VisiblePieces(const KLayer& layer) {
    std::vector<KPattern*> pieces;
    for (int i = 0; i < layer.GetPatternCount(); ++i) {
        KPattern* piece = layer.GetAtPattern(i);
        if (piece && piece->GetVisible()) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

// A little-endian double from 8 bytes, whatever the host's order.
double ReadLittleDouble(const char* bytes) {
    uint64_t bits = 0;
    // Reading from byte 7 down shifts byte 0 into the lowest bits, so bytes 01 00 00 00 00 00 00
    // 00 give the bit pattern 1 on any host.
    for (int i = 7; i >= 0; --i) {
        bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
    }
    double value = 0;
    // memcpy takes the bit pattern unchanged into the double, without any numeric conversion.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void WriteLittleDouble(std::string& out, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) {
        // The lowest byte goes out first, the exact inverse of ReadLittleDouble.
        out.push_back(static_cast<char>(bits & 0xFF));
        bits >>= 8;
    }
}

}  // namespace

KOutputLayout::KOutputLayout() {
    // Runs after the member defaults are set, so a missing or short file leaves those defaults in
    // place.
    LoadSetting();
}

KOutputLayout::~KOutputLayout() = default;

KPrintManagePtr& KOutputLayout::GetPrintManage() {
    if (!m_printManageMade) {
        // The flag is set before Create, so Create runs at most once per layout even when the
        // queue it makes is not valid.
        m_printManageMade = true;
        m_printManage.Create();
    }
    return m_printManage;
}

std::filesystem::path KOutputLayout::SettingPath() {
    return KGlobalData::GetSysExePath() / "SysData" / "arrSetting.dat";
}

void KOutputLayout::LoadSetting() {
    KFile file;
    if (file.Open(SettingPath())) {
        LoadSetting(file.Bytes());
    }
}

void KOutputLayout::LoadSetting(std::string_view bytes) {
    // Later divisions use both: a field counts only when it is whole, finite
    // and positive.
    double* fields[] = {&m_width, &m_length};
    for (size_t i = 0; i < 2; ++i) {
        // The read stops at the first field that is not there in full; 12 bytes, for example, load
        // the width and keep the default length.
        if (bytes.size() < (i + 1) * 8) {
            return;
        }
        const double value = ReadLittleDouble(bytes.data() + i * 8);
        // NaN, infinities, 0 and negative values fail this test and keep the previous value.
        if (std::isfinite(value) && value > 0) {
            *fields[i] = value;
        }
    }
}

bool KOutputLayout::SaveSetting() const {
    std::string bytes;
    WriteLittleDouble(bytes, m_width);
    WriteLittleDouble(bytes, m_length);
    const std::filesystem::path path = SettingPath();
    std::error_code error;
    // The error_code overload does not throw; a failure to make the folder shows up in the result
    // of the write.
    std::filesystem::create_directories(path.parent_path(), error);
    return SaveFileAtomically(path, bytes);
}

void KOutputLayout::InitDefault() {
    m_sizeNames.clear();
    if (KSizeGroup* group = CurrentSizeGroup()) {
        for (int i = 0; i < group->GetColCount(); ++i) {
            // Every column name is taken as it stands, duplicates included.
            m_sizeNames.push_back(group->GetAtCol(i)->GetColName());
        }
    }
    m_patternNames.clear();
    if (KLayer* layer = KDocument::GetTopLayer()) {
        for (KPattern* piece : VisiblePieces(*layer)) {
            m_patternNames.push_back(piece->GetName());
        }
    }
}

void KOutputLayout::CreateItems() {
    m_items.clear();
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer) {
        return;
    }
    std::vector<KPattern*> pieces;
    GetSelectPatterns(pieces);
    // Each piece's first group, found once for all pieces.
    std::unordered_map<const KPattern*, KPatternGroup*> groupOf;
    // Walking the groups from last to first lets a lower-numbered group overwrite a later one, so
    // each piece ends mapped to the first group that holds it.
    for (int g = layer->GetPatternGroupCount() - 1; g >= 0; --g) {
        KPatternGroup* group = layer->GetAtPatternGroup(g);
        for (int i = 0; i < group->GetPatternCount(); ++i) {
            groupOf[group->GetAtPattern(i)] = group;
        }
    }
    const std::string layerName = layer->GetName();
    for (KPattern* piece : pieces) {
        const auto found = groupOf.find(piece);
        const std::string groupName = found != groupOf.end() ? found->second->GetName() : std::string();
        // The grain angle is read once per piece, so every size of the piece gets the same turn.
        const double angle = -KMath::Radian(piece->GetSiLiuLineInfo().GetLineAng());
        const auto add = [&](const std::string& sizeName) {
            auto item = std::make_unique<KOutputItem>(this, piece);
            item->SetLayerName(layerName);
            item->SetGroupName(groupName);
            item->SetSizeName(sizeName);
            item->SetAngle(angle);
            // Normalize puts every new item at the origin, so the items overlap until they are
            // arranged or moved.
            item->Normalize();
            m_items.push_back(std::move(item));
        };
        // In overlay mode there is one item per piece with an empty size name; otherwise there is
        // one per piece and selected size, so 3 pieces and 4 sizes give 12 items.
        if (m_overlay) {
            add(std::string());
        } else {
            for (const std::string& sizeName : m_sizeNames) {
                add(sizeName);
            }
        }
    }
}

bool KOutputLayout::CheckItems() {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer) {
        m_items.clear();
        m_sizeNames.clear();
        m_patternNames.clear();
        // Without a top layer the built flag is reset along with the selection.
        m_built = 0;
        return false;
    }
    // Compared by address only: an item's piece may already be freed.
    const std::vector<KPattern*> visible = VisiblePieces(*layer);
    const std::unordered_set<const KPattern*> alive(visible.begin(), visible.end());
    bool kept = true;
    // Walking backwards means erasing item i never shifts an item that has not been checked yet.
    for (size_t i = m_items.size(); i-- > 0;) {
        if (!alive.contains(m_items[i]->GetPattern())) {
            m_items.erase(m_items.begin() + static_cast<long>(i));
            kept = false;
        }
    }
    return kept;
}

void KOutputLayout::AutoArrange() {
    std::vector<KOutputArrange::Box> boxes;
    std::vector<KOutputItem*> arranged;
    for (const auto& item : m_items) {
        const KPolygon placed = item->GetPlacedOutline();
        // Items with an empty placed outline take no part; arranged stays parallel to boxes, so
        // moves[i] belongs to arranged[i].
        if (placed.m_x.empty()) {
            continue;
        }
        KOutputArrange::Box box;
        placed.Rect(box.left, box.top, box.right, box.bottom);
        // The absolute value keeps a negative signed area from reversing the largest-first order.
        box.area = std::fabs(placed.GetArea());
        boxes.push_back(box);
        arranged.push_back(item.get());
    }
    // Columns fill across the fabric width in y and step along the length in x.
    const std::vector<KOutputArrange::Move> moves = KOutputArrange::Arrange(boxes, m_width);
    for (size_t i = 0; i < arranged.size(); ++i) {
        arranged[i]->Move(moves[i].dx, moves[i].dy);
    }
}

void KOutputLayout::GetSelectPatterns(std::vector<KPattern*>& pieces) const {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer) {
        return;
    }
    std::unordered_map<std::string, KPattern*> firstByName;
    for (KPattern* piece : VisiblePieces(*layer)) {
        // try_emplace keeps the first visible piece of each name; later pieces with the same name
        // are never selected.
        firstByName.try_emplace(piece->GetName(), piece);
    }
    // The result follows the order of the names, and a name with no visible piece is dropped.
    for (const std::string& name : m_patternNames) {
        const auto found = firstByName.find(name);
        if (found != firstByName.end()) {
            pieces.push_back(found->second);
        }
    }
}

void KOutputLayout::GetSelectGroups(std::vector<KPatternGroup*>& groups) const {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer) {
        return;
    }
    std::vector<KPattern*> pieces;
    GetSelectPatterns(pieces);
    const std::unordered_set<const KPattern*> selected(pieces.begin(), pieces.end());
    for (int g = 0; g < layer->GetPatternGroupCount(); ++g) {
        KPatternGroup* group = layer->GetAtPatternGroup(g);
        for (int i = 0; i < group->GetPatternCount(); ++i) {
            if (selected.contains(group->GetAtPattern(i))) {
                groups.push_back(group);
                // The break makes each group appear only once, however many of its pieces are
                // selected.
                break;
            }
        }
    }
}

void KOutputLayout::GetSelectSizeCols(std::vector<KSizeCol*>& cols) const {
    KSizeGroup* group = CurrentSizeGroup();
    if (!group) {
        return;
    }
    std::unordered_map<std::string, KSizeCol*> firstByName;
    for (int i = 0; i < group->GetColCount(); ++i) {
        // As with pieces, only the first column of each name can be selected.
        firstByName.try_emplace(group->GetAtCol(i)->GetColName(), group->GetAtCol(i));
    }
    for (const std::string& name : m_sizeNames) {
        const auto found = firstByName.find(name);
        if (found != firstByName.end()) {
            cols.push_back(found->second);
        }
    }
}

void KOutputLayout::SetSizeNames(const std::vector<KSizeCol*>& cols) {
    m_sizeNames.clear();
    for (const KSizeCol* col : cols) {
        m_sizeNames.push_back(col->GetColName());
    }
}

void KOutputLayout::SetPatternNames(const std::vector<KPattern*>& pieces) {
    m_patternNames.clear();
    for (const KPattern* piece : pieces) {
        m_patternNames.push_back(piece->GetName());
    }
}

bool KOutputLayout::ShowsSize(const KOutputItem& item, const std::string& sizeName) const {
    if (!item.GetSizeName().empty()) {
        // An item with its own size shows only that size; an empty size name marks an overlay item
        // that shows every selected size.
        return item.GetSizeName() == sizeName;
    }
    for (const std::string& name : m_sizeNames) {
        if (name == sizeName) {
            return true;
        }
    }
    return false;
}

IIPrintFile* KOutputLayout::MakePrintFile(long hdc) {
    // Pruning first keeps CreatePrintFile from reading an item whose piece has left the top layer.
    CheckItems();
    KPrintManagePtr& queue = GetPrintManage();
    // Width and length are cut to whole millimetres, so 1440.7 becomes 1440.
    return ::CreatePrintFile(*this, hdc, static_cast<long>(m_width), static_cast<long>(m_length),
                             queue.GetFontSize(), queue.GetFontSizeMin(), queue.GetFontFixed());
}

void KOutputLayout::Plot(long hdc) {
    KPrintManagePtr& queue = GetPrintManage();
    if (!queue.IsValid()) {
        return;
    }
    if (IIPrintFile* file = MakePrintFile(hdc)) {
        queue.Add(file);
        // The file just added sits at the last index, so that is the job that plays.
        queue.Play(queue.GetCount() - 1);
    }
}

bool KOutputLayout::WritePLT(long hdc, const std::string& path) {
    if (!GetPrintManage().IsValid()) {
        return false;
    }
    IIPrintFile* file = MakePrintFile(hdc);
    if (!file) {
        return false;
    }
    const bool written = WritePLTFile(file, path);
    // The file was never queued, so it is released here whether or not the write succeeded.
    ReleasePrintFile(file);
    return written;
}

int KOutputLayout::GetPrintPageCount(long hdc, long pageWidth, long pageHeight) {
    KPrintManagePtr& queue = GetPrintManage();
    if (!queue.IsValid()) {
        return 0;
    }
    IIPrintFile* file = MakePrintFile(hdc);
    if (!file) {
        return 0;
    }
    const long pages = queue.GetHPPageNum(file, pageWidth, pageHeight);
    // The file served only for counting pages and is released at once.
    ReleasePrintFile(file);
    return static_cast<int>(pages);
}

void KOutputLayout::PrintPage(long hdc, long pageWidth, long pageHeight) {
    KPrintManagePtr& queue = GetPrintManage();
    if (!queue.IsValid()) {
        return;
    }
    if (IIPrintFile* file = MakePrintFile(hdc)) {
        queue.Add(file);
        const long index = queue.GetCount() - 1;
        queue.PrintHP(index, hdc, pageWidth, pageHeight);
        // The job is removed again once its pages are printed, so printing leaves the queue as it
        // was.
        queue.RemoveAt(index);
    }
}

void KOutputLayout::EditPOLT() {
    KPrintManagePtr& queue = GetPrintManage();
    if (queue.IsValid()) {
        // Nothing happens while the plotting server is missing.
        queue.EditPOLT();
    }
}
