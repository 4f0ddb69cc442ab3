/*
 * Stores a vertex list as two parallel int32 vectors that Add keeps the same length. It writes
 * them as a count plus pairs or as one keyword item, and expands them into line segments in
 * doubles for drawing.
 */
#include "core/draw/shape/kshapevertices.h"

#include "platform/file/kfile.h"

namespace {

// One stored vertex is two i32s. ReadCount uses this to bound the count by the bytes left.
constexpr size_t kVertexBytes = 2 * 4;

}  // namespace

void KShapeVertices::Add(int32_t x, int32_t y) {
    xs.push_back(x);
    ys.push_back(y);
}

void KShapeVertices::Save(KFile* file) const {
    file->WriteInt(static_cast<int32_t>(xs.size()));
    for (size_t i = 0; i < xs.size(); ++i) {
        file->WriteInt(xs[i]);
        file->WriteInt(ys[i]);
    }
}

bool KShapeVertices::Load(KFile* file) {
    int32_t count = 0;
    if (!file->ReadCount(count, kVertexBytes)) {
        return false;
    }
    // Single reads are not checked, and the final ok() reports any short read.
    for (int32_t i = 0; i < count; ++i) {
        int32_t x = 0;
        int32_t y = 0;
        file->ReadInt(x);
        file->ReadInt(y);
        Add(x, y);
    }
    return file->ok();
}

std::string KShapeVertices::Text(const char* keyword) const {
    std::string text = "<";
    text += keyword;
    text += ',';
    for (size_t i = 0; i < xs.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        // For example, keyword "PL" with (1,2),(3,4) gives "<PL,1,2,3,4>", and an empty list gives
        // "<PL,>".
        text += std::to_string(xs[i]) + ',' + std::to_string(ys[i]);
    }
    text += '>';
    return text;
}

void KShapeVertices::Append(const KShapeText::Fields& fields) {
    // For example, fields "PL","1","2","3" give (1,2) and then (3,0), since FieldValue reads a
    // missing field as 0.
    for (size_t i = 1; i < fields.size(); i += 2) {
        Add(KShapeText::FieldValue(fields, i), KShapeText::FieldValue(fields, i + 1));
    }
}

void KShapeVertices::AppendSegments(std::vector<double>& x, std::vector<double>& y,
                                    bool closed) const {
    const size_t n = xs.size();
    // Three vertices give 2 segments when open and 3 when closed. No vertices give none, so the
    // modulo below never divides by zero.
    const size_t segments = closed ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < segments; ++i) {
        const size_t next = (i + 1) % n;
        x.insert(x.end(), {double(xs[i]), double(xs[next])});
        y.insert(y.end(), {double(ys[i]), double(ys[next])});
    }
}
