#pragma once

#include <QFont>
#include <QRect>

class QWidget;

// The font the dialogs were designed with and the dialog units their
// controls are placed in.
namespace KDialogFont {

// 9-point "宋体", falling back to the installed CJK font where that face is
// missing.
QFont Song(int pointSize = 9);

// Dialog units to pixels: x by a quarter of the font's average letter width,
// y by an eighth of its height.
QRect ToPixels(const QFont& font, const QRect& units);
QSize ToPixels(const QFont& font, const QSize& units);

// The widest value an edit of a value shows whole: eight characters.
inline constexpr const char* kWidestValue = "-1234.56";

// The width a line edit in the font needs to show the text whole: the text
// with the room a line edit keeps round it (its frame, its inner margins of
// two pixels a side, the cursor and the font's overhanging glyphs).
int EditWidth(const QFont& font, const char* text = kWidestValue);

// Places a control by its rectangle in dialog units. A combo box's rectangle
// reaches down over its open list: its face takes the style's height at the
// rectangle's top.
void Place(QWidget* control, const QFont& font, const QRect& units);

}  // namespace KDialogFont
