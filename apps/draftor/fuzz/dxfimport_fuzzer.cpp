// DXF and BDXF files imported into a new document as command 32982 does,
// through the DXF component made in this process, then what an imported
// design goes through: graded, drawn with every size, recomputed, saved and
// read again. A refused file must leave the document as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "apps/draftor/app/draftorprocess.h"
#include "apps/draftor/document/draftordoc.h"
#include "apps/draftor/exchange/kdxfimport.h"
#include "apps/draftor/fuzz/importedlayerwork.h"
#include "dxfserver/testing/dxfinprocessclasses.h"
#include "platform/file/kfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static DraftorProcess process(std::filesystem::temp_directory_path());
    static DraftorDoc document;
    static DxfInProcessClasses classes;
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("draftor-dxfimport-" + std::to_string(::getpid()) + ".bdxf");
    if (!SaveFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes), size))) {
        return 0;
    }
    struct Removed {
        ~Removed() {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    } removed;
    ImportedLayerWork::ImportAndRun(process, document, size, [&](KLayer* layer) {
        return KDxfImport::ImportDxf(path.string(), layer);
    });
    return 0;
}
