#pragma once
// The persistent memory block ("Sticky RAM"): 917,504 bytes taken once at cold start, zeroed,
// and handed out front to back in named regions that live for the whole run. A game save is
// the block written whole; its first word is the checksum of the other bytes. The block never
// moves during a run, so owners keep plain pointers into it; nothing inside it may hold a host
// pointer, so a save written by one run loads into another run's block at another address.

#include <cstddef>
#include <cstdint>

constexpr uint32_t SaveGame_kStickyRamSize = 0xE0000;  // 917,504 bytes
constexpr uint32_t SaveGame_kStickyRamAlign = 64;
constexpr uint32_t SaveGame_kCRCSlice = 8192;  // checksum bytes per frame
constexpr uint32_t SaveGame_kCRCStart = 0xFFFFFFFFu;
// Added to the checksum register of every game save and options file (modulo 2^32).
constexpr uint32_t SaveGame_kCRCConstant = 0x5EB0A117u;

// Region sizes of the block, front to back, for the owners that reserve them in the cold
// start. The three database images (team, player + career pool, coaches) take the size of
// their disc files and lie between "Game Mode Ram" and the snapshots.
constexpr uint32_t SaveGame_kPregameSettingsSize = 300;
constexpr uint32_t SaveGame_kNewsSaveBufferSize = 40972;  // the season's news items
constexpr uint32_t SaveGame_kTourneyRecordSize = 11752;
constexpr uint32_t SaveGame_kSeasonRecordSize = 42488;
constexpr uint32_t SaveGame_kFranchiseRecordSize = 46424;  // the largest: "Game Mode Ram"
constexpr uint32_t SaveGame_kCareerPoolSize = 160000;      // after the player database image
constexpr uint32_t SaveGame_kFixedFrontSize = 87700;       // checksum to the end of "Game Mode Ram"

// Failure code of every card operation and of a load whose checksum does not match.
constexpr int SaveGame_kFailed = 77007;

// State of the current save, load or check.
struct _tSaveGameInfo
{
    int bReady;          // initial 1; cleared when a save starts
    int bDirty;          // unsaved changes exist
    int bCheckedCount;   // the more-than-25-saves notice was shown during this screen visit
    int bDone;           // current storage operation: 0 busy, 1 success, else an error code
    uint32_t iCRCPoint;  // byte offset the checksum has reached; 4 when it starts
    int bSaveAllowed;
    unsigned char* pBuf;  // image being checksummed, written or read
    uint32_t iSize;       // its length in bytes
    int iTimer;           // frames the progress dialog stays up at least
    int iNextScreen;      // screen to go to once the save question is answered
};

extern _tSaveGameInfo _SaveGameInfo;

// Where the block comes from: the active heap by default; tests place it themselves.
// Answers memory of u32Size bytes aligned to u32Align, or null.
using SaveGame_tBlockAllocFn = void* (*)(const char* pName, uint32_t u32Size, uint32_t u32Align);
void SaveGame_SetBlockAllocator(SaveGame_tBlockAllocFn fn);

// Cold start: takes and zeroes the block, reserves "Validation Header" and "Check Sum".
// Answers the block, or null when no memory was given.
unsigned char* SaveGame_Init();
// The next iSize bytes of the block. A reservation that would pass the block's end is an
// error of the data: it is reported and answers null, reserving nothing.
unsigned char* SaveGame_GetStickyRam(const char* pName, unsigned int iSize);
// The block and the bytes reserved so far (for the snapshot module and the tests).
unsigned char* SaveGame_GetStickyRamBase();
uint32_t SaveGame_GetStickyRamUsed();
void SaveGame_MakeDirty();
void SaveGame_MakeClean();

// Steps the checksum register over u32Length bytes (reflected CRC-32 table step, no
// inversion) and answers it; a length of 0 answers the register unchanged.
uint32_t _CrcChecker(uint32_t u32Register, const unsigned char* pBytes, uint32_t u32Length);
// The checksum word of a whole image: its bytes 4 onward, plus the constant.
uint32_t SaveGame_ComputeChecksum(const unsigned char* pImage, uint32_t u32Size);

// The checksum spread over frames, on _SaveGameInfo and the running register.
// Start: pBuf, iSize, iCRCPoint 4, register all ones.
void SaveGame_StartChecksum(unsigned char* pBuf, uint32_t u32Size);
// One slice of at most 8,192 bytes; answers 1 once iCRCPoint has reached iSize.
int SaveGame_ChecksumSlice();
// Stores the finished checksum word little-endian at offset 0 of pBuf (a save).
void SaveGame_StoreChecksum();
// Whether the finished checksum equals the word at offset 0 of pBuf (a load).
int SaveGame_ChecksumMatches();

// Loading a game save without risking the block: the save is read into a staging image of
// the block's size, its checksum checked a slice per frame, and only a matching image is
// copied over the block. Answers 1 when the read succeeded (the check then runs), else 0 with
// _SaveGameInfo.bDone = 77007. pfCheck, when given, looks at the staged image once its checksum
// matches and answers what in it is out of range (null when it is sound).
using SaveGame_tLoadCheck = const char* (*)(const unsigned char* pStaged);
int SaveGame_StartLoad(int iDevice, const char* pName, unsigned char* pStaging,
                       SaveGame_tLoadCheck pfCheck = nullptr);
// One step per frame: 0 while checking, 1 when the block now holds the save, 77007 when the
// read, the checksum or the check failed (the block untouched; a refused value is named in one
// line).
int SaveGame_LoadStep();
