/*
 * Tests how PoltObjectArray saves and loads a list of device profiles in its binary file. The
 * round-trip test fills one profile with values that differ from the defaults, saves it next to a
 * default profile, loads the bytes back and compares field by field. Hand-built files in the older
 * layouts check which missing fields the loader fills in. Byte-patched copies of a good file check
 * how a failed load leaves the list. The last test checks how out-of-range indexes are handled.
 */
#include <gtest/gtest.h>

#include "platform/file/kfile.h"
#include "plotserver/settings/poltobjectarray.h"

namespace {

// Every field gets a value unlike a default one, so a field lost or swapped during save and load
// shows up as a mismatch in ExpectSame.
PoltObject Sample() {
    PoltObject profile;
    profile.DeviceName = "IOLINE60AE";
    profile.TypeName = "绘图机";
    profile.OutputKind = 1;
    profile.SingleFile = 0;
    profile.PageFiles = 1;
    profile.CmdPlotAbs = "XA";
    profile.CmdPenDown = "XD";
    profile.CmdPlotRel = "XR";
    profile.SetPageSize(700, 1600);
    profile.SetResolutionX(0.02);
    profile.SetResolutionY(0.03);
    profile.SetFontSizeMin(6);
    // The port settings are changed through the pointer GetPortSetting returns, so they are
    // written into the profile itself before it is returned by value.
    PortSetting* port = profile.GetPortSetting();
    port->Port = 5;
    port->BaudRate = 19200;
    port->Parity = 'E';
    port->DataBits = 7;
    port->StopBits = 2;
    port->Handshake = 3;
    return profile;
}

// Compares the page size through the PageLength and PageWidth fields, although Sample set them
// through SetPageSize, so the test also checks that the setter fills these fields.
void ExpectSame(const PoltObject& a, const PoltObject& b) {
    EXPECT_EQ(a.DeviceName, b.DeviceName);
    EXPECT_EQ(a.TypeName, b.TypeName);
    EXPECT_EQ(a.OutputKind, b.OutputKind);
    EXPECT_EQ(a.SingleFile, b.SingleFile);
    EXPECT_EQ(a.PageFiles, b.PageFiles);
    EXPECT_EQ(a.CmdPlotAbs, b.CmdPlotAbs);
    EXPECT_EQ(a.CmdPenDown, b.CmdPenDown);
    EXPECT_EQ(a.CmdPlotRel, b.CmdPlotRel);
    EXPECT_EQ(a.PageLength, b.PageLength);
    EXPECT_EQ(a.PageWidth, b.PageWidth);
    EXPECT_EQ(a.ResolutionX, b.ResolutionX);
    EXPECT_EQ(a.ResolutionY, b.ResolutionY);
    EXPECT_EQ(a.FontSizeMin, b.FontSizeMin);
    EXPECT_EQ(a.GetPortSetting()->Port, b.GetPortSetting()->Port);
    EXPECT_EQ(a.GetPortSetting()->BaudRate, b.GetPortSetting()->BaudRate);
    EXPECT_EQ(a.GetPortSetting()->Parity, b.GetPortSetting()->Parity);
    EXPECT_EQ(a.GetPortSetting()->DataBits, b.GetPortSetting()->DataBits);
    EXPECT_EQ(a.GetPortSetting()->StopBits, b.GetPortSetting()->StopBits);
    EXPECT_EQ(a.GetPortSetting()->Handshake, b.GetPortSetting()->Handshake);
}

// A profiles file as an older version wrote it: the header, then records
// without the fields that version lacks.
std::string OldFile(double version) {
    KFile file;
    // The signature takes eleven bytes with its terminating zero, the same bytes the round-trip
    // test expects at the start of a saved file.
    file.WriteBytes("PoltObject", 11);
    file.WriteDouble(version);
    file.WriteInt(0);
    file.WriteInt(0);
    file.WriteInt(1);
    file.WriteInt(0);
    file.WriteText("PT");
    // Only version 1.0 records lack this second name text; the test expects the loaded TypeName to
    // equal the first text, "PT", for that version.
    if (version != 1.0) file.WriteText("PT plotter");
    for (int32_t value : {0, 1, 0}) file.WriteInt(value);
    for (const char* word : {"IN", "PU", "PA", "PD", "PR", "PG", "PG", "SP1", "SP3", "SP2"}) {
        file.WriteText(word);
    }
    file.WriteInt(500);
    file.WriteInt(1000);
    file.WriteDouble(0.05);
    // Versions 1.0 and 2.0 have only the one resolution; the test expects their ResolutionY to
    // come out equal to the 0.05 written for X.
    if (version != 1.0 && version != 2.0) file.WriteDouble(0.04);
    // Versions up to 3.0 lack the minimum font size; the test expects 4 for them, while 3.5 writes
    // 9 here and expects 9 back.
    if (version != 1.0 && version != 2.0 && version != 3.0) file.WriteDouble(9);
    for (int32_t value : {2, 4800}) file.WriteInt(value);
    file.WriteBytes("O", 1);
    for (int32_t value : {8, 1, 0}) file.WriteInt(value);
    return file.Bytes();
}

}  // namespace

// The second profile is a default one and is made current, so the file must carry both records and
// an index that is not zero.
TEST(PoltObjectArray, RoundTripKeepsEveryFieldAndTheFileOrder) {
    PoltObjectArray list;
    list.Add(Sample());
    list.Add(PoltObject());
    list.SetCurrent(1);
    KFile out;
    ASSERT_TRUE(list.Save(out));
    const std::string& bytes = out.Bytes();
    // std::string("PoltObject\0", 11) keeps the embedded zero, which a plain literal conversion
    // would drop, so all eleven signature bytes are compared.
    EXPECT_EQ(bytes.substr(0, 11), std::string("PoltObject\0", 11));
    // The absolute-plot word is stored before the pen-down word.
    EXPECT_LT(bytes.find("XA"), bytes.find("XD"));

    KFile in(bytes);
    PoltObjectArray read;
    ASSERT_TRUE(read.Load(in));
    ASSERT_EQ(read.GetCount(), 2);
    // The current index is stored in the file, not reset by Load.
    EXPECT_EQ(read.GetCurrent(), 1);
    ExpectSame(*read.GetAt(0), Sample());
    ExpectSame(*read.GetAt(1), PoltObject());
}

TEST(PoltObjectArray, OlderVersionsFillWhatTheyLack) {
    struct Case { double version; const char* typeName; double resolutionY; double fontSizeMin; };
    // Each case lists the values the loader must produce for one version: the type name from the
    // shorter record in 1.0, Y resolution copied from X before 3.0, and a font size of 4 before
    // 3.5.
    const Case cases[] = {
        {1.0, "PT", 0.05, 4.0},
        {2.0, "PT plotter", 0.05, 4.0},
        {3.0, "PT plotter", 0.04, 4.0},
        {3.5, "PT plotter", 0.04, 9.0},  // versions are compared exactly
    };
    // Each case gets its own list, so nothing left from an earlier version can hide a missing
    // field.
    for (const Case& c : cases) {
        KFile in(OldFile(c.version));
        PoltObjectArray list;
        ASSERT_TRUE(list.Load(in)) << c.version;
        ASSERT_EQ(list.GetCount(), 1);
        const PoltObject& profile = *list.GetAt(0);
        EXPECT_EQ(profile.TypeName, c.typeName) << c.version;
        EXPECT_EQ(profile.ResolutionX, 0.05);
        EXPECT_EQ(profile.ResolutionY, c.resolutionY) << c.version;
        EXPECT_EQ(profile.FontSizeMin, c.fontSizeMin) << c.version;
        EXPECT_EQ(profile.GetPortSetting()->Parity, 'O');
        EXPECT_EQ(profile.GetPortSetting()->BaudRate, 4800);
    }
}

TEST(PoltObjectArray, CorruptFilesFailCleanly) {
    PoltObjectArray list;
    list.Add(Sample());
    list.SetCurrent(0);
    KFile out;
    list.Save(out);
    const std::string good = out.Bytes();

    // The good file has one profile and a current index of 0; each copy below changes it in one
    // way only.
    std::string badCount = good;
    badCount[27] = '\x7F';  // far more profiles than the file holds
    std::string badCurrent = good;
    badCurrent[31] = '\x05';  // current index beyond the list
    const std::string truncated = good.substr(0, good.size() - 3);
    std::string badSignature = good;
    badSignature[0] = 'X';

    // One list is reused for all four loads, so each check also shows what a load keeps from, or
    // clears of, the previous one.
    PoltObjectArray read;
    KFile a(badCount);
    EXPECT_FALSE(read.Load(a));
    EXPECT_EQ(read.GetCount(), 0);
    KFile b(badCurrent);
    EXPECT_TRUE(read.Load(b));
    // An index beyond the list does not fail the load; it leaves no current profile.
    EXPECT_EQ(read.GetCurrent(), -1);
    KFile c(truncated);
    EXPECT_FALSE(read.Load(c));
    // A file cut off inside the record fails, yet the profile read before the cut remains in the
    // list.
    EXPECT_EQ(read.GetCount(), 1);  // the count of the header stays
    EXPECT_EQ(read.GetAt(0)->DeviceName, "IOLINE60AE");
    KFile d(badSignature);
    EXPECT_FALSE(read.Load(d));
    EXPECT_EQ(read.GetCount(), 0);
}

TEST(PoltObjectArray, CurrentIndex) {
    PoltObjectArray list;
    list.Add(PoltObject());
    list.Add(PoltObject());
    // With two profiles, index 2 is out of range: the current index becomes -1 instead of keeping
    // the earlier value.
    list.SetCurrent(2);
    EXPECT_EQ(list.GetCurrent(), -1);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(2), nullptr);
    list.SetCurrent(1);
    EXPECT_EQ(list.GetCurrentProfile(), list.GetAt(1));
}
