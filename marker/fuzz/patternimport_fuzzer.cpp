// Reads arbitrary bytes as a pattern file through the import dialog's
// presenter, imports every group and size onto the controller's bed, updates
// the imported source file from the same file, then works on the bed as the
// program does: numbers and draws it, draws every piece's picture and saves
// the layer, which must load again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/draw/kdc2.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "marker/dialogs/kimportpatternpresenter.h"
#include "marker/dialogs/kupdatepatternpresenter.h"
#include "marker/model/maker/kmaker.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One factory and one controller for the run, as a program has them.
    static KNameSpace factory;
    static KMaker maker;
    KGlobalData::SetNameSpace(&factory);
    // The dialogs read files: each input goes to this process's own.
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("vz-patternimport-" + std::to_string(getpid()) + ".KPD");
    if (!KFile(std::string(reinterpret_cast<const char*>(data), size)).SaveAs(path)) return 0;
    struct Removed {
        ~Removed() {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    } removed;
    maker.EmptyData();

    KImportPatternPresenter import(maker);
    import.ReadPath(path.string());
    if (!import.GetFile().HasFile() || !import.OnOK()) return 0;
    KUpdatePatternPresenter update(maker);
    update.OnInit();
    update.ChooseFile(static_cast<int>(update.m_files.size()) - 1);
    update.ReadPath(path.string());
    update.OnOK();

    KMBed& bed = *maker.GetLayer()->GetSelBed();
    bed.FillArrangeInfo();
    bed.FillSuitN();
    KSurface surface(160, 100);
    KDC2 dc(&surface);
    dc.SetKDC2Paramer(2, 2, 0.05);
    bed.Draw(&dc, true, true, bed.GetPutOutControl());
    std::vector<KMMarkEnding*> pieces;
    bed.GetFMakerendingA(pieces);
    for (const KMMarkEnding* piece : pieces) piece->_CreateBitmap(40, 30);

    KFile saved;
    if (!maker.GetLayer()->Save(&saved)) std::abort();
    KFile again(saved.Bytes());
    KMLayer reloaded;
    if (!reloaded.Load(&again)) std::abort();
    return 0;
}
