// The DXF component as its clients see it: the built module copied into a
// folder of its own, registered in a registry file of the test's own and
// reached only through the component runtime and the interfaces.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dxfserver/interfaces/vzdxfids.h"
#include "dxfserver/testing/dxfsample.h"
#include "platform/component/kcomregistry.h"
#include "platform/component/kcomruntime.h"
#include "platform/testing/kservercopy.h"

namespace {

// gtest takes ownership of the environment and sets it up before the first test. Folder() is where
// the tests write their file and where the registry files empty.ini and classes.ini are switched
// between.
KServerCopy* const g_server =
    static_cast<KServerCopy*>(::testing::AddGlobalTestEnvironment(new KServerCopy("libvzdxf.so", {})));

// The path of the copied library, which the unregistered-module test passes to UnregisterServer
// and then to RegisterServer.
std::filesystem::path Library() { return g_server->Library(); }

template <class Interface>
Interface* Create(const KGuid& clsid) {
    // Goes through the runtime and its registry rather than constructing the class, so a missing
    // or wrong registration shows up here.
    return CreateThroughRuntime<Interface>(clsid);
}

// Handed to DxfSample::MakeFile so that every object in the sample file comes from the runtime, as
// a client would get it.
const DxfSample::Factories kThroughRuntime = {
    [] { return Create<IDxfFile>(CLSID_DxfFile); },
    [] { return Create<IDxfPiece>(CLSID_DxfPiece); },
    [] { return Create<IDxfPolyline>(CLSID_DxfPolyline); },
    [] { return Create<IDxfPoint>(CLSID_DxfPoint); },
    [] { return Create<IDxfText>(CLSID_DxfText); },
    [] { return Create<IDxfSizeTable>(CLSID_DxfSizeTable); },
    [] { return Create<IDxfRule>(CLSID_DxfRule); },
};

struct ClassCase {
    const char* name;
    KGuid clsid;
    KGuid iid;
};

// Every class with its own interface. The first test pairs each entry with every entry, so seven
// classes make 49 QueryInterface calls.
const ClassCase kClasses[] = {
    {"DxfPoint", CLSID_DxfPoint, IDxfPoint::Iid},
    {"DxfPolyline", CLSID_DxfPolyline, IDxfPolyline::Iid},
    {"DxfText", CLSID_DxfText, IDxfText::Iid},
    {"DxfPiece", CLSID_DxfPiece, IDxfPiece::Iid},
    {"DxfFile", CLSID_DxfFile, IDxfFile::Iid},
    {"DxfRule", CLSID_DxfRule, IDxfRule::Iid},
    {"DxfSizeTable", CLSID_DxfSizeTable, IDxfSizeTable::Iid},
};

}  // namespace

TEST(VzdxfRuntime, EachClassIsCreatedByItsIdentifierWithItsInterface) {
    for (const ClassCase& c : kClasses) {
        void* object = nullptr;
        // Creation must succeed and give a non-null pointer before QueryInterface is tried; ASSERT
        // stops the test at the first class that fails.
        ASSERT_EQ(CoCreateInstance(c.clsid, nullptr, kClientContext, c.iid, &object), S_OK) << c.name;
        ASSERT_NE(object, nullptr) << c.name;
        auto* unknown = static_cast<IUnknown*>(object);
        void* other = nullptr;
        // Each class answers for its own interface only.
        for (const ClassCase& d : kClasses) {
            const HRESULT asked = unknown->QueryInterface(d.iid, &other);
            // Entries are compared by address, so the call must succeed exactly when the interface
            // is the class's own. For example, DxfPoint asked for IDxfPolyline::Iid must fail.
            EXPECT_EQ(asked == S_OK, &d == &c) << c.name << " asked for " << d.name;
            // Each successful query adds a reference, so it is released at once and the object is
            // left with only its creation reference, which is released further down.
            if (asked == S_OK) static_cast<IUnknown*>(other)->Release();
        }
        KGuid clsid;
        // The ProgID is "Vzdxf." plus the table name, e.g. "Vzdxf.DxfPoint", and it must resolve
        // back to the same class id.
        EXPECT_EQ(CLSIDFromProgID((std::string("Vzdxf.") + c.name).c_str(), &clsid), S_OK);
        EXPECT_EQ(clsid, c.clsid);
        unknown->Release();
    }
}

TEST(VzdxfRuntime, AFileMadeThroughTheRuntimeSavesAndLoads) {
    const auto path = g_server->Folder() / "runtime.bdxf";
    IDxfFile* file = DxfSample::MakeFile(kThroughRuntime);
    ASSERT_EQ(file->Save(path.c_str(), 0, 0), S_OK);
    IDxfFile* read = Create<IDxfFile>(CLSID_DxfFile);
    ASSERT_EQ(read->Load(path.c_str()), S_OK);
    // Equal dumps mean the save and load round trip kept everything the dump shows.
    EXPECT_EQ(DxfSample::Dump(read, true), DxfSample::Dump(file, true));
    read->Release();
    file->Release();
    // Runs after both objects are released, so the runtime is asked to unload the library while
    // nothing of it is alive.
    CoFreeUnusedLibraries();
}

TEST(VzdxfRuntime, AnUnregisteredModuleCreatesNothing) {
    // A class created through one registry, its library still loaded, is not
    // found through another that does not name it.
    IDxfFile* alive = Create<IDxfFile>(CLSID_DxfFile);
    ASSERT_NE(alive, nullptr);
    // `alive` still holds the library loaded while the runtime switches to a registry file that
    // names no class.
    KComRegistry::UseFile(g_server->Folder() / "empty.ini");
    // The pointer is preset to a non-null value, so the check below proves that the failing call
    // cleared it.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(CLSID_DxfFile, nullptr, kClientContext, IDxfFile::Iid, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    alive->Release();
    // Unregistered from the registry that named it.
    KComRegistry::UseFile(g_server->Folder() / "classes.ini");
    ASSERT_EQ(UnregisterServer(Library()), S_OK);
    EXPECT_EQ(CoCreateInstance(CLSID_DxfPiece, nullptr, kClientContext, IDxfPiece::Iid, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    // Registers the library again so that tests running after this one still find the classes.
    ASSERT_EQ(RegisterServer(Library()), S_OK);
}

TEST(VzdxfRuntime, MembersAreReachedLateBoundByName) {
    IDxfPoint* point = Create<IDxfPoint>(CLSID_DxfPoint);
    // "getposition" differs in case from the member's name, yet the call below expects S_OK, so
    // lookup must ignore case. "Nothing" must not be found.
    const char* names[] = {"SetPosition", "getposition", "Nothing"};
    int32_t ids[3] = {};
    EXPECT_EQ(point->GetIDsOfNames(names, 2, ids), S_OK);
    EXPECT_EQ(point->GetIDsOfNames(names + 2, 1, ids + 2), DISP_E_UNKNOWNNAME);
    // The int32 -2 comes back below as -2.0 through a double pointer, so Invoke must convert the
    // argument.
    std::vector<KVariant> set{KVariant(1.5), KVariant(int32_t{-2}), KVariant(0.25)};
    EXPECT_EQ(point->Invoke(ids[0], DISPATCH_METHOD, set, nullptr), S_OK);
    double x = 0, y = 0, n = 0;
    // Variants holding pointers act as out parameters that GetPosition writes into.
    std::vector<KVariant> get{KVariant(&x), KVariant(&y), KVariant(&n)};
    EXPECT_EQ(point->Invoke(ids[1], DISPATCH_METHOD, get, nullptr), S_OK);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, -2.0);
    EXPECT_EQ(n, 0.25);
    std::vector<KVariant> wrong{KVariant(std::string("x"))};
    // One string argument instead of three must be rejected by its count, with
    // DISP_E_BADPARAMCOUNT.
    EXPECT_EQ(point->Invoke(ids[0], DISPATCH_METHOD, wrong, nullptr), DISP_E_BADPARAMCOUNT);
    point->Release();
}
