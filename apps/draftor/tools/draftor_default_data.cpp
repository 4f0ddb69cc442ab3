// Writes the data the value dialogs of a new pattern read beside the program:
// the default size table "SizeTable.siz" (with the suite's own size-table
// writer) and the default formulas "Formula.txt", into the folder given. A
// file already there is kept: it may be the user's own default.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizerow.h"
#include "core/model/sizetable/ksizetable.h"
#include "platform/file/kfile.h"
#include "platform/text/kcodepage.h"

namespace {

// The body measurements a basic bodice, skirt and trouser block use, in
// centimetres (the programs' length unit when a table is first made): the
// middle size's value and the step from one size to the next.
struct Measure {
    const char* name;
    double middle;
    double step;
};
constexpr Measure kMeasures[] = {
    {"身高", 160, 5},  {"胸围", 84, 4},   {"腰围", 68, 4},   {"臀围", 90, 3.6},
    {"领围", 36, 1},   {"肩宽", 39, 1.2}, {"背长", 38, 1},   {"袖长", 55, 1.5},
    {"腰长", 18, 0.5}, {"裙长", 60, 2},   {"裤长", 100, 3},  {"上裆", 27, 0.5},
};
constexpr const char* kSizes[] = {"S", "M", "L", "XL"};
constexpr int kMiddleSize = 1;

// Default formulas over those names: the bodice's front and back widths,
// armhole depth, neck width and half shoulder; the skirt's and trousers'
// quarters and lengths.
constexpr const char* kFormulas[] = {
    "胸围/4+1", "胸围/4+0.5", "胸围/6+7.5", "领围/5", "肩宽/2", "背长",
    "腰围/4+0.5", "臀围/4+1", "臀围/4", "腰长", "裙长", "裤长", "上裆", "袖长",
};

// A value as the table's text, the same in every locale.
std::string Text(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool WriteSizeTable(const std::filesystem::path& path) {
    KSizeTable table;
    KSizeGroup& group = table.GetSizeGroup();
    for (const Measure& measure : kMeasures) {
        group.AddRow(KSizeRow(measure.name));
    }
    for (const char* size : kSizes) {
        group.AddCol(KSizeCol(size));
    }
    for (long r = 0; r < group.GetRowCount(); ++r) {
        const Measure& measure = kMeasures[r];
        for (long c = 0; c < group.GetColCount(); ++c) {
            const double value = measure.middle + static_cast<double>(c - kMiddleSize) * measure.step;
            // Whole tenths: no binary rest such as 93.60000000000001.
            group.SetData(r, c, Text(std::round(value * 10) / 10));
        }
    }
    group.SetCurrCol(kMiddleSize);
    KFile file;
    return table.Save(&file) && file.SaveAs(path);
}

bool WriteFormulas(const std::filesystem::path& path) {
    std::string text;
    for (const char* formula : kFormulas) {
        text += std::string("FORMULA=\"") + formula + "\"\r\n";
    }
    text += "MEASURENAME=\"";
    for (const Measure& measure : kMeasures) {
        text += std::string(measure.name) + "|";
    }
    text += "\"\r\n";
    std::string gbk;
    return KCodePage::Utf8ToGbk(text, gbk) && SaveFileAtomically(path, gbk);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: draftor_default_data <DraftorData folder>\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const struct {
        const char* name;
        bool (*write)(const std::filesystem::path&);
    } files[] = {{"SizeTable.siz", WriteSizeTable}, {"Formula.txt", WriteFormulas}};
    for (const auto& file : files) {
        const std::filesystem::path path = folder / file.name;
        if (!std::filesystem::exists(path, error) && !file.write(path)) {
            std::cerr << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
