/*
 * Builds the text lines of the bed information pane. BuildMarkInfoLines finds the selected bed,
 * refreshes its arrange summary, and passes it with the current length unit to
 * FormatMarkInfoLines. That function converts millimetres to the unit, prints values with at most
 * three decimals, and pads each label with spaces so the values line up.
 */
#include "apps/layplan/view/layplanmarkinfo.h"

#include <cstdio>

#include "core/model/base/kstring.h"
#include "core/model/geometry/kmath.h"
#include "marker/model/maker/kmaker.h"
#include "platform/text/knumbertext.h"

namespace {
// "%.3f" without trailing zeros.
std::string Short(double value) {
    std::string text = KNumberText::FormatFixed(value, 3);
    KString::TrimNumberString(text);
    return text;
}

// The product of the factors as the expression text "%f*%f*…" evaluates.
double Product(std::initializer_list<double> factors) {
    // Each factor is rounded to six decimals as text before evaluation, so the result matches the
    // evaluated expression rather than a direct multiplication.
    std::string expression;
    for (double factor : factors) {
        if (!expression.empty()) expression += "*";
        expression += KNumberText::FormatFixed(factor, 6);
    }
    double value = 0;
    KMath::CalValue(expression, &value);
    return value;
}

std::string Counts(const char* format, int total, int placed) {
    char text[128];
    // The third number is the missing count. For example, 30 in total with 28 placed prints 2.
    std::snprintf(text, sizeof text, format, total, placed, total - placed);
    return text;
}
}  // namespace

std::vector<std::string> BuildMarkInfoLines(KMaker& maker) {
    KMLayer* layer = maker.GetLayer();
    KMBed* bed = layer ? layer->GetSelBed() : nullptr;
    if (!bed) return {};
    // Refreshed before formatting so the counts and lengths reflect the current placement.
    bed->FillArrangeInfo();
    return FormatMarkInfoLines(*bed, maker.GetLenUnitTable()->GetCurrLenUnit());
}

std::vector<std::string> FormatMarkInfoLines(const KMBed& bed, const KLenUnit* unit) {
    std::vector<std::string> lines;
    const KArrangeInfo& info = bed.GetArrangeInfo();
    // Without a unit, values stay in millimetres and the unit name is empty.
    const auto out = [unit](double mm) { return unit ? unit->ConvertOut(mm) : mm; };
    const std::string name = unit ? unit->GetUintName() : std::string();
    const double length = out(info.GetLenA());
    const double width = out(info.GetWidthA());
    const double consumption = out(info.GetLenS());
    const double grams = bed.GetMaterial().GetGramWeight();
    const double waste = bed.GetMaterial().GetMaterialWaste();

    lines.push_back("排料长度:" + std::string(8, ' ') + Short(length) + name);
    lines.push_back("实际幅宽:" + std::string(8, ' ') + Short(width) + name);
    lines.push_back("单耗:" + std::string(12, ' ') + Short(consumption) + name);
    // For example, a consumption of 1.2 with a waste of 0.05 gives 1.26.
    lines.push_back("实际单耗:" + std::string(8, ' ') + Short(consumption * (1 + waste)) + name);
    if (grams != 0) {
        // Converted from millimetres to metres so that the products with the gram weight come out
        // in the grams they are labelled with. For example, 2000 by 1500 mm with a gram weight of
        // 200 and a waste of 0.05 gives 2*1.5*200*1.05 = 630.
        const double lengthM = info.GetLenA() * 0.001;
        const double widthM = info.GetWidthA() * 0.001;
        const double consumptionM = info.GetLenS() * 0.001;
        // Blank lines set the weight block apart.
        lines.emplace_back();
        lines.push_back("克重:" + std::string(12, ' ') +
                        Short(Product({lengthM, widthM, grams, 1 + waste})) + "克");
        lines.push_back("克重单耗:" + std::string(8, ' ') +
                        Short(Product({consumptionM, widthM, grams})) + "克");
        lines.push_back("克重实际单耗:" + std::string(4, ' ') +
                        Short(Product({consumptionM, widthM, grams, 1 + waste})) + "克");
        lines.emplace_back();
    }
    // The ratio is shown as a percentage, so 0.853 becomes 85.3 %. The suffix is added when the
    // bed has a back bed.
    lines.push_back("利用率" + std::string(11, ' ') + Short(info.GetRatioA() * 100) + " %" +
                    (bed.GetBackBed() ? "(按底图面料)" : ""));
    lines.push_back(Counts("共有%2d片,已排%2d片,漏排%2d片", info.GetPiece(), info.GetPieceed()));
    lines.push_back(Counts("共有%2d件,已排%2d件,漏排%2d件", info.GetSuit(), info.GetSuited()));
    int number = 0;
    for (const auto& file : bed.GetFile()) {
        // Files are numbered from 1, and sizes with an empty name are skipped.
        lines.push_back("第" + std::to_string(++number) + "个文件");
        for (int k = 0; k < file->GetSizeCount(); ++k) {
            const std::string size = file->GetAtSizeName(k);
            if (size.empty()) continue;
            lines.push_back("    " + size + "码" +
                            std::to_string(bed.ComputerSIZESuitCount(file->GetFileID(), size)) + "件");
        }
    }
    return lines;
}
