// Ball, strike, walk and strike-out play-by-play: the umpire's call said at the length the pitch
// sequence chose (the count, where the pitch went, or the pitch by location and type with the
// at-bat's first pitches and the batter's swing), the on-deck batter at three balls, and the
// ball-four and third-strike calls that weigh the game situation.

#include <algorithm>
#include <array>
#include <initializer_list>

#include "src/anim/Char.h"
#include "src/anim/MotionEnums.h"
#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"

namespace
{

// Half the time and a third of the time, as every pitch call draws them.
constexpr int _kHalf = 0x3FFFFFFF;
// It takes the draw to span 0 to 0x7FFFFFFF: three times this value is 0x7FFFFFFE.
constexpr int _kThird = 0x2AAAAAAA;
// The swinging-strike location banks take a little more than half the draws.
constexpr int _kLocationDraw = 0x40000000;

// Balls and walks go out under this type too, because _Say and the name helpers all pass it.
constexpr AudioComment_enumCommentType _kType = AudioComment_kStrikeComment;

bool _SequenceIn(std::initializer_list<_tPitchSequenceEnum> sequences)
{
    return std::find(sequences.begin(), sequences.end(), _CommentaryGuru.eCurrentPitchSequence) !=
           sequences.end();
}

// The short, medium and long lists have no name in common. A sequence in none of them leaves an
// ordinary pitch without a call, because both entry points return once _LongSequence fails as
// well.
bool _ShortSequence()
{
    return _SequenceIn({_kStandToStrikeShort, _kPitchToStrikeShort, _kStrikeShortToColor,
                        _kStrikeOutShortToColor, _kComeToStrikeShort});
}

bool _MediumSequence()
{
    return _SequenceIn(
        {_kStandToStrikeMed, _kPitchToStrikeMed, _kStrikeMedToColor, _kComeToStrikeMed});
}

bool _LongSequence()
{
    return _SequenceIn({_kStandToStrikeLong, _kPitchToStrikeLong, _kStrikeLongToCount,
                        _kStandToStrikeOut, _kPitchToStrikeOut});
}

// The passed-ball or throwing-error commentary has the floor.
bool _OtherCallHasTheFloor()
{
    return _CommentaryGuru.eCurrentSequence == CommentarySequence_kPassedBall ||
           _CommentaryGuru.bThrowingError != 0;
}

// Bank 0 is the tables' mark for silence, so a looked-up bank can be passed in without a test.
void _Say(int iBank)
{
    if (iBank > 0)
    {
        _playBank(iBank, _kType, 0.0f);
    }
}

// The bank behind the player's name; nothing without the player.
void _SayAfterName(int iBank, Player_tPlayer* pPlayer)
{
    // A negative result from _getPlayerName drops the whole call, so the phrase is not played
    // without the name it is stitched to.
    const int iName = _getPlayerName(pPlayer);
    if (iName >= 0)
    {
        _playBankIndexStiched(iBank, iName, _kType, 0.0f);
    }
}

void _SayAfterRoleName(int iBank, int iRole)
{
    _SayAfterName(iBank, Player_applayer[iRole]);
}

int _BatterMotion()
{
    const Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    return pBatter != nullptr && pBatter->pcharacter != nullptr ? int(pBatter->pcharacter->eMotion)
                                                                : -1;
}

bool _PitchOut()
{
    return Team_pteamDefense != nullptr && Team_pteamDefense->pitcher.boolPitchOut != 0;
}

int _GameLength()
{
    return Game_game.psettings != nullptr ? Game_game.psettings->iGameLength : 9;
}

// A null team counts as the visitors, so callers that need a real side test the pointer first.
GEvt_tSide _Side(const Team_tTeam* pTeam)
{
    return pTeam != nullptr && pTeam->boolHomeTeam ? GEvt_HomeTeam : GEvt_VisitTeam;
}

// The batting side's runs minus the fielding side's.
int _Lead()
{
    if (Team_pteamOffense == nullptr || Team_pteamDefense == nullptr)
    {
        return 0;
    }
    return GStats_GetTheScore(_Side(Team_pteamOffense)) -
           GStats_GetTheScore(_Side(Team_pteamDefense));
}

// The batting side's line-score row for the current inning.
GStats_tInningStats _InningLine()
{
    GStats_tInningStats line{};
    if (Team_pteamOffense != nullptr)
    {
        GStats_GetLineScore(&line, GStats_GetTeamStatsPtr(_Side(Team_pteamOffense)),
                            Game_game.iInning);
    }
    return line;
}

int _PitchType()
{
    return Aud_tCommentary.iLastPitchType;
}

GStats_tPlayerStatGatherInfo* _GameRecord(int iSide, const Stats_tDBForm* pStats)
{
    if (pStats == nullptr || (iSide != GEvt_VisitTeam && iSide != GEvt_HomeTeam))
    {
        return nullptr;
    }
    return GStats_GetPlayerGameStats(GEvt_tSide(iSide), pStats);
}

// The game record of the player in a role (null for an empty role or no record).
GStats_tPlayerStatGatherInfo* _RoleRecord(int iRole)
{
    const Player_tPlayer* pPlayer = Player_applayer[iRole];
    if (pPlayer == nullptr || pPlayer->pteam == nullptr)
    {
        return nullptr;
    }
    return _GameRecord(_Side(pPlayer->pteam), pPlayer->pstats);
}

// Cells run row by row from 0 to 80 and the zone is the middle 3 x 3: cell 30 is row 3, column 3
// and counts; cell 33 is row 3, column 6 and does not.
bool _InStrikeZone9(int iCell)
{
    const int iRow = iCell / 9;
    const int iColumn = iCell % 9;
    return iRow >= 3 && iRow <= 5 && iColumn >= 3 && iColumn <= 5;
}

// ---- Ball tables ----

struct _tBlock
{
    int iFirst;    // the fastball's bank; 0: no block
    int iGeneric;  // said without the pitch type
};

// Long ball calls by aimed 9 x 9 cell (the strike cells have none).
constexpr std::array<_tBlock, 81> _aBallBlocks = []
{
    struct Row
    {
        std::initializer_list<int> cells;
        _tBlock block;
    };
    const Row rows[] = {
        {{0, 1, 2, 9, 18}, {503, 515}},
        {{3, 4, 5}, {516, 528}},
        {{6, 7, 8, 17, 26}, {529, 543}},
        {{10, 11, 19}, {395, 409}},
        {{12, 13, 14}, {410, 422}},
        {{15, 16, 25}, {423, 435}},
        {{20, 21, 29}, {291, 303}},
        {{22}, {304, 316}},
        {{23, 24, 33}, {317, 329}},
        {{27, 36, 45}, {596, 608}},
        {{28, 37, 46}, {488, 502}},
        {{34, 43, 52}, {436, 448}},
        {{35, 44, 53}, {544, 556}},
        {{38}, {382, 394}},
        {{42}, {330, 342}},
        {{47, 56, 57}, {369, 381}},
        {{51, 59, 60}, {343, 355}},
        {{58}, {356, 368}},
        {{54, 63, 72, 73, 74}, {583, 595}},
        {{55, 64, 65}, {475, 487}},
        {{61, 69, 70}, {449, 461}},
        {{62, 71, 78, 79, 80}, {557, 569}},
        {{66, 67, 68}, {462, 474}},
        {{75, 76, 77}, {570, 582}},
    };
    // Starts as all {0, 0}. The nine zone cells (30 to 32, 39 to 41, 48 to 50) appear in no row
    // and keep that value, which Aud_CommentaryBall reads as no location call.
    std::array<_tBlock, 81> a{};
    for (const Row& row : rows)
    {
        for (const int iCell : row.cells)
        {
            a[size_t(iCell)] = row.block;
        }
    }
    return a;
}();

// By batter-view 5 x 5 cell (0: nothing).
constexpr int _aiFirstPitchBall[25] = {
    276, 276, 277, 278, 278,  // row 0
    276, 0,   0,   0,   278,  // row 1
    283, 0,   0,   0,   279,  // row 2
    282, 0,   0,   0,   280,  // row 3
    282, 282, 281, 280, 280,  // row 4
};
constexpr int _aiMediumBall[25] = {
    2596, 2594, 2594, 2594, 2603,  // row 0
    2596, 0,    0,    0,    2603,  // row 1
    2596, 0,    0,    0,    2603,  // row 2
    2596, 0,    0,    0,    2603,  // row 3
    2596, 2601, 2601, 2601, 2603,  // row 4
};
// By balls 1..3.
constexpr int _aiShortBall[4] = {0, 1055, 1059, 1060};

constexpr int _kBankBallAfterSkippedIntro = 2610;
constexpr int _kBankSecondPitchBallTwo = 284;
constexpr int _kBankThirdPitchBallThree = 290;
constexpr int _kBankCheckedSwingBall = 2079;

// ---- Strike tables ----

// By strikes 1..2.
constexpr int _aiShortStrike[3] = {0, 1061, 1062};
// By batter-view strike cell (0: the short call instead).
constexpr int _aiMediumStrike[25] = {
    2578, 2578, 2573, 2590, 2590,  // row 0
    2578, 0,    0,    0,    2590,  // row 1
    2580, 0,    2592, 0,    2588,  // row 2
    2582, 0,    0,    0,    2586,  // row 3
    2582, 2582, 2584, 2586, 2586,  // row 4
};
// Called strikes by batter-view strike cell.
constexpr _tBlock _aCalledStrikeBlocks[25] = {
    {25, 37},   {38, 50},   {38, 50},   {38, 50},  {51, 63},  // row 0
    {120, 136}, {25, 37},   {38, 50},   {51, 63},  {64, 76},  // row 1
    {120, 136}, {120, 136}, {137, 149}, {64, 76},  {64, 76},  // row 2
    {120, 136}, {105, 119}, {90, 104},  {77, 89},  {64, 76},  // row 3
    {105, 119}, {90, 104},  {90, 104},  {90, 104}, {77, 89},  // row 4
};

constexpr int _kBankSwungAfterSkippedIntro = 2612;
constexpr int _kBankTakenAfterSkippedIntro = 2611;
constexpr int _kBankFirstPitchCalled = 24;
constexpr int _kBankFirstPitchCalledBlock = 12;
constexpr int _kBankCalledAfterTwoTaken = 10;
constexpr int _kBankCheckedSwingStrike = 2074;
constexpr int _kBankFirstPitchSwung = 162;
constexpr int _kBankFirstPitchSwungBlock = 150;
constexpr int _kBankSwungAfterTwoSwung = 164;
constexpr int _kBankLateOnFastball = 167;
constexpr int _kBankLate = 168;
constexpr int _kBankEarly = 169;
constexpr int _kBankWayHigh = 170;
constexpr int _kBankWayLow = 171;

enum _eSwingGroup
{
    _kSwingZone,    // a strike cell off the centre: the short call
    _kSwingCentre,  // 40
    _kSwingRing,    // around the zone
    _kSwingBorder,  // rows 0 and 8, columns 0 and 8
};

// Cell 40 also satisfies _InStrikeZone9, so the centre is tested first; otherwise it would get the
// short call instead of its own banks. The cell must be 0 to 80, which the caller has checked.
_eSwingGroup _SwingGroup(int iCell)
{
    const int iRow = iCell / 9;
    const int iColumn = iCell % 9;
    if (iRow == 0 || iRow == 8 || iColumn == 0 || iColumn == 8)
    {
        return _kSwingBorder;
    }
    if (iCell == 40)
    {
        return _kSwingCentre;
    }
    return _InStrikeZone9(iCell) ? _kSwingZone : _kSwingRing;
}

// The border's location bank; 0 for cell 3, which has none.
int _BorderBank(int iCell)
{
    // Columns are tested before rows, so the corners take the side banks: cell 8 gives 218 and
    // cell 72 gives 217. The caller passes border cells, so whatever is left at the end is row 0.
    if (iCell % 9 == 8)
    {
        return 218;
    }
    if (iCell % 9 == 0)
    {
        return 217;
    }
    if (iCell / 9 == 8)
    {
        return 216;
    }
    return iCell == 3 ? 0 : 215;
}

// ---- Short and medium calls ----

void _CommnetaryBallShort()
{
    const int iBalls = Game_game.iBalls;
    if (iBalls >= 1 && iBalls <= 3)
    {
        _Say(_aiShortBall[iBalls]);
    }
}

void _CommnetaryBallMed(int iCell)
{
    if (iCell >= 0 && iCell < 25)
    {
        _Say(_aiMediumBall[iCell]);
    }
}

void _CommnetaryStrikeShort()
{
    const int iStrikes = tPitchRecord.iNumStrikes;
    if (iStrikes >= 1 && iStrikes <= 2)
    {
        _Say(_aiShortStrike[iStrikes]);
    }
}

void _CommnetaryStrikeMed()
{
    const int iCell = _ColorStrikePitchLocation(Game_game.iStrikeLocation);
    const int iBank = iCell >= 0 ? _aiMediumStrike[iCell] : 0;
    // Reached with no cell, or with one of the eight zero cells around the centre, such as cell 6.
    // The centre itself, cell 12, has bank 2592.
    if (iBank == 0)
    {
        _CommnetaryStrikeShort();
        return;
    }
    _Say(iBank);
}

int _FirstPitchResult()
{
    // Pitches are numbered from 1, so slot 1 holds the first pitch of the at-bat.
    return tPitchRecord.iPitchResults[1];
}

// ---- Long calls ----

void _CommentaryNoSwingStrike(int, int*)
{
    // The first pitch, a second taken strike in a row and a checked swing each end the call before
    // the location is looked at. Two pitches both taken for strikes give 2 and 2 with a called
    // first result, so bank 10 is said.
    if (tPitchRecord.iNumPitchs == 1 && tPitchRecord.iNumStrikes == 1)
    {
        _Say(_AudioRand() < _kHalf ? _kBankFirstPitchCalled
                                   : _PitchTypeBank(_kBankFirstPitchCalledBlock,
                                                    _kBankFirstPitchCalledBlock, _PitchType()));
        return;
    }
    if (tPitchRecord.iNumPitchs == 2 && tPitchRecord.iNumStrikes == 2 &&
        _FirstPitchResult() == BATTER_PITCHHISTORY_CALLED_STRIKE)
    {
        _Say(_kBankCalledAfterTwoTaken);
        return;
    }
    if (_BatterMotion() == Mot_motion_B_SwingCheck)
    {
        _Say(_kBankCheckedSwingStrike);
        return;
    }
    const int r = _AudioRand();
    const int iCell = _ColorStrikePitchLocation(Game_game.iStrikeLocation);
    if (iCell < 0)
    {
        return;
    }
    // The table has banks for all 25 cells, so no zero test is needed. The centre, cell 12, gives
    // the generic bank 149 or the block that starts at 137.
    const _tBlock& block = _aCalledStrikeBlocks[iCell];
    _Say(r < _kHalf ? block.iGeneric : _PitchTypeBank(block.iFirst, block.iGeneric, _PitchType()));
}

void _CommentarySwingStrike(int, int*)
{
    // One draw serves the whole call. With r = 0x30000000 a late swing misses its one-in-three
    // remark; unless the swing was also early, way too high or way too low, the same r is then
    // below 0x40000000 and picks the location bank for a centre, ring or border cell.
    const int r = _AudioRand();
    if (tPitchRecord.iNumPitchs == 1 && tPitchRecord.iNumStrikes == 1)
    {
        _Say(r < _kHalf
                 ? _kBankFirstPitchSwung
                 : _PitchTypeBank(_kBankFirstPitchSwungBlock, _kBankFirstPitchSwung, _PitchType()));
        return;
    }
    if (tPitchRecord.iNumPitchs == 2 && tPitchRecord.iNumStrikes == 2 &&
        _FirstPitchResult() == BATTER_PITCHHISTORY_SWINGING_STRIKE)
    {
        _Say(_kBankSwungAfterTwoSwung);
        return;
    }
    const Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pBatter != nullptr && pBatter->pbatter != nullptr)
    {
        const Batter_tSwingCritique& critique = pBatter->pbatter->swingcritique;
        if (critique.boolTooLate && r < _kThird)
        {
            _Say(_PitchType() == 0 ? _kBankLateOnFastball : _kBankLate);
            return;
        }
        if (critique.boolTooEarly && r < _kThird)
        {
            _Say(_kBankEarly);
            return;
        }
        if (critique.boolWayTooHigh)
        {
            _Say(_kBankWayHigh);
            return;
        }
        if (critique.boolWayTooLow)
        {
            _Say(_kBankWayLow);
            return;
        }
    }
    const int iCell = Game_game.iPitchTargetLocation2;
    if (iCell < 0 || iCell > 80)
    {
        return;
    }
    switch (_SwingGroup(iCell))
    {
    case _kSwingZone: _CommnetaryStrikeShort(); return;
    case _kSwingCentre:
        _Say(r < _kLocationDraw ? 189 : _PitchTypeBank(177, 189, _PitchType()));
        return;
    case _kSwingRing:
        _Say(r < _kLocationDraw ? 202 : _PitchTypeBank(190, 202, _PitchType()));
        return;
    case _kSwingBorder:
    {
        // Cell 3 has no location bank, so there the pitch type decides the call whatever the draw.
        const int iLocation = _BorderBank(iCell);
        _Say(r < _kLocationDraw && iLocation != 0 ? iLocation
                                                  : _PitchTypeBank(203, 215, _PitchType()));
        return;
    }
    }
}

// At three balls: the on-deck batter, as the tying run late, as a pitcher coming up, or plainly.
void _OnDeckRemark()
{
    const int iInning = Game_game.iInning;
    const int iLength = _GameLength();
    const int iLead = _Lead();
    // With the home side batting in a tie, in the last scheduled inning or later, a walk with the
    // bases full ends the game, so there is no next batter to announce.
    if (BaseRunner_BasesJuiced() && Game_game.iHalfInning != 0 && Game_game.iOuts == 2 &&
        iLead == 0 && iInning >= iLength)
    {
        return;
    }
    Player_tPlayer* pOnDeck = Batter_GetOnDeckPlayer();
    if (pOnDeck == nullptr)
    {
        return;
    }
    const bool bPitcher = pOnDeck->pstats != nullptr && pOnDeck->pstats->s8GEN_POSITION == 1;
    const bool bTwoOut = Game_game.iOuts >= 2;
    // A walk adds the batter to the runners, and the on-deck man comes up behind them. When
    // _DecideRunnersOnBase answers 1, the batting side must trail by exactly 3 for him to be the
    // tying run.
    if (iInning >= iLength && iLead == -(_DecideRunnersOnBase() + 2))
    {
        _SayAfterName(9488, pOnDeck);
    }
    else if (iInning >= 6 && bPitcher)
    {
        _SayAfterName(bTwoOut ? 9490 : 9489, pOnDeck);
    }
    else
    {
        _SayAfterName(bTwoOut ? 9487 : 9486, pOnDeck);
    }
}

// Both calls first note the pitch's location and kind; false when there is nothing to say now
// (no parameters, or another call has the floor).
bool _NoteCalledPitch(const int* anParameter, int bStrike)
{
    if (anParameter == nullptr)
    {
        return false;
    }
    // Written before the floor test, so the pitch is remembered even when another call keeps this
    // one silent.
    _CommentaryGuru.PitchGuru.iLastPitchLocation = anParameter[0];
    _CommentaryGuru.PitchGuru.bLastPitchIsStrike = bStrike;
    return !_OtherCallHasTheFloor();
}

}  // namespace

// ---- Ball play-by-play ----

void Aud_CommentaryBall(int* anParameter)
{
    if (!_NoteCalledPitch(anParameter, 0))
    {
        return;
    }
    __CommentaryGuru& g = _CommentaryGuru;
    const int iCell = _ColorStrikePitchLocation(anParameter[0]);
    const int iBalls = Game_game.iBalls;
    if (iBalls == 4)
    {
        _CommentaryWalk(anParameter);
        return;
    }
    if (iBalls == 1 && Game_game.iStrikes == 0 && g.bBatterIntroSkipped)
    {
        _SayAfterRoleName(_kBankBallAfterSkippedIntro, PLAYER_ROLE_BATTER);
        return;
    }
    const bool bPitchOut = _PitchOut();
    // A pitch-out skips the medium call and takes the short one under any sequence, so its
    // location is not described.
    if (_MediumSequence() && !bPitchOut)
    {
        _CommnetaryBallMed(iCell);
        return;
    }
    if (_ShortSequence() || bPitchOut)
    {
        _CommnetaryBallShort();
        return;
    }
    if (!_LongSequence())
    {
        return;
    }
    const int iPitch = tPitchRecord.iNumPitchs;
    // The pitch number is the slot, so it is held to the array's bounds before the write. The ball
    // is counted even when there is no slot for it.
    if (iPitch >= 0 && iPitch < AUDIO_PITCH_RESULTS)
    {
        tPitchRecord.iPitchResults[iPitch] = 10;
    }
    tPitchRecord.iNumBalls += 1;
    // A pitch number equal to the ball count means that every pitch so far was a ball. Each of
    // these three cases ends the call, so three straight balls do not reach the on-deck remark
    // below.
    if (iPitch == 1 && iBalls == 1)
    {
        if (iCell >= 0)
        {
            _Say(_aiFirstPitchBall[iCell]);
        }
        return;
    }
    if (iPitch == 2 && iBalls == 2)
    {
        _Say(_kBankSecondPitchBallTwo);
        return;
    }
    if (iPitch == 3 && iBalls == 3)
    {
        _Say(_kBankThirdPitchBallThree);
        return;
    }
    if (_BatterMotion() == Mot_motion_B_SwingCheck)
    {
        _Say(_kBankCheckedSwingBall);
        return;
    }
    const int r = _AudioRand();
    const int iAimed = Game_game.iPitchTargetLocation2;
    // The aimed cell can lie in the zone although the pitch was a ball; such a cell has no block
    // and no location is said.
    if (iAimed >= 0 && iAimed <= 80 && _aBallBlocks[size_t(iAimed)].iFirst != 0)
    {
        const _tBlock& block = _aBallBlocks[size_t(iAimed)];
        _Say(r < _kHalf ? block.iGeneric
                        : _PitchTypeBank(block.iFirst, block.iGeneric, _PitchType()));
    }
    // Follows the location call and also runs when that said nothing. A 3-1 count on the fourth
    // pitch gets here, unless the batter checked his swing.
    if (iBalls == 3)
    {
        _OnDeckRemark();
    }
}

// ---- Strike play-by-play ----

void Aud_CommentaryStike(int* anParameter)
{
    if (!_NoteCalledPitch(anParameter, 1))
    {
        return;
    }
    __CommentaryGuru& g = _CommentaryGuru;
    // Tested before the sequences, so a third strike gets its own call whatever length was chosen.
    if (tPitchRecord.iNumStrikes == 3)
    {
        _CommentaryStrikeOut(anParameter);
        return;
    }
    // At 0-1 after a skipped introduction only a call with the batter's name is possible:
    // anParameter[1] is 1 for a swing and 2 for a pitch taken, and another value says nothing.
    if (Game_game.iBalls == 0 && Game_game.iStrikes == 1 && g.bBatterIntroSkipped)
    {
        if (anParameter[1] == 1)
        {
            _SayAfterRoleName(_kBankSwungAfterSkippedIntro, PLAYER_ROLE_BATTER);
        }
        else if (anParameter[1] == 2)
        {
            _SayAfterRoleName(_kBankTakenAfterSkippedIntro, PLAYER_ROLE_BATTER);
        }
        return;
    }
    // A bunt try gets the count alone under any sequence, medium and long included.
    if (_ShortSequence() || _BatterMotion() == Mot_motion_B_BuntTry)
    {
        _CommnetaryStrikeShort();
        return;
    }
    if (_MediumSequence())
    {
        _CommnetaryStrikeMed();
        return;
    }
    if (!_LongSequence())
    {
        return;
    }
    // Neither long call reads its arguments.
    if (anParameter[1] == 2)
    {
        _CommentaryNoSwingStrike(anParameter[0] & 0xFF, nullptr);
    }
    else if (anParameter[1] == 1)
    {
        _CommentarySwingStrike(anParameter[0] & 0xFF, nullptr);
    }
}

// ---- Walks and strike-outs ----

int _GetNumberOfTimesWalked(int iSide, Stats_tDBForm* pStats)
{
    const GStats_tPlayerStatGatherInfo* pRecord = _GameRecord(iSide, pStats);
    return pRecord != nullptr ? pRecord->nSTAT_BB : 0;
}

int _GetNumberOfWalksPitched(int iSide, Stats_tDBForm* pStats)
{
    const GStats_tPlayerStatGatherInfo* pRecord = _GameRecord(iSide, pStats);
    return pRecord != nullptr ? pRecord->nPSTAT_BB : 0;
}

int _GetNumberOfHitByPitchesAllowed(int iSide, Stats_tDBForm* pStats)
{
    const GStats_tPlayerStatGatherInfo* pRecord = _GameRecord(iSide, pStats);
    return pRecord != nullptr ? pRecord->nPSTAT_HBP_ALLOWED : 0;
}

// The batting side's lead, worked out from the half inning instead of the team pointers. With
// visitors 5 and home 3 in the top half, the difference is -2 and the answer 2.
int _GetScoreDelta()
{
    const int iDelta = GStats_GetTheScore(GEvt_HomeTeam) - GStats_GetTheScore(GEvt_VisitTeam);
    return Game_game.iHalfInning == 0 ? -iDelta : iDelta;
}

// At most one bank is said. The tests run from the game situation through the pitcher's and
// batter's totals to the pitch count, and the first match ends the call even when it says nothing.
// Moving a test up therefore hides the ones it then precedes.
void _CommentaryWalk(int*)
{
    Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    auto sayPitcher = [](int iBank) { _SayAfterRoleName(iBank, PLAYER_ROLE_PITCHER); };
    const int iLead = _Lead();
    const int iInning = Game_game.iInning;
    const _tSituationType eSituation = _getBaseSituation();
    if (_PitchOut())
    {
        sayPitcher(663);
        return;
    }
    if (Game_game.iHalfInning == 1 && iInning >= _GameLength())
    {
        // When _DecideRunnersOnBase answers 1 and the batting side is down by one, the runner is
        // the tying run and the walked batter the winning one. Any other margin stays silent,
        // because the return stands outside this test.
        if (iLead == -_DecideRunnersOnBase())
        {
            sayPitcher(610);
        }
        return;
    }
    // The bottom half of the last scheduled inning and later has already returned. This serves the
    // visitors from the seventh on, and the home side from the seventh until that inning. Base
    // situations without a case end in silence.
    if (iLead == -1 && iInning >= 7)
    {
        switch (eSituation)
        {
        case _kBasesEmpty: sayPitcher(618); break;
        case _kRunnerOnFirst: sayPitcher(620); break;
        case _kRunnersOnFirstAndSecond: sayPitcher(622); break;
        case _kBasesLoaded: sayPitcher(624); break;
        default: break;
        }
        return;
    }
    if (eSituation == _kBasesLoaded)
    {
        sayPitcher(626);
        return;
    }
    const Player_tPlayer* pPitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    // The team is tested here because _Side would take a null team for the visitors and the totals
    // would come from the wrong side.
    if (pPitcher != nullptr && pPitcher->pteam != nullptr &&
        _GetNumberOfWalksPitched(_Side(pPitcher->pteam), pPitcher->pstats) >= 6)
    {
        sayPitcher(635);
        return;
    }
    if (pBatter != nullptr && pBatter->pteam != nullptr &&
        _GetNumberOfTimesWalked(_Side(pBatter->pteam), pBatter->pstats) >= 4)
    {
        _Say(637);
        return;
    }
    if (pBatter != nullptr && pBatter->iPosition == 1 && pBatter->pstats != nullptr &&
        pBatter->pstats->s8GEN_POSITION == 1)
    {
        sayPitcher(639);
        return;
    }
    // Batting slots count from 0: 8 is the last of nine, 0 the leadoff man, and -1 for no batting
    // team matches neither test.
    const int iSlot = Team_pteamOffense != nullptr ? Team_pteamOffense->iBatter : -1;
    if (iSlot == 8)
    {
        sayPitcher(641);
        return;
    }
    if (iSlot == 0 && iInning == 1 && Game_game.iHalfInning == 0)
    {
        sayPitcher(642);
        return;
    }
    // No plate appearances in the inning's row marks the first batter of the half inning, so this
    // works only while the row has not counted the walk.
    if (Game_game.iOuts == 0 && eSituation == _kBasesEmpty && _InningLine().nPA == 0)
    {
        sayPitcher(644);
        return;
    }
    if (eSituation == _kRunnersOnFirstAndSecond)
    {
        sayPitcher(653);
        return;
    }
    const int iPitches = tPitchRecord.iNumPitchs;
    // Four pitches, a walk on straight balls, give 655 and five give 657. From six on the batter
    // is named instead of the pitcher, and a lower count falls to the plain bank 665.
    if (iPitches == 4 || iPitches == 5)
    {
        sayPitcher(iPitches == 4 ? 655 : 657);
        return;
    }
    if (iPitches >= 6)
    {
        _SayAfterRoleName(659, PLAYER_ROLE_BATTER);
        return;
    }
    sayPitcher(665);
}

// At most one bank is said, by the first test that matches: the short sequence, a close late game,
// the pitcher's total, the batter's total, a bunt try, then the pitch type by outs. Null
// parameters are taken as a called third strike.
void _CommentaryStrikeOut(int* anParameter)
{
    const int r = _AudioRand();
    const bool bSwung = anParameter != nullptr && anParameter[1] == 1;
    const int iOuts = Game_game.iOuts;
    if (_CommentaryGuru.eCurrentPitchSequence == _kStrikeOutShortToColor)
    {
        _Say(bSwung ? 9564 : 9563);
        return;
    }
    const int iHomeMinusVisit =
        GStats_GetTheScore(GEvt_HomeTeam) - GStats_GetTheScore(GEvt_VisitTeam);
    if (iOuts < 2 && Game_game.iInning >= 6 && BaseRunner_RunnersInScoringPosition() &&
        iHomeMinusVisit >= -1 && iHomeMinusVisit <= 1)
    {
        _Say(9565);
        return;
    }
    // The box score has not counted this strike-out yet.
    if (const GStats_tPlayerStatGatherInfo* pPitcher = _RoleRecord(PLAYER_ROLE_PITCHER))
    {
        // With 7 in the record n is 8 and the bank 9567; the cap at 22 stops the row at 9581.
        const int n = std::min(pPitcher->nPSTAT_SO + 1, 22);
        if (n >= 8)
        {
            _Say(9559 + n);
            return;
        }
    }
    if (const GStats_tPlayerStatGatherInfo* pBatter = _RoleRecord(PLAYER_ROLE_BATTER))
    {
        // 3 to 6 in the record give banks 9584 to 9587; with other counts the later tests decide.
        const int m = pBatter->nSTAT_SO;
        if (m >= 3 && m <= 6)
        {
            _Say(9581 + m);
            return;
        }
    }
    // The out count can already be 3 here. The clamp lets it share offset 2 with two outs, so that
    // no group of three banks runs into the next.
    const int o = std::clamp(iOuts, 0, 2);
    if (_BatterMotion() == Mot_motion_B_BuntTry)
    {
        _Say(9492 + o);
        return;
    }
    // The pitch type's offset k (-1 outside 0..8): banks of three, by outs.
    const int k = _PitchTypeBank(0, -1, _PitchType());
    if (bSwung)
    {
        if (iOuts == 3)
        {
            // The side is out, so the runs already in and the runners left behind choose the bank.
            // A man on third with no runs gives 9526, while one on second alone with no runs keeps
            // 9525. With either base taken, 1 run gives 9527, 2 to 4 give 9528, 5 to 8 give 9529
            // and more give 9530.
            const int iRuns = _InningLine().nRuns;
            const bool bThird = BaseRunner_RunnerOnThird() != 0;
            const bool bScoring = bThird || BaseRunner_RunnerOnSecond() != 0;
            int iBank = 9525;
            if (bThird && iRuns == 0)
            {
                iBank = 9526;
            }
            else if (bScoring && iRuns >= 1)
            {
                iBank = iRuns == 1 ? 9527 : iRuns <= 4 ? 9528 : iRuns <= 8 ? 9529 : 9530;
            }
            _Say(iBank);
            return;
        }
        const int iMotion = _BatterMotion();
        if (iMotion >= Mot_motion_F_ThrowFromKnees && iMotion <= Mot_motion_F_WOBallNoTurnStep)
        {
            _Say(9531);
            return;
        }
        // For k = 2 with one out this is 9498 + 6 + 1 = 9505. The highest, k = 8 with two outs, is
        // 9524, just below the fallback 9525.
        _Say(k >= 0 ? 9498 + 3 * k + o : 9525);
        return;
    }
    // Half the draws, and any pitch type without an offset, get the general bank 9562. The rest
    // use the same layout from 9532, whose last bank is 9532 + 24 + 2 = 9558.
    _Say(r < _kHalf || k < 0 ? 9562 : 9532 + 3 * k + o);
}
