#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/draw/shape/kshapetext.h"

class KFile;

// The vertex list of a polyline or polygon: parallel lists of grid xs and ys.
struct KShapeVertices {
    // The keyword item needs at least two vertices' numbers.
    static constexpr size_t kTextFields = 5;

    std::vector<int32_t> xs;
    std::vector<int32_t> ys;

    int GetCount() const { return static_cast<int>(xs.size()); }
    void Add(int32_t x, int32_t y);

    // i32 count, then the pairs x, y.
    void Save(KFile* file) const;
    // Appends the stored vertices; a count the file cannot hold fails it.
    bool Load(KFile* file);
    // "<KEYWORD,x0,y0,x1,y1,...>"
    std::string Text(const char* keyword) const;
    // The segments between consecutive vertices, appended as start and end
    // point of each; closed also joins the last vertex to the first (a single
    // vertex then gives one segment of zero length).
    void AppendSegments(std::vector<double>& x, std::vector<double>& y, bool closed) const;
    // Appends the numbers of fields 1 onwards in pairs; an odd count gives a
    // last vertex whose y is 0.
    void Append(const KShapeText::Fields& fields);
};
