/*
 * Fills the measurement viewer. FillData measures every item in every size of the current group
 * through ForEachSize, recomputing the top layer per size, and builds the rows. Angles give a
 * single row from the first item; lengths give one row per item plus a total. A double click on a
 * length row flips that item's sign and measures everything again. The columns match these rows:
 * "+-" appears only for lengths.
 */
#include "drafttools/dialogs/kmeasureviewpresenter.h"

#include <cmath>

#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kangleunit.h"
#include "core/model/values/kdata.h"
#include "core/model/values/klenunit.h"
#include "drafttools/dialogs/kmeasuresizes.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"


std::string KMeasureViewPresenter::GetCaption() const {
    const bool angle = m_nDataType == kDataAngle;
    // The angle unit is used for angle data and the length unit otherwise. With neither current,
    // the plain caption is returned.
    const KLenUnit* unit = angle ? KGlobalData::GetSysCurrAngUnit() : KGlobalData::GetSysCurrLenUnit();
    if (!unit) {
        return kCaption;
    }
    return std::string(angle ? "角度测量" : "长度测量") + std::string(9, ' ') +
           (angle ? "角度单位:" : "长度单位:") + unit->GetUintName();
}

std::vector<std::string> KMeasureViewPresenter::GetColumns() const {
    const KSizeGroup* group = KMeasureSizes::CurrentGroup();
    if (!group) {
        return {};
    }
    std::vector<std::string> columns{"测量类型"};
    if (m_nDataType != kDataAngle) {
        columns.emplace_back("+-");
    }
    for (std::string& size : KMeasureSizes::SizeColumns(*group)) {
        columns.push_back(std::move(size));
    }
    return columns;
}

void KMeasureViewPresenter::FillData() {
    m_rows.clear();
    KSizeGroup* group = KMeasureSizes::CurrentGroup();
    // Without a group or with no sizes, the rows stay empty.
    if (!group || group->GetColCount() == 0) {
        return;
    }
    const size_t sizes = static_cast<size_t>(group->GetColCount());
    std::vector<std::vector<double>> values(m_items.size(), std::vector<double>(sizes));
    std::vector<double> totals(sizes);
    KMeasureSizes::ForEachSize(
        *group,
        [] {
            if (KLayer* layer = KDocument::GetTopLayer()) {
                layer->CreateAll(nullptr);
            }
        },
        [&](int s) {
            for (size_t i = 0; i < m_items.size(); ++i) {
                // UpdateText rewrites the item's Text for each size, so afterwards Text holds the
                // last size's value. The restoring recompute does not change it.
                const double value = m_items[i].UpdateText(m_nDataType) * m_items[i].Sign;
                values[i][static_cast<size_t>(s)] = value;
                totals[static_cast<size_t>(s)] += value;
            }
        });
    // Angle data shows only the first item's values, with differences and no total. Without items
    // there are no rows.
    if (m_nDataType == kDataAngle) {
        if (!m_items.empty()) {
            std::vector<std::string> row{"角度"};
            KMeasureSizes::AppendValues(row, values.front());
            m_rows.push_back(std::move(row));
        }
        return;
    }
    KMeasureSizes::AppendLengthRows(m_rows, m_items, values, totals);
}

void KMeasureViewPresenter::OnDblClickRow(int row) {
    if (m_nDataType == kDataAngle || row < 0 || row >= static_cast<int>(m_items.size())) {
        return;
    }
    // After the sign flips, every size is measured again, so the item rows and the total change
    // together.
    m_items[static_cast<size_t>(row)].Sign = -m_items[static_cast<size_t>(row)].Sign;
    FillData();
}
