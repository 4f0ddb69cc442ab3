#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/draftor/import/kimportplacement.h"

// What the DXF import takes from the component, read whole before the layer
// is touched: the file's sizes and groups, and each piece already joined and
// placed by the component, its grade points with their rules' offsets.
struct KDxfLine {
    bool closed = false;
    std::vector<double> x;
    std::vector<double> y;
    size_t Count() const { return std::min(x.size(), y.size()); }
};

struct KDxfPosition {
    double x = 0;
    double y = 0;
};

struct KDxfGradePoint {
    double x = 0;
    double y = 0;
    // The offset per size of the rule it names, when the file has that rule
    // with one offset per size.
    std::optional<std::vector<std::pair<double, double>>> offsets;
};

struct KDxfPieceData {
    std::string group;
    std::string name;
    std::string size;
    int count = 0;
    // Lines of fewer than two vertices are left out.
    std::optional<KDxfLine> cut, sew, grain, extra;
    std::vector<KDxfLine> internal;
    std::vector<KDxfPosition> turns, drills, notches;
    std::vector<KDxfGradePoint> grades;
    KImportPlacement placement{0, 0, 0, 0, 0, true};
};

struct KDxfDocumentData {
    bool hasSizeTable = false;
    std::vector<std::string> sizes;  // of the size table
    std::string sample;              // the size table's sample size
    std::vector<std::string> groups; // the file's group names
    std::vector<KDxfPieceData> pieces;
};

enum class KDxfReadResult { kRead, kNotCreatable, kFailed };

// Loads the file through the component and, in it, applies the units,
// prepares the rules against the sample size, makes missing turn points,
// joins line ends and places each piece; then reads what the import needs.
KDxfReadResult ReadDxfForImport(const std::string& path, bool horizontal, KDxfDocumentData& document);

class IDxfPiece;

// In the component's piece: makes turn points when it has none, then joins
// the ends of its lines (cut, sew, internal, in this order) that lie closer
// than 0.1 but not on each other, carrying grade points at a moved end along.
void JoinDxfLines(IDxfPiece* piece);
// Places the component's piece by its grain line; the placement.
KImportPlacement PlaceDxfPiece(IDxfPiece* piece, bool horizontal);
