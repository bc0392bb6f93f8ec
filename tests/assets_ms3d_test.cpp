// The MilkShape 3D reader, the face list and the far-to-near face order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "assets/model.h"
#include "ms3d_writer.h"
#include "temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Two quads of two triangles each: the first group textured (material 0), the second
// without a material (stored as 0xFF).
writers::Ms3dFile twoQuads(int32_t version = 4) {
    // Quad q sits at x = 3q, so quad 1's corners have x of 3 and 4.
    writers::Ms3dFile f;
    f.version = version;
    for (int q = 0; q < 2; ++q) {
        const float x = float(q) * 3;
        // Each quad's first two corners carry bones 2 and 3; the other two have -1, meaning none.
        f.vertices.push_back({x, 0, 0, 2});
        f.vertices.push_back({x + 1, 0, 0, 3});
        f.vertices.push_back({x + 1, 1, 0, -1});
        f.vertices.push_back({x, 1, 0, -1});
    }
    for (int q = 0; q < 2; ++q) {
        const uint16_t b = uint16_t(q * 4);
        writers::Ms3dTriangle a;
        a.vertexIndices = {b, uint16_t(b + 1), uint16_t(b + 2)};
        // The middle corner's normal (0, 0.6, 0.8) has length 1 and differs from the others, so
        // per-corner normals can be told apart.
        a.normals = {{{0, 0, 1}, {0, 0.6f, 0.8f}, {0, 0, 1}}};
        a.s = {0, 1, 1};
        // The stored t values 0, 0.25, 1 come back from the reader as 1 - t, that is 1, 0.75, 0.
        a.t = {0, 0.25f, 1};
        // c keeps a's normals but takes new corners and texture coordinates.
        writers::Ms3dTriangle c = a;
        c.vertexIndices = {b, uint16_t(b + 2), uint16_t(b + 3)};
        c.s = {0, 1, 0};
        c.t = {0, 1, 1};
        f.triangles.push_back(a);
        f.triangles.push_back(c);
    }
    f.groups.push_back({"paint", {0, 1}, 0});
    // The bare group lists triangle 3 before triangle 2, so the test can show that list order
    // survives loading; -1 means no material.
    f.groups.push_back({"bare", {3, 2}, -1});
    writers::Ms3dMaterial m;
    // Every material field gets a distinct value, so each one read back can be checked on its own.
    m.ambient = {0.1f, 0.2f, 0.3f, 1};
    m.diffuse = {0.4f, 0.5f, 0.6f, 1};
    m.specular = {0.7f, 0.8f, 0.9f, 1};
    m.emissive = {0.05f, 0.06f, 0.07f, 1};
    m.shininess = 12.5f;
    m.transparency = 0.91f;
    m.texture = "base/cars/1/paint.bmp";
    f.materials.push_back(m);
    return f;
}

// A refused load must leave all four counts at zero and all four arrays null, never part of a
// model.
void expectEmpty(const Model& m) {
    EXPECT_EQ(m.meshCount, 0);
    EXPECT_EQ(m.materialCount, 0);
    EXPECT_EQ(m.triangleCount, 0);
    EXPECT_EQ(m.vertexCount, 0);
    EXPECT_FALSE(m.meshes || m.materials || m.triangles || m.vertices);
}

TEST(Ms3dLoad, ReadsEveryBlock) {
    const Bytes bytes = writers::encodeMs3d(twoQuads());
    Ms3dModel m;
    ASSERT_TRUE(m.loadFromMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(m.vertexCount, 8);
    ASSERT_EQ(m.triangleCount, 4);
    ASSERT_EQ(m.meshCount, 2);
    ASSERT_EQ(m.materialCount, 1);

    EXPECT_EQ(m.vertices[1].boneId, 3);
    EXPECT_EQ(m.vertices[2].boneId, -1);
    // Vertex 5 is quad 1's second corner, at x = 3 + 1 = 4.
    EXPECT_FLOAT_EQ(m.vertices[5].position[0], 4);
    EXPECT_FLOAT_EQ(m.vertices[6].position[1], 1);

    const Triangle& t = m.triangles[0];
    EXPECT_EQ(t.vertexIndices[0], 0);
    EXPECT_EQ(t.vertexIndices[2], 2);
    // Triangle 3 is quad 1's second triangle, with corners 4, 6 and 7.
    EXPECT_EQ(m.triangles[3].vertexIndices[2], 7);
    EXPECT_FLOAT_EQ(t.vertexNormals[1][1], 0.6f);
    EXPECT_FLOAT_EQ(t.vertexNormals[1][2], 0.8f);
    // s as stored, t flipped.
    EXPECT_FLOAT_EQ(t.s[1], 1);
    EXPECT_FLOAT_EQ(t.t[0], 1);
    EXPECT_FLOAT_EQ(t.t[1], 0.75f);
    EXPECT_FLOAT_EQ(t.t[2], 0);

    EXPECT_EQ(m.meshes[0].materialIndex, 0);
    EXPECT_EQ(m.meshes[1].materialIndex, -1);  // 0xFF in the file
    ASSERT_EQ(m.meshes[1].triangleCount, 2);
    EXPECT_EQ(m.meshes[1].triangleIndices[0], 3);
    EXPECT_EQ(m.meshes[1].triangleIndices[1], 2);

    const Material& mat = m.materials[0];
    EXPECT_FLOAT_EQ(mat.ambient[2], 0.3f);
    EXPECT_FLOAT_EQ(mat.diffuse[0], 0.4f);
    EXPECT_FLOAT_EQ(mat.specular[1], 0.8f);
    EXPECT_FLOAT_EQ(mat.emissive[2], 0.07f);
    EXPECT_FLOAT_EQ(mat.shininess, 12.5f);
    EXPECT_FLOAT_EQ(mat.transparency, 0.91f);
    EXPECT_EQ(mat.textureFile, "base/cars/1/paint.bmp");
}

TEST(Ms3dLoad, AcceptsVersionsThreeAndFourOnly) {
    for (int32_t version : {1, 2, 3, 4, 5, -4}) {
        SCOPED_TRACE(version);
        const Bytes bytes = writers::encodeMs3d(twoQuads(version));
        Ms3dModel m;
        EXPECT_EQ(m.loadFromMemory(bytes.data(), bytes.size()), version == 3 || version == 4);
        // A refused version leaves the model empty.
        if (version != 3 && version != 4) expectEmpty(m);
    }
    Bytes bytes = writers::encodeMs3d(twoQuads());
    // Changes the last character of the ten-byte identifier, so the header is refused even though
    // the version is good.
    bytes[9] = '1';  // "MS3D000001"
    Ms3dModel m;
    EXPECT_FALSE(m.loadFromMemory(bytes.data(), bytes.size()));
}

TEST(Ms3dLoad, EveryTruncationIsRefused) {
    const Bytes full = writers::encodeMs3d(twoQuads());
    // The writer appends an empty joint block after the materials; cutting that off is fine.
    Ms3dModel m;
    // Walks down from the full size while one byte less still loads. It stops at the shortest
    // prefix that loads, which is the end of the material block, because the joint data after it
    // is optional.
    size_t materialEnd = full.size();
    while (materialEnd > 0) {
        if (!m.loadFromMemory(full.data(), materialEnd - 1)) break;
        --materialEnd;
    }
    // Proves there was trailing data to cut, so the walk found the end of the materials and not
    // the end of the file.
    ASSERT_LT(materialEnd, full.size());
    ASSERT_TRUE(m.loadFromMemory(full.data(), materialEnd));
    for (size_t size = 0; size < materialEnd; ++size) {
        SCOPED_TRACE(size);
        Bytes cut(full.begin(), full.begin() + long(size));  // exact-size buffer for ASan
        // Filling the model first shows that a failed load also clears what an earlier load held.
        ASSERT_TRUE(m.loadFromMemory(full.data(), full.size()));
        EXPECT_FALSE(m.loadFromMemory(cut.data(), cut.size()));
        expectEmpty(m);
    }
}

TEST(Ms3dLoad, RefusesIndicesOutsideTheModel) {
    struct Case {
        const char* name;
        void (*breakIt)(writers::Ms3dFile&);
    };
    // Each case puts one index just out of range: vertex 8 of vertices 0..7, triangle 4 of 0..3,
    // material 1 of 0..0, and 65535 far beyond.
    const Case cases[] = {
        {"vertex index", [](writers::Ms3dFile& f) { f.triangles[2].vertexIndices[1] = 8; }},
        {"triangle index", [](writers::Ms3dFile& f) { f.groups[1].triangles[0] = 4; }},
        {"material index", [](writers::Ms3dFile& f) { f.groups[0].materialIndex = 1; }},
        {"huge triangle index", [](writers::Ms3dFile& f) { f.groups[0].triangles[1] = 65535; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writers::Ms3dFile f = twoQuads();
        c.breakIt(f);
        const Bytes bytes = writers::encodeMs3d(f);
        Ms3dModel m;
        EXPECT_FALSE(m.loadFromMemory(bytes.data(), bytes.size()));
        expectEmpty(m);
    }
}

TEST(Ms3dLoad, CountsLargerThanTheFileAreRefused) {
    // Group and material counts sit right after the triangle block.
    writers::Ms3dFile f = twoQuads();
    f.groups.clear();
    f.materials.clear();
    Bytes bytes = writers::encodeMs3d(f);
    // The header takes 14 bytes (the 10-byte identifier and a 4-byte version). Then come a 2-byte
    // vertex count, 8 vertices of 15 bytes, a 2-byte triangle count and 4 triangles of 70 bytes:
    // 14 + 2 + 120 + 2 + 280 = 418. With no groups, the 2-byte material count follows at 420.
    const size_t groupCountAt = 14 + 2 + 8 * 15 + 2 + 4 * 70;
    // A group count of 65535 promises far more bytes than remain.
    bytes[groupCountAt] = 0xff;
    bytes[groupCountAt + 1] = 0xff;
    Ms3dModel m;
    EXPECT_FALSE(m.loadFromMemory(bytes.data(), bytes.size()));
    bytes[groupCountAt] = bytes[groupCountAt + 1] = 0;
    // Setting the material count's low byte to 16 asks for 16 x 361 = 5776 bytes, more than the
    // file holds.
    bytes[groupCountAt + 2] = 0x10;  // 16 materials of 361 bytes
    EXPECT_FALSE(m.loadFromMemory(bytes.data(), bytes.size()));
    bytes[groupCountAt + 2] = 0;
    // With both counts back at zero, the same bytes load, with no meshes.
    EXPECT_TRUE(m.loadFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(m.meshCount, 0);
}

TEST(Ms3dLoad, FromFileReplacesWhatWasLoaded) {
    testsupport::TempDir dir;
    const std::string path = dir.file("model.ms3d");
    ASSERT_TRUE(writers::writeMs3d(path, twoQuads(3)));
    Ms3dModel m;
    ASSERT_TRUE(m.load(path.c_str()));
    EXPECT_EQ(m.triangleCount, 4);

    writers::Ms3dFile small;
    small.vertices = {{0, 0, 0, -1}};
    // A single-vertex model overwrites the file. Loading it again replaces the four-triangle model
    // rather than adding to it.
    ASSERT_TRUE(writers::writeMs3d(path, small));
    ASSERT_TRUE(m.load(path.c_str()));
    EXPECT_EQ(m.vertexCount, 1);
    EXPECT_EQ(m.triangleCount, 0);

    // A missing file fails and leaves the model empty. A folder path and a null path fail as well.
    EXPECT_FALSE(m.load(dir.file("missing.ms3d").c_str()));
    expectEmpty(m);
    EXPECT_FALSE(m.load(dir.path().c_str()));  // a folder
    EXPECT_FALSE(m.load(nullptr));
}

TEST(Ms3dFaces, FlattenInMeshOrder) {
    const Bytes bytes = writers::encodeMs3d(twoQuads());
    Ms3dModel m;
    ASSERT_TRUE(m.loadFromMemory(bytes.data(), bytes.size()));
    // No faces exist until buildFaces is called.
    EXPECT_EQ(m.faceCount, 0);
    EXPECT_FALSE(m.faces);
    m.buildFaces();
    ASSERT_EQ(m.faceCount, 4);
    // Mesh 1 lists triangle 3 before triangle 2.
    const int triangleOfFace[4] = {0, 1, 3, 2};
    const int materialOfFace[4] = {0, 0, -1, -1};
    // Each face copies its triangle's corner positions, normals and s, t, and takes its mesh's
    // material. Its centroid is the mean of its corners, computed in double and rounded to float.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Face& f = m.faces[i];
        const Triangle& t = m.triangles[triangleOfFace[i]];
        EXPECT_EQ(f.materialIndex, materialOfFace[i]);
        double sum[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            const float* p = m.vertices[t.vertexIndices[c]].position;
            for (int a = 0; a < 3; ++a) {
                EXPECT_EQ(f.corners[c].position[a], p[a]);
                EXPECT_EQ(f.corners[c].normal[a], t.vertexNormals[c][a]);
                sum[a] += p[a];
            }
            EXPECT_EQ(f.corners[c].s, t.s[c]);
            EXPECT_EQ(f.corners[c].t, t.t[c]);
        }
        for (int a = 0; a < 3; ++a) EXPECT_EQ(f.centroid[a], float(sum[a] / 3.0));
    }
}

// A model of one triangle per centre, all in one mesh. The corner offsets sum to zero in
// whole numbers, so a centre with whole coordinates is the face's exact centroid.
writers::Ms3dFile trianglesAt(const std::vector<std::array<float, 3>>& centres) {
    writers::Ms3dFile f;
    writers::Ms3dGroup g;
    g.materialIndex = 0;
    for (const auto& c : centres) {
        const uint16_t b = uint16_t(f.vertices.size());
        // Offsets (-1, -1), (+2, -1) and (-1, +2) sum to zero on each axis. Centre (5, 0, 0), for
        // example, gives corner x values of 4, 7, 4 with mean 5. All three corners share the
        // centre's z.
        f.vertices.push_back({c[0] - 1, c[1] - 1, c[2], -1});
        f.vertices.push_back({c[0] + 2, c[1] - 1, c[2], -1});
        f.vertices.push_back({c[0] - 1, c[1] + 2, c[2], -1});
        writers::Ms3dTriangle t;
        t.vertexIndices = {b, uint16_t(b + 1), uint16_t(b + 2)};
        g.triangles.push_back(uint16_t(f.triangles.size()));
        f.triangles.push_back(t);
    }
    f.groups.push_back(g);
    // One default material keeps the group's index 0 in range.
    f.materials.push_back({});
    return f;
}

// A failed ASSERT here returns only from this helper. The equal counts show that every triangle
// became a face.
void loadFlattened(Ms3dModel& m, const writers::Ms3dFile& f) {
    const Bytes bytes = writers::encodeMs3d(f);
    ASSERT_TRUE(m.loadFromMemory(bytes.data(), bytes.size()));
    m.buildFaces();
    ASSERT_EQ(m.faceCount, m.triangleCount);
}

TEST(Ms3dFaces, ModelsAboveTheFaceLimitAreNotFlattened) {
    // MaxFaces + 1 identical triangles, one over the limit.
    std::vector<std::array<float, 3>> centres(Model::MaxFaces + 1, {1, 2, 3});
    Ms3dModel m;
    const Bytes bytes = writers::encodeMs3d(trianglesAt(centres));
    ASSERT_TRUE(m.loadFromMemory(bytes.data(), bytes.size()));
    // Above the limit the model still loads, but buildFaces makes no faces at all rather than a
    // shortened list.
    m.buildFaces();
    EXPECT_EQ(m.faceCount, 0);
    EXPECT_FALSE(m.faces);
    m.sortFaces(0, 0, 0);  // nothing to sort, nothing touched
    EXPECT_EQ(m.triangleCount, Model::MaxFaces + 1);

    // Exactly MaxFaces triangles are all flattened.
    centres.pop_back();
    Ms3dModel limit;
    loadFlattened(limit, trianglesAt(centres));
    EXPECT_EQ(limit.faceCount, Model::MaxFaces);
}

using Point = std::array<float, 3>;

// Face centroids in their current order, used to read back the result of a sort.
std::vector<Point> centroids(const Model& m) {
    std::vector<Point> out;
    for (int i = 0; i < m.faceCount; ++i)
        out.push_back({m.faces[i].centroid[0], m.faces[i].centroid[1], m.faces[i].centroid[2]});
    return out;
}

TEST(Ms3dFaces, SortPutsTheFarthestFirst) {
    Ms3dModel m;
    loadFlattened(m, trianglesAt({{1, 0, 0}, {5, 0, 0}, {-3, 0, 0}, {2, 0, 0}}));
    // The eye at the centroid of the last face: it stays last, at distance 0.
    m.sortFaces(2, 0, 0);
    const std::vector<Point> expected = {{-3, 0, 0}, {5, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(centroids(m), expected);
    const float distances[] = {5, 3, 1, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.faces[i].distance, distances[i]);
    // Every field travels with its face.
    EXPECT_EQ(m.faces[0].corners[1].position[0], -1.0f);
    // From the other side the order turns round.
    m.sortFaces(-3, 0, 0);
    const std::vector<Point> back = {{5, 0, 0}, {2, 0, 0}, {1, 0, 0}, {-3, 0, 0}};
    EXPECT_EQ(centroids(m), back);
}

TEST(Ms3dFaces, EqualDistancesKeepTheirOrder) {
    // Six faces 4 units from the origin, in no particular order: none moves.
    const std::vector<Point> ring = {{0, 0, 4}, {0, 4, 0}, {-4, 0, 0}, {0, 0, -4}, {4, 0, 0},
                                     {0, -4, 0}};
    Ms3dModel m;
    loadFlattened(m, trianglesAt(ring));
    // All six distances are equal, so a stable sort leaves the input order unchanged.
    m.sortFaces(0, 0, 0);
    EXPECT_EQ(centroids(m), ring);

    // Ties among other distances keep their relative order.
    Ms3dModel mixed;
    loadFlattened(mixed, trianglesAt({{0, 0, 4}, {9, 0, 0}, {0, 4, 0}, {1, 0, 0}, {-4, 0, 0},
                                      {0, -9, 0}}));
    // The distances are 4, 9, 4, 1, 4, 9. The sort puts both 9s first, then the three 4s, then the
    // 1, with each group of ties in input order.
    mixed.sortFaces(0, 0, 0);
    const std::vector<Point> expected = {{9, 0, 0}, {0, -9, 0}, {0, 0, 4}, {0, 4, 0}, {-4, 0, 0},
                                         {1, 0, 0}};
    EXPECT_EQ(centroids(mixed), expected);
}

TEST(Ms3dFaces, SortIsAStableOrderFrameAfterFrame) {
    // Faces on a whole-number grid seen from whole-number eyes give many exact ties. The eye
    // walks in small steps (the usual frame) and sometimes jumps (a large reordering).
    std::mt19937 rng(7);
    std::vector<Point> all;
    for (int x = -6; x <= 6; ++x)
        for (int y = -6; y <= 6; ++y)
            for (int z = -6; z <= 6; ++z) all.push_back({float(x), float(y), float(z)});
    std::shuffle(all.begin(), all.end(), rng);
    // Keeps 600 of the 13^3 = 2197 grid points. They are all distinct, so each centroid identifies
    // its face.
    all.resize(600);
    Ms3dModel m;
    loadFlattened(m, trianglesAt(all));

    Point eye = {0, 0, 0};
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE(frame);
        // Frames 14, 29, 44 and 59 jump to a random whole point within -20..20. Every other frame
        // steps one unit along one axis.
        if (frame % 15 == 14) {
            for (float& c : eye) c = float(int(rng() % 41) - 20);
        } else {
            eye[rng() % 3] += (rng() % 2) ? 1.0f : -1.0f;
        }
        const std::vector<Point> before = centroids(m);
        m.sortFaces(eye[0], eye[1], eye[2]);
        const std::vector<Point> after = centroids(m);
        // The sort only reorders faces; none are lost or duplicated.
        ASSERT_TRUE(std::is_permutation(before.begin(), before.end(), after.begin()));
        for (int i = 0; i < m.faceCount; ++i) {
            const Face& f = m.faces[i];
            const float dx = eye[0] - f.centroid[0], dy = eye[1] - f.centroid[1],
                        dz = eye[2] - f.centroid[2];
            // The stored distance is the Euclidean distance from the eye to the centroid, within
            // ASSERT_FLOAT_EQ's few-ulp slack.
            ASSERT_FLOAT_EQ(f.distance, std::sqrt(dx * dx + dy * dy + dz * dz));
            if (i == 0) continue;
            const Face& prev = m.faces[i - 1];
            ASSERT_GE(prev.distance, f.distance);
            // Ties are checked against the order before this frame's sort, so stability holds from
            // frame to frame and not only against the load order.
            if (prev.distance == f.distance) {
                const auto at = [&](const Point& p) {
                    return std::find(before.begin(), before.end(), p) - before.begin();
                };
                ASSERT_LT(at(after[size_t(i) - 1]), at(after[size_t(i)]));
            }
        }
    }
}

TEST(Ms3dMove, TheModelMovesWholeAndTheSourceIsLeftEmpty) {
    // By construction and by assignment over a model that holds something else; the moved
    // model keeps its face list and can still be sorted (its sort space came along).
    for (bool byAssignment : {false, true}) {
        SCOPED_TRACE(byAssignment ? "assignment" : "construction");
        Ms3dModel source;
        loadFlattened(source, trianglesAt({{1, 0, 0}, {5, 0, 0}, {-3, 0, 0}}));
        Ms3dModel target;
        std::unique_ptr<Ms3dModel> constructed;
        if (byAssignment) {
            loadFlattened(target, trianglesAt({{7, 7, 7}}));
            // target already holds a one-face model, which the assignment must replace.
            target = std::move(source);
        } else {
            constructed = std::make_unique<Ms3dModel>(std::move(source));
        }
        Ms3dModel& moved = byAssignment ? target : *constructed;
        // The moved-from model is empty with no faces, and sorting it does nothing.
        expectEmpty(source);
        EXPECT_EQ(source.faceCount, 0);
        EXPECT_FALSE(source.faces);
        source.sortFaces(0, 0, 0);  // nothing to sort, nothing touched

        EXPECT_EQ(moved.triangleCount, 3);
        EXPECT_EQ(moved.meshCount, 1);
        EXPECT_EQ(moved.materialCount, 1);
        ASSERT_EQ(moved.faceCount, 3);
        // From (2, 0, 0) the distances are 5, 3 and 1 for centres -3, 5 and 1, which gives this
        // order.
        moved.sortFaces(2, 0, 0);
        const std::vector<Point> expected = {{-3, 0, 0}, {5, 0, 0}, {1, 0, 0}};
        EXPECT_EQ(centroids(moved), expected);
    }
}

}  // namespace
