// Writes the default plotter profiles file given on the command line, unless
// one is there already: a profile per HP-GL writer model, one that builds
// HP-GL from its own command words, and the two printer models.
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/file/kfile.h"
#include "plotserver/settings/poltobjectarray.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vzplot_profiles <Polts.PST>\n";
        return 2;
    }
    const std::filesystem::path target = argv[1];
    std::error_code error;
    if (std::filesystem::exists(target, error)) return 0;

    PoltObjectArray profiles;
    const char* const models[] = {"HPGL", "IOLINE60AE", "IOLINE28AE", "PT", "WUTUN"};
    for (const char* model : models) {
        PoltObject profile;
        profile.DeviceName = model;
        profile.TypeName = model;
        profiles.Add(profile);
    }
    PoltObject words;
    words.DeviceName = "HPGL-WORDS";
    words.TypeName = "HPGL-WORDS";
    words.OutputKind = 1;
    profiles.Add(words);
    for (const char* printer : {"HP_430", "HP_500"}) {
        PoltObject profile;
        profile.DeviceName = printer;
        profile.TypeName = printer;
        profiles.Add(profile);
    }
    profiles.SetCurrent(0);

    KFile file;
    std::filesystem::create_directories(target.parent_path(), error);
    if (!profiles.Save(file) || !file.SaveAs(target)) {
        std::cerr << "cannot write " << target << "\n";
        return 1;
    }
    return 0;
}
