// Heads and the shell's portrait ring.

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwRaster.h"
#include "platform/rw/RwTexture.h"
#include "src/core/file/RwFileSys.h"
#include "src/anim/ClAccessory.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/core/util/ClString.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"

namespace
{

// Chooses a head model, a texture and a portrait for each player, loads them from archives, and
// keeps portraits in a ring of reused textures. The choice rests on one shared table, taken from a
// checked binary image or filled with generic heads, and the accessors reach it through a function
// that fills it on first use. Head files are queued in the resource loader's table, except for the
// edit head, which is read at once with its own texture dictionary. Portraits are read one at a
// time into a shared buffer, and the finish callback copies the picture and starts the next
// waiting name. Head loading closes the portrait archive while it works and opens it again
// afterwards, and no portrait read starts in between.
constexpr char kHeadsArchive[] = "heads.dir";
constexpr char kPortraitArchive[] = "portrait.dir";
constexpr char kGenericPortrait[] = "genericplayer";
// The generic heads' create rows, by skin.
constexpr int kRowAsian = 11, kRowBlack = 12, kRowLatino = 13, kRowWhite = 14;
// Indexed by create row minus kRowAsian, as is kGenericRaces, so both must keep the order of the
// kRow constants: row 13 gives index 2, generic_latino and 'L'.
constexpr const char* kGenericHeads[4] = {"generic_asian", "generic_black", "generic_latino",
                                          "generic_white"};
constexpr char kGenericRaces[4] = {'A', 'B', 'L', 'W'};
// The most players asked of one side. With two sides, getPstats can write 50 entries.
constexpr int kSidePlayers = 25;
constexpr int kQueuedPortraits = 7;  // names that may wait while a portrait is read

// The rows of "headdata.bin" as taken; rebuilt by Resource_AdoptHeadData.
struct _tHeadData
{
    // Rows below this count are valid. It is set last when an image is adopted, and 0 hides
    // whatever a refused image left in the arrays.
    int iPlayers;
    // Strictly ascending, which the search in findPlayerData depends on.
    int32_t aiIds[RESOURCE_PLAYER_DATA_MAX];
    char aacPic[RESOURCE_PLAYER_DATA_MAX][RESOURCE_HEADDATA_STEM];
    char aacHead[RESOURCE_PLAYER_DATA_MAX][RESOURCE_HEADDATA_STEM];
    // The names in these rows and in aCreate point into the character arrays of this same object,
    // so a copy of the struct would still point at the original's text.
    ClPlayerData aRows[RESOURCE_PLAYER_DATA_MAX];
    char aacCreate[RESOURCE_CREATE_HEADS][RESOURCE_HEADDATA_STEM];
    ClCreateHeadData aCreate[RESOURCE_CREATE_HEADS];
};

_tHeadData _data;
bool _bDataReady = false;

// Sets the player count to 0 and gives each create row a usable name and race. Rows 11 to 14 get
// the four generic heads and the others generic_white, so a lookup by create row always finds a
// name.
void _GenericOnly()
{
    _data.iPlayers = 0;
    for (int i = 0; i < RESOURCE_CREATE_HEADS; ++i)
    {
        const int g = i - kRowAsian;
        std::snprintf(_data.aacCreate[i], RESOURCE_HEADDATA_STEM, "%s",
                      g >= 0 && g < 4 ? kGenericHeads[g] : "generic_white");
        _data.aCreate[i] = {_data.aacCreate[i], g >= 0 && g < 4 ? kGenericRaces[g] : 'W'};
    }
    _bDataReady = true;
}

// Fills the table with the generic heads if nothing has set it yet, so readers need no start-up
// call.
const _tHeadData& _Data()
{
    if (!_bDataReady)
    {
        _GenericOnly();
    }
    return _data;
}

// Puts the value together byte by byte, so the image needs no alignment and the machine's byte
// order does not matter.
uint32_t _Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A stem field: terminated within its 20 bytes.
bool _Stem(const uint8_t* p, char* pOut)
{
    // Without a terminator inside the field, later string calls would run on into the next row.
    if (std::memchr(p, 0, RESOURCE_HEADDATA_STEM) == nullptr)
    {
        return false;
    }
    std::memcpy(pOut, p, RESOURCE_HEADDATA_STEM);
    return true;
}

// Common exit for a bad image. Rows may already be half overwritten by then, so the whole table
// goes back to the generic state; the false result is passed straight on by the caller.
bool _Refuse(const char* pszWhy)
{
    DIAG("resource: %s refused (%s): generic heads only, no portraits", RESOURCE_HEADDATA_NAME,
         pszWhy);
    _GenericOnly();
    return false;
}

bool _IsCreated(const Stats_tDBForm* p)
{
    return std::toupper(p->cIS_BUILD_A_PLAYER_SLOT) == 'Y';
}

// A created player's face row; a row outside the table (a damaged save) takes face 0.
int _FaceRow(const Stats_tDBForm* p)
{
    const int i = p->s16ACC_FACE_GEOMETRY_INDEX;
    if (i < 0 || i >= RESOURCE_CREATE_HEADS)
    {
        DIAG("resource: face row %d outside the create-a-player heads; face 0", i);
        return 0;
    }
    return i;
}

}  // namespace

// Checks the image while copying it into the table, and refuses it as a whole at the first bad
// field. The names are copied, so the image is not needed after the call. Names handed out earlier
// point into the same storage and change with it.
bool Resource_AdoptHeadData(const uint8_t* pImage, uint32_t uiSize)
{
    if (pImage == nullptr || uiSize < RESOURCE_HEADDATA_HEADER ||
        std::memcmp(pImage, "HDAT", 4) != 0)
    {
        return _Refuse("no HDAT header");
    }
    const uint32_t uiVersion = _Le32(pImage + 4), uiPlayers = _Le32(pImage + 8),
                   uiCreate = _Le32(pImage + 12);
    // The player count is bounded here, before it is used in the size sum and as an index into the
    // fixed arrays.
    if (uiVersion != 1 || uiPlayers > RESOURCE_PLAYER_DATA_MAX || uiCreate != RESOURCE_CREATE_HEADS)
    {
        return _Refuse("version or row counts");
    }
    // The size must match exactly. This keeps the row pointer inside the image in both loops
    // below, which do no bounds checks of their own.
    if (uiSize != RESOURCE_HEADDATA_HEADER + uiPlayers * RESOURCE_HEADDATA_PLAYER_ROW +
                      uiCreate * RESOURCE_HEADDATA_CREATE_ROW)
    {
        return _Refuse("size");
    }
    const uint8_t* p = pImage + RESOURCE_HEADDATA_HEADER;
    for (uint32_t i = 0; i < uiPlayers; ++i, p += RESOURCE_HEADDATA_PLAYER_ROW)
    {
        _data.aiIds[i] = int32_t(_Le32(p));
        // Equal ids are refused as well as descending ones. The first row has no predecessor to
        // compare with. The two stems lie at offsets 4 and 24, after the id.
        if ((i > 0 && _data.aiIds[i] <= _data.aiIds[i - 1]) || !_Stem(p + 4, _data.aacPic[i]) ||
            !_Stem(p + 24, _data.aacHead[i]))
        {
            return _Refuse("player rows");
        }
        // An empty stem becomes a null pointer, which the lookups take as "no picture" or "no head
        // of his own".
        _data.aRows[i] = {_data.aiIds[i], _data.aacPic[i][0] != '\0' ? _data.aacPic[i] : nullptr,
                          _data.aacHead[i][0] != '\0' ? _data.aacHead[i] : nullptr};
    }
    for (uint32_t i = 0; i < uiCreate; ++i, p += RESOURCE_HEADDATA_CREATE_ROW)
    {
        const char cRace = char(p[RESOURCE_HEADDATA_STEM]);
        const int g = int(i) - kRowAsian;
        // strchr also matches the terminator of its string, so a zero race byte needs its own
        // test. Rows 11 to 14 must carry the generic names, because getGenericHeadName picks them
        // by row number.
        if (!_Stem(p, _data.aacCreate[i]) || _data.aacCreate[i][0] == '\0' ||
            std::strchr("WBLA", cRace) == nullptr || cRace == '\0' ||
            (g >= 0 && g < 4 && std::strcmp(_data.aacCreate[i], kGenericHeads[g]) != 0))
        {
            return _Refuse("create rows");
        }
        _data.aCreate[i] = {_data.aacCreate[i], cRace};
    }
    _data.iPlayers = int(uiPlayers);
    _bDataReady = true;
    return true;
}

void Resource_ResetHeadData()
{
    _GenericOnly();
}

int Resource_PlayerDataCount()
{
    return _Data().iPlayers;
}

const ClPlayerData* Resource_PlayerData(int iRow)
{
    // The range test calls _Data() first, so the table is filled before _data is read directly.
    return iRow >= 0 && iRow < _Data().iPlayers ? &_data.aRows[iRow] : nullptr;
}

const ClCreateHeadData* Resource_CreateHeadData(int iRow)
{
    return iRow >= 0 && iRow < RESOURCE_CREATE_HEADS ? &_Data().aCreate[iRow] : nullptr;
}

// ---- heads ----------------------------------------------------------------------------------

char ClResource::getSkinColor(const Stats_tDBForm* p)
{
    if (p == nullptr)
    {
        return 'W';
    }
    if (_IsCreated(p))
    {
        return _Data().aCreate[_FaceRow(p)].mRace;
    }
    return char(std::toupper(p->cGEN_SKIN_COLOR));
}

// 'Y' and 'A' both lead to the Asian row. A null player or an unknown letter gets the white one.
const char* ClResource::getGenericHeadName(const Stats_tDBForm* p)
{
    const char c = p != nullptr ? char(std::toupper(p->cGEN_SKIN_COLOR)) : 'W';
    const int iRow = c == 'L'                 ? kRowLatino
                     : c == 'B'               ? kRowBlack
                     : (c == 'Y' || c == 'A') ? kRowAsian
                                              : kRowWhite;
    return _Data().aCreate[iRow].mpName;
}

// Binary search that keeps the id between the rows lo and hi. With ids 3, 8, 15, 20 and 15 wanted,
// the middle row 1 holds 8, so lo becomes 1; the next middle row 2 is not below 15, so hi becomes
// 2 and matches.
const ClPlayerData* ClResource::findPlayerData(int playerID)
{
    const _tHeadData& d = _Data();
    const int n = d.iPlayers;
    // An id outside the table ends here, and the count is tested first because an empty table has
    // no first or last id.
    if (n == 0 || playerID < d.aiIds[0] || playerID > d.aiIds[n - 1])
    {
        return nullptr;
    }
    int lo = 0, hi = n - 1;
    for (;;)
    {
        if (d.aiIds[lo] == playerID)
            return &d.aRows[lo];
        if (d.aiIds[hi] == playerID)
            return &d.aRows[hi];
        // Neighbouring rows leave nothing between them. With a gap of 2 or more, mid lies strictly
        // between lo and hi, so every round narrows the range.
        if (hi - lo < 2)
            return nullptr;
        const int mid = lo + (hi - lo) / 2;
        if (d.aiIds[mid] < playerID)
            lo = mid;
        else
            hi = mid;
    }
}

// Gives a stem without extension and never null: the create row for a created player, otherwise
// his own head, otherwise the generic one for his skin.
const char* ClResource::getHeadName(const Stats_tDBForm* p)
{
    if (p == nullptr)
    {
        return _Data().aCreate[kRowWhite].mpName;
    }
    if (_IsCreated(p))
    {
        return _Data().aCreate[_FaceRow(p)].mpName;
    }
    const ClPlayerData* pRow = findPlayerData(p->s16GENERAL_ID);
    return pRow != nullptr && pRow->mpHeadName != nullptr ? pRow->mpHeadName
                                                          : getGenericHeadName(p);
}

// True when getHeadName would fall back to a generic head. A created player counts as having his
// own.
bool ClResource::testHead(const Stats_tDBForm* p)
{
    if (p == nullptr)
    {
        return true;
    }
    if (_IsCreated(p))
    {
        return false;
    }
    const ClPlayerData* pRow = findPlayerData(p->s16GENERAL_ID);
    return pRow == nullptr || pRow->mpHeadName == nullptr;
}

// Null means that there is no portrait: no player, a generated one, an id outside the table, or a
// row with an empty picture stem.
const char* ClResource::getPortraitName(const Stats_tDBForm* p)
{
    if (p == nullptr || p->s8GEN_IS_GENERATED_PLAYER != 0)
    {
        return nullptr;
    }
    const ClPlayerData* pRow = findPlayerData(p->s16GENERAL_ID);
    return pRow != nullptr ? pRow->mpPicName : nullptr;
}

// Returns RESOURCE_HEADS, one past the last slot, when nothing matches or the name is null. Slots
// store the file name, so the argument needs its ".dff".
int ClResource::getHeadByName(const char* pName) const
{
    for (int i = 0; i < RESOURCE_HEADS && pName != nullptr; ++i)
    {
        if (mHeads[i].mName[0] != '\0' && ClString::cmpi(mHeads[i].mName, pName) == 0)
        {
            return i;
        }
    }
    return RESOURCE_HEADS;
}

// Goes by name alone. A head counts from the moment its slot is reserved, which keeps it from
// being queued twice, so a true result does not promise a model.
bool ClResource::headIsLoaded(const char* pName) const
{
    return getHeadByName(pName) < RESOURCE_HEADS ||
           (pName != nullptr && mEditPlayerHead.mName[0] != '\0' &&
            ClString::cmpi(mEditPlayerHead.mName, pName) == 0);
}

// Searches the shared slots first, then the edit head. Null can mean that the head was never
// reserved or that its slot has no model yet. Stems have at most 19 characters, so with ".dff"
// they fit the buffer.
RpClump* ClResource::getHead(const Stats_tDBForm* p) const
{
    char acName[40];
    std::snprintf(acName, sizeof acName, "%s.dff", getHeadName(p));
    const int i = getHeadByName(acName);
    if (i < RESOURCE_HEADS)
    {
        return mHeads[i].mpModel;
    }
    if (mEditPlayerHead.mName[0] != '\0' && ClString::cmpi(mEditPlayerHead.mName, acName) == 0)
    {
        return mEditPlayerHead.mpModel;
    }
    return nullptr;
}

// Destroys the models and empties the slots; an empty name is what marks a slot as free. The edit
// head is left to unloadEditPlayer.
void ClResource::unloadHeads()
{
    for (ClHead& h : mHeads)
    {
        if (h.mpModel != nullptr)
        {
            RpClumpDestroy(h.mpModel);
        }
        h = ClHead{};
    }
}

// Takes the first free slot and queues its model. The loader is handed the slot's address and its
// name. False means either that no slot is free or that the name does not fit.
bool ClResource::reserveHead(const char* pStem)
{
    for (ClHead& h : mHeads)
    {
        if (h.mName[0] == '\0')
        {
            const int n = std::snprintf(h.mName, sizeof h.mName, "%s.dff", pStem);
            // snprintf returns the length it wanted, so a result of at least the buffer size means
            // the name was cut. A cut name would match neither the archive nor later lookups.
            if (n <= 0 || n >= int(sizeof h.mName))
            {
                h = ClHead{};
                DIAG("resource: head name %s too long; not loaded", pStem);
                return false;
            }
            h.mpModel = nullptr;
            (void)loader_AddResourceItemToTable(kHeadsArchive, h.mName, nullptr, 0, &h, -1,
                                                loadHeadModelCallback);
            return true;
        }
    }
    return false;
}

// Collects both sides into one list ordered by head name and returns the count. The array needs
// room for 50 pointers, and no null is stored in it.
int ClResource::getPstats(Stats_tDBForm** ap) const
{
    int n = 0;
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        for (int i = 0; i < kSidePlayers; ++i)
        {
            Stats_tDBForm* p = Stats_GTDB_GetNthPlayer(iSide, i);
            // The first missing player ends that side; the other side is still read.
            if (p == nullptr)
            {
                break;
            }
            ap[n++] = p;
        }
    }
    // Exchange sort by head name: each place takes the smallest of those after it.
    for (int i = 0; i < n; ++i)
    {
        for (int j = i + 1; j < n; ++j)
        {
            if (ClString::cmpi(getHeadName(ap[j]), getHeadName(ap[i])) < 0)
            {
                Stats_tDBForm* t = ap[i];
                ap[i] = ap[j];
                ap[j] = t;
            }
        }
    }
    return n;
}

// Queues the white generic texture first, whoever plays, then one texture per head. The table
// check keeps players who share a head from queueing it again.
void ClResource::queueHeadTextures(Stats_tDBForm** ap, int n)
{
    (void)loader_AddResourceItemToTable(kHeadsArchive, "generic_white.nat", nullptr, 0,
                                        mpTextureDictionaries, RESOURCE_TXD_HEADS,
                                        loadRWTextureCallback);
    for (int i = 0; i < n; ++i)
    {
        const char* pStem = getHeadName(ap[i]);
        char acName[40];
        std::snprintf(acName, sizeof acName, "%s.nat", pStem);
        if (pStem != nullptr && !loadItemIsInTable(acName))
        {
            (void)loader_AddResourceItemToTable(kHeadsArchive, acName, nullptr, 0,
                                                mpTextureDictionaries, RESOURCE_TXD_HEADS,
                                                loadRWTextureCallback);
        }
    }
}

// The generic white head gets its slot before the players, so a full table cannot crowd it out.
// Repeated heads are skipped because a reserved slot already counts as loaded.
void ClResource::queueHeadModels(Stats_tDBForm** ap, int n)
{
    if (!headIsLoaded("generic_white.dff"))
    {
        (void)reserveHead("generic_white");
    }
    for (int i = 0; i < n; ++i)
    {
        char acName[40];
        std::snprintf(acName, sizeof acName, "%s.dff", getHeadName(ap[i]));
        // After the first refusal the remaining players are not tried, and getHead gives null for
        // heads without a slot.
        if (!headIsLoaded(acName) && !reserveHead(getHeadName(ap[i])))
        {
            DIAG("resource: every head slot is taken; %s not loaded", acName);
            break;
        }
    }
}

// Works in stages and is called again until it returns 1. It returns 0 while the loader's table is
// still being processed, and mCreateHeadStage makes the next call resume there. Textures are
// finished before models are queued, because RenderWare looks up a model's textures by name in the
// current dictionary as it reads.
int ClResource::loadCreatePlayerHeads()
{
    if (mCreatePlayerHeadsAreLoaded != 0)
    {
        return 1;
    }
    switch (mCreateHeadStage)
    {
    case 0:
        // The portrait archive stays closed until the last stage, and loadShellPortraitSlot starts
        // no read while the handle is 0.
        if (mPortraitDirFile != 0)
        {
            ClRwFileSys::closeDirFile(mPortraitDirFile, 1);
            mPortraitDirFile = 0;
        }
        mhSetDirFile = ClRwFileSys::openDirFile(kHeadsArchive, 1, 1);
        // A failed open is stored as 0, the value that means no open archive, so the last stage
        // knows whether there is anything to close.
        mhSetDirFile = mhSetDirFile > 0 ? mhSetDirFile : 0;
        mCreateHeadStage = 1;
        [[fallthrough]];

    case 1:
        loader_BeginTableUpdate();
        if (mpTextureDictionaries[RESOURCE_TXD_HEADS] == nullptr)
        {
            openHeadTextureDirectory();
        }
        for (int i = 0; i < RESOURCE_CREATE_HEADS; ++i)
        {
            const char* pStem = _Data().aCreate[i].mpName;
            char acName[40];
            std::snprintf(acName, sizeof acName, "%s.nat", pStem);
            // Two checks, as a texture may already be in the dictionary, listed by its stem, or
            // still wait in the loader's table, listed by its file name.
            if (RwTexDictionaryFindNamedTexture(mpTextureDictionaries[RESOURCE_TXD_HEADS], pStem) ==
                    nullptr &&
                !loadItemIsInTable(acName))
            {
                (void)loader_AddResourceItemToTable(kHeadsArchive, acName, nullptr, 0,
                                                    mpTextureDictionaries, RESOURCE_TXD_HEADS,
                                                    loadRWTextureCallback);
            }
        }
        mCreateHeadStage = 2;
        [[fallthrough]];

    case 2:
        if (processSetTable("create heads") == 0)
        {
            return 0;
        }
        setCurrentTextureDictionary(RESOURCE_TXD_HEADS);
        mCreateHeadStage = 3;
        [[fallthrough]];

    case 3:
        loader_BeginTableUpdate();
        for (int i = 0; i < RESOURCE_CREATE_HEADS; ++i)
        {
            char acName[40];
            std::snprintf(acName, sizeof acName, "%s.dff", _Data().aCreate[i].mpName);
            // Without a free slot the loop stops, but the heads already reserved are still loaded
            // by the next stage.
            if (!headIsLoaded(acName) && !reserveHead(_Data().aCreate[i].mpName))
            {
                break;
            }
        }
        mCreateHeadStage = 4;
        [[fallthrough]];

    case 4:
        if (processSetTable("create heads") == 0)
        {
            return 0;
        }
        if (mhSetDirFile != 0)
        {
            ClRwFileSys::closeDirFile(mhSetDirFile, 1);
            mhSetDirFile = 0;
        }
        [[fallthrough]];

    default:
        mCreatePlayerHeadsAreLoaded = 1;
        {
            const int h = ClRwFileSys::openDirFile(kPortraitArchive, 1, 1);
            mPortraitDirFile = h > 0 ? h : 0;
        }
        // Back to the first stage, so that a later load starts afresh once the loaded flag has
        // been cleared.
        mCreateHeadStage = 0;
        return 1;
    }
}

// Reads one head at once, without the loader's table. An earlier edit head must first be released
// with unloadEditPlayer, since the dictionary and model pointers are overwritten here without
// being freed.
void ClResource::loadEditPlayer(const Stats_tDBForm* p)
{
    const char* pStem = getHeadName(p);
    char acName[sizeof mEditPlayerHead.mName];
    const int iLength = std::snprintf(acName, sizeof acName, "%s.dff", pStem);
    if (iLength <= 0 || iLength >= int(sizeof acName))
    {
        DIAG("resource: head name %s too long; no edit head", pStem);
        return;
    }
    // Nothing is read if a shared slot or the edit head already bears this name.
    if (headIsLoaded(acName))
    {
        return;
    }
    // Created before the portrait archive is closed, so a failure here leaves portraits working as
    // before.
    mpEditPlayerTexDict = RwTexDictionaryCreate();
    if (mpEditPlayerTexDict == nullptr)
    {
        return;
    }
    if (mPortraitDirFile != 0)
    {
        ClRwFileSys::closeDirFile(mPortraitDirFile, 1);
        mPortraitDirFile = 0;
    }
    const int h = ClRwFileSys::openDirFile(kHeadsArchive, 0, 0);
    if (h > 0)
    {
        char acTexture[40];
        std::snprintf(acTexture, sizeof acTexture, "%s.nat", pStem);
        if (RwTexture* pTexture = loadNatFromDirfile(acTexture, h))
        {
            RwTexDictionaryAddTexture(mpEditPlayerTexDict, pTexture);
        }
        else
        {
            DIAG("resource: %s: %s not read", kHeadsArchive, acTexture);
        }
        // Must be current before the model is read, so that its materials find the texture just
        // added.
        RwTexDictionarySetCurrent(mpEditPlayerTexDict);
        const int iMark = Mem_PushHeapFunc();
        const uint32_t uiSize = ClRwFileSys::getFileInDirSize(h, acName);
        auto* pBytes = static_cast<char*>(ClRwFileSys::readAllocFileDir(h, acName, "headload"));
        mEditPlayerHead.mpModel =
            pBytes != nullptr ? loadModelFromMemory(pBytes, int(uiSize)) : nullptr;
        if (mEditPlayerHead.mpModel == nullptr)
        {
            DIAG("resource: %s: %s not read; the edit head has no model", kHeadsArchive, acName);
        }
        // Undoes the push made before the read; a negative mark means that there is nothing to
        // pop.
        if (iMark >= 0)
        {
            Mem_PopHeapFunc(iMark);
        }
        ClRwFileSys::closeDirFile(h, 0);
    }
    else
    {
        DIAG("resource: %s cannot be opened; the edit head has no model", kHeadsArchive);
    }
    // The name is stored even when no model was read. headIsLoaded then answers true, and the read
    // is not tried again until unloadEditPlayer clears the name.
    std::memcpy(mEditPlayerHead.mName, acName, sizeof acName);
    const int hPortrait = ClRwFileSys::openDirFile(kPortraitArchive, 1, 1);
    mPortraitDirFile = hPortrait > 0 ? hPortrait : 0;
}

// The order matters: first the model that uses the textures, then the team materials, and the
// dictionary with its textures last. Clearing the name makes the head count as not loaded.
void ClResource::unloadEditPlayer()
{
    if (mEditPlayerHead.mpModel != nullptr)
    {
        RpClumpDestroy(mEditPlayerHead.mpModel);
        mEditPlayerHead.mpModel = nullptr;
    }
    if (mpEditPlayerTexDict != nullptr)
    {
        // A preview's skin may wear the edited head's raster.
        ClAccessory::freeTeamMaterials();
        RwTexDictionaryDestroy(mpEditPlayerTexDict);
        mpEditPlayerTexDict = nullptr;
    }
    mEditPlayerHead.mName[0] = '\0';
}

// ---- portraits ------------------------------------------------------------------------------

RwTexture* ClResource::getSlotPortrait(const char* pName)
{
    if (pName == nullptr)
    {
        return nullptr;
    }
    if (ClString::cmpi(pName, kGenericPortrait) == 0)
    {
        return mpDefaultPortrait;
    }
    int iFound = -1;
    for (int i = 0; i < RESOURCE_PORTRAITS; ++i)
    {
        if (mpShellPortraits[i] != nullptr &&
            ClString::cmpi(RwTextureGetName(mpShellPortraits[i]), pName) == 0)
        {
            iFound = i;
            break;
        }
    }
    if (iFound < 0)
    {
        loadShellPortraitSlot(pName);
        return nullptr;
    }
    // The newest place is just before the next one to overwrite.
    const int iNewest =
        mShellPortraitCurrentSlot - 1 < 0 ? RESOURCE_PORTRAITS - 1 : mShellPortraitCurrentSlot - 1;
    // Closes the gap by moving the newer entries back one place. In a ring of four with slot 1
    // next to be overwritten, the newest place is 0; a hit in slot 2 moves slot 3 to 2 and slot 0
    // to 3, and lands in 0.
    RwTexture* pFound = mpShellPortraits[iFound];
    for (int i = iFound; i != iNewest;)
    {
        const int iNext = (i + 1) % RESOURCE_PORTRAITS;
        mpShellPortraits[i] = mpShellPortraits[iNext];
        i = iNext;
    }
    mpShellPortraits[iNewest] = pFound;
    // The read under way is known by its texture, not by its slot number, so the moves above do
    // not disturb it.
    if (mIsPortraitLoading != 0 && pFound == mpSlotLoadingTexture)
    {
        return nullptr;
    }
    return pFound;
}

// Starts a read into the oldest slot, or queues the name if a read is running. A request that
// cannot be met is dropped without renaming a slot, so the next getSlotPortrait call asks again.
void ClResource::loadShellPortraitSlot(const char* pName)
{
    if (pName == nullptr || std::strlen(pName) >= sizeof mPortraitQueuedNames[0])
    {
        DIAG("resource: portrait name too long; not read");
        return;
    }
    // One read at a time, because all portraits go through the same load buffer.
    if (mIsPortraitLoading != 0)
    {
        if (mPortraitQueueDepth >= kQueuedPortraits)
        {
            return;  // asked again on a later frame
        }
        for (int i = 0; i < mPortraitQueueDepth; ++i)
        {
            if (ClString::cmpi(mPortraitQueuedNames[i], pName) == 0)
            {
                return;
            }
        }
        std::snprintf(mPortraitQueuedNames[mPortraitQueueDepth++], sizeof mPortraitQueuedNames[0],
                      "%s", pName);
        return;
    }
    RwTexture* pSlot = mpShellPortraits[mShellPortraitCurrentSlot];
    if (pSlot == nullptr || mpPortraitLoadMemory == nullptr || mPortraitDirFile == 0)
    {
        return;
    }
    char acFile[40];
    std::snprintf(acFile, sizeof acFile, "%s.nat", pName);
    // Reads cover whole sectors, so the size is rounded up. If a sector were 2048 bytes, 5000
    // would become 3 sectors, or 6144.
    const uint32_t uiRounded =
        (mPortraitSize + CLRWFILESYS_SECTOR - 1) / CLRWFILESYS_SECTOR * CLRWFILESYS_SECTOR;
    if (ClRwFileSys::getFileInDirSize(mPortraitDirFile, acFile) > mPortraitSize)
    {
        DIAG("resource: portrait %s is larger than the ring's; not read", pName);
        return;
    }
    if (ClRwFileSys::readFileFromDirAsync(mPortraitDirFile, acFile, mpPortraitLoadMemory, uiRounded,
                                          this, loadShellPortraitSlotFinish,
                                          ClRwFileSys::PRIORITY_HIGH) == 0)
    {
        return;  // refused: nothing changes
    }
    // From here on the read has been accepted. Only now does the ring advance, so a refused
    // request costs no slot.
    mIsPortraitLoading = 1;
    mpResourceToLoadSlot = this;
    mpSlotLoadingTexture = pSlot;
    mShellPortraitCurrentSlot = (mShellPortraitCurrentSlot + 1) % RESOURCE_PORTRAITS;
    // Named at once, so that later requests find it (and receive null until the read ends).
    RwTextureSetName(pSlot, pName);
}

// Called with the ClResource that started the read. The pixels are copied into the slot's existing
// texture instead of replacing it, so pointers to ring textures stay valid while their picture
// changes.
void ClResource::loadShellPortraitSlotFinish(void* pUserData, int32_t sSizeTransferred,
                                             int32_t u32ReturnCode)
{
    auto* self = static_cast<ClResource*>(pUserData);
    const uint32_t uiRounded =
        (self->mPortraitSize + CLRWFILESYS_SECTOR - 1) / CLRWFILESYS_SECTOR * CLRWFILESYS_SECTOR;
    RwTexture* pSlot = self->mpSlotLoadingTexture;
    // The request was for the full rounded size, so a shorter transfer counts as a failure even
    // with a zero return code.
    if (u32ReturnCode == 0 && uint32_t(sSizeTransferred) == uiRounded && pSlot != nullptr)
    {
        RwTexture* pNew = loadNatFromMemory(reinterpret_cast<char*>(self->mpPortraitLoadMemory),
                                            int(self->mPortraitSize));
        RwRaster* pTo = pSlot->raster;
        RwRaster* pFrom = pNew != nullptr ? pNew->raster : nullptr;
        // Only a picture in the ring's own raster format is copied.
        if (pFrom == nullptr || pTo == nullptr || pFrom->width != pTo->width ||
            pFrom->height != pTo->height || pFrom->depth != pTo->depth ||
            pFrom->cFormat != pTo->cFormat || pFrom->sky.paletteSize != pTo->sky.paletteSize ||
            pFrom->sky.pixelSize != pTo->sky.pixelSize)
        {
            DIAG("resource: portrait %s is not in the ring's format; the old picture stays",
                 RwTextureGetName(pSlot));
        }
        else
        {
            // NOFETCH is enough for the target, as its old pixels are about to be overwritten in
            // full.
            uint8_t* pDst = RwRasterLock(pTo, 0, rwRASTERLOCKWRITE | rwRASTERLOCKNOFETCH);
            uint8_t* pSrc = RwRasterLock(pFrom, 0, rwRASTERLOCKREAD);
            // cFormat holds the upper byte of the raster format flags, hence the shift by 8.
            const bool bPalette = (pTo->cFormat & (rwRASTERFORMATPAL8 >> 8)) != 0 ||
                                  (pTo->cFormat & (rwRASTERFORMATPAL4 >> 8)) != 0;
            if (pDst != nullptr && pSrc != nullptr)
            {
                if (bPalette)
                {
                    uint8_t* pDstPal =
                        RwRasterLockPalette(pTo, rwRASTERLOCKWRITE | rwRASTERLOCKNOFETCH);
                    uint8_t* pSrcPal = RwRasterLockPalette(pFrom, rwRASTERLOCKREAD);
                    if (pDstPal != nullptr && pSrcPal != nullptr)
                    {
                        // Four bytes per colour and two to the power of depth colours: 1024 bytes
                        // at depth 8, 64 at depth 4.
                        std::memcpy(pDstPal, pSrcPal, size_t(4) << pTo->depth);
                    }
                    RwRasterUnlockPalette(pFrom);
                    RwRasterUnlockPalette(pTo);
                }
                // Depth is in bits, hence the division by 8: a 64 by 64 picture takes 4096 bytes
                // at depth 8 and 2048 at depth 4.
                std::memcpy(pDst, pSrc,
                            size_t(pTo->width) * size_t(pTo->height) * size_t(pTo->depth) / 8);
            }
            RwRasterUnlock(pFrom);
            RwRasterUnlock(pTo);
        }
        if (pNew != nullptr)
        {
            RwTextureDestroy(pNew);
        }
    }
    else
    {
        DIAG("resource: portrait %s not read; the old picture stays",
             pSlot != nullptr ? RwTextureGetName(pSlot) : "?");
    }
    // Must be cleared before the next name is taken, or loadShellPortraitSlot would only put that
    // name back in the queue.
    mIsPortraitLoading = 0;
    if (self->mPortraitQueueDepth > 0)
    {
        // The most recent request first.
        char acName[32];
        // Copied out first, because the entry no longer belongs to the queue once the depth has
        // been lowered.
        std::snprintf(acName, sizeof acName, "%s",
                      self->mPortraitQueuedNames[--self->mPortraitQueueDepth]);
        self->loadShellPortraitSlot(acName);
    }
}
