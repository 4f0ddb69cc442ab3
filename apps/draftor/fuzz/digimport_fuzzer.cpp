// Digitizer files imported into a new document as command 32920 does, then
// what an imported design goes through: it is graded, drawn with every size,
// recomputed, saved and read again. A refused file must leave the document
// as it was.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "apps/draftor/app/draftorprocess.h"
#include "apps/draftor/document/draftordoc.h"
#include "apps/draftor/import/kdigitfileimport.h"
#include "apps/draftor/fuzz/importedlayerwork.h"
#include "platform/file/kfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static DraftorProcess process(std::filesystem::temp_directory_path());
    static DraftorDoc document;
    ImportedLayerWork::ImportAndRun(process, document, size, [&](KLayer* layer) {
        KFile in(std::string(reinterpret_cast<const char*>(bytes), size));
        KDigitFileImport import;
        import.SetLayer(layer);
        return import.Import(&in);
    });
    return 0;
}
