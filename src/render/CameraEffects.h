#pragma once
// Camera effects of night games (bloom, light smears, lens flare), drawn last in the game scene
// (empty until they are built).

struct Game_tSettings;

// The three camera-effect textures of a game (lens flare and the two light smears); and their
// release with the game.
void LensFlare_TextureLoad(const Game_tSettings* pGameSettings);
void LensFlare_Shutdown();

namespace zud
{

class PS2CameraEffects final
{
public:
    static void Render(bool bForce);
};

}  // namespace zud
