// The plot settings file as a new queue reads it, then its values in use.
#include "plotserver/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile("SysData/PoltSetting", data, size);
    IIPrintManage* queue = FuzzCreate<IIPrintManage>(CLSID_IPrintManage);
    IIPrintFile* file = FuzzCreate<IIPrintFile>(CLSID_IPrintFile);
    queue->Add(file);
    queue->Play(0);
    int32_t numx = 0, numy = 0;
    queue->GetPageNum(file, &numx, &numy);
    queue->Release();
    return 0;
}
