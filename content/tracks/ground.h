// The map's ground and ring: shared by the mesh builders and the picture bakers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "mesh_builder.h"
#include "paint.h"
#include "track_gen.h"

namespace trackgen {

// The cliff picture spans this many units along a wall and up it.
constexpr double CliffSize = 32;
// Lattice cells show one of 81 ground pictures, one per mix of corner layers. A cell of one
// layer shows a plain picture that repeats every cell (laid on at s = x / Cell, t = z / Cell,
// as the road's banks lay it too). A blend fills the cell with the part of its picture inside
// a border of TileBorder on each side; the border goes on as the cell's edges do, so that
// the picture's filtering, which wraps round at its edges, draws from the border and not from
// the opposite edge.
constexpr int TileCount = GroundLayers * GroundLayers * GroundLayers * GroundLayers;
constexpr double TileBorder = 8.0 / 128;
// The picture of a cell whose corners at (x0, z0), (x1, z0), (x0, z1), (x1, z1) have these
// layers; s runs along x and t along z.
int tileIndex(int l00, int l10, int l01, int l11);
std::string tilePicture(int index);

// The theme's 81 cell pictures and its cliff picture.
std::vector<Picture> groundPictures(Theme theme);
// The colour the cell pictures are painted with: a cell whose corners have layers
// {l00, l10, l01, l11} at (u, v), u along x and v along z, 0..1 across the cell and beyond
// it as far as its edges go on.
Rgb groundColour(Theme theme, const int corners[4], double u, double v);
// The same seen from afar: the layers' blend in their mean colours `layerColours`.
Rgb distantGroundColour(Theme theme, const std::array<Rgb, GroundLayers>& layerColours, const int corners[4], double u,
                        double v);

// Position round the square centred on the origin, 0..1, counted from the corner (+a, -a)
// toward +z: the same on every line through the origin.
double aroundSquare(double x, double z);
// The point at `around` on the square of half-size a.
V2 onSquare(double a, double around);

// Adds the lattice's ground to the map; returns the outline the ring meets, in the order of
// aroundSquare, starting at the corner (Inner, -Inner).
std::vector<V3> buildGround(BakedTrack& track, MeshBuilder& mesh);

// Adds the ring of hills between the outline and the world's edge to the map and paints its
// picture into track.pictures.
void buildRing(BakedTrack& track, MeshBuilder& mesh, const std::vector<V3>& outline);

}  // namespace trackgen
