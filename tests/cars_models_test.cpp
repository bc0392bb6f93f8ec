// The baked cars and crates as the game reads them: parts, pictures, glass, and the fit
// between the models, the physics body and the drawing code's placements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/model.h"
#include "assets/picture.h"
#include "common/content_names.h"
#include "render/car_models.h"
#include "temp_dir.h"

namespace {

constexpr float Scale = 0.6f;   // the drawing code's scale of every car model
constexpr float Lift = 1.1f;    // ... after a shift of -1.1 in y
const char* const Parts[5] = {"car", "salon", "rull", "blend", "wheel"};

struct Box {
    float lo[3] = {1e9f, 1e9f, 1e9f};
    float hi[3] = {-1e9f, -1e9f, -1e9f};
};

// Body space of the physics (x forward, y up) from car model space.
void toBody(const float* p, float* out) {
    out[0] = p[0] * Scale;
    out[1] = p[1] * Scale - Lift;
    out[2] = p[2] * Scale;
}

Box bodyBox(const Model& m) {
    Box b;
    for (int i = 0; i < m.vertexCount; ++i) {
        float p[3];
        toBody(m.vertices[i].position, p);
        for (int a = 0; a < 3; ++a) b.lo[a] = std::min(b.lo[a], p[a]), b.hi[a] = std::max(b.hi[a], p[a]);
    }
    return b;
}

std::string carFile(int k, const std::string& part) {
    return "base/cars/" + std::to_string(k + 1) + "/" + part + ".ms3d";
}

bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Every picture a model names lies in `folder`, decodes, and has power-of-two sides (the
// game builds mipmaps from it).
void expectPictures(const Model& m, const std::string& folder, const std::string& what) {
    for (int i = 0; i < m.materialCount; ++i) {
        const std::string& file = m.materials[i].textureFile;
        if (file.empty()) continue;
        EXPECT_EQ(file.rfind(folder, 0), 0u) << what << ": " << file;
        std::vector<uint8_t> bytes = testsupport::readFile(file);
        RgbImage image;
        ASSERT_EQ(decodeBmp(bytes.data(), bytes.size(), image), BmpError::None) << what << ": " << file;
        EXPECT_TRUE(isPowerOfTwo(image.width) && isPowerOfTwo(image.height)) << file;
    }
}

bool anyTexture(const Model& m) {
    for (int i = 0; i < m.materialCount; ++i)
        if (!m.materials[i].textureFile.empty()) return true;
    return false;
}

TEST(CarModels, EveryCarHasFivePartsWithTheirPictures) {
    // Triangle budgets per part: enough to read as a finished car, few enough to draw four
    // cars (and sixteen wheels) every frame; the glass also fits the face list.
    const int minTriangles[5] = {800, 300, 100, 8, 200};
    const int maxTriangles[5] = {6000, 4000, 1500, Model::MaxFaces, 2500};
    for (int k = 0; k < 15; ++k) {
        const std::string folder = "base/cars/" + std::to_string(k + 1) + "/";
        for (int part = 0; part < 5; ++part) {
            SCOPED_TRACE(carFile(k, Parts[part]));
            Ms3dModel m;
            ASSERT_TRUE(m.load(carFile(k, Parts[part]).c_str()));
            EXPECT_GE(m.triangleCount, minTriangles[part]);
            EXPECT_LE(m.triangleCount, maxTriangles[part]);
            EXPECT_GT(m.meshCount, 0);
            for (int i = 0; i < m.meshCount; ++i) EXPECT_GE(m.meshes[i].materialIndex, 0);
            expectPictures(m, folder, Parts[part]);
            // The glass is plain (the shine pass brings its own picture); everything else
            // is textured somewhere.
            EXPECT_EQ(anyTexture(m), part != 3);
            // Glass is hidden from the plain draw (transparency 0.9 or less), every other
            // material is drawn by it.
            for (int i = 0; i < m.materialCount; ++i) {
                if (part == 3)
                    EXPECT_LE(m.materials[i].transparency, 0.9f);
                else
                    EXPECT_GT(m.materials[i].transparency, 0.9f);
            }
        }
    }
}

// The distance from p to the triangle abc.
float pointTriangleDistance(const float* p, const float* a, const float* b, const float* c) {
    auto sub = [](const float* x, const float* y, float* out) {
        for (int i = 0; i < 3; ++i) out[i] = x[i] - y[i];
    };
    auto dot = [](const float* x, const float* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; };
    float ab[3], ac[3], ap[3];
    sub(b, a, ab), sub(c, a, ac), sub(p, a, ap);
    // Closest point by regions (Ericson, Real-Time Collision Detection 5.1.5).
    const float d1 = dot(ab, ap), d2 = dot(ac, ap);
    float q[3];
    auto at = [&](float v, float w) {
        for (int i = 0; i < 3; ++i) q[i] = a[i] + ab[i] * v + ac[i] * w;
    };
    float bp[3], cp[3];
    sub(p, b, bp), sub(p, c, cp);
    const float d3 = dot(ab, bp), d4 = dot(ac, bp), d5 = dot(ab, cp), d6 = dot(ac, cp);
    const float vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
    if (d1 <= 0 && d2 <= 0) at(0, 0);
    else if (d3 >= 0 && d4 <= d3) at(1, 0);
    else if (d6 >= 0 && d5 <= d6) at(0, 1);
    else if (vc <= 0 && d1 >= 0 && d3 <= 0) at(d1 / (d1 - d3), 0);
    else if (vb <= 0 && d2 >= 0 && d6 <= 0) at(0, d2 / (d2 - d6));
    else if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
        const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        at(1 - w, w);
    } else {
        const float denom = 1 / (va + vb + vc);
        at(vb * denom, vc * denom);
    }
    float d[3];
    sub(p, q, d);
    return std::sqrt(dot(d, d));
}

// The coarser levels of detail: fewer triangles than the level before (the body's two levels
// may be the same), the same materials, and 99 % of the full part's corners within the
// distance the game reckons with (the level's error times the stray of meshoptimizer's
// measure) of the coarse surface. The glass has no coarser level.
TEST(CarModels, CoarserLevelsStayCloseToTheFullPart) {
    const int partsWithLevels[] = {0, 1, 2, 4};
    for (int k = 0; k < 15; ++k) {
        for (int part : partsWithLevels) {
            Ms3dModel full;
            ASSERT_TRUE(full.load(carFile(k, Parts[part]).c_str()));
            Box box;
            for (int i = 0; i < full.vertexCount; ++i)
                for (int a = 0; a < 3; ++a) {
                    box.lo[a] = std::min(box.lo[a], full.vertices[i].position[a]);
                    box.hi[a] = std::max(box.hi[a], full.vertices[i].position[a]);
                }
            const float extent = std::max({box.hi[0] - box.lo[0], box.hi[1] - box.lo[1], box.hi[2] - box.lo[2]});
            int finer = full.triangleCount;
            for (int level = 1; level <= 2; ++level) {
                const std::string name = std::string(Parts[part]) + "_" + std::to_string(level);
                SCOPED_TRACE(carFile(k, name));
                Ms3dModel coarse;
                ASSERT_TRUE(coarse.load(carFile(k, name).c_str()));
                EXPECT_LE(coarse.triangleCount, finer);
                EXPECT_LT(coarse.triangleCount, full.triangleCount);
                finer = coarse.triangleCount;
                ASSERT_EQ(coarse.materialCount, full.materialCount);
                for (int i = 0; i < full.materialCount; ++i)
                    EXPECT_EQ(coarse.materials[i].textureFile, full.materials[i].textureFile);
                std::vector<float> strays;
                for (int v = 0; v < full.vertexCount; ++v) {
                    float nearest = 1e9f;
                    for (int t = 0; t < coarse.triangleCount && nearest > 0; ++t) {
                        const int32_t* c = coarse.triangles[t].vertexIndices;
                        nearest = std::min(nearest, pointTriangleDistance(full.vertices[v].position,
                                                                          coarse.vertices[c[0]].position,
                                                                          coarse.vertices[c[1]].position,
                                                                          coarse.vertices[c[2]].position));
                    }
                    strays.push_back(nearest);
                }
                // A thin piece (an aerial, a mirror stalk) may fold away whole: a few corners
                // far off, too thin to cover a pixel where the level is drawn.
                std::sort(strays.begin(), strays.end());
                const float bound = CarLevelStray * names::CarLevelError[part][level] * extent;
                EXPECT_LE(strays[strays.size() * 99 / 100], bound) << "extent " << extent;
            }
        }
    }
    Ms3dModel none;
    EXPECT_FALSE(none.load(carFile(0, "blend_1").c_str()));
}

TEST(CarModels, BodiesFillThePhysicsBoxAndStayClearOfTheRoad) {
    for (int k = 0; k < 15; ++k) {
        SCOPED_TRACE(k);
        Ms3dModel car;
        ASSERT_TRUE(car.load(carFile(k, "car").c_str()));
        Box b = bodyBox(car);
        // Chassis box x -3.75..3.75, z -1.6..1.6; the roof above the cab box's base.
        EXPECT_LT(b.lo[0], -3.3f);
        EXPECT_GT(b.lo[0], -4.3f);  // a rear wing may hang out a little
        EXPECT_GT(b.hi[0], 3.5f);
        EXPECT_LT(b.hi[0], 4.0f);
        EXPECT_GT(b.hi[2], 1.5f);
        EXPECT_LT(b.hi[2], 2.0f);
        EXPECT_NEAR(b.lo[2], -b.hi[2], 1e-3f);
        EXPECT_GT(b.hi[1], 0.9f);
        EXPECT_LT(b.hi[1], 1.9f);
        // The most compressed suspension puts the road 1.45 below the mounts (y 0).
        EXPECT_GT(b.lo[1], -1.45f);
    }
}

struct Wheel {
    float x, z;
};
const Wheel Wheels[4] = {{-2.0f, 1.4f}, {-2.0f, -1.4f}, {2.6f, 1.4f}, {2.6f, -1.4f}};
constexpr float WheelCentreY = -1.08f;  // 0.7 below the mount with the suspension at rest

TEST(CarModels, WheelsTurnOnTheirAxleAndFitUnderTheArches) {
    for (int k = 0; k < 15; ++k) {
        SCOPED_TRACE(k);
        Ms3dModel wheel, car;
        ASSERT_TRUE(wheel.load(carFile(k, "wheel").c_str()));
        ASSERT_TRUE(car.load(carFile(k, "car").c_str()));
        // Centred on the model's z axis, radius about 0.74 once scaled: it meets the road
        // 0.7 below its centre.
        float radius = 0, zLo = 1e9f, zHi = -1e9f, sx = 0, sy = 0;
        for (int i = 0; i < wheel.vertexCount; ++i) {
            const float* p = wheel.vertices[i].position;
            radius = std::max(radius, std::hypot(p[0], p[1]));
            zLo = std::min(zLo, p[2]), zHi = std::max(zHi, p[2]);
            sx += p[0], sy += p[1];
        }
        EXPECT_NEAR(radius * Scale, 0.74f, 0.04f);
        EXPECT_NEAR(sx / wheel.vertexCount, 0, 0.02f);
        EXPECT_NEAR(sy / wheel.vertexCount, 0, 0.02f);
        float width = (zHi - zLo) * Scale;
        EXPECT_GT(width, 0.35f);
        EXPECT_LT(width, 0.65f);
        // No part of the body reaches into a wheel standing at rest.
        float halfWidth = width * 0.5f;
        for (const Wheel& w : Wheels) {
            for (int i = 0; i < car.vertexCount; ++i) {
                float p[3];
                toBody(car.vertices[i].position, p);
                float r = std::hypot(p[0] - w.x, p[1] - WheelCentreY);
                bool inside = r < radius * Scale + 0.02f && std::fabs(p[2] - w.z) < halfWidth;
                EXPECT_FALSE(inside) << "body vertex (" << p[0] << ", " << p[1] << ", " << p[2]
                                     << ") inside wheel at x " << w.x << " z " << w.z;
            }
        }
    }
}

// Distance along a ray to a triangle (Moller-Trumbore), or -1.
float hit(const float* o, const float* d, const float* a, const float* b, const float* c) {
    float e1[3], e2[3], p[3], t[3], q[3];
    for (int i = 0; i < 3; ++i) e1[i] = b[i] - a[i], e2[i] = c[i] - a[i], t[i] = o[i] - a[i];
    p[0] = d[1] * e2[2] - d[2] * e2[1], p[1] = d[2] * e2[0] - d[0] * e2[2], p[2] = d[0] * e2[1] - d[1] * e2[0];
    float det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    if (std::fabs(det) < 1e-9f) return -1;
    float u = (t[0] * p[0] + t[1] * p[1] + t[2] * p[2]) / det;
    if (u < 0 || u > 1) return -1;
    q[0] = t[1] * e1[2] - t[2] * e1[1], q[1] = t[2] * e1[0] - t[0] * e1[2], q[2] = t[0] * e1[1] - t[1] * e1[0];
    float v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
    if (v < 0 || u + v > 1) return -1;
    float dist = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
    return dist > 0 ? dist : -1;
}

bool rayHits(const float* o, const float* d, const std::vector<const Model*>& models) {
    for (const Model* m : models) {
        for (int i = 0; i < m->triangleCount; ++i) {
            const int32_t* v = m->triangles[i].vertexIndices;
            if (hit(o, d, m->vertices[v[0]].position, m->vertices[v[1]].position,
                    m->vertices[v[2]].position) > 0)
                return true;
        }
    }
    return false;
}

TEST(CarModels, SteeringWheelSitsInsideTheCab) {
    // As the drawing code places it: hub at model (1.6, 2.6, -1.15), tilted -28 degrees
    // about z. Every point of it must have the windscreen or the dashboard ahead of it, and,
    // unless the car is the open roadster, the body or the glass above it and beside it on
    // the driver's side.
    const float c = std::cos(-28.0f * 3.14159265f / 180), s = std::sin(-28.0f * 3.14159265f / 180);
    const float up[3] = {0, 1, 0}, ahead[3] = {1, 0, 0}, left[3] = {0, 0, -1};
    for (int k = 0; k < 15; ++k) {
        SCOPED_TRACE(k);
        Ms3dModel car, blend, salon, rull;
        ASSERT_TRUE(car.load(carFile(k, "car").c_str()));
        ASSERT_TRUE(blend.load(carFile(k, "blend").c_str()));
        ASSERT_TRUE(salon.load(carFile(k, "salon").c_str()));
        ASSERT_TRUE(rull.load(carFile(k, "rull").c_str()));
        const bool openTop = k == 4;
        int misses = 0;
        for (int i = 0; i < rull.vertexCount; ++i) {
            const float* p = rull.vertices[i].position;
            float o[3] = {1.6f + c * p[0] - s * p[1], 2.6f + s * p[0] + c * p[1], -1.15f + p[2]};
            if (!openTop && !rayHits(o, up, {&car, &blend})) ++misses;
            if (!rayHits(o, ahead, {&car, &blend, &salon})) ++misses;
            if (!openTop && !rayHits(o, left, {&car, &blend, &salon})) ++misses;
        }
        EXPECT_EQ(misses, 0);
    }
}

TEST(CrateModels, ThreeCratesOfTwoAndAHalfUnits) {
    for (const char* name : {"box", "box2", "box3"}) {
        SCOPED_TRACE(name);
        Ms3dModel m;
        ASSERT_TRUE(m.load((std::string("base/objects/") + name + ".ms3d").c_str()));
        EXPECT_GT(m.triangleCount, 12);
        Box b;
        for (int i = 0; i < m.vertexCount; ++i)
            for (int a = 0; a < 3; ++a) {
                b.lo[a] = std::min(b.lo[a], m.vertices[i].position[a]);
                b.hi[a] = std::max(b.hi[a], m.vertices[i].position[a]);
            }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(b.lo[a], -1.25f, 1e-3f);
            EXPECT_NEAR(b.hi[a], 1.25f, 1e-3f);
        }
        EXPECT_TRUE(anyTexture(m));
        expectPictures(m, "base/objects/", name);
        for (int i = 0; i < m.materialCount; ++i) EXPECT_GT(m.materials[i].transparency, 0.9f);
    }
}

}  // namespace
