#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/base/kreaddata.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "core/model/values/kdata2.h"
#include "platform/file/kfile.h"

namespace grading_test {

inline std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// The record a value (or any object with Save(KFile*)) writes, as hex.
template <class T>
std::string ValueHex(const T& value) {
    KFile file;
    value.Save(&file);
    return Hex(file.Bytes());
}

// The record a grading record or object writes with the context, as bytes.
template <class T>
std::string Saved(const T& record, KReadData* data) {
    KFile file;
    EXPECT_TRUE(record.Save(&file, data));
    return file.Bytes();
}

// Every proper prefix of the record fails to load into a fresh record.
template <class T>
void ExpectTruncationsFail(const std::string& bytes, KReadData* data) {
    for (size_t size = 0; size < bytes.size(); ++size) {
        KFile file(bytes.substr(0, size));
        T record;
        EXPECT_FALSE(record.Load(&file, data)) << "prefix of " << size << " bytes";
    }
}

// A drawing context that notes lines and texts instead of drawing; a device
// unit is half a millimetre.
class RecordingDC : public KDC {
public:
    struct Line {
        double x1, y1, x2, y2;
        int cap1, cap2;
    };
    struct Text {
        double x, y;
        std::string text;
    };
    static constexpr double kWorldPerDevice = 0.5;

    double DToLLen(double length) const override { return length * kWorldPerDevice; }
    double LToDLen(double length) const override { return length / kWorldPerDevice; }
    void DrawLine(double x1, double y1, double x2, double y2, int cap1, int cap2) override {
        lines.push_back({x1, y1, x2, y2, cap1, cap2});
    }
    int TextOut(double x, double y, const std::string& text) override {
        texts.push_back({x, y, text});
        return 1;
    }

    std::vector<Line> lines;
    std::vector<Text> texts;
};

// Installs a size table of the given columns (millimetres current) with the
// base column current, and removes it afterwards.
class InstalledSizes {
public:
    InstalledSizes(int columns, int base) {
        KLenUnitTable* lengths = m_table.GetUnitTable()->GetLenUnitTable();
        lengths->SetCurrLenUnit(lengths->GetAt(kMillimetre));
        for (int i = 0; i < columns; ++i) {
            m_table.GetSizeGroup().AddCol(KSizeCol("S" + std::to_string(i)));
        }
        m_table.GetSizeGroup().SetCurrCol(base);
        KGlobalData::SetSysSizeTable(&m_table);
    }
    ~InstalledSizes() { KGlobalData::SetSysSizeTable(nullptr); }
    InstalledSizes(const InstalledSizes&) = delete;
    InstalledSizes& operator=(const InstalledSizes&) = delete;

    KSizeTable& Table() { return m_table; }
    KSizeGroup& Group() { return m_table.GetSizeGroup(); }
    void UseLength(int index) {
        KLenUnitTable* lengths = m_table.GetUnitTable()->GetLenUnitTable();
        lengths->SetCurrLenUnit(lengths->GetAt(index));
    }

    static constexpr int kMillimetre = 0;
    static constexpr int kCentimetre = 1;

private:
    KSizeTable m_table;
};

// A length value with the text as typed and its number.
inline KData Length(const std::string& text, double value) {
    KData data(kDataLength);
    data.SetData(text);
    data.SetUserValue(value);
    return data;
}

}  // namespace grading_test
