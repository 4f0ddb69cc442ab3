// Writes the seed corpus of the digitizer fuzz targets with the library's own
// writers, one folder per target under the folder given.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "digitizer/device/digitalobjectarray.h"
#include "digitizer/device/kdigitmanager.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/testing/kdsampleprofiles.h"
#include "digitizer/testing/kdsamplepieces.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"

namespace {

bool WriteSeed(const std::filesystem::path& folder, const std::string& name,
               const std::string& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <seed folder>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // The manager reads its files from the program folder: give it none.
    KProgramFolder::OverrideForTesting(std::filesystem::temp_directory_path() / "vztrace-seeds");

    KDLayer layer;
    layer.Add(std::make_unique<KDPattern>());
    layer.Add(kdsample::FullPiece());
    KFile dig;
    layer.Save(&dig);

    DigitalObjectArray profiles;
    kdsample::FillProfiles(profiles);
    KFile dst;
    profiles.SaveFile(&dst);

    KDigitManager manager;
    manager.SetScale(0.5);
    KFile setting;
    manager.SaveFile(&setting);

    bool ok = WriteSeed(root / "dig", "pieces.dig", dig.Bytes()) &&
              WriteSeed(root / "dst", "Digits.DST", dst.Bytes()) &&
              WriteSeed(root / "digsetting", "DigSetting", setting.Bytes());
    // Decode seeds: a flags byte, the template, a zero byte, the record.
    const std::string records[][2] = {
        {"AA XXXXX YYYYY", "0  01000 02000\r"},
        {"A,XXXXX,YYYYY", "F,-0012,+0500\r\r"},
        {"XXXXXAYYYYY\n", "12345B67890\n"},
    };
    int i = 0;
    for (const auto& [format, record] : records) {
        ok = ok && WriteSeed(root / "decode", "record" + std::to_string(i++),
                             std::string(1, '\x01') + format + std::string(1, '\0') + record);
    }
    return ok ? 0 : 1;
}
