// Pattern files as the document opens them, through the document's own open
// path, then what an opened design goes through: recomputation, an undo
// snapshot, the autosave envelope and a second read of that.
#include <cstdint>
#include <string>

#include "apps/draftor/app/draftorprocess.h"
#include "apps/draftor/document/draftordoc.h"
#include "core/model/sizetable/ksizetable.h"
#include "pattern/file/kpatternenvelope.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static DraftorProcess process(std::filesystem::temp_directory_path());
    static DraftorDoc document;
    KFile in(std::string(reinterpret_cast<const char*>(bytes), size));
    if (!document.LoadFrom(in, "fuzz.kpd")) {
        return 0;
    }
    document.GetLayer()->CreateAll(nullptr);
    process.GetUndoManage()._AddTail();
    KFile out;
    if (process.GetUndoManage().SaveLast(out)) {
        KFile again(out.Bytes());
        KLayer reread;
        KSizeTable rereadTable;
        KPatternEnvelope::Read(again, reread, rereadTable, std::string());
    }
    process.GetUndoManage()._RemoveAll();
    return 0;
}
