#pragma once

#include <QImage>

#include <string>

// The picture of a marker file for the open dialog's preview: the outlines
// of its first bed fitted into the area, read into a scratch document with
// the checked loader, so a damaged file gives no picture.
namespace KMarkerFilePreview {

// The reader of a marker file; the open command asks for it each time.
inline constexpr int kMarkerFile = 3;

// What the open dialogs of the program share: the kind the caller sets
// before each use and the preview switch, on at the start and kept from one
// dialog to the next.
struct State {
    int kind = kMarkerFile;
    bool on = true;
};

// A null image when the kind is not known, the file does not open or load,
// has no bed or nothing placed on its first.
QImage Make(int kind, const std::string& path, int width, int height);

}  // namespace KMarkerFilePreview
