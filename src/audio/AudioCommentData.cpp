// The commentary's clip data: the clip location table, the bank table and the name list read
// from the commentary archive at every game start, and the players' name records copied into
// the state record. The members are outside input: every offset, count and index is checked
// before use, and a bad member leaves the commentary silent for the game.

#include <bit>
#include <cstring>

#include "platform/kernel/Diag.h"

#include "src/audio/AudioCommentGuru.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
#include "src/core/util/Reloc.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"

// At each game start, _ProcessNameList opens the commentary archive and reads three members
// through _ReadMember: the name list, the clip table, then the bank table. Name records are looked
// up by player id and copied, with their comments, into arrays in _CommentaryGuru, while the clip
// and bank tables stay in memory and are used where they lie. The order matters: the copies must
// be made before the name list's memory is released, and the banks can only be checked once the
// number of clips is known. Offsets in the files remain offsets, so _BankClips adds the bank
// file's address when it is asked for a bank. If a member fails its checks, the table pointers and
// counts are cleared again.
static_assert(std::endian::native == std::endian::little, "the clip tables are read in place");

Aud_DirFileLocationInfo* CommentCalls = nullptr;
_tBankType* AudioComment_aBankInfo = nullptr;

// Entry n pairs the presence bit of comment type n with a mask of that bit and the ones above it.
// Counting the set bits under the second value gives the comment's position in a packed array, so
// the rows must stay in the order of the enum.
const _tCommentMask prCommentMasks[14] = {
    {0x8000, 0x8000}, {0x4000, 0xC000}, {0x2000, 0xE000}, {0x1000, 0xF000}, {0x0800, 0xF800},
    {0x0400, 0xFC00}, {0x0200, 0xFE00}, {0x0100, 0xFF00}, {0x0080, 0xFF80}, {0x0040, 0xFFC0},
    {0x0020, 0xFFE0}, {0x0010, 0xFFF0}, {0x0008, 0xFFF8}, {0x0004, 0xFFFC},
};

// Player ids come in two runs that are stored back to back: 0 to 1839 map to themselves, and 4000
// to 4027 have 2160 taken off, giving records 1840 to 1867.
const Aud_tCommentaryCommentRange ccRanges[2] = {{0, 1839, 0}, {4000, 4027, 2160}};

namespace
{

constexpr const char* kNameMember = "UniqueNameList.xml.bin";
constexpr const char* kClipMember = "CommentMacro.xml.bin";
constexpr const char* kBankMember = "CommentBank.xml.bin";
// Data begins after two header words. The second of them, at byte 4, tells _ReadMember where the
// relocation steps start.
constexpr uint32_t kPayload = 8;
constexpr uint32_t kNameRecordBytes = 16;

// The loaded bank table file (bank clip offsets are offsets in it).
uint8_t* _pBankFile = nullptr;
int _iNumClipLocations = 0;
int _iNumBanks = 0;

// Copying the bytes lets a word be read at an address that isn't aligned for it. There is no
// bounds check here, so callers must have checked the offset.
uint32_t _Word(const uint8_t* p)
{
    uint32_t u;
    std::memcpy(&u, p, 4);
    return u;
}

int16_t _Half(const uint8_t* p)
{
    int16_t s;
    std::memcpy(&s, p, 2);
    return s;
}

// A member read whole and relocated at address 0 (pointer words stay file offsets). Answers the
// file, or null (one line naming pszWho, the tables' owner). *puLimit is where the payload ends
// (the relocation steps begin).
uint8_t* _ReadMember(int hDir, const char* pszArchive, const char* pszName, const char* pszWho,
                     uint32_t* puSize, uint32_t* puLimit)
{
    const uint32_t uSize = ClRwFileSys::getFileInDirSize(hDir, pszName);
    auto* pFile = static_cast<uint8_t*>(ClRwFileSys::readAllocFileDir(hDir, pszName, "Audio"));
    if (pFile == nullptr || uSize < kPayload)
    {
        DIAG("%s: %s is missing or short in %s: no %s this game", pszWho, pszName, pszArchive,
             pszWho);
        return nullptr;
    }
    if (Bin2XML_SwizzleData(pFile, uSize, 0, pszName) == nullptr)
    {
        DIAG("%s: %s does not relocate: no %s this game", pszWho, pszName, pszWho);
        return nullptr;
    }
    // Zero here means that there are no relocation steps, in which case the payload runs to the
    // end of the file.
    const uint32_t uSteps = _Word(pFile + 4);
    *puSize = uSize;
    *puLimit = uSteps != 0 ? uSteps : uSize;
    return pFile;
}

// The result is false in every case, so that a checking function can report a fault and fail in
// one return statement.
bool _Bad(const char* pszName, const char* pszWhat, uint32_t uAt, const char* pszWho = "commentary")
{
    DIAG("%s: %s: %s (byte %u): no %s this game", pszWho, pszName, pszWhat, uAt, pszWho);
    return false;
}

// Records of 16 (names) or 8 (banks) bytes from uAt, up to the payload's end or the first array
// one of them points to, whichever is sooner. uPointerAt is the pointer word within a record,
// uMaxRecords the most that are read.
uint32_t _CountRecords(const uint8_t* pFile, uint32_t uAt, uint32_t uLimit, uint32_t uRecordBytes,
                       uint32_t uPointerAt, uint32_t uMaxRecords)
{
    uint32_t uEnd = uLimit;
    uint32_t uCount = 0;
    // The product is widened to 64 bits so that a large offset can't wrap round and pass. uEnd is
    // tested afresh on each pass because the body may have lowered it.
    while (uCount < uMaxRecords && uint64_t{uAt} + uint64_t{uRecordBytes} * (uCount + 1) <= uEnd)
    {
        const uint32_t uTarget = _Word(pFile + uAt + uRecordBytes * uCount + uPointerAt);
        ++uCount;
        // Only a target beyond the current record can end the table, so a null pointer or one
        // pointing backwards is ignored here. For example, take 16-byte records from byte 12 with
        // a limit of 200: if the first one points to 60, uEnd drops to 60, three records fit (12 +
        // 48 = 60) and a fourth is not read.
        if (uTarget >= uAt + uRecordBytes * uCount && uTarget < uEnd)
        {
            uEnd = uTarget;
        }
    }
    return uCount;
}

bool _LoadNameList(uint8_t* pFile, uint32_t uLimit, AudioComment_tPlayerSpecificComments* pList)
{
    // The payload must hold the root word, and its end must lie within the file. The second test
    // relies on uiFileSize having been filled in by _ReadMember beforehand.
    if (uLimit < kPayload + 4 || uLimit > pList->uiFileSize)
    {
        return _Bad(kNameMember, "no root", uLimit);
    }
    const uint32_t uRecords = _Word(pFile + kPayload);
    if (uRecords < kPayload + 4 || uRecords % 4 != 0 || uRecords >= uLimit)
    {
        return _Bad(kNameMember, "the records lie outside the file", kPayload);
    }
    const uint32_t uCount =
        _CountRecords(pFile, uRecords, uLimit, kNameRecordBytes, 12, AUDIOCOMMENT_NAME_RECORDS);
    if (uCount == 0)
    {
        return _Bad(kNameMember, "no player record", uRecords);
    }
    for (uint32_t i = 0; i < uCount; ++i)
    {
        const uint8_t* pRecord = pFile + uRecords + kNameRecordBytes * i;
        const uint32_t uComments = _Word(pRecord + 12);
        // One 16-bit clip index is stored for each bit set in the mask, so a mask of 0xA000 stands
        // for two comments and four bytes.
        const uint32_t uBytes = 2u * uint32_t(std::popcount(uint16_t(_Half(pRecord + 10))));
        const uint32_t uRecordsEnd = uRecords + kNameRecordBytes * uCount;
        // Comments must be aligned for 16-bit reads, start after the last record and end within
        // the payload. copyCommentIndicies later copies as many entries as the mask has bits
        // without looking at the file size, so it depends on this test.
        if (uComments != 0 && (uComments % 2 != 0 || uComments < uRecordsEnd ||
                               uint64_t{uComments} + uBytes > uLimit))
        {
            return _Bad(kNameMember, "packed comments outside the file",
                        uint32_t(pRecord - pFile) + 12);
        }
    }
    if (uCount < AUDIOCOMMENT_NAME_RECORDS)
    {
        DIAG("commentary: %s has %u player records; later player ids get record 0", kNameMember,
             uCount);
    }
    pList->pFile = pFile;
    pList->uiRecordsAt = uRecords;
    pList->uiNumRecords = uCount;
    return true;
}

// Checks a clip table that fills the whole payload, so the count is simply the number of full
// records that fit. The outputs are written only on success.
bool _CheckClipTable(uint8_t* pFile, uint32_t uLimit, const char* pszName, const char* pszWho,
                     Aud_DirFileLocationInfo** ppCalls, int* piCount)
{
    if (reinterpret_cast<uintptr_t>(pFile + kPayload) % alignof(Aud_DirFileLocationInfo) != 0)
    {
        return _Bad(pszName, "misaligned in memory", 0, pszWho);
    }
    const uint32_t uCount = (uLimit - kPayload) / sizeof(Aud_DirFileLocationInfo);
    // Banks name clips with signed 16-bit numbers, which go up to 32767, hence at most 32768
    // entries.
    if (uCount == 0 || uCount > 32768)
    {
        return _Bad(pszName, "no clips, or more than clip indices reach", uLimit, pszWho);
    }
    *ppCalls = reinterpret_cast<Aud_DirFileLocationInfo*>(pFile + kPayload);
    *piCount = int(uCount);
    return true;
}

bool _LoadClipTable(uint8_t* pFile, uint32_t uLimit)
{
    return _CheckClipTable(pFile, uLimit, kClipMember, "commentary", &CommentCalls,
                           &_iNumClipLocations);
}

// The bank table's banks, each bank's clips within the file and naming clips below iNumClips.
bool _CheckBankTable(uint8_t* pFile, uint32_t uLimit, const char* pszName, const char* pszWho,
                     int iNumClips, _tBankType** ppBanks, int* piCount)
{
    if (uLimit < kPayload + 8)
    {
        return _Bad(pszName, "no root", uLimit, pszWho);
    }
    const uint32_t uBanks = _Word(pFile + kPayload + 4);
    // This has to come before the range check below, which would reject an array starting at
    // uLimit. The pointer handed out has no bank behind it and must not be read; the count of 0
    // tells callers so.
    if (_Word(pFile + kPayload) == 0 && uBanks == uLimit)
    {
        // A table of no banks (the announcer's): its array starts where the payload ends.
        *ppBanks = reinterpret_cast<_tBankType*>(pFile + uBanks);
        *piCount = 0;
        return true;
    }
    if (uBanks < kPayload + 8 || uBanks % 4 != 0 || uBanks >= uLimit ||
        reinterpret_cast<uintptr_t>(pFile + uBanks) % alignof(_tBankType) != 0)
    {
        return _Bad(pszName, "the banks lie outside the file", kPayload + 4, pszWho);
    }
    const uint32_t uCount = _CountRecords(pFile, uBanks, uLimit, sizeof(_tBankType), 4, 32768);
    for (uint32_t b = 0; b < uCount; ++b)
    {
        const uint32_t uAt = uBanks + uint32_t(sizeof(_tBankType)) * b;
        const int iClips = _Half(pFile + uAt);
        const uint32_t uClips = _Word(pFile + uAt + 4);
        // Each clip entry takes four bytes, so a bank of three clips at byte 40 needs the payload
        // to reach byte 52. A bank without clips may hold any pointer, since it is not followed.
        if (iClips < 0 || (iClips > 0 && (uClips < kPayload || uClips % 2 != 0 ||
                                          uint64_t{uClips} + 4ull * uint64_t(iClips) > uLimit)))
        {
            return _Bad(pszName, "a bank's clips lie outside the file", uAt, pszWho);
        }
        for (int c = 0; c < iClips; ++c)
        {
            // The clip number is the second half of the four-byte entry. Checking it here for each
            // entry means that a number taken from a bank is a valid index into the clip table it
            // was checked against.
            const int iClip = _Half(pFile + uClips + 4 * uint32_t(c) + 2);
            if (iClip < 0 || iClip >= iNumClips)
            {
                return _Bad(pszName, "a bank names a clip outside the clip table",
                            uClips + 4 * uint32_t(c) + 2, pszWho);
            }
        }
    }
    *ppBanks = reinterpret_cast<_tBankType*>(pFile + uBanks);
    *piCount = int(uCount);
    return true;
}

bool _LoadBankTable(uint8_t* pFile, uint32_t uLimit)
{
    if (!_CheckBankTable(pFile, uLimit, kBankMember, "commentary", _iNumClipLocations,
                         &AudioComment_aBankInfo, &_iNumBanks))
    {
        return false;
    }
    // Kept because the banks hold file offsets, and _BankClips needs the start of the file to turn
    // them into addresses.
    _pBankFile = pFile;
    return true;
}

// Stands for a player without names: the five name clips are -1, and the empty mask makes every
// other lookup answer -1 too.
const AudioComment_tPlayerSpecificFixed kNoNames = {-1, -1, -1, -1, -1, 0, nullptr};

// Copies each record's comments through one running pointer; a list that overflows says so once.
void _Copy(AudioComment_tPlayerSpecificFixed* pRecord, int16_t** ppNext, const int16_t* pEnd,
           bool* pbFull, const char* pszList)
{
    if (!pRecord->copyCommentIndicies(ppNext, pEnd) && !*pbFull)
    {
        *pbFull = true;
        DIAG("commentary: the %s players' comments overflow their list; the rest keep none",
             pszList);
    }
}

// Fills one team's records by roster slot. The players share the array aVariables: each one's
// comments go in right behind those of the player before, and pEnd marks where the room ends.
void _CopyTeam(const AudioComment_tPlayerSpecificComments& list, const Team_tTeam* pTeam,
               AudioComment_tPlayerSpecificFixed* aRecords, int16_t* aVariables,
               const char* pszSide)
{
    if (pTeam == nullptr)
    {
        return;
    }
    int iPlayers = pTeam->iRosterSize;
    if (iPlayers > AUDIOCOMMENT_TEAM_NAMES)
    {
        DIAG("commentary: the %s roster has %d players; the first %d are named", pszSide, iPlayers,
             AUDIOCOMMENT_TEAM_NAMES);
        iPlayers = AUDIOCOMMENT_TEAM_NAMES;
    }
    int16_t* pNext = aVariables;
    const int16_t* pEnd = aVariables + AUDIOCOMMENT_TEAM_VARIABLES;
    bool bFull = false;
    for (int i = 0; i < iPlayers; ++i)
    {
        const Player_tPlayer* pPlayer = pTeam->applayerRoster[i];
        if (pPlayer == nullptr || pPlayer->pstats == nullptr)
        {
            // The slot is still filled, so that records and roster slots keep the same numbering.
            aRecords[i] = kNoNames;
            continue;
        }
        // At this point the record's comment pointer still leads into the name list file. The
        // _Copy call that follows moves it to the team's own array, and must come before that file
        // is released.
        aRecords[i] = list[pPlayer->pstats->s16GENERAL_ID];
        _Copy(&aRecords[i], &pNext, pEnd, &bFull, pszSide);
    }
}

// Does for the home run derby what _CopyTeam does for a team, except that the players come from
// BLC_GetHrDerbyParticipant and share a single list.
void _CopyContestants(const AudioComment_tPlayerSpecificComments& list)
{
    int16_t* pNext = _CommentaryGuru.s16BLCNameVariableList;
    const int16_t* pEnd = pNext + AUDIOCOMMENT_BLC_VARIABLES;
    bool bFull = false;
    for (int i = 0; i < AUDIOCOMMENT_BLC_CONTESTANTS; ++i)
    {
        const Stats_tDBForm* pStats = BLC_GetHrDerbyParticipant(i);
        if (pStats == nullptr)
        {
            continue;
        }
        _CommentaryGuru.aBLCNameList[i] = list[pStats->s16GENERAL_ID];
        _Copy(&_CommentaryGuru.aBLCNameList[i], &pNext, pEnd, &bFull, "challenge");
    }
}

}  // namespace

// Answers the clip index for a kind of comment, or -1 if the player has none. The five names have
// fields of their own; the other kinds are looked up in the packed array through the mask.
int16_t AudioComment_tPlayerSpecificFixed::getCommentIndex(enumPlayerSpecificComment epsType) const
{
    switch (epsType)
    {
    case epsFullName: return s16FullName;
    case epsLastName: return s16LastName;
    case epsLastNameHI: return s16LastNameHI;
    case epsPAName: return s16PAName;
    case epsPANameHI: return s16PANameHI;
    default: break;
    }
    if (epsType >= 14 || ps16Comments == nullptr ||
        (u16CommentMask & prCommentMasks[epsType].u16Bit) == 0)
    {
        return -1;
    }
    // The number of set bits down to and including this type's is its place in the array, counted
    // from 1. With a mask of 0xA000, type 2 keeps both bits under 0xE000 and reads entry 1, type 0
    // reads entry 0, and type 1 was already turned away because its bit is clear.
    const int n = std::popcount(uint16_t(u16CommentMask & prCommentMasks[epsType].u16Mask));
    return ps16Comments[n - 1];
}

// Uses up a comment, so that getCommentIndex answers -1 for it from then on. Answers 0 when the
// entry was cleared and -1 when there was none. Names can't be cleared.
int AudioComment_tPlayerSpecificFixed::clearCommentIndex(enumPlayerSpecificComment epsType)
{
    if (epsType >= epsFullName || ps16Comments == nullptr ||
        (u16CommentMask & prCommentMasks[epsType].u16Bit) == 0)
    {
        return -1;
    }
    const int n = std::popcount(uint16_t(u16CommentMask & prCommentMasks[epsType].u16Mask));
    // The mask bit stays set on purpose: removing it would shift the positions of the comments
    // after this one.
    ps16Comments[n - 1] = -1;
    return 0;
}

// Moves the comments out of the name list file to *pTarget and points the record at the copy.
// Answers 0 only when they don't fit before pEnd; a record without comments counts as success and
// takes no room.
int AudioComment_tPlayerSpecificFixed::copyCommentIndicies(int16_t** pTarget, const int16_t* pEnd)
{
    if (ps16Comments == nullptr || pTarget == nullptr || *pTarget == nullptr)
    {
        return 1;
    }
    const int n = std::popcount(u16CommentMask);
    if (pEnd - *pTarget < n)
    {
        // The old pointer leads into the name list, which _ProcessNameList releases after copying,
        // so it must not survive a failed copy. *pTarget is left where it was, and the names in
        // the record remain usable.
        ps16Comments = nullptr;
        return 0;
    }
    int16_t* pCopy = *pTarget;
    std::memcpy(pCopy, ps16Comments, sizeof(int16_t) * size_t(n));
    *pTarget += n;
    ps16Comments = pCopy;
    return 1;
}

// Builds a record for a player id from the raw file bytes. The comment pointer in the result leads
// into the file, so it is valid only as long as the file is loaded.
AudioComment_tPlayerSpecificFixed AudioComment_tPlayerSpecificComments::operator[](int iIndex) const
{
    // An id outside both ranges, such as 2000 or a negative one, ends up with record 0, as does
    // one that maps past the last record read.
    uint32_t uRecord = 0;
    for (const Aud_tCommentaryCommentRange& r : ccRanges)
    {
        if (iIndex >= r.u16Start && iIndex <= r.u16End)
        {
            uRecord = uint32_t(iIndex - r.s16Offset);
            break;
        }
    }
    if (uRecord >= uiNumRecords)
    {
        uRecord = 0;
    }
    const uint8_t* p = pFile + uiRecordsAt + kNameRecordBytes * uRecord;
    AudioComment_tPlayerSpecificFixed out;
    out.s16FullName = _Half(p);
    out.s16LastName = _Half(p + 2);
    out.s16LastNameHI = _Half(p + 4);
    out.s16PAName = _Half(p + 6);
    out.s16PANameHI = _Half(p + 8);
    out.u16CommentMask = uint16_t(_Half(p + 10));
    const uint32_t uComments = _Word(p + 12);
    out.ps16Comments = uComments != 0 ? reinterpret_cast<int16_t*>(pFile + uComments) : nullptr;
    return out;
}

int AudioComment_NumClipLocations()
{
    return _iNumClipLocations;
}

int AudioComment_NumBanks()
{
    return _iNumBanks;
}

// Answers a bank's first clip entry, or null if the tables aren't loaded, the number is out of
// range or the bank is empty. It works only for the commentary's own banks, since the offset is
// taken from _pBankFile.
_ClipDiskInfoType* _BankClips(int iBank)
{
    if (AudioComment_aBankInfo == nullptr || iBank < 0 || iBank >= _iNumBanks ||
        AudioComment_aBankInfo[iBank].iNumClips <= 0)
    {
        return nullptr;
    }
    return reinterpret_cast<_ClipDiskInfoType*>(_pBankFile +
                                                AudioComment_aBankInfo[iBank].tClipDiskInfo);
}

// Pointers and counts are cleared together, so that _BankClips and the count functions agree that
// nothing is loaded.
void _ForgetCommentTables()
{
    CommentCalls = nullptr;
    AudioComment_aBankInfo = nullptr;
    _pBankFile = nullptr;
    _iNumClipLocations = 0;
    _iNumBanks = 0;
}

int _ProcessNameList()
{
    _CommentaryGuru.SubGuru = AudioComment_SubGuruType{};
    // Done before anything can fail, so that an archive that won't open doesn't leave the last
    // game's tables in use.
    _ForgetCommentTables();
    const int hDir = ClRwFileSys::openDirFile(AUDIOCOMMENT_DIR_FILE, 0, 0);
    if (hDir == 0)
    {
        DIAG("commentary: cannot open %s: no commentary this game", AUDIOCOMMENT_DIR_FILE);
        return 0;
    }
    // Everything read from here to the matching pop is released by it. The clip and bank tables
    // are read after the pop because they have to last.
    Mem_PushHeapFunc();
    AudioComment_tPlayerSpecificComments list{};
    uint32_t uLimit = 0;
    uint8_t* pNames = _ReadMember(hDir, AUDIOCOMMENT_DIR_FILE, kNameMember, "commentary",
                                  &list.uiFileSize, &uLimit);
    // The list object only describes the loaded file. Once the heap is popped its record count can
    // still be printed, but it must not be indexed any more.
    bool bOk = pNames != nullptr && _LoadNameList(pNames, uLimit, &list);
    if (bOk)
    {
        if (Game_game.psettings != nullptr &&
            Game_game.psettings->iMode == PRDB_GAMEMODE_HOMERUNDERBY)
        {
            _CopyContestants(list);
        }
        else
        {
            _CopyTeam(list, Team_pteamHome, _CommentaryGuru.aHomeNameList,
                      _CommentaryGuru.s16HomeNameVariableList, "home");
            _CopyTeam(list, Team_pteamAway, _CommentaryGuru.aAwayNameList,
                      _CommentaryGuru.s16AwayNameVariableList, "away");
        }
    }
    // Only the copies stay: the name list goes with the heap mark.
    Mem_PopHeapFunc(0);
    uint32_t uSize = 0;
    if (bOk)
    {
        uint8_t* pClips =
            _ReadMember(hDir, AUDIOCOMMENT_DIR_FILE, kClipMember, "commentary", &uSize, &uLimit);
        bOk = pClips != nullptr && _LoadClipTable(pClips, uLimit);
    }
    if (bOk)
    {
        uint8_t* pBanks =
            _ReadMember(hDir, AUDIOCOMMENT_DIR_FILE, kBankMember, "commentary", &uSize, &uLimit);
        // Needs _iNumClipLocations from the clip table step above, as each clip number in the
        // banks is checked against it.
        bOk = pBanks != nullptr && _LoadBankTable(pBanks, uLimit);
    }
    ClRwFileSys::closeDirFile(hDir, 0);
    if (!bOk)
    {
        // The clip table may already be in place when the banks fail, so both are dropped. Name
        // records copied earlier are not undone.
        _ForgetCommentTables();
        return 0;
    }
    DIAG("commentary: %u player records, %d clips, %d banks", list.uiNumRecords, _iNumClipLocations,
         _iNumBanks);
    return 1;
}

// Reads a clip table from an archive the caller has opened, with the same checks as the
// commentary's own but without touching CommentCalls. On failure it answers null with a count of
// 0. The directory is left open.
Aud_DirFileLocationInfo* AudioComment_ReadClipTable(int hDir, const char* pszArchive,
                                                    const char* pszMember, const char* pszWho,
                                                    int* piCount)
{
    *piCount = 0;
    uint32_t uSize = 0;
    uint32_t uLimit = 0;
    uint8_t* pFile = _ReadMember(hDir, pszArchive, pszMember, pszWho, &uSize, &uLimit);
    Aud_DirFileLocationInfo* pCalls = nullptr;
    if (pFile == nullptr || !_CheckClipTable(pFile, uLimit, pszMember, pszWho, &pCalls, piCount))
    {
        *piCount = 0;
        return nullptr;
    }
    return pCalls;
}

// Counterpart for banks. iNumClips should be the count from the clip table these banks refer to,
// so that table has to be read first. An empty table gives a pointer with a count of 0, whereas a
// failure gives null.
_tBankType* AudioComment_ReadBankTable(int hDir, const char* pszArchive, const char* pszMember,
                                       const char* pszWho, int iNumClips, int* piCount)
{
    *piCount = 0;
    uint32_t uSize = 0;
    uint32_t uLimit = 0;
    uint8_t* pFile = _ReadMember(hDir, pszArchive, pszMember, pszWho, &uSize, &uLimit);
    _tBankType* pBanks = nullptr;
    if (pFile == nullptr ||
        !_CheckBankTable(pFile, uLimit, pszMember, pszWho, iNumClips, &pBanks, piCount))
    {
        *piCount = 0;
        return nullptr;
    }
    return pBanks;
}

AudioComment_tPlayerSpecificFixed* AudioComment_GetHomeTeamNameList()
{
    return _CommentaryGuru.aHomeNameList;
}

AudioComment_tPlayerSpecificFixed* AudioComment_GetAwayTeamNameList()
{
    return _CommentaryGuru.aAwayNameList;
}

AudioComment_tPlayerSpecificFixed* AudioComment_GetBLCTeamNameList()
{
    return _CommentaryGuru.aBLCNameList;
}

// The player is not looked at, so the answer is the same for everyone: 1 only while
// Franchise_IsFirstYear holds and the league is not fictional. When it is 0, _BatterRecord finds
// no record and _colorDouble stays silent.
int _DecideCanPlayPlayerSpecific(Player_tPlayer*)
{
    return Franchise_IsFirstYear() && !Season_IsFictionalLeague() ? 1 : 0;
}
