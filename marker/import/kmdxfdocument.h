#pragma once

#include <memory>
#include <string>
#include <vector>

// What a BDXF marker import takes from the DXF component, read whole before
// the marker is touched: millimetres, in the file's coordinates.
struct KMDxfLine {
    std::vector<double> x;
    std::vector<double> y;
};

struct KMDxfText {
    double x = 0;
    double y = 0;
    double angle = 0;  // degrees
    std::string text;
};

struct KMDxfPiece {
    std::string group;
    std::string name;
    std::string size;
    // Absent lines are empty.
    std::unique_ptr<KMDxfLine> cut;
    std::unique_ptr<KMDxfLine> sew;
    std::unique_ptr<KMDxfLine> grain;
    std::vector<KMDxfLine> inner;
    std::vector<KMDxfText> texts;
};

struct KMDxfDocument {
    std::string style;
    std::vector<KMDxfPiece> pieces;
};

// Reading through the component. The outcome of a read:
enum class KMDxfRead {
    kRead,
    kNotCreatable,  // the component's document class cannot be made
    kFailed,        // the document could not read the file
};

// Creates the component's document, has it read the file and takes what the
// import needs.
KMDxfRead ReadDxfDocument(const std::string& path, KMDxfDocument& document);
