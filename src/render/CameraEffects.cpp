#include "src/render/CameraEffects.h"

namespace zud
{

void PS2CameraEffects::Render(bool) {}

}  // namespace zud
