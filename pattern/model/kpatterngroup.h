#pragma once

#include <cstdint>
#include <string>
#include <vector>

class KFile;
class KLayer;
class KPattern;
class KReadCopyData;

// A named set of pieces of one layer, with a colour and a shrinkage in x and
// y; grading and the marker take the pieces of a group together. The pieces
// are not owned.
class KPatternGroup {
public:
    void SetName(const std::string& name) { m_name = name; }
    std::string GetName() const { return m_name; }
    void SetColor(long color) { m_color = color; }
    long GetColor() const { return m_color; }
    void SetShrink(double x, double y) {
        m_shrinkX = x;
        m_shrinkY = y;
    }
    void GetShrink(double& x, double& y) const {
        x = m_shrinkX;
        y = m_shrinkY;
    }

    int GetPatternCount() const { return static_cast<int>(m_patterns.size()); }
    // Null outside the list.
    KPattern* GetAtPattern(int i) const;
    // First index, -1 when absent.
    int FindPattern(const KPattern* piece) const;
    // Appends unless null or present.
    void AddPattern(KPattern* piece);
    // Removes every occurrence.
    void RemovePattern(const KPattern* piece);
    void RemoveAllPattern() { m_patterns.clear(); }

    // Name, colour and shrinkage into target; for each piece of this group,
    // the piece of `to` at the position the piece has in `from`.
    void Clone(const KLayer& from, const KLayer& to, KPatternGroup& target) const;

    // The group record: name, colour (i32), shrinkage x and y (f64), an i16
    // piece count and an i16 layer index per piece (-1 for one the layer does
    // not hold).
    bool Save(KFile* file, const KLayer& layer) const;
    // Adds the layer's piece at each index read; an index naming no piece adds
    // nothing. A count beyond what is left fails the file.
    bool Load(KFile* file, const KLayer& layer);

private:
    std::string m_name;
    long m_color = 0xFFFFFF;
    std::vector<KPattern*> m_patterns;
    double m_shrinkX = 0;
    double m_shrinkY = 0;
};
