#pragma once

class KLayer;
class KFrame;
class KPattern;

// A piece made from another (cut, separated, copied) shares its parent's
// points. Attaching gives the child the parent's seam records and grading
// rules for every point and edge the two share.

// Whether the piece exists and its parent frame 0 is a piece.
int HasParentPiece(const KPattern* piece);
// 0 without a child or a parent piece. Otherwise the child's seam records
// become the parent's records whose two ends both belong to the child (whole
// copies, every amount and the hem part included), and its grading the
// parent's base point (when it belongs), point records of belonging points
// and every line record; 1.
int AttachParentGrading(KPattern* child);

// View command 32975 "关联放码数据" on the current frame.
namespace KParentGradingCommand {
inline constexpr unsigned kId = 32975;
inline constexpr const char* kNoParent = "没有关联裁片!";
inline constexpr const char* kNotGraded = "裁片没有放码!";
inline constexpr const char* kQuestion = "是否自动附加父裁片放码数据?";

// Enabled exactly when the frame is a piece whose parent exists and both
// have a seam outline.
bool CanRun(const KFrame* frame);
// Says why it cannot run, asks, then under the wait cursor takes one undo
// snapshot, attaches and grades the child in its group. True when the child
// was graded.
bool Run(KLayer* layer, KFrame* frame);
}  // namespace KParentGradingCommand
