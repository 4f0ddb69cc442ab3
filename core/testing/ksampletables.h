/*
 * Creates one item for each factory id in kObjectIds, kDataIds and kSourceIds, fills each with
 * distinctive values and references, and lists them all in a KReadData so the tables can be
 * written through KTableFile. The constructor keeps a fixed order: create by id, fill the objects,
 * fill the values, then fill the rules (which refer to both), and only then list everything in
 * m_data. m_tables owns the items while m_data only points at them, so this instance must outlive
 * any use of GetReadData. Bytes and Seeds serialise again on each call.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/file/kfile.h"
#include "core/testing/ktablefile.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/registry/knamespace.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"
#include "core/model/values/kdata2.h"
#include "core/model/values/kdoubledata.h"
#include "core/model/values/kintdata.h"
#include "core/model/values/ksimpledata.h"
#include "core/model/values/kstringdata.h"

// A small drawing with one item of every class the built-in factory knows:
// each object id, each value id and each rule id, the rules referring to the
// objects and values by table index. Its tables are the seed of the tables'
// fuzz target and the fixture of the factory's round-trip test.
class KSampleTables {
public:
    // The fill steps cast by index, so each position here must create the class its fill step
    // expects: index 0 a KPoint, 1 a KLine, and so on up to 7, a KMeasureData.
    static constexpr int kObjectIds[] = {1, 2, 3, 4, 5, 11, 12, 15};
    static constexpr int kDataIds[] = {1, 2, 3, 4, 5, 6};
    // Eight rules against eight objects, so the destination i % 8 that FillRules gives rule i is a
    // different object for every rule.
    static constexpr int kSourceIds[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008};

    KSampleTables() {
        KNameSpace factory;
        for (int id : kObjectIds) {
            m_tables.objects.emplace_back(factory.CreateObject(id));
        }
        for (int id : kDataIds) {
            m_tables.values.emplace_back(factory.CreateData(id));
        }
        for (int id : kSourceIds) {
            m_tables.rules.emplace_back(factory.CreateSource(id));
        }
        FillObjects();
        FillValues();
        FillRules();
        // KTableFile::Save walks the context by index, so the bytes follow the table order listed
        // here.
        for (const auto& object : m_tables.objects) {
            m_data.AddObject(object.get());
        }
        for (const auto& value : m_tables.values) {
            m_data.AddData(value.get());
        }
        for (const auto& rule : m_tables.rules) {
            m_data.AddSource(rule.get());
        }
    }

    KReadData& GetReadData() { return m_data; }
    KTableFile::Tables& GetTables() { return m_tables; }

    // The three tables as a document writes them.
    std::string Bytes() {
        KFile file;
        KTableFile::Save(&file, m_data);
        return file.Bytes();
    }

    // Seeds: the whole tables, and the objects alone with empty value and
    // rule tables.
    std::vector<std::pair<std::string, std::string>> Seeds() {
        std::vector<std::pair<std::string, std::string>> seeds;
        seeds.emplace_back("tables", Bytes());
        // A second context that lists only the objects, so the value count and the rule count are
        // both written as zero. It borrows the same owned objects.
        KReadData objectsOnly;
        for (const auto& object : m_tables.objects) {
            objectsOnly.AddObject(object.get());
        }
        KFile file;
        KTableFile::Save(&file, objectsOnly);
        seeds.emplace_back("objects", file.Bytes());
        return seeds;
    }

private:
    template <typename T>
    T& Object(size_t index) {
        // A dynamic_cast to a reference throws std::bad_cast when the entry is not a T, so a
        // mismatch with the id arrays fails during construction.
        return dynamic_cast<T&>(*m_tables.objects[index]);
    }
    template <typename T>
    T& Value(size_t index) {
        return dynamic_cast<T&>(*m_tables.values[index]);
    }

    void FillObjects() {
        KPoint& point = Object<KPoint>(0);
        // The non-ASCII names and texts here and below put multi-byte strings into the records.
        point.SetName("前中点");
        point.x = 12.5;
        point.y = -40;
        KLine& line = Object<KLine>(1);
        line.x2 = 100;
        line.y2 = 50;
        line.SetLineColor(0x0000FF);
        KPolyline& curve = Object<KPolyline>(2);
        curve.m_x = {0, 10, 25};
        curve.m_y = {0, 8, 10};
        KPolygon& outline = Object<KPolygon>(3);
        outline.m_x = {0, 100, 100, 0};
        outline.m_y = {0, 0, 60, 60};
        // SetVisible(0), so the saved record carries a hidden object.
        outline.SetVisible(0);
        KComline& strokes = Object<KComline>(4);
        strokes.AddSegment(0, 0, 5, 5);
        strokes.AddSegment(5, 0, 0, 5);
        KText& text = Object<KText>(5);
        text.SetText("后片");
        text.SetCenter(30, 30);
        text.SetAngle(45);
        KFormula& formula = Object<KFormula>(6);
        const double xs[3] = {0, 50, 100};
        const double ys[3] = {0, -10, 0};
        // The formula's positions are given as three x and three y values.
        formula.InitFormulaPos(xs, ys);
        formula.SetFormulaText("胸围/4+1");
        formula.SetLineOffset(0, -5);
        formula.SetTextOffset(2, 3);
        formula.SetFrameStyle(5);
        KMeasureData& measure = Object<KMeasureData>(7);
        measure.GetData().SetDataName("袖长");
        measure.GetData().SetDataType(kDataLength);
        measure.GetData().SetValue(58);
        measure.AddValue(1.5);
        measure.AddValue(-2);
    }

    void FillValues() {
        Value<KIntData>(0).SetValue(7);
        Value<KDoubleData>(1).SetValue(2.25);
        Value<KStringData>(2).SetValue("文字");
        // The whole entry is replaced by a newly built KSimpleData rather than being set field by
        // field.
        Value<KSimpleData>(3) = KSimpleData("腰围", 66);
        KData& length = Value<KData>(4);
        length.SetDataName("长度");
        length.SetDataType(kDataLength);
        length.SetData("胸围/4");
        length.SetUnsignedValue(22);
        // The sign is kept apart from the magnitude: an unsigned value of 22 with a sign of -1.
        length.SetSign(-1);
        KData2& pair = Value<KData2>(5);
        pair.SetDataName("pair");
        pair.SetDataType(kDataAngle);
        pair.SetData(0, "30");
        pair.SetValue(1, 45);
    }

    void FillRules() {
        // One value is shared by the data list of every rule, so many references to the same table
        // entry are saved.
        KData* length = &Value<KData>(4);
        for (size_t i = 0; i < m_tables.rules.size(); ++i) {
            KSource& rule = *m_tables.rules[i];
            rule.SetSourceName("rule " + std::to_string(i));
            rule.AddDest(m_tables.objects[i % m_tables.objects.size()].get());
            rule.AddSrc(m_tables.objects[0].get());
            // A null source entry, so the record has to carry a missing reference.
            rule.AddSrc(nullptr);
            rule.AddData(length);
            // Even rules (0, 2, 4, 6) also get the extra lists and a constant made from the
            // length, so the saved rules include records both with and without these lists.
            if (i % 2 == 0) {
                rule.AddExtraSrc(m_tables.objects[2].get());
                rule.AddExtraData(length);
                rule.AddConstData(*length);
            }
        }
    }

    KTableFile::Tables m_tables;
    KReadData m_data;
};
