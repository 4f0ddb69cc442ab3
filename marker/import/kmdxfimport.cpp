/*
 * Turns a BDXF document already read from the DXF component into the controller's marker. The
 * marker gets one source file named after the style and one pattern group per distinct piece
 * group, in first-seen order. Each piece becomes one pattern and one placed group holding a copy
 * of it. Each piece is built as a graded pattern piece and converted; the source is then
 * normalised to the origin and its grain, while the placed copy keeps the file's position.
 * LoadDxfMarker picks or takes the path, reports read failures and records an undo step before
 * converting. The whole layout is finally moved to (0, 0) and display switches are turned on.
 */
#include "marker/import/kmdxfimport.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/draw/integer/kipoint.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/registry/kundomanage.h"
#include "marker/engines/kmaplayer.h"
#include "marker/import/kmdxfdocument.h"
#include "marker/import/kmsourcedefaults.h"
#include "marker/model/convert/convertmarkending.h"
#include "marker/model/maker/kmaker.h"
#include "pattern/grading/kmarkending.h"
#include "platform/text/kcodepage.h"
#include "platform/ui/kfilechooser.h"
#include "platform/ui/kprompt.h"

namespace {

constexpr char kCaption[] = "DXF倒入";
constexpr char kFilter[] = "BDXF排料文件(*.BDXF)|*.BDXF||";
constexpr char kExtension[] = "*.BDXF";
// A full turn, as the source pieces are turned back onto their grain.
constexpr double kFullTurn = 6.28318530716;
// Switches turned on for an imported bed: outlines, flag lines, grain, texts.
constexpr int kShownSwitches[] = {6, 7, 9, 13, 15};

// Every point of the line, then the first again.
void FillOutline(KPolygon& outline, const KMDxfLine& line) {
    // An empty line gives an empty outline; otherwise the ring is closed, so 3 points become 4.
    outline.m_x = line.x;
    outline.m_y = line.y;
    if (!line.x.empty()) {
        outline.m_x.push_back(line.x.front());
        outline.m_y.push_back(line.y.front());
    }
}

// The DXF piece as a graded piece of the pattern model, in millimetres.
void FillGraded(KMarkEnding& graded, const KMDxfPiece& piece) {
    // The clean outline prefers the sew line and the outer one prefers the cut line, so a piece
    // with only one of them uses it for both.
    const KMDxfLine* clean = piece.sew ? piece.sew.get() : piece.cut.get();
    const KMDxfLine* outer = piece.cut ? piece.cut.get() : piece.sew.get();
    if (clean) FillOutline(graded.GetCleanOutline(), *clean);
    if (outer) FillOutline(graded.GetCoarseOutline(), *outer);
    // Only the first two grain points are kept; a grain of fewer points is skipped.
    if (piece.grain && piece.grain->x.size() > 1) {
        KComline& grain = graded.GetSiliuLine();
        grain.m_x.assign(piece.grain->x.begin(), piece.grain->x.begin() + 2);
        grain.m_y.assign(piece.grain->y.begin(), piece.grain->y.begin() + 2);
    }
    for (const KMDxfLine& inner : piece.inner) {
        auto line = std::make_unique<KPolyline>();
        line->m_x = inner.x;
        line->m_y = inner.y;
        graded.AddFlagLine(std::move(line));
    }
    for (const KMDxfText& item : piece.texts) {
        // The file places a text by its end: moved along its writing by 4 mm a
        // byte.
        const int bytes = std::max(KCodePage::GbkLength(item.text), 0);
        const double angle = KMath::Radian(item.angle);
        auto text = std::make_unique<KText>();
        text->SetText(item.text);
        // A 4-byte text at 0° moves 16 mm along +x; at 90° its y drops by 16.
        text->SetCenter(item.x + 4.0 * bytes * std::cos(angle),
                        item.y - 4.0 * bytes * std::sin(angle));
        text->SetAngle(item.angle);
        text->SetTxtColor(0);
        graded.AddText(std::move(text));
    }
}

// n picks the piece's default fill colour.
std::unique_ptr<KMMarkEnding> MakePiece(const KMDxfPiece& piece, const std::string& style, int n) {
    auto marker = std::make_unique<KMMarkEnding>();
    marker->SetName(piece.name);
    marker->SetStyleName(style);
    marker->SetSizeName(piece.size);
    marker->SetGroupName(piece.group);
    marker->SetLDouble(1);
    marker->SetRDouble(0);
    marker->SetPATCount(1);
    marker->SetPATRevCount(0);
    marker->SetDirect(true);
    marker->SetShrink(0, 0);
    marker->SetSpace(0);
    KMarkEnding graded;
    FillGraded(graded, piece);
    ConvertMarkEnding(marker.get(), &graded);
    marker->SetFillColor(DefaultPATColor(n));
    return marker;
}

// The source piece at (0, 0) and turned so that its grain runs along x. A
// piece without a two-point grain keeps its orientation: a full turn of
// truncated coordinates would move them.
void Normalise(KMMarkEnding& piece) {
    KMOutline& outer = piece.GetOuterOutline();
    // Bounds are refreshed before zeroing and again after, before the rotation centre is read from
    // them.
    outer._InitRect();
    piece._Zero();
    const KMComline& grain = piece.GetSiliuLine();
    if (grain.GetPointCount() == 2) {
        // Turning by kFullTurn - a, the same turn as -a, brings the grain to angle 0: a = 0.5
        // turns by about 5.783.
        const double a = KMath::Angle(grain.x[0], grain.y[0], grain.x[1], grain.y[1]);
        if (a != 0) {
            outer._InitRect();
            piece._Rotate((outer.m_left + outer.m_right) / 2, (outer.m_top + outer.m_bottom) / 2,
                          kFullTurn - a);
        }
    }
    // Bounds and area are rebuilt for the turned outline.
    outer._InitRect();
    outer._InitArea();
}

// Moves the placed layout to (0, 0); the fabric gets its height.
void PlaceAtOrigin(KMBed& bed) {
    const KMBed::Arranges& groups = bed.GetArrange();
    if (groups.empty()) return;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // The running box is seeded from the first group, not from 0, so a layout lying wholly away
    // from the origin keeps its true corner.
    groups.front()->_Rect(left, top, right, bottom);
    for (const std::unique_ptr<KMArrange>& group : groups) {
        int32_t l = left, t = top, r = right, b = bottom;
        group->_Rect(l, t, r, b);
        left = std::min(left, l), top = std::min(top, t);
        right = std::max(right, r), bottom = std::max(bottom, b);
    }
    // Negated in doubles: -INT32_MIN has no 32-bit value.
    const int32_t dx = KIPoint::Trunc(-static_cast<double>(left));
    const int32_t dy = KIPoint::Trunc(-static_cast<double>(top));
    // With left = -1500 and top = 200 every group moves by (1500, -200), putting the layout's
    // top-left at (0, 0).
    for (const std::unique_ptr<KMArrange>& group : groups) {
        group->_Move(dx, dy);
        group->_InitRect();
    }
    // The height comes from the bounds before the move, which the move does not change: top 0 and
    // bottom 150000 give 150.
    bed.GetMaterial().SetMatWidth((static_cast<double>(bottom) - top) * 0.001);
}

}  // namespace

// Returns 0 only when there is no selected bed, otherwise 1; selection and data are cleared first.
int ConvertDxfMarker(KMaker& maker, const KMDxfDocument& document) {
    maker.RemoveSelectAll();
    maker.EmptyData();
    KMLayer* layer = maker.GetLayer();
    KMBed* bed = layer ? layer->GetSelBed() : nullptr;
    if (!bed) return 0;

    auto newFile = std::make_unique<KMFile>();
    newFile->SetFileID(static_cast<int>(NextFileID(bed)));
    newFile->SetName(document.style);
    KMFile* file = newFile.get();
    bed->AddFile(std::move(newFile));

    // Distinct group names in first-seen order: pieces in groups B, A, B give B then A.
    std::vector<std::string> groups;
    for (const KMDxfPiece& piece : document.pieces) {
        if (std::find(groups.begin(), groups.end(), piece.group) == groups.end()) {
            groups.push_back(piece.group);
        }
    }
    int earlier = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        // Colour index: with group B holding 2 pieces and A holding 1, B's pieces get 0 and 1 and
        // A's piece gets 1 + 2 = 3.
        int n = static_cast<int>(g) + earlier;
        auto group = std::make_unique<KMPatternGroup>();
        group->SetName(groups[g]);
        for (const KMDxfPiece& piece : document.pieces) {
            if (piece.group != groups[g]) continue;
            auto pattern = std::make_unique<KMPattern>();
            pattern->SetName(piece.name);
            std::unique_ptr<KMMarkEnding> owned = MakePiece(piece, document.style, n);
            KMMarkEnding* source = owned.get();
            pattern->Add(std::move(owned));
            group->Add(std::move(pattern));
            auto placed = std::make_unique<KMArrange>();
            // The copy is made before Normalise, so the placed piece keeps the file's coordinates
            // while it points at the source the pattern owns.
            placed->Add(std::make_unique<KMMarkEnding>(*source));
            placed->SetSrcMarkEnding(source);
            maker.PushMarkEnding(placed);
            Normalise(*source);
            ++n;
            ++earlier;
        }
        if (group->GetCount() > 0) file->Add(std::move(group));
    }
    PlaceAtOrigin(*bed);
    // Switches 6, 7, 9, 13 and 15 are set to 1; the others are left as they were.
    for (int i : kShownSwitches) bed->GetPutOutControl().SetAt(i, 1);
    return 1;
}

// Returns 0 while KMAPlayer plays or when reading fails, 1 when the chooser is cancelled, else
// ConvertDxfMarker's result.
int LoadDxfMarker(KMaker& maker, const std::string& path) {
    if (KMAPlayer::IsPlaying()) return 0;
    std::string chosen = path;
    if (chosen.empty() && !KFileChooser::Open(kFilter, kExtension, chosen)) return 1;
    KMDxfDocument document;
    switch (ReadDxfDocument(chosen, document)) {
        case KMDxfRead::kNotCreatable:
            KPrompt::Message("文件对象创建失败!", kCaption);
            return 0;
        case KMDxfRead::kFailed:
            KPrompt::Message("DXF文件倒入失败!", kCaption);
            return 0;
        case KMDxfRead::kRead:
            break;
    }
    // The undo step is taken only after a successful read, and before ConvertDxfMarker empties the
    // marker.
    if (KUndoManage* undo = maker.GetUndoManage()) undo->_AddTail();
    return ConvertDxfMarker(maker, document);
}
