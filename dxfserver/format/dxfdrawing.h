#pragma once

#include <string>
#include <vector>

// The DXF primitives the component writes and reads, apart from any piece:
// polylines, points and texts on numbered layers, blocks of them, and
// inserts of blocks. Texts are UTF-8 here; angles in degrees.
struct DxfVertex {
    double x = 0.0;
    double y = 0.0;
    double n = 0.0;  // carried unchanged as the vertex's z
};

struct DxfEntity {
    enum class Kind { kPolyline, kPoint, kText };
    Kind kind = Kind::kPoint;
    int layer = 0;
    int tag = 0;                      // kept as extended data of our application
    bool closed = false;              // polylines
    std::vector<DxfVertex> vertices;  // a point or text has one
    double height = 0.0;              // texts
    double angle = 0.0;               // texts
    std::string text;                 // texts
};

struct DxfBlock {
    std::string name;
    std::vector<DxfEntity> entities;
};

struct DxfInsert {
    std::string block;
    double x = 0.0;
    double y = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double angle = 0.0;
};

struct DxfDrawing {
    std::vector<DxfEntity> entities;  // outside the blocks
    std::vector<DxfBlock> blocks;
    std::vector<DxfInsert> inserts;
};

// ASCII DXF R12 (AC1009) with texts in GBK ($DWGCODEPAGE ANSI_936). Writing
// fails on a text GBK cannot hold; reading fails on anything the DXF reader
// refuses, on a text that is not GBK and on a number that is not finite.
bool WriteDxfDrawing(const DxfDrawing& drawing, std::string& bytes);
bool ReadDxfDrawing(const std::string& bytes, DxfDrawing& drawing);
