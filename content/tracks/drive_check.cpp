// A computer driver's lap on a simple car: the driver's rules on a car that turns with its
// front wheels, holds the road up to its side grip and is pushed by its rear wheels against
// drag. It shows whether the waypoints lead the computer cars round, and how fast.
#include <algorithm>
#include <cmath>

#include "track_check.h"
#include "track_gen.h"

namespace trackgen {

namespace {

// The game's ground-plane heading: acos(x / |d|), negated when z > 0.
double gameHeading(double x, double z) {
    double len = std::sqrt(x * x + z * z);
    double h = std::acos(x / len);
    return z > 0 ? -h : h;
}

double headingDifference(double fx, double fz, double tx, double tz) {
    double a = gameHeading(tx, tz) - gameHeading(fx, fz);
    if (a > 3.14159) a -= 6.28318;
    if (a < -3.14159) a += 6.28318;
    return std::isnan(a) ? 0 : a;
}

}  // namespace

LapDrive driveLap(const BakedTrack& track) {
    const double tick = 1;                // frameTimeFactor at 100 frames per second
    const double dt = 0.028 * tick;       // world seconds per frame
    const double wheelBase = 4.8, mass = 1.3, grip = 4 * 2.0 / mass;
    double x = 0, z = -199.5, heading = 0;  // world heading atan2(z, x)
    double speed = 0, throttle = 0, steer = 0;
    int target = 0, checkpoint = 5;
    const auto& w = track.waypoints;
    LapDrive result;
    for (int frame = 0; frame < 24000; ++frame) {
        // The driver, as the computer cars drive.
        double mx = std::cos(heading), mz = std::sin(heading);
        if (speed < 0) mx = -mx, mz = -mz;
        if (std::fabs(speed) < 1e-3) mx = mz = 0;
        double angle = headingDifference(mx, mz, w[target][0] - x, w[target][2] - z);
        double targetSpeed = std::fabs(angle) > 0.5 ? 3.5 : 30.0;
        if (std::hypot(w[target][0] - x, w[target][2] - z) < 15) target = (target + 1) % static_cast<int>(w.size());
        if (std::fabs(speed) < targetSpeed && throttle < 4.7) throttle = std::min(4.7, throttle + 0.25 * tick);
        if (std::fabs(speed) > targetSpeed && throttle > 0.5) throttle -= 0.3 * tick;
        if (angle > 0.1) steer = std::min(0.6, steer + 0.02 * tick);
        else if (angle < -0.1) steer = std::max(-0.6, steer - 0.02 * tick);
        else if (steer > 0) steer -= 0.02 * tick;
        else if (steer < 0) steer += 0.02 * tick;

        // The car: positive steer turns left, toward -z when heading +x.
        double yawRate = speed * std::tan(steer) / wheelBase;
        double limit = grip / std::max(std::fabs(speed), 0.1);
        yawRate = std::clamp(yawRate, -limit, limit);
        heading -= yawRate * dt;
        speed += dt * (2 * throttle - 0.5 * speed) / mass;
        x += std::cos(heading) * speed * dt;
        z += std::sin(heading) * speed * dt;
        result.topSpeed = std::max(result.topSpeed, speed);
        result.offRoad = std::max(result.offRoad, distanceToRoad(track.road, {x, z}) - track.layout.halfWidth);

        // Checkpoints 5, 10, then the finish at waypoint 0.
        if (std::hypot(w[checkpoint][0] - x, w[checkpoint][2] - z) < 50) {
            if (checkpoint == 0) {
                result.completed = true;
                result.seconds = frame * 0.01 * tick;
                break;
            }
            checkpoint = checkpoint == 5 ? 10 : 0;
        }
    }
    return result;
}

}  // namespace trackgen
