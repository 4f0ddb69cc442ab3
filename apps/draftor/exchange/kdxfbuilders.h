#pragma once

#include <string>

#include "apps/draftor/exchange/kdxfexport.h"
#include "apps/draftor/exchange/kdxfobject.h"

class KPolygon;
class KPolyline;

// The export's builders: each object is made and tagged 1 where its class
// has a tag; empty when the component cannot make it.
namespace KDxfExport {

KDxfObject<IDxfFile> NewDxfFile(const std::string& styleName, const std::string& sampleSize);
KDxfObject<IDxfPiece> NewDxfPiece();
KDxfObject<IDxfPolyline> NewDxfClosedPolyline(const KPolygon& polygon);
KDxfObject<IDxfPolyline> NewDxfOpenPolyline(const KPolyline& polyline);
KDxfObject<IDxfPolyline> NewDxfLine(double x1, double y1, double x2, double y2);
KDxfObject<IDxfPoint> NewDxfPoint(double x, double y, const std::string& ruleName);
KDxfObject<IDxfText> NewDxfText(double x, double y, const std::string& text);
// The columns and one rule "1" with a zero offset for each.
KDxfObject<IDxfSizeTable> NewDxfSizeTable(const std::string& name, const Sizes& sizes);

}  // namespace KDxfExport
