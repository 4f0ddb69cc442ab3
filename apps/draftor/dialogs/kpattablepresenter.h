#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"

class KGridModel;
class KLayer;
class KPattern;
class KPatternGroup;

// The piece and pattern-group table (224 "裁片编辑") without its widgets:
// fills the group grid (a leading "轮廓" row for the pieces in no group,
// then one row a group) and the piece grid (the pieces of the current group
// row, visible ones first), and writes them back. The rows of a group row are
// found the same way for building and writing, so rows always match pieces.
class KPATTablePresenter {
public:
    static constexpr int kTemplate = 224;
    static constexpr const char* kTitle = "裁片编辑";
    static constexpr int kIdStyleName = 1006;
    static constexpr int kIdGroupPlace = 1032;
    static constexpr int kIdPiecePlace = 1034;
    static constexpr int kIdPicturePlace = 1082;
    static constexpr int kIdGroupGrid = 3;
    static constexpr int kIdPieceGrid = 4;
    static constexpr int kIdPicture = 5;
    static constexpr const char* kUngrouped = "轮廓";
    static constexpr const char* kSingle = "单向";
    static constexpr const char* kDouble = "双向";
    static constexpr const char* kClean = "净片";
    static constexpr const char* kCoarse = "毛片";
    static constexpr const char* kHidden = "*";

    // What the piece picture shows; empty without a current piece.
    struct Picture {
        KPolygon clean;
        KPolygon coarse;
        KPolyline grain;
    };

    explicit KPATTablePresenter(KLayer& layer);

    std::string GetStyleName() const;
    // Both grids are rebuilt whole; the widths follow the grids' client
    // widths. The piece grid keeps the widths the user dragged.
    void BuildGroupGrid(KGridModel& groups, int clientWidth) const;
    void BuildPieceGrid(KGridModel& pieces, int groupRow, int clientWidth) const;
    Picture BuildPicture(const KGridModel& pieces, int groupRow) const;
    // The pieces a group row lists: ungrouped (row 0 or out of range) or the
    // group's, visible before hidden.
    std::vector<KPattern*> PiecesOfGroupRow(int groupRow) const;

    // The piece grid into its pieces, then the whole layer re-evaluated.
    void WritePieces(const KGridModel& pieces, int groupRow);
    // OK: the style name, every group's name, colour and shrinkage, and the
    // highlighted row's group as the selected one.
    void WriteGroups(const KGridModel& groups, const std::string& styleName);

private:
    KPatternGroup* FirstGroupNamed(const std::string& name) const;
    KPatternGroup* GroupOf(const KPattern* piece) const;

    KLayer& m_layer;
};
