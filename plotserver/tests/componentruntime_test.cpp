/*
 * Tests the component runtime that the plotting server relies on. One test covers identifier
 * parsing and printing. The other covers a registry backed by a file, including creating a class
 * whose library cannot be found.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/component/kcomregistry.h"
#include "platform/component/kcomruntime.h"
#include "platform/component/kguid.h"

TEST(KGuid, TextFormRoundTripsAndRejectsMalformedText) {
    constexpr KGuid id = KGuid::Parse("{60f7745c-ff72-424b-856c-2b07199c549c}");
    // Parsing accepts lower case, and printing always gives upper case inside braces.
    EXPECT_EQ(id.ToString(), "{60F7745C-FF72-424B-856C-2B07199C549C}");
    KGuid parsed;
    ASSERT_TRUE(KGuid::TryParse("60F7745C-FF72-424B-856C-2B07199C549C", parsed));
    EXPECT_EQ(parsed, id);
    // Covered cases: empty text, a missing closing brace, a non-hex digit, and groups of the wrong
    // length. A failed parse must leave the target as it was.
    for (const char* bad : {"", "{60F7745C-FF72-424B-856C-2B07199C549C", "{60F7745C-FF72-424B-856C-2B07199C549G}",
                            "{60F7745CFF72-424B-856C-2B07199C549C0}", "60F7745C-FF72-424B-856C-2B07199C549"}) {
        KGuid untouched = id;
        EXPECT_FALSE(KGuid::TryParse(bad, untouched)) << bad;
        EXPECT_EQ(untouched, id);
    }
}

TEST(KComRegistry, KeysWithDefaultAndNamedValuesAndTreeRemoval) {
    // The file name includes the process id, so concurrent test runs do not share a registry file.
    const auto file = std::filesystem::temp_directory_path() / ("vz-registry-" + std::to_string(::getpid()) + ".ini");
    KComRegistry::UseFile(file);
    EXPECT_TRUE(KComRegistry::SetValue("CLSID/{A}/InprocServer32", "", "/x/lib.so"));
    EXPECT_TRUE(KComRegistry::SetValue("CLSID/{A}/InprocServer32", "ThreadingModel", "both"));
    EXPECT_TRUE(KComRegistry::SetValue("Vzplot.X.1/CLSID", "", "{A}"));
    std::string value;
    EXPECT_TRUE(KComRegistry::GetValue("CLSID/{A}/InprocServer32", "", value));
    EXPECT_EQ(value, "/x/lib.so");
    EXPECT_TRUE(KComRegistry::KeyExists("CLSID/{A}"));
    // The key exists only because of subkeys and has no default value of its own, so reading that
    // value fails.
    EXPECT_FALSE(KComRegistry::GetValue("CLSID/{A}", "", value));
    EXPECT_TRUE(KComRegistry::DeleteKey("CLSID/{A}"));
    EXPECT_FALSE(KComRegistry::KeyExists("CLSID/{A}"));
    // Deleting one tree leaves sibling keys in place.
    EXPECT_TRUE(KComRegistry::KeyExists("Vzplot.X.1"));

    KGuid clsid;
    EXPECT_EQ(CLSIDFromProgID("Vzplot.X.1", &clsid), CO_E_CLASSSTRING);  // "{A}" is no identifier
    EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID("Vzplot.X.1", nullptr), E_POINTER);
    // A class whose library is missing gives nothing and no crash.
    const KGuid missing = KGuid::Parse("{00000000-0000-0000-0000-0000000000AA}");
    KComRegistry::SetValue("CLSID/" + missing.ToString() + "/InprocServer32", "", "/no/such/library.so");
    // The pointer starts out non-null, which shows that a failed create writes null to it.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(missing, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), CO_E_DLLNOTFOUND);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(RegisterServer("/no/such/library.so"), CO_E_DLLNOTFOUND);
    // Passing an empty path switches the registry away from the temporary file before the file is
    // removed.
    KComRegistry::UseFile({});
    std::filesystem::remove(file);
}
