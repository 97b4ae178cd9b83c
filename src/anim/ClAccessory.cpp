/*
 * Chooses which numbered pieces of the body models are drawn for each person on the field, and
 * which textures they wear. initSystem keeps the generic textures with their first rasters, then
 * initTeamMaterials loads those of the two sides. A fill method clears the draw table, finds the
 * matching side, points the shared lists at the right era and hand, and lets a recipe switch
 * pieces on. setCurrent then puts that side's rasters into the generic textures and hands the
 * tables to the skin renderer. Lists, textures and the current set are shared, so one person must
 * be finished before the next.
 */
#include "src/anim/ClAccessory.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/kernel/Diag.h"
#include "platform/rw/RpWorld.h"
#include "src/anim/Char.h"
#include "src/anim/RasterSwap.h"
#include "src/core/main/Main.h"
#include "src/core/resource/ClubStems.h"
#include "src/core/resource/Resource.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/game/Ump.h"
#include "src/render/MatProp.h"
#include "src/render/Skin.h"
#include "src/stats/StatsDB.h"
#include "src/texture/TexUpload.h"

// The club and uniform tables here are indexed with the same numbers as the resource stems and
// letters, so a change of either count must stop the build until both agree.
static_assert(RESOURCE_CLUB_STEMS == CLACCESSORY_TEAMS);
static_assert(RESOURCE_UNIFORMS == CLACCESSORY_UNIFORMS);

namespace
{

// ---- piece lists by era (modern, "1900", "1950") ----
constexpr int kTorso[3][3] = {{2, 158, 6}, {5, 3, 3}, {5, 4, 4}};
// Rows are eras, columns are variants. The older eras repeat a piece where they have no variant,
// so a recipe can use the same column in every era.
constexpr int kLegs[3][2] = {{9, 13}, {12, 10}, {12, 11}};
// Columns 0 to 3 follow the sock type, 4 is the catcher's, and 5 and 6 replace 0 and 1 when the
// glove-side shin piece is drawn.
constexpr int kLSocks[3][7] = {
    {14, 15, 16, 17, 23, 18, 19}, {20, 20, 20, 20, 21, 20, 20}, {20, 20, 20, 20, 22, 20, 20}};
constexpr int kRSocks[3][7] = {
    {24, 25, 26, 27, 32, 28, 29}, {33, 33, 33, 33, 30, 33, 33}, {33, 33, 33, 33, 31, 33, 33}};
constexpr int kLShin[3][1] = {{34}, {204}, {34}};
constexpr int kRShin[3][1] = {{35}, {204}, {35}};
// Column 1 is the high top, 2 the catcher's shoe, 0 everything else.
constexpr int kLShoe[3][3] = {{38, 39, 40}, {41, 41, 36}, {41, 41, 37}};
constexpr int kRShoe[3][3] = {{52, 53, 54}, {57, 57, 55}, {57, 57, 56}};
// Column 1 is the batter's elbow supporter; setShirt picks between 0 and 2 by the undershirt code.
constexpr int kLArm1[3][3] = {{58, 59, 60}, {58, 58, 58}, {58, 58, 58}};
constexpr int kRArm1[3][3] = {{90, 91, 92}, {90, 90, 90}, {90, 90, 90}};
constexpr int kLArm2[3][2] = {{61, 62}, {61, 61}, {61, 61}};
constexpr int kRArm2[3][2] = {{93, 94}, {93, 93}, {93, 93}};
// Column 0 is the plain wrist, 1 to 3 are wristbands by colour, and 4 goes with the long
// undershirt.
constexpr int kLArm3[3][5] = {{63, 64, 65, 66, 67}, {63, 63, 63, 63, 63}, {63, 63, 63, 63, 63}};
constexpr int kRArm3[3][5] = {{95, 96, 97, 98, 99}, {95, 95, 95, 95, 95}, {95, 95, 95, 95, 95}};
// Hand columns: 0 the plain hand, 1 to 10 the fielder's glove by colour, 11 and 12 the catcher's,
// 13 to 15 the batting glove, 16 and 17 the first baseman's. The recipes clamp or choose their
// column to stay within these groups.
constexpr int kArm4Size = 18;
constexpr int kLArm4[3][kArm4Size] = {
    {68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 87, 88, 89, 85, 86},
    {68, 84, 84, 84, 84, 84, 84, 84, 84, 84, 84, 81, 81, 68, 68, 68, 82, 82},
    {68, 84, 84, 84, 84, 84, 84, 84, 84, 84, 84, 81, 81, 68, 68, 68, 82, 82}};
constexpr int kRArm4[3][kArm4Size] = {
    {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 120, 121, 122, 116, 117},
    {100, 119, 119, 119, 119, 119, 119, 119, 119, 119, 119, 113, 113, 100, 100, 100, 118, 118},
    {100, 119, 119, 119, 119, 119, 119, 119, 119, 119, 119, 113, 113, 100, 100, 100, 118, 118}};
// Column 0 is the cap, 1 and 2 the helmet for a right- and a left-hander, 3 the catcher's.
constexpr int kHats[3][4] = {{123, 124, 125, 126}, {127, 127, 127, 127}, {127, 127, 127, 127}};
constexpr int kMask[3][2] = {{128, 129}, {130, 130}, {130, 130}};

constexpr int kNeck[3] = {137, 138, 139};
constexpr int kBackSize = 15;
// Indexed by the length of the printed name, 0 to 14, so odd and even lengths alternate; the first
// two entries double as the backs without a fitted name strip.
constexpr int kBack[kBackSize] = {147, 140, 148, 141, 149, 142, 150, 143,
                                  151, 144, 152, 145, 153, 146, 154};
// Names of odd and even length use separate rows of places, because centring them needs places
// half a letter apart.
constexpr int kOddPositions = 13;
constexpr int kEvenPositions = 14;
constexpr int kOddName[kOddPositions] = {162, 163, 164, 165, 166, 167, 168,
                                         169, 170, 171, 172, 173, 174};
constexpr int kEvenName[kEvenPositions] = {175, 176, 177, 178, 179, 180, 181,
                                           182, 183, 184, 185, 186, 187, 188};
// Number slots: {ones of two digits, a single digit, tens of two digits}.
constexpr int kNumberTopright[3] = {191, 196, 201};
constexpr int kNumberBottomright[3] = {192, 202, 197};
constexpr int kNumberBottomleft[3] = {193, 198, 203};
constexpr int kNumberLeftarm[3] = {200, 195, 190};
constexpr int kNumberBig[3] = {189, 194, 199};
// Indexed by mNumFlag - 1; each entry has the three slots setNumbers expects.
constexpr const int* kSmallNumbers[4] = {kNumberTopright, kNumberBottomright, kNumberBottomleft,
                                         kNumberLeftarm};
// The first piece goes on every umpire, the second on the one at home plate, the third on the
// others.
constexpr int kUmp[3] = {1, 8, 7};
constexpr int kBat = 42;
constexpr int kPieceShirt = 159, kPieceUniform = 160, kPieceCatcher = 161;

// The generic textures of the body models in slot order, and the words of the team textures.
constexpr const char* spSearchNames[CLACCESSORY_TEXTURE_SLOTS] = {
    "skin",   "armgear", "catchergear", "hat",     "mitts", "firstmitts",
    "helmet", "jersey",  "pants",       "namenum", "shoes", "hair"};
// Same slot order as the generic names, but slot 2 differs: the club textures say "catcher" where
// the generic one says "catchergear".
constexpr const char* spTeamSearchNames[CLACCESSORY_TEXTURE_SLOTS] = {
    "skin",   "armgear", "catcher", "hat",     "mitts", "firstmitts",
    "helmet", "jersey",  "pants",   "namenum", "shoes", "hair"};
// End of the slots that a club replaces. Slot 0 follows the person's head and the hair stays
// generic, so the team loops run from 1 to 10.
constexpr int kSlotHair = 11;

// Glyph offsets in the name-and-number texture (u, v).
constexpr _uv uvSpecifiers[57] = {
    {224, 223}, {24, 223},  {49, 223},  {24, 159}, {49, 159},  {74, 159},  {99, 159},  {0, 191},
    {24, 191},  {49, 191},  {74, 191},  {99, 191}, {0, 223},   {0, 0},     {24, 0},    {49, 0},
    {74, 0},    {99, 0},    {0, 31},    {24, 31},  {49, 31},   {74, 31},   {99, 31},   {0, 63},
    {24, 63},   {49, 63},   {74, 63},   {99, 63},  {0, 95},    {24, 95},   {49, 95},   {74, 95},
    {99, 95},   {0, 127},   {24, 127},  {49, 127}, {74, 127},  {99, 127},  {0, 159},   {174, 191},
    {199, 191}, {174, 223}, {199, 223}, {74, 223}, {224, 223}, {99, 223},  {224, 191}, {127, 0},
    {169, 0},   {211, 0},   {127, 63},  {169, 63}, {211, 63},  {127, 127}, {169, 127}, {211, 127},
    {127, 191}};

// The lists of the player being dressed (set by ClAccessory_setLeftHander).
struct Lists
{
    const int *gloveSocks, *throwSocks, *gloveShin, *throwShin, *gloveShoe, *throwShoe;
    const int *gloveArm1, *throwArm1, *gloveArm2, *throwArm2, *gloveArm3, *throwArm3;
    const int *gloveArm4, *throwArm4, *torso, *legs, *mask;
    int helmet, catcherTorso;
};
// Null until the first ClAccessory_setLeftHander call and overwritten by the next one, so a recipe
// may run only right after that call for the same person.
Lists sLists;

// Module state: the generic textures and their start-up looks, the sides' team textures.
struct Textures
{
    // These texture objects stay in place from initSystem to freeSystem; a change of side only
    // swaps the raster and extension fields inside them.
    RwTexture* spTextures[CLACCESSORY_TEXTURE_SLOTS];
    // The rasters as first read, kept so that a swapped texture can be put back.
    RwRaster* spRasters[CLACCESSORY_TEXTURE_SLOTS];
    _ZUDTextureExt sExtensionData[CLACCESSORY_TEXTURE_SLOTS];
    // Holds one reference for each texture found, released by freeTeamMaterials; null where the
    // club has none.
    RwTexture* spTeamTextures[2][CLACCESSORY_TEXTURE_SLOTS];
    // Club and uniform loaded for each side, -1 when none. takeSide rejects negative numbers
    // before comparing, so an empty side never matches.
    int sTeam[2] = {-1, -1};
    int sUniform[2] = {-1, -1};
};
Textures sTextures;

char _Letter(uint8_t c)
{
    return char(c);
}

int _Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

bool _ValidClub(int team, int uniform)
{
    return team >= 0 && team < CLACCESSORY_TEAMS && uniform >= 0 && uniform < CLACCESSORY_UNIFORMS;
}

// Swaps the look inside the texture instead of replacing the texture object, so whoever points at
// it sees the new raster. The extension fields belong to the raster and must travel with it.
void _Take(RwTexture* pTo, RwRaster* pRaster, const _ZUDTextureExt& ext)
{
    RwTextureSetRaster(pTo, pRaster);
    if (_ZUDTextureExt* p = ZUDTextureGetExtension(pTo))
        RasterSwap_CopyFields(p, ext);
}

}  // namespace

// ---- tables -----------------------------------------------------------------------------------

namespace
{
// Back print by uniform: home and alternate a big number, away the name over it; the classic
// sets a big number, the last of them nothing. Clubs whose row is a multiple of three also wear
// the number on the right sleeve of their modern uniforms. The club of row 27 prints no names.
constexpr teamData _Row(int row)
{
    teamData t{Resource_aClubStems[size_t(row)], {}};
    for (int u = 0; u < CLACCESSORY_UNIFORMS; ++u)
    {
        drawData d{0, 0, 0, u < 5 ? int8_t(1) : int8_t(0)};
        if (u == 1 && row != 27)
            d.mDrawName = d.mDrawPatch = 1;
        // Row 27 is itself a multiple of three, so it needs its own exclusion. Row 6, uniform 1
        // gets name, patch and sleeve number; row 7, uniform 1 only name and patch beside the big
        // number.
        if (u < 3 && row % 3 == 0 && row != 27)
            d.mNumFlag = 1;
        t.mDrawData[u] = d;
    }
    return t;
}
// Expands the indices 0, 1, 2 and so on into one _Row call each, so the whole table is built at
// compile time.
template <size_t... I>
constexpr auto _Rows(std::index_sequence<I...>)
{
    return std::array<teamData, sizeof...(I)>{_Row(int(I))...};
}
constexpr auto kTeamRows = _Rows(std::make_index_sequence<CLACCESSORY_TEAMS>());
}  // namespace

// Written out one by one because a plain array cannot be initialised from a std::array. When the
// number of clubs grows, extend this list too: a row left out would still compile, with a null
// name.
const teamData sTeamData[CLACCESSORY_TEAMS] = {
    kTeamRows[0],  kTeamRows[1],  kTeamRows[2],  kTeamRows[3],  kTeamRows[4],  kTeamRows[5],
    kTeamRows[6],  kTeamRows[7],  kTeamRows[8],  kTeamRows[9],  kTeamRows[10], kTeamRows[11],
    kTeamRows[12], kTeamRows[13], kTeamRows[14], kTeamRows[15], kTeamRows[16], kTeamRows[17],
    kTeamRows[18], kTeamRows[19], kTeamRows[20], kTeamRows[21], kTeamRows[22], kTeamRows[23],
    kTeamRows[24], kTeamRows[25], kTeamRows[26], kTeamRows[27], kTeamRows[28], kTeamRows[29],
    kTeamRows[30], kTeamRows[31], kTeamRows[32], kTeamRows[33]};

// The era row of the piece lists for each club and uniform: 0 modern, 1 "1900", 2 "1950". Club 5
// wears modern pieces in uniforms 0 to 2, "1950" ones in 3 and 4 and "1900" ones in 5.
const uint8_t sTeamConfigurationData[CLACCESSORY_TEAMS][CLACCESSORY_UNIFORMS] = {
    {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 1}, {0, 0, 0, 2, 2, 1}, {0, 0, 0, 0, 2, 1}, {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 1, 0, 1}, {0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 2, 1},
    {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 2, 1},
    {0, 0, 0, 1, 0, 1}, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 2, 1, 1}, {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1}, {0, 0, 0, 2, 1, 1},
    {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 2, 1}, {0, 0, 0, 0, 2, 1},
    {0, 0, 0, 0, 2, 1}, {0, 0, 0, 0, 0, 0}};

ClAccessory ClAccessory::smDefault;
// The set the mesh call-back asks. It is a plain pointer without ownership; the destructor moves
// it back to the default set when the current one goes away.
ClAccessory* ClAccessory::smpCurrent = &ClAccessory::smDefault;

// Turns a character code into an index of uvSpecifiers: 'C' gives 13 + 2 = 15 and '7' gives 10. A
// code without a glyph gives 0, the same as a space.
int ClAccessory_Glyph(int code)
{
    if (code == 32)
        return 0;
    if (code == '\'')
        return 1;
    if (code == '.')
        return 2;
    if (code >= '0' && code <= '9')
        return 3 + code - '0';
    if (code >= 'A' && code <= 'Z')
        return 13 + code - 'A';
    switch (code)
    {
    case 'a': return 39;
    case 'c': return 40;
    case 'e': return 41;
    case 'i': return 42;
    case 'n':
    case '~': return 43;
    case 'r': return 44;
    case 'u': return 45;
    default: break;
    }
    // Codes 128 to 137 are the large digits, which setNumbers asks for with base 128: a large 7 is
    // 135 and gives glyph 54.
    if (code >= 128 && code <= 137)
        return 47 + code - 128;
    return 0;
}

_uv ClAccessory_GlyphOffset(int glyph)
{
    return glyph >= 0 && glyph < int(std::size(uvSpecifiers)) ? uvSpecifiers[glyph]
                                                              : uvSpecifiers[0];
}

// Selects the piece lists by glove and throwing side, so the recipes need not know left from
// right: a left-hander wears his glove on the right and gets the R lists for it. Uniform comes
// before team in the arguments, the reverse of takeSide and fillData.
void ClAccessory_setLeftHander(bool leftHanded, int uniform, int team)
{
    // A club outside the tables falls back to the modern era, which keeps the row index within
    // range.
    const int era =
        _ValidClub(team, uniform) ? _Clamp(sTeamConfigurationData[team][uniform], 0, 2) : 0;
    Lists& l = sLists;
    const bool L = leftHanded;
    l.gloveSocks = L ? kRSocks[era] : kLSocks[era];
    l.throwSocks = L ? kLSocks[era] : kRSocks[era];
    l.gloveShin = L ? kRShin[era] : kLShin[era];
    l.throwShin = L ? kLShin[era] : kRShin[era];
    l.gloveShoe = L ? kRShoe[era] : kLShoe[era];
    l.throwShoe = L ? kLShoe[era] : kRShoe[era];
    l.gloveArm1 = L ? kRArm1[era] : kLArm1[era];
    l.throwArm1 = L ? kLArm1[era] : kRArm1[era];
    l.gloveArm2 = L ? kRArm2[era] : kLArm2[era];
    l.throwArm2 = L ? kLArm2[era] : kRArm2[era];
    l.gloveArm3 = L ? kRArm3[era] : kLArm3[era];
    l.throwArm3 = L ? kLArm3[era] : kRArm3[era];
    l.gloveArm4 = L ? kRArm4[era] : kLArm4[era];
    l.throwArm4 = L ? kLArm4[era] : kRArm4[era];
    // The helmet and the catcher's torso are single pieces that exist in a version for each hand,
    // so the column changes here and not the list.
    l.helmet = kHats[era][L ? 2 : 1];
    l.catcherTorso = kTorso[era][L ? 2 : 1];
    l.mask = kMask[era];
    l.torso = kTorso[era];
    l.legs = kLegs[era];
}

// ---- the set ----------------------------------------------------------------------------------

ClAccessory::ClAccessory()
{
    init();
}

ClAccessory::~ClAccessory()
{
    // The renderer was given pointers into this object's own tables, so they must be withdrawn
    // before the memory goes. It then has no tables until some set calls setCurrent again.
    if (smpCurrent == this)
    {
        RpSkinSetEnabledAccessories(nullptr, 0);
        RpSkinSetAccessoryUVOffsets(nullptr);
        RpSkinSetPrivateAccessoryData(nullptr, 0, 0);
        // The default set cannot fall back on itself, so its own end leaves null.
        smpCurrent = this == &smDefault ? nullptr : &smDefault;
    }
}

void ClAccessory::init()
{
    zeroTable();
    mpSkinTexture = nullptr;
    // No side yet. Code that uses mTeam compares it with 0 and 1, which works whether char is
    // signed or not.
    mTeam = char(-1);
    mUniform = char(-1);
    dirtyFlag = 1;
    std::memset(privateAccessoryData, 0, sizeof privateAccessoryData);
}

void ClAccessory::zeroTable()
{
    std::memset(mDrawTable, 0, sizeof mDrawTable);
    std::memset(mUvTable, 0, sizeof mUvTable);
    // Piece 0 stays on in every set: skinAccessoryCallback also gives 0 for a material without
    // properties, so those meshes are drawn for everyone.
    mDrawTable[0] = 1;
    // Rebuilt here too, so a fill that stops early still leaves a list that matches the table.
    updateActiveAccessories();
}

// Packs the switched-on pieces into an ascending list: with 0, 2 and 9 on it holds 0, 2, 9 and the
// count is 3. Call it after the last change to the draw table, since the renderer is given this
// list and not the table.
void ClAccessory::updateActiveAccessories()
{
    int n = 0;
    for (int i = 0; i < CLACCESSORY_PIECES; ++i)
        if (mDrawTable[i] != 0)
            mActiveAccessoriesTable[n++] = uint8_t(i);
    mNumActiveAccessories = n;
    dirtyFlag = 1;
}

// Call before drawing the person. The tables are passed by address, so the set must stay alive
// while it is current.
void ClAccessory::setCurrent()
{
    smpCurrent = this;
    setTeamMaterials();
    RpSkinSetEnabledAccessories(mActiveAccessoriesTable, mNumActiveAccessories);
    // Passes the address of the first byte, so the table must remain a plain run of u, v pairs in
    // piece order.
    RpSkinSetAccessoryUVOffsets(&mUvTable[0].mU);
    // The flag tells the renderer whether the set was rebuilt since it was last made current; a
    // second call without a refill passes 0.
    RpSkinSetPrivateAccessoryData(privateAccessoryData, CLACCESSORY_PRIVATE_BYTES, dirtyFlag);
    dirtyFlag = 0;
}

void ClAccessory::setTeamMaterials()
{
    // A set without a side, such as an umpire's, leaves the generic textures as they are.
    if (mTeam != 0 && mTeam != 1)
        return;
    Textures& t = sTextures;
    // Skin comes from the person's own head texture so that body and face match; without one the
    // generic skin is put back, or the previous person's would remain.
    if (RwTexture* pSkin = t.spTextures[0])
    {
        if (mpSkinTexture != nullptr)
        {
            const _ZUDTextureExt* p = ZUDTextureGetExtension(mpSkinTexture);
            _Take(pSkin, RwTextureGetRaster(mpSkinTexture),
                  p != nullptr ? *p : t.sExtensionData[0]);
        }
        else
            _Take(pSkin, t.spRasters[0], t.sExtensionData[0]);
    }
    // Each slot is written for each person, because the texture objects are shared and still hold
    // the side drawn before.
    for (int slot = 1; slot < kSlotHair; ++slot)
    {
        RwTexture* pTeam = t.spTeamTextures[int(mTeam)][slot];
        if (t.spTextures[slot] == nullptr)
            continue;
        if (pTeam == nullptr)
        {
            // Missing from the disc: the generic texture, not the other side's last taken.
            _Take(t.spTextures[slot], t.spRasters[slot], t.sExtensionData[slot]);
            continue;
        }
        const _ZUDTextureExt* p = ZUDTextureGetExtension(pTeam);
        _Take(t.spTextures[slot], RwTextureGetRaster(pTeam),
              p != nullptr ? *p : t.sExtensionData[slot]);
    }
}

// Finds which loaded side wears this club and uniform and stores it in mTeam. False means the
// caller must stop with only piece 0 on. initTeamMaterials must have run first, or nothing
// matches.
bool ClAccessory::takeSide(int team, int uniform)
{
    if (!_ValidClub(team, uniform))
    {
        DIAG("accessory: club %d, uniform %d is outside the tables; only the body is drawn", team,
             uniform);
        return false;
    }
    // When both sides wear the same club and uniform, side 0 is taken for either; their textures
    // have the same names.
    for (int side = 0; side < 2; ++side)
        if (team == sTextures.sTeam[side] && uniform == sTextures.sUniform[side])
        {
            mTeam = char(side);
            return true;
        }
    return false;
}

// Dresses a person for a role. The order matters: takeSide sets the mTeam that setBackAndNum
// indexes with, and ClAccessory_setLeftHander sets the lists the recipes read.
void ClAccessory::fillData(RwTexture* head, const Stats_tDBForm* record, int role, int team,
                           int uniform, bool leftHanded)
{
    zeroTable();
    if (!takeSide(team, uniform))
        return;
    mpSkinTexture = head;
    ClAccessory_setLeftHander(leftHanded, uniform, team);
    if (record != nullptr)
        setBackAndNum(record);
    // A zeroed record stands in for a missing one, so the recipes can read its fields without a
    // null test; no name or number is printed then.
    static const Stats_tDBForm kNone{};
    const Stats_tDBForm* r = record != nullptr ? record : &kNone;
    switch (role)
    {
    case CLACCESSORY_ROLE_PITCHER:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case CLACCESSORY_ROLE_RIGHTFIELD: fillTableDefense(r); break;
    case CLACCESSORY_ROLE_CATCHER: fillTableCatcher(r); break;
    case CLACCESSORY_ROLE_FIRSTBASE: fillTableFirstBase(r); break;
    case CLACCESSORY_ROLE_BATTER: fillTableBatter(r); break;
    case 10:
    case 11:
    case CLACCESSORY_ROLE_RUNNER3: fillTableOffense(r); break;
    case CLACCESSORY_ROLE_CATCHER_NOMASK: fillTableCatcherNoMask(r); break;
    default: fillTableBasecoach(); break;
    }
    // The recipes change only the draw table, and zeroTable left a list holding just piece 0, so
    // the list must be built again.
    updateActiveAccessories();
}

void ClAccessory::fillBench(RwTexture* head, const Stats_tDBForm* record, int team, int uniform)
{
    zeroTable();
    if (!takeSide(team, uniform))
        return;
    mpSkinTexture = head;
    static const Stats_tDBForm kNone{};
    const Stats_tDBForm* r = record != nullptr ? record : &kNone;
    // Someone on the bench has no batting side, so his throwing hand decides.
    ClAccessory_setLeftHander(_Letter(r->cGEN_THROWS) == 'L', uniform, team);
    if (record != nullptr)
        setBackAndNum(record);
    fillTableBench(r);
    updateActiveAccessories();
}

void ClAccessory::fillPlayerData(const Player_tPlayer* pplayer)
{
    // Without a player or his character the set keeps what it had; without team settings, below,
    // it is cleared to the body.
    if (pplayer == nullptr || pplayer->pcharacter == nullptr)
        return;
    const Game_tUserSettings* psettings =
        pplayer->pteam != nullptr ? pplayer->pteam->psettings : nullptr;
    if (psettings == nullptr)
    {
        zeroTable();
        return;
    }
    // A batter is dressed by the side he bats from, everyone else by his throwing hand: a man who
    // throws right and bats left wears the left-hander's helmet at the plate and the other one as
    // a runner.
    const bool bLeft =
        pplayer->iRole == PLAYER_ROLE_BATTER
            ? pplayer->pbatter != nullptr && pplayer->pbatter->boolLeftHanded != 0
            : pplayer->pstats != nullptr && _Letter(pplayer->pstats->cGEN_THROWS) == 'L';
    fillData(pplayer->pcharacter->body.mHeadData.mpTexture, pplayer->pstats, pplayer->iRole,
             psettings->eTeam, psettings->eUniformType, bLeft);
}

void ClAccessory::assignBench(const Player_tPlayer* pplayer, const ClHead& head)
{
    const Game_tUserSettings* psettings =
        pplayer != nullptr && pplayer->pteam != nullptr ? pplayer->pteam->psettings : nullptr;
    // Settings can come only from a non-null player, so past this test pplayer can be read.
    if (psettings == nullptr)
    {
        zeroTable();
        return;
    }
    fillBench(head.mpTexture, pplayer->pstats, psettings->eTeam, psettings->eUniformType);
}

void ClAccessory::fillUmpData(const Ump_tUmp* pump)
{
    zeroTable();
    draw(kUmp[0]);
    draw(pump != nullptr && pump->eType == UMP_HOMEPLATE ? kUmp[1] : kUmp[2]);
    // Umpires wear no club textures; this stops setTeamMaterials from applying a side left from an
    // earlier use of the set.
    mTeam = char(-1);
    updateActiveAccessories();
}

// ---- recipes ----------------------------------------------------------------------------------

void ClAccessory::setSocks(const Stats_tDBForm* r)
{
    // Type 'B' gives 1; with the shin piece on it becomes 6, so a modern right-hander's glove-side
    // sock changes from 15 to 19. The shin piece must therefore be drawn before this runs.
    int s = _Clamp(int(r->cACC_SOCK_TYPE) - 'A', 0, 3);
    if (s < 2 && drawn(sLists.gloveShin[0]))
        s += 5;
    draw(sLists.gloveSocks[s]);
    draw(sLists.throwSocks[s]);
}

// Puts on the wristbands and returns the raw code, from which setShirt works out which wrists
// still need a plain piece.
int ClAccessory::setWrists(const Stats_tDBForm* r)
{
    const char code = _Letter(r->cACC_WRIST_BAND);
    if (code != 'N')
    {
        // Letters 'A' to 'C' give columns 1 to 3; the clamp keeps other codes off the plain wrist
        // in 0 and the sleeve in 4.
        const int w = _Clamp(int(r->cACC_COLOR_WRISTBAND) - 64, 1, 3);
        if (code == 'L' || code == 'B')
            draw(sLists.gloveArm3[w]);
        if (code == 'R' || code == 'B')
            draw(sLists.throwArm3[w]);
    }
    return code;
}

void ClAccessory::setShirt(const Stats_tDBForm* r)
{
    const char c = _Letter(r->cACC_UNDER_SHIRT_IN_SUMMER);
    // The long undershirt covers both arms down to the wrist, so it returns before any wristband
    // is drawn.
    if (c == 'C' || c == 'A')
    {
        draw(kNeck[2]);
        // The elbow supporter takes the place of the glove-side upper arm; drawing both would put
        // two pieces on the same spot.
        if (!drawn(sLists.gloveArm1[1]))
            draw(sLists.gloveArm1[2]);
        draw(sLists.throwArm1[2]);
        draw(sLists.gloveArm2[1]);
        draw(sLists.throwArm2[1]);
        draw(sLists.gloveArm3[4]);
        draw(sLists.throwArm3[4]);
        return;
    }
    if (c == 'X' || c == 'D' || c == 'B')
    {
        draw(kNeck[2]);
        if (!drawn(sLists.gloveArm1[1]))
            draw(sLists.gloveArm1[0]);
        draw(sLists.throwArm1[0]);
        draw(sLists.gloveArm2[0]);
        draw(sLists.throwArm2[0]);
    }
    const int code = setWrists(r);
    // A band on the glove side (L) leaves the throwing wrist to get its plain piece, and R the
    // reverse. B has covered both, and X has covered neither and gets both.
    if (code == 'X' || code == 'L')
        draw(sLists.throwArm3[0]);
    if (code == 'X' || code == 'R')
        draw(sLists.gloveArm3[0]);
}

// The part shared by fielders, batters, runners and bench. A recipe with a shin guard or elbow
// supporter must draw it first, because setSocks and setShirt test for those pieces.
void ClAccessory::fillUniform(const Stats_tDBForm* r)
{
    draw(sLists.torso[0]);
    draw(sLists.legs[0]);
    const int shoe = _Letter(r->cACC_SHOES_HIGH_TOP) == 'Y' ? 1 : 0;
    draw(sLists.gloveShoe[shoe]);
    draw(sLists.throwShoe[shoe]);
    setSocks(r);
    setShirt(r);
    draw(kPieceShirt);
    draw(kPieceUniform);
}

void ClAccessory::fillTableDefense(const Stats_tDBForm* r)
{
    // Colour 'A' gives column 1 and 'J' column 10; 'C' on a modern right-hander is piece 71. The 1
    // skips the bare hand in column 0.
    draw(sLists.gloveArm4[1 + _Clamp(int(r->cACC_COLOR_GLOVE) - 'A', 0, 9)]);
    draw(sLists.throwArm4[0]);
    draw(kHats[0][0]);
    fillUniform(r);
}

void ClAccessory::fillTableFirstBase(const Stats_tDBForm* r)
{
    // Just two gloves, chosen by the lowest bit of the letter: 'A' (65) is odd and takes column
    // 17, 'B' column 16.
    draw(sLists.gloveArm4[(r->cACC_COLOR_GLOVE & 1) != 0 ? 17 : 16]);
    draw(sLists.throwArm4[0]);
    draw(kHats[0][0]);
    fillUniform(r);
}

// Does not use fillUniform: the catcher has his own torso, legs, socks and shoes, and
// kPieceCatcher in place of kPieceUniform.
void ClAccessory::fillTableCatcher(const Stats_tDBForm* r)
{
    draw(sLists.catcherTorso);
    draw(sLists.legs[1]);
    draw(sLists.gloveSocks[4]);
    draw(sLists.throwSocks[4]);
    draw(kHats[0][3]);
    draw(sLists.gloveShoe[2]);
    draw(sLists.throwShoe[2]);
    draw(sLists.mask[_Letter(r->cACC_CATCHERS_MASK_HOCKEY) == 'Y' ? 1 : 0]);
    draw(sLists.gloveArm4[_Letter(r->cACC_COLOR_GLOVE) == 'K' ? 11 : 12]);
    draw(sLists.throwArm4[0]);
    setShirt(r);
    draw(kPieceShirt);
    draw(kPieceCatcher);
}

void ClAccessory::fillTableCatcherNoMask(const Stats_tDBForm* r)
{
    fillTableCatcher(r);
    // Which mask was put on depends on the record, so both are switched off. This has to follow
    // fillTableCatcher, which draws one of them.
    mDrawTable[sLists.mask[0]] = 0;
    mDrawTable[sLists.mask[1]] = 0;
    draw(kHats[0][0]);
}

void ClAccessory::fillTableBatter(const Stats_tDBForm* r)
{
    // The shin guard and the elbow supporter come before fillUniform, whose socks and sleeves
    // depend on them.
    if (_Letter(r->cACC_COLOR_SHIN_GUARD) != 'X')
        draw(sLists.gloveShin[0]);
    if (_Letter(r->cACC_ELBO__SUPPORTER) != 'N')
        draw(sLists.gloveArm1[1]);
    // 'A' (65) less '4' (52) is 13, so 'A', 'B' and 'C' give the batting-glove columns 13, 14 and
    // 15 directly.
    const int k = _Clamp(int(r->cACC_COLOR_BATTING_GLOVE) - '4', 13, 15);
    const char g = _Letter(r->cACC_BATTNG_GLOVE);
    draw(sLists.throwArm4[(g == 'R' || g == 'B') ? k : 0]);
    draw(sLists.gloveArm4[(g == 'L' || g == 'B') ? k : 0]);
    draw(sLists.helmet);
    draw(kBat);
    const int c = _Clamp(int(r->cACC_COLOR_BAT) - 'A', 0, 9);
    // Bat colours lie side by side in ten equal steps of u: colour 'D' is step 3 and gives 76. The
    // last step gives 229, which still fits the byte.
    mUvTable[kBat].mU = uint8_t(255.0f * 0.1f * float(c));
    fillUniform(r);
}

void ClAccessory::fillTableOffense(const Stats_tDBForm* r)
{
    fillUniform(r);
    draw(sLists.gloveArm4[0]);
    draw(sLists.throwArm4[0]);
    draw(sLists.helmet);
}

void ClAccessory::fillTableBench(const Stats_tDBForm* r)
{
    fillUniform(r);
    draw(sLists.gloveArm4[0]);
    draw(sLists.throwArm4[0]);
    draw(kHats[0][0]);
}

// Takes column 0 of each list and reads no record, so a coach looks the same whoever he is; the
// back piece is drawn here because a missing record prints none.
void ClAccessory::fillTableBasecoach()
{
    draw(sLists.torso[0]);
    draw(sLists.legs[0]);
    draw(kHats[0][0]);
    draw(sLists.gloveShoe[0]);
    draw(sLists.throwShoe[0]);
    draw(sLists.gloveSocks[0]);
    draw(sLists.throwSocks[0]);
    draw(kNeck[2]);
    for (const int* pair : {sLists.gloveArm1, sLists.throwArm1, sLists.gloveArm2, sLists.throwArm2,
                            sLists.gloveArm3, sLists.throwArm3, sLists.gloveArm4, sLists.throwArm4})
        draw(pair[0]);
    draw(kBack[0]);
}

// ---- back name and numbers ----------------------------------------------------------------------

void ClAccessory::setGlyph(int piece, int code)
{
    draw(piece);
    mUvTable[piece] = ClAccessory_GlyphOffset(ClAccessory_Glyph(code));
}

// Two digits use the outer slots, one digit the middle slot. A big 25 puts code 133 in the ones
// slot 189 and 130 in the tens slot 199; a tens digit of 0 counts as absent, so "07" prints as 7.
void ClAccessory::setNumbers(const int* slots, int tens, int ones, int base)
{
    if (tens != 0)
    {
        setGlyph(slots[0], ones + base);
        setGlyph(slots[2], tens + base);
    }
    else
        setGlyph(slots[1], ones + base);
}

void ClAccessory::setBackAndNum(const Stats_tDBForm* record)
{
    // Needs a side stored by takeSide: it indexes the loaded clubs, and from there the table of
    // prints.
    const int side = mTeam;
    const drawData& dd = sTeamData[sTextures.sTeam[side]].mDrawData[sTextures.sUniform[side]];
    const char* pName = record->aGEN_BACK_PRINT_UNIFORM;
    // The field holds up to 15 letters; the back has 13 places for odd and 14 for even lengths.
    int n = int(strnlen(pName, sizeof record->aGEN_BACK_PRINT_UNIFORM));
    // Clips without changing odd to even, so 15 letters become 13 and not 14. It also keeps n
    // within kBack and the rows of places.
    if (n % 2 == 1 && n > kOddPositions)
        n = kOddPositions;
    else if (n % 2 == 0 && n > kEvenPositions)
        n = kEvenPositions;
    // With the patch the back piece fits the name's length; without it only odd or even matters,
    // and one of the first two entries is used.
    draw(dd.mDrawPatch != 0 ? kBack[n] : kBack[n % 2]);
    if (dd.mDrawName != 0 && n > 0)
    {
        // Centres the name. Five letters start at place 4 and fill 4 to 8, around the middle of
        // the 13 odd places; six fill 4 to 9 of the 14 even ones.
        const int start = (kEvenPositions - n) / 2;
        const int* positions = n % 2 == 1 ? kOddName : kEvenName;
        for (int i = 0; i < n; ++i)
        {
            const int c = uint8_t(pName[i]);
            // The unsigned read keeps high bytes positive, and codes above 127 become spaces so
            // that no letter can reach the large digits at 128.
            setGlyph(positions[start + i], c < 32 || c > 127 ? 32 : c);
        }
    }
    const uint8_t* num = record->aGEN_NUMBER;
    if (num[0] == 0)
        return;  // no number
    // The number is kept as characters, one or two digits ended by a zero byte; a single digit is
    // the ones and leaves tens at 0.
    int tens = 0, ones = int(num[0]) - '0';
    if (num[1] != 0)
    {
        tens = ones;
        ones = int(num[1]) - '0';
    }
    // Base 128 selects the large digits; base 48, the character '0', selects the small ones below.
    if (dd.mDrawBigNum != 0)
        setNumbers(kNumberBig, tens, ones, 128);
    // The range test protects the index into the four small-number lists; 0 means no small number.
    if (dd.mNumFlag >= 1 && dd.mNumFlag <= 4)
        setNumbers(kSmallNumbers[dd.mNumFlag - 1], tens, ones, 48);
}

// ---- textures ---------------------------------------------------------------------------------

void ClAccessory::initSystem()
{
    Textures& t = sTextures;
    if (ClResource* r = Mn_GetResources())
        r->setCurrentTextureDictionary(RESOURCE_TXD_SYSTEM);
    for (int slot = 0; slot < CLACCESSORY_TEXTURE_SLOTS; ++slot)
    {
        RwTexture* p = RwTextureRead(spSearchNames[slot], nullptr);
        t.spTextures[slot] = p;
        t.spRasters[slot] = p != nullptr ? RwTextureGetRaster(p) : nullptr;
        t.sExtensionData[slot] = {};
        if (p == nullptr)
            DIAG("accessory: generic texture %s is missing; its slot stays empty",
                 spSearchNames[slot]);
        else if (const _ZUDTextureExt* e = ZUDTextureGetExtension(p))
            t.sExtensionData[slot] = *e;
    }
    // Only forgets the pointers; references still held must already have been released by
    // freeTeamMaterials.
    std::memset(t.spTeamTextures, 0, sizeof t.spTeamTextures);
    t.sTeam[0] = t.sTeam[1] = t.sUniform[0] = t.sUniform[1] = -1;
    smDefault.init();
    // Gives the renderer a valid set, the bare body, until the first person is made current.
    smDefault.setCurrent();
    RpSkinSetAccessoryCallback(&ClAccessory::skinAccessoryCallback);
}

void ClAccessory::initTeamMaterials(int team0, int uniform0, int team1, int uniform1)
{
    // Puts the generic rasters back and releases the previous clubs before new ones are read.
    freeTeamMaterials();
    Textures& t = sTextures;
    const int teams[2] = {team0, team1}, uniforms[2] = {uniform0, uniform1};
    ClResource* r = Mn_GetResources();
    for (int side = 0; side < 2; ++side)
    {
        if (!_ValidClub(teams[side], uniforms[side]))
        {
            DIAG("accessory: side %d's club %d, uniform %d is outside the tables; it has no team "
                 "textures",
                 side, teams[side], uniforms[side]);
            continue;
        }
        t.sTeam[side] = teams[side];
        t.sUniform[side] = uniforms[side];
        // With the same club and uniform on both sides, the second side reads from the dictionary
        // still current from the first, and each side takes its own reference.
        const bool bSame = side == 1 && team0 == team1 && uniform0 == uniform1;
        if (r != nullptr && !bSame)
            r->setCurrentTextureDictionary(side == 0 ? RESOURCE_TXD_TEAM0 : RESOURCE_TXD_TEAM1);
        for (int slot = 1; slot < kSlotHair; ++slot)
        {
            char acName[48];
            // The name is the slot's word, an underscore, the club's stem and the uniform's
            // letter.
            std::snprintf(acName, sizeof acName, "%s_%s%c", spTeamSearchNames[slot],
                          sTeamData[teams[side]].mpName, Resource_acUniformLetters[uniforms[side]]);
            t.spTeamTextures[side][slot] = RwTextureRead(acName, nullptr);
            // A dictionary without it is a damaged disc (without any, nothing was loaded).
            if (t.spTeamTextures[side][slot] == nullptr && !bSame && r != nullptr &&
                r->mpTextureDictionaries[side == 0 ? RESOURCE_TXD_TEAM0 : RESOURCE_TXD_TEAM1] !=
                    nullptr)
                DIAG("accessory: club texture %s is missing; the generic one is drawn", acName);
        }
    }
}

void ClAccessory::freeTeamMaterials()
{
    Textures& t = sTextures;
    // The generic textures may still hold a club's raster, which goes when the club's texture is
    // destroyed, so they are put back first.
    for (int slot = 0; slot < CLACCESSORY_TEXTURE_SLOTS; ++slot)
        if (t.spTextures[slot] != nullptr)
            _Take(t.spTextures[slot], t.spRasters[slot], t.sExtensionData[slot]);
    for (auto& side : t.spTeamTextures)
        for (RwTexture*& p : side)
            if (p != nullptr)
            {
                RwTextureDestroy(p);  // the reference the read took
                p = nullptr;
            }
    t.sTeam[0] = t.sTeam[1] = t.sUniform[0] = t.sUniform[1] = -1;
}

void ClAccessory::freeSystem()
{
    freeTeamMaterials();
    Textures& t = sTextures;
    for (int slot = 0; slot < CLACCESSORY_TEXTURE_SLOTS; ++slot)
    {
        // Destroying the texture releases its raster too, so the saved raster pointers are just
        // cleared.
        if (t.spTextures[slot] != nullptr)
            RwTextureDestroy(t.spTextures[slot]);
        t.spTextures[slot] = nullptr;
        t.spRasters[slot] = nullptr;
    }
}

// Maps a material to its piece number, the low byte of its property index, or to piece 0 when it
// has no properties.
int32_t ClAccessory::skinAccessoryCallback(RpMaterial* material)
{
    const matProp* p = material != nullptr ? matProp_getProps(material) : nullptr;
    return p != nullptr ? int32_t(p->mIndex & 0xFF) : 0;
}

namespace
{
RpAtomic* _AttachAtomic(RpAtomic* atomic, void*)
{
    // Only skinned atomics draw through the skin renderer's per-mesh call-back.
    if (RpSkinAtomicGetData(atomic) != nullptr && RpSkinAtomicGetType(atomic) != rpNASKINTYPE)
        RpSkinAtomicSetMeshRenderCallbackEx(atomic, &ClAccessory::meshCallbackEx);
    // Returning the atomic keeps RpClumpForAllAtomics going; null would end the walk at this one.
    return atomic;
}
}  // namespace

void ClAccessory::attachToClump(RpClump* pClump)
{
    if (pClump != nullptr)
        RpClumpForAllAtomics(pClump, _AttachAtomic, nullptr);
}

// Asked by the skin renderer for each mesh: 0 when the current set does not draw the piece,
// otherwise 1 with the piece's texture offset. Each output pointer may be null.
RwBool ClAccessory::meshCallbackEx(RpAtomic*, RpMaterial* material, float* u, float* v,
                                   RwTexture** texture)
{
    const ClAccessory* set = smpCurrent != nullptr ? smpCurrent : &smDefault;
    const int piece = skinAccessoryCallback(material);
    if (piece < 0 || piece >= CLACCESSORY_PIECES || !set->drawn(piece))
        return 0;
    if (u != nullptr)
        *u = float(set->mUvTable[piece].mU);
    if (v != nullptr)
        *v = float(set->mUvTable[piece].mV);
    // Reports no texture of its own, because team looks arrive through the rasters swapped in
    // setTeamMaterials.
    if (texture != nullptr)
        *texture = nullptr;
    return 1;
}

// Queues the generic textures, which carry the rasters setTeamMaterials last gave them. Returns 0
// without a side, or at the first texture the batch refuses, with the earlier ones already queued.
int ClAccessory::addTexturesToBatchUpload(bool smallMips) const
{
    if (mTeam != 0 && mTeam != 1)
        return 0;
    for (RwTexture* p : sTextures.spTextures)
        if (p != nullptr && !PS2TexUpload_AddTexToBatch(p, smallMips))
            return 0;
    return 1;
}

int ClAccessory::addTeamTexturesToBatchUpload(bool smallMips) const
{
    if (mTeam != 0 && mTeam != 1)
        return 0;
    // Textures the club lacks are skipped and do not count as a failure. The hair slot is never
    // loaded for a club, so the generic hair is added afterwards.
    for (int slot = 1; slot < CLACCESSORY_TEXTURE_SLOTS; ++slot)
        if (RwTexture* p = sTextures.spTeamTextures[int(mTeam)][slot])
            if (!PS2TexUpload_AddTexToBatch(p, smallMips))
                return 0;
    if (RwTexture* hair = sTextures.spTextures[kSlotHair])
        if (!PS2TexUpload_AddTexToBatch(hair, smallMips))
            return 0;
    return 1;
}

int ClAccessory::addSkinTextureToBatchUpload(bool smallMips, int) const
{
    // Without a skin texture there is nothing to queue, which counts as success.
    if (mpSkinTexture == nullptr)
        return 1;
    return PS2TexUpload_AddTexToBatch(mpSkinTexture, smallMips) ? 1 : 0;
}
