// Feeds arbitrary bytes to the seam and grading readers over a small object
// table: a version byte, the tables, a seam record and a grading record with
// its graded pieces. What loads is drawn, its offsets are computed for every
// size, it is collected and cloned, and its records must read back to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/draw/kdc.h"
#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/testing/ktablefile.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/ksewdata.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"

namespace {

constexpr int kSizes = 3;

template <class T>
std::string Record(const T& record, KReadData& data) {
    KFile file;
    record.Save(&file, &data);
    return file.Bytes();
}

template <class T>
void ExpectSameAfterReload(const T& record, KReadData& data) {
    const std::string once = Record(record, data);
    KFile again(once);
    T reloaded;
    if (!reloaded.Load(&again, &data) || Record(reloaded, data) != once) {
        std::abort();
    }
}

KSizeTable& Sizes() {
    static KSizeTable table;
    if (table.GetSizeGroup().GetColCount() == 0) {
        for (int i = 0; i < kSizes; ++i) {
            table.GetSizeGroup().AddCol(KSizeCol("S" + std::to_string(i)));
        }
        table.GetSizeGroup().SetCurrCol(1);
    }
    return table;
}

void Exercise(KMarkData& marks, KSewData& sew, KNameSpace& factory, KReadData& data) {
    KSurface surface(48, 48);
    KDC dc(&surface);
    dc.Attach(&surface);
    marks.DrawMPoint(&dc);
    marks.DrawMLine(&dc);
    marks.DrawMFrame(&dc);
    marks.DrawBasePoint(&dc);
    for (int i = 0; i < marks.GetMarkEndingCount(); ++i) {
        marks.GetAtMarkEnding(i)->Draw(&dc, true, true, true, true, true);
    }
    marks.FindMPointXAData(&dc, 10, 10, 4);
    marks.FindMarkEnding(&dc, 10, 10, 4);
    for (int column = -1; column <= kSizes; ++column) {
        double dx = 0, dy = 0;
        for (int i = 0; i < marks.GetMPointDataCount(); ++i) {
            marks.GetAtMPointData(i)->GetDataValue(dx, dy, column);
        }
        for (int i = 0; i < marks.GetMLineDataCount(); ++i) {
            marks.GetAtMLineData(i)->GetDataValue(dx, dy, column);
        }
    }
    if (Sizes().GetSizeGroup().GetCurrColIndex() != 1) {
        std::abort();  // the base column must be current again
    }
    KReadData collected;
    marks.CollectData(&collected);
    sew.CollectData(&collected);

    KReadCopyData copy(&factory);
    for (int i = 0; i < data.GetObjectSize(); ++i) {
        copy.GetReadData().AddObject(data.GetAtObject(i));
    }
    copy.CreateClone();
    std::unique_ptr<KMarkData> markClone = marks.Clone(&copy);
    std::unique_ptr<KSewData> sewClone = sew.Clone(&copy);
    markClone->RemoveAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static KNameSpace factory;
    KGlobalData::SetNameSpace(&factory);
    KGlobalData::SetSysSizeTable(&Sizes());
    if (size < 1) {
        return 0;
    }
    KReadData data;
    data.SetVersion(2 + bytes[0] % 10);  // every version from 2 to 11
    KFile in(std::string(reinterpret_cast<const char*>(bytes) + 1, size - 1));
    KTableFile::Tables tables;
    if (!KTableFile::Load(&in, factory, data, tables)) {
        return 0;
    }
    KSewData sew;
    KMarkData marks;
    if (!sew.Load(&in, &data) || !marks.Load(&in, &data)) {
        return 0;
    }
    Exercise(marks, sew, factory, data);
    data.SetVersion(11);  // records are written with every field
    ExpectSameAfterReload(sew, data);
    ExpectSameAfterReload(marks, data);
    return 0;
}
