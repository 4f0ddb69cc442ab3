#pragma once

#include <vector>

// The shared shape of the length and angle unit tables: an ordered list of
// units held by value and a current unit that always refers into this list.
// The current unit is kept as an index, so appending units never leaves it
// pointing at a moved element, and a copy refers to its own elements.
template <class Unit>
class KUnitList {
public:
    virtual ~KUnitList() = default;

    // Back to exactly the built-in units with the built-in current unit.
    void Empty() {
        m_units = *m_builtIns;
        m_current = m_builtInCurrent;
    }

    int GetCount() const { return static_cast<int>(m_units.size()); }
    Unit* GetAt(int index) { return &m_units[static_cast<size_t>(index)]; }
    const Unit* GetAt(int index) const { return &m_units[static_cast<size_t>(index)]; }
    void Add(const Unit& unit) { m_units.push_back(unit); }

    // Index of that very element (not one with equal fields), or -1.
    int FindUint(const Unit* unit) const {
        for (size_t i = 0; i < m_units.size(); ++i) {
            if (&m_units[i] == unit) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Through the current unit; unchanged when there is none.
    double ConvertIn(double x) const {
        const Unit* unit = GetCurrent();
        return unit ? unit->ConvertIn(x) : x;
    }
    double ConvertOut(double x) const {
        const Unit* unit = GetCurrent();
        return unit ? unit->ConvertOut(x) : x;
    }

    int GetCurrentIndex() const { return m_current; }

protected:
    KUnitList(const std::vector<Unit>* builtIns, int builtInCurrent)
        : m_builtIns(builtIns), m_builtInCurrent(builtInCurrent) {
        Empty();
    }

    Unit* GetCurrent() { return m_current < 0 ? nullptr : GetAt(m_current); }
    const Unit* GetCurrent() const { return m_current < 0 ? nullptr : GetAt(m_current); }
    // Null clears the current unit; a unit that is not an element of this
    // list is ignored.
    void SetCurrent(const Unit* unit) {
        if (!unit) {
            m_current = -1;
            return;
        }
        int index = FindUint(unit);
        if (index >= 0) {
            m_current = index;
        }
    }

private:
    const std::vector<Unit>* m_builtIns;
    int m_builtInCurrent;
    std::vector<Unit> m_units;
    int m_current = -1;
};
