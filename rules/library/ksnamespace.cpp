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
#include "rules/perpendicular/ksourceextendvertpoint.h"
#include "rules/perpendicular/ksourcelenvert.h"
#include "rules/perpendicular/ksourcemeasurepoint.h"
#include "rules/perpendicular/ksourcemidvertpoint.h"
#include "rules/perpendicular/ksourceradianpoint.h"
#include "rules/perpendicular/ksourcescalevertpoint.h"
#include "rules/perpendicular/ksourcevertfootpoint.h"
#include "rules/perpendicular/ksourcevertpoint.h"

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
    default: return nullptr;
    }
}
