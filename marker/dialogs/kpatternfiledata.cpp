/*
 * Reads a pattern file into a layer and size table held by KPatternFileData, and provides helpers
 * that the import and update dialogs share. Read asks for a password when the header says one is
 * set, then loads everything into scratch objects, and keeps them only on success. GroupEntries
 * and SizeEntries turn the held file into list entries, and CheckGrading checks that the file is
 * fit to be used. The free functions choose and read a file on the dialogs' behalf, derive a file
 * name from a path, and put a converted piece at the origin with its grain along x.
 */
#include "marker/dialogs/kpatternfiledata.h"

#include <cstdint>

#include "core/model/geometry/kmath.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/model/sizetable/ksizetable.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/maker/kmakerui.h"
#include "marker/model/piece/kmmarkending.h"
#include "pattern/file/kfilepassword.h"
#include "pattern/file/kpatternenvelope.h"
#include "pattern/file/kpatternfile.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/file/kfile.h"
#include "platform/ui/kfilechooser.h"
#include "platform/ui/kprompt.h"

KPatternFileData::KPatternFileData() = default;
KPatternFileData::~KPatternFileData() = default;

void KPatternFileData::Clear() {
    m_layer.reset();
    m_sizes.reset();
}

bool KPatternFileData::Read(const std::string& path, KMakerUi* ui) {
    // Clearing first means any early return below leaves the holder without a file, not with the
    // one read before.
    Clear();
    KFile file;
    if (!file.Open(path)) return false;
    std::string password;
    KSystemVariable header;
    // When the header cannot be peeked, no password is asked for and the envelope is read with an
    // empty one.
    if (KPatternFile::PeekHeader(&file, true, header) && KFilePassword::IsSet(header)) {
        if (!ui || !ui->AskPassword(password) || !KFilePassword::Matches(header, password)) {
            return false;
        }
    }
    auto layer = std::make_unique<KLayer>();
    auto sizes = std::make_unique<KSizeTable>();
    bool loaded = false;
    // An exception thrown while reading counts the same as a false return: the file is reported as
    // damaged.
    try {
        loaded = KPatternEnvelope::Read(file, *layer, *sizes, password);
    } catch (...) {
        loaded = false;
    }
    if (!loaded) {
        KPrompt::Message(kDamaged);
        return false;
    }
    m_layer = std::move(layer);
    m_sizes = std::move(sizes);
    return true;
}

KListEntries KPatternFileData::GroupEntries() const {
    KListEntries entries;
    if (!m_layer) return entries;
    for (int g = 0; g < m_layer->GetPatternGroupCount(); ++g) {
        entries.push_back({m_layer->GetAtPatternGroup(g)->GetName(), false});
    }
    return entries;
}

KListEntries KPatternFileData::SizeEntries() const {
    KListEntries entries;
    if (!m_sizes) return entries;
    const KSizeGroup& group = m_sizes->GetSizeGroup();
    for (int c = 0; c < group.GetColCount(); ++c) {
        entries.push_back({group.GetAtCol(c)->GetColName(), false});
    }
    return entries;
}

// The first visible piece sets the reference count. For example, counts 5, 5 and 4 fail on the
// third piece with the incomplete message, and a 0 anywhere fails with the not-graded message. A
// layer with no visible piece passes.
bool KPatternFileData::CheckGrading() const {
    if (!m_layer) return true;
    int reference = -1;
    for (int g = 0; g < m_layer->GetPatternGroupCount(); ++g) {
        const KPatternGroup* group = m_layer->GetAtPatternGroup(g);
        for (int p = 0; p < group->GetPatternCount(); ++p) {
            const KPattern* piece = group->GetAtPattern(p);
            if (!piece || !piece->GetVisible()) continue;
            const int n = piece->GetMarkData().GetMarkEndingCount();
            if (n == 0) {
                KPrompt::Message(kNotGraded);
                return false;
            }
            if (reference < 0) {
                reference = n;
            } else if (n != reference) {
                KPrompt::Message(kIncomplete);
                return false;
            }
        }
    }
    return true;
}

bool ChoosePatternFile(KMaker& maker, std::string& path) {
    return KFileChooser::Open(KPatternFileData::kFilter, KPatternFileData::kDefaultExtension,
                              maker.GetSystemVar()->GetKpdFilePath(), path);
}

bool ReadPatternFile(KPatternFileData& file, const std::string& path, KMakerUi* ui,
                     std::string& shownPath, KListEntries& groups, KListEntries& sizes) {
    // All three outputs are emptied before the read, so a failed read leaves them empty rather
    // than showing the previous file.
    groups.clear();
    sizes.clear();
    shownPath.clear();
    if (!file.Read(path, ui)) return false;
    shownPath = path;
    groups = file.GroupEntries();
    sizes = file.SizeEntries();
    return true;
}

// Only '/' counts as a separator. For example, "/a/b/shirt.v2.KPD" gives "shirt.v2", "shirt.KPD"
// gives "shirt", and "/a.b/shirt" gives "" because its last dot comes before the name starts.
std::string PatternFileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (dot == std::string::npos || dot < start) return std::string();
    return path.substr(start, dot - start);
}

void ShapeImportedPiece(KMMarkEnding& piece) {
    KMOutline& outer = piece.GetOuterOutline();
    // The box is refreshed before the move, and again after it, because the rotation centre below
    // is read from m_left, m_right, m_top and m_bottom.
    outer._InitRect();
    piece._Zero();
    double angle = 0;
    const KMComline& grain = piece.GetSiliuLine();
    // The grain points are scaled by 0.001 before the angle is taken. Any other point count leaves
    // the angle at 0, which makes the turn a full turn.
    if (grain.GetPointCount() == 2) {
        angle = KMath::Angle(grain.x[0] * 0.001, grain.y[0] * 0.001, grain.x[1] * 0.001,
                             grain.y[1] * 0.001);
    }
    outer._InitRect();
    // Halved in 64 bits: the sum of two far coordinates leaves 32.
    const auto half = [](int32_t a, int32_t b) {
        return static_cast<int32_t>((static_cast<int64_t>(a) + b) / 2);
    };
    piece._Rotate(half(outer.m_left, outer.m_right), half(outer.m_top, outer.m_bottom),
                  KPatternFileData::kFullTurn - angle);
    // After the turn, the box and area are recomputed so the stored values match the rotated
    // outline.
    outer._InitRect();
    outer._InitArea();
}
