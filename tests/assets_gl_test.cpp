// Textures and model draws on a real GL context, checked by reading pixels back.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render/gl_passes.h"
#include "assets/model.h"
#include "assets/picture.h"
#include "render/models.h"
#include "render/textures.h"
#include "bmp_writer.h"
#include "display.h"
#include "gl_canvas.h"
#include "ms3d_writer.h"
#include "platform/platform.h"
#include "temp_dir.h"

namespace {

using testsupport::Rgb;
// Side of the square canvas in pixels. SetUp's orthographic projection makes one model unit one
// pixel, so a quad from 0 to Size covers the whole canvas and pixel (32, 32) is its centre.
constexpr int Size = 64;

// A picture of one colour, as BMP bytes.
std::vector<uint8_t> solidBmp(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    // Builds w x h copies of the colour as consecutive r, g, b bytes, row after row, which is the
    // layout encodeBmp24 reads. A 4 x 4 picture gives 48 bytes.
    std::vector<uint8_t> rgb;
    for (int i = 0; i < w * h; ++i) {
        rgb.push_back(r);
        rgb.push_back(g);
        rgb.push_back(b);
    }
    return writers::encodeBmp24(w, h, rgb.data());
}

// A quad from x0 to x1 over the canvas's full height, facing the viewer, in its own group.
void addQuad(writers::Ms3dFile& f, float x0, float x1, int8_t material) {
    // Index of the first corner added here. Triangles refer to corners by 16-bit index, so each
    // quad is placed after any quads added before it.
    const uint16_t b = uint16_t(f.vertices.size());
    // Corners go bottom-left, bottom-right, top-right, top-left, which is counter-clockwise as
    // seen from +z. Both triangles are therefore front faces under GL's default winding. The last
    // field is the bone, -1 for none.
    f.vertices.push_back({x0, 0, 0, -1});
    f.vertices.push_back({x1, 0, 0, -1});
    f.vertices.push_back({x1, Size, 0, -1});
    f.vertices.push_back({x0, Size, 0, -1});
    writers::Ms3dTriangle t;
    // Every corner's normal points along +z, toward the viewer of SetUp's projection.
    t.normals = {{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}};
    writers::Ms3dTriangle a = t, c = t;
    // The two triangles share the diagonal from corner b to corner b + 2 and together cover the
    // whole rectangle.
    a.vertexIndices = {b, uint16_t(b + 1), uint16_t(b + 2)};
    c.vertexIndices = {b, uint16_t(b + 2), uint16_t(b + 3)};
    writers::Ms3dGroup g;
    g.materialIndex = material;
    // The group lists the two triangles by the indices they get once pushed below, so the size is
    // read before f.triangles grows.
    g.triangles = {uint16_t(f.triangles.size()), uint16_t(f.triangles.size() + 1)};
    f.triangles.push_back(a);
    f.triangles.push_back(c);
    f.groups.push_back(g);
}

// Sets only the texture path and the transparency. The draw tests treat 1 as opaque, and 0.9 or
// below as glass that drawModel skips.
writers::Ms3dMaterial material(const std::string& texture, float transparency = 1) {
    writers::Ms3dMaterial m;
    m.texture = texture;
    m.transparency = transparency;
    return m;
}

// A slack of 2 levels per channel covers rounding in GL's colour arithmetic, where products such
// as 0.2 x 255 do not land exactly on an 8-bit level.
void expectColour(Rgb p, int r, int g, int b) {
    EXPECT_NEAR(p.r, r, 2);
    EXPECT_NEAR(p.g, g, 2);
    EXPECT_NEAR(p.b, b, 2);
}

class AssetsGlTest : public ::testing::Test {
protected:
    // Each test needs a real display; without one the fixture stops here.
    void SetUp() override {
        ASSERT_TRUE(testsupport::requireDisplay());
        // Message boxes are captured rather than shown. The text is kept in boxes so tests can
        // count and compare reports, and answering Ok lets the load carry on.
        platform::setMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return platform::MessageAnswer::Ok;
        });
        // ok() confirms a usable GL context before any of the GL calls below.
        canvas = std::make_unique<testsupport::GlCanvas>(Size, Size);
        ASSERT_TRUE(canvas->ok());
        // Flat, unlit drawing in pixel units.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit per pixel, with the origin at the bottom-left. The depth range -1..1 holds the
        // quads at z = 0.
        glOrtho(0, Size, 0, Size, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Depth, lighting and blending are off and the colour is white, so a plain textured draw
        // shows the texture's own colour under the default modulate environment.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        canvas->clear();
        // The working directory is saved because writeTextureSet moves into the temporary folder.
        // TearDown returns here before dir removes that folder.
        ASSERT_NE(getcwd(previousDir, sizeof previousDir), nullptr);
    }
    // First the test goes back to the saved folder, then the GL context is destroyed. Last, an
    // empty handler replaces the capturing lambda, which refers to this fixture.
    void TearDown() override {
        ASSERT_EQ(chdir(previousDir), 0);
        canvas.reset();
        platform::setMessageBoxHandler({});
    }
    // Encodes the file to MS3D bytes and loads them from memory into a fresh model, replacing any
    // earlier one. The returned reference stays valid until the next load.
    Ms3dModel& load(const writers::Ms3dFile& f) {
        const std::vector<uint8_t> bytes = writers::encodeMs3d(f);
        model = std::make_unique<Ms3dModel>();
        EXPECT_TRUE(model->loadFromMemory(bytes.data(), bytes.size()));
        // The GPU record is reset before its textures load, so no texture id from an earlier load
        // in the same test stays in a slot.
        gpu = ModelGpu{};
        loadModelTextures(gpu, *model);
        return *model;
    }
    // The numbered set in a folder of its own: tex<n>.bmp is 4 x 4 of colour (n, 2n, 255 - n).
    void writeTextureSet(int missing = -1) {
        // The texture set is loaded by relative paths, so the test must run inside the temporary
        // folder. The message texts later show the same relative names.
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        for (int n = 0; n < TextureSlotCount; ++n) {
            // missing leaves one slot without a file. The default -1 matches no slot.
            if (n == missing) continue;
            char name[40];
            std::snprintf(name, sizeof name, "base/textures/tex%02d.bmp", n);
            // Each slot gets its own colour; slot 49, for example, becomes (49, 98, 206).
            dir.write(name, solidBmp(4, 4, uint8_t(n), uint8_t(2 * n), uint8_t(255 - n)));
        }
    }
    // What other drawing may leave behind: texturing off, lighting as given, a blend, a dim
    // colour, texture generation, an additive environment, and culling on. The quads face the
    // viewer, so culling culls front faces here: a draw that leaves culling on shows.
    static void leaveMessyState(bool lighting) {
        // With blend factors ZERO and SRC_COLOR, the framebuffer becomes the incoming colour times
        // what is already there. GL_ADD adds the texture to the dim colour instead of multiplying.
        // Any of these states left in force changes the pixels read back.
        glDisable(GL_TEXTURE_2D);
        if (lighting) glEnable(GL_LIGHTING); else glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        glColor4f(0.3f, 0.3f, 0.3f, 0.2f);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
    }
    static GLint textureParameter(uint32_t id, GLenum name) {
        // Binds id and leaves it bound. The startup test reads texels right after this call
        // without binding again.
        glBindTexture(GL_TEXTURE_2D, id);
        GLint v = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
        return v;
    }
    // GL reports width 0 for a level that was never defined, so a level 1 of width 0 marks a
    // single-level texture.
    static GLint levelWidth(uint32_t id, int level) {
        glBindTexture(GL_TEXTURE_2D, id);
        GLint v = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &v);
        return v;
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::GlCanvas> canvas;
    std::unique_ptr<Ms3dModel> model;
    // Filled by load, and reset there on each call.
    ModelGpu gpu;  // the model's textures
    // Text of every message box since SetUp, in the order they were raised.
    std::vector<std::string> boxes;
    // Zero-filled buffer for getcwd in SetUp and chdir in TearDown.
    char previousDir[4096] = {};
};

// Transparency 0.9 and 0.91 bracket the point where a material turns to glass and is skipped. Each
// case runs with texturing both on and off beforehand, so the draw must switch texturing on
// itself.
TEST_F(AssetsGlTest, DrawHidesGlassWithTexturingOnOrOffBefore) {
    const std::string paint = dir.write("paint.bmp", solidBmp(4, 4, 200, 60, 20));
    struct Case {
        float transparency;
        bool drawn;
    };
    const Case cases[] = {{0.9f, false}, {0.91f, true}, {1.0f, true}, {0.5f, false}};
    for (const Case& c : cases) {
        for (bool texturedBefore : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.transparency << " textured " << texturedBefore);
            writers::Ms3dFile f;
            addQuad(f, 0, Size, 0);
            f.materials.push_back(material(paint, c.transparency));
            Ms3dModel& m = load(f);
            // The picture must have loaded, so a black result means the mesh was skipped, not
            // drawn without its texture.
            ASSERT_NE(gpu.textures[0], 0u);
            canvas->clear();
            if (texturedBefore) glEnable(GL_TEXTURE_2D); else glDisable(GL_TEXTURE_2D);
            // Under a white colour and the modulate environment, a drawn quad shows the picture's
            // 200, 60, 20. A skipped quad leaves the cleared canvas, which reads as black.
            drawModel(m, gpu);
            if (c.drawn)
                expectColour(canvas->pixel(32, 32), 200, 60, 20);
            else
                expectColour(canvas->pixel(32, 32), 0, 0, 0);
        }
    }
}

// Three 20-pixel strips with 2-pixel gaps between them; pixels 10, 32 and 54 are their middles.
TEST_F(AssetsGlTest, MeshesWithoutMaterialOrTextureDrawUntextured) {
    const std::string paint = dir.write("paint.bmp", solidBmp(4, 4, 200, 60, 20));
    writers::Ms3dFile f;
    addQuad(f, 0, 20, -1);   // no material
    addQuad(f, 22, 42, 1);   // its picture is missing
    addQuad(f, 44, 64, 0);   // textured
    f.materials.push_back(material(paint));
    f.materials.push_back(material(dir.file("missing.bmp")));
    Ms3dModel& m = load(f);
    // The missing picture leaves slot 1 without a texture and raises no message box.
    EXPECT_EQ(gpu.textures[1], 0u);
    EXPECT_TRUE(boxes.empty());
    glEnable(GL_TEXTURE_2D);
    // The current colour tints every strip. The untextured strips show it as 0.2 x 255 = 51, 102,
    // 153, and the textured strip shows the picture multiplied by it.
    glColor4f(0.2f, 0.4f, 0.6f, 1);
    drawModel(m, gpu);
    // Texturing is still on after the draw, even though two of the three meshes were drawn without
    // a texture.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    expectColour(canvas->pixel(10, 32), 51, 102, 153);
    expectColour(canvas->pixel(32, 32), 51, 102, 153);
    expectColour(canvas->pixel(54, 32), 40, 24, 12);  // 200 x 0.2, 60 x 0.4, 20 x 0.6
}

TEST_F(AssetsGlTest, ModelTexturesAreTrilinearMipmaps) {
    const uint32_t id = loadBmpTexture(dir.write("pic.bmp", solidBmp(4, 4, 1, 2, 3)).c_str());
    ASSERT_NE(id, 0u);
    // Model textures use linear filtering both within and between mip levels.
    EXPECT_EQ(textureParameter(id, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(textureParameter(id, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    // A 4 x 4 picture has levels of width 4, 2 and 1, so a level 2 of width 1 shows the whole
    // mipmap chain was built.
    EXPECT_EQ(levelWidth(id, 2), 1);
    // A file that does not exist gives 0 without a message box. Only the malformed three-byte file
    // raises one: its text, then the path.
    EXPECT_EQ(loadBmpTexture(dir.file("none.bmp").c_str()), 0u);
    EXPECT_EQ(loadBmpTexture(dir.write("bad.bmp", {'B', 'M', 1}).c_str()), 0u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Unknown DIB file format.\n" + dir.file("bad.bmp"));
}

TEST_F(AssetsGlTest, TextureSetSkySlotsAreSingleLevelNearest) {
    // Fills every slot first; slot 1 is then overwritten below.
    writeTextureSet();
    // A sky picture of 3 x 2 texels (rows of 9 bytes) must arrive unshifted.
    const uint8_t sky[] = {10, 20, 30, 40, 50, 60, 70, 80, 90,  // top row
                           11, 21, 31, 41, 51, 61, 71, 81, 91};
    // The 3 x 2 sky has 9-byte rows, not a multiple of 4. A loader that padded rows, or expected
    // padded rows, would shift the second row.
    dir.write("base/textures/tex01.bmp", writers::encodeBmp24(3, 2, sky));
    TextureSet set;
    // Full precision: the texels read back as written.
    ASSERT_TRUE(loadTextureSet(set, nullptr, FullPictures));
    EXPECT_TRUE(boxes.empty());
    for (int n = 0; n < TextureSlotCount; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(set[n], 0u);
        // Sky slots have a single level with nearest filtering, so their level 1 has width 0. The
        // 4 x 4 other pictures are mipmapped with the nearest level chosen, giving a level 1 of
        // width 2.
        const bool sky = n >= names::SkyLowZ && n <= names::SkyHighX;
        EXPECT_EQ(textureParameter(set[n], GL_TEXTURE_MIN_FILTER),
                  sky ? GL_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
        EXPECT_EQ(textureParameter(set[n], GL_TEXTURE_MAG_FILTER), sky ? GL_NEAREST : GL_LINEAR);
        EXPECT_EQ(levelWidth(set[n], 1), sky ? 0 : 2);
    }
    uint8_t back[18] = {};
    glBindTexture(GL_TEXTURE_2D, set[1]);
    // Pack alignment 1 makes GL return the 3 x 2 texels as 18 packed bytes instead of padding each
    // row to 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back);
    // The texture's first row holds the picture's bottom row, so the read-back begins with the
    // second row given to the writer.
    const uint8_t bottomFirst[18] = {11, 21, 31, 41, 51, 61, 71, 81, 91,
                                     10, 20, 30, 40, 50, 60, 70, 80, 90};
    EXPECT_EQ(std::vector<uint8_t>(back, back + 18), std::vector<uint8_t>(bottomFirst, bottomFirst + 18));
    glBindTexture(GL_TEXTURE_2D, set[49]);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back);
    // Slot 49's colour from writeTextureSet: 49, 2 x 49 = 98, and 255 - 49 = 206.
    EXPECT_EQ(back[0], 49);
    EXPECT_EQ(back[1], 98);
    EXPECT_EQ(back[2], 206);

    // Deleting gives the names back to GL and empties the set.
    const uint32_t slot5 = set[5];
    deleteTextureSet(set);
    EXPECT_FALSE(glIsTexture(slot5));
    for (uint32_t id : set.textureIds) EXPECT_EQ(id, 0u);
}

TEST_F(AssetsGlTest, AMissingOrDamagedPictureCostsOnlyItsOwnSlot) {
    // Slot 37 has no file, and slot 38 is a four-byte file that starts like a BMP. The load
    // reports failure but still fills every slot.
    writeTextureSet(37);
    dir.write("base/textures/tex38.bmp", {'B', 'M', 0, 0});
    TextureSet set;
    PictureReports reports;
    EXPECT_FALSE(loadTextureSet(set, &reports, FullPictures));
    // Every slot has a texture: the two bad ones a plain grey stand-in, the rest their own.
    uint8_t back[4 * 4 * 3] = {};  // level 0 of the largest picture
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int n = 0; n < TextureSlotCount; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(glIsTexture(set[n]));
        glBindTexture(GL_TEXTURE_2D, set[n]);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back);
        const bool bad = n == 37 || n == 38;
        // Grey 128 in red and blue marks a replaced slot. Good slots show red n and blue 255 - n.
        EXPECT_EQ(back[0], bad ? 128 : n);
        EXPECT_EQ(back[2], bad ? 128 : 255 - n);
    }
    // One message for each, naming the file and what is wrong with it.
    ASSERT_EQ(boxes.size(), 2u);
    // Messages come in slot order. The missing file's text ends with its path and a newline, while
    // the damaged file's text has the path after the newline.
    EXPECT_EQ(boxes[0], "Failed to open DIB file base/textures/tex37.bmp.\n");
    EXPECT_EQ(boxes[1], "Unknown DIB file format.\nbase/textures/tex38.bmp");
    // Loaded again in the same run (a new window), nothing more is said.
    deleteTextureSet(set);
    // The same reports object is passed again. The second load, with the same faults, still fails
    // but adds no message box.
    EXPECT_FALSE(loadTextureSet(set, &reports));
    EXPECT_EQ(boxes.size(), 2u);
    deleteTextureSet(set);
}

TEST_F(AssetsGlTest, StartupTexturesStandInForAMissingPicture) {
    // Startup textures come from the same numbered folder. The colours read back below show that
    // id 0 is tex00 and id 1 is tex68.
    writeTextureSet();
    StartupTextures startup;
    ASSERT_TRUE(loadStartupTextures(startup));
    ASSERT_NE(startup.startupTextureIds[1], 0u);
    EXPECT_EQ(textureParameter(startup.startupTextureIds[1], GL_TEXTURE_MIN_FILTER),
              GL_LINEAR_MIPMAP_NEAREST);
    uint8_t back[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads level 2, the 1 x 1 level, from the binding textureParameter left in place. Red 68 is
    // tex68's colour.
    glGetTexImage(GL_TEXTURE_2D, 2, GL_RGB, GL_UNSIGNED_BYTE, back);
    EXPECT_EQ(back[0], 68);
    glBindTexture(GL_TEXTURE_2D, startup.startupTextureIds[0]);
    glGetTexImage(GL_TEXTURE_2D, 2, GL_RGB, GL_UNSIGNED_BYTE, back);
    // Id 0 at level 2 reads red 0 and blue 255, which is tex00's colour.
    EXPECT_EQ(back[0], 0);
    EXPECT_EQ(back[2], 255);
    const uint32_t loading = startup.startupTextureIds[1];
    // Deleting frees the GL name and zeroes the id.
    deleteStartupTextures(startup);
    EXPECT_FALSE(glIsTexture(loading));
    EXPECT_EQ(startup.startupTextureIds[1], 0u);

    // A missing one gets the stand-in; the other is still its own picture.
    std::remove("base/textures/tex68.bmp");
    StartupTextures without;
    // One missing picture makes the load report failure, but both ids still get a texture and
    // exactly one message box is raised.
    EXPECT_FALSE(loadStartupTextures(without));
    ASSERT_TRUE(glIsTexture(without.startupTextureIds[1]));
    glBindTexture(GL_TEXTURE_2D, without.startupTextureIds[1]);
    glGetTexImage(GL_TEXTURE_2D, 1, GL_RGB, GL_UNSIGNED_BYTE, back);  // the stand-in's 1 x 1 level
    // Grey 128 is the same replacement colour the texture set uses.
    EXPECT_EQ(back[0], 128);
    glBindTexture(GL_TEXTURE_2D, without.startupTextureIds[0]);
    glGetTexImage(GL_TEXTURE_2D, 2, GL_RGB, GL_UNSIGNED_BYTE, back);
    EXPECT_EQ(back[2], 255);
    EXPECT_EQ(boxes.size(), 1u);
    deleteStartupTextures(without);
}

// Each picture's mask is the material after it. The draw multiplies the background by the mask and
// then adds the picture. Strip 1 gives 100 x 0 + 255 = 255 red and strip 2 gives 100 x 1 + 0 =
// 100. Strip 3 has no material 4, so it keeps the background.
TEST_F(AssetsGlTest, MaskedDrawMultipliesByTheMaskThenAddsThePicture) {
    const std::string red = dir.write("red.bmp", solidBmp(2, 2, 255, 0, 0));
    const std::string black = dir.write("black.bmp", solidBmp(2, 2, 0, 0, 0));
    const std::string white = dir.write("white.bmp", solidBmp(2, 2, 255, 255, 255));
    writers::Ms3dFile f;
    addQuad(f, 0, 20, 0);    // red picture, black mask: the picture
    addQuad(f, 22, 42, 2);   // black picture, white mask: the background
    addQuad(f, 44, 64, 3);   // no mask after material 3: skipped
    f.materials = {material(red), material(black), material(black), material(white)};
    Ms3dModel& m = load(f);
    // Faces are built and then ordered from an eye above the canvas centre; sorting an empty face
    // list would do nothing.
    m.buildFaces();
    m.sortFaces(32, 32, 100);
    // The draw sets up its own pass, whatever the drawing before it left.
    for (bool messy : {false, true}) {
        SCOPED_TRACE(messy ? "after other drawing" : "after a scene pass");
        // A background of 100 grey makes multiplication by a black or white mask visible.
        canvas->clear(100 / 255.0f, 100 / 255.0f, 100 / 255.0f);
        if (messy) {
            // The messy state includes lighting, a multiplying blend, a dim colour and front-face
            // culling, any of which would change or hide the strips.
            leaveMessyState(true);
        } else {
            glEnable(GL_TEXTURE_2D);
            glEnable(GL_CULL_FACE);
        }
        drawMasked(m, gpu);
        expectColour(canvas->pixel(10, 32), 255, 0, 0);
        expectColour(canvas->pixel(32, 32), 100, 100, 100);
        expectColour(canvas->pixel(54, 32), 100, 100, 100);
    }
}

TEST_F(AssetsGlTest, ShineAddsTheEnvironmentToTheLitColour) {
    writers::Ms3dFile f;
    addQuad(f, 0, Size, 0);
    // Transparency 0.4 makes this glass, and the empty texture path gives it no picture.
    writers::Ms3dMaterial glass = material("", 0.4f);
    glass.ambient = {0, 0, 0, 1};
    // With black ambient, emission of 0.2 red gives a lit colour of 0.2 x 255 = 51 red.
    glass.emissive = {0.2f, 0, 0, 1};
    f.materials.push_back(glass);
    Ms3dModel& m = load(f);
    m.buildFaces();
    // A texture of 0, 0, 80 serves as the environment the shine adds.
    const uint32_t shine = testsupport::solidTexture(0, 0, 80);
    // Lit by nothing but the material's emission.
    const GLfloat noAmbient[] = {0, 0, 0, 1};
    // With no scene ambient and light 1 off, only the emission lights the quad.
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
    glDisable(GL_LIGHT1);
    // The draw sets up its own pass, whatever the drawing before it left.
    for (bool messy : {false, true}) {
        SCOPED_TRACE(messy ? "after other drawing" : "after a scene pass");
        if (messy) {
            // leaveMessyState(false) leaves lighting off, so the draw must turn lighting on itself
            // to show the emission.
            leaveMessyState(false);
        } else {
            glEnable(GL_LIGHTING);
            glEnable(GL_TEXTURE_2D);
        }
        // The result expected after adding onto a 40 grey background is red 40 + 51 = 91, green 40
        // and blue 40 + 80 = 120.
        canvas->clear(40 / 255.0f, 40 / 255.0f, 40 / 255.0f);
        GLint depthBefore = 0, depthAfter = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
        drawShine(m, gpu, shine);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        // Background + (emission + environment), added.
        expectColour(canvas->pixel(32, 32), 40 + 51, 40, 40 + 80);
        // Equal stack depths show that any matrix the draw pushes is popped again.
        EXPECT_EQ(depthAfter, depthBefore);
        // Texture generation, which the messy state turns on, must be off after the draw.
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
    }
}

// Each pass starts after every switch has been set the same way, first all off and then all on.
// The blend function, depth mask, texture environment and colour are values no pass asks for, so
// whatever a pass sets must win.
TEST_F(AssetsGlTest, EachPassSetsItsWholeStateWhateverCameBefore) {
    struct Expected {
        const char* name;
        void (*begin)();
        bool depthTest, culling, blending, lighting;
        bool depthWrites;            // checked when true
        GLenum source, destination;  // blend factors, checked when blending
    };
    const Expected passes[] = {
        {"lit scene", [] { glpass::scene(true); }, true, true, false, true, true, 0, 0},
        {"unlit scene", [] { glpass::scene(false); }, true, true, false, false, true, 0, 0},
        {"blended, depth tested", [] { glpass::blended(GL_DST_COLOR, GL_ZERO, true); }, true,
         false, true, false, true, GL_DST_COLOR, GL_ZERO},
        {"blended over everything", [] { glpass::blended(GL_SRC_ALPHA, GL_ONE, false); }, false,
         false, true, false, true, GL_SRC_ALPHA, GL_ONE},
        {"screen", [] { glpass::screen(); }, false, false, false, false, false, 0, 0},
    };
    // Turns a capability on or off from a bool, so one loop can set every switch the same way.
    const auto enable = [](GLenum what, bool on) { on ? glEnable(what) : glDisable(what); };
    for (const Expected& pass : passes) {
        for (bool before : {false, true}) {
            SCOPED_TRACE(testing::Message() << pass.name << ", everything " << (before ? "on" : "off")
                                            << " before");
            for (GLenum what : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_LIGHTING, GL_TEXTURE_2D,
                                GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
                enable(what, before);
            glDepthMask(before ? GL_TRUE : GL_FALSE);
            glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, before ? GL_ADD : GL_REPLACE);
            glBlendFunc(GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE);
            glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
            // Begins the pass. The checks below cover each piece of state the pass is expected to
            // set.
            pass.begin();
            EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GLboolean(pass.depthTest));
            EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GLboolean(pass.culling));
            EXPECT_EQ(glIsEnabled(GL_BLEND), GLboolean(pass.blending));
            EXPECT_EQ(glIsEnabled(GL_LIGHTING), GLboolean(pass.lighting));
            // Every pass ends with 2D texturing on, texture generation off, the modulate
            // environment and a white colour, whatever its other switches.
            EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
            GLint mode = 0;
            glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
            EXPECT_EQ(mode, GL_MODULATE);
            GLfloat colour[4] = {};
            glGetFloatv(GL_CURRENT_COLOR, colour);
            EXPECT_EQ(std::vector<GLfloat>(colour, colour + 4), std::vector<GLfloat>({1, 1, 1, 1}));
            // Depth writes are checked only where the table expects them on; the screen pass's
            // depth mask is not checked.
            if (pass.depthWrites) {
                GLboolean depthWrites = GL_FALSE;
                glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
                EXPECT_TRUE(depthWrites);
            }
            // Blend factors are checked only for the two blended passes.
            if (pass.blending) {
                GLint source = 0, destination = 0;
                glGetIntegerv(GL_BLEND_SRC, &source);
                glGetIntegerv(GL_BLEND_DST, &destination);
                EXPECT_EQ(GLenum(source), pass.source);
                EXPECT_EQ(GLenum(destination), pass.destination);
            }
        }
    }
}

// Pictures for the precision checks: a black-and-white mask, a smooth ramp (a sky), and
// noise (a texture whose own grain hides 16-bit steps).
RgbImage testPicture(const char* kind) {
    // A 256 x 8 RGB picture filled byte by byte. x is the pixel column of byte i, so for mask and
    // ramp all three channels of a pixel get the same value.
    RgbImage image;
    image.width = 256;
    image.height = 8;
    image.pixels.resize(size_t(image.width) * image.height * 3);
    // The fixed seed makes the noise picture the same on every run. The generator advances once
    // per byte, and its top 8 bits become the byte.
    uint32_t seed = 12345;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const int x = int(i / 3) % image.width;
        seed = seed * 1664525u + 1013904223u;
        // Only the first letter of kind is read. Mask columns alternate 0 and 255 every 16 pixels;
        // ramp column x holds x, from 0 to 255; anything else is noise.
        image.pixels[i] = kind[0] == 'm' ? (x / 16 % 2 ? 255 : 0)
                          : kind[0] == 'r' ? uint8_t(x)
                                          : uint8_t(seed >> 24);
    }
    return image;
}

// Each picture is judged at three quality levels and at FullPictures; FullPictures keeps full
// precision for all of them.
TEST(PicturePrecision, SixteenBitsWhereTheyCannotBeSeen) {
    using P = PicturePrecision;
    const struct {
        const char* kind;
        P high, medium, low;
    } cases[] = {
        {"mask", P::Sixteen, P::Sixteen, P::Sixteen},  // exact in 5 bits
        {"ramp", P::Full, P::Full, P::Dithered},       // would band
        {"noise", P::Full, P::Sixteen, P::Sixteen},    // off by up to 4 levels, hidden
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const RgbImage image = testPicture(c.kind);
        EXPECT_EQ(picturePrecision(image, qualityLevel(Quality::High)), c.high);
        EXPECT_EQ(picturePrecision(image, qualityLevel(Quality::Medium)), c.medium);
        EXPECT_EQ(picturePrecision(image, qualityLevel(Quality::Low)), c.low);
        EXPECT_EQ(picturePrecision(image, FullPictures), P::Full);
    }
    // The dither keeps the ramp's shade: every 4 x 4 block averages within a level of it,
    // where plain rounding is off by up to 4.
    const RgbImage ramp = testPicture("ramp");
    // Round-trips the ramp through 16 bits with dithering on.
    const RgbImage dithered = roundTripSixteen(ramp, true);
    // Compares the red channel of 4 x 4 blocks in the top four rows. For example, the block at 8
    // holds 8, 9, 10, 11 in each row, averaging 9.5, so its dithered average must lie within 1.5
    // of that.
    for (int bx = 0; bx < ramp.width; bx += 4) {
        int original = 0, kept = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = bx; x < bx + 4; ++x) {
                original += ramp.pixels[(size_t(y) * ramp.width + x) * 3];
                kept += dithered.pixels[(size_t(y) * ramp.width + x) * 3];
            }
        EXPECT_NEAR(kept / 16.0, original / 16.0, 1.5) << "block at " << bx;
    }
}

// The red size of level 0 shows what was kept: 5 bits for a picture stored in 16 bits, 8 at full
// precision. This matches the precision table for the same picture and quality.
TEST_F(AssetsGlTest, PicturesTheCheckAllowsAreKeptInSixteenBits) {
    const struct {
        const char* kind;
        Quality quality;
        GLint redBits;
    } cases[] = {{"mask", Quality::High, 5}, {"noise", Quality::High, 8}, {"noise", Quality::Low, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const RgbImage image = testPicture(c.kind);
        const std::string file = dir.write(std::string(c.kind) + ".bmp",
                                           writers::encodeBmp24(image.width, image.height, image.pixels.data()));
        const uint32_t id = loadBmpTexture(file.c_str(), nullptr, qualityLevel(c.quality));
        ASSERT_NE(id, 0u);
        glBindTexture(GL_TEXTURE_2D, id);
        GLint red = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &red);
        EXPECT_EQ(red, c.redBits);
        // Each texture is deleted here, since no set owns it.
        glDeleteTextures(1, &id);
    }
}

// Indexing a texture set checks its bounds and ends the process with a message outside 0 to
// TextureSlotCount - 1. The ids 7 and 9 are plain numbers and never GL names, so no context is
// needed.
TEST(TextureSetDeathTest, SlotsOutsideTheSetStopTheGame) {
    TextureSet set;
    set.textureIds[0] = 7;
    set.textureIds[TextureSlotCount - 1] = 9;
    EXPECT_EQ(set[0], 7u);
    EXPECT_EQ(set[TextureSlotCount - 1], 9u);
    for (int slot : {-1, TextureSlotCount, 200}) {
        SCOPED_TRACE(slot);
        EXPECT_DEATH((void)set[slot], "texture slot out of the set");
    }
}

}  // namespace
