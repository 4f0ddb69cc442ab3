/*
 * Checks the layer file format and the undo snapshots kept over a layer. Saved and Hex turn a
 * layer into bytes and a readable hex string. OldFile rebuilds one-bed records as older versions
 * wrote them, so each version gate can be checked on load. The layer tests cover byte-exact round
 * trips, failed loads that leave the target layer as it was, the short record form, and a
 * spreadsheet summary; some written files are also walked by an external Python checker. The undo
 * tests drive KMUndoManage over one owned layer slot, whose pointer it swaps on undo and redo.
 */
#include "marker/model/layer/kmlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/model/values/klenunit.h"
#include "marker/model/layer/kmundomanage.h"
#include "marker/testing/kmrunpython.h"
#include "marker/testing/kmsamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/testing/kreadfilebytes.h"
#include "platform/testing/kzerofilledtails.h"
#include "platform/testing/ktestoutput.h"

namespace {

// Saves into a fresh KFile and returns the written bytes. A failed save is marked as a test
// failure without stopping, so callers still get whatever was written.
std::string Saved(const KMLayer& layer) {
    KFile file;
    EXPECT_TRUE(layer.Save(&file));
    return file.Bytes();
}

std::string Hex(const std::string& bytes) {
    // Writes two lowercase digits per byte, high nibble first, so byte 0x4b becomes "4b".
    // Iterating as unsigned char keeps bytes above 127 from giving a negative index.
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A layer record of one empty bed in the form a program of that version
// wrote, after the header and an empty placement list.
std::string OldFile(double version) {
    KFile f;
    // The magic is length-prefixed text, seven bytes in all. The layer tests below rely on that
    // when they patch it or skip it.
    f.WriteText("Kmd");
    f.WriteDouble(version);
    f.WriteInt(0);                                   // placement records
    f.WriteText("毫米");
    f.WriteText("旧层");
    f.WriteInt(0);
    f.WriteInt(0);
    f.WriteInt(0);
    f.WriteInt(1);                                   // one bed
    KMBedInfo().Save(&f);
    f.WriteText("布");
    f.WriteText("面料");
    for (double v : {1500.0, 0.0, 0.0}) f.WriteDouble(v);
    f.WriteInt(0);
    for (double v : {0.0, 0.0, 25.0, 35.0}) f.WriteDouble(v);
    // Each version test below is a gate. The loader must read the field only from that version on,
    // so a version 2 file yields one X sub-stripe and a version 1 file yields none.
    if (version >= 2) {
        f.WriteInt(1);                               // one X sub-stripe
        f.WriteDouble(4);
        f.WriteInt(0xFF);
        f.WriteInt(0);
    }
    if (version >= 7) {
        f.WriteDouble(150);
        f.WriteDouble(0.05);
    }
    KPutOutControl().Save(&f);
    // Both branches must load as a single X split of 300, because OldVersions expects exactly that
    // at every version.
    if (version >= 5) {
        f.WriteInt(1);
        f.WriteDouble(300);
        f.WriteInt(0);
    } else {
        f.WriteInt(2);                               // the old form: one value
        f.WriteDouble(300);
        f.WriteInt(0);
    }
    f.WriteInt(0);                                   // files
    f.WriteInt(0);                                   // groups
    KArrangeInfo().Save(&f);
    // The marking mode appears from version 3 and the back-bed word from version 6. Without these
    // gates, the later versions would leave bytes unread and fail the Remaining check.
    if (version >= 3) f.WriteInt(2);                 // marking mode
    if (version >= 6) f.WriteInt(0);                 // no back bed
    return f.Bytes();
}

TEST(KMLayerTest, AnEmptyLayer) {
    const KMLayer layer;
    const std::string bytes = Saved(layer);
    // The expected hex fixes the whole record of a default layer, so any change to a default or to
    // the field order shows up here.
    EXPECT_EQ(Hex(bytes),
              "030000004b6d64" "000000000000" "1c40" "00000000"
              "04000000bac1c3d7" "06000000c5c5c1cfb2e3" "ffffffff" "000000000000000000000000");
    // A magic with length word 4 fails at once and changes nothing.
    KMLayer kept;
    kept.Add(std::make_unique<KMBed>());
    // Swaps the seven-byte magic for a length word of 4 followed by four bytes. The load must stop
    // at position 4, right after the length word, before it reads any text or touches the existing
    // bed.
    KFile four(std::string("\x04\0\0\0Kmd\0", 8) + bytes.substr(7));
    EXPECT_FALSE(kept.Load(&four));
    EXPECT_EQ(kept.GetCount(), 1);
    EXPECT_EQ(four.GetPosition(), 4u);
}

TEST(KMLayerTest, RoundTripsAndRefusesDamage) {
    const auto layer = kmsample::SampleLayer();
    const std::string bytes = Saved(*layer);
    KMLayer read;
    KFile in(bytes);
    // Loading the sample must consume every byte, and saving the loaded layer must give back the
    // same bytes.
    ASSERT_TRUE(read.Load(&in));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(Saved(read), bytes);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetSelBedIndex(), 1);
    const KMBed* bed = read.GetAt(0);
    ASSERT_NE(bed->GetBackBed(), nullptr);
    // After loading, arranged piece 0 points back at the bed's first piece, while arranged piece 4
    // has no source.
    EXPECT_EQ(bed->GetArrange()[0]->GetSrcMarkEnding(), bed->FindFMarkEnding(0));
    EXPECT_EQ(bed->GetArrange()[4]->GetSrcMarkEnding(), nullptr);
    EXPECT_EQ(bed->ComputerAPieceCount(), 4);

    // Every truncated copy fails and leaves the layer as it was.
    KMLayer kept;
    kept.SetName("kept");
    kept.Add(std::make_unique<KMBed>());
    const std::string before = Saved(kept);
    // Cutting every 97 bytes keeps the loop short yet still lands inside many different fields.
    // Cut 0 covers an empty file.
    for (size_t cut = 0; cut < bytes.size(); cut += 97) {
        KFile shortFile(bytes.substr(0, cut));
        EXPECT_FALSE(kept.Load(&shortFile)) << cut;
        EXPECT_EQ(Saved(kept), before) << cut;
    }
    // So does every copy whose body was zeroed at its full length (what an
    // interrupted write can leave), and one with bytes after the layer.
    std::vector<std::pair<size_t, std::string>> zeroedCopies = ZeroFilledTails(bytes);
    zeroedCopies.emplace_back(bytes.size(), bytes + std::string(4, '\0'));
    for (const auto& [from, zeroed] : zeroedCopies) {
        KFile zeroedFile(zeroed);
        EXPECT_FALSE(kept.Load(&zeroedFile)) << from;
        EXPECT_EQ(Saved(kept), before) << from;
    }
    // A stored selection beyond the beds selects the first; a source index
    // beyond the pieces reads as none.
    KMLayer one;
    one.Add(kmsample::SampleBed("床", false));
    // Selection 5 with only one bed is saved unchanged, and the load turns it into 0.
    one.SetSelBed(5);
    std::string damaged = Saved(one);
    KMLayer fixed;
    KFile fixedIn(damaged);
    ASSERT_TRUE(fixed.Load(&fixedIn));
    EXPECT_EQ(fixed.GetSelBedIndex(), 0);
}

TEST(KMLayerTest, OlderVersionsLoadWithTheirGates) {
    for (double version : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}) {
        KMLayer layer;
        KFile in(OldFile(version));
        ASSERT_TRUE(layer.Load(&in)) << version;
        EXPECT_EQ(in.Remaining(), 0u) << version;
        ASSERT_EQ(layer.GetCount(), 1);
        const KMBed* bed = layer.GetAt(0);
        EXPECT_EQ(bed->GetMaterial().GetMatName(), "布");
        EXPECT_EQ(bed->GetMaterial().GetXSubStripCount(), version >= 2 ? 1 : 0) << version;
        EXPECT_EQ(bed->GetMaterial().GetGramWeight(), version >= 7 ? 150 : 0) << version;
        EXPECT_EQ(bed->GetMarkMode(), version >= 3 ? 2 : 0) << version;
        EXPECT_EQ(bed->GetSplitGrid().GetXSplitCount(), 1) << version;
        EXPECT_EQ(bed->GetSplitGrid().GetAtXSplit(0), 300) << version;
        EXPECT_EQ(layer.GetName(), "旧层");
    }
    for (double version : {0.5, 1.5}) {
        KMLayer layer;
        KFile in(OldFile(version));
        EXPECT_FALSE(layer.Load(&in)) << version;
    }
}

TEST(KMLayerTest, ShortForm) {
    const auto layer = kmsample::SampleLayer();
    KMLayer::CleverData records;
    layer->ClollectMINFO(records);
    // The sample layer gives ten records. Below, SaveMINFO consumes them and leaves the vector
    // empty.
    ASSERT_EQ(records.size(), 10u);
    EXPECT_EQ(records[1].x, 60000);
    EXPECT_EQ(records[0].width, 40000);
    KFile out;
    ASSERT_TRUE(layer->SaveMINFO(&out, records));
    EXPECT_TRUE(records.empty());
    // Width twice, equal.
    const std::string& bytes = out.Bytes();
    int32_t first = 0, again = 0;
    // The offset 7 + 8 + 4 skips the length-prefixed magic (4 + 3 bytes), the 8-byte version
    // double and the 4-byte count word, the same layout OldFile writes. The second width sits 26
    // bytes later. memcpy avoids an unaligned read.
    std::memcpy(&first, bytes.data() + 7 + 8 + 4, 4);
    std::memcpy(&again, bytes.data() + 7 + 8 + 4 + 26, 4);
    EXPECT_EQ(first, again);

    KMLayer scratch;
    scratch.Add(std::make_unique<KMBed>());
    KMLayer::CleverData read;
    KFile in(bytes);
    // LoadMINFO empties the target layer's beds, going from one bed to none, and refills the
    // record vector.
    ASSERT_TRUE(scratch.LoadMINFO(&in, read));
    EXPECT_EQ(scratch.GetCount(), 0);
    ASSERT_EQ(read.size(), 10u);
    EXPECT_EQ(read[1].x, 60000);
    KMLayer untouched;
    untouched.Add(std::make_unique<KMBed>());
    // The magic "Kmx" does not match, so the load fails and the existing bed stays.
    KFile wrong(std::string("\x03\0\0\0Kmx", 7));
    EXPECT_FALSE(untouched.LoadMINFO(&wrong, read));
    EXPECT_EQ(untouched.GetCount(), 1);
}

TEST(KMLayerTest, PythonWalksTheWholeFile) {
    const auto layer = kmsample::SampleLayer();
    const std::filesystem::path path = TestOutputDir() / "vzlay-sample.kmd";
    KFile file;
    ASSERT_TRUE(layer->Save(&file));
    ASSERT_TRUE(file.SaveAs(path));
    // The path is wrapped in single quotes for the script's command line. The walker prints one
    // line per item, and the checks look for fixed blocks within that output.
    const std::string walk = kmsample::RunPython(VZ_LAY_KMD_CHECK, "'" + path.string() + "'");
    EXPECT_NE(walk.find("version 7.0\nrecords 10\nunit 毫米\nlayer 排料层\nselected 1\nbeds 2\n"),
              std::string::npos)
        << walk;
    EXPECT_NE(walk.find("group source 0 split 0 pieces 1\n"), std::string::npos) << walk;
    // A source of -1 is how the walker shows a group that has no source piece.
    EXPECT_NE(walk.find("group source -1 split 0 pieces 1\n"), std::string::npos) << walk;
    EXPECT_NE(walk.find("group source 1 split 1 pieces 1\n"), std::string::npos) << walk;
    EXPECT_NE(walk.find("back bed\nbed 背景\n"), std::string::npos) << walk;
    EXPECT_NE(walk.find("      piece 内 size M\n"), std::string::npos) << walk;  // a variant's variant
    EXPECT_NE(walk.find("splits 1 1\nfiles 1\nfile 衬衫 id 1\n"), std::string::npos) << walk;
}

TEST(KMLayerTest, SpreadsheetSummary) {
    KMLayer empty;
    KMExcelData none;
    // A layer with no beds produces no summary.
    EXPECT_FALSE(empty.CreateExcelDataINFO(none));

    const auto layer = kmsample::SampleLayer();
    layer->SetSelBed(0);
    const KLenUnit centimetre(1, "厘米", 1.0);
    KMExcelData data;
    ASSERT_TRUE(layer->CreateExcelDataINFO(data, &centimetre));
    EXPECT_EQ(data.styleName, "衬衫");
    EXPECT_EQ(data.unitName, "厘米");
    EXPECT_DOUBLE_EQ(data.material.GetMatWidth(), 144);
    ASSERT_EQ(data.sizes.size(), 2u);
    EXPECT_EQ(data.sizes[1]->sizeName, "M");
    const KArrangeInfo& info = layer->GetAt(0)->GetArrangeInfo();
    // The expected weight is the arrange length times 0.001, times the width times 0.001, times
    // 200. For example, 1000 by 1000 gives 1 × 1 × 200 = 200.
    EXPECT_NEAR(data.weight, info.GetLenA() * 0.001 * info.GetWidthA() * 0.001 * 200, 1e-6);

    const std::filesystem::path path = TestOutputDir() / "vzlay-summary.dat";
    KFile out;
    ASSERT_TRUE(KMLayer::SaveEXCELINFO(&out, data));
    ASSERT_TRUE(out.SaveAs(path));
    KMExcelData read;
    KFile in(out.Bytes());
    ASSERT_TRUE(KMLayer::LoadEXCELINFO(&in, read));
    KFile again;
    KMLayer::SaveEXCELINFO(&again, read);
    // Save, load and save again must give identical bytes.
    EXPECT_EQ(again.Bytes(), out.Bytes());
    // Freeing the size entries empties the list, so the same object can take the truncated load
    // below.
    KMLayer::DestoryExcelDataINFO(read);
    EXPECT_TRUE(read.sizes.empty());
    KFile cut(out.Bytes().substr(0, out.Bytes().size() - 1));
    EXPECT_FALSE(KMLayer::LoadEXCELINFO(&cut, read));

    const std::string walk =
        kmsample::RunPython(VZ_LAY_KMD_CHECK, "--summary '" + path.string() + "'");
    EXPECT_NE(walk.find("style 衬衫\nbed 床一\nunit 厘米\nfabric 材料\nwidth 144\nlength 2000\n"),
              std::string::npos)
        << walk;
    EXPECT_NE(walk.find("size 1 S "), std::string::npos) << walk;
}

TEST(KMUndoManageTest, SnapshotsMoveWithoutCopying) {
    std::unique_ptr<KMLayer> slot = std::make_unique<KMLayer>();
    KMUndoManage undo(&slot);
    EXPECT_FALSE(undo._CanUndo());
    // Eleven snapshots are taken, named v0 to v10. Only ten undos are then possible, and the last
    // one lands on v1, not v0.
    for (int i = 0; i < 11; ++i) {
        slot->SetName("v" + std::to_string(i));
        undo._AddTail();
    }
    int count = 0;
    while (undo._CanUndo()) {
        undo._Undo();
        ++count;
    }
    EXPECT_EQ(count, 10);
    EXPECT_EQ(slot->GetName(), "v1");
    for (int i = 0; i < 10; ++i) undo._Redo();
    EXPECT_FALSE(undo._CanRedo());

    KMUndoManage fresh(&slot);
    fresh._AddTail();
    KMLayer* current = slot.get();
    // Undo puts a different object into the slot and redo puts the very same object back. This
    // shows that snapshots move in and out of the slot rather than being copied.
    fresh._Undo();
    EXPECT_NE(slot.get(), current);
    fresh._Redo();
    EXPECT_EQ(slot.get(), current);  // the same object back
    fresh._Undo();
    // A new snapshot taken after an undo drops the pending redo.
    fresh._AddTail();
    EXPECT_FALSE(fresh._CanRedo());
    fresh._RemoveAll();
    EXPECT_FALSE(fresh._CanUndo());
}

TEST(KMUndoManageTest, AutosaveOfTheNewestSnapshot) {
    std::unique_ptr<KMLayer> slot = kmsample::SampleLayer();
    KMUndoManage undo(&slot);
    const std::filesystem::path folder = TestOutputDir() / "vzlay-autosave";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "auto.kmd";
    // Removing any file left by an earlier run makes the exists check reflect this run only.
    std::filesystem::remove(path);
    EXPECT_FALSE(undo.Save(path));  // no snapshot: nothing written
    EXPECT_FALSE(std::filesystem::exists(path));
    undo._AddTail();
    ASSERT_TRUE(undo.Save(path));
    KFile file;
    ASSERT_TRUE(file.Open(path));
    KMLayer loaded;
    ASSERT_TRUE(loaded.Load(&file));
    // The slot still holds the snapshotted layer, so the file must save byte-for-byte like it.
    EXPECT_EQ(Saved(loaded), Saved(*slot));

    // A failed save keeps the previous file.
    const std::string old = ReadFileBytes(path);
    // A missing subfolder makes the save fail, and the earlier autosave must stay byte-identical.
    EXPECT_FALSE(undo.Save(folder / "missing" / "auto.kmd"));
    EXPECT_EQ(ReadFileBytes(path), old);
}

}  // namespace
