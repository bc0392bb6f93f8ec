/*
 * Storage for the GL texture names, one per texture slot.
 */
#include "assets/assets.h"

uint32_t textureIds[TextureSlotCount];
