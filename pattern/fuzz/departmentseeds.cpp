/*
 * Writes fuzz seeds for the part-file reader. A sample layer is built and recomputed, then saved
 * once as a frame part and once as an object-list part. Each part goes to its own file under
 * department/, named after the type's number.
 */
#include "departmentseeds.h"

#include <fstream>
#include <string>

#include "core/model/sizetable/ksizetable.h"
#include "pattern/model/kdepartment.h"
#include "pattern/model/klayer.h"
#include "pattern/testing/ksamplelayer.h"
#include "platform/file/kfile.h"

bool WriteDepartmentSeeds(const std::filesystem::path& root) {
    const std::filesystem::path folder = root / "department";
    std::filesystem::create_directories(folder);
    KLayer layer;
    BuildSampleLayer(layer, 6, 2);
    layer.CreateAll(nullptr);
    KSizeTable table;
    bool written = true;
    for (int type : {KDepartment::kFrameType, KDepartment::kObjectType}) {
        KDepartment part;
        part.SetLayer(&layer);
        part.SetFrame(layer.GetAtFrame(0));
        part.SetSizeTable(&table);
        part.SetDepartmentType(type);
        KFile file;
        // A failed save returns false at once; a seed file already written stays on disk.
        if (part.SaveDepartment(&file) != 1) {
            return false;
        }
        std::ofstream out(folder / ("type" + std::to_string(type)),
                          std::ios::binary | std::ios::trunc);
        out.write(file.Bytes().data(), static_cast<std::streamsize>(file.Bytes().size()));
        // A failed stream write turns the result false, but the loop still goes on to the next
        // type.
        written = written && static_cast<bool>(out);
    }
    return written;
}
