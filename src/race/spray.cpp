// Spray: drops of water thrown up by wheels running through water. The race keeps them; the
// scene draws them.
#include <cmath>
#include <cstdint>

#include "race/race.h"

namespace {

// World seconds of one tick, as the world steps them.
constexpr float WorldSecondsPerTick = 0.028f;
constexpr float Gravity = 8.0f;  // units per world second squared, as the world's
// A drop leaves with this share of its car's horizontal velocity, rises at least RiseBase and
// up to RisePerSpeed of the car's speed more, and is flung out sideways up to SpreadPerSpeed of it.
constexpr float CarriedShare = 0.4f;
constexpr float RiseBase = 2.0f;
constexpr float RisePerSpeed = 0.3f;
constexpr float SpreadPerSpeed = 0.25f;

// A number in 0..1 that depends only on its inputs, so that a race throws the same drops
// every time it is run.
float scatter(int64_t tick, int car, int wheel, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(tick) * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(car * 4 + wheel) * 0x85EBCA77u + salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void spawnSpray(RaceState& race) {
    for (int c = 0; c < RaceCarCount; ++c) {
        const CarSlot& car = race.cars[c];
        if (!car.body) continue;
        neV3 velocity = car.body->GetVelocity();
        velocity[1] = 0;
        const float speed = velocity.Length();
        if (speed <= SpraySpeed) continue;
        const neT3 transform = car.body->GetTransform();
        const neV3 side = transform.rot[2];  // body +z: the wheels at +z fling to +z
        for (int w = 0; w < WheelCount; ++w) {
            if (!car.wheelInWater[w]) continue;
            SprayDrop& drop = race.spray[race.nextSprayDrop];
            race.nextSprayDrop = (race.nextSprayDrop + 1) % SprayTableSize;
            // Where the wheel meets the water.
            drop.position = transform * (wheelMount[w] + neV3(0, -car.wheelDrop[w], 0));
            drop.surfaceY = drop.position[1];
            const float outward = wheelMount[w][2] > 0 ? 1.0f : -1.0f;
            const float fling = outward * SpreadPerSpeed * speed * scatter(race.tickCount, c, w, 1);
            drop.velocity = velocity * CarriedShare + side * fling;
            drop.velocity[1] = RiseBase + RisePerSpeed * speed * scatter(race.tickCount, c, w, 2);
            drop.life = SprayLife;
        }
    }
}

void ageSpray(RaceState& race, float tick) {
    const float seconds = WorldSecondsPerTick * tick;
    for (SprayDrop& drop : race.spray) {
        if (drop.life <= 0) continue;
        drop.life -= 0.01f * tick;
        drop.position += drop.velocity * seconds;
        drop.velocity[1] -= Gravity * seconds;
        if (drop.position[1] < drop.surfaceY) drop.life = 0;
    }
}
