/*
 * Builds the fixed list of car designs that the rest of the baker reads through carDesigns(). Each
 * brace block default-constructs a CarDesign, overrides only the fields that car needs, and
 * appends a copy. Any field a block leaves alone keeps the CarDesign default, and the block order
 * is the index order of the returned vector. The named colours are shared by several liveries. The
 * list is made once, on the first call to carDesigns(), and is then handed out by const reference.
 */
#include "design.h"

namespace carbake {
namespace {

// Named paint colours as red, green and blue floats; every component given here lies between 0 and
// 1. They sit in the unnamed namespace, so only this file sees them.
constexpr Rgb White{0.95f, 0.95f, 0.94f};
constexpr Rgb Black{0.07f, 0.07f, 0.08f};
constexpr Rgb NightBlue{0.08f, 0.13f, 0.24f};
constexpr Rgb Orange{0.99f, 0.64f, 0.07f};
constexpr Rgb HotRed{0.90f, 0.22f, 0.27f};
constexpr Rgb Lime{0.54f, 0.79f, 0.15f};
constexpr Rgb Silver{0.78f, 0.79f, 0.81f};
constexpr Rgb Cream{0.93f, 0.88f, 0.74f};
constexpr Rgb Graphite{0.22f, 0.22f, 0.24f};
constexpr Rgb Gold{0.86f, 0.68f, 0.26f};
constexpr Rgb Charcoal{0.16f, 0.16f, 0.18f};
constexpr Rgb Tan{0.62f, 0.45f, 0.30f};
constexpr Rgb Oxblood{0.42f, 0.10f, 0.10f};

// Returns the designs in block order. Code that picks a car by its position in carDesigns()
// depends on that order: appending a new block leaves existing positions alone, while inserting
// one shifts every later car.
std::vector<CarDesign> makeDesigns() {
    std::vector<CarDesign> cars;

    {
        // A fresh CarDesign per block; the braces scope c, so no field set for one car leaks into
        // the next.
        CarDesign c;
        c.name = "city hatch";
        // Fields are assigned with the comma operator, which runs left to right exactly like
        // separate statements. Positive x is towards the front. livery.cpp clamps positions with
        // std::clamp(x, rear, front), which requires rear not to exceed front.
        c.front = 3.55f, c.rear = -3.35f;
        c.noseTop = 0.0f, c.bonnetFront = 0.32f, c.cowl = 0.50f, c.deck = 0.50f;
        c.tailTop = 0.48f, c.noseRound = 0.5f, c.tailRound = 0.12f;
        c.sill = -1.15f, c.noseBottom = -0.92f, c.tailBottom = -0.92f;
        c.halfWidth = 1.56f, c.plan = 0.5f, c.tumble = 0.10f;
        // Along x, screenBase > roofFront > roofRear > rearBase (1.75 > 0.70 > -2.70 > -3.22), as
        // in every block here. rearBase -3.22 is not more than 0.6 ahead of rear (-3.35 + 0.6 =
        // -2.75), so paintTop draws no boot lid gap for this car.
        c.screenBase = 1.75f, c.roofFront = 0.70f, c.roofRear = -2.70f, c.rearBase = -3.22f;
        c.roofY = 1.58f, c.roofHalf = 1.14f;
        // In every pair here the first value lies behind the second. livery.cpp takes the first
        // value of the front pair for the door line and of the last pair for the window frame
        // edge: here -2.55 - 0.14 = -2.69. That edge is kept, because rearBase -3.22 is not above
        // -3.19.
        c.sideGlass = {{-0.55f, 1.45f}, {-2.55f, -0.72f}};
        c.rim = Rim::SteelCap, c.rimColour = Silver, c.tyreAspect = 0.42f;
        c.glossiness = 24;
        // A positional aggregate initialiser, so the values bind to Livery's members in
        // declaration order. Reordering or inserting a member there silently reassigns these
        // values in every block. The Stripes value picks which stripe branches paintSide, paintTop
        // and paintEnd draw.
        c.livery = {{0.98f, 0.78f, 0.10f}, White, Black, White, {0.30f, 0.33f, 0.40f},
                    Stripes::Side, 12, true, false, true, true, false, "PIP", "HILLCREST"};
        // push_back stores a copy, so c can end with its block.
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "compact saloon";
        // Four doors with two side windows send doorsOf down its four-door path. The front door
        // ends at -0.45 - 0.06 = -0.51, and the rear door starts 0.02 behind, at -0.53.
        c.doors = 4;
        c.front = 3.7f, c.rear = -3.7f;
        c.noseTop = 0.05f, c.bonnetFront = 0.30f, c.cowl = 0.45f, c.deck = 0.46f;
        c.tailTop = 0.42f, c.noseRound = 0.45f, c.tailRound = 0.3f;
        c.sill = -1.2f, c.halfWidth = 1.58f;
        // Here rearBase -2.55 lies more than 0.6 ahead of rear (limit -3.1), so paintTop outlines
        // a boot lid from rear + 0.12 = -3.58 to rearBase - 0.1 = -2.65.
        c.screenBase = 1.65f, c.roofFront = 0.55f, c.roofRear = -1.60f, c.rearBase = -2.55f;
        c.roofY = 1.46f, c.roofHalf = 1.10f;
        c.sideGlass = {{-0.45f, 1.35f}, {-1.55f, -0.60f}};
        c.rim = Rim::SixSpoke, c.rimColour = Silver, c.tyreAspect = 0.36f;
        c.glossiness = 30;
        c.livery = {{0.30f, 0.62f, 0.90f}, White, NightBlue, {0.30f, 0.62f, 0.90f},
                    {0.25f, 0.27f, 0.32f}, Stripes::Side, 3, true, true, false, false, false,
                    "ARDEN", "SUNSET OIL"};
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "estate";
        c.shoulderRadius = 0.12f;
        c.doors = 4;
        c.front = 3.7f, c.rear = -3.75f;
        c.noseTop = 0.05f, c.bonnetFront = 0.32f, c.cowl = 0.46f, c.deck = 0.48f;
        c.tailTop = 0.46f, c.noseRound = 0.45f, c.tailRound = 0.1f;
        c.sill = -1.2f, c.halfWidth = 1.6f;
        c.screenBase = 1.65f, c.roofFront = 0.55f, c.roofRear = -3.25f, c.rearBase = -3.62f;
        c.roofY = 1.5f, c.roofHalf = 1.12f;
        // Three windows, but doorsOf reads only the first two. The last one sets the frame edge at
        // -3.1 - 0.14 = -3.24. Since rearBase -3.62 is above -3.24 - 0.5 = -3.74, paintSide ends
        // the frame at rearBase - 0.1 = -3.72 instead.
        c.sideGlass = {{-0.45f, 1.35f}, {-1.75f, -0.60f}, {-3.1f, -1.9f}};
        c.roofRails = true;
        c.rim = Rim::MultiSpoke, c.rimColour = Silver, c.tyreAspect = 0.36f;
        c.glossiness = 30;
        c.livery = {{0.10f, 0.42f, 0.25f}, Cream, Gold, Cream, Tan, Stripes::None, 27,
                    true, true, false, false, false, "TOURER", "GREEN VALLEY"};
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "pickup";
        c.shoulderRadius = 0.06f, c.sillRadius = 0.1f;
        c.front = 3.75f, c.rear = -3.75f;
        c.noseTop = 0.22f, c.bonnetFront = 0.55f, c.cowl = 0.62f, c.deck = 0.52f;
        c.tailTop = 0.52f, c.noseRound = 0.3f, c.tailRound = 0.1f;
        c.sill = -1.0f, c.noseBottom = -0.85f, c.tailBottom = -0.85f;
        c.halfWidth = 1.66f, c.plan = 0.3f, c.tumble = 0.05f, c.crown = 0.03f;
        c.screenBase = 1.7f, c.roofFront = 0.75f, c.roofRear = -0.45f, c.rearBase = -0.72f;
        c.roofY = 1.62f, c.roofHalf = 1.22f;
        c.sideGlass = {{-0.40f, 1.45f}};
        c.rearSeats = false;
        // A pickup bed changes several things. doorsOf ends the door at rearBase + 0.08 = -0.64,
        // whatever the window says. paintTop skips the boot lid and paints a ribbed bed from rear
        // + 0.15 = -3.6 to rearBase - 0.15 = -0.87, with rails at z = ±(1.66 - 0.05 - 0.1) =
        // ±1.51. paintSide leaves out the fuel filler.
        c.pickupBed = true;
        c.rim = Rim::SixSpoke, c.rimColour = Charcoal, c.tyreAspect = 0.46f;
        c.glossiness = 30;
        c.livery = {{0.78f, 0.09f, 0.09f}, White, Black, {0.78f, 0.09f, 0.09f}, Graphite,
                    Stripes::Rally, 8, true, false, true, false, false, "RANGER", "RED ROCK"};
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "small roadster";
        c.front = 3.6f, c.rear = -3.5f;
        c.noseTop = 0.0f, c.bonnetFront = 0.24f, c.cowl = 0.36f, c.deck = 0.36f;
        c.tailTop = 0.36f, c.noseRound = 0.5f, c.tailRound = 0.35f;
        c.sill = -1.24f, c.halfWidth = 1.56f, c.tumble = 0.08f;
        // An open roof is not Closed. paintSide therefore paints the window frame band in Ink and
        // skips the roof-colour rectangle, and paintTop puts the race number on the bonnet.
        c.roof = Roof::Open;
        c.screenBase = 1.55f, c.roofFront = 0.95f, c.roofRear = -0.8f, c.rearBase = -1.3f;
        c.roofY = 1.02f, c.roofHalf = 1.22f;
        // With no side windows, doorsOf falls back to -0.9 as the window edge. The frame band
        // keeps rearBase - 0.1 = -1.4 as its rear end.
        c.sideGlass = {};
        c.rearSeats = false;
        c.rim = Rim::Mesh, c.rimColour = Silver, c.tyreAspect = 0.38f;
        c.glossiness = 30;
        c.livery = {{0.22f, 0.66f, 0.62f}, Cream, NightBlue, {0.22f, 0.66f, 0.62f}, Tan,
                    Stripes::Centre, 5, false, true, false, true, false, "SPRITE", ""};
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "coupe";
        c.front = 3.7f, c.rear = -3.7f;
        c.noseTop = 0.02f, c.bonnetFront = 0.28f, c.cowl = 0.42f, c.deck = 0.42f;
        c.tailTop = 0.38f, c.noseRound = 0.45f, c.tailRound = 0.3f;
        c.sill = -1.25f, c.halfWidth = 1.62f;
        c.screenBase = 1.6f, c.roofFront = 0.45f, c.roofRear = -1.15f, c.rearBase = -2.85f;
        c.roofY = 1.36f, c.roofHalf = 1.1f;
        // One long window: the frame band ends at -1.3 - 0.14 = -1.44. That edge is kept because
        // rearBase -2.85 is not above -1.94.
        c.sideGlass = {{-1.3f, 1.3f}};
        c.rim = Rim::FiveSpoke, c.rimColour = Silver, c.tyreAspect = 0.32f;
        c.glossiness = 34;
        c.livery = {Silver, NightBlue, Orange, Silver, {0.20f, 0.22f, 0.30f}, Stripes::Twin,
                    21, true, false, false, false, false, "CORSA", "BLUE RIDGE"};
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "rally hatch";
        c.front = 3.6f, c.rear = -3.42f;
        c.noseTop = 0.02f, c.bonnetFront = 0.32f, c.cowl = 0.48f, c.deck = 0.50f;
        c.tailTop = 0.48f, c.noseRound = 0.45f, c.tailRound = 0.12f;
        c.sill = -1.18f, c.noseBottom = -0.95f, c.tailBottom = -0.92f;
        c.halfWidth = 1.58f, c.flare = 0.10f, c.plan = 0.45f, c.tumble = 0.12f;
        c.screenBase = 1.75f, c.roofFront = 0.70f, c.roofRear = -2.62f, c.rearBase = -3.24f;
        c.roofY = 1.54f, c.roofHalf = 1.12f;
        c.sideGlass = {{-0.55f, 1.45f}, {-2.45f, -0.72f}};
        c.spotLamps = true;
        c.wing = Wing::Pedestal;
        c.rim = Rim::MultiSpoke, c.rimColour = Gold, c.tyreAspect = 0.40f;
        c.glossiness = 34;
        // With rally stripes, paintSide's two sweeps end at rear + 0.2 = -3.22 on this car.
        // paintTop draws a centre band 0.44 wide plus an accent line, and paintEnd carries the
        // centre band over both ends.
        c.livery = {White, HotRed, {0.10f, 0.30f, 0.70f}, White, Charcoal, Stripes::Rally, 4,
                    true, false, false, false, false, "RALLYE", "SUNSET OIL"};
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "muscle car";
        c.shoulderRadius = 0.07f, c.sillRadius = 0.12f;
        c.front = 3.85f, c.rear = -3.8f;
        c.noseTop = 0.18f, c.bonnetFront = 0.44f, c.cowl = 0.50f, c.deck = 0.50f;
        c.tailTop = 0.48f, c.noseRound = 0.22f, c.tailRound = 0.18f;
        c.sill = -1.22f, c.noseBottom = -0.9f, c.tailBottom = -0.9f;
        c.halfWidth = 1.66f, c.plan = 0.32f, c.flare = 0.04f, c.tumble = 0.06f;
        c.crown = 0.04f;
        c.screenBase = 1.6f, c.roofFront = 0.4f, c.roofRear = -1.0f, c.rearBase = -2.8f;
        c.roofY = 1.3f, c.roofHalf = 1.1f;
        c.sideGlass = {{-1.0f, 1.25f}};
        // The scoop adds four dark vents on each side of the top view, at x = 1.6 + 0.5 + k·0.15,
        // i.e. 2.1, 2.25, 2.4 and 2.55. When paintEnd does not treat the nose as sporty, the scoop
        // also widens the grille to the section half-width minus 0.15.
        c.bonnetScoop = true;
        c.wing = Wing::Ducktail;
        c.rim = Rim::Turbine, c.rimColour = {0.88f, 0.89f, 0.92f}, c.tyreAspect = 0.42f;
        c.glossiness = 26;
        c.livery = {{0.99f, 0.50f, 0.05f}, Black, White, {0.99f, 0.50f, 0.05f}, Black,
                    Stripes::Twin, 77, true, true, false, false, false, "THUNDER", ""};
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "sports saloon";
        c.shoulderRadius = 0.1f;
        c.doors = 4;
        c.front = 3.75f, c.rear = -3.75f;
        c.noseTop = 0.0f, c.bonnetFront = 0.28f, c.cowl = 0.42f, c.deck = 0.44f;
        c.tailTop = 0.42f, c.noseRound = 0.42f, c.tailRound = 0.28f;
        c.sill = -1.3f, c.halfWidth = 1.65f, c.flare = 0.06f, c.tumble = 0.1f;
        c.screenBase = 1.62f, c.roofFront = 0.5f, c.roofRear = -1.5f, c.rearBase = -2.5f;
        c.roofY = 1.38f, c.roofHalf = 1.1f;
        c.sideGlass = {{-0.45f, 1.32f}, {-1.45f, -0.60f}};
        c.wing = Wing::Lip;
        c.rim = Rim::FiveSpoke, c.rimColour = Graphite, c.tyreAspect = 0.28f;
        c.glossiness = 40;
        c.livery = {{0.09f, 0.15f, 0.34f}, Orange, White, {0.09f, 0.15f, 0.34f}, Charcoal,
                    Stripes::Side, 18, true, false, false, false, false, "SPORT", "NORTH RIDGE"};
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "gt";
        c.shoulderRadius = 0.14f;
        c.front = 3.9f, c.rear = -3.8f;
        c.noseTop = -0.08f, c.bonnetFront = 0.18f, c.cowl = 0.36f, c.deck = 0.36f;
        c.tailTop = 0.36f, c.noseRound = 0.55f, c.tailRound = 0.3f;
        c.sill = -1.34f, c.noseBottom = -1.0f, c.halfWidth = 1.62f, c.flare = 0.1f;
        c.tumble = 0.12f;
        c.screenBase = 1.72f, c.roofFront = 0.35f, c.roofRear = -0.8f, c.rearBase = -3.1f;
        c.roofY = 1.2f, c.roofHalf = 1.0f;
        c.sideGlass = {{-0.9f, 1.4f}};
        c.rearSeats = false;
        c.rim = Rim::MultiSpoke, c.rimColour = Silver, c.tyreAspect = 0.30f;
        c.glossiness = 40;
        c.livery = {{0.05f, 0.30f, 0.18f}, White, {0.96f, 0.80f, 0.20f}, {0.05f, 0.30f, 0.18f},
                    Tan, Stripes::Centre, 9, true, true, false, true, false, "GT", ""};
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "targa";
        c.shoulderRadius = 0.22f, c.sillRadius = 0.24f;
        // A targa gets a light band across the top view from roofRear - 0.25 = -1.15 to -0.60. It
        // also moves the race number to x = (0.6 - 0.9 + 0.3) / 2 = 0.0, with radius 0.42.
        c.targa = true;
        c.front = 3.7f, c.rear = -3.65f;
        c.noseTop = -0.22f, c.bonnetFront = 0.02f, c.cowl = 0.30f, c.deck = 0.36f;
        c.tailTop = 0.18f, c.noseRound = 0.7f, c.tailRound = 0.7f;
        c.sill = -1.34f, c.noseBottom = -1.0f, c.halfWidth = 1.6f, c.flare = 0.13f;
        c.tumble = 0.14f;
        c.screenBase = 1.9f, c.roofFront = 0.6f, c.roofRear = -0.9f, c.rearBase = -3.1f;
        c.roofY = 1.2f, c.roofHalf = 1.0f;
        c.sideGlass = {{-0.85f, 1.4f}};
        c.rearSeats = false;
        c.wing = Wing::Lip;
        c.rim = Rim::FiveSpoke, c.rimColour = {0.85f, 0.85f, 0.86f}, c.tyreAspect = 0.30f;
        c.glossiness = 44;
        c.livery = {Lime, Black, White, Black, Black, Stripes::Side, 11, true, false, false,
                    true, false, "TARGA", ""};
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "wedge";
        c.shoulderRadius = 0.05f, c.sillRadius = 0.08f;
        c.front = 3.85f, c.rear = -3.7f;
        c.noseTop = -0.45f, c.bonnetFront = -0.33f, c.cowl = 0.22f, c.deck = 0.44f;
        c.tailTop = 0.52f, c.noseRound = 0.12f, c.tailRound = 0.08f;
        c.sill = -1.38f, c.noseBottom = -1.05f, c.halfWidth = 1.68f, c.plan = 0.22f;
        c.tumble = 0.16f, c.crown = 0.02f;
        c.screenBase = 2.2f, c.roofFront = 0.5f, c.roofRear = -0.8f, c.rearBase = -2.0f;
        c.roofY = 1.08f, c.roofHalf = 0.98f, c.roofCrown = 0.03f;
        c.sideGlass = {{-0.75f, 1.75f}};
        c.rearSeats = false;
        // Side intakes are drawn ahead of the rear wheels on both flanks. paintEnd also adds
        // vertical slats under the rear bumper.
        c.sideIntakes = true;
        c.wing = Wing::Big;
        c.rim = Rim::FiveSpoke, c.rimColour = {0.90f, 0.90f, 0.92f}, c.tyreAspect = 0.26f;
        c.glossiness = 48;
        // Split stripes make the car two-tone: the lower 46% between sill base and shoulder is
        // painted in the second colour, and the sill band and arch lips follow that colour too.
        c.livery = {{0.86f, 0.08f, 0.10f}, Black, White, {0.86f, 0.08f, 0.10f}, Black,
                    Stripes::Split, 16, true, false, false, false, true, "WEDGE", ""};
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "grand tourer";
        c.front = 3.85f, c.rear = -3.8f;
        c.noseTop = -0.02f, c.bonnetFront = 0.26f, c.cowl = 0.38f, c.deck = 0.42f;
        c.tailTop = 0.42f, c.noseRound = 0.6f, c.tailRound = 0.4f;
        c.sill = -1.34f, c.noseBottom = -1.02f, c.tailBottom = -1.0f;
        c.halfWidth = 1.68f, c.flare = 0.06f, c.tumble = 0.12f;
        c.screenBase = 1.6f, c.roofFront = 0.3f, c.roofRear = -1.2f, c.rearBase = -2.8f;
        c.roofY = 1.24f, c.roofHalf = 1.06f;
        c.sideGlass = {{-1.1f, 1.2f}};
        c.rim = Rim::MultiSpoke, c.rimColour = {0.90f, 0.91f, 0.93f}, c.tyreAspect = 0.28f;
        c.glossiness = 50;
        c.livery = {{0.34f, 0.09f, 0.30f}, Silver, Silver, {0.34f, 0.09f, 0.30f}, Oxblood,
                    Stripes::None, 25, true, true, false, false, false, "GRAN TURISMO", ""};
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "prototype";
        c.shoulderRadius = 0.12f, c.sillRadius = 0.12f;
        c.front = 3.9f, c.rear = -3.85f;
        c.noseTop = -0.5f, c.bonnetFront = -0.3f, c.cowl = 0.16f, c.deck = 0.42f;
        c.tailTop = 0.5f, c.noseRound = 0.3f, c.tailRound = 0.08f;
        c.sill = -1.42f, c.noseBottom = -1.2f, c.tailBottom = -1.05f;
        c.halfWidth = 1.6f, c.plan = 0.35f, c.flare = 0.2f, c.tumble = 0.3f;
        c.crown = 0.1f;
        // A canopy is not Closed either, so the pillars go Ink and no roof rectangle is painted.
        // paintEnd also adds the rear slats here, even though this car has no side intakes.
        c.roof = Roof::Canopy;
        c.screenBase = 2.2f, c.roofFront = 0.55f, c.roofRear = -0.6f, c.rearBase = -2.1f;
        c.roofY = 1.1f, c.roofHalf = 0.94f, c.roofCrown = 0.12f;
        c.sideGlass = {};
        c.rearSeats = false;
        c.fins = true;
        c.wing = Wing::Big;
        c.rim = Rim::MultiSpoke, c.rimColour = Charcoal, c.tyreAspect = 0.28f;
        c.glossiness = 50;
        c.livery = {White, {0.10f, 0.28f, 0.72f}, Orange, White, Charcoal, Stripes::Centre, 31,
                    true, false, false, false, false, "PROTO", "HILLCREST TYRES"};
        cars.push_back(c);
    }
    {
        CarDesign c;
        c.name = "supercar";
        c.shoulderRadius = 0.07f, c.sillRadius = 0.1f;
        c.front = 3.85f, c.rear = -3.8f;
        c.noseTop = -0.42f, c.bonnetFront = -0.22f, c.cowl = 0.2f, c.deck = 0.36f;
        c.tailTop = 0.42f, c.noseRound = 0.3f, c.tailRound = 0.1f;
        c.sill = -1.42f, c.noseBottom = -1.15f, c.tailBottom = -1.05f;
        c.halfWidth = 1.66f, c.plan = 0.4f, c.flare = 0.16f, c.tumble = 0.22f;
        c.crown = 0.05f;
        c.screenBase = 2.25f, c.roofFront = 0.75f, c.roofRear = -0.65f, c.rearBase = -2.45f;
        c.roofY = 1.04f, c.roofHalf = 0.95f, c.roofCrown = 0.05f;
        c.sideGlass = {{-0.6f, 1.95f}};
        c.rearSeats = false;
        c.sideIntakes = true;
        c.wing = Wing::Big;
        c.rim = Rim::SixSpoke, c.rimColour = Orange, c.tyreAspect = 0.22f;
        c.glossiness = 56;
        c.livery = {{0.06f, 0.06f, 0.07f}, Orange, Orange, {0.06f, 0.06f, 0.07f}, Black,
                    Stripes::Side, 1, true, false, false, false, false, "BRUMVALE", "BRUMVALE"};
        cars.push_back(c);
    }
    return cars;
}

}  // namespace

// The function-local static is built by makeDesigns() on the first call only. The language makes
// any concurrent first call wait for that one initialisation. The returned reference stays valid
// until the program exits.
const std::vector<CarDesign>& carDesigns() {
    static const std::vector<CarDesign> designs = makeDesigns();
    return designs;
}

}  // namespace carbake
