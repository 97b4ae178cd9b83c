// The computer defence's choices before the ball is hit: the play-base table with the play
// mode and alignments per batter, and the pre-pitch assignments.

#include <cstring>

#include "platform/kernel/Diag.h"
#include "src/core/file/RwFileSys.h"
#include "src/fielding/Fielder.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/stats/GStats.h"

// Turns the game situation into the defence's set-up before the ball is hit. A table image is read
// once, checked and kept by pointer. Inning, outs and occupied bases then pick a record, the lead
// picks a column, and the two codes there give the play mode and the infield alignment, from which
// the outfield's follows. With no table adopted, the choice is OUT and NORMAL. A separate pass
// gives each fielder a set or hold assignment, and base holders keep their place when the
// alignment moves the others.
const char* const FIELDERAI_PLAYBASE_FILE_NAME = "PLAYBASE.BIN";

// Either empty or pointing into an image that passed the checks in FielderAI_AdoptPlayBase; the
// records are not copied, so that image must outlive their use.
FielderAI_tPlayBaseGuru _PlayBaseGuru = {nullptr, 0};
uint8_t FielderAI_ePlayMode = FIELDERAI_PLAYMODE_NULL;

namespace
{
// Larger than any table the generator writes; a bigger file is not a play-base table.
constexpr uint32_t _kMaxRecords = 4096;

// Null when the role has no player or the player has no fielder data, so callers need a single
// test.
Player_tPlayer* _Fielder(int iRole)
{
    Player_tPlayer* p = Player_applayer[iRole];
    return p != nullptr && p->pfielder != nullptr ? p : nullptr;
}

bool _RunnerOn(int iRole)
{
    return Player_GetState(Player_applayer[iRole]) != 0;
}

FielderAI_enumPlayBaseMode _GetModeFromData(const FielderAI_tPlayBase* pRecord, int iColumn)
{
    return pRecord == nullptr ? FIELDERAI_PLAYMODE_OUT
                              : FielderAI_ModeFromCode(pRecord->aMode[iColumn]);
}

Fielder_enumInfieldAlignment _GetAlignmentFromData(const FielderAI_tPlayBase* pRecord, int iColumn)
{
    return pRecord == nullptr ? FIELDER_INFIELDALIGNMENT_NORMAL
                              : FielderAI_AlignmentFromCode(pRecord->aPosition[iColumn]);
}
}  // namespace

// Clears the old table first, so a rejected image leaves none in use rather than the previous one.
// Returns 1 on success and 0 on failure.
int FielderAI_AdoptPlayBase(const uint8_t* pImage, uint32_t uiSize)
{
    FielderAI_ResetPlayBase();
    if (pImage == nullptr || uiSize < FIELDERAI_PLAYBASE_HEADER_SIZE)
    {
        DIAG("%s: %u bytes, shorter than its header", FIELDERAI_PLAYBASE_FILE_NAME, uiSize);
        return 0;
    }
    uint32_t uiCount = 0;
    // The count is little-endian in bytes 8 to 11; reading from the highest byte down gives the
    // same value on any host.
    for (int i = 3; i >= 0; --i)
    {
        uiCount = uiCount << 8 | pImage[8 + i];
    }
    // Computed in 64 bits, because a corrupt count could wrap a 32-bit product and pass the size
    // test.
    const uint64_t uNeeded =
        FIELDERAI_PLAYBASE_HEADER_SIZE + uint64_t(uiCount) * FIELDERAI_PLAYBASE_RECORD_SIZE;
    if (uiCount < FIELDERAI_PLAYBASE_RECORDS || uNeeded > uiSize)
    {
        DIAG("%s: %u records in %u bytes; %d records are needed", FIELDERAI_PLAYBASE_FILE_NAME,
             uiCount, uiSize, FIELDERAI_PLAYBASE_RECORDS);
        return 0;
    }
    _PlayBaseGuru.pRecords =
        reinterpret_cast<const FielderAI_tPlayBase*>(pImage + FIELDERAI_PLAYBASE_HEADER_SIZE);
    _PlayBaseGuru.uiRecordCnt = uiCount;
    return 1;
}

int FielderAI_InitPlayBaseData(int hDirFile)
{
    FielderAI_ResetPlayBase();
    const uint32_t uiSize = ClRwFileSys::getFileInDirSize(hDirFile, FIELDERAI_PLAYBASE_FILE_NAME);
    // Checked before the read, so a file of absurd size is never loaded.
    if (uiSize < FIELDERAI_PLAYBASE_HEADER_SIZE ||
        uiSize > FIELDERAI_PLAYBASE_HEADER_SIZE + _kMaxRecords * FIELDERAI_PLAYBASE_RECORD_SIZE)
    {
        DIAG("%s: missing or of unusable size (%u bytes)", FIELDERAI_PLAYBASE_FILE_NAME, uiSize);
        return 0;
    }
    // Kept for the rest of the program's life.
    const auto* pImage = static_cast<const uint8_t*>(
        ClRwFileSys::readAllocFileDir(hDirFile, FIELDERAI_PLAYBASE_FILE_NAME, "FielderPlayBaseDB"));
    if (pImage == nullptr)
    {
        DIAG("%s: read failed", FIELDERAI_PLAYBASE_FILE_NAME);
        return 0;
    }
    return FielderAI_AdoptPlayBase(pImage, uiSize);
}

void FielderAI_ResetPlayBase()
{
    _PlayBaseGuru = {nullptr, 0};
}

// Mixed-radix index from 0 to 239: ten innings, three outs, then one bit per base. Inning 3 with
// one out and runners on first and third gives 2 + 10 + 30 + 120 = 162. Extra innings past the
// tenth share its records.
int FielderAI_PlayBaseIndex(int iInning, int iOuts, bool bOnFirst, bool bOnSecond, bool bOnThird)
{
    const int iInningIndex = iInning < 1 ? 0 : iInning > 10 ? 9 : iInning - 1;
    const int iOutIndex = iOuts < 0 ? 0 : iOuts > 2 ? 2 : iOuts;
    return iInningIndex + 10 * iOutIndex + (bOnFirst ? 30 : 0) + (bOnSecond ? 60 : 0) +
           (bOnThird ? 120 : 0);
}

// Eight columns: 0 for a lead below -4, 1 for -4 to -2, 2 to 6 for -1 to 3 one by one, and 7 for 4
// or more. A tie lands in column 3.
int FielderAI_PlayBaseColumn(int iLead)
{
    if (iLead < -4)
    {
        return 0;
    }
    if (iLead <= -2)
    {
        return 1;
    }
    if (iLead >= 4)
    {
        return 7;
    }
    return iLead + 3;
}

// The second letter matters only after 'C', where it separates CUTOFFRUN from CORNERS.
FielderAI_enumPlayBaseMode FielderAI_ModeFromCode(const char aCode[2])
{
    switch (aCode[0])
    {
    case 'C': return aCode[1] == 'R' ? FIELDERAI_PLAYMODE_CUTOFFRUN : FIELDERAI_PLAYMODE_CORNERS;
    case 'D': return FIELDERAI_PLAYMODE_DOUBLEPLAY;
    case 'L': return FIELDERAI_PLAYMODE_LEAD;
    default: return FIELDERAI_PLAYMODE_OUT;
    }
}

// Only these four results can come from the table; BACK, LEFT, RIGHT and BUNT have no code here.
Fielder_enumInfieldAlignment FielderAI_AlignmentFromCode(const char aCode[2])
{
    switch (aCode[0])
    {
    case 'I': return FIELDER_INFIELDALIGNMENT_IN;
    case 'G': return FIELDER_INFIELDALIGNMENT_GUARDLINES;
    case 'D': return FIELDER_INFIELDALIGNMENT_DOUBLEPLAY;
    default: return FIELDER_INFIELDALIGNMENT_NORMAL;
    }
}

// The default cast needs both enums to number their shared alignments alike. The three named cases
// have no outfield counterpart, so a cast would run past the outfield table's five rows.
Fielder_enumOutfieldAlignment FielderAI_OutfieldAlignment(Fielder_enumInfieldAlignment eInfield)
{
    switch (eInfield)
    {
    case FIELDER_INFIELDALIGNMENT_DOUBLEPLAY: return FIELDER_OUTFIELDALIGNMENT_NORMAL;
    case FIELDER_INFIELDALIGNMENT_GUARDLINES: return FIELDER_OUTFIELDALIGNMENT_BACK;
    case FIELDER_INFIELDALIGNMENT_BUNT: return FIELDER_OUTFIELDALIGNMENT_IN;
    default: return static_cast<Fielder_enumOutfieldAlignment>(eInfield);
    }
}

void FielderAI_PositionInfielders()
{
    const int iIndex = FielderAI_PlayBaseIndex(
        Game_game.iInning, Game_game.iOuts, _RunnerOn(PLAYER_ROLE_RUNNERONFIRST),
        _RunnerOn(PLAYER_ROLE_RUNNERONSECOND), _RunnerOn(PLAYER_ROLE_RUNNERONTHIRD));
    const FielderAI_tPlayBase* pRecord =
        _PlayBaseGuru.pRecords != nullptr && uint32_t(iIndex) < _PlayBaseGuru.uiRecordCnt
            ? &_PlayBaseGuru.pRecords[iIndex]
            : nullptr;
    // The lead is taken for the side in the field, so the side at bat is swapped for its opponent.
    const auto eDefence = static_cast<GEvt_tSide>(
        Game_game.iSideAtBat == GEvt_HomeTeam ? GEvt_VisitTeam : GEvt_HomeTeam);
    const int iColumn = FielderAI_PlayBaseColumn(GStats_SideIsWinning(eDefence));
    FielderAI_ePlayMode = _GetModeFromData(pRecord, iColumn);
    Fielder_fielders.eInfieldAlignment = _GetAlignmentFromData(pRecord, iColumn);
    Fielder_fielders.eOutfieldAlignment =
        FielderAI_OutfieldAlignment(Fielder_fielders.eInfieldAlignment);
    // Must come last, since it reads the two alignments just stored.
    Fielder_PositionFieldersWithAlignment();
}

void FielderAI_ChooseFielderRotationsPreHit()
{
    const bool bOnFirst = _RunnerOn(PLAYER_ROLE_RUNNERONFIRST);
    const bool bOnSecond = _RunnerOn(PLAYER_ROLE_RUNNERONSECOND);
    const bool bOnThird = _RunnerOn(PLAYER_ROLE_RUNNERONTHIRD);
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* p = _Fielder(iRole);
        if (p == nullptr)
        {
            continue;
        }
        p->pfielder->iBehaviorSubState = 0;
        Fielder_enumAssignment eAssign = FIELDER_ASSIGNMENT_SET;
        // A runner on second makes both the third and second basemen hold, even with third base
        // empty.
        if (iRole == PLAYER_ROLE_THIRDBASE && (bOnThird || bOnSecond))
        {
            eAssign = FIELDER_ASSIGNMENT_HOLD_THIRD;
        }
        else if (iRole == PLAYER_ROLE_SECONDBASE && bOnSecond)
        {
            eAssign = FIELDER_ASSIGNMENT_HOLD_SECOND;
        }
        else if (iRole == PLAYER_ROLE_FIRSTBASE && bOnFirst)
        {
            eAssign = FIELDER_ASSIGNMENT_HOLD_FIRST;
        }
        Fielder_SetAssignment(p, eAssign);
    }
}
