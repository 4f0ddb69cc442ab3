/*
 * Shows graded measurements of pieces for every size step. When the mode is not 1, FillSeamLengths
 * lists one piece's net and gross seam lengths, plus corrected lengths taken from a locked piece's
 * kept graded data. In mode 1, FillItems lists each measured item's length per step with its sign
 * and a signed total. Each piece is graded inside a KMeasuredGradingGuard, which can zero the
 * group's shrink and puts back the shrink, the locked graded data and the layer when it ends.
 * Every piece must lie in a pattern group, and AllGrouped is checked before any guard is built,
 * because the guard uses the group without checking it.
 */
#include "drafttools/dialogs/kpatmeasurepresenter.h"

#include <cmath>
#include <memory>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "core/model/values/klenunit.h"
#include "drafttools/dialogs/kmeasuresizes.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kprompt.h"

namespace {

KPatternGroup* GroupOf(KLayer* layer, const KPattern* piece) {
    if (!layer || !piece) {
        return nullptr;
    }
    // Gives null when the layer or the piece is null; otherwise the result comes from looking up
    // the piece's group index.
    return layer->GetAtPatternGroup(layer->FindPatternGroup(piece));
}

// A length as the current unit shows it, read back as a number.
double Shown(double millimetres) {
    KData value(kDataLength);
    // The millimetre value becomes the current unit's text and is read back, so it carries the
    // shown rounding.
    value.InitValue(millimetres, 1);
    return KNumberText::ParseDouble(value.GetData());
}

double Length(const std::vector<double>& xs, const std::vector<double>& ys) {
    double length = 0;
    for (size_t i = 1; i < xs.size(); ++i) {
        // The lengths of successive segments are added up. Fewer than two points give 0.
        length += std::hypot(xs[i] - xs[i - 1], ys[i] - ys[i - 1]);
    }
    return length;
}

// Grades one piece in its group for a while: the group's shrinkage (zero
// when measuring without), the piece's graded pieces and lock of a locked
// piece, and the layer are put back when it ends, however the run ends.
class KMeasuredGradingGuard {
public:
    KMeasuredGradingGuard(KLayer* layer, KPattern* piece, bool noShrink)
        : m_layer(layer), m_piece(piece), m_group(GroupOf(layer, piece)) {
        // The shrink is read before it may be zeroed, so the destructor can restore it.
        m_group->GetShrink(m_shrinkX, m_shrinkY);
        if (noShrink) {
            m_group->SetShrink(0, 0);
        }
        KMarkData& marks = piece->GetMarkData();
        m_locked = marks.GetLocked();
        m_currMark = marks.GetCurrMark();
        // Only a locked piece's graded endings are deep-copied. The copies let the destructor
        // restore them and let Kept report the values from before the run.
        if (m_locked) {
            for (int i = 0; i < marks.GetMarkEndingCount(); ++i) {
                m_kept.push_back(std::make_unique<KMarkEnding>(*marks.GetAtMarkEnding(i)));
            }
        }
    }
    KMeasuredGradingGuard(const KMeasuredGradingGuard&) = delete;
    KMeasuredGradingGuard& operator=(const KMeasuredGradingGuard&) = delete;
    ~KMeasuredGradingGuard() {
        // On leaving, the layer is recomputed and the piece's sew outline rebuilt, then the shrink
        // is put back. For a locked piece, its endings are then replaced by fresh copies of the
        // kept ones, and its lock and current mark are restored.
        m_layer->CreateAll(nullptr);
        KSewCreate(m_piece).CreateSewOutlineData();
        m_group->SetShrink(m_shrinkX, m_shrinkY);
        if (m_locked) {
            KMarkData& marks = m_piece->GetMarkData();
            marks.RemoveAllEnding();
            for (std::unique_ptr<KMarkEnding>& kept : m_kept) {
                // A new copy is added each time, so m_kept keeps its own objects.
                marks.AddMarkEnding(std::make_unique<KMarkEnding>(*kept));
            }
            marks.SetLocked(m_locked);
            marks.SetCurrMark(m_currMark);
        }
    }

    KPatternGroup* Group() const { return m_group; }
    bool Locked() const { return m_locked != 0; }
    // The graded pieces as they were before the run (locked pieces only).
    const std::vector<std::unique_ptr<KMarkEnding>>& Kept() const { return m_kept; }

private:
    KLayer* m_layer;
    KPattern* m_piece;
    KPatternGroup* m_group;
    double m_shrinkX = 0;
    double m_shrinkY = 0;
    int m_locked = 0;
    int m_currMark = -1;
    std::vector<std::unique_ptr<KMarkEnding>> m_kept;
};

std::vector<std::string> Row(const char* name, const std::vector<double>& values) {
    std::vector<std::string> row{name};
    KMeasureSizes::AppendValues(row, values);
    return row;
}

}  // namespace

std::string KPATMeasurePresenter::GetCaption() const {
    const KLenUnit* unit = KGlobalData::GetSysCurrLenUnit();
    if (!unit) {
        return kCaption;
    }
    return std::string("长度测量") + std::string(9, ' ') + "长度单位:" + unit->GetUintName();
}

std::vector<KFrame*> KPATMeasurePresenter::Pieces() const {
    // Outside mode 1 only the single piece is considered.
    if (m_mode != 1) {
        return {m_piece};
    }
    std::vector<KFrame*> pieces;
    for (const KMeasureItem& item : m_items) {
        // There is one entry per item, repeats included. A null Pattern makes AllGrouped fail.
        pieces.push_back(item.Pattern);
    }
    return pieces;
}

bool KPATMeasurePresenter::AllGrouped() const {
    for (KFrame* frame : Pieces()) {
        if (!GroupOf(m_layer, dynamic_cast<KPattern*>(frame))) {
            return false;
        }
    }
    return true;
}

bool KPATMeasurePresenter::OnInitDialog() {
    // Returns false after the message so the caller can stop.
    if (!AllGrouped()) {
        KPrompt::Message("裁片没有放缝,不能观察测量数据!");
        return false;
    }
    return true;
}

bool KPATMeasurePresenter::CanMeasureWithoutShrink() const {
    for (KFrame* frame : Pieces()) {
        // Returns true as soon as one piece's group has a non-zero shrink on either axis. Pieces
        // without a group are passed over.
        if (const KPatternGroup* group = GroupOf(m_layer, dynamic_cast<KPattern*>(frame))) {
            double x = 0;
            double y = 0;
            group->GetShrink(x, y);
            if (x != 0 || y != 0) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> KPATMeasurePresenter::GetColumns() const {
    const KSizeGroup* group = KMeasureSizes::CurrentGroup();
    std::vector<std::string> columns{"测量类型"};
    // The "+-" column appears only in mode 1. Size columns are added only when there is a current
    // group.
    if (m_mode == 1) {
        columns.emplace_back("+-");
    }
    if (group) {
        for (std::string& size : KMeasureSizes::SizeColumns(*group)) {
            columns.push_back(std::move(size));
        }
    }
    return columns;
}

int KPATMeasurePresenter::GetColumnWidth(int column) const {
    // Outside mode 1 the first column gets the wider width.
    return column == 0 && m_mode != 1 ? kFirstColumnWidth : kColumnWidth;
}

void KPATMeasurePresenter::FillData() {
    m_rows.clear();
    // An ungrouped piece leaves the rows empty, and no guard is built for it.
    if (!AllGrouped()) {
        return;
    }
    if (m_mode == 1) {
        FillItems();
    } else {
        FillSeamLengths();
    }
}

void KPATMeasurePresenter::OnNoShrink(bool checked) {
    // The whole table is measured again under the new shrink setting.
    m_noShrink = checked;
    FillData();
}

void KPATMeasurePresenter::OnDblClickRow(int row) {
    if (m_mode != 1 || row < 0 || row >= static_cast<int>(m_items.size())) {
        return;
    }
    // The sign flips for that item, and then every item and the totals are measured again.
    m_items[static_cast<size_t>(row)].Sign = -m_items[static_cast<size_t>(row)].Sign;
    FillData();
}

void KPATMeasurePresenter::FillSeamLengths() {
    auto* piece = dynamic_cast<KPattern*>(m_piece);
    std::vector<double> net;
    std::vector<double> gross;
    std::vector<double> netCorrected;
    std::vector<double> grossCorrected;
    bool sizesChanged = false;
    {
        // The inner block ends the guard before the prompt and the rows, so the layer, shrink and
        // locked data are already back by then.
        KMeasuredGradingGuard run(m_layer, piece, m_noShrink);
        KCreateMark::NewStepCreateMarkInit(piece);
        // The call with index -1 returns the step count used for the loop below.
        const int n = KCreateMark::CreateStepMark(run.Group(), piece, -1);
        for (int i = 0; i < n; ++i) {
            std::vector<KPolygon*> outlines;
            std::vector<std::unique_ptr<KPolygon>> copies;
            KCreateMarkOutputs outputs;
            outputs.outlines = &outlines;
            outputs.outlinesOut = &copies;
            // The step's outline copies are collected, with net first and gross second. A missing
            // copy gives 0 for that step.
            KCreateMark::CreateStepMark(run.Group(), piece, i, outputs);
            net.push_back(copies.size() > 0 ? Shown(copies[0]->GetLength()) : 0);
            gross.push_back(copies.size() > 1 ? Shown(copies[1]->GetLength()) : 0);
        }
        if (run.Locked()) {
            // A locked piece whose kept endings do not number the same as the steps gets the
            // message and no corrected rows. With matching counts, the corrected lengths come from
            // the kept clean and coarse outlines.
            if (static_cast<int>(run.Kept().size()) != n) {
                sizesChanged = true;
            } else {
                for (const std::unique_ptr<KMarkEnding>& kept : run.Kept()) {
                    netCorrected.push_back(Shown(kept->GetCleanOutline().GetLength()));
                    grossCorrected.push_back(Shown(kept->GetCoarseOutline().GetLength()));
                }
            }
        }
    }
    if (sizesChanged) {
        KPrompt::Message("放码数据修改后尺寸表发生改变,请重新放码!", "提示");
    }
    m_rows.push_back(Row("净缝长度", net));
    m_rows.push_back(Row("毛缝长度", gross));
    // The two corrected rows are filled together, so checking one of them is enough.
    if (!netCorrected.empty()) {
        m_rows.push_back(Row("净缝修正长度", netCorrected));
        m_rows.push_back(Row("毛缝修正长度", grossCorrected));
    }
}

void KPATMeasurePresenter::FillItems() {
    if (m_items.empty()) {
        return;
    }
    KPattern* firstPiece = m_items.front().Pattern;
    KSizeGroup* sizes = KMeasureSizes::CurrentGroup();
    // The step count is 0 when there is no size group, the first item has no piece, or that piece
    // has no coarse outline. Then every item's values and the totals stay empty, and the rows
    // carry only a name and a sign.
    const int n = sizes && firstPiece && firstPiece->GetCoarseOutline() ? sizes->GetColCount() : 0;
    std::vector<double> totals(static_cast<size_t>(n));
    std::vector<std::vector<double>> values(m_items.size());
    for (size_t k = 0; k < m_items.size(); ++k) {
        KMeasureItem& item = m_items[k];
        // Each item gets its own guard, so its piece is graded and restored before the next item,
        // even when pieces repeat.
        KMeasuredGradingGuard run(m_layer, item.Pattern, m_noShrink);
        KCreateMark::NewStepCreateMarkInit(item.Pattern);
        std::vector<KPoint*> points{dynamic_cast<KPoint*>(item.First), dynamic_cast<KPoint*>(item.Second)};
        // An item without both points still runs through every step but records 0 each time.
        const bool measurable = points[0] && points[1];
        std::vector<KPolyline*> lines;
        if (item.Curve) {
            lines.push_back(item.Curve);
        }
        for (int i = 0; i < n; ++i) {
            std::vector<std::unique_ptr<KPoint>> graded;
            std::vector<std::unique_ptr<KPolyline>> gradedLines;
            KCreateMarkOutputs outputs;
            // Without points the outputs stay empty, so graded has no entries and the length stays
            // 0.
            if (measurable) {
                outputs.points = &points;
                outputs.pointsOut = &graded;
                outputs.lines = &lines;
                outputs.linesOut = &gradedLines;
            }
            KCreateMark::CreateStepMark(run.Group(), item.Pattern, i, outputs);
            double length = 0;
            if (graded.size() == 2) {
                const KPoint& a = *graded[0];
                const KPoint& b = *graded[1];
                std::vector<double> xs;
                std::vector<double> ys;
                // The length runs along the graded curve between the graded points when the
                // interception works. Otherwise the straight distance is used.
                if (!gradedLines.empty() && gradedLines[0]->InterceptPolyline(a.x, a.y, b.x, b.y, xs, ys)) {
                    length = Length(xs, ys);
                } else {
                    length = std::hypot(b.x - a.x, b.y - a.y);
                }
            }
            KData shown(kDataLength);
            // The magnitude is shown in the current unit, and the item's sign is applied to the
            // read-back number. Text keeps the last step's text.
            shown.InitValue(std::fabs(length), 1);
            item.Text = shown.GetData();
            const double value = KNumberText::ParseDouble(item.Text) * item.Sign;
            values[k].push_back(value);
            // Totals add the signed shown values, so 12.5 and -3 give 9.5.
            totals[static_cast<size_t>(i)] += value;
        }
    }
    KMeasureSizes::AppendLengthRows(m_rows, m_items, values, totals);
}
