// The picture baker: the 81 numbered pictures of base/textures (tex00.bmp .. tex80.bmp).
#pragma once

#include <string>
#include <vector>

#include "paint.h"

namespace pictures {

constexpr int SlotCount = 81;
// Track-select pictures of tracks 1..5; the track baker draws them from the real tracks.
constexpr int FirstTrackSlot = 50, LastTrackSlot = 54;

// "tex07.bmp" for slot 7.
std::string slotFileName(int slot);

// Every slot's picture, indexed by slot. Slots 50..54 are left empty (width 0) unless
// `withTrackPictures`, which gives them neutral pictures.
std::vector<Picture> bakeAll(bool withTrackPictures);

// The pictures by group; each fills its slots of `out` (SlotCount entries).
void bakeFont(std::vector<Picture>& out);
void bakeSky(std::vector<Picture>& out);
void bakeHud(std::vector<Picture>& out);
void bakeButtons(std::vector<Picture>& out);
void bakeScreens(std::vector<Picture>& out);
void bakeOverlays(std::vector<Picture>& out);
void bakeSprites(std::vector<Picture>& out, bool withTrackPictures);

// The desktop icon as PNG with transparency, one per size, in an icon theme's layout:
// <folder>/hicolor/<size>x<size>/apps/<name>.png. False when a file cannot be written.
bool writeIcons(const std::string& folder, const std::string& name, const std::vector<int>& sizes);

// Font sheet layout: 16 x 16 cells; character c (32..127) of glyph set s (0 or 1) is cell
// c - 32 + 128 * s, counted from the top left row by row.
constexpr int FontCells = 16;
constexpr int fontCell(int c, int set) { return c - 32 + 128 * set; }

}  // namespace pictures
