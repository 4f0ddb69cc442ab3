/*
 * Declares a marker's source, which owns its styles through unique pointers. A placed piece's
 * source piece points into the pieces of that source's first style.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "apps/layport/mak/kmakstyle.h"

class KMakReader;

// A source file of a marker with its styles.
class KMakSource {
public:
    KMakSource();
    ~KMakSource();

    const std::string& GetName() const { return m_name; }
    const std::vector<std::unique_ptr<KMakStyle>>& GetStyles() const { return m_styles; }

    bool Read(KMakReader& in);
    // The name and the style count, taken as four bytes each.
    static size_t MinBytes(double /*version*/) { return 2 * 4; }

private:
    std::string m_name;
    std::vector<std::unique_ptr<KMakStyle>> m_styles;
};
