/*
 * Turns a bed into print elements. CreateBedPrintFile refreshes the bed's counts, derives shrink
 * factors from the fabric's ratios and shrinks the bed's rectangle. Behind its output switches it
 * then adds the frame, the back bed, the first piece of every group, the stripes, the split lines,
 * and the header with the size list cut into pieces. Finally it hands the element list over as a
 * print file. CreateBedOutlineFile draws the frame alone.
 */
#include "marker/output/kbedprintfile.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/model/base/kstring.h"
#include "core/model/geometry/kmath.h"
#include "core/model/values/klenunittable.h"
#include "marker/model/bed/kmbed.h"
#include "marker/model/geometry/kmshrink.h"
#include "marker/model/settings/kputoutcontrol.h"
#include "marker/output/kmprintelements.h"
#include "platform/text/kcodepage.h"
#include "platform/text/knumbertext.h"

namespace {

using enum KPutOutControl::Switch;

// Type codes given to the print helpers: cut type 2 for outer outlines, line type 1 for split
// lines and line type 2 for the back bed.
constexpr long kCutData = 2;
constexpr long kSplitType = 1;
constexpr long kBackBedType = 2;
// Header and size list are written across the bed's far end, reading down.
constexpr double kHeaderAngle = -90;

long NotNegative(long value) { return value < 0 ? 0 : value; }

// "%.1f" (or the decimals asked) without trailing zeros.
std::string Number(double value, int decimals = 1) {
    std::string text = KNumberText::FormatFixed(value, decimals);
    KString::TrimNumberString(text);
    return text;
}

std::string Length(const KLenUnitTable& units, double mm) {
    const KLenUnit* unit = units.GetCurrLenUnit();
    if (!unit) return Number(mm);
    return Number(unit->ConvertOut(mm)) + unit->GetUintName();
}

// A copy running left to right (by its end points); lines under two
// vertices stay as they are.
template <class Line>
Line Normalised(const Line& line) {
    Line copy(line);
    const int n = copy.GetPointCount();
    // The copy is reversed when its last x lies left of the first, so printed flag and zhikou
    // lines run towards increasing x; equal end x keeps the order.
    if (n >= 2 && copy.x[n - 1] < copy.x[0]) {
        std::reverse(copy.x.begin(), copy.x.end());
        std::reverse(copy.y.begin(), copy.y.end());
    }
    return copy;
}

// Between the first two grain vertices, mm; negative without two.
double GrainLength(const KMMarkEnding& piece) {
    const KMComline& grain = piece.GetSiliuLine();
    if (grain.GetPointCount() < 2) return -1;
    return KMath::Distance(grain.x[0] * 0.001, grain.y[0] * 0.001, grain.x[1] * 0.001,
                           grain.y[1] * 0.001);
}

double LabelSize(double grain, double longest, long fontSize, long fontSizeMin, long fontFixed) {
    // Unless the size is fixed, the label scales by grain length over the longest grain and never
    // drops below fontSizeMin. For example, fontSize 20, grain 50 and longest 100 give 10, which
    // is raised to 12 if the minimum is 12. A missing grain line, or no grain anywhere, keeps a
    // ratio of 1.
    if (fontFixed != 0) return static_cast<double>(fontSize);
    const double ratio = grain > 0 && longest > 0 ? grain / longest : 1.0;
    const double size = static_cast<double>(fontSize) * ratio;
    return size > static_cast<double>(fontSizeMin) ? size : static_cast<double>(fontSizeMin);
}

struct Shrink {
    double fx = 0;
    double fy = 0;
};

// Adds the parts of one piece behind their switches and hands the shrink factors to every helper;
// the label is always added and receives the switches itself.
void AddPiece(KMPrintElements& list, const KMMarkEnding& piece, const KPutOutControl& switches,
              const Shrink& k, long hdc, double size, int copies) {
    const double fx = k.fx, fy = k.fy;
    if (switches.IsOn(kOuterOutline)) {
        AddPrintOutline(list, piece.GetOuterOutline(), 0, 0, fx, fy, 0, kCutData);
    }
    if (switches.IsOn(kCleanOutline)) {
        AddPrintOutline(list, piece.GetCleanOutline(), 0, 0, fx, fy, 0, 0);
    }
    if (switches.IsOn(kGrainLine)) {
        AddPrintGrainLine(list, piece.GetSiliuLine(), 0, 0, fx, fy, 0, 0, piece.GetDirect());
    }
    if (switches.IsOn(kFlags)) {
        for (int i = 0; i < piece.GetInnerFlagCount(); ++i) {
            AddPrintSegments(list, *piece.GetAtInnerFlag(i), 0, 0, fx, fy, 0, 0);
        }
        for (int i = 0; i < piece.GetOuterFlagCount(); ++i) {
            const KMComline& notch = *piece.GetAtOuterFlag(i);
            // Outer flags print with their own line and cut types, with negative values as 0;
            // inner flags always use type 0.
            AddPrintSegments(list, notch, 0, 0, fx, fy, NotNegative(notch.m_lineType),
                             NotNegative(notch.m_cutType));
        }
    }
    if (switches.IsOn(kFlagLines)) {
        for (int i = 0; i < piece.GetFlagLineCount(); ++i) {
            const KMPolyline& line = *piece.GetAtFlagLine(i);
            AddPrintPolyline(list, Normalised(line), 0, 0, fx, fy, NotNegative(line.m_lineType),
                             NotNegative(line.m_cutType));
        }
    }
    // Only flag lines pass on their cut type; fill, zhikou and net lines print with cut type 0.
    if (switches.IsOn(kFillLines)) {
        for (int i = 0; i < piece.GetFillLineCount(); ++i) {
            const KMPolyline& line = *piece.GetAtFillLine(i);
            AddPrintPolyline(list, line, 0, 0, fx, fy, NotNegative(line.m_lineType), 0);
        }
    }
    if (switches.IsOn(kZhikouLines)) {
        for (int i = 0; i < piece.GetZhikouLineCount(); ++i) {
            const KMPolyline& line = *piece.GetAtZhikouLine(i);
            AddPrintPolyline(list, Normalised(line), 0, 0, fx, fy, NotNegative(line.m_lineType),
                             0);
        }
    }
    if (switches.IsOn(kNetLines)) {
        for (int i = 0; i < piece.GetNetLineCount(); ++i) {
            const KMPolyline& line = *piece.GetAtNetLine(i);
            AddPrintPolyline(list, line, 0, 0, fx, fy, NotNegative(line.m_lineType), 0);
        }
    }
    if (switches.IsOn(kTexts)) {
        for (int i = 0; i < piece.GetTextCount(); ++i) {
            AddPrintText(list, *piece.GetAtText(i), 0, 0, fx, fy, 0, 0, hdc, size, size);
        }
    }
    AddPrintPieceLabel(list, piece, 0, 0, fx, fy, 0, 0, switches, hdc, size, copies);
}

// Adds only the outer outline and the flag lines of each back bed group's first piece, in line
// type 2 with zero shrink factors, whatever the other switches say.
void AddBackBed(KMPrintElements& list, const KMBed& back) {
    for (const std::unique_ptr<KMArrange>& group : back.GetArrange()) {
        if (group->GetCount() == 0) continue;
        const KMMarkEnding& piece = *group->GetAt(0);
        AddPrintOutline(list, piece.GetOuterOutline(), 0, 0, 0, 0, kBackBedType, 0);
        for (int i = 0; i < piece.GetFlagLineCount(); ++i) {
            AddPrintPolyline(list, Normalised(*piece.GetAtFlagLine(i)), 0, 0, 0, 0, kBackBedType,
                             0);
        }
    }
}

// The fabric's stripe lines up to end, each with its sub-stripes up to end.
template <class AddAt>
void AddStripes(double repeat, double offset, double end, const std::vector<double>& subs,
                AddAt add) {
    // Each position that KMaterial::StripLines gives is added, then each sub-stripe offset from it
    // that stays within end. With end 250 and a sub-stripe of 30, a line at 240 adds 240 but not
    // 270.
    for (const double at : KMaterial::StripLines(end, repeat, offset)) {
        add(at);
        for (const double sub : subs) {
            if (at + sub <= end) add(at + sub);
        }
    }
}

void AddHeaderText(KMPrintElements& list, const std::string& line, double x, double y, long hdc,
                   long fontSize) {
    KMText text;
    text.SetText(line);
    text.SetCenter(x, y);
    text.SetAngle(kHeaderAngle);
    const double size = static_cast<double>(fontSize);
    AddPrintText(list, text, 0, 0, 0, 0, 0, 0, hdc, size, size);
}

// The byte length of the UTF-8 character that starts with lead.
size_t CharLength(unsigned char lead) {
    // Bytes below 0xC0, stray continuation bytes included, count as one, so the scan always moves
    // forward.
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// The bed's frame: the fabric's width from the start to the right edge R.
void AddBedFrame(KMPrintElements& list, double R, double W) {
    AddPrintLine(list, 0, 0, 0, W, 0, 0);
    AddPrintLine(list, 0, 0, R, 0, 0, 0);
    AddPrintLine(list, 0, W, R, W, 0, 0);
    AddPrintLine(list, R, 0, R, W, 0, 0);
}

}  // namespace

std::string BedPrintHeader(const KLenUnitTable& units, const KMBed& bed) {
    const KMBedInfo& info = bed.GetBedInfo();
    const KMaterial& fabric = bed.GetMaterial();
    const KArrangeInfo& summary = bed.GetArrangeInfo();
    std::string text = info.GetName();
    if (!text.empty()) text += " :  ";
    text += fabric.GetMatName();
    if (info.GetLayerCount() != 0) text += " 层数" + std::to_string(info.GetLayerCount());
    double rx = 0, ry = 0;
    fabric.GetMatRatio(rx, ry);
    // Ratios are fractions printed as percentages with trailing zeros trimmed, so 0.025 gives 2.5;
    // a zero ratio is left out.
    if (rx != 0) text += " 缩水X" + Number(rx * 100) + "%";
    if (ry != 0) text += " Y" + Number(ry * 100) + "%";
    text += " 幅宽 " + Length(units, fabric.GetMatWidth());
    text += " 长度 " + Length(units, summary.GetLenA());
    text += " 利用率 " + Number(summary.GetRatioA() * 100) + "%";
    text += " 单耗 " + Length(units, summary.GetLenS());
    text += ",";
    if (fabric.GetGramWeight() != 0) {
        // The weight is built as a text product: length and width scaled by 0.001, gram weight,
        // and 1 + waste, each at six decimals, evaluated by KMath::CalValue. For example, 2000 by
        // 1500 at 200 with no waste gives 600, shown with two decimals.
        const std::string product = KNumberText::FormatFixed(summary.GetLenA() * 0.001, 6) + "*" +
                                    KNumberText::FormatFixed(summary.GetWidthA() * 0.001, 6) + "*" +
                                    KNumberText::FormatFixed(fabric.GetGramWeight(), 6) + "*" +
                                    KNumberText::FormatFixed(fabric.GetMaterialWaste() + 1, 6);
        double weight = 0;
        KMath::CalValue(product, &weight);
        text += " 克重 " + Number(weight, 2) + "克" + ",  ";
    }
    const int n = summary.GetPiece(), m = summary.GetPieceed();
    // When more are placed than counted, the text gives m - n under one label, otherwise n - m
    // under the other, so equal counts show 0; the suit counts follow the same rule.
    text += "共" + std::to_string(n) + "片,已排" + std::to_string(m) + "片, " +
            (m > n ? "多排" + std::to_string(m - n) : "漏排" + std::to_string(n - m)) + "片 ";
    const int g = summary.GetSuit(), h = summary.GetSuited();
    text += " 共" + std::to_string(g) + "件,已经排" + std::to_string(h) + "件," +
            (h > g ? "多排" + std::to_string(h - g) : "漏排" + std::to_string(g - h)) + "件";
    return text;
}

// Names each source file, numbering files from 1 only when the bed has more than one. Each file is
// followed by its named sizes, each with the suit count the bed computes for that file id and
// size; sizes with empty names are skipped.
std::string BedPrintSizeList(const KMBed& bed) {
    std::string text;
    const KMBed::Files& files = bed.GetFile();
    for (size_t i = 0; i < files.size(); ++i) {
        const KMFile& file = *files[i];
        if (files.size() > 1) text += "第" + std::to_string(i + 1) + "个文件" + "    ";
        text += file.GetName();
        for (int k = 0; k < file.GetSizeCount(); ++k) {
            const std::string size = file.GetAtSizeName(k);
            if (size.empty()) continue;
            text += " " + size + "码" +
                    std::to_string(bed.ComputerSIZESuitCount(file.GetFileID(), size)) + "件";
        }
        text += " ";
    }
    return text;
}

// Cuts text into pieces whose GBK byte width stays within maxBytes, never splitting a UTF-8
// character; a character with no GBK length counts as 2. A single character wider than the limit
// still forms a piece, and empty text gives none. With maxBytes 4, "ab" followed by two characters
// of width 2 gives "ab" plus the first character, then the second alone.
std::vector<std::string> CutPrintText(const std::string& text, long maxBytes) {
    if (maxBytes <= 0) return {text};
    std::vector<std::string> pieces;
    std::string piece;
    long bytes = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t length = std::min(CharLength(static_cast<unsigned char>(text[at])),
                                       text.size() - at);
        const int gbk = KCodePage::GbkLength(std::string_view(text).substr(at, length));
        const long width = gbk > 0 ? gbk : 2;
        if (!piece.empty() && bytes + width > maxBytes) {
            pieces.push_back(std::move(piece));
            piece.clear();
            bytes = 0;
        }
        piece.append(text, at, length);
        bytes += width;
        at += length;
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

// Returns null when the bed's rectangle has no width or no height. Otherwise it draws the frame
// alone, its right edge the shrunk right side of the rectangle and its height the width from
// GetRange.
IIPrintFile* CreateBedOutlineFile(const KMBed& bed) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    bed._Rect(l, t, r, b);
    if (l == r || t == b) return nullptr;
    double length = 0, W = 0;
    bed.GetRange(length, W);
    double rx = 0, ry = 0;
    bed.GetMaterial().GetMatRatio(rx, ry);
    Shrink shrink;
    GetShrinkFactor(shrink.fx, shrink.fy, rx, ry);
    double R = r * 0.001, unused = 0;
    ApplyShrink(R, unused, 0, 0, shrink.fx, shrink.fy);
    KMPrintElements list;
    AddBedFrame(list, R, W);
    return list.TakeIntoPrintFile();
}

IIPrintFile* CreateBedPrintFile(const KLenUnitTable& units, KMBed& bed,
                                const KPutOutControl& switches, long hdc, long fontSize,
                                long fontSizeMin, long fontFixed) {
    // These refresh the bed's arrange information and suit counts, so both are current before the
    // header texts are built from them.
    bed.FillArrangeInfo();
    bed.FillSuitN();
    double length = 0, W = 0;
    bed.GetRange(length, W);
    double ax = 0, ay = 0, sx = 0, sy = 0, rx = 0, ry = 0;
    const KMaterial& fabric = bed.GetMaterial();
    fabric.GetOffset(ax, ay);
    fabric.GetStrip(sx, sy);
    fabric.GetMatRatio(rx, ry);
    Shrink shrink;
    GetShrinkFactor(shrink.fx, shrink.fy, rx, ry);
    int32_t l = 0, t = 0, r = 0, b = 0;
    bed._Rect(l, t, r, b);
    // The rectangle is scaled by 0.001 and shrunk like the pieces. R bounds the frame, the stripes
    // and the split lines and places the header, while T and B centre it.
    double R = r * 0.001, B = b * 0.001, left = l * 0.001, T = t * 0.001;
    ApplyShrink(R, B, 0, 0, shrink.fx, shrink.fy);
    ApplyShrink(left, T, 0, 0, shrink.fx, shrink.fy);

    KMPrintElements list;
    if (switches.IsOn(kFrame)) AddBedFrame(list, R, W);
    if (switches.IsOn(kBackBed) && bed.GetBackBed()) AddBackBed(list, *bed.GetBackBed());

    double longest = 0;
    // A first pass finds the longest grain among the first pieces, so the second pass can size
    // each label against it.
    for (const std::unique_ptr<KMArrange>& group : bed.GetArrange()) {
        if (group->GetCount() > 0) longest = std::max(longest, GrainLength(*group->GetAt(0)));
    }
    for (const std::unique_ptr<KMArrange>& group : bed.GetArrange()) {
        if (group->GetCount() == 0) continue;
        const KMMarkEnding& piece = *group->GetAt(0);
        const double size = LabelSize(GrainLength(piece), longest, fontSize, fontSizeMin, fontFixed);
        // A nonzero mark mode passes the piece's GetLRVDouble as the copy count; otherwise -1 is
        // passed.
        AddPiece(list, piece, switches, shrink, hdc, size,
                 bed.GetMarkMode() != 0 ? piece.GetLRVDouble() : -1);
    }

    if (switches.IsOn(kStripes)) {
        std::vector<double> xs, ys;
        for (int i = 0; i < fabric.GetXSubStripCount(); ++i) xs.push_back(fabric.GetAtXSubStrip(i));
        for (int i = 0; i < fabric.GetYSubStripCount(); ++i) ys.push_back(fabric.GetAtYSubStrip(i));
        AddStripes(sx, ax, R, xs, [&](double x) { AddPrintLine(list, x, 0, x, W, 0, 0); });
        AddStripes(sy, ay, W, ys, [&](double y) { AddPrintLine(list, 0, y, R, y, 0, 0); });
    }
    if (switches.IsOn(kSplits)) {
        const KSplitGrid& splits = bed.GetSplitGrid();
        for (int i = 0; i < splits.GetXSplitCount(); ++i) {
            const double x = splits.GetAtXSplit(i);
            if (x > 0 && x < R) AddPrintLine(list, x, 0, x, W, kSplitType, 0);
        }
        for (int i = 0; i < splits.GetYSplitCount(); ++i) {
            const double y = splits.GetAtYSplit(i);
            if (y > 0 && y < W) AddPrintLine(list, 0, y, R, y, kSplitType, 0);
        }
    }
    if (switches.IsOn(kHeader)) {
        const double middle = (T + B) / 2;
        AddHeaderText(list, BedPrintHeader(units, bed), R + 10, middle, hdc, fontSize);
        if (switches.IsOn(kSizeList)) {
            // A height no larger than twice the text size gives one piece.
            const double c = fontSize > 0 ? std::trunc(2 * (B - T) / fontSize - 5) + 1 : 0;
            const long bytes = c > 0 && c < 1e9 ? static_cast<long>(c) : 0;
            const std::vector<std::string> pieces = CutPrintText(BedPrintSizeList(bed), bytes);
            for (size_t k = 0; k < pieces.size(); ++k) {
                // Piece k sits fontSize + 20(k + 1) beyond R: with fontSize 20, at R + 40, R + 60
                // and so on, after the header at R + 10.
                AddHeaderText(list, pieces[k], R + fontSize + 20.0 * static_cast<double>(k + 1),
                              middle, hdc, fontSize);
            }
        }
    }
    return list.TakeIntoPrintFile();
}
