/*
 * Places a picture in an area with its proportions kept, filling one full side and centring along
 * the other.
 */
#include "platform/surface/kpicturefit.h"

#include <cmath>

KDeviceRect FitPicture(int width, int height, const KDeviceRect& area) {
    KDeviceRect fitted = area;
    if (width <= 0 || height <= 0) return fitted;
    // Example: a 200x100 picture in (0,0,400,400) gives tall 200 and down (400-200)/2 = 100, so
    // the result is (0,100,400,300). A square picture takes the else branch and uses the full
    // height.
    if (width > height) {
        const double tall = static_cast<double>(height) / width * (area.right - area.left);
        fitted.bottom = static_cast<int>(std::trunc(area.top + tall));
        const int down = ((area.bottom - area.top) - (fitted.bottom - area.top)) / 2;
        fitted.top += down;
        fitted.bottom += down;
    } else {
        const double wide = static_cast<double>(width) / height * (area.bottom - area.top);
        fitted.right = static_cast<int>(std::trunc(area.left + wide));
        const int across = ((area.right - area.left) - (fitted.right - area.left)) / 2;
        fitted.left += across;
        fitted.right += across;
    }
    return fitted;
}
