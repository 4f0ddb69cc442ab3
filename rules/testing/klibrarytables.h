#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/values/kdata.h"
#include "core/testing/ktablefile.h"
#include "platform/file/kfile.h"
#include "rules/axis/ksource2px.h"
#include "rules/axis/ksource2py.h"
#include "rules/axis/ksource45line.h"
#include "rules/axis/ksourcebox.h"
#include "rules/axis/ksourceleftangle.h"
#include "rules/axis/ksourcerightangle.h"
#include "rules/axis/ksourcexline.h"
#include "rules/axis/ksourcexyline.h"
#include "rules/axis/ksourceyline.h"
#include "rules/perpendicular/ksourceextendvertpoint.h"
#include "rules/perpendicular/ksourcelenvert.h"
#include "rules/perpendicular/ksourcemeasurepoint.h"
#include "rules/perpendicular/ksourcemidvertpoint.h"
#include "rules/perpendicular/ksourceradianpoint.h"
#include "rules/perpendicular/ksourcescalevertpoint.h"
#include "rules/perpendicular/ksourcevertfootpoint.h"
#include "rules/perpendicular/ksourcevertpoint.h"

// A small drawing with every rule of the library in each of its forms over
// a few points, a curve and values, with the tables a document writes. The
// seed of the fuzz targets over rule tables and frame records.
class KLibraryTables {
public:
    KLibraryTables() {
        KPoint* a = Point(0, 0);
        KPoint* b = Point(100, 0);
        KPoint* c = Point(20, -30);
        KPoint* e = Point(80, -60);
        KPolyline* curve = Curve();
        auto dest = [this](double x, double y) { return Point(x, y); };
        Rule(std::make_unique<KSource2Px>(dest(100, -30), c, b));
        Rule(std::make_unique<KSource2Py>(dest(20, 0), c, b));
        Rule(std::make_unique<KSourceXLine>(dest(40, 0), a, Value("胸围/4")));
        Rule(std::make_unique<KSourceYLine>(dest(0, -25), a, Value("")));
        Rule(std::make_unique<KSource45Line>(dest(-10, 10), a, Value("")));
        Rule(std::make_unique<KSourceBox>(dest(30, -20), a, Value(""), Value("")));
        Rule(std::make_unique<KSourceRightAngle>(dest(30, 20), c, Value(""), Value("")));
        Rule(std::make_unique<KSourceLeftAngle>(dest(-30, 20), c, Value(""), Value("")));
        Rule(std::make_unique<KSourceXYLine>(dest(5, 5), e, Value(""), Value("")));
        Rule(std::make_unique<KSourceMeasurePoint>(dest(50, 5), a, b, c, Value("")));
        Rule(std::make_unique<KSourceMeasurePoint>(dest(60, 9), curve, c, Value("")));
        Rule(std::make_unique<KSourceVertPoint>(dest(50, -40), a, b, c, Value("")));
        Rule(std::make_unique<KSourceVertPoint>(dest(50, -40), curve, c, Value("")));
        Rule(std::make_unique<KSourceVertPoint>(dest(50, -40), a, curve, b, c, Value("")));
        Rule(std::make_unique<KSourceVertFootPoint>(dest(0, 0), a, b, c));
        Rule(std::make_unique<KSourceVertFootPoint>(dest(0, 0), a, b, e, c));
        Rule(std::make_unique<KSourceRadianPoint>(dest(70, 0), c, a, b, Value("")));
        Rule(std::make_unique<KSourceMidVertPoint>(dest(50, 20), a, b, Value("")));
        Rule(std::make_unique<KSourceScaleVertPoint>(dest(25, -10), a, b, Value(""), Value("")));
        Rule(std::make_unique<KSourceExtendVertPoint>(dest(0, 0), a, b, c, Value("5"), Value("3")));
        Rule(std::make_unique<KSourceLenVert>(dest(0, 0), a, b, c, e, Value("30")));
        Rule(std::make_unique<KSourceLenVert>(dest(0, 0), a, b, curve, Value("30")));
    }

    KReadData& GetReadData() { return m_data; }
    KTableFile::Tables& GetTables() { return m_tables; }

    // The three tables as a document writes them.
    std::string Bytes() {
        KFile file;
        KTableFile::Save(&file, m_data);
        return file.Bytes();
    }

private:
    KPoint* Point(double x, double y) {
        auto point = std::make_unique<KPoint>(x, y);
        KPoint* raw = point.get();
        m_data.AddObject(raw);
        m_tables.objects.push_back(std::move(point));
        return raw;
    }
    KPolyline* Curve() {
        auto curve = std::make_unique<KPolyline>();
        curve->m_x = {0, 30, 60, 100};
        curve->m_y = {10, 20, 20, 5};
        KPolyline* raw = curve.get();
        m_data.AddObject(raw);
        m_tables.objects.push_back(std::move(curve));
        return raw;
    }
    KData* Value(const std::string& text) {
        auto value = std::make_unique<KData>("长度", kDataLength);
        value->SetData(text);
        KData* raw = value.get();
        m_data.AddData(raw);
        m_tables.values.push_back(std::move(value));
        return raw;
    }
    void Rule(std::unique_ptr<KSource> rule) {
        m_data.AddSource(rule.get());
        m_tables.rules.push_back(std::move(rule));
    }

    KTableFile::Tables m_tables;
    KReadData m_data;
};
