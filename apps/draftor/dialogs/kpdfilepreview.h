#pragma once

#include <QImage>
#include <string>

// The picture of a pattern or part file for the open dialog's preview: the
// first design frame of the file drawn at the area's size, read into scratch
// objects only. Protected pattern files give no picture (their layer needs
// the password).
namespace KpdFilePreview {

inline constexpr int kPatternFile = 0;
inline constexpr int kPartFile = 1;

// What the open dialogs share for the process: the kind the caller sets
// before each use and the preview switch, on at the start and kept from
// one dialog to the next.
struct State {
    int kind = kPatternFile;
    bool on = true;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The picture of the file of that kind; a null image when the file does not
// open or load, or has no design frame or nothing to show.
QImage Make(int kind, const std::string& path, int width, int height);

// Where a width × height picture goes in the area: a wide one takes the full
// width and is centred down, any other the full height, centred across.
Rect Fit(int width, int height, const Rect& area);

}  // namespace KpdFilePreview
