/*
 * Tests KDepartment saving one frame of a sample layer as a part file and loading it back. The
 * fixture copies the global system variables and restores them after each test, and SavePart runs
 * the configure-then-save sequence. Load puts a part into frame 0 of a layer, adding that frame
 * when the layer has none. Target serializes a small layer and its size table when made, so the
 * tests can check that refused loads change nothing. Two tests pass the saved bytes to xxd and
 * python3 through WriteOutput and RunCommand.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/testing/installed_factory.h"
#include "pattern/file/kpatternfile.h"
#include "pattern/model/kdepartment.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/testing/ksamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/testing/kallocationfailure.h"
#include "platform/testing/ktestoutput.h"

namespace {

class KDepartmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The system variables are global and one test writes into them, so a copy is kept for
        // TearDown to restore.
        m_saved = *KGlobalData::GetSysVariable();
        BuildSampleLayer(m_layer, 12, 2);
    }
    void TearDown() override { *KGlobalData::GetSysVariable() = m_saved; }

    // Sets layer, frame, size table and type, then saves; the default type 2 is the kind the
    // Python reader expects.
    std::string SavePart(KLayer& layer, KFrame* frame, int type = 2) {
        KDepartment part;
        part.SetLayer(&layer);
        part.SetFrame(frame);
        part.SetSizeTable(&m_table);
        part.SetDepartmentType(type);
        KFile file;
        EXPECT_EQ(part.SaveDepartment(&file), 1);
        return file.Bytes();
    }
    static std::string LayerBytes(const KLayer& layer) {
        KFile file;
        EXPECT_TRUE(KPatternFile::Save(layer, &file));
        return file.Bytes();
    }
    // A layer of three points and a size table to load parts into, and
    // whether they are as they were made.
    struct Target {
        // made is captured on construction, so AsMade tells whether the layer and table still
        // serialize exactly as they did then.
        Target() {
            BuildSampleLayer(layer, 3, 1);
            made = Bytes();
        }
        std::string Bytes() const {
            KFile file;
            table.Save(&file);
            return LayerBytes(layer) + file.Bytes();
        }
        bool AsMade() const { return Bytes() == made; }

        KLayer layer;
        KSizeTable table;
        std::string made;
    };
    // A fresh layer with one new frame, the part loaded into it.
    static int Load(const std::string& bytes, KLayer& layer, KSizeTable& table) {
        // Only an empty layer gets a new frame; otherwise the part goes into the existing frame 0,
        // which the appending test relies on.
        if (layer.GetFrameCount() == 0) {
            layer.AddFrame(std::make_unique<KFrame>());
        }
        KDepartment part;
        part.SetLayer(&layer);
        part.SetFrame(layer.GetAtFrame(0));
        part.SetSizeTable(&table);
        KFile file(bytes);
        return part.LoadDepartment(&file);
    }

    InstalledFactory m_factory;
    KSystemVariable m_saved;
    KLayer m_layer;
    KSizeTable m_table;
};

// Runs a shell command; its exit status and what it printed.
std::pair<int, std::string> RunCommand(const std::string& command) {
    std::string output;
    // stderr is merged into the captured text so that a failing command's message shows.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return {-1, output};
    }
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, n);
    }
    // pclose gives the wait status, which is 0 only when the command exited with 0.
    return {pclose(pipe), output};
}

// Writes the bytes to a file in the test output folder.
std::filesystem::path WriteOutput(const std::string& name, const std::string& bytes) {
    const auto dir = TestOutputDir();
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST_F(KDepartmentTest, HeaderStartsWithTheMagicAndCarriesNoPassword) {
    // The password field gets known text and the reserved field gets sevens, so the checks below
    // can tell whether either reaches the file.
    std::memcpy(KGlobalData::GetSysVariable()->Password().data(), "secret", 6);
    KGlobalData::GetSysVariable()->Reserved().fill(7);
    const std::string bytes = SavePart(m_layer, m_layer.GetAtFrame(0));
    const auto part = WriteOutput("header.part", bytes);
    const auto [status, dump] = RunCommand("xxd -l 10 '" + part.string() + "'");
    EXPECT_EQ(status, 0) << dump;
    EXPECT_EQ(dump, "00000000: 4445 5041 5254 4d45 4e54                 DEPARTMENT\n");
    // Twenty bytes, starting after the ten-byte magic and twelve more bytes, must be zero despite
    // the sevens in the reserved field.
    EXPECT_EQ(bytes.substr(10 + 12, 20), std::string(20, '\0'));
    EXPECT_EQ(bytes.find("secret"), std::string::npos);
}

TEST_F(KDepartmentTest, RoundTripIsByteIdenticalAndCarriesTheDesign) {
    const std::string bytes = SavePart(m_layer, m_layer.GetAtFrame(0));
    KLayer fresh;
    KSizeTable table;
    ASSERT_EQ(Load(bytes, fresh, table), 1);
    const KFrame* source = m_layer.GetAtFrame(0);
    const KFrame* loaded = fresh.GetAtFrame(0);
    EXPECT_EQ(loaded->GetPointCount(), source->GetPointCount());
    EXPECT_EQ(fresh.GetDataFrame()->GetPointCount(), m_layer.GetDataFrame()->GetPointCount());
    EXPECT_EQ(fresh.GetDataFrame()->GetSourceCount(), m_layer.GetDataFrame()->GetSourceCount());
    EXPECT_EQ(SavePart(fresh, fresh.GetAtFrame(0)), bytes);
    fresh.CreateAll(nullptr);
}

TEST_F(KDepartmentTest, LoadingAppendsToAFrameThatListsObjects) {
    const std::string bytes = SavePart(m_layer, m_layer.GetAtFrame(0));
    KLayer target;
    KSizeTable table;
    BuildSampleLayer(target, 3, 0);
    KFrame* frame = target.GetAtFrame(0);
    KPoint* first = frame->GetAtPoint(0);
    const int before = frame->GetPointCount();
    ASSERT_EQ(Load(bytes, target, table), 1);
    // Loading appends: the frame's first point stays the same, and the count grows by the saved
    // frame's points.
    EXPECT_EQ(frame->GetAtPoint(0), first);
    EXPECT_EQ(frame->GetPointCount(), before + m_layer.GetAtFrame(0)->GetPointCount());
    target.CreateAll(nullptr);
}

TEST_F(KDepartmentTest, ObjectListPartCarriesOnlyTheSizeTable) {
    const std::string bytes = SavePart(m_layer, m_layer.GetAtFrame(0), 4);
    KFile table;
    m_table.Save(&table);
    // Type 4 writes the ten-byte magic, 32 header bytes, one 4-byte field and the size table; the
    // Python reader also reads a 4-byte kind at offset 42.
    EXPECT_EQ(bytes.size(), 10 + 32 + 4 + table.Bytes().size());
    KLayer fresh;
    KSizeTable loaded;
    EXPECT_EQ(Load(bytes, fresh, loaded), 1);
    EXPECT_EQ(fresh.GetDataFrame()->GetPointCount(), 0);
}

TEST_F(KDepartmentTest, SavingIsRefusedWithoutSomethingToSave) {
    KDepartment part;
    // Saving is refused with no layer, with a piece as the frame and with an empty frame. A frame
    // with objects is accepted, but saving still fails without a size table and writes nothing.
    EXPECT_EQ(part.CanSaveDepartment(), 0);
    part.SetLayer(&m_layer);
    part.SetFrame(m_layer.GetAtPattern(0));
    EXPECT_EQ(part.CanSaveDepartment(), 0);  // a piece
    KFrame empty;
    part.SetFrame(&empty);
    EXPECT_EQ(part.CanSaveDepartment(), 0);
    part.SetFrame(m_layer.GetAtFrame(0));
    EXPECT_EQ(part.CanSaveDepartment(), 1);
    KFile file;
    EXPECT_EQ(part.SaveDepartment(&file), 0);  // no size table
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST_F(KDepartmentTest, BadMagicAndEveryTruncationLeaveTheTargetAsItWas) {
    const std::string bytes = SavePart(m_layer, m_layer.GetAtFrame(0));
    Target target;
    std::string wrong = bytes;
    wrong[0] = 'X';
    // Only the first byte differs from a valid part. That part, and every shorter prefix down to
    // the empty one, must be refused, and the target must be unchanged afterwards.
    EXPECT_EQ(Load(wrong, target.layer, target.table), 0);
    for (size_t length = 0; length < bytes.size(); ++length) {
        ASSERT_EQ(Load(bytes.substr(0, length), target.layer, target.table), 0) << length;
    }
    EXPECT_TRUE(target.AsMade());
}

// Running out of memory while a part loads is not the file's fault: the
// load lets std::bad_alloc out, never answers a damaged file, and the target
// layer, its frames and the size table stay as they were.
TEST_F(KDepartmentTest, RunningOutOfMemoryIsNoDamagedFileAndChangesNothing) {
    if (!KAllocationFailure::Available()) {
        GTEST_SKIP() << "memory cannot be made to run out here";
    }
    const std::string bytes = SavePart(m_layer, m_layer.GetAtFrame(0));
    Target target;
    size_t loading = 0;
    {
        // A separate target counts the allocations of a successful load, so the real target stays
        // as it was made.
        Target probe;
        loading = CountAllocations([&] { ASSERT_EQ(Load(bytes, probe.layer, probe.table), 1); });
    }
    ASSERT_GT(loading, 100u);
    // The last few may lie past the end of this load, which the layer's
    // history of adds makes a little shorter: such a load completes, and
    // the target then holds the part, so the sweep's check ends there.
    size_t refused = 0;
    bool completed = false;
    SweepAllocationFailures(
        loading, loading,
        [&] {
            try {
                return Load(bytes, target.layer, target.table);
            } catch (const std::bad_alloc&) {
                // A bad_alloc becomes -1, distinct from 0 for a damaged file and 1 for a loaded
                // part.
                return -1;
            }
        },
        [&](int loaded) {
            ASSERT_NE(loaded, 0);  // never a damaged file
            completed = completed || loaded == 1;
            // Once a load completes the target holds the part, so the check for an unchanged
            // target stops there.
            if (completed) {
                return;
            }
            ++refused;
            EXPECT_TRUE(target.AsMade());
        });
    // At most 20 failure points may lie past the load's end; with 150 allocations, at least 130
    // runs must be refusals.
    EXPECT_GE(refused + 20, loading);
}

// The script checks the magic, requires the kind at offset 42 to be 2 and bounds the next block
// length. After the last length-prefixed DEPARTMENT marker it reads two runs of ten index lists,
// each a count and then that many ints no lower than -1, with a zero int between the runs. It then
// expects four zero ints, a zero byte and a zero int, ending exactly at the end of the file.
constexpr const char* kReader = R"py(
import struct, sys
data = open(sys.argv[1], 'rb').read()
assert data[:10] == b'DEPARTMENT'
pos = 42
(kind,) = struct.unpack_from('<i', data, pos); pos += 4
assert kind == 2, kind
(block,) = struct.unpack_from('<i', data, pos)
assert 4 <= block <= len(data) - pos, block
marker = struct.pack('<i', 10) + b'DEPARTMENT'
pos = data.rindex(marker) + len(marker)
def lists(pos):
    for _ in range(10):
        (n,) = struct.unpack_from('<i', data, pos); pos += 4
        idx = struct.unpack_from('<%di' % n, data, pos); pos += 4 * n
        assert all(i >= -1 for i in idx)
    return pos
pos = lists(pos)
assert struct.unpack_from('<i', data, pos) == (0,); pos += 4
pos = lists(pos)
assert struct.unpack_from('<iiii', data, pos) == (0, 0, 0, 0); pos += 16
assert data[pos] == 0; pos += 1
assert struct.unpack_from('<i', data, pos) == (0,); pos += 4
assert pos == len(data), (pos, len(data))
print('ok')
)py";

TEST_F(KDepartmentTest, PythonStructReaderParsesThePart) {
    const std::string bytes = SavePart(m_layer, m_layer.GetAtFrame(0));
    const auto part = WriteOutput("sample.part", bytes);
    const auto script = WriteOutput("read_part.py", kReader);
    const auto [status, output] =
        RunCommand("/usr/bin/python3 '" + script.string() + "' '" + part.string() + "'");
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "ok\n");
}

}  // namespace
