// Where the menus sit in a window, and where the pointer falls in them.
#include "frontend/frontend.h"

// Largest 4:3 rectangle centred in the client area, as x, y, width, height with y counted from the
// bottom; a zero size gives all zeros. For 1920 x 1080, 5760 >= 4320 selects side bars: width
// 1440, x 240.
MenuViewport menuViewport(int clientWidth, int clientHeight) {
    if (clientWidth <= 0 || clientHeight <= 0) return {0, 0, 0, 0};
    const int64_t w = clientWidth, h = clientHeight;
    if (w * 3 >= h * 4) {
        const int width = static_cast<int>(h * 4 / 3);
        return {(clientWidth - width) / 2, 0, width, clientHeight};
    }
    const int height = static_cast<int>(w * 3 / 4);
    const int top = (clientHeight - height) / 2;
    // For 800 x 800: height 600, top 100, y = 800 - 100 - 600 = 100; an odd spare row goes to the
    // bottom gap.
    return {0, clientHeight - top - height, clientWidth, height};
}

namespace {

// a / b rounded toward minus infinity (b > 0).
int64_t floorDivide(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void clientToMenu(int clientX, int clientY, int clientWidth, int clientHeight, int32_t& menuX,
                  int32_t& menuY) {
    const MenuViewport view = menuViewport(clientWidth, clientHeight);
    // An empty viewport leaves menuX and menuY at their previous values.
    if (view.width <= 0 || view.height <= 0) return;
    const int top = clientHeight - view.y - view.height;
    menuX = static_cast<int32_t>(
        floorDivide(int64_t{clientX - view.x} * MenuSpaceWidth, view.width));
    menuY = static_cast<int32_t>(
        floorDivide(int64_t{clientY - top} * MenuSpaceHeight, view.height));
}
