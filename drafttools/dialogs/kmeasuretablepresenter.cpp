/*
 * Builds the measurement table. FillData measures every measurement of the data frame in every
 * size of the current group, recomputing the frame per size through ForEachSize. It stores the
 * texts with grade differences in m_rows and the column titles in m_columns. GetHeader rebuilds
 * the titles from the current group, and OnMeasuretableSaveas writes the header and rows into a
 * workbook made from a template. FillData must run first for the export to contain rows.
 */
#include "drafttools/dialogs/kmeasuretablepresenter.h"

#include "core/model/excel/kexcel.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kangleunit.h"
#include "core/model/values/kdata.h"
#include "core/model/values/klenunit.h"
#include "drafttools/dialogs/kmeasuresizes.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "pattern/model/kframe.h"
#include "platform/system/kprogramfolder.h"
#include "platform/ui/kprompt.h"


std::string KMeasureTablePresenter::GetCaption() const {
    const KLenUnit* length = KGlobalData::GetSysCurrLenUnit();
    const KAngleUnit* angle = KGlobalData::GetSysCurrAngUnit();
    // When no unit is current, "毫米" and "角度" are shown as fallbacks.
    return std::string(kCaption) + std::string(9, ' ') + "长度单位:" +
           (length ? length->GetUintName() : std::string("毫米")) + std::string(3, ' ') + "角度单位:" +
           (angle ? angle->GetUintName() : std::string("角度"));
}

int KMeasureTablePresenter::FillData() {
    m_columns.clear();
    m_rows.clear();
    KSizeGroup* group = KMeasureSizes::CurrentGroup();
    KFrame* frame = KDocument::GetDataFrame();
    // In these cases the columns and rows are left empty. The result is 1 whether or not anything
    // was filled.
    if (!group || !group->GetCurrCol() || !frame) {
        return 1;
    }
    m_columns = {"名称", "类型"};
    for (std::string& size : KMeasureSizes::SizeColumns(*group)) {
        m_columns.push_back(std::move(size));
    }
    const int count = frame->GetMeasureDataCount();
    const size_t sizes = static_cast<size_t>(group->GetColCount());
    // The matrix has one row per measurement and one column per size. Entries for measurements
    // that come back null stay 0.
    std::vector<std::vector<double>> values(static_cast<size_t>(count), std::vector<double>(sizes));
    KMeasureSizes::ForEachSize(
        *group, [frame] { frame->CreateAll(nullptr); },
        [&](int s) {
            for (int i = 0; i < count; ++i) {
                if (KMeasureData* measure = frame->GetAtMeasureData(i)) {
                    values[static_cast<size_t>(i)][static_cast<size_t>(s)] = measure->GetData().GetUserValue();
                }
            }
        });
    // Rows are built after ForEachSize has restored the earlier size. Null measurements are
    // skipped, so there can be fewer rows than count.
    for (int i = 0; i < count; ++i) {
        KMeasureData* measure = frame->GetAtMeasureData(i);
        if (!measure) {
            continue;
        }
        std::vector<std::string> row{measure->GetData().GetDataName(),
                                     measure->GetData().GetDataType() == kDataLength ? "长度" : "角度"};
        KMeasureSizes::AppendValues(row, values[static_cast<size_t>(i)]);
        m_rows.push_back(std::move(row));
    }
    return 1;
}

std::vector<std::string> KMeasureTablePresenter::GetHeader() const {
    const KSizeGroup* group = KMeasureSizes::CurrentGroup();
    std::vector<std::string> header;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        // The header follows the width of m_columns, but the size names are read again from the
        // current group. For example, with three sizes there are seven columns: index 2 is size 0,
        // index 3 is "档差" and index 4 is size 1. Sizes beyond the group's count get an empty name.
        if (i < 2) {
            header.push_back(i == 0 ? "名称" : "类型");
        } else if ((i - 2) % 2 == 1) {
            header.emplace_back(KMeasureSizes::kDifference);
        } else {
            const int size = static_cast<int>((i - 2) / 2);
            header.push_back(group && size < group->GetColCount() ? group->GetAtCol(size)->GetColName()
                                                                  : std::string());
        }
    }
    return header;
}

void KMeasureTablePresenter::OnMeasuretableSaveas() {
    std::string path;
    // Cancelling the file choice ends the export without touching Excel.
    if (!KUiService::Current().ChooseSaveFile(kFileFilter, kFileExtension, {}, {}, path)) {
        return;
    }
    KExcel excel;
    // The workbook is created from sizetable.xlsx in the program folder's DraftorData directory. A
    // result of -1 means the Excel server could not be created, and any other non-zero result
    // means the template is missing or damaged.
    const long opened = excel.NewExcel((KProgramFolder::Get() / "DraftorData" / "sizetable.xlsx").string());
    if (opened == -1) {
        KPrompt::Message("EXCEL服务器创建失败!", "EXCEL错误", KPrompt::IconEnum::Warning);
        return;
    }
    if (opened != 0) {
        KPrompt::Message("模版文件不存在或损坏!", "模版错误", KPrompt::IconEnum::Warning);
        return;
    }
    excel.SetVisible(false);
    const long r0 = excel.GetColMin();
    const long c0 = excel.GetRowMin();
    // The header fills the first row. Each table row goes one row lower, cell by cell from c0.
    const std::vector<std::string> header = GetHeader();
    for (size_t i = 0; i < header.size(); ++i) {
        excel.SetData(r0, c0 + static_cast<long>(i), header[i]);
    }
    for (size_t row = 0; row < m_rows.size(); ++row) {
        for (size_t column = 0; column < m_rows[row].size(); ++column) {
            excel.SetData(r0 + 1 + static_cast<long>(row), c0 + static_cast<long>(column), m_rows[row][column]);
        }
    }
    // A failed save only shows a message. Excel is quit and closed either way.
    if (excel.SaveAs(path) != 0) {
        KPrompt::Message("磁盘空间不足或文件路径错误!", "保存", KPrompt::IconEnum::Warning);
    }
    excel.QuitExcel();
    excel.CloseExcel();
}
