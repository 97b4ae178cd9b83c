/*
 * Keeps the count, the outs and the sides at bat in Game_game and decides when a play, a half
 * inning or the game ends. While the ball is in play, _CheckForEndOfPlay runs each frame and calls
 * Game_PlayIsOver once play has settled or three outs have stood long enough. That function asks
 * Game_EndOfGameCheck first, then ends the game, calls _EndOfInning or readies the next pitch.
 * _StartHalfInning comes later, from the state machine; it swaps the sides and clears the
 * counters, so the outs still read three until then.
 */
#include "src/game/GameRules.h"

#include "src/core/util/Event.h"
#include "src/game/Game.h"
#include "src/game/GameEvent.h"
#include "src/game/Ump.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStatsQueries.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
int32_t _i3OutsTimer = 0;  // frames spent with three or more outs

// A called strike on a ball cell: the nearest strike cell in each grid.
struct _tStrikeRemap
{
    GEvt_enumPitchLocation eCell;
    GEvt_enumPitchLocation2 eCell2;
    GEvt_enumStrikeLocation eStrike;
};

// Indexed by the pitch's cell, so the rows must keep the order of the enum. Game_IncStrikeCount
// applies a row only when the cell is not a strike; a called strike on 11B, for example, becomes
// 12S, 2_40S and strike location 11S.
constexpr _tStrikeRemap _aStrikeRemap[GEvt_kPitchLocCnt] = {
    {GEvt_kPitchLoc7S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},    //  1B
    {GEvt_kPitchLoc7S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},    //  2B
    {GEvt_kPitchLoc8S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_3S},    //  3B
    {GEvt_kPitchLoc9S, GEvt_kPitchLoc2_33S, GEvt_kStrikeLoc_5S},    //  4B
    {GEvt_kPitchLoc9S, GEvt_kPitchLoc2_33S, GEvt_kStrikeLoc_5S},    //  5B
    {GEvt_kPitchLoc7S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},    //  6B
    {GEvt_kPitchLoc7S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},    //  7S: unchanged
    {GEvt_kPitchLoc8S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},    //  8S: unchanged
    {GEvt_kPitchLoc9S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},    //  9S: unchanged
    {GEvt_kPitchLoc9S, GEvt_kPitchLoc2_33S, GEvt_kStrikeLoc_5S},    // 10B
    {GEvt_kPitchLoc12S, GEvt_kPitchLoc2_40S, GEvt_kStrikeLoc_11S},  // 11B
    {GEvt_kPitchLoc12S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},   // 12S: unchanged
    {GEvt_kPitchLoc13S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},   // 13S: unchanged
    {GEvt_kPitchLoc14S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},   // 14S: unchanged
    {GEvt_kPitchLoc14S, GEvt_kPitchLoc2_42S, GEvt_kStrikeLoc_15S},  // 15B
    {GEvt_kPitchLoc17S, GEvt_kPitchLoc2_49S, GEvt_kStrikeLoc_21S},  // 16B
    {GEvt_kPitchLoc17S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},   // 17S: unchanged
    {GEvt_kPitchLoc18S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},   // 18S: unchanged
    {GEvt_kPitchLoc19S, GEvt_kPitchLoc2_31S, GEvt_kStrikeLoc_1S},   // 19S: unchanged
    {GEvt_kPitchLoc19S, GEvt_kPitchLoc2_51S, GEvt_kStrikeLoc_25S},  // 20B
    {GEvt_kPitchLoc17S, GEvt_kPitchLoc2_49S, GEvt_kStrikeLoc_21S},  // 21B
    {GEvt_kPitchLoc17S, GEvt_kPitchLoc2_49S, GEvt_kStrikeLoc_21S},  // 22B
    {GEvt_kPitchLoc18S, GEvt_kPitchLoc2_50S, GEvt_kStrikeLoc_23S},  // 23B
    {GEvt_kPitchLoc19S, GEvt_kPitchLoc2_51S, GEvt_kStrikeLoc_25S},  // 24B
    {GEvt_kPitchLoc19S, GEvt_kPitchLoc2_51S, GEvt_kStrikeLoc_25S},  // 25B
};

// A ball on a strike cell is announced on the ball cell beside the zone; the centre stays.
GEvt_enumPitchLocation _BallCell(uint8_t iCell)
{
    // Only the published event uses this result; the pitch's own cell in Game_game is not changed.
    // A ball on 12S is announced as 11B, while 13S has no case and passes through.
    switch (iCell)
    {
    case GEvt_kPitchLoc12S: return GEvt_kPitchLoc11B;
    case GEvt_kPitchLoc17S: return GEvt_kPitchLoc21B;
    case GEvt_kPitchLoc18S: return GEvt_kPitchLoc23B;
    case GEvt_kPitchLoc19S: return GEvt_kPitchLoc25B;
    case GEvt_kPitchLoc14S: return GEvt_kPitchLoc15B;
    case GEvt_kPitchLoc9S: return GEvt_kPitchLoc5B;
    case GEvt_kPitchLoc8S: return GEvt_kPitchLoc3B;
    case GEvt_kPitchLoc7S: return GEvt_kPitchLoc1B;
    default: return static_cast<GEvt_enumPitchLocation>(iCell);
    }
}

constexpr int32_t _kStrikeSwinging = 1;
constexpr int32_t _kStrikeCalled = 2;
}  // namespace

// In the home-run derby nothing is counted and only a published swing sends an event. Otherwise
// the strike is counted first, then announced, and finally tested for the strike-out.
void Game_IncStrikeCount(int bPublish)
{
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    // A batter without his record (a character set up outside a full game) has not swung.
    Batter_tBatter* precord = pbatter != nullptr ? pbatter->pbatter : nullptr;
    // Without a record the pitch counts as not swung at, so it takes the called-strike path below.
    const bool bSwung = precord != nullptr && precord->boolSwung;
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        if (bSwung && bPublish)
        {
            Event_Publish(EVENT_TYPE_strike, Game_game.iPitchTargetLocation, _kStrikeSwinging);
        }
        return;
    }
    ++Game_game.iStrikes;
    if (bSwung && bPublish)
    {
        Event_Publish(EVENT_TYPE_strike, Game_game.iPitchTargetLocation, _kStrikeSwinging);
    }
    else
    {
        // Commentary and the box score see a called strike in the zone.
        const uint8_t iCell = Game_game.iPitchTargetLocation;
        // The range test comes first because the cell also indexes the table; a value beyond it is
        // left as it is.
        if (iCell < GEvt_kPitchLocCnt &&
            !GameEvent_PitchLocIsAStrike(static_cast<GEvt_enumPitchLocation>(iCell)))
        {
            const _tStrikeRemap& remap = _aStrikeRemap[iCell];
            Game_game.iPitchTargetLocation = remap.eCell;
            Game_game.iPitchTargetLocation2 = remap.eCell2;
            Game_game.iStrikeLocation = remap.eStrike;
        }
        if (bPublish)
        {
            // Reads the cell from Game_game again instead of using iCell, because the remap may
            // just have moved it.
            Event_Publish(EVENT_TYPE_strike, Game_game.iPitchTargetLocation, _kStrikeCalled);
        }
    }
    // Uses >= so a further strike still sets the flag. The count is not cleared here, unlike after
    // a walk.
    if (Game_game.iStrikes >= 3 && precord != nullptr)
    {
        precord->boolStruckOut = 1;
    }
}

void Game_IncBallCount()
{
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        return;
    }
    ++Game_game.iBalls;
    // Published before the award, so a pitch that hits the batter is also announced as a ball.
    Event_Publish(EVENT_TYPE_ball, _BallCell(Game_game.iPitchTargetLocation), 0);
    // A hit batter is awarded the base at any count: at one ball the count goes to two, the award
    // is made and the count returns to zero.
    if (Game_game.iBalls >= 4 || Ball_ballGame.boolPitchHitBatter)
    {
        if (Ball_ballGame.boolPitchHitBatter)
        {
            BaseRunner_AwardWalk(EVENT_TYPE_hitByPitch);
            // Outside a full game there may be no side at bat to keep the count for.
            if (Team_pteamOffense != nullptr)
            {
                ++Team_pteamOffense->iPlunkCount;
                const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
                if (pbatter != nullptr && pbatter->iPosition == 1)
                {
                    Team_pteamOffense->iPlunkPitcher = 1;
                }
            }
        }
        else
        {
            BaseRunner_AwardWalk(EVENT_TYPE_baseOnBalls);
        }
        // Cleared only after the award, so the full count is still in place while
        // BaseRunner_AwardWalk runs. The next batter then starts from zero.
        Game_game.iStrikes = 0;
        Game_game.iBalls = 0;
    }
}

void Game_IncOutCount()
{
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        return;
    }
    // Fungo skips both out counters but still reaches the timer below, while the derby has already
    // returned.
    if (!Game_IsMode(PRDB_GAMEMODE_FUNGO))
    {
        ++Game_game.iOuts;
        ++Ump_umps.iUmpOuts;
    }
    // After an out, play has to settle anew before _CheckForEndOfPlay may end it with fewer than
    // three outs.
    Game_game.fStablePlayTime = 0.0f;
}

// With a game length of 9, nothing ends before inning 9. From then on, the visitors' score minus
// the home score picks the test, and extra innings go through the same tests.
int Game_EndOfGameCheck()
{
    if (Game_game.psettings == nullptr || Game_game.iInning < Game_game.psettings->iGameLength)
    {
        return 0;
    }
    const int d = GStats_GetTheScore(GEvt_VisitTeam) - GStats_GetTheScore(GEvt_HomeTeam);
    if (d < 0)
    {
        // The home side has gone ahead in its last turn, or need not bat.
        return Game_game.iHalfInning == 1 || Game_game.iOuts >= 3 ? 1 : 0;
    }
    if (d > 0)
    {
        // The visitors' lead counts only after the home side has used up its last turn.
        return Game_game.iHalfInning == 1 && Game_game.iOuts >= 3 ? 1 : 0;
    }
    return 0;  // tied: extra innings without limit
}

void Game_PlayIsOver()
{
    GameReplay_StopRecorder();
    Event_Publish(EVENT_TYPE_endOfPlay, 0, 0);
    // Tested before the inning change, because a third out may end the game as well as the half
    // inning. The early return skips the replay and the next-play set-up.
    if (Game_EndOfGameCheck())
    {
        Ball_ChangeState(&Ball_ballGame, 0);
        CutScene_QueEndOfGame(0, 0);
        ActionReplay_QueCancel();
        Game_RequestStateChange(GAME_STATE_GAMEOVER);
        Event_Publish(EVENT_TYPE_endOfGame, 0, 0);
        CutScene_Start();
        return;
    }
    if (HUD_InjuryOnField() && Game_IsRegularGame())
    {
        CutScene_QuePlayerWithAnOwie();
        CutScene_Start();
    }
    if (Game_game.iOuts >= 3)
    {
        _EndOfInning();
    }
    else
    {
        const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        // Taken before the states below are changed. A batter still in the SET state means the
        // same batter goes on, so play returns to SIGNALS and not to STARTNEWPLAY.
        const bool bStillBatting =
            pbatter != nullptr && pbatter->pcharacter->iState == CHAR_STATE_SET;
        Player_GiveBallToPlayer(PLAYER_ROLE_PITCHER, &Ball_ballGame);
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            if (Player_applayer[iRole] != nullptr)
            {
                Char_ChangeState(Player_applayer[iRole]->pcharacter, CHAR_STATE_STARTNEWPLAY);
            }
        }
        Game_RequestStateChange(bStillBatting ? GAME_STATE_SIGNALS : GAME_STATE_STARTNEWPLAY);
    }
    CutScene_SelectEndOfPlayQue();
    if (Game_IsRegularGame())
    {
        ActionReplay_SelectCutscene();
    }
    // The replay and the queued cut-scenes exclude each other: if a replay starts, the queue is
    // dropped, otherwise the queue plays.
    if (ActionReplay_Start())
    {
        CutScene_Clear();
    }
    else
    {
        CutScene_Start();
    }
}

void _StartHalfInning()
{
    // Half 0 becomes 1 and the home side bats in the same inning. Half 1 becomes 2, which wraps to
    // half 0 of the next inning with the visitors at bat.
    ++Game_game.iHalfInning;
    if (Game_game.iHalfInning >= 2)
    {
        ++Game_game.iInning;
        Game_game.iHalfInning = 0;
        Game_game.iSideAtBat = GEvt_VisitTeam;
        Team_pteamOffense = Team_pteamAway;
        Team_pteamDefense = Team_pteamHome;
    }
    else
    {
        Game_game.iSideAtBat = GEvt_HomeTeam;
        Team_pteamOffense = Team_pteamHome;
        Team_pteamDefense = Team_pteamAway;
    }
    Game_game.iOuts = 0;
    Game_game.iBalls = 0;
    Game_game.iStrikes = 0;
    Ump_umps.iUmpOuts = 0;
    Game_game.iHRDOuts = 0;
    // The roles are emptied before the two team calls, so no player from the previous half inning
    // is left in one.
    for (Player_tPlayer*& pplayer : Player_applayer)
    {
        pplayer = nullptr;
    }
    Team_StartOffensiveHalfInning(Team_pteamOffense);
    Team_StartDefensiveHalfInning(Team_pteamDefense);
    // The half goes first and the inning second.
    Event_Publish(EVENT_TYPE_inning, Game_game.iHalfInning, Game_game.iInning);
}

// Only announces the end and requests the break; the sides and counters stay as they are until
// _StartHalfInning.
void _EndOfInning()
{
    CutScene_QueEndOfInning();
    Game_RequestStateChange(GAME_STATE_BETWEENINNINGS);
    Cutscene_SetEventEndOfHalf();
    Event_Publish(EVENT_TYPE_endOfInning, 0, 0);
}

void _CheckForEndOfPlay()
{
    if (Game_game.iOuts >= 3)
    {
        ++_i3OutsTimer;
    }
    else
    {
        _i3OutsTimer = 0;
    }
    // With three outs the play ends after 180 calls, whether or not it has settled. With fewer, it
    // needs 2.5 of unbroken stable time.
    const bool bOver =
        Game_game.iOuts < 3 ? Game_game.fStablePlayTime >= 2.5f : _i3OutsTimer >= 180;
    // The comment can come before the end: with stable time 2.1 and state time 5.0 it is
    // requested, but with fewer than three outs the play goes on until 2.5.
    if ((Game_game.fStateTime >= 2.0f && Game_game.fStablePlayTime >= 2.0f) ||
        Game_game.fStablePlayTime >= 2.5f)
    {
        Event_Publish(EVENT_TYPE_Audio_kEndOfPlayComment, 0, 0);
    }
    if (bOver)
    {
        Game_PlayIsOver();
    }
}

void GameRules_Reset()
{
    // _ClearGame calls this so that a game left during its third-out wait does not pass its frame
    // count on.
    _i3OutsTimer = 0;
}
