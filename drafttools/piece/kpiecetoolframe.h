#pragma once

#include <vector>

class KFrame;
class KObject;
class KOutlineSource;
class KSource;
class KPattern;
class KPickList;

// What the piece tools share beyond the tool toolkit.

// The idle test of most piece tools: no current frame, or nothing picked
// and nothing selected.
bool IsPieceToolIdle(const KPickList& picks);
// Whether the frame is a piece.
bool IsPiece(const KFrame* frame);
// The current frame when it is a piece with a clean outline made by an
// outline rule; null otherwise.
KPattern* CurrentPieceWithOutline();
// The outline rule of the piece's clean outline, or null.
KOutlineSource* CleanOutlineRule(const KPattern* piece);
// The rule's parents in order (none for no rule).
std::vector<KObject*> ParentsOf(const KSource* rule);
// Whether (x, y), in the piece's own coordinates, lies on its clean outline.
bool IsOnCleanOutline(const KPattern* piece, double x, double y);
