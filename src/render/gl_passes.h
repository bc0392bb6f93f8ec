// The GL state of each kind of drawing pass, set whole at the pass's start, so that no pass
// relies on what the one before it left. Every draw function of the game begins with one of
// these (and may change a blend function or a colour inside); none restores anything at its
// end. The fixed state that never changes (light 1's colours, the depth function LEQUAL,
// colour material on the specular term, back faces culled when culling is on, normalising,
// sphere-map texture generation modes, the clear colour) is set once per window by the shell.
#pragma once

namespace glpass {

// Lit or unlit textured geometry in the 3D scene: depth test and writes on, back faces
// culled, texturing on, blending off, texture generation off, colour opaque white, texture
// environment MODULATE.
void scene(bool lit);
// Geometry added onto the scene (smoke, glass shine, masks): as scene(false) but blending on
// with the given blend factors, depth writes on, culling off and depth testing as asked.
void blended(unsigned sourceFactor, unsigned destinationFactor, bool depthTest);
// Flat pictures over everything: depth test off, lighting off, culling off, texturing on,
// blending off, colour opaque white. Callers switch blending on where they mask or add.
void screen();

}  // namespace glpass
