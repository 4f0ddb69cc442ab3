/*
 * Reads fuzz bytes as an OUT plot file and, if the read succeeds, exercises the loaded file.
 */
#include "plotserver/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto path = FuzzFile("in.out", data, size);
    IIPrintFile* file = FuzzCreate<IIPrintFile>(CLSID_IPrintFile);
    if (file->ReadOUTFile(path.c_str()) == S_OK) ExerciseLoadedFile(file);
    file->Release();
    return 0;
}
