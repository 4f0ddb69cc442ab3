#pragma once

#include <cstdint>
#include <string>
#include <vector>

class KMaker;
class KMArrange;
class KMMarkEnding;

// How a placed group of the controller's selected bed lies: how deep its
// first piece overlaps other placed pieces, how near its nearest neighbour
// is, how far it is inside or beyond the left, top and bottom borders; and
// the marks of every offending group. Lengths in thousandths of a
// millimetre. Without a layer or selected bed each does nothing and answers
// 0, false or -1 as said. The measured group's own pieces are never its
// neighbours; the bed is left exactly as it was.

// The signed overlap (0 for none): over the pieces the first piece
// overlaps, the per-piece depth (the smaller of the x and y push, y on a
// tie), the largest magnitude winning, the first on a tie. pieces: the
// overlapped pieces.
int32_t GetMaxOverlap(KMaker& maker, const KMArrange* group, std::vector<KMMarkEnding*>& pieces);
// The distance to the nearest other piece along x or y (the smaller, y on a
// tie); -1 when none lies in any direction; 0 without a bed.
int32_t GetMinGap(KMaker& maker, const KMArrange* group);
// Signed distances from the borders, in the bed's unshrunk units: left > 0,
// top > 0 and bottom < 0 reach beyond. False without a bed.
bool GetBorderDistance(KMaker& maker, int32_t& left, int32_t& top, int32_t& bottom,
                       const KMArrange* group);
bool GetPieceBorderDistance(KMaker& maker, int32_t& left, int32_t& top, int32_t& bottom,
                            const KMMarkEnding* piece);
// Sets the overlap mark of each group whose overlap shows as a non-zero
// "%.3f" in the display unit, clears the others; true when any is marked.
bool MarkOverlapGroups(KMaker& maker);
// The same with the out-of-border mark (any excess, unrounded).
bool MarkOutOfBorderGroups(KMaker& maker);

// A figure as the user sees it: |value| thousandths of a millimetre in the
// display unit, "%.3f" (the same in every locale); false when that text
// reads back as 0.
bool FormatFigure(KMaker& maker, int32_t value, std::string& text);
// The display unit's name, "毫米" without one.
std::string FigureUnit(KMaker& maker);
// "<label>: <figure> <unit>", or empty when the figure shows as 0.
std::string FigureLine(KMaker& maker, const char* label, int32_t value);
