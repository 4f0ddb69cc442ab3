#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "marker/model/geometry/kmoutline.h"

class KMBed;
class KMMarkEnding;

// A strip-packing instance (JSON: strip_height, items[] with demand,
// allowed_orientations and shape.data) turned into one bed: every
// coordinate scaled so that the strip is 1500 mm wide, rounded to
// thousandths of a millimetre.
class KMStripInstance {
public:
    static constexpr double kWidthMm = 1500;

    struct Item {
        int demand = 0;
        bool turnable = false;
        std::vector<double> x, y;  // the instance's units
    };
    // One placement of a best-known layout: the item turned about its own
    // origin, then moved (the instance's units).
    struct Placement {
        int item = 0;
        double rotation = 0;  // degrees
        double tx = 0, ty = 0;
    };

    // False with a reason when the file cannot be read or is not an
    // instance.
    bool Load(const std::filesystem::path& path, std::string& error);
    static bool LoadRecords(const std::filesystem::path& path, std::vector<Placement>& placements,
                            std::string& error);

    const std::string& GetName() const { return m_name; }
    double GetStripHeight() const { return m_stripHeight; }
    // Millimetres per unit of the instance.
    double GetScale() const { return kWidthMm / m_stripHeight; }
    bool IsTurnable() const { return m_turnable; }
    const std::vector<Item>& GetItems() const { return m_items; }
    int GetCopyCount() const;
    // The items' area times their demand, in the instance's units.
    double GetArea() const;
    // The item's outline in thousandths of a millimetre, as the instance
    // places it (its origin kept).
    KMOutline ItemOutline(int item, double rotation = 0, double tx = 0, double ty = 0) const;

    // Fills an empty bed: fabric 1500 mm wide, bed length the sum of the
    // copies' x extents, one source file, one group, one pattern a piece
    // (outer and clean outline the item, a grain line along x, left count
    // the demand, no right copies, spacing 0, moved to the origin).
    void FillBed(KMBed& bed) const;
    // Lays the placements onto the bed filled by FillBed, each piece at its
    // place with the state of its turn; a turn other than 0 or 180 is a
    // fault. One line per fault (the layout's exact check included).
    std::vector<std::string> LayRecords(KMBed& bed, const std::vector<Placement>& placements) const;

private:
    std::string m_name;
    double m_stripHeight = 0;
    bool m_turnable = false;
    std::vector<Item> m_items;
};
