#pragma once

#include "core/model/plot/kplotpolylines.h"

class KMComline;
class KMMarkEnding;
class KMOutline;
class KMPolyline;
class KMText;
class KPutOutControl;

// The plot elements of a marker, for its print file.
class KMPrintElements : public KPlotPolylines {};

// The element builders. Marker coordinates (thousandths) become millimetres
// and pass through ApplyShrink about (ox, oy) with the factors (fx, fy);
// factors of 0 leave them as they are.

void AddPrintLine(KMPrintElements& list, double x1, double y1, double x2, double y2,
                  long lineType, long data);
// One polyline through the vertices in order.
void AddPrintOutline(KMPrintElements& list, const KMOutline& outline, double ox, double oy,
                     double fx, double fy, long lineType, long data);
void AddPrintPolyline(KMPrintElements& list, const KMPolyline& line, double ox, double oy,
                      double fx, double fy, long lineType, long data);
// One two-point polyline per vertex pair 0-1, 2-3, ...; an odd last vertex
// is ignored.
void AddPrintSegments(KMPrintElements& list, const KMComline& line, double ox, double oy,
                      double fx, double fy, long lineType, long data);
// The grain arrow of the first two vertices S, E: S, E and a barb at E when
// direct, else a barb at S, S, E and a barb at E. Nothing under two
// vertices.
void AddPrintGrainLine(KMPrintElements& list, const KMComline& grain, double ox, double oy,
                       double fx, double fy, long lineType, long data, bool direct);
// The text in the server's vector-font strokes, cx by cy mm at its angle.
// Its anchor (mm) passes through ApplyShrink; the strokes around it are not
// enlarged again.
void AddPrintText(KMPrintElements& list, const KMText& text, double ox, double oy, double fx,
                  double fy, long lineType, long data, long hdc, double cx, double cy);
// The piece's label along its grain line: the names, count and shrink texts
// the switches ask for (the count is copies, the count shown in mark mode
// when not negative), size s. Nothing under two grain vertices.
void AddPrintPieceLabel(KMPrintElements& list, const KMMarkEnding& piece, double ox, double oy,
                        double fx, double fy, long lineType, long data,
                        const KPutOutControl& switches, long hdc, double size, int copies = -1);
