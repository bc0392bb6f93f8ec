// The fifteen cars as numbers: proportions, cab, details and livery. Everything here is in
// body space (x forward, y up, z to the car's right, track-model units), the frame of the
// physics body; the model files are written in model space, (body + (0, 1.1, 0)) / 0.6.
#pragma once

#include <vector>

#include "mesh.h"

namespace carbake {

// Fixed by the physics and the drawing code: wheel centres, wheel size.
constexpr float FrontAxleX = 2.6f;
constexpr float RearAxleX = -2.0f;
constexpr float TrackHalf = 1.4f;         // wheel centre plane, |z|
constexpr float WheelCentreY = -1.08f;    // at rest: 0.7 - wheelDrop with wheelDrop ~ 1.78
constexpr float WheelRadius = 0.75f;      // touches the ground at rest (sinks a few hundredths)
constexpr float ModelScale = 0.6f;        // the drawing code scales every car model by this
constexpr float ModelLift = 1.1f;         // ... after shifting it down by this
// Steering-wheel hub as the drawing code places it, in body space.
constexpr float SteeringHubX = 1.6f * ModelScale;
constexpr float SteeringHubY = 2.6f * ModelScale - ModelLift;
constexpr float SteeringHubZ = -1.15f * ModelScale;

enum class Roof {
    Closed,  // pillars, roof and glass all round
    Open,    // windscreen frame only, roll hoops behind the seats
    Canopy,  // one glass bubble over the cockpit
};

enum class Stripes {
    None,
    Twin,      // two bands over bonnet, roof and boot
    Centre,    // one wide band over bonnet, roof and boot
    Side,      // a band along each flank
    Rally,     // diagonal sweeps on the flanks and a band over the top
    Split,     // lower body in the second colour, a pinstripe between
};

enum class Wing { None, Lip, Ducktail, Pedestal, Big };

enum class Rim { SteelCap, FiveSpoke, SixSpoke, MultiSpoke, Mesh, Turbine, ThreeSpoke };

struct Livery {
    Rgb paint;     // main colour
    Rgb second;    // stripes, roof or lower body
    Rgb accent;    // pinstripes, number roundel
    Rgb roof;      // roof panel (often `paint`)
    Rgb interior;  // seats and door cards
    Stripes stripes = Stripes::None;
    int number = 0;          // race number on doors and roof; 0 = none
    bool darkPillars = true; // black window surrounds
    bool chromeTrim = false; // chrome bumpers and window trim
    bool plasticBumpers = false;
    bool roundLamps = false;
    bool popUpLamps = false; // lamps hidden in the bonnet: only slits in the nose
    const char* badge = "";  // small name on the boot
    const char* sponsor = ""; // text along the flanks
};

struct CarDesign {
    const char* name;

    // Ends and heights of the lower body.
    float front = 3.6f, rear = -3.6f;
    float noseTop = 0.05f;      // top line at the very front
    float bonnetFront = 0.30f;  // top line where the nose rounding starts
    float cowl = 0.45f;         // top line at the windscreen base
    float deck = 0.45f;         // top line at the rear window base
    float tailTop = 0.35f;      // top line at the very back
    float noseRound = 0.45f;    // length of the nose rounding
    float tailRound = 0.35f;
    float sill = -1.22f;        // lowest line between the wheels
    float noseBottom = -0.95f;  // bottom line at the very front
    float tailBottom = -0.95f;
    float halfWidth = 1.62f;
    float plan = 0.55f;         // plan-view corner radius at both ends
    float flare = 0.0f;         // extra half width over the wheels
    float tumble = 0.10f;       // shoulder inset from the widest point
    float shoulderRadius = 0.16f;  // rounding of the shoulder (small = crisp edge)
    float sillRadius = 0.2f;       // rounding where the flank turns under
    float crown = 0.06f;        // bonnet/boot camber

    // Cab: windscreen base, roof front, roof rear, rear window base (x, decreasing).
    Roof roof = Roof::Closed;
    float screenBase = 1.7f, roofFront = 0.6f, roofRear = -1.8f, rearBase = -2.8f;
    float roofY = 1.45f;
    float roofHalf = 1.15f;
    float roofCrown = 0.06f;
    // Side windows as x intervals (front first); glass elsewhere in the cab side is pillar.
    std::vector<std::pair<float, float>> sideGlass = {{0.55f, 1.35f}, {-1.75f, 0.45f}};
    bool rearSeats = true;
    int doors = 2;

    // Details.
    bool pickupBed = false;
    bool targa = false;        // black roof panel and a brushed bar over the cab
    bool roofRails = false;
    bool bonnetScoop = false;
    bool spotLamps = false;
    bool sideIntakes = false;
    bool fins = false;
    Wing wing = Wing::None;
    Rim rim = Rim::FiveSpoke;
    Rgb rimColour{0.8f, 0.8f, 0.82f};
    float tyreAspect = 0.30f;   // sidewall height as a share of the wheel radius
    float glossiness = 40.0f;   // specular exponent of the paint (lower = broader highlight)

    Livery livery;
};

// The catalogue, car 0 (the modest one) to car 14 (the supercar).
const std::vector<CarDesign>& carDesigns();

// Profile of the lower body at station x (body space).
struct Section {
    float top;       // top line (bonnet / deck / boot)
    float bottom;    // bottom line, raised over the wheels
    float half;      // half width at the widest point
    float shoulder;  // half width where the top deck begins (the greenhouse stands there)
};
Section sectionAt(const CarDesign& d, float x);

// Height of the bottom line without the wheel arches.
float baseBottom(const CarDesign& d, float x);
// Height of the arch edge at x for the wheel whose centre is at `axleX` (below the centre
// when outside the arch).
float archTop(float x, float axleX);
constexpr float ArchRadius = 0.90f;

// Extra half width of the flanks over the wheels at x.
float wheelFlare(const CarDesign& d, float x);

// A low nose with an intake instead of a grille and slim lamps.
bool sportyNose(const CarDesign& d);

// Headlamps on the flat front face (x = front), shared by the livery and the glass lenses.
struct Headlamps {
    bool visible;      // false: pop-up lamps hidden in the bonnet
    bool round;
    float z;           // |z| of each lamp's centre
    float y;           // height of the centres
    float halfWidth;   // bezel half size (radius for round lamps)
    float halfHeight;
};
Headlamps headlampsOf(const CarDesign& d);

// Share of the full roof height reached at x: 0 at the windscreen and rear window bases,
// 1 between roof front and roof rear.
float cabRise(const CarDesign& d, float x);

}  // namespace carbake
