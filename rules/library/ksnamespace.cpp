/*
 * Builds an empty rule object from its numeric source id, so a rule can be recreated from the
 * number its GetSourceID reports. The built-in namespace is tried first. Only ids it does not know
 * reach the switch, which maps each library class's kSourceID to a default-constructed instance.
 * Objects come back with empty lists, and whatever holds them must fill the lists before Create
 * has anything to work on.
 */
#include "rules/library/ksnamespace.h"

#include "core/model/rules/ksource.h"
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

// Ownership passes to the caller through the unique_ptr. Nothing is kept here, so each call gives
// a fresh object, even for the same id.
std::unique_ptr<KSource> KSNameSpace::CreateSource(int id) {
    // Order matters: a library class whose kSourceID matched a built-in id would never be built
    // here, since the built-in answer returns first.
    if (std::unique_ptr<KSource> builtIn = KNameSpace::CreateSource(id)) {
        return builtIn;
    }
    // The case labels are the classes' kSourceID constants, so two library classes sharing an id
    // stop the build with a duplicate case. Changing an id changes which class that number
    // rebuilds.
    switch (id) {
    // The default constructors of KFormulaSource, KFormulaXSource, KFormulaYSource and
    // KMeasureDataSource compute nothing, so such a rule holds no geometry until its lists are
    // filled and Create runs.
    case KSource2Px::kSourceID: return std::make_unique<KSource2Px>();
    case KSource2Py::kSourceID: return std::make_unique<KSource2Py>();
    case KSourceXLine::kSourceID: return std::make_unique<KSourceXLine>();
    case KSourceYLine::kSourceID: return std::make_unique<KSourceYLine>();
    case KSource45Line::kSourceID: return std::make_unique<KSource45Line>();
    case KSourceBox::kSourceID: return std::make_unique<KSourceBox>();
    case KSourceRightAngle::kSourceID: return std::make_unique<KSourceRightAngle>();
    case KSourceLeftAngle::kSourceID: return std::make_unique<KSourceLeftAngle>();
    case KSourceXYLine::kSourceID: return std::make_unique<KSourceXYLine>();
    // The cases through KSourceLenVert follow the perpendicular-rule includes. Like the axis cases
    // above, each is a plain default construction.
    case KSourceMeasurePoint::kSourceID: return std::make_unique<KSourceMeasurePoint>();
    case KSourceVertPoint::kSourceID: return std::make_unique<KSourceVertPoint>();
    case KSourceVertFootPoint::kSourceID: return std::make_unique<KSourceVertFootPoint>();
    case KSourceRadianPoint::kSourceID: return std::make_unique<KSourceRadianPoint>();
    case KSourceMidVertPoint::kSourceID: return std::make_unique<KSourceMidVertPoint>();
    case KSourceScaleVertPoint::kSourceID: return std::make_unique<KSourceScaleVertPoint>();
    case KSourceExtendVertPoint::kSourceID: return std::make_unique<KSourceExtendVertPoint>();
    case KSourceLenVert::kSourceID: return std::make_unique<KSourceLenVert>();
    // Curve points, curve crossings, circles, labels and dart points.
    case KCurveMeasurePointSource::kSourceID: return std::make_unique<KCurveMeasurePointSource>();
    case KCurveInsectPointSource::kSourceID: return std::make_unique<KCurveInsectPointSource>();
    case KCurveParallelLineInsectPointSource::kSourceID: return std::make_unique<KCurveParallelLineInsectPointSource>();
    case KCurveTangentInsectPointSource::kSourceID: return std::make_unique<KCurveTangentInsectPointSource>();
    case KCurvePartPointSource::kSourceID: return std::make_unique<KCurvePartPointSource>();
    case KCurveVertFootPointSource::kSourceID: return std::make_unique<KCurveVertFootPointSource>();
    case KCurveVertIntersectPointSource::kSourceID: return std::make_unique<KCurveVertIntersectPointSource>();
    case KCurveRotatePointSource::kSourceID: return std::make_unique<KCurveRotatePointSource>();
    case KCurveRadianPointSource::kSourceID: return std::make_unique<KCurveRadianPointSource>();
    case KCurveParallelPointSource::kSourceID: return std::make_unique<KCurveParallelPointSource>();
    // Id 16. Built this way, the rule has no label, points or value, so IsValidate answers 0 and
    // Create returns 0 until HasLabelShape holds.
    case KFormulaSource::kSourceID: return std::make_unique<KFormulaSource>();
    // Id 44. Its default constructor sets the rule name, so a rule made here carries the same name
    // as one built with its lists. IsValidate answers 1 even while the rule is empty, and Create
    // returns 0 until a measurement is present.
    case KMeasureDataSource::kSourceID: return std::make_unique<KMeasureDataSource>();
    // Ids 45 and 46 reach KFormulaRunSource's protected default constructor through these public
    // ones. Their Create is the shared one, which writes the value's own text rather than its
    // number.
    case KFormulaXSource::kSourceID: return std::make_unique<KFormulaXSource>();
    case KFormulaYSource::kSourceID: return std::make_unique<KFormulaYSource>();
    case KCurveXYInsectPointSource::kSourceID: return std::make_unique<KCurveXYInsectPointSource>();
    case KCurveSlipSpreadPointSource::kSourceID: return std::make_unique<KCurveSlipSpreadPointSource>();
    case KCirclePointSource::kSourceID: return std::make_unique<KCirclePointSource>();
    case KHeyePointSource::kSourceID: return std::make_unique<KHeyePointSource>();
    case KHeyeCurveParallelPointSource::kSourceID: return std::make_unique<KHeyeCurveParallelPointSource>();
    case KSourcePleatePoint::kSourceID: return std::make_unique<KSourcePleatePoint>();
    case KSourcePleateCBPoint::kSourceID: return std::make_unique<KSourcePleateCBPoint>();
    case KSourcePleateCEPoint::kSourceID: return std::make_unique<KSourcePleateCEPoint>();
    case KCurvePleateVertPointSource::kSourceID: return std::make_unique<KCurvePleateVertPointSource>();
    case KSourcePleateVertPoint::kSourceID: return std::make_unique<KSourcePleateVertPoint>();
    // Intersections, rotations, divisions, copies, curve lengths and corners.
    case KSourceDirectIntersectPoint::kSourceID: return std::make_unique<KSourceDirectIntersectPoint>();
    case KSourceIntersectPoint::kSourceID: return std::make_unique<KSourceIntersectPoint>();
    case KSourceParallelPoint::kSourceID: return std::make_unique<KSourceParallelPoint>();
    // Id 37. This class has two constructors, one taking points A, B, P, C, E and one taking a
    // curve with P, C, E, so the id alone does not say which list shape the rule will hold.
    case KSourceVertIntersectPoint::kSourceID: return std::make_unique<KSourceVertIntersectPoint>();
    case KSourceTangentInsectPoint::kSourceID: return std::make_unique<KSourceTangentInsectPoint>();
    case KSourcePrallelIntersect::kSourceID: return std::make_unique<KSourcePrallelIntersect>();
    case KSourceRotatePoint::kSourceID: return std::make_unique<KSourceRotatePoint>();
    case KSourceAnglePartPoint::kSourceID: return std::make_unique<KSourceAnglePartPoint>();
    case KSourceCyclometerPoint::kSourceID: return std::make_unique<KSourceCyclometerPoint>();
    case KSourceSectorPoint::kSourceID: return std::make_unique<KSourceSectorPoint>();
    case KSourceHalfSectorPoint::kSourceID: return std::make_unique<KSourceHalfSectorPoint>();
    case KSourcePartPoint::kSourceID: return std::make_unique<KSourcePartPoint>();
    // KSourceOUTLINEPartPoint and KSourceCOMBINELikePoint are spelled as their classes declare
    // them; each case needs only the class's kSourceID constant and default constructor.
    case KSourceOUTLINEPartPoint::kSourceID: return std::make_unique<KSourceOUTLINEPartPoint>();
    case KSourceLikePoint::kSourceID: return std::make_unique<KSourceLikePoint>();
    case KSourceSymPoint::kSourceID: return std::make_unique<KSourceSymPoint>();
    case KSourceMirrorPoint::kSourceID: return std::make_unique<KSourceMirrorPoint>();
    case KSourceMoveTransPoint::kSourceID: return std::make_unique<KSourceMoveTransPoint>();
    case KSourceRotateTransPoint::kSourceID: return std::make_unique<KSourceRotateTransPoint>();
    case KSourceCombineTransPoint::kSourceID: return std::make_unique<KSourceCombineTransPoint>();
    case KSourceCOMBINELikePoint::kSourceID: return std::make_unique<KSourceCOMBINELikePoint>();
    case KCurveLengthMovePoint::kSourceID: return std::make_unique<KCurveLengthMovePoint>();
    case KCurveLengthOtherPoint::kSourceID: return std::make_unique<KCurveLengthOtherPoint>();
    // The corner rules close the list. A class missing from this switch cannot be rebuilt from its
    // id here, though it may still be constructed directly.
    case KPALConerSource::kSourceID: return std::make_unique<KPALConerSource>();
    case KPointCurvePARInsect::kSourceID: return std::make_unique<KPointCurvePARInsect>();
    // An unknown id gives null rather than a placeholder rule, so the caller has to test the
    // pointer.
    default: return nullptr;
    }
}
