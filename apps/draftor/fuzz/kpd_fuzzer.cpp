// Pattern files as the document opens them: both blocks into scratch
// objects, then what an opened design goes through: recomputation, an undo
// snapshot, the autosave envelope and a second load of that.
#include <cstdint>
#include <string>

#include "apps/draftor/app/draftorprocess.h"
#include "apps/draftor/document/draftorenvelope.h"
#include "core/model/sizetable/ksizetable.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static DraftorProcess process(std::filesystem::temp_directory_path());
    static KDocument document;
    KFile in(std::string(reinterpret_cast<const char*>(bytes), size));
    auto layer = std::make_unique<KLayer>();
    KSizeTable table;
    if (!DraftorEnvelope::Read(in, *layer, table, std::string())) {
        return 0;
    }
    layer->CreateAll(nullptr);
    document.SetLayer(std::move(layer));
    process.GetUndoManage()._AddTail();
    KFile out;
    if (process.GetUndoManage().SaveLast(out)) {
        KFile again(out.Bytes());
        KLayer reread;
        KSizeTable rereadTable;
        DraftorEnvelope::Read(again, reread, rereadTable, std::string());
    }
    process.GetUndoManage()._RemoveAll();
    return 0;
}
