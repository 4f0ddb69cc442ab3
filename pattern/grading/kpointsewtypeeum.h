#pragma once

// Corner type of one end of a seam edge. The values are stored in files.
enum KPointSewTypeEum : int {
    kSewTypeNormal = 0,         // the two seam lines meet at their intersection
    kSewTypeCleanVert = 1,      // closed square to the clean line
    kSewTypeCoarseVert = 2,     // closed square to the seam line
    kSewTypeBisectorCut = 3,    // tip cut square to the bisector
    kSewTypeCleanCrossCut = 4,  // tip cut where each seam line crosses the other clean line
    kSewTypeFold = 5,           // mirror image of the neighbouring seam line
    kSewTypeNatural = 6,        // no corner, the seam lines joined end to start
    kSewTypeParallelogram = 7,  // squared off by a parallelogram (finish end only)
};

// The type lists of the seam dialogs: the start-end list offers the first
// six types, the finish-end list all eight.
inline constexpr int kSewStartTypeCount = 6;
inline constexpr int kSewEndTypeCount = 8;

// The caption of a type in the lists, in value order; empty outside 0..7.
const char* GetPointSewTypeCaption(int type);
