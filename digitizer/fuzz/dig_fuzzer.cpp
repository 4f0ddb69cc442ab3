// Loads arbitrary bytes as a digitizer file, then works on what was read the
// way the program does: draws every size, hit-tests, walks the grading
// points, saves and reloads, turns the pieces and deletes everything.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/testing/krecordingdc.h"
#include "platform/file/kfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KFile in(std::string(reinterpret_cast<const char*>(data), size));
    KDLayer layer;
    if (!layer.Load(&in)) return 0;
    // A file that loaded was read to its end: bytes left over mean the
    // pieces were misread.
    if (in.Remaining() != 0) std::abort();

    KFile saved;
    const bool savedOk = layer.Save(&saved);
    if (savedOk) {
        KDLayer again;
        KFile reread(saved.Bytes());
        KFile resaved;
        if (!again.Load(&reread) || !again.Save(&resaved) || resaved.Bytes() != saved.Bytes()) {
            std::abort();
        }
    }

    KRecordingDC dc(64, 64);
    if (layer.GetCount() > 0) layer.SetSelectedDPattern(layer.GetAt(0));
    layer.Draw(&dc);
    KDPattern* piece = nullptr;
    layer.FindObject(&dc, 10, 10, &piece);
    for (int i = 0; i < layer.GetCount(); ++i) {
        KDPattern* p = layer.GetAt(i);
        KDPoint* head = nullptr;
        KDPoint* tail = nullptr;
        p->FindLine(&dc, 20, 20, &head, &tail);
        KDPoint* point = nullptr;
        double* kind = nullptr;
        p->FindCPoint(&dc, 20, 20, &point, &kind);
        p->SetCurrMarkPoint(1);
        p->MoveNextMarkPoint();
        p->GetCurrMarkPoint();
        p->Rotate(0, 0, 0.5);
        double l = 0, t = 0, r = 0, b = 0;
        p->Rect(l, t, r, b);
        // Delete every mark and mark line, drawing in between.
        while (p->GetInnerFlagCount() > 0) p->DeleteObject(p->GetAtInnerFlag(0));
        while (p->GetOuterFlagCount() > 0) p->DeleteObject(p->GetAtOuterFlag(0));
        while (p->GetFlagLineCount() > 0) p->DeleteObject(p->GetAtFlagLine(0));
        p->Draw(&dc);
    }
    while (layer.GetCount() > 0) {
        KDPattern* p = layer.GetAt(0);
        KObject* target = p->GetSiLiuLine() ? static_cast<KObject*>(p->GetSiLiuLine()) : p;
        if (!layer.DeleteObject(p, target)) std::abort();
    }
    return 0;
}
