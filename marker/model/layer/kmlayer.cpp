/*
 * Keeps a marker layer: an owned, ordered list of beds plus a name, a unit name, a selected index
 * and two flags, and reads and writes it as a file. A full file is the magic letters and a
 * version, then a block of placement records collected from each bed's arranged groups, then the
 * layer record holding each bed's own record; loading reads and drops the placement block to reach
 * the layer. The placement block can also stand alone in a short form with version 2. A
 * spreadsheet summary of the selected bed, with lengths converted to a chosen unit, is built and
 * written or read as its own record. The loaders read into locals and commit only once the record
 * is whole.
 */
#include "marker/model/layer/kmlayer.h"

#include <charconv>
#include <utility>

#include "core/draw/integer/kipoint.h"
#include "core/model/geometry/kmath.h"
#include "core/model/values/klenunit.h"
#include "platform/file/kfile.h"

namespace {

// ReadMagic expects a 32-bit length equal to kMagicLength followed by exactly these letters, with
// no terminator.
constexpr char kMagic[] = "Kmd";
constexpr int32_t kMagicLength = 3;
constexpr double kShortFormVersion = 2.0;
// 4 + 4 + 8 + 1 + 1 + 8 + 4 + 4 + 4 bytes, the fields SaveMINFO writes for each record.
constexpr size_t kCleverDataBytes = 38;
// The least a bed record takes: its bed information, switch record, split
// grid, two counts, arrange information.
constexpr size_t kBedRecordBytes = 28 + 96 + 8 + 8 + 56;

// Fabric records of a version below 1 or between 1 and 2 hold nothing a
// reader can take.
bool ReadableVersion(double version) { return version >= 1 && !(version > 1 && version < 2); }

// A bed's clone keeps the target's split lines; a snapshot of the layer must
// keep the bed's own, back beds included.
void CopySplitGrids(const KMBed& from, KMBed& to) {
    // The recursion follows back beds only while both chains have one, so it stops at the end of
    // the shorter chain.
    to.GetSplitGrid() = from.GetSplitGrid();
    if (from.GetBackBed() != nullptr && to.GetBackBed() != nullptr) {
        CopySplitGrids(*from.GetBackBed(), *to.GetBackBed());
    }
}

// A number as "%f" writes it, whatever the process locale.
std::string Fixed(double v) {
    // The largest finite double has 309 integer digits; with sign, point and six decimals it still
    // fits in 400 characters. Example: 1.5 becomes "1.500000", with a '.' in any locale.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

// The least a summary size line takes: id, name length, two counts.
constexpr size_t kSizeLineBytes = 16;

}  // namespace

KMLayer::~KMLayer() = default;

void KMLayer::Clone(KMLayer* target) const {
    // The target's own beds are kept, and the copies are appended after them.
    if (target == nullptr || target == this) return;
    target->m_name = m_name;
    target->m_selected = m_selected;
    target->m_trans180 = m_trans180;
    target->m_revLR = m_revLR;
    target->m_unitName = m_unitName;
    for (const auto& bed : m_beds) {
        auto copy = std::make_unique<KMBed>();
        bed->Clone(copy.get());
        CopySplitGrids(*bed, *copy);
        target->Add(std::move(copy));
    }
}

void KMLayer::Add(std::unique_ptr<KMBed> bed) {
    // A null bed is ignored; otherwise the layer takes ownership.
    if (bed) m_beds.push_back(std::move(bed));
}

std::unique_ptr<KMBed> KMLayer::RemoveAt(int i) {
    // An index out of range gives null and changes nothing. The selection is not adjusted, so it
    // may then point past the end, which GetSelBed answers with null.
    if (i < 0 || i >= GetCount()) return nullptr;
    std::unique_ptr<KMBed> taken = std::move(m_beds[i]);
    m_beds.erase(m_beds.begin() + i);
    return taken;
}

// A linear search by address; a bed that is not held gives -1.
int KMLayer::Find(const KMBed* bed) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_beds[i].get() == bed) return i;
    }
    return -1;
}

KMBed* KMLayer::GetSelBed() const {
    if (m_beds.empty()) return nullptr;
    // Example: with three beds, a selection of -1 gives bed 0 and a selection of 5 gives null.
    const int index = m_selected < 0 ? 0 : m_selected;
    return index < GetCount() ? m_beds[index].get() : nullptr;
}

void KMLayer::EmptyData() {
    m_beds.clear();
    m_selected = -1;
}

void KMLayer::WriteMagic(KFile* file) { file->WriteText(kMagic); }

bool KMLayer::ReadMagic(KFile* file) {
    int32_t length = 0;
    // A wrong length is rejected before any letter is read.
    if (!file->ReadInt(length) || length != kMagicLength) return false;
    char letters[kMagicLength] = {};
    if (!file->ReadBytes(letters, sizeof letters)) return false;
    return std::string(letters, sizeof letters) == kMagic;
}

// Adds one record for each arranged group of each bed, in bed and group order. Both outer outlines
// have their caches refreshed first, which is why they are taken non-const. A group without a
// source keeps size and area at zero; a group without pieces keeps x and y at zero.
void KMLayer::ClollectMINFO(CleverData& records) const {
    for (const auto& bed : m_beds) {
        for (const auto& group : bed->GetArrange()) {
            KMCleverData record;
            if (KMMarkEnding* source = group->GetSrcMarkEnding()) {
                KMOutline& outline = source->GetOuterOutline();
                outline._InitArea();
                outline._InitRect();
                // The subtraction is done in double so that a span wider than the int32 range
                // cannot overflow before Trunc.
                record.width = KIPoint::Trunc(static_cast<double>(outline.m_right) - outline.m_left);
                record.height = KIPoint::Trunc(static_cast<double>(outline.m_bottom) - outline.m_top);
                record.area = outline.m_area;
            }
            record.left = group->GetPATLeft() ? 1 : 0;
            record.reversed = group->GetPATRev() ? 1 : 0;
            record.rotation = group->GetRotateA();
            if (group->GetCount() > 0) {
                KMOutline& placed = group->GetAt(0)->GetOuterOutline();
                placed._InitArea();
                placed._InitRect();
                record.x = placed.m_left;
                record.y = placed.m_top;
            }
            records.push_back(record);
        }
    }
}

// The field order must match LoadMINFO byte for byte; the version argument is not looked at.
bool KMLayer::SaveMINFO(KFile* file, double, const CleverData& records) const {
    file->WriteInt(static_cast<int32_t>(records.size()));
    for (const KMCleverData& r : records) {
        file->WriteInt(r.width);
        file->WriteInt(r.height);
        file->WriteDouble(r.area);
        file->WriteBytes(&r.left, 1);
        file->WriteBytes(&r.reversed, 1);
        file->WriteDouble(r.rotation);
        file->WriteInt(r.width);
        file->WriteInt(r.x);
        file->WriteInt(r.y);
    }
    return file->ok();
}

bool KMLayer::LoadMINFO(KFile* file, double, CleverData& records) {
    int32_t n = 0;
    if (!file->ReadCount(n, kCleverDataBytes)) return false;
    CleverData read;
    // Records are read into a local list, so a failure part way leaves the caller's list
    // untouched; on success they are appended after the ones it already held.
    for (int32_t i = 0; i < n; ++i) {
        KMCleverData r;
        file->ReadInt(r.width);
        file->ReadInt(r.height);
        file->ReadDouble(r.area);
        file->ReadBytes(&r.left, 1);
        file->ReadBytes(&r.reversed, 1);
        file->ReadDouble(r.rotation);
        file->ReadInt(r.width);
        file->ReadInt(r.x);
        file->ReadInt(r.y);
        read.push_back(r);
    }
    if (!file->ok()) return false;
    records.insert(records.end(), read.begin(), read.end());
    return true;
}

bool KMLayer::SaveMINFO(KFile* file, CleverData& records) const {
    // The short form is the magic, version 2, then the records. The records are handed to
    // DestoryMINFO after writing, whether or not the write succeeded.
    WriteMagic(file);
    file->WriteDouble(kShortFormVersion);
    const bool ok = SaveMINFO(file, kShortFormVersion, records);
    DestoryMINFO(records);
    return ok;
}

bool KMLayer::LoadMINFO(KFile* file, CleverData& records) {
    // Once the magic matches, the layer's beds are dropped and the selection reset, before any
    // record is read.
    if (!ReadMagic(file)) return false;
    EmptyData();
    double version = 1.0;
    // A short form may end after its magic: no records.
    if (file->Remaining() == 0) return true;
    if (!file->ReadDouble(version)) return false;
    return LoadMINFO(file, version, records);
}

bool KMLayer::Save(KFile* file) const {
    WriteMagic(file);
    file->WriteDouble(kVersion);
    CleverData records;
    // The records are collected fresh from the beds, so the placement block describes the same
    // beds that are written after it.
    ClollectMINFO(records);
    SaveMINFO(file, kVersion, records);
    return Save(file, kVersion);
}

bool KMLayer::Save(KFile* file, double version) const {
    // Order: unit name, name, selection, two flags, bed count, then the beds; Load(file, version)
    // reads them in the same order.
    file->WriteText(m_unitName);
    file->WriteText(m_name);
    file->WriteInt(m_selected);
    file->WriteInt(m_trans180);
    file->WriteInt(m_revLR);
    file->WriteInt(static_cast<int32_t>(m_beds.size()));
    for (const auto& bed : m_beds) bed->Save(file, version);
    return file->ok();
}

bool KMLayer::Load(KFile* file) {
    if (!ReadMagic(file)) return false;
    double version = 0;
    if (!file->ReadDouble(version) || !ReadableVersion(version)) return false;
    CleverData records;
    // The placement records are read only to get past their block, then dropped.
    if (!LoadMINFO(file, version, records)) return false;
    // Read into this layer emptied, keeping what it held until the whole
    // file was read: a damaged file leaves the layer as it was.
    Beds kept = std::move(m_beds);
    m_beds.clear();
    const std::string name = m_name, unit = m_unitName;
    const int selected = m_selected, trans180 = m_trans180, revLR = m_revLR;
    m_selected = -1;
    // The file holds nothing after the layer record: bytes left over mean
    // the records read were not the ones written (a body zeroed by an
    // interrupted write reads as empty records and stops early).
    if (Load(file, version) && file->Remaining() == 0) return true;
    m_beds = std::move(kept);
    m_name = name;
    m_unitName = unit;
    m_selected = selected;
    m_trans180 = trans180;
    m_revLR = revLR;
    return false;
}

bool KMLayer::Load(KFile* file, double version) {
    // The version is checked again so that direct callers are also refused. Beds read here are
    // appended to m_beds rather than replacing it; Load(file) empties it first.
    if (!ReadableVersion(version)) return false;
    std::string unit, name;
    int32_t selected = 0, trans180 = 0, revLR = 0, count = 0;
    file->ReadText(unit);
    file->ReadText(name);
    file->ReadInt(selected);
    file->ReadInt(trans180);
    file->ReadInt(revLR);
    // The bed count is read only after the header fields were read cleanly, with 196 bytes as the
    // least a bed takes.
    if (!file->ok() || !file->ReadCount(count, kBedRecordBytes)) return false;
    Beds beds;
    for (int32_t i = 0; i < count; ++i) {
        auto bed = std::make_unique<KMBed>();
        // Returning here commits nothing: the beds read so far are freed with the local list.
        if (!bed->Load(file, version)) return false;
        beds.push_back(std::move(bed));
    }
    m_unitName = unit;
    m_name = name;
    m_trans180 = trans180;
    m_revLR = revLR;
    for (auto& bed : beds) m_beds.push_back(std::move(bed));
    // A stored selection beyond the beds selects the first.
    m_selected = selected >= GetCount() ? 0 : selected;
    return true;
}

bool KMLayer::CreateExcelDataINFO(KMExcelData& data, const KLenUnit* unit) {
    KMBed* bed = GetSelBed();
    if (bed == nullptr) return false;
    // Runs before anything below reads the arrange information and suit counts, so those values
    // are current.
    bed->FillArrangeInfo();
    bed->FillSuitN();
    // Without a unit, lengths stay in millimetres and the layer's own unit name is reported.
    auto length = [unit](double mm) { return unit == nullptr ? mm : unit->ConvertOut(mm); };
    const auto& files = bed->GetFile();
    data.styleName = files.empty() ? std::string() : files[0]->GetName();
    data.bedName = bed->GetBedInfo().GetName();
    data.unitName = unit == nullptr ? m_unitName : unit->GetUintName();
    // The material is copied whole, then its width, offset and strip are replaced by converted
    // values.
    data.material = bed->GetMaterial();
    data.material.SetMatWidth(length(bed->GetMaterial().GetMatWidth()));
    double x = 0, y = 0;
    bed->GetMaterial().GetOffset(x, y);
    data.material.SetOffset(length(x), length(y));
    bed->GetMaterial().GetStrip(x, y);
    data.material.SetStrip(length(x), length(y));
    data.bedInfo = bed->GetBedInfo();
    data.bedInfo.SetLength(length(bed->GetBedInfo().GetLength()));
    // info refers to the bed's own arrange information, so the weight below uses unconverted
    // lengths.
    const KArrangeInfo& info = bed->GetArrangeInfo();
    data.arrangeInfo = info;
    data.arrangeInfo.SetLenA(length(info.GetLenA()));
    data.arrangeInfo.SetLenS(length(info.GetLenS()));
    data.sizes.clear();
    for (const auto& file : files) {
        const KMPattern* first =
            file->GetCount() > 0 && file->GetAt(0)->GetCount() > 0 ? file->GetAt(0)->GetAt(0) : nullptr;
        if (first == nullptr || first->GetCount() == 0) continue;
        for (int k = 0; k < file->GetSizeCount(); ++k) {
            const std::string name = file->GetAtSizeName(k);
            // A size with an empty name, or with an index beyond the first pattern's count, is
            // skipped.
            if (name.empty() || k >= first->GetCount()) continue;
            auto line = std::make_unique<KMExcelFData>();
            line->fileId = file->GetFileID();
            line->sizeName = name;
            line->planned = first->GetAt(k)->GetPATCount();
            line->placed = bed->ComputerSIZESuitCount(file->GetFileID(), name);
            data.sizes.push_back(std::move(line));
        }
    }
    // The weight stays 0 when the gram weight is 0.
    data.weight = 0;
    const double gram = bed->GetMaterial().GetGramWeight();
    if (gram != 0) {
        // LenA × 0.001, WidthA × 0.001, the gram weight and 1 + waste are joined with '*' for
        // KMath::CalValue to evaluate. Example: 2000, 1500, 200 and 0.05 give
        // "2.000000*1.500000*200.000000*1.050000".
        const std::string text = Fixed(info.GetLenA() * 0.001) + "*" + Fixed(info.GetWidthA() * 0.001) +
                                 "*" + Fixed(gram) + "*" + Fixed(1 + bed->GetMaterial().GetMaterialWaste());
        KMath::CalValue(text, &data.weight);
    }
    return true;
}

bool KMLayer::SaveEXCELINFO(KFile* file, const KMExcelData& data) {
    // The order must match LoadEXCELINFO: three names, the material base, the bed information,
    // four counts, four measures, the size lines, then the weight. Only these eight arrange values
    // are stored.
    file->WriteText(data.styleName);
    file->WriteText(data.bedName);
    file->WriteText(data.unitName);
    data.material.SaveBase(file);
    data.bedInfo.Save(file);
    const KArrangeInfo& a = data.arrangeInfo;
    file->WriteInt(a.GetPiece());
    file->WriteInt(a.GetPieceed());
    file->WriteInt(a.GetSuit());
    file->WriteInt(a.GetSuited());
    file->WriteDouble(a.GetLenA());
    file->WriteDouble(a.GetLenS());
    file->WriteDouble(a.GetAreaA());
    file->WriteDouble(a.GetRatioA());
    file->WriteInt(static_cast<int32_t>(data.sizes.size()));
    for (const auto& line : data.sizes) {
        file->WriteInt(line->fileId);
        file->WriteText(line->sizeName);
        file->WriteInt(line->planned);
        file->WriteInt(line->placed);
    }
    file->WriteDouble(data.weight);
    return file->ok();
}

bool KMLayer::LoadEXCELINFO(KFile* file, KMExcelData& data) {
    // Everything is read into a local copy, and data is replaced by a move only when the whole
    // record was read.
    KMExcelData read;
    file->ReadText(read.styleName);
    file->ReadText(read.bedName);
    file->ReadText(read.unitName);
    if (!file->ok() || !read.material.LoadBase(file) || !read.bedInfo.Load(file)) return false;
    int32_t counts[4] = {};
    for (int32_t& c : counts) file->ReadInt(c);
    double measures[4] = {};
    for (double& v : measures) file->ReadDouble(v);
    read.arrangeInfo.SetPiece(counts[0]);
    read.arrangeInfo.SetPieceed(counts[1]);
    read.arrangeInfo.SetSuit(counts[2]);
    read.arrangeInfo.SetSuited(counts[3]);
    read.arrangeInfo.SetLenA(measures[0]);
    read.arrangeInfo.SetLenS(measures[1]);
    read.arrangeInfo.SetAreaA(measures[2]);
    read.arrangeInfo.SetRatioA(measures[3]);
    int32_t n = 0;
    // Each size line takes at least 16 bytes: id, name length and two counts.
    if (!file->ok() || !file->ReadCount(n, kSizeLineBytes)) return false;
    for (int32_t i = 0; i < n; ++i) {
        auto line = std::make_unique<KMExcelFData>();
        file->ReadInt(line->fileId);
        file->ReadText(line->sizeName);
        file->ReadInt(line->planned);
        file->ReadInt(line->placed);
        read.sizes.push_back(std::move(line));
    }
    file->ReadDouble(read.weight);
    if (!file->ok()) return false;
    data = std::move(read);
    return true;
}
