#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/values/kdata.h"
#include "core/testing/ktablefile.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "rules/copy/ksourcecombinelikepoint.h"
#include "rules/copy/ksourcecombinetranspoint.h"
#include "rules/copy/ksourcelikepoint.h"
#include "rules/copy/ksourcemirrorpoint.h"
#include "rules/copy/ksourcemovetranspoint.h"
#include "rules/copy/ksourcerotatetranspoint.h"
#include "rules/copy/ksourcesympoint.h"
#include "rules/corner/kpalconersource.h"
#include "rules/corner/kpointcurveparinsect.h"
#include "rules/curve/kcurvelengthmovepoint.h"
#include "rules/curve/kcurvelengthotherpoint.h"
#include "rules/divide/ksourceoutlinepartpoint.h"
#include "rules/divide/ksourcepartpoint.h"
#include "rules/intersect/ksourcedirectintersectpoint.h"
#include "rules/intersect/ksourceintersectpoint.h"
#include "rules/intersect/ksourceparallelpoint.h"
#include "rules/intersect/ksourceprallelintersect.h"
#include "rules/intersect/ksourcetangentinsectpoint.h"
#include "rules/intersect/ksourcevertintersectpoint.h"
#include "rules/rotate/ksourceanglepartpoint.h"
#include "rules/rotate/ksourcecyclometerpoint.h"
#include "rules/rotate/ksourcehalfsectorpoint.h"
#include "rules/rotate/ksourcerotatepoint.h"
#include "rules/rotate/ksourcesectorpoint.h"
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
        IntersectionToCornerRules(a, b, c, e, curve);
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
    // Intersections, rotations, divisions, copies, curve lengths and
    // corners, each in every form, over their own small fixtures.
    void IntersectionToCornerRules(KPoint* a, KPoint* b, KPoint* c, KPoint* e, KPolyline* curve) {
        auto dest = [this](double x, double y) { return Point(x, y); };
        KPoint* p = Point(30, 40);
        KLine* line = Line(0, 50, 100, -50);
        KLine* across = Line(50, -100, 50, 100);
        auto drawn = Drawn({a, p, b});
        KPolygon* outline = Outline({a, b, e, c});
        Rule(std::make_unique<KSourceDirectIntersectPoint>(dest(0, 0), p, c, b, 64));
        Rule(std::make_unique<KSourceIntersectPoint>(dest(0, 0), a, b, c, e));
        Rule(std::make_unique<KSourceIntersectPoint>(dest(0, 0), p, c, outline));
        Rule(std::make_unique<KSourceParallelPoint>(dest(0, 0), a, b, p, c, e));
        Rule(Loaded(std::make_unique<KSourceParallelPoint>(), dest(0, 0), {line, across, p}));
        Rule(Loaded(std::make_unique<KSourceParallelPoint>(), dest(0, 0), {line, curve, c}));
        Rule(std::make_unique<KSourceVertIntersectPoint>(dest(0, 0), a, b, p, c, e));
        Rule(std::make_unique<KSourceVertIntersectPoint>(dest(0, 0), curve, p, c, e));
        Rule(std::make_unique<KSourceTangentInsectPoint>(dest(0, 0), curve, Point(40, 25), c, e));
        Rule(Loaded(std::make_unique<KSourceTangentInsectPoint>(), dest(0, 0),
                    {curve, Point(40, 25), drawn.curve}));
        Rule(std::make_unique<KSourcePrallelIntersect>(dest(0, 0), a, b, c, e, Typed("10", kDataLength)));
        Rule(std::make_unique<KSourcePrallelIntersect>(dest(0, 0), a, b, across, Typed("10", kDataLength)));
        Rule(std::make_unique<KSourcePrallelIntersect>(dest(0, 0), a, b, curve, Typed("-10", kDataLength)));

        Rule(std::make_unique<KSourceRotatePoint>(dest(0, -100), a, b, Typed("90", kDataAngle)));
        Rule(std::make_unique<KSourceRotatePoint>(dest(0, 0), a, b, c, Typed("30", kDataLength)));
        Rule(std::make_unique<KSourceRotatePoint>(dest(50, 60), a, b, c, e, Typed("20", kDataAngle)));
        Rule(std::make_unique<KSourceAnglePartPoint>(dest(0, 0), a, b, e, Typed("0.5", kDataNumber)));
        Rule(std::make_unique<KSourceAnglePartPoint>(dest(0, 0), a, b, e, Typed("0.5", kDataNumber),
                                                     Typed("40", kDataLength)));
        Rule(std::make_unique<KSourceAnglePartPoint>(dest(0, 0), a, b, e, p, Typed("0.25", kDataNumber)));
        Rule(std::make_unique<KSourceAnglePartPoint>(dest(0, 0), a, b, e, c, Typed("15", kDataLength)));
        Rule(std::make_unique<KSourceCyclometerPoint>(dest(50, -40), a, b, Value(""), Value("")));
        Rule(std::make_unique<KSourceSectorPoint>(dest(0, 0), a, b, b, Typed("5", kDataLength), Typed("-8", kDataLength)));
        Rule(std::make_unique<KSourceHalfSectorPoint>(dest(0, 0), a, b, a, Typed("6", kDataLength), Typed("6", kDataLength), -1));

        Rule(std::make_unique<KSourcePartPoint>(dest(0, 0), a, b, Typed("0.3", kDataNumber)));
        Rule(std::make_unique<KSourcePartPoint>(dest(0, 0), a, b, Typed("0.3", kDataNumber), Typed("10", kDataLength)));
        Rule(std::make_unique<KSourcePartPoint>(dest(0, 0), std::vector<KObject*>{c, curve, line, e},
                                                Typed("0.5", kDataNumber)));
        Rule(std::make_unique<KSourceOUTLINEPartPoint>(dest(0, 0), outline, a, e, 0.5, -1));
        Rule(std::make_unique<KSourceOUTLINEPartPoint>(dest(0, 0), outline, a, e, 0.25, -2));

        Rule(std::make_unique<KSourceLikePoint>(dest(0, 0), p, a, b, c, e));
        Rule(std::make_unique<KSourceSymPoint>(dest(0, 0), p, a, e));
        Rule(std::make_unique<KSourceSymPoint>(dest(0, 0), p, a, b, c, e));
        Rule(std::make_unique<KSourceMirrorPoint>(dest(0, 0), p, c));
        Rule(std::make_unique<KSourceMoveTransPoint>(dest(0, 0), p, a, c));
        Rule(std::make_unique<KSourceRotateTransPoint>(dest(0, 0), p, a, b, e));
        Rule(std::make_unique<KSourceCombineTransPoint>(dest(0, 0), p, a, c, b, e));
        Rule(std::make_unique<KSourceCOMBINELikePoint>(dest(0, 0), a, b, c, e, p, 2));

        KPoint* moved = dest(0, 0);
        auto lengthMove = std::make_unique<KCurveLengthMovePoint>(
            moved, drawn.curve, b, Typed("0", kDataGeneric), Typed("150", kDataLength));
        lengthMove->Create();
        Rule(std::move(lengthMove));
        auto linked = std::make_unique<KCurveLengthOtherPoint>(dest(0, 0), b, moved, e,
                                                               Typed("2", kDataGeneric));
        linked->Create();
        Rule(std::move(linked));

        auto corner = std::make_unique<KPALConerSource>(dest(0, 0), c, nullptr, a, a, nullptr, b,
                                                        Typed("10", kDataLength), Typed("3", kDataLength));
        corner->Create();
        Rule(std::move(corner));
        auto curveCorner = std::make_unique<KPALConerSource>(dest(0, 0), nullptr, curve, nullptr,
                                                             c, curve, e, Typed("-5", kDataLength), nullptr);
        curveCorner->Create();
        Rule(std::move(curveCorner));
        Rule(std::make_unique<KPointCurvePARInsect>(dest(0, 0), a, b, p, Typed("10", kDataLength), curve));
        Rule(std::make_unique<KPointCurvePARInsect>(dest(0, 0), a, b, a, Typed("10", kDataLength), c, e));
        Rule(std::make_unique<KPointCurvePARInsect>(dest(0, 0), curve, p, Typed("5", kDataLength), drawn.curve));
        Rule(std::make_unique<KPointCurvePARInsect>(dest(0, 0), curve, p, Typed("5", kDataLength), c, e));
    }

    // A curve drawn through points by its curve rule.
    struct DrawnCurve {
        KPolyline* curve;
    };
    DrawnCurve Drawn(std::initializer_list<KPoint*> points) {
        auto curve = std::make_unique<KPolyline>();
        KPolyline* raw = curve.get();
        m_data.AddObject(raw);
        m_tables.objects.push_back(std::move(curve));
        auto rule = std::make_unique<KCurveSource>(raw);
        for (KPoint* point : points) {
            rule->Add(point, 0);
        }
        rule->Create();
        Rule(std::move(rule));
        return {raw};
    }
    // An outline built by its rule over corner points.
    KPolygon* Outline(std::initializer_list<KPoint*> corners) {
        auto outline = std::make_unique<KPolygon>();
        KPolygon* raw = outline.get();
        m_data.AddObject(raw);
        m_tables.objects.push_back(std::move(outline));
        auto rule = std::make_unique<KOutlineSource>(raw);
        for (KPoint* corner : corners) {
            rule->AddSrc(corner);
        }
        rule->Create();
        Rule(std::move(rule));
        return raw;
    }
    KLine* Line(double x1, double y1, double x2, double y2) {
        auto line = std::make_unique<KLine>(x1, y1, x2, y2);
        KLine* raw = line.get();
        m_data.AddObject(raw);
        m_tables.objects.push_back(std::move(line));
        return raw;
    }
    // A value of a type with its number.
    KData* Typed(const std::string& text, KDataTypeEnum type) {
        KData* value = Value(text);
        value->SetDataType(type);
        double number = 0;
        KMath::CalValue(text, &number);
        value->SetValue(number);
        value->SetData(text);
        return value;
    }
    // A rule in a form only files hold, filled as the loader fills it.
    static std::unique_ptr<KSource> Loaded(std::unique_ptr<KSource> rule, KPoint* dest,
                                           std::initializer_list<KObject*> sources) {
        rule->AddDest(dest);
        dest->SetSource(rule.get());
        for (KObject* source : sources) {
            rule->AddSrc(source);
        }
        rule->Create();
        return rule;
    }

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
