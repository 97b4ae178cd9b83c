/*
 * Packs three blend equations into bit fields: 0x44, 0x42 and 0x48.
 */
#include "src/render/RenMaterial.h"

const int32_t _iDefaultMaterialSwitches = 0 | (1 << 2) | (0 << 4) | (1 << 6);
const int32_t _iSubtractiveMaterialSwitches = 2 | (0 << 2) | (0 << 4) | (1 << 6);
const int32_t _iAdditiveMaterialSwitches = 0 | (2 << 2) | (0 << 4) | (1 << 6);
