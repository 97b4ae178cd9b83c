#pragma once
// The program's three movies, the common handler every movie's top handler answers through
// first (platform, memory and load messages), and the top handler of the loading movie (the
// in-game movie's is the HUD's, Hud_CBH).

#include <cstdint>

#include "src/movie/DMV.h"

struct RwTexture;

enum ShellMovie_eMovie : int
{
    SHELLMOVIE_LOADING = 0,  // "LOADING": the loading screen
    SHELLMOVIE_ATTRACT = 1,  // "ATTRACT": title, front end and shell screens
    SHELLMOVIE_INGAME = 2,   // "INGAME": heads-up display, pause and in-game menus
    SHELLMOVIE_COUNT
};
extern const DMV_tMovieSourceData ShellMovie_aMovies[SHELLMOVIE_COUNT];

// The common handler: the platform id, memory requests, the free heap, the shell audio filter at
// each screen start and the load of a movie's file with its materials. Null for the rest.
void* DMV_Generic_CBH(DMV_CallBackInfo* pInfo);
// Top handler of "LOADING": the common handler's answers; ShellMovie_kBootFrames frames after its
// screen starts it asks for the title mode (on every frame after that too).
void* _StartUp_CBH(DMV_CallBackInfo* pInfo);
constexpr int ShellMovie_kBootFrames = 180;
// The boot movie's count back at its start value (tests).
void ShellMovie_ResetBoot();

// The material info of a movie file: a table of its texture-name count + 16 materials from the
// active heap, one per name in order, entry k of the info the first of set k (the name's fourth
// character; a name without a set digit 0-4 stays in the set before it), entry 5 the end; each
// material's texture is the dictionary's texture of the name without its extension.
struct RwTexDictionary;
DMV_tMaterials* ShellMovie_FillMaterials(const uint8_t* pFile, uint32_t uiSize,
                                         RwTexDictionary* pDict);

// The movie texture "Z_PAGE_0" of the last movie loaded (null when it has none); the heads-up
// display draws through it.
extern RwTexture* DMV_pBlitTexture;
