#pragma once
// Camera effects of night games (bloom, light smears, lens flare), drawn last in the game scene
// (empty until they are built).

namespace zud
{

class PS2CameraEffects final
{
public:
    static void Render(bool bForce);
};

}  // namespace zud
