/*
 * Checks the print queue object in five ways: its defaults when no settings file exists, the byte
 * layout of the settings file it saves and reads back, how it reads an older and shorter file, its
 * page counts against a saved plotter profile list, and how its job list holds references to print
 * files. Each test makes the queue through the fixture's Create helper. Own reaches the
 * implementation class for members the interface lacks, such as SaveSetting and GetPoltArray.
 * Settings and profiles are written to the paths the server reads, so a queue created after the
 * write picks them up when it is made.
 */
#include "plotserver/tests/plottestsupport.h"

#include "platform/file/kfile.h"
#include "plotserver/server/iprintmanage.h"
#include "plotserver/settings/poltobjectarray.h"

namespace {

class PrintManageTest : public PlotServerTest {
protected:
    // Returns a new queue holding one reference, which the caller must Release.
    IIPrintManage* NewQueue() { return Create<IIPrintManage>(CLSID_IPrintManage); }
    // Casts the interface pointer to the implementation class, so it must be given a queue made by
    // NewQueue.
    IPrintManage& Own(IIPrintManage* queue) { return *dynamic_cast<IPrintManage*>(queue); }

    // Saves a profile list with one plotter, a 500 by 1000 page and a minimum font size of 6.7,
    // and selects index `current`. The queue later reports that minimum as 6, the whole part.
    void WriteProfiles(int current) {
        PoltObjectArray list;
        PoltObject plotter;
        plotter.DeviceName = "HPGL";
        plotter.SetPageSize(500, 1000);
        plotter.SetFontSizeMin(6.7);
        list.Add(plotter);
        list.SetCurrent(current);
        ASSERT_TRUE(list.SaveFile());
    }
};

}  // namespace

// With no settings or profile files, the queue reports scale 1, offsets of 20, font size 16, fixed
// font on, no current plotter (-1), a 100 by 100 page and a minimum font size of 4.
TEST_F(PrintManageTest, DefaultsWithoutSettingsFiles) {
    IIPrintManage* queue = NewQueue();
    double scale = 0;
    int32_t x = 0, y = 0, size = 0, fixed = 0, current = 0, length = 0, width = 0, minimum = 0;
    queue->get_Scale(&scale);
    queue->get_XOffset(&x);
    queue->get_YOffset(&y);
    queue->get_FontSize(&size);
    queue->get_FontFixed(&fixed);
    queue->GetCurrPOLT(&current);
    queue->GetPage(&length, &width);
    queue->get_FontSizeMin(&minimum);
    EXPECT_EQ(scale, 1.0);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(size, 16);
    EXPECT_EQ(fixed, 1);
    EXPECT_EQ(current, -1);
    EXPECT_EQ(length, 100);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(minimum, 4);
    IIPrintFile* file = Create<IIPrintFile>(CLSID_IPrintFile);
    // Both counts start at 7, so the check below cannot pass on values GetPageNum left untouched.
    int32_t numx = 7, numy = 7;
    EXPECT_EQ(queue->GetPageNum(file, &numx, &numy), S_OK);
    EXPECT_EQ(numx + numy, 0);
    // A null length pointer is rejected with E_POINTER.
    EXPECT_EQ(queue->GetPage(nullptr, &width), E_POINTER);
    file->Release();
    queue->Release();
}

// The saved file is an 11-byte tag, two doubles (version 2.0, then scale) and six int32 values.
// The y offset and the font size each appear twice.
TEST_F(PrintManageTest, SettingsFileIsFiftyOneBytesAndReadsBack) {
    IIPrintManage* queue = NewQueue();
    queue->put_Scale(0.8);
    queue->put_XOffset(30);
    queue->put_YOffset(40);
    queue->put_FontSize(24);
    queue->put_FontFixed(0);
    ASSERT_TRUE(Own(queue).SaveSetting());
    queue->Release();

    const std::string bytes = ReadAll(IPrintManage::SettingPath());
    // 11 + 2 × 8 + 6 × 4 = 51 bytes.
    ASSERT_EQ(bytes.size(), 51u);
    KFile expected;
    expected.WriteBytes("PoltManager", 11);
    expected.WriteDouble(2.0);
    expected.WriteDouble(0.8);
    for (int32_t value : {30, 40, 40, 24, 24, 0}) expected.WriteInt(value);
    EXPECT_EQ(bytes, expected.Bytes());

    // A fresh queue reads the file when it is made, so every value set above comes back.
    IIPrintManage* again = NewQueue();
    double scale = 0;
    int32_t x = 0, y = 0, size = 0, fixed = 1;
    again->get_Scale(&scale);
    again->get_XOffset(&x);
    again->get_YOffset(&y);
    again->get_FontSize(&size);
    again->get_FontFixed(&fixed);
    EXPECT_EQ(scale, 0.8);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(size, 24);
    EXPECT_EQ(fixed, 0);
    again->Release();
}

// A version 1.0 file holds five ints and no font-fixed field. The y offset and font size come from
// the third and fifth ints (13 and 15), and font-fixed keeps its default of 1.
TEST_F(PrintManageTest, SecondCopiesCountAndOlderVersionsKeepFontFixed) {
    KFile file;
    file.WriteBytes("PoltManager", 11);
    file.WriteDouble(1.0);
    file.WriteDouble(0.5);
    for (int32_t value : {11, 12, 13, 14, 15}) file.WriteInt(value);
    WriteAll(IPrintManage::SettingPath(), file.Bytes());
    IIPrintManage* queue = NewQueue();
    int32_t y = 0, size = 0, fixed = 0;
    queue->get_YOffset(&y);
    queue->get_FontSize(&size);
    queue->get_FontFixed(&fixed);
    EXPECT_EQ(y, 13);
    EXPECT_EQ(size, 15);
    EXPECT_EQ(fixed, 1);
    queue->Release();

    // A short file changes nothing.
    WriteAll(IPrintManage::SettingPath(), file.Bytes().substr(0, 30));
    // 30 bytes cover the tag, both doubles and only 3 bytes of ints, so the whole file is ignored
    // and the y offset stays at its default of 20.
    queue = NewQueue();
    queue->get_YOffset(&y);
    EXPECT_EQ(y, 20);
    queue->Release();
}

// With profile 0 selected, the queue takes that plotter's page and minimum font size. A drawing
// 1000 wide and 400 high then spans 3 pages across and 1 down.
TEST_F(PrintManageTest, PageCountsOfTheCurrentPlotter) {
    WriteProfiles(0);
    IIPrintManage* queue = NewQueue();
    int32_t current = -1, minimum = 0;
    queue->GetCurrPOLT(&current);
    queue->get_FontSizeMin(&minimum);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(minimum, 6);

    IIPrintFile* file = Create<IIPrintFile>(CLSID_IPrintFile);
    file->Add(MakePolyline({{0, 0}, {1000, 400}}));
    int32_t numx = 0, numy = 0;
    queue->GetPageNum(file, &numx, &numy);
    EXPECT_EQ(numx, 3);
    EXPECT_EQ(numy, 1);
    file->Release();

    // A value put directly overrides the minimum read from the profile.
    queue->put_FontSizeMin(9);
    queue->get_FontSizeMin(&minimum);
    EXPECT_EQ(minimum, 9);
    queue->Release();
}

// Each job added to the list holds exactly one queue reference, released on removal or
// replacement. Indexes outside the list give E_INVALIDARG.
TEST_F(PrintManageTest, JobListOwnsOneReferenceEach) {
    IIPrintManage* queue = NewQueue();
    IIPrintFile* first = Create<IIPrintFile>(CLSID_IPrintFile);
    IIPrintFile* second = Create<IIPrintFile>(CLSID_IPrintFile);
    queue->Add(first);
    queue->Add(second);
    // Adding print files does not touch the plotter list, which stays empty here.
    EXPECT_EQ(Own(queue).GetPoltArray().GetCount(), 0);
    EXPECT_EQ(queue->Play(5), S_OK);  // outside the list: nothing played
    queue->put_Scale(0.5);
    queue->put_FontSize(30);
    // Scale and font size come from the puts above. The y offset is the queue's default of 20.
    queue->Play(0);  // hands the output values over first
    double scale = 0;
    int32_t size = 0, offset = 0;
    first->get_Scale(&scale);
    first->get_FontSize(&size);
    first->get_YOffset(&offset);
    EXPECT_EQ(scale, 0.5);
    EXPECT_EQ(size, 30);
    EXPECT_EQ(offset, 20);

    // The extra reference keeps the file alive after RemoveAt, so its Release count shows what the
    // queue still held.
    first->AddRef();
    EXPECT_EQ(queue->RemoveAt(0), S_OK);
    EXPECT_EQ(first->Release(), 0u);  // the queue's reference is gone

    IIPrintFile* got = nullptr;
    EXPECT_EQ(queue->GetAt(0, &got), S_OK);
    EXPECT_EQ(got, second);
    struct Case { int32_t index; };
    // After the removal one job remains, so both -1 and 1 lie outside the list.
    for (const Case c : {Case{-1}, Case{1}}) {
        EXPECT_EQ(queue->GetAt(c.index, &got), E_INVALIDARG);
        EXPECT_EQ(queue->RemoveAt(c.index), E_INVALIDARG);
    }
    IIPrintFile* replacement = Create<IIPrintFile>(CLSID_IPrintFile);
    EXPECT_EQ(queue->SetAt(1, replacement), E_INVALIDARG);
    EXPECT_EQ(queue->SetAt(0, replacement), S_OK);  // releases the one it replaces
    // The job count does not change through put_Count; it stays 1.
    queue->put_Count(0);
    int32_t count = 0;
    queue->get_Count(&count);
    EXPECT_EQ(count, 1);
    queue->Release();
}
