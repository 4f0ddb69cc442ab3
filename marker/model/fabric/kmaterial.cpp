/*
 * Implements the fabric record: plain accessors, paired removal of sub-stripe positions and
 * colours, the stripe geometry laid over a bed, and storage in a KFile. Stripe bands come from
 * StripLines, which spaces lines by the repeat starting at the offset, then from each line plus
 * every sub-stripe position. Both loaders read into a scratch copy and assign it only once the
 * file reports no error, so a failed read leaves the fabric as it was.
 */
#include "marker/model/fabric/kmaterial.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "marker/model/geometry/kmshrink.h"
#include "platform/file/kfile.h"

namespace {

using Positions = std::vector<double>;
using Colors = std::vector<int32_t>;

size_t PairCount(const Positions& positions, const Colors& colors) {
    return std::min(positions.size(), colors.size());
}

// Each list is checked on its own, so an index that is valid only for the longer list still
// removes that entry from it.
void RemoveAt(Positions& positions, Colors& colors, int i) {
    if (i >= 0 && static_cast<size_t>(i) < positions.size()) positions.erase(positions.begin() + i);
    if (i >= 0 && static_cast<size_t>(i) < colors.size()) colors.erase(colors.begin() + i);
}

// Only the pairs up to the shorter list are written, so the count always matches the entries that
// follow it.
void SavePairs(KFile* file, const Positions& positions, const Colors& colors) {
    const size_t n = PairCount(positions, colors);
    file->WriteInt(static_cast<int32_t>(n));
    for (size_t i = 0; i < n; ++i) {
        file->WriteDouble(positions[i]);
        file->WriteInt(colors[i]);
    }
}

// Pairs are appended to what the lists already hold. ReadCount is given the size of one pair, a
// double and an int32.
bool LoadPairs(KFile* file, Positions& positions, Colors& colors) {
    int32_t n = 0;
    if (!file->ReadCount(n, sizeof(double) + sizeof(int32_t))) return false;
    for (int32_t i = 0; i < n; ++i) {
        double position = 0;
        int32_t color = 0;
        file->ReadDouble(position);
        file->ReadInt(color);
        positions.push_back(position);
        colors.push_back(color);
    }
    return file->ok();
}

// Stripe lines at k * repeat + offset, each followed by the sub-stripe
// boundaries inside its repeat; only what lies within 0 .. extent.
std::vector<KMaterial::Band> Bands(double extent, double repeat, double offset,
                                   const Positions& positions, const Colors& colors) {
    std::vector<KMaterial::Band> bands;
    const size_t pairs = PairCount(positions, colors);
    for (const double line : KMaterial::StripLines(extent, repeat, offset)) {
        if (line >= 0 && line <= extent) bands.push_back({line, -1});
        for (size_t i = 0; i < pairs; ++i) {
            const double at = line + positions[i];
            if (at >= 0 && at <= extent) bands.push_back({at, colors[i]});
        }
    }
    return bands;
}

}  // namespace

KMaterial::KMaterial() : m_name("材料"), m_type("面料") {}

KMaterial::~KMaterial() = default;

void KMaterial::SetMatRatio(double x, double y) {
    m_ratioX = x;
    m_ratioY = y;
}

void KMaterial::GetMatRatio(double& x, double& y) const {
    x = m_ratioX;
    y = m_ratioY;
}

void KMaterial::SetOffset(double x, double y) {
    m_offsetX = x;
    m_offsetY = y;
}

void KMaterial::GetOffset(double& x, double& y) const {
    x = m_offsetX;
    y = m_offsetY;
}

void KMaterial::SetStrip(double x, double y) {
    m_stripX = x;
    m_stripY = y;
}

void KMaterial::GetStrip(double& x, double& y) const {
    x = m_stripX;
    y = m_stripY;
}

void KMaterial::RmoveAtXSubStrip(int i) { RemoveAt(m_xSubStrips, m_xSubColors, i); }

void KMaterial::RmoveAtYSubStrip(int i) { RemoveAt(m_ySubStrips, m_ySubColors, i); }

void KMaterial::RmoveAllXSubStrip() {
    m_xSubStrips.clear();
    m_xSubColors.clear();
}

void KMaterial::RmoveAllYSubStrip() {
    m_ySubStrips.clear();
    m_ySubColors.clear();
}

void KMaterial::GetExpandFactor(double& fx, double& fy) const {
    GetShrinkFactor(fx, fy, m_ratioX, m_ratioY);
}

int KMaterial::GetXSubPairCount() const {
    return static_cast<int>(PairCount(m_xSubStrips, m_xSubColors));
}

int KMaterial::GetYSubPairCount() const {
    return static_cast<int>(PairCount(m_ySubStrips, m_ySubColors));
}

std::vector<double> KMaterial::StripLines(double extent, double repeat, double offset) {
    std::vector<double> lines;
    if (repeat == 0 || !std::isfinite(repeat) || !std::isfinite(extent)) return lines;
    // The + 1 counts the line at the extent itself: extent 160 and repeat 80 give three lines, at
    // 0, 80 and 160.
    const double count = std::trunc(extent / repeat + 1);
    // A repeat far below the extent would ask for more lines than any bed
    // can show.
    if (!(count >= 0) || count > 1e6) return lines;
    for (int k = 0; k < static_cast<int>(count); ++k) lines.push_back(k * repeat + offset);
    return lines;
}

std::vector<KMaterial::Band> KMaterial::GetXStripBands(double length) const {
    return Bands(length, m_stripX, m_offsetX, m_xSubStrips, m_xSubColors);
}

std::vector<KMaterial::Band> KMaterial::GetYStripBands(double width) const {
    return Bands(width, m_stripY, m_offsetY, m_ySubStrips, m_ySubColors);
}

bool KMaterial::SaveBase(KFile* file) const {
    file->WriteText(m_name);
    file->WriteText(m_type);
    file->WriteDouble(m_width);
    file->WriteDouble(m_ratioX);
    file->WriteDouble(m_ratioY);
    file->WriteInt(m_direct);
    file->WriteDouble(m_offsetX);
    file->WriteDouble(m_offsetY);
    file->WriteDouble(m_stripX);
    file->WriteDouble(m_stripY);
    return file->ok();
}

bool KMaterial::LoadBase(KFile* file) {
    // A default-built scratch object receives the fields, so nothing in this fabric changes until
    // every read has succeeded.
    KMaterial read;
    file->ReadText(read.m_name);
    file->ReadText(read.m_type);
    file->ReadDouble(read.m_width);
    file->ReadDouble(read.m_ratioX);
    file->ReadDouble(read.m_ratioY);
    file->ReadInt(read.m_direct);
    file->ReadDouble(read.m_offsetX);
    file->ReadDouble(read.m_offsetY);
    file->ReadDouble(read.m_stripX);
    file->ReadDouble(read.m_stripY);
    if (!file->ok()) return false;
    m_name = std::move(read.m_name);
    m_type = std::move(read.m_type);
    m_width = read.m_width;
    m_ratioX = read.m_ratioX;
    m_ratioY = read.m_ratioY;
    m_direct = read.m_direct;
    m_offsetX = read.m_offsetX;
    m_offsetY = read.m_offsetY;
    m_stripX = read.m_stripX;
    m_stripY = read.m_stripY;
    return true;
}

bool KMaterial::Save(KFile* file, double) const {
    // The version is ignored. The final ok() covers the base, pair and weight writes together.
    SaveBase(file);
    SavePairs(file, m_xSubStrips, m_xSubColors);
    SavePairs(file, m_ySubStrips, m_ySubColors);
    file->WriteDouble(m_gramWeight);
    file->WriteDouble(m_waste);
    return file->ok();
}

bool KMaterial::Load(KFile* file, double version) {
    // Version 1 reads the base fields only. A version such as 1.5, or any version below 1, returns
    // true having read nothing.
    if (version < 1 || (version > 1 && version < 2)) return true;
    // The copy starts from this fabric, so fields a version lacks keep their current values and
    // loaded pairs are added after the existing ones.
    KMaterial read(*this);
    if (!read.LoadBase(file)) return false;
    if (version >= 2) {
        if (!LoadPairs(file, read.m_xSubStrips, read.m_xSubColors)) return false;
        if (!LoadPairs(file, read.m_ySubStrips, read.m_ySubColors)) return false;
    }
    if (version >= 7) {
        file->ReadDouble(read.m_gramWeight);
        file->ReadDouble(read.m_waste);
    }
    if (!file->ok()) return false;
    *this = std::move(read);
    return true;
}
