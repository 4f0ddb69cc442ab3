#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "marker/model/geometry/kmcoords.h"
#include "platform/file/kfile.h"

// What the three marker line kinds (open chain, compound line, outline) add
// to their integer base: the pattern object's line type and cut type, the
// transforms in thousandths of a millimetre and the one line record they
// share: i32 n, n pairs of i32 x and y, i32 line type, i32 cut type.
template <class Base>
class KMLineBase : public Base {
public:
    KMLineBase() = default;
    KMLineBase(const KMLineBase& other) = default;
    KMLineBase& operator=(const KMLineBase& other) = default;

    int GetPointCount() const {
        return static_cast<int>(std::min(this->x.size(), this->y.size()));
    }
    void AddPoint(int32_t px, int32_t py) {
        this->x.push_back(px);
        this->y.push_back(py);
    }

    void _Move(int32_t dx, int32_t dy) { kmcoords::Move(this->x, this->y, dx, dy); }
    void _Rotate(int32_t cx, int32_t cy, double angle) {
        kmcoords::Rotate(this->x, this->y, cx, cy, angle);
    }
    void _RevLR(int32_t c) { kmcoords::ReflectAll(this->x, c); }
    void _RevUD(int32_t c) { kmcoords::ReflectAll(this->y, c); }
    void _Scale(int32_t cx, int32_t cy, double factor) {
        kmcoords::Scale(this->x, this->y, cx, cy, factor);
    }

    // The version is not looked at.
    bool Save(KFile* file, double) const {
        const int n = GetPointCount();
        file->WriteInt(n);
        for (int i = 0; i < n; ++i) {
            file->WriteInt(this->x[i]);
            file->WriteInt(this->y[i]);
        }
        file->WriteInt(m_lineType);
        file->WriteInt(m_cutType);
        return file->ok();
    }
    // Reads the whole record before taking it: a short record or a count
    // beyond the bytes left fails the file and changes nothing.
    bool Load(KFile* file, double) {
        int32_t n = 0;
        if (!file->ReadCount(n, 2 * sizeof(int32_t))) return false;
        std::vector<int32_t> xs(static_cast<size_t>(n));
        std::vector<int32_t> ys(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            file->ReadInt(xs[i]);
            file->ReadInt(ys[i]);
        }
        int32_t lineType = 0;
        int32_t cutType = 0;
        file->ReadInt(lineType);
        file->ReadInt(cutType);
        if (!file->ok()) return false;
        this->x = std::move(xs);
        this->y = std::move(ys);
        m_lineType = lineType;
        m_cutType = cutType;
        return true;
    }

    // The pattern object's line type (a negative one draws solid) and cut
    // type, kept and stored.
    int32_t m_lineType = -1;
    int32_t m_cutType = 0;
};
