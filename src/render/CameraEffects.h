#pragma once
// Camera effects of night games: a light smear over every floodlight bank and lamp, and a chain
// of lens-flare sprites from the lamps near the view axis toward and past the screen centre.
// Both are masked on the synthesizer: a 10 x 10 square at the lamp is depth-tested against the
// frame into an off-screen buffer, and the lamp's pixel there gates the additive sprite through
// the destination alpha.

#include <cstdint>
#include <vector>

#include "src/core/math/Vector.h"

struct Game_tSettings;
struct RwCamera;
struct RwTexture;

// The lamps and the three textures of a game, set up when its lights open (day or night).
void LensFlare_TextureLoad(const Game_tSettings* pGameSettings);
// Forgets the textures (the dictionary owns them) and the lamps; with the game's destruction.
void LensFlare_Shutdown();

// The occlusion square of the lamp at GS point (ix, iy) and depth iz (12.4 coordinates with the
// 2048 offset), drawn in context 2 into the texture-decompression buffer: 14 quadwords of the
// kit's packet.
void RenderLensflareOcclusionPoint(unsigned int ix, unsigned int iy, unsigned int iz);
// The sprite (x1, y1) to (x2, y2) (12.4), texels (u1, v1) to (u2, v2), added with `alpha` where
// the lamp's pixel is visible: 27 quadwords of the kit's packet. Nothing when the lamp's pixel
// lies within about 2 pixels of the screen's edge or outside.
void RenderLensflareBloom(unsigned int ix, unsigned int iy, unsigned int x1, unsigned int y1,
                          unsigned int x2, unsigned int y2, unsigned int u1, unsigned int v1,
                          unsigned int u2, unsigned int v2, unsigned int alpha, uint64_t tex0);
constexpr int LENSFLARE_OCCLUSION_QWORDS = 14;
constexpr int LENSFLARE_BLOOM_QWORDS = 27;

// A smear's size factor at `dist` centimetres: (19000 / dist)^0.8, from 1 to 5.
float CameraEffects_SizeFactor(float dist);
// A flare's fade for the cosine between the view axis and the lamp: 1 on the axis, 0 at 0.92.
float CameraEffects_FlareFade(float cosTheta);
// The centre of a flare element at `pos` (100 on the lamp at (x, y), 0 at the screen centre,
// negative beyond it), in pixels.
void CameraEffects_FlareElementCentre(float x, float y, int pos, float* cx, float* cy);

namespace zud
{

class PS2CameraEffects final
{
public:
    enum LightType
    {
        LIGHT_TYPE_NULL = 0,
        LIGHT_TYPE_MAJOR = 1,
        LIGHT_TYPE_MINOR = 2,
        LIGHT_TYPE_FLARE = 3
    };
    struct VisTest
    {
        unsigned short handle;
        int area;
    };
    struct Light
    {
        LightType type;
        Vector3_tVector loc;  // kit space, centimetres
        float visibility;     // 0 once found off screen
        VisTest vis_tests[4];
    };
    struct LensFlareElements
    {
        short sprite, pos, size;
    };

    // The frame's smears and flares for the kit's current camera; only in night games.
    static void Render(unsigned char base_backbuffer);
    static void InitTextures();
    static void InitLights();
    // The lamps (tests place their own).
    static std::vector<Light>& Lights();
    // The flare's elements: sprite, place on the line from the screen centre (0) to the lamp
    // (100), size in pixels.
    static const LensFlareElements G_lens_flare_elements[12];
    static const float G_lens_flare_uv[7][4];

private:
    static void InitRenderStates();
    static void DeinitRenderStates();
    static void SetTexture(RwTexture* pTexture, uint64_t* ptex0);
};

}  // namespace zud
