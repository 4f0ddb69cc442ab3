// Reads arbitrary bytes as the marker settings file, then does with the
// result what a new bed does: takes its bed information, fabric and output
// switches, places pieces, measures, numbers the sets and snaps to the
// fabric's stripes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "marker/model/bed/kmbed.h"
#include "marker/model/settings/kmsystemvariable.h"
#include "marker/testing/kmsamplepieces.h"
#include "platform/file/kfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KFile in(std::string(reinterpret_cast<const char*>(data), size));
    std::string unit;
    KMSystemVariable settings;
    // Input that is not a unit name followed by a settings record is dropped before anything else
    // runs.
    if (!in.ReadText(unit) || !settings.Load(&in)) return 0;

    KFile saved;
    // Settings that save must load back and save to the same bytes; settings that cannot save skip
    // this check rather than abort.
    if (settings.Save(&saved)) {
        KMSystemVariable again;
        KFile reread(saved.Bytes());
        KFile resaved;
        if (!again.Load(&reread) || !again.Save(&resaved) || resaved.Bytes() != saved.Bytes()) {
            std::abort();
        }
    }

    KMBed bed;
    // The bed takes the bed information, fabric and output switches from the fuzzed settings by
    // assignment, so the code below runs on those values.
    bed.GetBedInfo() = settings.GetBedInfo();
    bed.GetMaterial() = settings.GetMaterial();
    bed.GetPutOutControl() = settings.GetPutOutControl();
    // One file, group and pattern holding a single 40000 by 30000 sample piece give the placed
    // groups their source.
    auto file = std::make_unique<KMFile>();
    auto group = std::make_unique<KMPatternGroup>();
    auto pattern = std::make_unique<KMPattern>();
    pattern->Add(kmsample::Piece("前片", 0, 0, 40000, 30000));
    group->Add(std::move(pattern));
    file->Add(std::move(group));
    bed.AddFile(std::move(file));
    // Three copies are placed at x = 0, 50000 and 100000; only the middle one (i = 1) gets
    // SetPATLeft(false).
    for (int i = 0; i < 3; ++i) {
        auto placed = std::make_unique<KMArrange>();
        placed->SetSrcMarkEnding(bed.FindFMarkEnding(0));
        placed->SetPATLeft(i != 1);
        placed->Add(std::make_unique<KMMarkEnding>(*bed.FindFMarkEnding(0)));
        placed->_Move(50000 * i, 0);
        placed->_InitRect();
        bed.AddArrange(std::move(placed));
    }
    bed.FillArrangeInfo();
    bed.FillSuitN();
    bed.ComputerGSLen(0.8);
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bed.GetMarkerRange(x0, y0, x1, y1);
    int col = 0, row = 0;
    int32_t dx = 0, dy = 0;
    // The grid lookups start from the same point 123.4, 56.7; their results are discarded.
    bed._GetGridPointPos(col, row, dx, dy, 123.4, 56.7);
    double x = 123.4, y = 56.7;
    bed._GetRevGridPointPos(x, y, dx, dy, true, false);
    bed.FindGridMixPoint(nullptr, x, y, 123.4, 56.7);
    bool fx = false, fy = false;
    double a = 0, b = 0, c = 0, d = 0;
    bed.FindNearestGridLine(fx, a, b, fy, c, d, 10, 20, 30, 40);
    // Stripe bands are asked for over the bed's length.
    bed.GetMaterial().GetXStripBands(bed.GetBedInfo().GetLength());
    return 0;
}
