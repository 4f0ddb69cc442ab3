/*
 * Holds one group of a style as read from the file: its name and the sizes it owns. MinBytes is 8,
 * two 4-byte words, for every version.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "apps/layport/mak/kmaksize.h"

class KMakPiece;
class KMakReader;

// A group of sizes of a style.
class KMakGroup {
public:
    KMakGroup();
    ~KMakGroup();

    const std::string& GetName() const { return m_name; }
    const std::vector<std::unique_ptr<KMakSize>>& GetSizes() const { return m_sizes; }

    bool Read(KMakReader& in, const std::vector<std::unique_ptr<KMakPiece>>& stylePieces);
    static size_t MinBytes(double /*version*/) { return 2 * 4; }

private:
    std::string m_name;
    std::vector<std::unique_ptr<KMakSize>> m_sizes;
};
