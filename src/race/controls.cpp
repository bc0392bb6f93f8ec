// Driver commands applied to a car, the computer driver, and putting a car back on its wheels.
#include <algorithm>
#include <cmath>

#include "race/race.h"

namespace {

float vectorLength(const neV3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Moves `value` toward 0 by `step`: subtract if above 0, then add if below 0, each test on
// the current value. A value closer to 0 than `step` therefore bounces between two values
// of opposite sign; the throttle's idle rule below settles it.
void stepTowardZero(float& value, float step) {
    if (value > 0) value -= step;
    if (value < 0) value += step;
}

// Released steering returns toward straight by `step` and stops exactly there, from either
// side, whatever the step: a wheel left a little off centre would pull the car aside.
void centreSteering(float& steer, float step) {
    if (steer > step) {
        steer -= step;
    } else if (steer < -step) {
        steer += step;
    } else {
        steer = 0;
    }
}

// rearSlip never goes negative; its decay stops at 0 instead of bouncing around it, which
// would leave a permanent slip of up to one step on the rear wheels.
void decayRearSlip(float& rearSlip, float step) {
    rearSlip = rearSlip > step ? rearSlip - step : 0.0f;
}

// Countdown and finish overrides, then the wheel's rolling angle (degrees, kept in one turn).
void finishControls(const RaceState& race, CarSlot& car, float speed, float tick) {
    if (race.countdownActive) {
        car.throttle = 0;
        car.steer = 0;
        car.body->SetVelocity(neV3(0, 0, 0));
        car.body->SetAngularMomentum(neV3(0, 0, 0));
    }
    if (race.raceFinished) {
        car.throttle = 0.5f;
        car.steer = 0;
    }
    if (car.throttle >= 0) {
        car.wheelSpin -= (speed * 1.1f + car.throttle * 1.0f) * tick;
    } else {
        car.wheelSpin += (speed * 1.1f - car.throttle * 1.0f) * tick;
    }
    car.wheelSpin = std::fmod(car.wheelSpin, 360.0f);
}

}  // namespace

namespace {

// The player's pedals: the car's rates ramp the throttle while a pedal is held, and it settles
// at an idle +0.1 when both are released.
void applyPedals(CarSlot& car, int pedal, float tick) {
    const CarSpec& spec = car.handling;
    if (pedal > 0) {
        car.throttle += 0.04f * spec.acceleration * tick;
        // The first step forward after braking or reversing drops the reverse command.
        if (car.driveDirection == -1) car.throttle = 0;
        car.driveDirection = 1;
        if (car.throttle > 6.0f * spec.topSpeed) car.throttle = 6.0f * spec.topSpeed;
    } else if (pedal < 0) {
        car.throttle -= 0.03f * spec.acceleration * tick;
        if (car.throttle > 0) car.throttle -= 0.03f * tick;
        car.driveDirection = -1;
        if (car.throttle < -4.5f) car.throttle = -4.5f;
    } else {
        stepTowardZero(car.throttle, 0.01f * tick);
        // A released car keeps an idle throttle of +0.1, also after reversing.
        if (car.throttle > 0 && car.throttle < 0.1f) car.throttle = 0.1f;
        if (car.throttle > -0.1f && car.throttle < 0) car.throttle = 0.1f;
    }
}

// Turns the wheel by one step toward `direction` (+1 left, -1 right) up to the lock; a player
// holding the lock pushes the rear out.
void turnWheel(CarSlot& car, int direction, bool slipAtLock, float tick) {
    car.steer += static_cast<float>(direction) * 0.02f * tick;
    if (std::fabs(car.steer) > SteeringLock) {
        car.steer = std::copysign(SteeringLock, car.steer);
        if (slipAtLock) car.rearSlip += 0.01f * tick;
    }
}

// Steering: a held key first, then the analogue target; with neither the wheel returns to
// straight and the rear grips again.
void applySteering(CarSlot& car, const DriverCommand& command, float tick) {
    const bool toTarget = command.steerToTarget && !command.direct;
    if (command.steerKeys > 0 || (toTarget && command.steerTarget > car.steer)) {
        turnWheel(car, 1, !command.direct, tick);
    } else if (command.steerKeys < 0 || (toTarget && command.steerTarget < car.steer)) {
        turnWheel(car, -1, !command.direct, tick);
    } else {
        centreSteering(car.steer, 0.02f * tick);
        if (!command.direct && std::fabs(car.steer) < 0.02f) car.steer = 0;
        decayRearSlip(car.rearSlip, 0.03f * tick);
    }
    if (car.rearSlip > 0.08f) car.rearSlip = 0.08f;
}

}  // namespace

void applyCommand(RaceState& race, CarSlot& car, const DriverCommand& command, float tick) {
    const bool slot0 = car.carIndex == 0;
    if (command.reset && !race.countdownActive && !race.raceFinished && resetCar(race, car) &&
        slot0) {
        race.events.slot0Reset = true;
    }
    if (command.direct) {
        car.throttle = command.throttle;
    } else {
        applyPedals(car, command.pedal, tick);
    }
    applySteering(car, command, tick);

    const float speed = vectorLength(car.body->GetVelocity());
    if (slot0) race.playerSpeed = speed;
    finishControls(race, car, speed, tick);
    updateProgress(race, car, car.body->GetPos(), slot0 && race.playerInSlot0);
}

DriverCommand computerCommand(const RaceState& race, CarSlot& car, float tick) {
    DriverCommand command;
    command.direct = true;
    command.throttle = car.throttle;
    const int aim = followWaypoint(race, car);
    if (aim < 0) return command;

    const neV3 velocity = car.body->GetVelocity();
    const float speed = vectorLength(velocity);
    // A car standing still has no direction: the heading difference is then 0.
    const neV3 motion = speed > 0 ? velocity * (1.0f / speed) : neV3(0, 0, 0);

    const neV3 position = car.body->GetPos();
    // The steering below still aims at a waypoint just reached.
    const Waypoint& w = race.tables.waypoints[aim];
    neV3 target(w.x - position[0], 0, w.z - position[2]);
    target.Normalize();
    const float angle = headingDifference(motion, target);

    float targetSpeed = std::fabs(angle) > 0.5f ? 3.5f : 30.0f;

    const bool held = race.countdownActive || race.raceFinished;
    if (speed < 0.25f && !held) {
        car.stuckTime += 0.01f * tick;
        if (car.stuckTime > 1.5f) command.reset = true;
    } else {
        car.stuckTime = 0;
    }

    if (speed < 1.5f) {
        if (!car.reversing && !held) {
            car.slowTime += 0.01f * tick;
            if (car.slowTime > 4.0f) car.reversing = true;
        }
    } else if (!car.reversing) {
        car.slowTime = 0;
    }

    // Backs up for about half as long as the car was slow.
    float& throttle = command.throttle;
    if (car.reversing) {
        car.slowTime -= 0.02f * tick;
        targetSpeed = -10.0f;
        throttle = -5.0f;
        if (car.slowTime <= 0) {
            car.reversing = false;
            throttle = 1.0f;
        }
    }

    if (speed < targetSpeed && throttle < 4.7f) {
        throttle += 0.25f * tick;
        if (throttle > 4.7f) throttle = 4.7f;
    }
    if (speed > targetSpeed && throttle > 0.5f) throttle -= 0.3f * tick;

    command.steerKeys = angle > 0.1f ? 1 : angle < -0.1f ? -1 : 0;
    return command;
}

int followWaypoint(const RaceState& race, CarSlot& car) {
    const int32_t waypointCount = race.tables.waypointCount;
    if (waypointCount <= 0) return -1;
    if (car.waypointIndex < 0 || car.waypointIndex >= waypointCount) car.waypointIndex = 0;
    const int aim = car.waypointIndex;
    const Waypoint& w = race.tables.waypoints[aim];
    if (vectorLength(neV3(w.x, w.y, w.z) - car.body->GetPos()) < 15.0f) {
        car.waypointIndex += 1;
        if (car.waypointIndex > waypointCount - 1) car.waypointIndex = 0;
    }
    return aim;
}

bool resetCar(RaceState& race, CarSlot& car) {
    if (vectorLength(car.body->GetVelocity()) >= 0.2f) return false;
    car.body->SetRotation(car.startRotation);
    car.body->SetPos(car.body->GetPos() + neV3(0, 3.0f, 0));
    if (car.carIndex >= 0 && car.carIndex < RaceCarCount) race.carResetCount[car.carIndex] += 1;
    return true;
}

namespace {

// The waypoint nearest to a position, in the ground plane.
int nearestWaypoint(const TrackTables& tables, const neV3& p) {
    int best = 0;
    float bestDistance = 0;
    for (int i = 0; i < tables.waypointCount; ++i) {
        const Waypoint& w = tables.waypoints[i];
        const float dx = w.x - p[0], dz = w.z - p[2];
        const float distance = dx * dx + dz * dz;
        if (i == 0 || distance < bestDistance) best = i, bestDistance = distance;
    }
    return best;
}

}  // namespace

bool recoverFallenCar(RaceState& race, CarSlot& car) {
    const TrackTables& tables = race.tables;
    if (tables.waypointCount <= 0) return false;
    float lowest = tables.waypoints[0].y;
    for (int i = 1; i < tables.waypointCount; ++i) lowest = std::min(lowest, tables.waypoints[i].y);
    const neV3 position = car.body->GetPos();
    if (position[1] >= lowest - LostBelowRoad) return false;

    const bool computer = car.computerDriven;
    const int count = tables.waypointCount;
    const int last = computer ? (car.waypointIndex + count - 1) % count
                              : nearestWaypoint(tables, position);
    const Waypoint& from = tables.waypoints[last];
    const Waypoint& to = tables.waypoints[(last + 1) % count];
    // The body's +x axis turned about y toward the next waypoint.
    const float yaw = std::atan2(-(to.z - from.z), to.x - from.x);
    neM3 facing;
    facing.RotateXYZ(neV3(0, yaw, 0));
    car.body->SetRotation(facing);
    car.body->SetPos(neV3(from.x, from.y + 3.0f, from.z));
    car.body->SetVelocity(neV3(0, 0, 0));
    car.body->SetAngularMomentum(neV3(0, 0, 0));
    if (computer) car.waypointIndex = (last + 1) % count;
    if (car.carIndex >= 0 && car.carIndex < RaceCarCount) race.carResetCount[car.carIndex] += 1;
    return true;
}
