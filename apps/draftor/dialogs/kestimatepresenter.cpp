/*
 * Estimates the fabric an order needs: the marker length, total area and perimeter of the chosen
 * groups' visible pieces over the ticked sizes, and optionally the gram weight. The constructor
 * seeds one ticked row of count 1 per size column, plus default field texts. Increase and Decrease
 * edit those rows. Compute takes the typed fields, sums each ticked size's graded outlines and
 * shows the report. Pieces are re-read through PiecesOf on each call, so the piece list and the
 * estimate follow the same group choice.
 */
#include "apps/draftor/dialogs/kestimatepresenter.h"

#include <cmath>

#include "core/model/geometry/kmath.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/klenunit.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kdialognumber.h"
#include "platform/ui/kprompt.h"

namespace {
void AddVisible(const KPatternGroup& group, std::vector<KPattern*>& pieces) {
    for (int i = 0; i < group.GetPatternCount(); ++i) {
        KPattern* piece = group.GetAtPattern(i);
        if (piece && piece->GetVisible()) {
            pieces.push_back(piece);
        }
    }
}

std::string Fixed2(double value) {
    return KNumberText::FormatFixed(value, 2);
}
}  // namespace

KEstimatePresenter::KEstimatePresenter(KLayer* layer, KSizeTable* sizes, const KLenUnit* unit)
    : m_layer(layer), m_sizeTable(sizes), m_unit(unit) {
    if (sizes) {
        const KSizeGroup& group = sizes->GetSizeGroup();
        for (int i = 0; i < group.GetColCount(); ++i) {
            m_sizes.push_back({group.GetAtCol(i)->GetColName(), 1, true});
        }
    }
    // The default width is kept in millimetres and shown in the display unit. The other defaults
    // are 80% utilisation, no gram weight and no loss.
    const double width = unit ? unit->ConvertOut(kDefaultWidthMm) : kDefaultWidthMm;
    m_fields = {KNumberText::FormatTrimmed(width), "80", "0", "0"};
}

std::vector<std::string> KEstimatePresenter::GroupChoices() const {
    std::vector<std::string> choices{kAllGroups};
    for (int i = 0; m_layer && i < m_layer->GetPatternGroupCount(); ++i) {
        choices.push_back(m_layer->GetAtPatternGroup(i)->GetName());
    }
    return choices;
}

std::vector<KPattern*> KEstimatePresenter::PiecesOf(const std::string& choice) const {
    std::vector<KPattern*> pieces;
    if (!m_layer) {
        return pieces;
    }
    for (int i = 0; i < m_layer->GetPatternGroupCount(); ++i) {
        const KPatternGroup* group = m_layer->GetAtPatternGroup(i);
        // A group named like the choice wins, even for the all-groups entry. A name that no group
        // has falls through to every group.
        if (group && group->GetName() == choice) {
            AddVisible(*group, pieces);
            return pieces;
        }
    }
    for (int i = 0; i < m_layer->GetPatternGroupCount(); ++i) {
        if (const KPatternGroup* group = m_layer->GetAtPatternGroup(i)) {
            AddVisible(*group, pieces);
        }
    }
    return pieces;
}

std::vector<KEstimatePresenter::PieceRow> KEstimatePresenter::PieceRows(const std::string& choice) const {
    std::vector<PieceRow> rows;
    for (const KPattern* piece : PiecesOf(choice)) {
        rows.push_back({piece->GetName(), piece->GetPatternInfo().GetPatCount()});
    }
    return rows;
}

void KEstimatePresenter::Increase(const std::vector<int>& rows) {
    for (const int row : rows) {
        if (row >= 0 && row < static_cast<int>(m_sizes.size())) {
            SizeRow& size = m_sizes[static_cast<size_t>(row)];
            ++size.count;
            size.ticked = true;
        }
    }
}

void KEstimatePresenter::Decrease(const std::vector<int>& rows) {
    for (const int row : rows) {
        if (row >= 0 && row < static_cast<int>(m_sizes.size())) {
            SizeRow& size = m_sizes[static_cast<size_t>(row)];
            // The count stops at zero, and a row reaching zero is unticked, so it drops out of the
            // estimate.
            size.count = size.count > 0 ? size.count - 1 : 0;
            if (size.count == 0) {
                size.ticked = false;
            }
        }
    }
}

std::string KEstimatePresenter::GetUnitName() const {
    return m_unit ? m_unit->GetUintName() : std::string("毫米");
}

bool KEstimatePresenter::Compute(const std::string& choice, const Fields& fields) {
    // The order the dialog reads its fields in; a refused one and those after
    // it compute with the values they had.
    KDialogNumber::TakeInOrder({{fields.utilisation, &m_fields.utilisation},
                                {fields.width, &m_fields.width},
                                {fields.weight, &m_fields.weight},
                                {fields.loss, &m_fields.loss}});
    const double width = KNumberText::ParseDouble(m_fields.width);
    const double utilisation = KNumberText::ParseDouble(m_fields.utilisation);
    const double weight = KNumberText::ParseDouble(m_fields.weight);
    const double loss = KNumberText::ParseDouble(m_fields.loss);
    const int columns = m_sizeTable ? m_sizeTable->GetSizeGroup().GetColCount() : 0;
    if (columns == 0) {
        KPrompt::Message(kNoSizes);
        return false;
    }
    const std::vector<KPattern*> pieces = PiecesOf(choice);
    double totalArea = 0, totalPerimeter = 0;
    // Rows past the table's columns are ignored. A row's index is also the grading ending used for
    // that size.
    for (size_t i = 0; i < m_sizes.size() && static_cast<int>(i) < columns; ++i) {
        const SizeRow& size = m_sizes[i];
        if (!size.ticked) {
            continue;
        }
        double area = 0, perimeter = 0;
        for (KPattern* piece : pieces) {
            KMarkData& grading = piece->GetMarkData();
            // Every piece needs one grading ending per size column. A mismatch stops the whole
            // estimate, and no report is made.
            if (grading.GetMarkEndingCount() != columns) {
                KPrompt::Message(kNotGraded);
                return false;
            }
            const KPolygon& outline = grading.GetAtMarkEnding(static_cast<int>(i))->GetCoarseOutline();
            const int count = piece->GetPatternInfo().GetPatCount();
            // Absolute values are summed, so an outline's direction does not matter; each is
            // multiplied by how many of that piece are cut.
            area += std::fabs(outline.GetArea()) * count;
            perimeter += std::fabs(outline.GetLength()) * count;
        }
        totalArea += size.count * area;
        totalPerimeter += size.count * perimeter;
    }

    const double widthMm = m_unit ? m_unit->ConvertIn(width) : width;
    const double u = utilisation * 0.01;
    // Length is area over usable width: 1,152,000 mm² at 80% on 1440 mm gives 1,152,000 / 0.8 /
    // 1440 = 1000 mm. Zero utilisation or width yields 0 instead of dividing.
    const double lengthMm = u != 0 && widthMm != 0 ? std::fabs(totalArea / u / widthMm) : 0;
    const auto out = [this](double mm) { return m_unit ? m_unit->ConvertOut(mm) : mm; };
    const double length = out(lengthMm);
    const double perimeter = out(totalPerimeter);
    // Area is converted once per length dimension.
    const double area = out(out(totalArea));
    const std::string unit = GetUnitName();
    std::string report = "估计用料" + Fixed2(length) + unit + ",总面积" + Fixed2(area) + "平方" + unit + ",总周长" +
               Fixed2(perimeter) + unit + ",";
    if (weight != 0) {
        // The condition is negated so that a NaN loss also fails. The report built so far is then
        // dropped, and m_report keeps its previous text.
        if (!(loss >= 0 && loss < 100)) {
            KPrompt::Message(kLossRange);
            return false;
        }
        // Each factor rounded to six decimals, as the formula text holds it.
        const std::string formula = KNumberText::FormatFixed(lengthMm * 0.001, 6) + "*" +
                                    KNumberText::FormatFixed(widthMm * 0.001, 6) + "*" +
                                    KNumberText::FormatFixed(weight, 6) + "*" +
                                    KNumberText::FormatFixed(1 + loss * 0.01, 6);
        // Length 1000 mm, width 1440 mm, weight 200 and loss 5 give
        // 1.000000*1.440000*200.000000*1.050000, that is 302.40.
        double grams = 0;
        KMath::CalValue(formula, &grams);
        report += "克重" + Fixed2(grams) + ",";
    }
    m_report = report;
    KPrompt::Message(m_report, kReportCaption, KPrompt::IconEnum::Information);
    return true;
}
