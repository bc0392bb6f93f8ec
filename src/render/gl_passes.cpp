/*
 * Sets the whole GL state for each kind of pass on a shared base of texturing modulated by opaque
 * white. Scene is depth-tested and culled, blended adds blending without culling or lighting, and
 * screen draws flat overlays with depth testing off. Screen leaves the depth mask as it finds it.
 */
#include "render/gl_passes.h"

#include <GL/gl.h>

namespace glpass {

namespace {

// What every pass shares: plain 2D texturing modulated by an opaque white colour.
void texturedWhite() {
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1, 1, 1, 1);
}

}  // namespace

void scene(bool lit) {
    texturedWhite();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (lit)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
}

void blended(unsigned sourceFactor, unsigned destinationFactor, bool depthTest) {
    texturedWhite();
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // Depth writes stay on, so a blended layer drawn with depth testing still hides whatever is
    // drawn behind it later.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GLenum(sourceFactor), GLenum(destinationFactor));
}

void screen() {
    texturedWhite();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

}  // namespace glpass
