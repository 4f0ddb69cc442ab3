// Loads arbitrary bytes as a marker file, whole and as the short form, then
// works on what was read as the program does: clones the layer, measures and
// numbers the sets of every bed, collects the placement records and saves;
// what was saved must load again and save to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "marker/model/layer/kmlayer.h"
#include "platform/file/kfile.h"

namespace {

void Work(KMBed& bed) {
    bed.FillArrangeInfo();
    bed.FillSuitN();
    bed.ComputerGSLen(0.8);
    std::vector<KMMarkEnding*> sources;
    bed.GetFMakerendingA(sources);
    for (KMMarkEnding* piece : sources) {
        bed.CanMarked(piece);
        bed.AutoRevIsLeft(piece);
        bed.MustRevUD(piece);
    }
    if (bed.GetBackBed() != nullptr) Work(*bed.GetBackBed());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    KMLayer shortForm;
    KMLayer::CleverData records;
    KFile shortIn(bytes);
    shortForm.LoadMINFO(&shortIn, records);

    KMLayer layer;
    KFile in(bytes);
    if (!layer.Load(&in)) return 0;
    KMLayer copy;
    layer.Clone(&copy);
    for (int i = 0; i < copy.GetCount(); ++i) Work(*copy.GetAt(i));
    copy.ClollectMINFO(records);
    KMLayer::DestoryMINFO(records);

    KFile saved;
    if (!copy.Save(&saved)) return 0;
    KMLayer again;
    KFile reread(saved.Bytes());
    KFile resaved;
    if (!again.Load(&reread) || !again.Save(&resaved) || resaved.Bytes() != saved.Bytes()) {
        std::abort();
    }
    return 0;
}
