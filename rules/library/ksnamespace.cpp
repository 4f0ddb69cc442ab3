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

std::unique_ptr<KSource> KSNameSpace::CreateSource(int id) {
    if (std::unique_ptr<KSource> builtIn = KNameSpace::CreateSource(id)) {
        return builtIn;
    }
    switch (id) {
    case KSource2Px::kSourceID: return std::make_unique<KSource2Px>();
    case KSource2Py::kSourceID: return std::make_unique<KSource2Py>();
    case KSourceXLine::kSourceID: return std::make_unique<KSourceXLine>();
    case KSourceYLine::kSourceID: return std::make_unique<KSourceYLine>();
    case KSource45Line::kSourceID: return std::make_unique<KSource45Line>();
    case KSourceBox::kSourceID: return std::make_unique<KSourceBox>();
    case KSourceRightAngle::kSourceID: return std::make_unique<KSourceRightAngle>();
    case KSourceLeftAngle::kSourceID: return std::make_unique<KSourceLeftAngle>();
    case KSourceXYLine::kSourceID: return std::make_unique<KSourceXYLine>();
    case KSourceMeasurePoint::kSourceID: return std::make_unique<KSourceMeasurePoint>();
    case KSourceVertPoint::kSourceID: return std::make_unique<KSourceVertPoint>();
    case KSourceVertFootPoint::kSourceID: return std::make_unique<KSourceVertFootPoint>();
    case KSourceRadianPoint::kSourceID: return std::make_unique<KSourceRadianPoint>();
    case KSourceMidVertPoint::kSourceID: return std::make_unique<KSourceMidVertPoint>();
    case KSourceScaleVertPoint::kSourceID: return std::make_unique<KSourceScaleVertPoint>();
    case KSourceExtendVertPoint::kSourceID: return std::make_unique<KSourceExtendVertPoint>();
    case KSourceLenVert::kSourceID: return std::make_unique<KSourceLenVert>();
    // Intersections, rotations, divisions, copies, curve lengths and corners.
    case KSourceDirectIntersectPoint::kSourceID: return std::make_unique<KSourceDirectIntersectPoint>();
    case KSourceIntersectPoint::kSourceID: return std::make_unique<KSourceIntersectPoint>();
    case KSourceParallelPoint::kSourceID: return std::make_unique<KSourceParallelPoint>();
    case KSourceVertIntersectPoint::kSourceID: return std::make_unique<KSourceVertIntersectPoint>();
    case KSourceTangentInsectPoint::kSourceID: return std::make_unique<KSourceTangentInsectPoint>();
    case KSourcePrallelIntersect::kSourceID: return std::make_unique<KSourcePrallelIntersect>();
    case KSourceRotatePoint::kSourceID: return std::make_unique<KSourceRotatePoint>();
    case KSourceAnglePartPoint::kSourceID: return std::make_unique<KSourceAnglePartPoint>();
    case KSourceCyclometerPoint::kSourceID: return std::make_unique<KSourceCyclometerPoint>();
    case KSourceSectorPoint::kSourceID: return std::make_unique<KSourceSectorPoint>();
    case KSourceHalfSectorPoint::kSourceID: return std::make_unique<KSourceHalfSectorPoint>();
    case KSourcePartPoint::kSourceID: return std::make_unique<KSourcePartPoint>();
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
    case KPALConerSource::kSourceID: return std::make_unique<KPALConerSource>();
    case KPointCurvePARInsect::kSourceID: return std::make_unique<KPointCurvePARInsect>();
    default: return nullptr;
    }
}
