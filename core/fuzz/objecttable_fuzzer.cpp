// Feeds arbitrary bytes to the readers of the object, value and rule tables,
// each entry created through the factory by its id as a document loads it.
// What loads is measured, written again (it must read back to the same
// bytes), deep-copied through a copy context, drawn, and recomputed by its
// rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/file/kfile.h"
#include "core/testing/kexercisetables.h"
#include "core/testing/ktablefile.h"
#include "core/model/base/kreaddata.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"

namespace {

std::string Write(KReadData& data) {
    KFile file;
    KTableFile::Save(&file, data);
    return file.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static KNameSpace factory;
    KGlobalData::SetNameSpace(&factory);
    KFile in(std::string(reinterpret_cast<const char*>(bytes), size));
    KReadData data;
    KTableFile::Tables tables;
    if (!KTableFile::Load(&in, factory, data, tables)) {
        return 0;
    }
    for (const auto& object : tables.objects) {
        double left = 0, top = 0, right = 0, bottom = 0, x = 0, y = 0;
        object->Rect(left, top, right, bottom);
        object->GetCenter(&x, &y);
        if (object->IsLenUsable()) {
            object->GetLength();
        }
        if (object->IsAreaUsable()) {
            object->GetArea();
        }
    }
    for (const auto& rule : tables.rules) {
        rule->IsValidate();
    }
    KFile out;
    if (!KTableFile::Save(&out, data)) {
        return 0;  // a text the file's code page cannot hold
    }
    KFile again(out.Bytes());
    KReadData reloadedData;
    KTableFile::Tables reloaded;
    if (!KTableFile::Load(&again, factory, reloadedData, reloaded) ||
        Write(reloadedData) != out.Bytes()) {
        std::abort();
    }

    KTableFile::CloneTables(&factory, tables);
    exercise_tables::Exercise(tables);
    return 0;
}
