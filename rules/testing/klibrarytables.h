/*
 * Builds one drawing that holds every rule of the library in each of its constructor forms,
 * together with the points, curves, lines, outlines, labels, measurements and values they read.
 * Every helper creates an object, registers its raw pointer with the KReadData and hands ownership
 * to the matching KTableFile table, so the two always list the same objects. Rules enter the rule
 * table in the order they are built, which is also the order CreateAll recomputes them and the
 * order Bytes writes them. The constructor lays down shared points and a curve, adds the axis and
 * perpendicular rules itself, then calls the two private builders for the rest.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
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
#include "rules/circle/kcirclepointsource.h"
#include "rules/circle/kheyepointsource.h"
#include "rules/copy/ksourcecombinelikepoint.h"
#include "rules/copy/ksourcecombinetranspoint.h"
#include "rules/copy/ksourcelikepoint.h"
#include "rules/copy/ksourcemirrorpoint.h"
#include "rules/copy/ksourcemovetranspoint.h"
#include "rules/copy/ksourcerotatetranspoint.h"
#include "rules/copy/ksourcesympoint.h"
#include "rules/corner/kpalconersource.h"
#include "rules/corner/kpointcurveparinsect.h"
#include "rules/crossing/kcurveinsectpointsource.h"
#include "rules/crossing/kcurveparallellineinsectpointsource.h"
#include "rules/crossing/kcurveparallelpointsource.h"
#include "rules/crossing/kcurverotatepointsource.h"
#include "rules/crossing/kcurvetangentinsectpointsource.h"
#include "rules/crossing/kcurvevertfootpointsource.h"
#include "rules/crossing/kcurvevertintersectpointsource.h"
#include "rules/crossing/kcurvexyinsectpointsource.h"
#include "rules/crossing/kheyecurveparallelpointsource.h"
#include "rules/curve/kcurvelengthmovepoint.h"
#include "rules/curve/kcurvelengthotherpoint.h"
#include "rules/curvepoint/kcurvemeasurepointsource.h"
#include "rules/curvepoint/kcurvepartpointsource.h"
#include "rules/curvepoint/kcurveradianpointsource.h"
#include "rules/curvepoint/kcurveslipspreadpointsource.h"
#include "rules/dart/kcurvepleatevertpointsource.h"
#include "rules/dart/ksourcepleatecbpoint.h"
#include "rules/dart/ksourcepleatecepoint.h"
#include "rules/dart/ksourcepleatepoint.h"
#include "rules/dart/ksourcepleatevertpoint.h"
#include "rules/divide/ksourceoutlinepartpoint.h"
#include "rules/divide/ksourcepartpoint.h"
#include "rules/intersect/ksourcedirectintersectpoint.h"
#include "rules/intersect/ksourceintersectpoint.h"
#include "rules/intersect/ksourceparallelpoint.h"
#include "rules/intersect/ksourceprallelintersect.h"
#include "rules/intersect/ksourcetangentinsectpoint.h"
#include "rules/intersect/ksourcevertintersectpoint.h"
#include "rules/label/kformulasource.h"
#include "rules/label/kformulaxsource.h"
#include "rules/label/kformulaysource.h"
#include "rules/label/kmeasuredatasource.h"
#include "rules/perpendicular/ksourceextendvertpoint.h"
#include "rules/perpendicular/ksourcelenvert.h"
#include "rules/perpendicular/ksourcemeasurepoint.h"
#include "rules/perpendicular/ksourcemidvertpoint.h"
#include "rules/perpendicular/ksourceradianpoint.h"
#include "rules/perpendicular/ksourcescalevertpoint.h"
#include "rules/perpendicular/ksourcevertfootpoint.h"
#include "rules/perpendicular/ksourcevertpoint.h"
#include "rules/rotate/ksourceanglepartpoint.h"
#include "rules/rotate/ksourcecyclometerpoint.h"
#include "rules/rotate/ksourcehalfsectorpoint.h"
#include "rules/rotate/ksourcerotatepoint.h"
#include "rules/rotate/ksourcesectorpoint.h"

// A small drawing with every rule of the library in each of its forms over
// a few points, a curve and values, with the tables a document writes. The
// seed of the fuzz targets over rule tables and frame records.
class KLibraryTables {
public:
    // Four shared points a, b, c, e and a four-point curve feed most rules; further fixtures are
    // made inside the builders.
    KLibraryTables() {
        KPoint* a = Point(0, 0);
        KPoint* b = Point(100, 0);
        KPoint* c = Point(20, -30);
        KPoint* e = Point(80, -60);
        KPolyline* curve = Curve();
        // Each call makes a new point owned by the tables; its coordinates are only where it
        // starts.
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
        // Curve points, crossings, circles, labels and darts come next, then intersections through
        // corners, each in table order after the rules above.
        AddCurveRules(a, b, c, e, curve);
        IntersectionToCornerRules(a, b, c, e, curve);
    }

    KReadData& GetReadData() { return m_data; }
    KTableFile::Tables& GetTables() { return m_tables; }

    // Recomputes every rule of the tables once, in table order.
    static void CreateAll(const KTableFile::Tables& tables) {
        // Rules go in insertion order, so a rule built after the curve or outline it reads is
        // recomputed after them too.
        for (const auto& rule : tables.rules) {
            rule->Create();
        }
    }

    // The three tables as a document writes them.
    std::string Bytes() {
        // KTableFile::Save writes from the KReadData, so only objects, values and rules registered
        // through the helpers appear in the bytes.
        KFile file;
        KTableFile::Save(&file, m_data);
        return file.Bytes();
    }

private:
    // Curve points, curve crossings, circle points, labels and dart points.
    void AddCurveRules(KPoint* a, KPoint* b, KPoint* c, KPoint* e, KPolyline* curve) {
        auto dest = [this](double x, double y) { return Point(x, y); };
        // A second curve of three points; taken point to point it runs from below curve at x 0 (-8
        // against 10) to above it at x 40 (40 against 20), so the two cross.
        KPolyline* other = Curve();
        other->m_x = {-10, 40, 110};
        other->m_y = {-20, 40, 0};
        Rule(std::make_unique<KCurveMeasurePointSource>(dest(50, 20), curve, c, Value("")));
        Rule(std::make_unique<KCurvePartPointSource>(dest(0, 0), curve, Value("0.5")));
        Rule(std::make_unique<KCurvePartPointSource>(dest(0, 0), curve, Value("0.5"), Value("5")));
        Rule(std::make_unique<KCurvePartPointSource>(dest(0, 0), a, b, curve, Value("0.25")));
        Rule(std::make_unique<KCurvePartPointSource>(dest(0, 0), a, b, curve, Value("0.25"), Value("5")));
        Rule(std::make_unique<KCurveRadianPointSource>(dest(20, 15), c, curve, Value("")));
        // A curve made by a curve rule, for the slid spread point.
        KPolyline* ruled = Curve();
        // The curve rule fills ruled from a and b; Create runs before the rule goes into the
        // table, so ruled already has its points when the spread point rule below is built on it.
        auto curveRule = std::make_unique<KCurveSource>(ruled);
        curveRule->Add(a, 0);
        curveRule->Add(b, 0);
        curveRule->Create();
        Rule(std::move(curveRule));
        // The point (50, 0) lies midway between a and b, the two points the curve rule drew ruled
        // through; e is passed for both of the last two arguments.
        Rule(std::make_unique<KCurveSlipSpreadPointSource>(dest(0, 0), ruled, Point(50, 0), c, e, e));

        Rule(std::make_unique<KCurveInsectPointSource>(dest(0, 0), curve, a, Point(50, 40), 1));
        Rule(std::make_unique<KCurveInsectPointSource>(dest(0, 0), curve, other, 2));
        Rule(std::make_unique<KCurveParallelLineInsectPointSource>(dest(0, 0), a, e, c, curve));
        Rule(std::make_unique<KCurveParallelPointSource>(dest(0, 0), a, e, c, curve));
        Rule(std::make_unique<KCurveTangentInsectPointSource>(dest(0, 0), curve, Point(30, 20), other));
        Rule(std::make_unique<KCurveXYInsectPointSource>(dest(0, 0), curve, c, 8));
        Rule(std::make_unique<KCurveVertFootPointSource>(dest(0, 0), curve, e));
        Rule(std::make_unique<KCurveVertIntersectPointSource>(dest(0, 0), a, b, c, curve));
        Rule(std::make_unique<KCurveVertIntersectPointSource>(dest(0, 0), other, c, curve));
        Rule(std::make_unique<KCurveRotatePointSource>(dest(40, 20), curve, Point(40, 60), Point(80, 60),
                                                       Value("")));
        Rule(std::make_unique<KHeyeCurveParallelPointSource>(dest(0, 0), Point(30, 20), curve));

        Rule(std::make_unique<KCirclePointSource>(dest(0, 0), c, Value("30"), 2));
        Rule(std::make_unique<KCirclePointSource>(dest(0, 0), e, c, 0.7));
        Rule(std::make_unique<KCirclePointSource>(dest(0, 0), b, e, a, 3.5));
        Rule(std::make_unique<KHeyePointSource>(dest(0, 0), c, Value("10"), 1, 1.5));
        Rule(std::make_unique<KHeyePointSource>(dest(0, 0), e, c, 0.7));
        Rule(std::make_unique<KHeyePointSource>(dest(0, 0), b, e, a, 5.0));

        Rule(std::make_unique<KFormulaSource>(Label(), a, e, Value("胸围/4")));
        Rule(std::make_unique<KFormulaXSource>(Label(), a, e, Value("30")));
        Rule(std::make_unique<KFormulaYSource>(Label(), a, e, Value("30")));
        // The length measurement starts with a, b and the curve and then gets c and e as further
        // sources.
        auto measure = std::make_unique<KMeasureDataSource>(Measure(kDataLength), a, b, curve);
        measure->AddSrc(c);
        measure->AddSrc(e);
        // Four generic constants, one per pass, each set by InitValue to its sign; the last is
        // negative, so the table holds a subtracted item.
        for (double sign : {1.0, 1.0, 1.0, -1.0}) {
            KData constant(kDataGeneric);
            constant.InitValue(sign, 1);
            measure->AddConstData(constant);
        }
        Rule(std::move(measure));
        Rule(std::make_unique<KMeasureDataSource>(Measure(kDataAngle), a, b));
        // A measurement with no sources at construction; back() is this rule because Rule has just
        // pushed it, and c and e are added to it afterwards.
        Rule(std::make_unique<KMeasureDataSource>(Measure(kDataLength)));
        GetTables().rules.back()->AddSrc(c);
        GetTables().rules.back()->AddSrc(e);

        // Four points shared by every dart rule below, kept apart from a, b, c and e.
        KPoint* s0 = Point(0, 0);
        KPoint* s1 = Point(55, 120);
        KPoint* s2 = Point(110, 10);
        KPoint* s3 = Point(50, 115);
        Rule(std::make_unique<KSourcePleatePoint>(dest(0, 0), s0, s1, s2, s3, s2, Point(210, -20)));
        Rule(std::make_unique<KSourcePleatePoint>(dest(0, 0), s0, s1, s2, s3, other));
        Rule(std::make_unique<KSourcePleateCBPoint>(dest(0, 0), s0, s1, s2, s3, Point(20, 50), Point(-40, -10),
                                                    Point(60, -30)));
        Rule(std::make_unique<KSourcePleateCBPoint>(dest(0, 0), s0, s1, s2, s3, Point(20, 50), other));
        Rule(std::make_unique<KSourcePleateCEPoint>(dest(0, 0), s0, s1, s2, s3, Point(30, 20), Point(90, 30),
                                                    Point(0, -20), Point(140, -5)));
        Rule(std::make_unique<KSourcePleateCEPoint>(dest(0, 0), s0, s1, s2, s3, Point(30, 20), Point(90, 30),
                                                    other));
        Rule(std::make_unique<KCurvePleateVertPointSource>(dest(0, 0), curve, a, b, c, e, Value("15")));
        Rule(std::make_unique<KSourcePleateVertPoint>(dest(0, 0), a, b, s0, s1, c, e, Value("15")));
    }
    // The label is registered and owned like every other object; the raw pointer stays valid as
    // long as the tables do.
    KFormula* Label() {
        auto label = std::make_unique<KFormula>();
        KFormula* raw = label.get();
        m_data.AddObject(raw);
        m_tables.objects.push_back(std::move(label));
        return raw;
    }
    // The measurement takes its data type here, length or angle, before any rule reads it.
    KMeasureData* Measure(KDataTypeEnum type) {
        auto measure = std::make_unique<KMeasureData>(type);
        KMeasureData* raw = measure.get();
        m_data.AddObject(raw);
        m_tables.objects.push_back(std::move(measure));
        return raw;
    }
    // Intersections, rotations, divisions, copies, curve lengths and
    // corners, each in every form, over their own small fixtures.
    void IntersectionToCornerRules(KPoint* a, KPoint* b, KPoint* c, KPoint* e, KPolyline* curve) {
        // Each destination is again a fresh point registered with the tables.
        auto dest = [this](double x, double y) { return Point(x, y); };
        KPoint* p = Point(30, 40);
        // line runs from (0, 50) to (100, -50) and across is the vertical x = 50, so the two meet
        // at (50, 0).
        KLine* line = Line(0, 50, 100, -50);
        KLine* across = Line(50, -100, 50, 100);
        // The drawn curve's own rule is added to the table here, ahead of every rule below that
        // reads drawn.curve.
        auto drawn = Drawn({a, p, b});
        // The outline's rule goes into the table before the intersection and division rules that
        // use outline.
        KPolygon* outline = Outline({a, b, e, c});
        Rule(std::make_unique<KSourceDirectIntersectPoint>(dest(0, 0), p, c, b, 64));
        Rule(std::make_unique<KSourceIntersectPoint>(dest(0, 0), a, b, c, e));
        Rule(std::make_unique<KSourceIntersectPoint>(dest(0, 0), p, c, outline));
        Rule(std::make_unique<KSourceParallelPoint>(dest(0, 0), a, b, p, c, e));
        // Default-built rules filled by Loaded, with a line or a curve where the other forms take
        // points.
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

        // Two-source form: b at (100, 0) turned 90° about a at (0, 0) towards smaller y lands at
        // (0, -100), the start given to D.
        Rule(std::make_unique<KSourceRotatePoint>(dest(0, -100), a, b, Typed("90", kDataAngle)));
        // Three-source form: c is turned about a on the radius taken from b, 100, by a length of
        // 30.
        Rule(std::make_unique<KSourceRotatePoint>(dest(0, 0), a, b, c, Typed("30", kDataLength)));
        // Four-source form: b is turned 20° about a and the ray from a through it is crossed with
        // the line c-e.
        Rule(std::make_unique<KSourceRotatePoint>(dest(50, 60), a, b, c, e, Typed("20", kDataAngle)));
        Rule(std::make_unique<KSourceAnglePartPoint>(dest(0, 0), a, b, e, Typed("0.5", kDataNumber)));
        Rule(std::make_unique<KSourceAnglePartPoint>(dest(0, 0), a, b, e, Typed("0.5", kDataNumber),
                                                     Typed("40", kDataLength)));
        Rule(std::make_unique<KSourceAnglePartPoint>(dest(0, 0), a, b, e, p, Typed("0.25", kDataNumber)));
        Rule(std::make_unique<KSourceAnglePartPoint>(dest(0, 0), a, b, e, c, Typed("15", kDataLength)));
        Rule(std::make_unique<KSourceCyclometerPoint>(dest(50, -40), a, b, Value(""), Value("")));
        // W is b, one end of the seam a-b, with spreads of 5 at A and -8 at B.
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

        // moved is the destination of the length move and a source of the linked rule, so both
        // rules share it.
        KPoint* moved = dest(0, 0);
        auto lengthMove = std::make_unique<KCurveLengthMovePoint>(
            moved, drawn.curve, b, Typed("0", kDataGeneric), Typed("150", kDataLength));
        // Create runs before the rule that reads moved is built, so moved already holds its
        // position then.
        lengthMove->Create();
        Rule(std::move(lengthMove));
        auto linked = std::make_unique<KCurveLengthOtherPoint>(dest(0, 0), b, moved, e,
                                                               Typed("2", kDataGeneric));
        linked->Create();
        Rule(std::move(linked));

        // The first corner passes null where the second passes curve, and the second passes null
        // for its last value.
        auto corner = std::make_unique<KPALConerSource>(dest(0, 0), c, nullptr, a, a, nullptr, b,
                                                        Typed("10", kDataLength), Typed("3", kDataLength));
        // Each corner is computed before entering the table, as the length rules above are.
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
        // Holds only the curve; the curve rule that draws it is already in the rule table.
        KPolyline* curve;
    };
    // The curve is registered first, then its rule takes every given point in order with 0 as the
    // second argument, is computed once and joins the table.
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
        // Corners go in as sources in the order given, and Create runs once all are in.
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
        // Value gives the object its name and length type; the type is then replaced by the one
        // asked for.
        KData* value = Value(text);
        value->SetDataType(type);
        double number = 0;
        // The text is evaluated into number, and both the number and the text are stored, so the
        // value carries type, number and text together.
        KMath::CalValue(text, &number);
        value->SetValue(number);
        value->SetData(text);
        return value;
    }
    // A rule in a form only files hold, filled as the loader fills it.
    static std::unique_ptr<KSource> Loaded(std::unique_ptr<KSource> rule, KPoint* dest,
                                           std::initializer_list<KObject*> sources) {
        // The destination is linked to the rule in both directions before the sources are added in
        // the given order; Create runs once after all of them.
        rule->AddDest(dest);
        dest->SetSource(rule.get());
        for (KObject* source : sources) {
            rule->AddSrc(source);
        }
        rule->Create();
        return rule;
    }

    // Every point is owned by the object table; the caller keeps only the raw pointer.
    KPoint* Point(double x, double y) {
        auto point = std::make_unique<KPoint>(x, y);
        KPoint* raw = point.get();
        m_data.AddObject(raw);
        m_tables.objects.push_back(std::move(point));
        return raw;
    }
    KPolyline* Curve() {
        auto curve = std::make_unique<KPolyline>();
        // The default curve: (0, 10), (30, 20), (60, 20), (100, 5).
        curve->m_x = {0, 30, 60, 100};
        curve->m_y = {10, 20, 20, 5};
        KPolyline* raw = curve.get();
        m_data.AddObject(raw);
        m_tables.objects.push_back(std::move(curve));
        return raw;
    }
    KData* Value(const std::string& text) {
        // Every value is named "长度" and typed as a length, and holds only its text; no number is
        // set here.
        auto value = std::make_unique<KData>("长度", kDataLength);
        value->SetData(text);
        KData* raw = value.get();
        m_data.AddData(raw);
        m_tables.values.push_back(std::move(value));
        return raw;
    }
    void Rule(std::unique_ptr<KSource> rule) {
        // The KReadData gets the raw pointer and the rule table gets ownership.
        m_data.AddSource(rule.get());
        m_tables.rules.push_back(std::move(rule));
    }

    // m_tables is declared before m_data, so it is destroyed after m_data, which holds only raw
    // pointers into it.
    KTableFile::Tables m_tables;
    KReadData m_data;
};
