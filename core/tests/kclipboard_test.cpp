/*
 * Tests KClipBoard together with the typed value records it holds. The clipboard's data list
 * exists only between OpenClipBoard and CloseClipBoard. A format number set on the clipboard
 * describes what the data is, and emptying the clipboard releases the records. KPARAMTYPE stores
 * one value of a numbered type, and it owns an object or buffer only when it is handed one.
 * GradingRecord counts its live instances so the tests can see which objects are copied, kept or
 * freed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/model/registry/kglobaldata.h"
#include "core/model/values/kclipboard.h"
#include "core/model/values/kparamtype.h"

namespace {

// Stands for a grading record of a piece; counts the live instances.
struct GradingRecord {
    // Both constructors increment the static counter and the destructor decrements it, so alive
    // equals the live instances.
    explicit GradingRecord(double offset) : offset(offset) { ++alive; }
    GradingRecord(const GradingRecord& other) : offset(other.offset) { ++alive; }
    ~GradingRecord() { --alive; }
    double offset;
    static int alive;
};
int GradingRecord::alive = 0;

TEST(KClipBoard, OpenAndClosedStates) {
    KClipBoard clipboard;
    // IsEmpty answers 1 or 0 rather than a bool. Setting a format alone does not make the
    // clipboard non-empty.
    EXPECT_EQ(clipboard.IsEmpty(), 1);
    EXPECT_EQ(clipboard.GetData(), nullptr);
    clipboard.SetFormat(KClipBoard::kFormatPointGrading);
    EXPECT_EQ(clipboard.IsEmpty(), 1);

    clipboard.OpenClipBoard();
    ASSERT_NE(clipboard.GetData(), nullptr);
    auto param = std::make_unique<KPARAMTYPE>();
    param->SetValue(2.5);
    clipboard.GetData()->Add(std::move(param));
    // Closing hides the data again (GetData returns null) but keeps the items, so IsEmpty becomes
    // 0.
    clipboard.CloseClipBoard();
    EXPECT_EQ(clipboard.IsEmpty(), 0);
    EXPECT_EQ(clipboard.GetData(), nullptr);
    clipboard.EmptyData();  // closed: nothing happens
    EXPECT_EQ(clipboard.IsEmpty(), 0);

    clipboard.OpenClipBoard();
    clipboard.EmptyData();
    EXPECT_EQ(clipboard.IsEmpty(), 1);
    // Emptying clears the items but leaves the format as set earlier.
    EXPECT_EQ(clipboard.GetFormat(), 1);
    clipboard.CloseClipBoard();

    // The registry holds one clipboard for the whole process.
    EXPECT_NE(KGlobalData::GetClipBoard(), nullptr);
    EXPECT_EQ(KGlobalData::GetClipBoard(), KGlobalData::GetClipBoard());
}

// Each typed setter selects a type code: unsigned char 1, short 2, long 3, float 4, double 5, int
// 6, string 8, unsigned long 9.
TEST(KClipBoard, TypedValues) {
    KPARAMTYPE param;
    EXPECT_EQ(param.GetType(), KPARAMTYPE::kNone);

    param.SetValue(static_cast<unsigned char>(200));
    EXPECT_EQ(param.GetType(), 1);
    unsigned char byte = 0;
    param.GetValue(byte);
    EXPECT_EQ(byte, 200);

    param.SetValue(static_cast<short>(-3));
    EXPECT_EQ(param.GetType(), 2);
    param.SetValue(123456L);
    EXPECT_EQ(param.GetType(), 3);
    long number = 0;
    param.GetValue(number);
    EXPECT_EQ(number, 123456);
    param.SetValue(1.5f);
    EXPECT_EQ(param.GetType(), 4);
    param.SetValue(2.25);
    EXPECT_EQ(param.GetType(), 5);
    param.SetValue(-9);
    EXPECT_EQ(param.GetType(), 6);
    param.SetValue(7UL);
    EXPECT_EQ(param.GetType(), 9);
    param.SetValue(std::string("前片"));
    EXPECT_EQ(param.GetType(), 8);
    // A string is held by value, not by reference.
    EXPECT_EQ(param.GetPARANTYPE().byReference, 0);
    std::string text;
    param.GetValue(text);
    EXPECT_EQ(text, "前片");

    // The generic setter copies plain values and stores no string.
    double real = 3.75;
    param.SetValue(KPARAMTYPE::kDouble, &real, 0);
    double out = 0;
    param.GetValue(out);
    EXPECT_EQ(out, 3.75);
    int32_t words[2] = {1, -1};
    // kEightBytes copies both 32-bit words; the second, -1, reads back through llValue[1].
    param.SetValue(KPARAMTYPE::kEightBytes, words, 0);
    EXPECT_EQ(param.GetPARANTYPE().llValue[1], -1);
    std::string source = "ignored";
    // Through the generic setter a string-typed value reads back empty, whatever the source holds.
    param.SetValue(KPARAMTYPE::kString, &source, 0);
    param.GetValue(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(param.GetType(), KPARAMTYPE::kString);
}

// alive starts at 1 for the local document, which no KPARAMTYPE below may destroy.
TEST(KClipBoard, OwnershipOfBuffersAndObjects) {
    GradingRecord::alive = 0;
    GradingRecord document(4.0);
    {
        KPARAMTYPE reference;
        reference.SetValue(KPARAMTYPE::kObject, &document, 1);
        EXPECT_EQ(reference.GetPARANTYPE().objectValue, &document);
        // An untyped pointer cannot be destroyed correctly: always a reference.
        KPARAMTYPE untyped;
        // A last argument of 0 still leaves byReference set, so the document survives both
        // records.
        untyped.SetValue(KPARAMTYPE::kObject, &document, 0);
        EXPECT_NE(untyped.GetPARANTYPE().byReference, 0);
    }
    EXPECT_EQ(GradingRecord::alive, 1);

    {
        KPARAMTYPE owner;
        // SetObject owns a copy; the copy constructor raises alive to 2.
        owner.SetObject(std::make_unique<GradingRecord>(document));
        EXPECT_EQ(GradingRecord::alive, 2);
        // Moving hands the object over, leaves the source typed kNone and destroys nothing.
        KPARAMTYPE moved(std::move(owner));
        EXPECT_EQ(owner.GetType(), KPARAMTYPE::kNone);
        EXPECT_EQ(GradingRecord::alive, 2);
        moved.SetValue(1);  // replacing the value releases the object
        EXPECT_EQ(GradingRecord::alive, 1);

        // An owned buffer is freed with the record (the leak checker watches).
        KPARAMTYPE buffer;
        // kFirstBuffer + 2 gives type 12, and the record owns the malloc'd block.
        buffer.SetValue(KPARAMTYPE::kFirstBuffer + 2, std::malloc(64), 0);
        EXPECT_EQ(buffer.GetType(), 12);
    }

    KPARAMTYPEA list;
    list.Add(std::make_unique<KPARAMTYPE>());
    auto owned = std::make_unique<KPARAMTYPE>();
    KPARAMTYPE* replacement = owned.get();
    // SetAt returns the element it replaced instead of destroying it, and keeps the count at 1.
    std::unique_ptr<KPARAMTYPE> displaced = list.SetAt(0, std::move(owned));
    EXPECT_NE(displaced, nullptr);
    EXPECT_EQ(list.GetAt(0), replacement);
    EXPECT_EQ(list.GetCount(), 1);
}

// Copied grading rules stay valid after the document's records are gone.
TEST(KClipBoard, CopiedRulesOutliveTheDocument) {
    // Uses the process-wide clipboard, so it resets the counter and empties any earlier data
    // first.
    GradingRecord::alive = 0;
    KClipBoard& clipboard = *KGlobalData::GetClipBoard();
    {
        auto first = std::make_unique<GradingRecord>(1.5);
        auto second = std::make_unique<GradingRecord>(-2.0);
        clipboard.OpenClipBoard();
        clipboard.EmptyData();
        clipboard.SetFormat(KClipBoard::kFormatPointGrading);
        for (const GradingRecord* record : {first.get(), second.get()}) {
            auto param = std::make_unique<KPARAMTYPE>();
            // Each record holds its own copy, so pasting does not depend on the originals.
            param->SetObject(std::make_unique<GradingRecord>(*record));
            clipboard.GetData()->Add(std::move(param));
        }
        clipboard.CloseClipBoard();
    }  // the document's records are deleted here
    EXPECT_EQ(GradingRecord::alive, 2);

    clipboard.OpenClipBoard();
    ASSERT_EQ(clipboard.GetFormat(), KClipBoard::kFormatPointGrading);
    KPARAMTYPEA* data = clipboard.GetData();
    ASSERT_EQ(data->GetCount(), 2);
    auto* pasted = static_cast<GradingRecord*>(data->GetAt(1)->GetPARANTYPE().objectValue);
    EXPECT_EQ(pasted->offset, -2.0);
    // Emptying with format 0 releases both copies, which brings alive back to 0.
    clipboard.EmptyData();
    clipboard.SetFormat(0);
    clipboard.CloseClipBoard();
    EXPECT_EQ(GradingRecord::alive, 0);
}

}  // namespace
