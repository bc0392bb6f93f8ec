// The picture baker: one picture for each texture slot of the shared content table
// (common/content_names.h), written as base/textures/texNN.bmp.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/content_names.h"
#include "paint.h"

namespace pictures {

// Every slot's picture, indexed by slot (names::TextureSlotCount entries). The track pictures
// (names::trackPictureSlot) are left empty (width 0) unless `withTrackPictures`, which gives
// them neutral pictures: the track baker draws the real ones from the tracks. Stops the
// program when a slot gets no picture or two, as when the table gives two names one number.
std::vector<Picture> bakeAll(bool withTrackPictures);

// Writes the pictures below `baseFolder` and, unless `screensFolder` is empty, the screens
// composed from them (compose.h) into `screensFolder`. False, after saying what failed on
// stderr, when a file cannot be written.
bool bake(const std::string& baseFolder, bool withTrackPictures, const std::string& screensFolder);

// The slots' pictures while they are baked: `out[slot] = picture` fills a slot, once.
class Slots {
public:
    class Slot {
    public:
        void operator=(Picture picture);

    private:
        friend class Slots;
        Slot(std::vector<Picture>& all, int slot) : all_(all), slot_(slot) {}
        std::vector<Picture>& all_;
        int slot_;
    };

    Slot operator[](int slot) { return Slot(all_, slot); }
    std::vector<Picture> take() { return std::move(all_); }

private:
    std::vector<Picture> all_ = std::vector<Picture>(names::TextureSlotCount);
};

// The pictures by group; each fills its slots of `out`.
void bakeFont(Slots& out);
void bakeSky(Slots& out);
void bakeHud(Slots& out);
void bakeButtons(Slots& out);
void bakeScreens(Slots& out);
void bakeOverlays(Slots& out);
void bakeSprites(Slots& out, bool withTrackPictures);

// The desktop icon as PNG with transparency, one per size, in an icon theme's layout:
// <folder>/hicolor/<size>x<size>/apps/<name>.png. False when a file cannot be written.
bool writeIcons(const std::string& folder, const std::string& name, const std::vector<int>& sizes);

// Font sheet layout: 16 x 16 cells; character c (32..127) of glyph set s (0 or 1) is cell
// c - 32 + 128 * s, counted from the top left row by row.
constexpr int FontCells = 16;
constexpr int fontCell(int c, int set) { return c - 32 + 128 * set; }

}  // namespace pictures
