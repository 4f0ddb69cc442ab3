// Turns arbitrary bytes into what a BDXF marker file can hand the import
// (groups, names, outlines, grain lines, inner lines and texts with any
// numbers), imports it as the controller's marker, then works on the bed as
// the program does: measures and numbers it, draws it and its pictures, and
// saves the layer, which must load again.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/draw/kdc2.h"
#include "marker/import/kmdxfdocument.h"
#include "marker/import/kmdxfimport.h"
#include "marker/model/maker/kmaker.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"

namespace {

double Number(FuzzedDataProvider& in) {
    // Mostly garment sizes, sometimes anything a double holds.
    return in.ConsumeBool() ? in.ConsumeFloatingPointInRange(-5000.0, 5000.0)
                            : in.ConsumeFloatingPoint<double>();
}

KMDxfLine Line(FuzzedDataProvider& in) {
    KMDxfLine line;
    const size_t n = in.ConsumeIntegralInRange<size_t>(0, 12);
    for (size_t i = 0; i < n; ++i) {
        line.x.push_back(Number(in));
        line.y.push_back(Number(in));
    }
    return line;
}

std::unique_ptr<KMDxfLine> MaybeLine(FuzzedDataProvider& in) {
    return in.ConsumeBool() ? std::make_unique<KMDxfLine>(Line(in)) : nullptr;
}

KMDxfDocument Document(FuzzedDataProvider& in) {
    KMDxfDocument document;
    document.style = in.ConsumeRandomLengthString(8);
    const size_t pieces = in.ConsumeIntegralInRange<size_t>(0, 6);
    for (size_t i = 0; i < pieces && in.remaining_bytes() > 0; ++i) {
        KMDxfPiece piece;
        piece.group = std::string(1, static_cast<char>('A' + in.ConsumeIntegralInRange(0, 3)));
        piece.name = in.ConsumeRandomLengthString(6);
        piece.size = in.ConsumeRandomLengthString(3);
        piece.cut = MaybeLine(in);
        piece.sew = MaybeLine(in);
        piece.grain = MaybeLine(in);
        const size_t inner = in.ConsumeIntegralInRange<size_t>(0, 3);
        for (size_t k = 0; k < inner; ++k) piece.inner.push_back(Line(in));
        const size_t texts = in.ConsumeIntegralInRange<size_t>(0, 2);
        for (size_t k = 0; k < texts; ++k) {
            KMDxfText text;
            text.x = Number(in);
            text.y = Number(in);
            text.angle = Number(in);
            text.text = in.ConsumeRandomLengthString(6);
            piece.texts.push_back(std::move(text));
        }
        document.pieces.push_back(std::move(piece));
    }
    return document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One controller for the run, as a program has one.
    static KMaker maker;
    FuzzedDataProvider in(data, size);
    if (ConvertDxfMarker(maker, Document(in)) != 1) std::abort();
    KMLayer* layer = maker.GetLayer();
    KMBed& bed = *layer->GetSelBed();
    bed.FillArrangeInfo();
    bed.FillSuitN();
    bed.ComputerGSLen(0);
    KSurface surface(160, 100);
    KDC2 dc(&surface);
    dc.SetKDC2Paramer(2, 2, 0.05);
    bed.Draw(&dc, true, true, bed.GetPutOutControl());
    bed._CreateBitmap(64, 48);

    KFile saved;
    if (!layer->Save(&saved)) return 0;  // texts GBK cannot hold
    KMLayer again;
    KFile reread(saved.Bytes());
    if (!again.Load(&reread)) std::abort();
    return 0;
}
