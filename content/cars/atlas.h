// Layout of a car's paint picture: five orthographic views of the body, each mapped onto its
// own rectangle of one 512 x 512 picture. The model baker projects every body face onto the
// view its normal points to; the livery painter draws each view in body coordinates.
#pragma once

#include "mesh.h"

namespace carbake {

enum class View { Right, Left, Top, Front, Rear };

constexpr int PaintSize = 512;
// In the car's folder, named by the car's models.
constexpr const char* PaintPictureFile = "paint.bmp";

struct AtlasRegion {
    int px, py, w, h;  // pixel rectangle
    int uAxis, vAxis;  // body axes (0 x, 1 y, 2 z) along the picture's columns and rows
    float u0, u1;      // body coordinate at the left and right edge
    float v0, v1;      // body coordinate at the top and bottom edge
};

// Front and rear views only cover the lower body; faces higher up use the side or top view.
constexpr float EndViewTop = 1.05f;

constexpr AtlasRegion regionOf(View v) {
    switch (v) {
    case View::Right: return {0, 0, 512, 144, 0, 1, -4.0f, 4.0f, 1.75f, -1.45f};
    case View::Left: return {0, 144, 512, 144, 0, 1, 4.0f, -4.0f, 1.75f, -1.45f};
    case View::Top: return {0, 288, 512, 112, 0, 2, -4.0f, 4.0f, -1.9f, 1.9f};
    case View::Front: return {0, 400, 256, 112, 2, 1, 1.9f, -1.9f, EndViewTop, -1.45f};
    case View::Rear: return {256, 400, 256, 112, 2, 1, -1.9f, 1.9f, EndViewTop, -1.45f};
    }
    return {0, 0, 1, 1, 0, 1, 0, 1, 0, 1};
}

inline TexCoord atlasUv(View v, const neV3& p) {
    AtlasRegion r = regionOf(v);
    float u = (p[r.uAxis] - r.u0) / (r.u1 - r.u0);
    float w = (p[r.vAxis] - r.v0) / (r.v1 - r.v0);
    return {(static_cast<float>(r.px) + u * static_cast<float>(r.w)) / PaintSize,
            (static_cast<float>(r.py) + w * static_cast<float>(r.h)) / PaintSize};
}

}  // namespace carbake
