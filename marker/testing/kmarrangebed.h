/*
 * Test helper that builds a bed file from plain descriptions: groups hold patterns, and each
 * pattern holds one rectangular piece per entry, sized in millimetres. AddFile turns every Piece
 * into a KMMarkEnding carrying its rectangle, names, counts and colour, and nests them as file,
 * group, pattern. It then hands the file to the bed and returns a pointer to it, which the bed
 * keeps owning.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "marker/model/bed/kmbed.h"
#include "marker/testing/kmsampleoutlines.h"

// Source files of rectangular pieces for the windows of pieces to place.
namespace kmarrange {

struct Piece {
    std::string size;
    // The sizes are multiplied by 1000 into marker units in AddFile, so 100 mm becomes 100000.
    double width = 100;   // mm
    double height = 100;  // mm
    int suits = 1;
    int left = 1;
    int right = 0;
    std::string name = "片";
    int32_t fill = 0x80C0FF;
};
// A pattern: one piece per size.
using Pattern = std::vector<Piece>;
struct Group {
    std::string name;
    std::vector<Pattern> patterns;
};

// Appends a file of the groups to the bed; the pieces' caches are filled.
inline KMFile* AddFile(KMBed& bed, const std::string& name, int id,
                       const std::vector<Group>& groups) {
    auto file = std::make_unique<KMFile>();
    file->SetName(name);
    file->SetFileID(id);
    for (const Group& g : groups) {
        auto group = std::make_unique<KMPatternGroup>();
        group->SetName(g.name);
        for (const Pattern& p : g.patterns) {
            auto pattern = std::make_unique<KMPattern>();
            for (const Piece& wanted : p) {
                auto piece = std::make_unique<KMMarkEnding>();
                piece->GetOuterOutline() =
                    kmsample::Rect(0, 0, static_cast<int32_t>(wanted.width * 1000),
                                   static_cast<int32_t>(wanted.height * 1000), true);
                // The rectangle and area caches are recomputed after the outline is assigned, so
                // readers of them see the new rectangle.
                piece->GetOuterOutline()._InitRect();
                piece->GetOuterOutline()._InitArea();
                piece->SetName(wanted.name);
                piece->SetSizeName(wanted.size);
                piece->SetPATCount(wanted.suits);
                piece->SetLDouble(wanted.left);
                piece->SetRDouble(wanted.right);
                piece->SetFileID(id);
                piece->SetFillColor(wanted.fill);
                pattern->Add(std::move(piece));
            }
            group->Add(std::move(pattern));
        }
        file->Add(std::move(group));
    }
    // The pointer is taken before the move, which leaves file empty.
    KMFile* raw = file.get();
    bed.AddFile(std::move(file));
    return raw;
}

}  // namespace kmarrange
