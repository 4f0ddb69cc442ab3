// The information pane's lines from a bed's summary.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/layplan/view/layplanmarkinfo.h"
#include "core/model/values/klenunittable.h"
#include "marker/model/bed/kmbed.h"

namespace {

// The bed summary that Bed writes into a bed's arrange info; ratio is a fraction, so 0.8 shows as
// "80 %".
struct Summary {
    double length = 0, width = 0, consumption = 0, ratio = 0;
    int pieces = 0, placedPieces = 0, suits = 0, placedSuits = 0;
};

// Bed gives the bed no material, files or back bed, so the first test expects no weight block and
// no per-file lines.
std::unique_ptr<KMBed> Bed(const Summary& s) {
    auto bed = std::make_unique<KMBed>();
    KArrangeInfo& info = bed->GetArrangeInfo();
    info.SetLenA(s.length);
    info.SetWidthA(s.width);
    info.SetLenS(s.consumption);
    info.SetRatioA(s.ratio);
    info.SetPiece(s.pieces);
    info.SetPieceed(s.placedPieces);
    info.SetSuit(s.suits);
    info.SetSuited(s.placedSuits);
    return bed;
}

// A file whose pieces carry the size names.
void AddFile(KMBed& bed, int id, const std::vector<std::string>& sizes) {
    auto pattern = std::make_unique<KMPattern>();
    for (const std::string& size : sizes) {
        auto piece = std::make_unique<KMMarkEnding>();
        piece->SetSizeName(size);
        piece->SetFileID(id);
        pattern->Add(std::move(piece));
    }
    // The pieces go into a pattern, the pattern into a group, and the group into a file with the
    // same id as its pieces.
    auto group = std::make_unique<KMPatternGroup>();
    group->Add(std::move(pattern));
    auto file = std::make_unique<KMFile>();
    file->SetFileID(id);
    file->Add(std::move(group));
    bed.AddFile(std::move(file));
}

TEST(LayplanMarkInfoTest, LinesOfTheSummary) {
    KLenUnitTable units;
    // The first case expects this unit's name, 毫米, after each length.
    const KLenUnit* mm = units.GetAt(0);
    struct Case {
        const char* what;
        Summary summary;
        const KLenUnit* unit;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"decimals trimmed, the unit named",
         {1234.5, 1200, 312.25, 0.8, 5, 2, 3, 1},
         mm,
         {"排料长度:        1234.5毫米", "实际幅宽:        1200毫米", "单耗:            312.25毫米",
          "实际单耗:        312.25毫米", "利用率           80 %", "共有 5片,已排 2片,漏排 3片",
          "共有 3件,已排 1件,漏排 2件"}},
        {"no unit: millimetres without a name",
         {10, 20, 30, 1, 12, 12, 0, 0},
         nullptr,
         {"排料长度:        10", "实际幅宽:        20", "单耗:            30", "实际单耗:        30",
          "利用率           100 %", "共有12片,已排12片,漏排 0片", "共有 0件,已排 0件,漏排 0件"}},
    };
    // Each case compares the whole list of lines, so a missing or extra line fails as well; what
    // names the failing case.
    for (const Case& c : cases) {
        const auto bed = Bed(c.summary);
        EXPECT_EQ(FormatMarkInfoLines(*bed, c.unit), c.expected) << c.what;
    }
}

TEST(LayplanMarkInfoTest, WeightBlockBackBedAndSizesPerFile) {
    const auto bed = Bed({2000, 1500, 500, 0.75, 4, 4, 2, 2});
    // The material's weight and waste drive the weight block: consumption 500 mm times 1.1 gives
    // the actual 550, and 0.5 m · 1.5 m · 200 g is 150 g, 165 g with the waste.
    bed->GetMaterial().SetGramWeight(200);
    bed->GetMaterial().SetMaterialWaste(0.1);
    // A back bed makes the ratio line add "(按底图面料)".
    bed->SetBackBed(std::make_unique<KMBed>());
    // File 7 has only unnamed sizes, so only its header shows; file 8 lists S and M with 0 pieces
    // each, skipping the empty name.
    AddFile(*bed, 7, {"", ""});
    AddFile(*bed, 8, {"S", "", "M"});
    const std::vector<std::string> expected = {
        "排料长度:        2000",
        "实际幅宽:        1500",
        "单耗:            500",
        "实际单耗:        550",
        "",
        "克重:            660克",  // 2 m · 1.5 m · 200 g · 1.1
        "克重单耗:        150克",
        "克重实际单耗:    165克",
        "",
        "利用率           75 %(按底图面料)",
        "共有 4片,已排 4片,漏排 0片",
        "共有 2件,已排 2件,漏排 0件",
        "第1个文件",
        "第2个文件",
        "    S码0件",
        "    M码0件",
    };
    EXPECT_EQ(FormatMarkInfoLines(*bed, nullptr), expected);
}

}  // namespace
