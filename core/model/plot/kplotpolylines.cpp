/*
 * Holds one reference to each polyline it creates until TakeIntoPrintFile passes them all to a
 * print file or the destructor releases them.
 */
#include "core/model/plot/kplotpolylines.h"

#include "core/model/plot/kprinting.h"
#include "plotserver/interfaces/vzplotids.h"

KPlotPolylines::~KPlotPolylines() {
    for (IIPolyline* polyline : m_polylines) {
        polyline->Release();
    }
}

IIPolyline* KPlotPolylines::Add(long lineType, long data) {
    IIPolyline* polyline = CreatePolyline();
    if (!polyline) {
        return nullptr;
    }
    polyline->put_LineType(static_cast<int32_t>(lineType));
    polyline->put_Data(static_cast<int32_t>(data));
    m_polylines.push_back(polyline);
    return polyline;
}

IIPrintFile* KPlotPolylines::TakeIntoPrintFile() {
    if (m_polylines.empty()) {
        return nullptr;
    }
    IIPrintFile* file = CreatePrintFile();
    if (!file) {
        return nullptr;
    }
    for (IIPolyline* polyline : m_polylines) {
        file->Add(polyline);  // the file takes the reference
    }
    // Clearing without Release keeps the destructor from releasing references the file now holds.
    m_polylines.clear();
    return file;
}
