/*
 * Reads the export's summary and polyline files, then writes their content as a one-sheet
 * workbook. Load parses both files into locals and moves them into the members only when both
 * succeed, so a failed load keeps earlier data. WriteWorkbook fills one row per line call from row
 * 1 down, then places the picture below the last row.
 */
#include "apps/layplanexcel/app/layplanexcelfiles.h"

#include <utility>

#include "core/model/excel/kexcel.h"
#include "marker/model/layer/kmlayer.h"
#include "platform/file/kfile.h"
#include "platform/text/knumbertext.h"

namespace {
bool LoadPolylines(KFile& file, std::vector<LayplanExcelPolyline>& polylines) {
    int32_t count = 0;
    // ReadCount takes the byte size of one element along with the count; each point here holds two
    // doubles.
    if (!file.ReadCount(count, sizeof(int32_t))) return false;
    // The reserve happens only after ReadCount has accepted the count.
    polylines.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t n = 0;
        if (!file.ReadCount(n, 2 * sizeof(double))) return false;
        LayplanExcelPolyline line;
        line.x.resize(static_cast<size_t>(n));
        line.y.resize(static_cast<size_t>(n));
        // x and y alternate point by point, matching the file's pairs.
        for (int32_t k = 0; k < n; ++k) {
            if (!file.ReadDouble(line.x[static_cast<size_t>(k)]) ||
                !file.ReadDouble(line.y[static_cast<size_t>(k)])) {
                return false;
            }
        }
        polylines.push_back(std::move(line));
    }
    // A final check of the file's state after all polylines are read.
    return file.ok();
}

// Spreadsheet numbers go through KNumberText::FormatTrimmed rather than std::to_string.
std::string Number(double value) { return KNumberText::FormatTrimmed(value); }
}  // namespace

bool LayplanExcelFiles::Load(const std::filesystem::path& folder) {
    KFile info;
    KFile lines;
    KMExcelData data;
    std::vector<LayplanExcelPolyline> polylines;
    // The info file is read first; if it fails, the polyline file is never opened.
    if (!info.Open(folder / kInfoFile) || !KMLayer::LoadEXCELINFO(&info, data)) return false;
    if (!lines.Open(folder / kPolylineFile) || !LoadPolylines(lines, polylines)) return false;
    // Both members are replaced only here, together, after both reads succeeded.
    m_data = std::move(data);
    m_polylines = std::move(polylines);
    return true;
}

bool LayplanExcelFiles::WriteWorkbook(const std::string& path, const std::string& png) const {
    KExcel excel;
    excel.NewBlank("小排料图");
    long row = 1;
    // Each call writes its cells from column 1 rightward and then advances the row. After the
    // seven summary lines, the size header lands on row 8 and the sizes start on row 9.
    const auto line = [&](std::initializer_list<std::string> cells) {
        long col = 1;
        for (const std::string& cell : cells) excel.SetData(row, col++, cell);
        ++row;
    };
    const KArrangeInfo& summary = m_data.arrangeInfo;
    line({"款式", m_data.styleName});
    line({"面料", m_data.material.GetMatName(), "幅宽", Number(m_data.material.GetMatWidth()),
          "克重", Number(m_data.material.GetGramWeight())});
    line({"床", m_data.bedName, "长度", Number(m_data.bedInfo.GetLength()), "层数",
          std::to_string(m_data.bedInfo.GetLayerCount())});
    line({"裁片数", std::to_string(summary.GetPiece()), "已排", std::to_string(summary.GetPieceed())});
    line({"套数", std::to_string(summary.GetSuit()), "已排", std::to_string(summary.GetSuited())});
    line({"排料长度", Number(summary.GetLenA()), "排料宽度", Number(summary.GetWidthA()), "单位",
          m_data.unitName});
    line({"单耗", Number(summary.GetLenS()), "利用率", Number(summary.GetRatioA()), "面料重量",
          Number(m_data.weight)});
    line({"尺码", "套数", "已排"});
    for (const auto& size : m_data.sizes) {
        line({size->sizeName, std::to_string(size->planned), std::to_string(size->placed)});
    }
    // The picture goes one row below the next free row, leaving a blank row. An empty png means no
    // picture at all.
    if (!png.empty()) excel.InsertPicture(row + 1, 1, png);
    // SaveAs reports success with 0.
    return excel.SaveAs(path) == 0;
}
