#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/component/kcomruntime.h"
#include "plotserver/interfaces/vzplotids.h"
#include "plotserver/settings/programfolder.h"
#include "plotserver/testing/inprocessclasses.h"

// What every fuzz target of the server shares: its classes creatable in the
// process and a folder of its own for the files it reads and writes.
inline const std::filesystem::path& FuzzFolder() {
    static const std::filesystem::path folder = [] {
        static InProcessClasses classes;
        auto made = std::filesystem::temp_directory_path() / ("vzplot-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made / "SysData");
        OverrideProgramFolderForTesting(made);
        return made;
    }();
    return folder;
}

inline std::filesystem::path FuzzFile(const char* name, const uint8_t* data, size_t size) {
    const auto path = FuzzFolder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

template <class Interface>
Interface* FuzzCreate(const KGuid& clsid) {
    void* object = nullptr;
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, Interface::Iid, &object);
    return static_cast<Interface*>(object);
}

// Draws and recomputes what a plot file holds: every line type, the
// transforms and both writers.
inline void ExerciseLoadedFile(IIPrintFile* file) {
    int32_t count = 0;
    file->get_Count(&count);
    for (int32_t i = 0; i < count; ++i) {
        IUnknown* object = nullptr;
        file->GetAt(i, &object);
        void* raw = nullptr;
        if (object && object->QueryInterface(IID_IIPolyline, &raw) == S_OK) {
            auto* polyline = static_cast<IIPolyline*>(raw);
            polyline->put_LineType(i % 5);
            polyline->Release();
        }
    }
    double l = 0, t = 0, r = 0, b = 0;
    file->GetRect(&l, &t, &r, &b);
    file->Rotate(0.7);
    file->MirrorLToR();
    IIPrintFile* copy = nullptr;
    if (file->Clone(&copy) == S_OK && copy) copy->Release();
    file->WritePLTFile((FuzzFolder() / "out.plt").c_str());
    file->WriteOUTFile((FuzzFolder() / "out.out").c_str());
}
