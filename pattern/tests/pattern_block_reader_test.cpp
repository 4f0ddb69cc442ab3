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
#include "core/model/values/kdata2.h"
#include "pattern/file/kpatternfile.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/grading/kmframedata.h"
#include "pattern/grading/kmlinedata.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/knetdata.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpatterndata.h"
#include "pattern/model/kpleatedata.h"
#include "pattern/model/kplydata.h"
#include "pattern/model/kshrinkdata.h"
#include "pattern/model/ksymboldata.h"
#include "pattern/model/kzhikoulinedata.h"
#include "pattern/testing/ksamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/testing/ktestoutput.h"

namespace {

// The script beside this source file. The compiler names the file relative to
// the build folder, so try that from the program's folder upwards.
std::filesystem::path ReaderScript() {
    const std::filesystem::path beside =
        std::filesystem::path(__FILE__).parent_path() / "pattern_block_reader.py";
    // An absolute __FILE__ already names the script, so no search is needed.
    if (beside.is_absolute()) {
        return beside;
    }
    std::error_code error;
    // A failure to read /proc/self/exe leaves the loop unentered and the relative path is
    // returned.
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error);
    // The walk stops at the root, where has_relative_path turns false; each step tries the
    // relative script path under the next folder up.
    while (!error && folder.has_relative_path()) {
        folder = folder.parent_path();
        if (std::filesystem::exists(folder / beside)) {
            return folder / beside;
        }
    }
    // Not found: the relative path, which python then resolves against the current folder.
    return beside;
}

// Runs the python reader on the block and returns everything it printed. Stderr is merged by 2>&1,
// so a failing reader's message ends up in the summary that the assertions print.
std::string RunReader(const std::filesystem::path& block) {
    const std::filesystem::path script = ReaderScript();
    // Single quotes keep paths with spaces as one argument each.
    const std::string command =
        "/usr/bin/python3 '" + script.string() + "' '" + block.string() + "' 2>&1";
    // pclose as the deleter closes the pipe and waits for the child on every return path.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) {
        // This text contains no expected line, so every later Has check fails and prints it.
        return "cannot run python";
    }
    std::string out;
    char buffer[4096];
    size_t read = 0;
    // fread returns 0 at end of output, which ends the loop; short reads are appended as they
    // come.
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        out.append(buffer, read);
    }
    return out;
}

// The required newline makes the expected text end where a printed line ends, so "steps 7" does
// not match "steps 70".
bool Has(const std::string& summary, const std::string& line) {
    return summary.find(line + "\n") != std::string::npos;
}

// The sample layer plus one object of every kind and a value in the data frame.
void BuildFullLayer(KLayer& layer) {
    // GetAtPoint(0) to (3) in GradeAndAnnotate need the first sample piece to have at least four
    // points.
    BuildSampleLayer(layer, 12, 3);
    KFrame* data = layer.GetDataFrame();
    auto* line = new KLine(0, 0, 10, 10);
    // Non-ASCII names check that the reader prints name text the same way the loader reads it
    // back, as the "object line 直线" check expects.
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
    // One measure and one value, matching the "object measure " and "value data 臀围" lines.
    data->AddMeasureData(new KMeasureData("腰围", kDataLength));
    data->AddData(new KData("臀围", kDataLength));
}

// Builds a list of count entries named 档0, 档1 and so on; count 0 gives an empty list.
std::unique_ptr<KSizeStepList> Steps(int count) {
    auto steps = std::make_unique<KSizeStepList>();
    for (int i = 0; i < count; ++i) {
        steps->push_back(std::make_unique<KData2>("档" + std::to_string(i), kDataLength));
    }
    return steps;
}

// Graded records with step lists, a graded piece holding a further one, and
// one annotation of every kind on the piece's corners.
void GradeAndAnnotate(KPattern& piece) {
    KPoint* a = piece.GetAtPoint(0);
    KPoint* b = piece.GetAtPoint(1);
    KPoint* c = piece.GetAtPoint(2);
    KPoint* d = piece.GetAtPoint(3);
    KMarkData& marks = piece.GetMarkData();
    // Two point records with two steps each: 4 of the 7 steps expected later.
    for (KPoint* point : {a, c}) {
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(point);
        record->SetDataList(Steps(2));
        marks.AddMPointData(std::move(record));
    }
    // One line record with three steps brings the step total to 2 + 2 + 3 = 7.
    auto line = std::make_unique<KMLineData>();
    line->SetPoint1(*a);
    line->SetPoint2(*b);
    line->SetDataList(Steps(3));
    marks.AddMLineData(std::move(line));
    // The frame record has no step list, so it adds to the frame count but never to the steps.
    auto frame = std::make_unique<KMFrameData>();
    frame->SetPoint(b, d);
    marks.AddMFrameData(std::move(frame));
    // The graded piece gets one outer flag, one net line, one text and one unite, which is the
    // "items 0 1 0 0 0 1 1 1" line checked later.
    auto graded = std::make_unique<KMarkEnding>();
    graded->SetName("放码片");
    auto flagShape = std::make_unique<KComline>();
    flagShape->m_x = {1, 2};
    flagShape->m_y = {3, 4};
    graded->AddOuterFlag(std::move(flagShape));
    graded->AddNetLine(std::make_unique<KPolyline>());
    auto label = std::make_unique<KText>();
    label->SetText("标注");
    graded->AddText(std::move(label));
    graded->AddUnite(std::make_unique<KPoint>(5, 6));
    auto further = std::make_unique<KMarkEnding>();
    further->SetName("下一片");
    // The nested piece counts once through FurtherEndings, giving "endings 1 1".
    graded->SetMarkingEnding2(std::move(further));
    marks.AddMarkEnding(std::move(graded));

    // One record of each of the nine annotation kinds, hence "annotations 1 1 1 1 1 1 1 1 1".
    KPatternData& notes = piece.GetPatternData();
    auto symbol = std::make_unique<KSymbolData>();
    symbol->SetShapeName("线");
    symbol->SetAnchor(a);
    symbol->SetSize(10);
    notes.AddSymbolData(std::move(symbol));
    auto net = std::make_unique<KNetData>();
    net->SetBasePoints(a, b);
    net->SetSpace(15);
    notes.AddNetData(std::move(net));
    auto inner = std::make_unique<KInnerFlag>(c);
    inner->InitFlagType(1);
    notes.AddInnerFlagData(std::move(inner));
    auto outer = std::make_unique<KOuterFlag>(d);
    outer->InitFlagType(1);
    notes.AddOuterFlagData(std::move(outer));
    auto flagLine = std::make_unique<KFlagLineData>();
    flagLine->AddEntry(nullptr, a, c);
    notes.AddFlagLineData(std::move(flagLine));
    auto pleate = std::make_unique<KPleateData>();
    for (KPoint* point : {a, c, b}) {
        pleate->AddElement(point);
    }
    notes.AddPleateData(std::move(pleate));
    auto ply = std::make_unique<KPlyData>();
    for (KPoint* point : {a, b, c, d}) {
        ply->AddElement(point);
    }
    notes.AddPlyData(std::move(ply));
    auto zhikou = std::make_unique<KZhiKouLineData>();
    zhikou->SetOutline(piece.GetAtOutline(0));
    zhikou->SetPoints(b, d);
    zhikou->SetWidth(-6);
    notes.AddZhiKouLineData(std::move(zhikou));
    auto shrink = std::make_unique<KShrinkData>();
    shrink->SetPoints(a, b);
    notes.AddShrinkData(std::move(shrink));
}

// The reader's line for one graded piece: the sizes of its eight lists.
std::string EndingLine(const KMarkEnding& ending) {
    // The eight counts must come in the same order as the reader prints them.
    std::string line = "ending " + ending.GetName() + " items";
    for (int count : {ending.GetInnerFlagCount(), ending.GetOuterFlagCount(),
                      ending.GetFlagLineCount(), ending.GetFillLineCount(),
                      ending.GetZhikouLineCount(), ending.GetNetLineCount(),
                      ending.GetTextCount(), ending.GetUniteCount()}) {
        line += " " + std::to_string(count);
    }
    return line;
}

// A null record or a record without a list counts as zero steps.
int StepCount(const KSizeStepRecord* record) {
    return record && record->GetDataList() ? static_cast<int>(record->GetDataList()->size()) : 0;
}

// Graded pieces nested below this one, at any depth.
int FurtherEndings(const KMarkEnding* ending) {
    // Each non-null child counts itself plus its own descendants. For the piece built above, only
    // the second slot is set, so the total is 1.
    int further = 0;
    for (const KMarkEnding* next : {ending->GetMarkingEnding1(), ending->GetMarkingEnding2()}) {
        further += next ? 1 + FurtherEndings(next) : 0;
    }
    return further;
}

// The reader's grading and annotation lines for a loaded piece.
std::string GradingLine(const KPattern& piece) {
    // For the graded piece this yields "grading 2 1 1 steps 7 endings 1 1". Computing it from the
    // loaded data also checks the ungraded pieces.
    const KMarkData& marks = piece.GetMarkData();
    int steps = 0;
    for (int i = 0; i < marks.GetMPointDataCount(); ++i) {
        steps += StepCount(marks.GetAtMPointData(i));
    }
    for (int i = 0; i < marks.GetMLineDataCount(); ++i) {
        steps += StepCount(marks.GetAtMLineData(i));
    }
    int further = 0;
    for (int i = 0; i < marks.GetMarkEndingCount(); ++i) {
        further += FurtherEndings(marks.GetAtMarkEnding(i));
    }
    return "grading " + std::to_string(marks.GetMPointDataCount()) + " " +
           std::to_string(marks.GetMLineDataCount()) + " " +
           std::to_string(marks.GetMFrameDataCount()) + " steps " + std::to_string(steps) +
           " endings " + std::to_string(marks.GetMarkEndingCount()) + " " +
           std::to_string(further);
}

// The nine counts follow the reader's printed order, one per annotation kind.
std::string AnnotationLine(const KPattern& piece) {
    const KPatternData& notes = piece.GetPatternData();
    std::string line = "annotations";
    for (int count : {notes.GetSymbolDataCount(), notes.GetNetDataCount(),
                      notes.GetInnerFlagDataCount(), notes.GetOuterFlagDataCount(),
                      notes.GetFlagLineDataCount(), notes.GetPleateDataCount(),
                      notes.GetPlyDataCount(), notes.GetZhiKouLineDataCount(),
                      notes.GetShrinkDataCount()}) {
        line += " " + std::to_string(count);
    }
    return line;
}

}  // namespace

TEST(PatternBlockReader, ReadsEveryByteAndAgreesWithTheLoader) {
    // The global system variable is copied here and written back after Load, so the test leaves it
    // as it found it.
    const KSystemVariable saved = *KGlobalData::GetSysVariable();
    InstalledFactory factory;
    KLayer layer;
    BuildFullLayer(layer);
    GradeAndAnnotate(*layer.GetAtPattern(0));
    const std::filesystem::path path = TestOutputDir() / "pattern_block_reader.dat";
    ASSERT_TRUE(KPatternFile::SaveAs(layer, path));
    // The "end" line must carry the file's exact size, which is how the test checks that the
    // reader consumed every byte.
    const std::string summary = RunReader(path);
    ASSERT_TRUE(Has(summary, "end " + std::to_string(std::filesystem::file_size(path))))
        << summary;

    KFile file;
    ASSERT_TRUE(file.Open(path));
    KLayer loaded;
    // Expected lines are built from the loaded layer, so the reader and the loader must agree
    // rather than match fixed values.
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
        // The parent index comes from FindPattern on the first parent frame cast to KPattern; a
        // parent that is not a KPattern casts to null.
        const int parent = loaded.FindPattern(dynamic_cast<KPattern*>(piece->GetParentFrame(0)));
        EXPECT_TRUE(Has(summary, "links " + piece->GetName() + " " +
                                     std::to_string(loaded.FindFrame(piece->GetTopFrame())) +
                                     " " + std::to_string(parent) + " -1"))
            << summary;
        // Apart from points and outlines, every list a piece's line reports is expected to be
        // empty.
        EXPECT_TRUE(Has(summary, "piece lists " + std::to_string(piece->GetPointCount()) +
                                     " 0 0 0 " + std::to_string(piece->GetOutlineCount()) +
                                     " 0 0 0 0 0"))
            << summary;
    }
    // Point records 2, line records 1, frame records 1, steps 2 + 2 + 3 = 7, and one ending with
    // one nested below it.
    EXPECT_TRUE(Has(summary, "grading 2 1 1 steps 7 endings 1 1")) << summary;
    EXPECT_TRUE(Has(summary, "annotations 1 1 1 1 1 1 1 1 1")) << summary;
    // Pattern 0 is the piece GradeAndAnnotate filled, so its first ending is the graded one.
    KMarkEnding* graded = loaded.GetAtPattern(0)->GetMarkData().GetAtMarkEnding(0);
    ASSERT_NE(graded, nullptr);
    ASSERT_NE(graded->GetMarkingEnding2(), nullptr);
    EXPECT_TRUE(Has(summary, "ending 放码片 items 0 1 0 0 0 1 1 1")) << summary;
    // Both the graded piece and its nested piece must have a line matching their loaded counts.
    for (const KMarkEnding* ending : {graded, graded->GetMarkingEnding2()}) {
        EXPECT_TRUE(Has(summary, EndingLine(*ending))) << summary;
    }
    // Every loaded piece, not only the graded one, must have matching grading and annotation
    // lines.
    for (int i = 0; i < loaded.GetPatternCount(); ++i) {
        EXPECT_TRUE(Has(summary, GradingLine(*loaded.GetAtPattern(i)))) << summary;
        EXPECT_TRUE(Has(summary, AnnotationLine(*loaded.GetAtPattern(i)))) << summary;
    }
    // The count of seam records the loader read must equal the reader's.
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
    // Dropping the final byte leaves the block one byte short of its complete form.
    bytes.pop_back();
    const std::filesystem::path path = TestOutputDir() / "pattern_block_reader_short.dat";
    ASSERT_TRUE(KFile(bytes).SaveAs(path));
    // rfind starting at 0 tests only for an "error " prefix, so the reader's first output must be
    // the error.
    EXPECT_EQ(RunReader(path).rfind("error ", 0), 0u);
}
