#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/testing/installed_factory.h"
#include "pattern/file/kpatternenvelope.h"
#include "pattern/model/klayer.h"
#include "pattern/testing/ksamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/testing/ktestoutput.h"

namespace {

int32_t WordAt(const std::string& bytes, size_t at) {
    int32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

void PutWord(std::string& bytes, size_t at, int32_t word) {
    std::memcpy(bytes.data() + at, &word, sizeof word);
}

// Keeps the process-wide header as it was; loading writes it.
class KPatternEnvelopeTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = *KGlobalData::GetSysVariable(); }
    void TearDown() override { *KGlobalData::GetSysVariable() = m_saved; }

    // A sample layer and a two-by-two size table in the envelope.
    static std::string Sample() {
        KLayer layer;
        BuildSampleLayer(layer, 12, 2);
        KSizeTable table;
        table.SetTableName("号型表");
        table.GetSizeGroup().AddRow(KSizeRow("胸围"));
        table.GetSizeGroup().AddRow(KSizeRow("腰围"));
        table.GetSizeGroup().AddCol(KSizeCol("165"));
        table.GetSizeGroup().AddCol(KSizeCol("170"));
        table.GetSizeGroup().SetData(1L, 1L, "76");
        KFile file;
        EXPECT_TRUE(KPatternEnvelope::Write(file, layer, &table));
        return file.Bytes();
    }

    static bool Read(const std::string& bytes, KLayer& layer, KSizeTable& table) {
        KFile file(bytes);
        return KPatternEnvelope::Read(file, layer, table, std::string());
    }

    InstalledFactory m_factory;
    KSystemVariable m_saved;
};

// Also run by ctest ahead of the outside struct reader, which checks the file
// it leaves at PATTERN_ENVELOPE_SAMPLE.
TEST_F(KPatternEnvelopeTest, WritesSample) {
    const std::string bytes = Sample();
    ASSERT_GT(bytes.size(), 8u);
    const int32_t first = WordAt(bytes, 0);
    ASSERT_GT(first, 0);
    ASSERT_LT(static_cast<size_t>(first) + 4, bytes.size());
    EXPECT_EQ(WordAt(bytes, static_cast<size_t>(first)), static_cast<int32_t>(bytes.size()) - first);
    EXPECT_EQ(bytes.substr(4, 7), "DRAFTOR");
    if (const char* sample = std::getenv("PATTERN_ENVELOPE_SAMPLE")) {
        KFile out(bytes);
        ASSERT_TRUE(out.SaveAs(sample));
    }
}

// The length words are skipped, not trusted: a read with wrong ones writes
// the same bytes again.
TEST_F(KPatternEnvelopeTest, ReadsWhatItWroteWhateverTheLengthWordsSay) {
    const std::string bytes = Sample();
    std::string odd = bytes;
    PutWord(odd, 0, 12345);
    PutWord(odd, static_cast<size_t>(WordAt(bytes, 0)), -7);
    KLayer layer;
    KSizeTable table;
    ASSERT_TRUE(Read(odd, layer, table));
    EXPECT_EQ(table.GetSizeGroup().GetData(1L, 1L), "76");
    KFile again;
    ASSERT_TRUE(KPatternEnvelope::Write(again, layer, &table));
    EXPECT_EQ(again.Bytes(), bytes);
}

TEST_F(KPatternEnvelopeTest, DamagedEnvelopesFail) {
    const std::string bytes = Sample();
    const size_t second = static_cast<size_t>(WordAt(bytes, 0));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated layer", bytes.substr(0, second / 2)},
        {"no size table", bytes.substr(0, second + 4)},
        {"truncated size table", bytes.substr(0, bytes.size() - 6)},
        {"bad table tag", bytes.substr(0, second + 12) + std::string(bytes.size() - second - 12, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KLayer layer;
        KSizeTable table;
        EXPECT_FALSE(Read(c.bytes, layer, table));
    }
}

// A null size table writes an empty one, which reads back empty.
TEST_F(KPatternEnvelopeTest, NullSizeTableWritesAnEmptyOne) {
    KLayer layer;
    BuildSampleLayer(layer, 3, 1);
    KFile file;
    ASSERT_TRUE(KPatternEnvelope::Write(file, layer, nullptr));
    KLayer read;
    KSizeTable table;
    table.SetTableName("旧");
    ASSERT_TRUE(Read(file.Bytes(), read, table));
    EXPECT_NE(table.IsEmpty(), 0);
    EXPECT_EQ(table.GetTableName(), "");
}

}  // namespace

namespace {

// Saved to a file the envelope streams its layer block out in pieces and
// writes the block's length word last: the file holds the bytes Write gives
// in memory, for a layer within one piece and one of several; a save that
// fails after pieces went out leaves the old file and no temporary file.
TEST_F(KPatternEnvelopeTest, SavedToAFileAsInMemory) {
    for (const int points : {12, 20000}) {
        KLayer layer;
        BuildSampleLayer(layer, points, 2);
        KSizeTable table;
        table.GetSizeGroup().AddCol(KSizeCol("170"));
        KFile memory;
        ASSERT_TRUE(KPatternEnvelope::Write(memory, layer, &table));
        const std::filesystem::path folder =
            TestOutputDir() / ("envelope_" + std::to_string(points));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / "layer.kpd";
        ASSERT_TRUE(KPatternEnvelope::SaveAs(path, layer, &table)) << points;
        KFile disk;
        ASSERT_TRUE(disk.Open(path));
        EXPECT_TRUE(disk.Bytes() == memory.Bytes()) << points;

        layer.SetName("\xF0\x9F\x98\x80");  // no GBK form, written after the tables
        EXPECT_FALSE(KPatternEnvelope::SaveAs(path, layer, &table)) << points;
        KFile kept;
        ASSERT_TRUE(kept.Open(path));
        EXPECT_TRUE(kept.Bytes() == memory.Bytes()) << points;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                std::filesystem::directory_iterator()),
                  1)
            << points;
    }
}

}  // namespace
