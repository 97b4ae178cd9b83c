#pragma once
// Uniforms and accessories: which of the body models' 205 optional pieces a body draws and with
// which texture offset (the letters of the back name and the digits of the number are pieces
// shifted onto their glyph), and the side's team textures swapped into the models' generic
// textures before the body is drawn.

#include <cstdint>

#include "platform/rw/RwTexture.h"

class ClHead;
struct Player_tPlayer;
struct RpAtomic;
struct RpClump;
struct RpMaterial;
struct Stats_tDBForm;
struct Ump_tUmp;

constexpr int CLACCESSORY_PIECES = 205;
constexpr int CLACCESSORY_PRIVATE_BYTES = 512;
constexpr int CLACCESSORY_TEXTURE_SLOTS = 12;
constexpr int CLACCESSORY_TEAMS = 34;
constexpr int CLACCESSORY_UNIFORMS = 6;

// Roles as the recipes see them (the game's player roles, and 14 for a catcher without his mask).
enum ClAccessory_eRole
{
    CLACCESSORY_ROLE_PITCHER = 0,
    CLACCESSORY_ROLE_CATCHER = 1,
    CLACCESSORY_ROLE_FIRSTBASE = 2,
    CLACCESSORY_ROLE_RIGHTFIELD = 8,
    CLACCESSORY_ROLE_BATTER = 9,
    CLACCESSORY_ROLE_RUNNER3 = 12,
    CLACCESSORY_ROLE_CATCHER_NOMASK = 14,
};

struct _uv
{
    uint8_t mU, mV;
};

// Per club and uniform: what the back and sleeves carry.
struct drawData
{
    int8_t mNumFlag;  // 0 none; 1 top right, 2 bottom right, 3 bottom left, 4 left arm
    int8_t mDrawName;
    int8_t mDrawPatch;
    int8_t mDrawBigNum;
};

struct teamData
{
    const char* mpName;  // the club's texture prefix
    drawData mDrawData[CLACCESSORY_UNIFORMS];
};

extern const teamData sTeamData[CLACCESSORY_TEAMS];
// Era per club and uniform: 0 modern, 1 the "1900" set, 2 the "1950" set.
extern const uint8_t sTeamConfigurationData[CLACCESSORY_TEAMS][CLACCESSORY_UNIFORMS];

class ClAccessory final
{
public:
    ClAccessory();
    ~ClAccessory();
    // Bodies are copied as plain records; a copy is never the current set.
    ClAccessory(const ClAccessory&) = default;
    ClAccessory& operator=(const ClAccessory&) = default;

    _uv mUvTable[CLACCESSORY_PIECES];
    RwTexture* mpSkinTexture;
    char mDrawTable[CLACCESSORY_PIECES];
    char mTeam;     // the side whose team textures apply, or -1
    char mUniform;  // set to none at reset
    unsigned char mActiveAccessoriesTable[CLACCESSORY_PIECES];
    int32_t mNumActiveAccessories;
    int32_t dirtyFlag;
    alignas(16) unsigned char privateAccessoryData[CLACCESSORY_PRIVATE_BYTES];

    static ClAccessory smDefault;
    static ClAccessory* smpCurrent;

    // Cold start: reads the twelve generic textures from the system dictionary, clears the
    // sides, makes the default set current and hooks the skin renderer's accessory callback.
    static void initSystem();
    static int32_t skinAccessoryCallback(RpMaterial* material);
    // For every model the resource manager loads: its skinned atomics draw their pieces through
    // meshCallbackEx, so the current set decides which pieces show and with which offset.
    static void attachToClump(RpClump* pClump);
    // 0 when the material's piece is not drawn by the current set; else 1, with the piece's
    // offset in u and v (0 to 255) and no texture of its own.
    static RwBool meshCallbackEx(RpAtomic* atomic, RpMaterial* material, float* u, float* v,
                                 RwTexture** texture);
    // The two sides' clubs and uniforms; reads each side's team textures from its dictionary. A
    // club outside 34 or a uniform outside 6 leaves that side without textures.
    static void initTeamMaterials(int team0, int uniform0, int team1, int uniform1);
    // Gives the generic textures their start-up looks back and lets go of the sides' team
    // textures: the resource manager calls it before it destroys the dictionaries whose rasters
    // they may wear (team, head and system), so no raster is freed twice.
    static void freeTeamMaterials();
    // The same, then lets go of the generic textures: before the system dictionary goes.
    static void freeSystem();

    void init();
    void zeroTable();
    void updateActiveAccessories();
    // Hands the tables and the private block to the skin renderer, the dirty flag with it, and
    // puts the side's textures into the generic ones.
    void setCurrent();

    // Dresses a player of a club and uniform for a role; a club and uniform that is neither
    // side's shows piece 0 only.
    void fillData(RwTexture* head, const Stats_tDBForm* record, int role, int team, int uniform,
                  bool leftHanded);
    // The game's dressing of a participant for his role now, in his side's club and uniform,
    // with his character's head as the skin (called whenever his role changes).
    void fillPlayerData(const Player_tPlayer* pplayer);
    // A bench player seated from pplayer (his side and record), with the head given.
    void assignBench(const Player_tPlayer* pplayer, const ClHead& head);
    void fillBench(RwTexture* head, const Stats_tDBForm* record, int team, int uniform);
    // An umpire: the home-plate umpire (UMP_HOMEPLATE) wears the chest protector.
    void fillUmpData(const Ump_tUmp* pump);

    // The texture batch: 0 for a set without side, or as soon as one does not fit.
    int addTexturesToBatchUpload(bool smallMips) const;
    int addTeamTexturesToBatchUpload(bool smallMips = false) const;
    int addSkinTextureToBatchUpload(bool smallMips, int = 0) const;

private:
    void draw(int piece)
    {
        mDrawTable[piece] = 1;
    }
    bool drawn(int piece) const
    {
        return mDrawTable[piece] != 0;
    }
    bool takeSide(int team, int uniform);
    void setTeamMaterials();
    void setBackAndNum(const Stats_tDBForm* record);
    void setNumbers(const int* slots, int tens, int ones, int base);
    void setGlyph(int piece, int code);
    void setSocks(const Stats_tDBForm* r);
    void setShirt(const Stats_tDBForm* r);
    int setWrists(const Stats_tDBForm* r);
    void fillUniform(const Stats_tDBForm* r);
    void fillTableDefense(const Stats_tDBForm* r);
    void fillTableFirstBase(const Stats_tDBForm* r);
    void fillTableCatcher(const Stats_tDBForm* r);
    void fillTableCatcherNoMask(const Stats_tDBForm* r);
    void fillTableBatter(const Stats_tDBForm* r);
    void fillTableOffense(const Stats_tDBForm* r);
    void fillTableBench(const Stats_tDBForm* r);
    void fillTableBasecoach();
};

// The lists of the body side and era the next recipe uses.
void ClAccessory_setLeftHander(bool leftHanded, int uniform, int team);
// Glyph of a character code (codes 128 to 137 are the big digits).
int ClAccessory_Glyph(int code);
_uv ClAccessory_GlyphOffset(int glyph);
