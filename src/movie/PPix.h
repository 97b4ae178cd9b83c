#pragma once
// Player pictures in movie sprites: portraits, the two halves of a club's large logo, club
// shields, save-kind pictures and the six tiles of the controller diagram. The pictures are
// 128 x 128 textures of the resource manager's portrait ring, asked for by name on every draw
// (a picture not read yet is asked again and shows a few frames later); each is drawn at once as
// one textured rectangle scaled so that its useful part fills the sprite. Logos and the diagram
// fade in over four drawn frames once all their pieces are there.

#include <array>

struct DMV_SpriteInfo;
struct Stats_tDBForm;
struct RwTexture;
struct CXFORM2;
struct Vector2_structVector;

// Clubs with pictures: the 30 clubs, the two all-star sides and the legends side.
constexpr int PPix_kTeams = 33;
// Save kinds with pictures (the _aSaveGameImages names).
constexpr int PPix_kSaveImages = 9;
constexpr int PPix_kControllerTiles = 6;
// Texels of the pictures, and the useful parts inside them.
constexpr int PPix_kPictureTexels = 128;
constexpr int PPix_kLargeLogoWidth = 195;  // in two halves of 128
constexpr int PPix_kShieldWidth = 92, PPix_kShieldHeight = 70;
constexpr int PPix_kSaveImageSize = 83;
constexpr int PPix_kControllerWidth = 300, PPix_kControllerHeight = 200;
// Fade added per drawn frame.
constexpr float PPix_kFadeStep = 0.25f;

void PPix_Init();
// Both logo positions' fades back to 0, so the logos fade in again.
void PPix_ClearLargeTeamLogo();
// The controller diagram's fade back to 0.
void PPix_ClearControllers();
// The player's portrait over the sprite (unscaled), the generic one for a created player or a
// player without a picture, or while his own is being read. The last two arguments are unused.
void PPix_DrawPortrate(const Stats_tDBForm* pStats, DMV_SpriteInfo* pSpriteInfo, int = 0, int = 0);
// Club iTeamInx's large logo in logo position iImageInx (0 or 1); the sprite's alpha is the
// position's fade. Clubs outside 0-32 or positions outside 0-1 draw nothing.
void PPix_DrawLargeTeamLogo(int iTeamInx, DMV_SpriteInfo* pSpriteInfo, int iImageInx);
void PPix_DrawTeamShield(int iTeamInx, DMV_SpriteInfo* pSpriteInfo);
// The picture of save kind iImageInx (0-8; others draw nothing).
void PPix_DrawSaveGameImage(int iImageInx, DMV_SpriteInfo* pSpriteInfo);
// The controller diagram over the sprite; non-zero once it is fully faded in.
int PPix_Controller(DMV_SpriteInfo* pSpriteInfo);
// Asks for the six tiles; non-zero when all are there, and then the diagram shows at full alpha.
int PPix_LoadController();
// One picture between two screen corners (pixels) in the colour transform; nothing for a null
// texture.
void PPix_DrawPicture(RwTexture* pTexture, const CXFORM2* pColorTrans,
                      const Vector2_structVector* pULCorner, const Vector2_structVector* pLRCorner);

// The fades (tests).
float PPix_GetLargeTeamLogoAlpha(int iImageInx);
float PPix_GetControllerAlpha();

// The pictures' names, which the sample disc's portrait archive carries as "<name>.nat". A
// club's pictures are its file stem (Resource_aClubStems) with "_L" and "_R" (the logo's
// halves) or "_S" (the shield).
inline constexpr std::array<const char*, PPix_kSaveImages> PPix_aSaveGameImages = {{
    "Save_Exhibition",
    "Save_Roster",
    "Save_Franchise",
    "Save_Season",
    "Save_Playoffs",
    "Save_Options",
    "Save_PlayerPool",
    "Save_UserRecords",
    "Save_BallAndLogo",
}};
// Row by row: three tiles of 128 texels across, two down.
inline constexpr std::array<const char*, PPix_kControllerTiles> PPix_aControllerImageNames = {{
    "PS2_Controller_01",
    "PS2_Controller_02",
    "PS2_Controller_03",
    "PS2_Controller_04",
    "PS2_Controller_05",
    "PS2_Controller_06",
}};
