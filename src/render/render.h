// The renderer's frame: the fixed GL state of a window, the views a frame draws in, and the
// frame's start and end. The scene (render/scene.h) and the screens (render/screens.h) draw
// between them. Only the renderer and the platform layer (which makes the context) touch GL.
#pragma once

#include "assets/picture.h"

// The GL state that never changes in a window: light 1's colours, the depth function, colour
// material, culling of back faces, normalising, sphere-map generation modes, the clear colour.
// Once per new context.
void initFixedState();

// The race fills the client area: viewport and a 75-degree perspective of the area's aspect.
// The menus and the loading screen keep 4:3: the viewport of menuViewport and a perspective of
// aspect 4:3 (the car preview). Clearing still reaches the whole area, so the bars beside them
// stay black. Sizes in pixels; a collapsed area counts as 1 x 1.
void setRaceView(int clientWidth, int clientHeight);
void setMenuView(int clientWidth, int clientHeight);

// The start of a frame: colour and depth cleared, an identity model-view selected.
void beginFrame();
// Hands the frame's commands to the driver (the shell then presents it).
void endFrame();
// The frame drawn so far, as it will be presented: the back buffer's lower-left `width` x
// `height` pixels (the client area). Waits for the drawing to finish. Empty for a collapsed
// size.
RgbImage readFrame(int width, int height);
// Waits until everything drawn so far is drawn (timing the stages of a frame).
void finishDrawing();
