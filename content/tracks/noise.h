// Deterministic random numbers and smooth noise for the track baker.
#pragma once

#include <cmath>
#include <cstdint>

namespace trackgen {

// SplitMix64: a small generator whose sequence is the same on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

inline double smoothstep(double e0, double e1, double x) {
    double t = (x - e0) / (e1 - e0);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Value noise on an integer lattice; `period` > 0 wraps the lattice so the noise tiles.
class ValueNoise {
public:
    explicit ValueNoise(uint64_t seed) : seed_(seed) {}

    // Smooth noise in [-1, 1].
    double at(double x, double y, int period = 0) const {
        double fx = std::floor(x), fy = std::floor(y);
        int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        double tx = x - fx, ty = y - fy;
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        double a = lattice(ix, iy, period), b = lattice(ix + 1, iy, period);
        double c = lattice(ix, iy + 1, period), d = lattice(ix + 1, iy + 1, period);
        return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
    }

    // Sum of `octaves` layers, each of double frequency and half amplitude; about [-1, 1].
    double fbm(double x, double y, int octaves, int period = 0) const {
        double sum = 0, amp = 0.5, norm = 0;
        for (int o = 0; o < octaves; ++o) {
            sum += amp * at(x, y, period);
            norm += amp;
            x *= 2;
            y *= 2;
            amp *= 0.5;
            if (period) period *= 2;
        }
        return sum / norm;
    }

private:
    double lattice(int x, int y, int period) const {
        if (period > 0) {
            x = ((x % period) + period) % period;
            y = ((y % period) + period) % period;
        }
        uint64_t h = seed_ ^ (static_cast<uint64_t>(static_cast<uint32_t>(x)) * 0x9e3779b97f4a7c15ull) ^
                     (static_cast<uint64_t>(static_cast<uint32_t>(y)) * 0xc2b2ae3d27d4eb4full);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
        return static_cast<double>(h >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

    uint64_t seed_;
};

}  // namespace trackgen
