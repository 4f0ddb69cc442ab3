// The workbook exchange of KSizeTable, kept apart from the block format.
#include <algorithm>
#include <cmath>

#include "core/model/excel/kexcel.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/sizetable/ktrimname.h"
#include "core/model/values/knumbertext.h"

namespace {

// At most this many measurements and sizes are exchanged.
constexpr int kMaxNames = 99;

}  // namespace

std::string KSizeTable::FormatInchFraction(double value, int mode) {
    if (mode != 8 && mode != 16 && mode != 32) {
        return FormatNumberText(value, 6);  // "%f", trimmed
    }
    const double magnitude = std::fabs(value);
    // Works on the magnitude, so the rounding below is the same for both signs; the sign is put
    // back at the end.
    long whole = static_cast<long>(magnitude);
    const double fraction = magnitude - static_cast<double>(whole);
    int best = 0;
    // Tries each k/mode and keeps the nearest: for 12.40 in mode 8 the fraction 0.40 is nearest
    // 3/8 (0.025 away), giving 12"3/8.
    for (int k = 1; k <= mode; ++k) {
        // Strictly nearer only: on equal distance the smaller k stays.
        if (std::fabs(fraction - static_cast<double>(k) / mode) <
            std::fabs(fraction - static_cast<double>(best) / mode)) {
            best = k;
        }
    }
    std::string text;
    // A fraction nearest mode/mode rounds up to the next whole number, so 12.97 in eighths gives
    // 13. Fractions are not reduced, so 2.5 gives 2"4/8.
    if (best == mode) {
        text = std::to_string(whole + 1);
    } else if (best == 0) {
        text = std::to_string(whole);
    } else {
        text = std::to_string(whole) + "\"" + std::to_string(best) + "/" + std::to_string(mode);
    }
    // Negative values keep their sign in front.
    return value < 0 && text != "0" ? "-" + text : text;
}

long KSizeTable::SaveExcel(const std::string& templatePath, const std::string& targetPath) {
    KExcel excel;
    const long opened = excel.NewExcel(templatePath);
    if (opened != 0) {
        return opened;
    }
    excel.SetVisible(false);
    const long r0 = excel.GetRowMin();
    const long c0 = excel.GetColMin();
    const KSizeGroup& group = m_group;
    // Measurements or sizes past the 99th are left out of the sheet.
    const int rows = std::min(group.GetRowCount(), kMaxNames);
    const int cols = std::min(group.GetColCount(), kMaxNames);
    for (int m = 0; m < rows; ++m) {
        excel.SetData(c0 + 1 + m, r0, group.GetAtRow(m)->GetRowName());
    }
    for (int s = 0; s < cols; ++s) {
        excel.SetData(c0, r0 + 1 + s, group.GetAtCol(s)->GetColName());
    }
    for (int m = 0; m < rows; ++m) {
        for (int s = 0; s < cols; ++s) {
            // Values are read as numbers and written as text in the group's inch-fraction mode.
            excel.SetData(c0 + 1 + m, r0 + 1 + s,
                          FormatInchFraction(group.GetDataValue(m, s), static_cast<int>(group.GetHexMode())));
        }
    }
    // The workbook is quit and closed whatever SaveAs returned, and its code is passed on.
    const long saved = excel.SaveAs(targetPath);
    excel.QuitExcel();
    excel.CloseExcel();
    return saved;
}

long KSizeTable::LoadExcel(const std::string& path) {
    KExcel excel;
    const long opened = excel.OpenExcel(path);
    if (opened != 0) {
        return opened;
    }
    excel.SetVisible(false);
    const long r0 = excel.GetRowMin();
    const long c0 = excel.GetColMin();
    // Filled apart and swapped in whole, so the grid never stands half loaded.
    KSizeGroup loaded;
    // Names are read up to the first cell that is empty after trimming, at most 99, so a sheet
    // with a gap stops there.
    for (int m = 0; m < kMaxNames; ++m) {
        const std::string name = TrimSizeName(excel.GetData(c0 + 1 + m, r0));
        if (name.empty()) {
            break;
        }
        loaded.AddRow(KSizeRow(name));
    }
    for (int s = 0; s < kMaxNames; ++s) {
        const std::string name = TrimSizeName(excel.GetData(c0, r0 + 1 + s));
        if (name.empty()) {
            break;
        }
        loaded.AddCol(KSizeCol(name));
    }
    for (int m = 0; m < loaded.GetRowCount(); ++m) {
        for (int s = 0; s < loaded.GetColCount(); ++s) {
            // Cell text is taken as the sheet gives it, without trimming.
            loaded.SetData(m, s, excel.GetData(c0 + 1 + m, r0 + 1 + s));
        }
    }
    // The group's name and memo come from the empty loaded group, so they are cleared; the
    // inch-fraction mode and the menu item stay, as KSizeGroup::Swap keeps them.
    m_group.Swap(loaded);
    if (m_group.GetColCount() > 0) {
        // The first size becomes current through the notifying setter, so the data library
        // rebuilds its list for it.
        m_group.SetCurrCol(0);
    }
    excel.QuitExcel();
    excel.CloseExcel();
    // Once the workbook is open, the result is always 0.
    return 0;
}
