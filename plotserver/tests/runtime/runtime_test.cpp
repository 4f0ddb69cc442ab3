// The plotting server as its clients see it: the built library copied with its
// data into a folder of its own, registered in a registry file of the test's
// own and reached only through the component runtime and the interfaces.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/component/kcomregistry.h"
#include "platform/component/isupporterrorinfo.h"
#include "platform/component/kcomruntime.h"
#include "platform/component/ktypeinfo.h"
#include "platform/testing/kservercopy.h"
#include "platform/testing/ktestoutput.h"
#include "plotserver/interfaces/vzplotids.h"

namespace {

// gtest takes ownership of the environment. The pointer is kept to reach the copied library and
// its folder. The copy includes the two data files the server needs at run time.
KServerCopy* const g_server = static_cast<KServerCopy*>(::testing::AddGlobalTestEnvironment(
    new KServerCopy("libvzplot.so", {"HxrCCvec.lib", std::filesystem::path("SysData") / "Polts.PST"})));

// Path of the copied library, not the build output.
std::filesystem::path Library() { return g_server->Library(); }

template <class Interface>
Interface* Create(const KGuid& clsid) {
    // Every object in these tests comes through the component runtime, which loads the copied
    // library.
    return CreateThroughRuntime<Interface>(clsid);
}

// One server class: its name as used in ProgIDs, its class id, its main interface id and that
// interface's name.
struct ClassCase {
    const char* name;
    KGuid clsid;
    KGuid iid;
    const char* interfaceName;
};

// All seven classes the library serves. Each test below loops over the whole table.
const ClassCase kClasses[] = {
    {"IPolyline", CLSID_IPolyline, IID_IIPolyline, "IIPolyline"},
    {"IPoint", CLSID_IPoint, IID_IIPoint, "IIPoint"},
    {"ILine", CLSID_ILine, IID_IILine, "IILine"},
    {"IComline", CLSID_IComline, IID_IIComline, "IIComline"},
    {"IPrintManage", CLSID_IPrintManage, IID_IIPrintManage, "IIPrintManage"},
    {"IPrintFile", CLSID_IPrintFile, IID_IIPrintFile, "IIPrintFile"},
    {"IPrintText", CLSID_IPrintText, IID_IIPrintText, "IIPrintText"},
};

}  // namespace

// Every class is found under both the plain ProgID and the ".1" ProgID. Its class key holds the
// "<name> Class" text, the "both" threading model, the library path and the ".1" ProgID.
TEST(VzplotRegistration, ProgrammaticIdentifiersAndServerKeys) {
    for (const ClassCase& c : kClasses) {
        for (const std::string& progId : {std::string("Vzplot.") + c.name, std::string("Vzplot.") + c.name + ".1"}) {
            KGuid clsid;
            ASSERT_EQ(CLSIDFromProgID(progId.c_str(), &clsid), S_OK) << progId;
            EXPECT_EQ(clsid, c.clsid) << progId;
        }
        const std::string key = "CLSID/" + c.clsid.ToString();
        std::string value;
        ASSERT_TRUE(KComRegistry::GetValue(key, "", value));
        EXPECT_EQ(value, std::string(c.name) + " Class");
        ASSERT_TRUE(KComRegistry::GetValue(key + "/InprocServer32", "ThreadingModel", value));
        EXPECT_EQ(value, "both");
        ASSERT_TRUE(KComRegistry::GetValue(key + "/InprocServer32", "", value));
        // The stored path matches the library path after weakly_canonical, i.e. with the folder
        // resolved.
        EXPECT_EQ(std::filesystem::path(value), std::filesystem::weakly_canonical(Library()));
        ASSERT_TRUE(KComRegistry::GetValue(key + "/ProgID", "", value));
        EXPECT_EQ(value, std::string("Vzplot.") + c.name + ".1");
    }
    std::string help;
    ASSERT_TRUE(KComRegistry::GetValue("TypeLib/" + LIBID_VZPLOTLib.ToString() + "/1.0", "", help));
    EXPECT_EQ(help, "vzplot 1.0 Type Library");
}

// The out pointer starts non-null so each check shows that a failed creation writes null.
TEST(VzplotRegistration, UnknownClassesGiveNothing) {
    void* object = reinterpret_cast<void*>(1);
    const KGuid unknown = KGuid::Parse("{01234567-89AB-CDEF-0123-456789ABCDEF}");
    EXPECT_EQ(CoCreateInstance(unknown, nullptr, kClientContext, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    KGuid clsid;
    EXPECT_EQ(CLSIDFromProgID("Vzplot.Nothing", &clsid), CO_E_CLASSSTRING);
    // A known class asked for an interface it lacks gives E_NOINTERFACE, not a class error.
    EXPECT_EQ(CoCreateInstance(CLSID_IPoint, nullptr, kClientContext, IID_IIPolyline, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

// Each object answers IUnknown, IDispatch, its own interface and ISupportErrorInfo, and refuses
// every other class's interface.
TEST(VzplotObjects, FourInterfacesEach) {
    for (const ClassCase& c : kClasses) {
        IUnknown* object = Create<IUnknown>(c.clsid);
        ASSERT_NE(object, nullptr) << c.name;
        for (const KGuid& iid : {IID_IUnknown, IID_IDispatch, c.iid, IID_ISupportErrorInfo}) {
            void* raw = nullptr;
            EXPECT_EQ(object->QueryInterface(iid, &raw), S_OK) << c.name;
            if (raw) static_cast<IUnknown*>(raw)->Release();
        }
        for (const ClassCase& other : kClasses) {
            // Skips the object's own interface, which answered S_OK above.
            if (other.iid == c.iid) continue;
            void* raw = nullptr;
            EXPECT_EQ(object->QueryInterface(other.iid, &raw), E_NOINTERFACE) << c.name << " " << other.name;
        }
        void* raw = nullptr;
        object->QueryInterface(IID_ISupportErrorInfo, &raw);
        auto* errors = static_cast<ISupportErrorInfo*>(raw);
        // Error info is supported on the object's own interface only.
        EXPECT_EQ(errors->InterfaceSupportsErrorInfo(c.iid), S_OK);
        EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
        errors->Release();

        object->QueryInterface(IID_IDispatch, &raw);
        auto* dispatch = static_cast<IDispatch*>(raw);
        uint32_t count = 0;
        EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
        EXPECT_EQ(count, 1u);
        // A null out pointer gives E_POINTER.
        EXPECT_EQ(dispatch->GetTypeInfo(0, nullptr), E_POINTER);
        const KTypeInfo* info = nullptr;
        ASSERT_EQ(dispatch->GetTypeInfo(0, &info), S_OK);
        EXPECT_EQ(info->GetHelp(), std::string(c.interfaceName) + " Interface");
        EXPECT_EQ(info->GetIid(), c.iid);
        dispatch->Release();
        // A final count of 0 shows every QueryInterface above was balanced by one Release.
        EXPECT_EQ(object->Release(), 0u);
    }
}

// Walks every member listed in each class's type info. The help text must be "method <name>" or
// "property <name>", the dispid looked up by name must match the listed one, and an Invoke with
// arguments of the listed types must not fail on member, count or type.
TEST(VzplotObjects, LateBoundCallsReachEveryMember) {
    for (const ClassCase& c : kClasses) {
        IDispatch* dispatch = Create<IDispatch>(c.clsid);
        const KTypeInfo* info = nullptr;
        dispatch->GetTypeInfo(0, &info);
        for (const KTypeMember& member : info->GetMembers()) {
            // Any kind other than Method is a property get or put.
            const bool property = member.kind != KMemberKind::Method;
            EXPECT_EQ(member.help, std::string(property ? "property " : "method ") + member.name);
            const char* name = member.name.c_str();
            int32_t dispid = -1;
            ASSERT_EQ(dispatch->GetIDsOfNames(&name, 1, &dispid), S_OK) << c.name << "." << name;
            EXPECT_EQ(dispid, member.dispid);

            // Out-parameter slots are indexed by parameter position, so each out argument has its
            // own storage. The arrays hold up to eight parameters.
            int32_t longs[8] = {};
            double doubles[8] = {};
            std::string strings[8];
            IUnknown* unknowns[8] = {};
            std::vector<KVariant> arguments;
            for (size_t i = 0; i < member.params.size(); ++i) {
                switch (member.params[i]) {
                // Inputs get placeholders: 0, 1.0, an empty string or a null interface.
                case KParamType::Long: arguments.emplace_back(int32_t{0}); break;
                case KParamType::Double: arguments.emplace_back(1.0); break;
                case KParamType::String: arguments.emplace_back(std::string()); break;
                case KParamType::Unknown: arguments.emplace_back(static_cast<IUnknown*>(nullptr)); break;
                case KParamType::LongOut: arguments.emplace_back(&longs[i]); break;
                case KParamType::DoubleOut: arguments.emplace_back(&doubles[i]); break;
                case KParamType::StringOut: arguments.emplace_back(&strings[i]); break;
                case KParamType::UnknownOut: arguments.emplace_back(&unknowns[i]); break;
                }
            }
            const uint16_t flag = member.kind == KMemberKind::Method        ? DISPATCH_METHOD
                                  : member.kind == KMemberKind::PropertyGet ? DISPATCH_PROPERTYGET
                                                                            : DISPATCH_PROPERTYPUT;
            KVariant result;
            const HRESULT hr = dispatch->Invoke(dispid, flag, arguments, &result);
            // Other failure codes are accepted, since a member may reject the placeholder values
            // themselves.
            EXPECT_NE(hr, DISP_E_MEMBERNOTFOUND) << c.name << "." << name;
            EXPECT_NE(hr, DISP_E_BADPARAMCOUNT) << c.name << "." << name;
            EXPECT_NE(hr, DISP_E_TYPEMISMATCH) << c.name << "." << name;
            // Only these two hand the caller a reference of its own.
            if (member.name == "Clone" || member.name == "GetTextShape") {
                // Slots a call left null are skipped.
                for (IUnknown* made : unknowns) {
                    if (made) made->Release();
                }
            }
        }
        // A count of 0 shows no member call leaked a reference.
        EXPECT_EQ(dispatch->Release(), 0u) << c.name;
    }
}

// GetIDsOfNames fills ids in the order of the names. It marks the unknown one with -1 and returns
// DISP_E_UNKNOWNNAME, yet still fills the known ones.
TEST(VzplotObjects, LateBoundValuesAndResults) {
    IDispatch* point = Create<IDispatch>(CLSID_IPoint);
    const char* names[] = {"Name", "SetPoint", "GetPoint", "Missing"};
    int32_t ids[4] = {};
    EXPECT_EQ(point->GetIDsOfNames(names, 4, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], 3);
    EXPECT_EQ(ids[3], -1);

    // The Name property takes a non-ASCII string and returns it unchanged.
    std::vector<KVariant> put{KVariant("点")};
    EXPECT_EQ(point->Invoke(1, DISPATCH_PROPERTYPUT, put, nullptr), S_OK);
    std::vector<KVariant> none;
    KVariant name;
    EXPECT_EQ(point->Invoke(1, DISPATCH_PROPERTYGET, none, &name), S_OK);  // result as retval
    EXPECT_EQ(std::get<std::string>(name.value), "点");

    // SetPoint takes a double and a long. GetPoint writes through the two double pointers, so the
    // long -2 comes back as -2.0.
    std::vector<KVariant> set{KVariant(1.5), KVariant(int32_t{-2})};
    EXPECT_EQ(point->Invoke(2, DISPATCH_METHOD, set, nullptr), S_OK);
    double x = 0, y = 0;
    std::vector<KVariant> get{KVariant(&x), KVariant(&y)};
    EXPECT_EQ(point->Invoke(3, DISPATCH_METHOD, get, nullptr), S_OK);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, -2);

    // A string where a double is expected gives a type mismatch. No arguments give a bad count.
    // Dispid 9 is not a member.
    std::vector<KVariant> wrong{KVariant(std::string("x")), KVariant(1.0)};
    EXPECT_EQ(point->Invoke(2, DISPATCH_METHOD, wrong, nullptr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(point->Invoke(2, DISPATCH_METHOD, none, nullptr), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(point->Invoke(9, DISPATCH_METHOD, none, nullptr), DISP_E_MEMBERNOTFOUND);
    point->Release();
}

namespace {

// An outer object that aggregates a server object and exposes its interfaces.
class Outer final : public IUnknown {
public:
    // Answers IUnknown itself and passes every other request to the inner object. Interfaces
    // reached that way count their references on this outer object.
    HRESULT QueryInterface(const KGuid& iid, void** object) override {
        if (iid == IID_IUnknown) {
            *object = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return inner->QueryInterface(iid, object);
    }
    uint32_t AddRef() override { return ++references; }
    // The last release also releases the inner object and records that this happened.
    uint32_t Release() override {
        const uint32_t left = --references;
        if (left == 0) {
            inner->Release();
            released = true;
        }
        return left;
    }

    // Starts at 1 for the reference the stack object holds for itself.
    std::atomic<uint32_t> references{1};
    // Set right after creation, before any delegated query.
    IUnknown* inner = nullptr;
    bool released = false;
};

}  // namespace

// In aggregation the creator passes itself as the controlling unknown and must ask for
// IID_IUnknown, receiving the inner object's own non-delegating unknown.
TEST(VzplotObjects, AggregatedObjectDelegatesToItsOuter) {
    Outer outer;
    void* raw = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_IPolyline, &outer, kClientContext, IID_IUnknown, &raw), S_OK);
    outer.inner = static_cast<IUnknown*>(raw);
    ASSERT_EQ(outer.QueryInterface(IID_IIPolyline, &raw), S_OK);
    auto* polyline = static_cast<IIPolyline*>(raw);
    EXPECT_EQ(outer.references, 2u);  // counted on the outer object
    void* identity = nullptr;
    // Identity asked through the inner interface resolves to the outer object.
    polyline->QueryInterface(IID_IUnknown, &identity);
    EXPECT_EQ(identity, static_cast<IUnknown*>(&outer));
    static_cast<IUnknown*>(identity)->Release();
    polyline->Add(1, 2);
    int32_t count = 0;
    polyline->get_Count(&count);
    EXPECT_EQ(count, 1);
    polyline->Release();
    // Dropping the outer count to 0 releases the inner object as well.
    outer.Release();
    EXPECT_TRUE(outer.released);
}

// The print file reads a plot file and clones itself through the runtime. The queue reads the
// default plotter profiles copied alongside the library.
TEST(VzplotObjects, ServerMakesItsOwnObjectsThroughTheRuntime) {
    IIPrintFile* file = Create<IIPrintFile>(CLSID_IPrintFile);
    const auto path = g_server->Folder() / "job.plt";
    {
        FILE* out = std::fopen(path.c_str(), "wb");
        // The file holds one pen-down stroke between two IN; commands; it is read as one item.
        std::fputs("IN;\r\nSP2;\r\nPU0,0;\r\nPD400,0,400,400;\r\nIN;\r\n", out);
        std::fclose(out);
    }
    ASSERT_EQ(file->ReadPLTFile(path.c_str()), S_OK);
    int32_t count = 0;
    file->get_Count(&count);
    EXPECT_EQ(count, 1);
    IIPrintFile* copy = nullptr;
    // The clone is a separate object holding the same one item, with its own reference.
    ASSERT_EQ(file->Clone(&copy), S_OK);
    copy->get_Count(&count);
    EXPECT_EQ(count, 1);
    copy->Release();
    file->Release();

    IIPrintManage* queue = Create<IIPrintManage>(CLSID_IPrintManage);
    int32_t current = -1, length = 0, width = 0;
    queue->GetCurrPOLT(&current);
    queue->GetPage(&length, &width);
    EXPECT_EQ(current, 0);  // the default profiles the build wrote
    EXPECT_EQ(length, 500);
    EXPECT_EQ(width, 1000);
    queue->Release();
}

// An empty text gives a shape with no points, and a null out pointer gives E_POINTER. Three lines
// of text are then shaped and drawn into an image saved to the test output folder.
TEST(VzplotObjects, TextShapesFromTheBuiltFont) {
    IIPrintText* text = Create<IIPrintText>(CLSID_IPrintText);
    IIComline* shape = nullptr;
    ASSERT_EQ(text->GetTextShape(&shape, 0, 0, 0, 10, 10, 0), S_OK);
    ASSERT_NE(shape, nullptr);
    int32_t count = -1;
    shape->get_Count(&count);
    EXPECT_EQ(count, 0);  // empty text
    shape->Release();
    EXPECT_EQ(text->GetTextShape(nullptr, 0, 0, 0, 10, 10, 0), E_POINTER);

    // A line of text for a person to look at: symbols, ideographs, letters.
    const char* const lines[] = {"服装CAD 排料 绘图", "ABC abc 0123 +-*/", "宽度,长度,分辨率"};
    // 1200 by 420 pixels, enough for the three lines at the scale used below.
    QImage image(1200, 420, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 2));
    double top = 120;
    for (const char* line : lines) {
        text->put_Text(line);
        // Shapes the line at x 300 and y `top`, with cells of 30 by 30 and a last argument of 0.
        ASSERT_EQ(text->GetTextShape(&shape, 0, 300, top, 30, 30, 0), S_OK);
        shape->get_Count(&count);
        EXPECT_GT(count, 20) << line;
        // Points come in pairs, each pair one stroke, so the count must be even.
        EXPECT_EQ(count % 2, 0);
        for (int32_t i = 0; i + 1 < count; i += 2) {
            double x1, y1, x2, y2;
            shape->GetAt(i, &x1, &y1);
            shape->GetAt(i + 1, &x2, &y2);
            EXPECT_LE(y1, top + 1e-9);  // cell top at y, rows going down
            // Scales by 2 and flips y (420 − 2y − 20), so larger y values appear higher in the
            // image.
            painter.drawLine(QPointF(x1 * 2, 420 - y1 * 2 - 20 + 0.0), QPointF(x2 * 2, 420 - y2 * 2 - 20));
        }
        shape->Release();
        // Each following line sits 45 units lower.
        top -= 45;
    }
    painter.end();
    EXPECT_TRUE(image.save(QString::fromStdString((TestOutputDir() / "vzplot_font.png").string())));
    text->Release();
}

// While an object lives, DllCanUnloadNow answers S_FALSE and the runtime keeps the library. Once
// the object is released, the answer is S_OK and the library is unloaded. A later request loads it
// again.
TEST(VzplotUnloading, LibraryGoesOnlyWhenNothingIsAlive) {
    IIPoint* point = Create<IIPoint>(CLSID_IPoint);
    // RTLD_NOLOAD returns a handle only if the library is already loaded, and it adds a reference
    // of its own.
    void* handle = dlopen(Library().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    auto canUnload = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    EXPECT_EQ(canUnload(), S_FALSE);
    CoFreeUnusedLibraries();
    point->put_Data(3);  // still loaded
    point->Release();
    EXPECT_EQ(canUnload(), S_OK);
    // The handle taken above also holds the library, so it must be closed before the runtime's
    // unload can take effect.
    dlclose(handle);
    CoFreeUnusedLibraries();
    EXPECT_EQ(dlopen(Library().c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    // Loaded again on the next request.
    point = Create<IIPoint>(CLSID_IPoint);
    ASSERT_NE(point, nullptr);
    point->Release();
}
