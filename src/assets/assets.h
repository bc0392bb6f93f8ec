// Pictures and models: the numbered texture set bound by slot all over the game.
#pragma once

#include <cstdint>

// ---- Numbered texture set (reloaded after every window creation) ----

constexpr int TextureSlotCount = 81;
// GL texture names of base/textures/tex00.bmp .. tex80.bmp; 0 until the set is loaded.
extern uint32_t textureIds[TextureSlotCount];
