#include "src/render/CameraEffects.h"

void LensFlare_TextureLoad(const Game_tSettings*) {}

void LensFlare_Shutdown() {}

namespace zud
{

void PS2CameraEffects::Render(bool) {}

}  // namespace zud
