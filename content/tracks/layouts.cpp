// The twenty tracks: five landscapes with their own roads, and fifteen variants of them.
#include <algorithm>

#include "track_gen.h"

namespace trackgen {

namespace {

// Every road leaves the grid along this straight, heading +x.
std::vector<V2> startStraight() {
    return {{-240, GridZ}, {-120, GridZ}, {0, GridZ}, {120, GridZ}, {240, GridZ}};
}

Layout baseLayout(int theme) {
    Layout l;
    l.controls = startStraight();
    std::vector<V2> rest;
    switch (theme) {
        case 0:
            l.name = "Green Hills";
            l.theme = Theme::GreenHills;
            l.halfWidth = 13;
            l.hillAmplitude = 9;
            rest = {{400, -175}, {530, -90}, {590, 40}, {585, 180}, {520, 300}, {400, 360},
                    {300, 430}, {250, 540}, {140, 620}, {0, 610}, {-120, 540}, {-190, 430},
                    {-300, 380}, {-420, 300}, {-480, 160}, {-470, 0}, {-420, -120}, {-350, -185}};
            break;
        case 1:
            l.name = "Desert Canyon";
            l.theme = Theme::DesertCanyon;
            l.halfWidth = 12;
            l.hillAmplitude = 8;
            l.canyonFrom = 0.3, l.canyonTo = 0.56, l.canyonHeight = 42;
            rest = {{380, -230}, {480, -330}, {520, -470}, {590, -555}, {680, -585}, {745, -535},
                    {735, -440}, {705, -330}, {700, -150}, {720, 0},    {640, 120},  {480, 150},  {330, 110},
                    {200, 170},  {120, 300},  {-40, 340},  {-180, 270}, {-260, 140}, {-380, 60},
                    {-520, 20},  {-600, -80}, {-560, -200}, {-420, -240}, {-330, -205}};
            break;
        case 2:
            l.name = "Alpine Pines";
            l.theme = Theme::AlpinePines;
            l.halfWidth = 11.5;
            l.hillAmplitude = 24;
            rest = {{370, -160}, {440, -60}, {420, 60},   {330, 120},  {200, 120},  {110, 180},
                    {100, 300},  {190, 380}, {340, 390},  {470, 450},  {520, 580},  {450, 700},
                    {300, 720},  {140, 660}, {-20, 700},  {-180, 680}, {-260, 560}, {-230, 420},
                    {-320, 300}, {-450, 260}, {-530, 140}, {-500, -20}, {-430, -140}, {-340, -195}};
            break;
        case 3:
            l.name = "Coast Road";
            l.theme = Theme::CoastRoad;
            l.halfWidth = 12;
            l.hillAmplitude = 12;
            l.hillBias = 1;
            rest = {{420, -200}, {600, -150}, {720, -40},  {760, 120},  {700, 280},  {600, 400},
                    {450, 470},  {250, 500},  {50, 480},   {-150, 500}, {-350, 470}, {-520, 390},
                    {-620, 260}, {-600, 100}, {-480, 20},  {-380, -30}, {-380, -130}, {-340, -190}};
            break;
        default:
            l.name = "Autumn Forest";
            l.theme = Theme::AutumnForest;
            l.halfWidth = 10.5;
            l.hillAmplitude = 12;
            l.canyonFrom = 0.62, l.canyonTo = 0.7, l.canyonHeight = 16;
            rest = {{330, -150}, {360, -50},  {300, 40},   {190, 60},   {120, 140},  {160, 250},
                    {280, 280},  {400, 240},  {500, 300},  {520, 420},  {430, 510},  {290, 520},
                    {170, 600},  {30, 620},   {-90, 540},  {-110, 420}, {-220, 350}, {-360, 380},
                    {-460, 300}, {-460, 170}, {-370, 90},  {-380, -20}, {-450, -110}, {-400, -190}};
            break;
    }
    // The control list is the start straight followed by the theme's own points, in that order.
    // Only the variants reorder it.
    l.controls.insert(l.controls.end(), rest.begin(), rest.end());
    // The longer layouts are drawn a little smaller to keep their laps near 3000 units.
    const double size[5] = {1.0, 0.84, 0.82, 0.9, 0.84};
    // x is scaled about 0 and z about GridZ, so the straight stays on the grid line. For example,
    // theme 1 moves the straight's last point from (240, GridZ) to (201.6, GridZ).
    for (V2& p : l.controls) p = {p.x * size[theme], GridZ + (p.z - GridZ) * size[theme]};
    // Base layouts get seeds 1..5. Variant seeds start at 6 * 13 + 7 = 85, so the two never
    // coincide.
    l.seed = static_cast<uint64_t>(theme + 1);
    return l;
}

}  // namespace

// Tracks 1..5 are the base layouts for themes 0..4. From 6 on, the theme cycles every track and
// the kind steps every five tracks. For example, track 13 gives theme (13 - 6) % 5 = 2 and kind
// (13 - 6) / 5 = 1, which is "Alpine Pines Reverse".
Layout trackLayout(int track) {
    if (track <= 5) return baseLayout(track - 1);
    // Variants: the same landscapes with the roads mirrored across the grid line, driven the
    // other way round, or both, each squeezed toward the grid to stay inside the world.
    int theme = (track - 6) % 5;
    int kind = (track - 6) / 5;  // 0 mirrored, 1 reversed, 2 both
    Layout l = baseLayout(theme);
    static const char* suffix[3] = {" Mirror", " Reverse", " Mirror Reverse"};
    l.name += suffix[kind];
    l.seed = static_cast<uint64_t>(track * 13 + 7);
    // Every variant has 80% of its base's hill height.
    l.hillAmplitude *= 0.8;
    for (V2& p : l.controls) {
        double dz = p.z - GridZ;
        // Kinds 0 and 2 flip each point to the other side of the grid line. Kind 1 keeps the side.
        if (kind != 1) dz = -dz;
        // The squeeze uses x * 0.9 and dz * 0.78. Points on the grid line have dz = 0, so they
        // stay on it.
        p = {p.x * 0.9, GridZ + dz * 0.78};
        // Kinds 1 and 2 negate x. This alone would make the start straight run toward -x.
        if (kind != 0) p.x = -p.x;
    }
    // Reversing the order after negating x makes the straight run toward +x again. Its points now
    // come last in the list, and the rest of the road is met in the opposite order.
    if (kind != 0) std::reverse(l.controls.begin(), l.controls.end());
    return l;
}

}  // namespace trackgen
