#pragma once

#include <QImage>

#include <string>
#include <vector>

struct LayplanExcelPolyline;

// The marker drawn from its polylines: black lines on white, fitted into the
// size with a margin, y down as the marker shows.
QImage DrawMarkerPicture(const std::vector<LayplanExcelPolyline>& polylines, QSize size);
// The same picture as PNG file bytes, its size from the polylines' extent
// (one pixel a unit, within limits).
std::string MarkerPicturePng(const std::vector<LayplanExcelPolyline>& polylines);
