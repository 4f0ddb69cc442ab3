#pragma once

#include <memory>
#include <vector>

class KBaseTool;
class KDC;
class KObject;
class KOuterFlag;
class KPattern;
class KPleateData;
class KPlyData;
class KPoint;

// What the dart and pleat tools share: building darts and pleats with their
// marks on a piece, and picking, selecting and deleting them.

// A dart of the kind over the elements, in the piece's annotations and
// computed.
KPleateData* AddDart(KPattern* piece, int kind, const std::vector<KObject*>& elements);
// A pleat of the kind over the elements, in the piece's annotations and
// computed.
KPlyData* AddPleat(KPattern* piece, int kind, const std::vector<KObject*>& elements);
// The notch typed with "外部省类型", in the piece and computed.
void AddOuterNotch(KPattern* piece, std::unique_ptr<KOuterFlag> notch);
// An inner mark at the point typed with "内部省类型", in the piece and
// computed.
void AddInnerMark(KPattern* piece, KPoint* point);

// The dart, else the pleat, of the piece under (x, y) made the selection
// (command 18, repainted); false when there is none.
bool SelectFoldAt(KBaseTool& tool, KDC* dc, KPattern* piece, double x, double y);
// Every dart (or every pleat) of the current piece selected; 0 when the
// current frame is no piece with an outline rule.
int SelectAllFolds(KBaseTool& tool, bool pleats);
// After "是否删除选择省褶?", the selected darts of the current piece (and its
// selected pleats when asked) removed as one change (commands 8 and 18);
// other selected objects stay. 0 off a piece, 1 otherwise.
int DeleteSelectedFolds(KBaseTool& tool, bool pleatsToo);
// A right click while idle: the selection, when there is one, cleared
// (command 18, repainted).
void ClearSelection(KBaseTool& tool);
// The polygon filled with the black diagonal hatch of dart and pleat
// previews.
void FillHatched(KDC* dc, const double* xs, const double* ys, int n);
// The cursor over (x, y): a point, a curve (when `curves`), a dart, a pleat
// or nothing.
unsigned SetFoldCursor(KDC* dc, KPattern* piece, double x, double y, bool curves);
