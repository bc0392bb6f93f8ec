// The physics engine's vector, matrix and transform types, used by all game geometry.
// neM3 holds three column vectors: column i is the image of axis i.
// neT3 applied to a point p gives rot * p + pos.
#pragma once

#include <cmath>

struct neV3 {
    // x, y, z and a fourth float the game never uses.
    float v[4] = {0, 0, 0, 0};

    neV3() = default;
    neV3(float x, float y, float z) { Set(x, y, z); }

    void Set(float x, float y, float z) {
        v[0] = x;
        v[1] = y;
        v[2] = z;
        v[3] = 0;
    }
    void SetZero() { Set(0, 0, 0); }
    float& operator[](int i) { return v[i]; }
    float operator[](int i) const { return v[i]; }
    float X() const { return v[0]; }
    float Y() const { return v[1]; }
    float Z() const { return v[2]; }

    neV3 operator+(const neV3& b) const { return {v[0] + b.v[0], v[1] + b.v[1], v[2] + b.v[2]}; }
    neV3 operator-(const neV3& b) const { return {v[0] - b.v[0], v[1] - b.v[1], v[2] - b.v[2]}; }
    neV3 operator-() const { return {-v[0], -v[1], -v[2]}; }
    neV3 operator*(float s) const { return {v[0] * s, v[1] * s, v[2] * s}; }
    neV3 operator/(float s) const { return {v[0] / s, v[1] / s, v[2] / s}; }
    neV3& operator+=(const neV3& b) { return *this = *this + b; }
    neV3& operator-=(const neV3& b) { return *this = *this - b; }
    neV3& operator*=(float s) { return *this = *this * s; }

    float Dot(const neV3& b) const { return v[0] * b.v[0] + v[1] * b.v[1] + v[2] * b.v[2]; }
    neV3 Cross(const neV3& b) const {
        return {v[1] * b.v[2] - v[2] * b.v[1], v[2] * b.v[0] - v[0] * b.v[2],
                v[0] * b.v[1] - v[1] * b.v[0]};
    }
    // A vector whose squared length is below 1e-6 counts as length 0.
    float Length() const {
        float sq = Dot(*this);
        return sq < 1e-6f ? 0.0f : std::sqrt(sq);
    }
    // Normalises in place; a near-zero vector becomes zero.
    neV3& Normalize() {
        float sq = Dot(*this);
        if (sq < 1e-6f) {
            SetZero();
        } else {
            *this = *this * (1.0f / std::sqrt(sq));
        }
        return *this;
    }
    // Removes the component along the unit vector a: v - a * (v . a).
    void RemoveComponent(const neV3& a) { *this = *this - a * Dot(a); }
};

inline neV3 operator*(float s, const neV3& a) { return a * s; }

struct neM3 {
    neV3 M[3];  // columns

    neV3& operator[](int i) { return M[i]; }
    const neV3& operator[](int i) const { return M[i]; }

    void SetIdentity() {
        M[0].Set(1, 0, 0);
        M[1].Set(0, 1, 0);
        M[2].Set(0, 0, 1);
    }
    void SetZero() { M[0].SetZero(), M[1].SetZero(), M[2].SetZero(); }

    neV3 operator*(const neV3& p) const { return M[0] * p[0] + M[1] * p[1] + M[2] * p[2]; }
    neM3 operator*(const neM3& b) const {
        neM3 r;
        for (int i = 0; i < 3; ++i) r.M[i] = *this * b.M[i];
        return r;
    }
    neM3 Transpose() const {
        neM3 r;
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 3; ++row) r.M[c][row] = M[row][c];
        return r;
    }

    // Sets the rotation Rz(r.z) * Ry(r.y) * Rx(r.x) (angles in radians).
    neM3& RotateXYZ(const neV3& r) {
        float cx = std::cos(r[0]), sx = std::sin(r[0]);
        float cy = std::cos(r[1]), sy = std::sin(r[1]);
        float cz = std::cos(r[2]), sz = std::sin(r[2]);
        neM3 rx, ry, rz;
        rx.M[0].Set(1, 0, 0), rx.M[1].Set(0, cx, sx), rx.M[2].Set(0, -sx, cx);
        ry.M[0].Set(cy, 0, -sy), ry.M[1].Set(0, 1, 0), ry.M[2].Set(sy, 0, cy);
        rz.M[0].Set(cz, sz, 0), rz.M[1].Set(-sz, cz, 0), rz.M[2].Set(0, 0, 1);
        *this = rz * ry * rx;
        return *this;
    }
};

struct neT3 {
    neM3 rot;
    neV3 pos;

    void SetIdentity() {
        rot.SetIdentity();
        pos.SetZero();
    }
    neV3 operator*(const neV3& p) const { return rot * p + pos; }
    // (R1, p1) * (R2, p2) = (R1 R2, R1 p2 + p1).
    neT3 operator*(const neT3& b) const {
        neT3 r;
        r.rot = rot * b.rot;
        r.pos = rot * b.pos + pos;
        return r;
    }
};
