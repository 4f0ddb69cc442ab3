// The pattern-file block as an independent reader sees it: a python struct
// reader walks every byte and its summary must agree with what our loader
// reads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/model/values/kdata.h"
#include "core/testing/installed_factory.h"
#include "pattern/file/kpatternfile.h"
#include "pattern/testing/ksamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/testing/ktestoutput.h"

namespace {

// The script beside this source file. The compiler names the file relative to
// the build folder, so try that from the program's folder upwards.
std::filesystem::path ReaderScript() {
    const std::filesystem::path beside =
        std::filesystem::path(__FILE__).parent_path() / "pattern_block_reader.py";
    if (beside.is_absolute()) {
        return beside;
    }
    std::error_code error;
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error);
    while (!error && folder.has_relative_path()) {
        folder = folder.parent_path();
        if (std::filesystem::exists(folder / beside)) {
            return folder / beside;
        }
    }
    return beside;
}

std::string RunReader(const std::filesystem::path& block) {
    const std::filesystem::path script = ReaderScript();
    const std::string command =
        "/usr/bin/python3 '" + script.string() + "' '" + block.string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) {
        return "cannot run python";
    }
    std::string out;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        out.append(buffer, read);
    }
    return out;
}

bool Has(const std::string& summary, const std::string& line) {
    return summary.find(line + "\n") != std::string::npos;
}

// The sample layer plus one object of every kind and a value in the data frame.
void BuildFullLayer(KLayer& layer) {
    BuildSampleLayer(layer, 12, 3);
    KFrame* data = layer.GetDataFrame();
    auto* line = new KLine(0, 0, 10, 10);
    line->SetName("直线");
    data->AddLine(line);
    auto* polyline = new KPolyline();
    polyline->m_x = {0, 5, 9};
    polyline->m_y = {0, 4, 1};
    data->AddPolyline(polyline);
    auto* comline = new KComline();
    comline->m_x = {1, 2};
    comline->m_y = {3, 4};
    data->AddComline(comline);
    auto* formula = new KFormula();
    formula->SetName("公式");
    data->AddFormua(formula);
    auto* text = new KText();
    text->SetText("文字");
    data->AddText(text);
    data->AddMeasureData(new KMeasureData("腰围", kDataLength));
    data->AddData(new KData("臀围", kDataLength));
}

}  // namespace

TEST(PatternBlockReader, ReadsEveryByteAndAgreesWithTheLoader) {
    const KSystemVariable saved = *KGlobalData::GetSysVariable();
    InstalledFactory factory;
    KLayer layer;
    BuildFullLayer(layer);
    const std::filesystem::path path = TestOutputDir() / "pattern_block_reader.dat";
    ASSERT_TRUE(KPatternFile::SaveAs(layer, path));
    const std::string summary = RunReader(path);
    ASSERT_TRUE(Has(summary, "end " + std::to_string(std::filesystem::file_size(path))))
        << summary;

    KFile file;
    ASSERT_TRUE(file.Open(path));
    KLayer loaded;
    ASSERT_TRUE(KPatternFile::Load(loaded, &file, ""));
    *KGlobalData::GetSysVariable() = saved;

    EXPECT_TRUE(Has(summary, "header 0 1 11")) << summary;
    EXPECT_TRUE(Has(summary, "layer " + loaded.GetName())) << summary;
    KFrame* data = loaded.GetDataFrame();
    EXPECT_TRUE(Has(summary, "data " + data->GetName() + " type " +
                                 std::to_string(static_cast<int>(data->GetFrameTYPE()))))
        << summary;
    EXPECT_TRUE(Has(summary, "data lists " + std::to_string(data->GetPointCount()) + " 1 1 1 " +
                                 std::to_string(data->GetOutlineCount()) + " 1 1 1 1 " +
                                 std::to_string(data->GetSourceCount())))
        << summary;
    for (const char* object : {"object line 直线", "object polyline ", "object comline ",
                               "object formula 公式", "object text 文字",
                               "object measure ", "value data 臀围"}) {
        EXPECT_TRUE(Has(summary, object)) << object << "\n" << summary;
    }
    EXPECT_TRUE(Has(summary, "rules " + std::to_string(data->GetSourceCount()))) << summary;

    ASSERT_EQ(loaded.GetFrameCount(), 1);
    EXPECT_TRUE(Has(summary, "frame " + loaded.GetAtFrame(0)->GetName() + " type " +
                                 std::to_string(static_cast<int>(loaded.GetAtFrame(0)->GetFrameTYPE()))))
        << summary;
    ASSERT_EQ(loaded.GetPatternCount(), 3);
    for (int i = 0; i < loaded.GetPatternCount(); ++i) {
        KPattern* piece = loaded.GetAtPattern(i);
        const int parent = loaded.FindPattern(dynamic_cast<KPattern*>(piece->GetParentFrame(0)));
        EXPECT_TRUE(Has(summary, "links " + piece->GetName() + " " +
                                     std::to_string(loaded.FindFrame(piece->GetTopFrame())) +
                                     " " + std::to_string(parent) + " -1"))
            << summary;
        EXPECT_TRUE(Has(summary, "piece lists " + std::to_string(piece->GetPointCount()) +
                                     " 0 0 0 " + std::to_string(piece->GetOutlineCount()) +
                                     " 0 0 0 0 0"))
            << summary;
    }
    EXPECT_TRUE(Has(summary, "seam records " + std::to_string(loaded.GetAtPattern(0)
                                                                   ->GetSewData()
                                                                   .GetSewInfoA()
                                                                   .size())))
        << summary;
    EXPECT_TRUE(Has(summary, "group " + loaded.GetAtPatternGroup(0)->GetName() + " 0 1 2"))
        << summary;
    EXPECT_TRUE(Has(summary, "horizontal " + std::to_string(loaded.GetHorzZhiBan() ? 1 : 0) +
                                 " method " + std::to_string(loaded.GetMarkMethod())))
        << summary;
}

TEST(PatternBlockReader, RefusesATruncatedBlock) {
    KLayer layer;
    BuildSampleLayer(layer, 4, 1);
    KFile file;
    ASSERT_TRUE(KPatternFile::Save(layer, &file));
    std::string bytes = file.Bytes();
    bytes.pop_back();
    const std::filesystem::path path = TestOutputDir() / "pattern_block_reader_short.dat";
    ASSERT_TRUE(KFile(bytes).SaveAs(path));
    EXPECT_EQ(RunReader(path).rfind("error ", 0), 0u);
}
