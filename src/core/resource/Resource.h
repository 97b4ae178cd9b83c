#pragma once
// The resource manager: every asset more than one module draws with, held in numbered slots and
// loaded in three sets of different lifetimes.
//   system set: loaded once by initSystem at cold start, kept until the program ends;
//   shell set:  loaded by initShell when the front end starts, released by freeShell;
//   game set:   loaded by initGame from the game-initialisation mode, released by freeGame.
// Each loader is resumable: call it once per frame until it answers 1. Memory for what is loaded
// comes from the active heap, above or below the system mark (MarkSystemHeapEnd); the kit's
// objects are destroyed explicitly before a set's memory is popped. There is one instance,
// reached through Mn_GetResources. Users never free what a getter answers; an empty slot
// answers null.

#include <cstdint>

#include "platform/rw/RwTexture.h"
#include "src/core/math/Vector.h"
#include "src/core/resource/Loader.h"
#include "src/texture/ZUDTexture.h"

struct RpClump;
struct RpWorld;
struct RtAnimAnimation;
struct RpDMorphAnimation;
struct tINIFile;
struct Game_tSettings;
struct LightParams;
struct Stats_tDBForm;

constexpr int RESOURCE_TEXDICTIONARIES = 8;
constexpr int RESOURCE_MODELS = 29;
constexpr int RESOURCE_ANIMS = 7;
constexpr int RESOURCE_FACEANIMS = 6;
constexpr int RESOURCE_HEADS = 50;
constexpr int RESOURCE_PORTRAITS = 8;
constexpr int RESOURCE_MOVIES = 3;
constexpr int RESOURCE_NIGHT_LIGHTS = 128;
constexpr uint32_t RESOURCE_REPLAY_BUFFER_SIZE = 409600;
// Movie dictionaries are streamed from the disc in pieces of this size.
constexpr uint32_t RESOURCE_TXD_STREAM_BUFFER = 2097152;

// The shadow geometry clump (model 28) and the shadow-receiving world built round it by
// loadShadowWorld; null while no stadium is loaded. The shadow pass draws only when it is set.
extern RpClump* pShadowGeoClump;
extern RpWorld* pShadowWorld;

// ---- head and portrait data ("headdata.bin", the last member of "portrait.dir") ----
// Little-endian: a 16-byte header {"HDAT", version 1, player rows n, create rows 36}; n player
// rows of 44 bytes {i32 player id, char[20] portrait stem, char[20] head stem; each terminated,
// empty for none} sorted by id; 36 create rows of 24 bytes {char[20] head stem, skin letter, 3
// zero bytes}, rows 11-14 the generic heads.
constexpr int RESOURCE_PLAYER_DATA_MAX = 1170;
constexpr int RESOURCE_CREATE_HEADS = 36;
constexpr int RESOURCE_HEADDATA_STEM = 20;
constexpr uint32_t RESOURCE_HEADDATA_HEADER = 16;
constexpr uint32_t RESOURCE_HEADDATA_PLAYER_ROW = 44;
constexpr uint32_t RESOURCE_HEADDATA_CREATE_ROW = 24;
constexpr char RESOURCE_HEADDATA_NAME[] = "headdata.bin";
// The face every game loads; a head whose own face is missing from the disc wears it.
constexpr char RESOURCE_GENERIC_FACE[] = "generic_white";

// A player with a head or portrait of his own.
struct ClPlayerData
{
    int32_t mPlayerId;       // the player record's s16GENERAL_ID
    const char* mpPicName;   // portrait stem, or null
    const char* mpHeadName;  // head stem, or null
};

// A head a created player can wear.
struct ClCreateHeadData
{
    const char* mpName;  // head stem
    char mRace;          // skin letter: 'W', 'B', 'L' or 'A'
};

// Takes a "headdata.bin" image (copied). A refused image (wrong magic or size, more than 1,170
// player rows, other than 36 create rows, ids out of order, a stem without its terminator, generic
// rows 11-14 not the generic heads) leaves only the generic heads, with a line; answers whether it
// was taken.
bool Resource_AdoptHeadData(const uint8_t* pImage, uint32_t uiSize);
// Back to the generic heads only (no player rows).
void Resource_ResetHeadData();
int Resource_PlayerDataCount();
const ClPlayerData* Resource_PlayerData(int iRow);
const ClCreateHeadData* Resource_CreateHeadData(int iRow);

// The stadium's sky: its clump and animation, read from the park's nested archive. Allocated from
// the heap ("dynamic objects"); released with the game set's memory.
class ClDynamicSky final
{
public:
    char mModelName[64];
    char mHAnimName[64];
    char mDayNight;  // 'd' or 'n'
    RpClump* mClump;
    RtAnimAnimation* mHAnimation;
};

// One resource of the stadium's dynamic objects: a clump or an animation by member name.
class ClDynamicObjectFiles final
{
public:
    char mName[32];  // "" while free
    void* mData;     // the clump or animation, null when not loaded
};

// Dictionary slots.
enum ClResourceTexDictionary : int
{
    RESOURCE_TXD_SYSTEM = 0,   // "system.txd" (system set)
    RESOURCE_TXD_GAME = 1,     // "game.txd" (game set)
    RESOURCE_TXD_STADIUM = 3,  // the park's textures (game set)
    RESOURCE_TXD_SKY = 4,      // the sky's textures (game set)
    RESOURCE_TXD_TEAM0 = 5,    // shell: "genH.txd"; game: the first side's team textures
    RESOURCE_TXD_TEAM1 = 6,    // the second side's team textures (game set)
    RESOURCE_TXD_HEADS = 7,    // head textures (shell and game sets)
};

// Movie slots.
enum ClResourceMovie : int
{
    RESOURCE_MOVIE_LOADING = 0,  // "dmvbin\loading.bin", loaded by initialize
    RESOURCE_MOVIE_ATTRACT = 1,  // "dmvbin\attract.bin" (shell set)
    RESOURCE_MOVIE_INGAME = 2,   // "dmvbin\ingame.bin" (system set)
};

struct ClMovie
{
    uint8_t* mpMovieData;                  // the movie binary ("mvdata.bin"), on the heap
    uint32_t muiMovieBytes;                // its length (the member's, before sector rounding)
    RwTexDictionary* mpTextureDictionary;  // the movie's textures, null until complete
};

// Cleared by initialize; the set flags gate the frees.
class ClResource final
{
public:
    // A head model: free while mName is empty; reserved (named, no clump yet) while its read
    // runs. Nested: the body's head (src/anim/ClHead.h) has the same name.
    struct ClHead
    {
        char mName[32];  // the head's file name, "<stem>.dff"
        RpClump* mpModel;
    };

    // Rendering-kit initialise: clears the slots, replaces the kit's texture read callback by one
    // that finds nothing (every texture comes from a dictionary from here on) and loads the
    // loading movie, waiting for it. Answers 1.
    int initialize();

    // Resumable set loaders: 0 while work remains, 1 on the call that finishes (the next call
    // starts a new load). An asset that cannot be read leaves its slot null with one line; the
    // set still completes and ends with a summary line.
    int initSystem();
    int initShell();
    int initGame(Game_tSettings* pSettings);

    // Pushes the heap mark that ends the system set; the shell and game sets live above it.
    void MarkSystemHeapEnd();
    // Releases the system set (program end). The flag is not used.
    void freeSystem(bool bAll);
    // Release the shell or game set and pop the heap back to the system mark; nothing when the
    // set is not loaded.
    void freeShell();
    void freeGame();

    // A slot's object, null when empty. getAnimByModel takes a model slot 0..23.
    RpClump* getModel(int model) const;
    RtAnimAnimation* getAnim(int anim) const;
    RtAnimAnimation* getAnimByModel(int model) const;
    RpWorld* getWorldBsp() const;
    RwTexDictionary* getTextureDictionary(int dictionary) const;
    void setCurrentTextureDictionary(int dictionary);

    // Destroy the slot's object and clear the slot (an empty slot does nothing). A dictionary's
    // textures are destroyed with it even when something else still holds a reference.
    void unloadModel(int model);
    void unloadAnim(int anim);
    void unloadFaceAnim(int anim);
    void unloadTextureDictionary(int dictionary);
    // A new empty dictionary in slot 7 (head textures).
    void openHeadTextureDirectory();

    // Movies: a DIR archive whose member "mvdata.bin" is the movie binary and whose member 1 is
    // its texture dictionary, streamed through one 2 MiB buffer. Resumable: 0 while working, 1
    // on the call that finishes, successful or not (a failure leaves data or dictionary null
    // with a line). One movie load at a time.
    int loadMovieAsync(const char* pName, int movie);
    void freeMovie(int movie);
    uint8_t* getMovieData(int movie) const;
    // True while a movie load has started and not finished.
    bool movieLoadInProgress() const;
    // Bytes of the slot's movie binary; 0 while it has none.
    uint32_t getMovieDataSize(int movie) const;
    RwTexDictionary* getMovieDictionary(int movie) const;

    // ---- stadium (ResourceStadium.cpp) ----
    // Resumable; non-zero while work remains, 0 on the call that finishes. condition 0 day, 1
    // night (any other value loads the day park, with a line).
    int loadStadiumModel(const char* pName, int condition);
    void unloadStadiumModel();
    // The shadow world around the shadow geometry of model slot 28.
    void loadShadowWorld();
    // The night-light text: three counted tables of x y z triples. A count outside 0..128 or text
    // that runs out refuses the file, leaving the tables and mLightLocationsValid as they were.
    void parseLightData(char* pCurrent, int length);
    // Number readers over the caller's pointer and remaining length (both advanced past what is
    // read; a character that ends a number is given back).
    static int intFromAsciiStream(char*& pData, int& length);
    static float floatFromAsciiStream(char*& pData, int& length);
    // "LightParams.ini" of an archive: both conditions' records handed to the renderer.
    void loadLightParametersFromDirFile(char condition, int a_iDirFileIndex);
    void loadLightParametersFromINIFile(tINIFile* iFile, char condition);
    // Resumable, non-zero while working.
    int loadSkyFromDIRFileAsync(const char* stadiumCondition, int hDirFile);
    int loadDynamicObjectsFromDIRFileAsync(const char* pName, const char* stadiumName,
                                           char condition, int hDirFile);
    int loadDynamicObjectResourceEntriesAsync(int hDirFile);
    void unloadDynamicObjects();
    void unloadDynamicObjectResourceEntries();
    RpClump* GetSkyClump() const;
    RtAnimAnimation* GetSkyHAnimation() const;
    tINIFile* GetDynamicObjectDefinitionFile() const;
    void* GetDynamicObjectData(const char* name) const;
    int GetMaxNumDOResourceEntries() const;
    // The environment map's day and night pairs from the system dictionary ("sky", "daysky"),
    // and the night pair put back before the dictionary goes.
    void setupEnvironmentMap();
    void restoreEnvironmentMap();

    // ---- heads (ResourceHeads.cpp) ----
    // The head stem of a player: a created player's face row, else his own head, else the
    // generic head of his skin; "generic_white" for no record.
    static const char* getHeadName(const Stats_tDBForm* pStats);
    static const char* getGenericHeadName(const Stats_tDBForm* pStats);
    static char getSkinColor(const Stats_tDBForm* pStats);
    // 1 when the player wears a generic head.
    static bool testHead(const Stats_tDBForm* pStats);
    static const ClPlayerData* findPlayerData(int playerID);
    // The player's head model, null when it is not loaded.
    RpClump* getHead(const Stats_tDBForm* pStats) const;
    // Slot holding or awaiting this head file ("<stem>.dff"), RESOURCE_HEADS when none.
    int getHeadByName(const char* pName) const;
    bool headIsLoaded(const char* pName) const;
    void unloadHeads();
    // Resumable: the create-a-player heads into dictionary 7 and the head slots; 1 when done.
    int loadCreatePlayerHeads();
    // The created player's head, read synchronously for the create-a-player screens.
    void loadEditPlayer(const Stats_tDBForm* pStats);
    void unloadEditPlayer();

    // ---- portraits (ResourceHeads.cpp) ----
    // The player's portrait stem; null for a generated player or one without a portrait.
    static const char* getPortraitName(const Stats_tDBForm* pStats);
    // The ring's texture for the portrait, moved to the newest place; null while it is read (the
    // read is started, or the name queued, when it is not in the ring).
    RwTexture* getSlotPortrait(const char* pName);
    void loadShellPortraitSlot(const char* pName);
    // Completion of a portrait read: copies the picture into the ring texture that waits for it
    // when its raster matches, then starts the newest queued name.
    static void loadShellPortraitSlotFinish(void* pUserData, int32_t sSizeTransferred,
                                            int32_t u32ReturnCode);

    // ---- the loader table (Loader.cpp) ----
    // Clears the items, pushes the table's heap mark and opens the table for adding.
    void loader_BeginTableUpdate();
    // Appends an item (archive path may be null); LOADER_TABLE_REFUSED when the table holds 80
    // items or is not open, else 0.
    int loader_AddResourceItemToTable(const char* DirFilePathName, const char* fname, char* pBuffer,
                                      int bufferSize, void* pResourceBuffer, int ResourceBufIndex,
                                      ClLoaderCallback callback);
    // Advances the table: 1 while a read is outstanding, 0 once every item has been handled. A
    // read the archive reader refuses is asked again at the next call.
    int loader_ProcessTable(bool bVerbose);
    // Ends the table and releases what it took from the end of the heap. Answers 0.
    int loader_EndTableUpdate();
    // Whether an added item names this member (case-insensitive).
    bool loadItemIsInTable(const char* pName) const;

    // ---- fields ----
    uint8_t mCreatePlayerHeadsAreLoaded;
    uint8_t mSystemWasInitialized;
    uint8_t mSystemWasLoaded;
    uint8_t mShellWasLoaded;
    uint8_t mGameWasLoaded;
    uint8_t* mpReplayBuffer;  // game set, from the kit's allocator
    Vector3_tVector mMajorNight[RESOURCE_NIGHT_LIGHTS];
    Vector3_tVector mMinorNight[RESOURCE_NIGHT_LIGHTS];
    Vector3_tVector mNightLoc[RESOURCE_NIGHT_LIGHTS];
    RwTexDictionary* mpTextureDictionaries[RESOURCE_TEXDICTIONARIES];
    RpClump* mpModels[RESOURCE_MODELS];
    RtAnimAnimation* mpAnims[RESOURCE_ANIMS];
    RpDMorphAnimation* mpFaceAnims[RESOURCE_FACEANIMS];
    RpWorld* mpWorldBsp;
    int32_t mCrowdDataSize, mAnimDataSize;
    void* mpCrowdData;
    void* mpAnimData;
    uint8_t mLightLocationsValid;
    int32_t mNumberMainNightLights, mNumberMinorNightLights, mNumberNightFlareLocs;
    RwTextureCallBackRead mpOldTextureReadCallback;
    ClHead mHeads[RESOURCE_HEADS];
    int32_t mHeadCount;
    RwTexture* mpShellPortraits[RESOURCE_PORTRAITS];
    RwTexture* mpDefaultPortrait;  // "genericplayer" of the system dictionary
    RwTexture* mpSlotLoadingTexture;
    uint8_t* mpPortraitLoadMemory;
    uint32_t mPortraitSize;
    int32_t mPortraitDirFile;  // "portrait.dir", 0 when closed
    int32_t mShellPortraitCurrentSlot;
    char mPortraitQueuedNames[RESOURCE_PORTRAITS][32];
    int32_t mPortraitQueueDepth;
    ClMovie mMovies[RESOURCE_MOVIES];
    int32_t mSystemHeapIndex;  // -1 until MarkSystemHeapEnd
    RwRaster* mpDaySkyEnvMapRaster;
    RwRaster* mpNightSkyEnvMapRaster;
    _ZUDTextureExt mDaySkyEnvMapExtension;
    _ZUDTextureExt mNightSkyEnvMapExtension;
    RwTexture* mpSkyEnvMapTexture;
    tINIFile* DO_DefinitionFile;
    ClDynamicSky* mpSky;
    ClDynamicObjectFiles* mpDOFiles;
    ClLoaderTable mLoaderTable;
    RwTexDictionary* mpEditPlayerTexDict;
    ClHead mEditPlayerHead;

    static uint8_t mIsPortraitLoading;
    static ClResource* mpResourceToLoadSlot;

    // Stages of the resumable loaders and what they keep between calls.
    int32_t mSystemStage = 0;
    int32_t mShellStage = 0;
    int32_t mGameStage = 0;
    int32_t mhSetDirFile = 0;  // the archive a set's stage has open, 0 when none
    char mStadiumName[16] = {};
    // Items of the set under way that were stored or missing (the summary line).
    int32_t mSetLoaded = 0;
    int32_t mSetMissing = 0;
    int32_t mCreateHeadStage = 0;
    // Stadium loading's place (one load at a time).
    int32_t mStadiumStage = 0;
    int32_t mhStadiumDir = 0;
    int32_t mhStadiumDODir = 0;
    char mcStadiumCondition = 'd';
    int32_t mSkyStage = 0;
    int32_t mDOStage = 0;
    int32_t mDOEntriesStage = 0;
    int32_t mDOEntryCount = 0;
    uint8_t* mpHeadDataBuffer = nullptr;  // "headdata.bin" while the system set reads it
    uint32_t mHeadDataSize = 0;

private:
    // Reserves the first free head slot for "<stem>.dff" and queues its read; false when all 50
    // are taken.
    bool reserveHead(const char* pStem);
    // The game's players (side 0, then side 1, up to 25 each) sorted by head name; their count.
    int getPstats(Stats_tDBForm** apPlayers) const;
    void queueHeadTextures(Stats_tDBForm** apPlayers, int iPlayers);
    void queueHeadModels(Stats_tDBForm** apPlayers, int iPlayers);
    int processSetTable(const char* pszSet);
    void logMemory(int iLine) const;
    void popToSystemMark();
};

// The game's club enumeration as file stems (dictionary names in "teams.dir" and the team
// texture prefixes), and the uniform letters "halcde". Values outside the tables give "gen" and
// 'h' with a line.
const char* Resource_ClubStem(int iTeam);
char Resource_UniformLetter(int iUniform);
