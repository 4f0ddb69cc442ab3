#pragma once

#include <string>

class IIPrintFile;

// The polylines of a plot file, moved to the origin by the file itself and
// scaled, written as the spreadsheet program's polyline file (objects that
// are not polylines skipped). A null file writes the count 0 alone. False
// (the old file kept) when it could not be written.
bool WritePrintFilePolylines(IIPrintFile* file, const std::string& path, double scale);
