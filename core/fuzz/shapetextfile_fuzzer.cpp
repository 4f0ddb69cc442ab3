// Feeds arbitrary bytes through the disk: written to a file, read back whole
// by KFile::Open (which must give the same bytes) and by the shape table's
// text-file reader, whose shapes are drawn and must match those the text
// reader makes of the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/draw/shape/kshapetable.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"

namespace {

// One file per fuzzing process, rewritten for each input and removed at exit.
struct InputFile {
    InputFile()
        : path(std::filesystem::temp_directory_path() /
               ("vz_fuzz_shapetextfile_" + std::to_string(getpid()) + ".txt")) {}
    ~InputFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    std::filesystem::path path;
};

const std::filesystem::path& InputPath() {
    static const InputFile file;
    return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(InputPath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return 0;
        }
    }
    KFile file;
    if (!file.Open(InputPath()) || file.Bytes() != bytes) {
        std::abort();
    }
    KShapeTable fromFile;
    if (!fromFile.LoadTextFile(InputPath())) {
        return 0;
    }
    KShapeTable fromText;
    fromText.LoadText(bytes);
    std::string a, b;
    if (fromFile.GetShapeCount() != fromText.GetShapeCount() ||
        fromFile.SaveText(a) != fromText.SaveText(b) || a != b) {
        std::abort();
    }
    KSurface surface(64, 64);
    for (int i = 0; i < fromFile.GetShapeCount(); ++i) {
        fromFile.GetAtShape(i)->Draw(&surface, 32, 32, 0.5);
    }
    return 0;
}
