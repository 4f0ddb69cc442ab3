// The profiles file as the queue loads it at creation, then what the queue
// computes from the current profile and a save of what was read.
#include <string>

#include "platform/file/kfile.h"
#include "plotserver/fuzz/fuzzsupport.h"
#include "plotserver/settings/poltobjectarray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile("SysData/Polts.PST", data, size);
    IIPrintManage* queue = FuzzCreate<IIPrintManage>(CLSID_IPrintManage);
    int32_t length = 0, width = 0, current = 0, minimum = 0, numx = 0, numy = 0;
    queue->GetPage(&length, &width);
    queue->GetCurrPOLT(&current);
    queue->get_FontSizeMin(&minimum);
    IIPrintFile* file = FuzzCreate<IIPrintFile>(CLSID_IPrintFile);
    IIPolyline* polyline = FuzzCreate<IIPolyline>(CLSID_IPolyline);
    polyline->Add(0, 0);
    polyline->Add(1234.5, 678.9);
    file->Add(polyline);
    queue->GetPageNum(file, &numx, &numy);
    queue->Add(file);
    queue->Release();

    KFile in(std::string(reinterpret_cast<const char*>(data), size));
    PoltObjectArray list;
    if (list.Load(in)) {
        KFile out;
        list.Save(out);
        KFile again(out.Bytes());
        PoltObjectArray reread;
        if (!reread.Load(again) || reread.GetCount() != list.GetCount()) __builtin_trap();
    }
    return 0;
}
