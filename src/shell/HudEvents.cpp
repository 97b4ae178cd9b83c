// What the HUD shows, when and for how long: its subscriber on the game's events (the pitch
// counts, the batter, the side at bat and the centre banner with its swing-info panel), the
// cut-scene hooks that bring up each scene's plate, the per-frame housekeeping, and the injury
// pop-up's flow from the injury to its substitution.

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel/Diag.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/resource/Resource.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/movie/DMV.h"
#include "src/movie/FilmLoop.h"
#include "src/replay/CutScene.h"
#include "src/replay/GameReplay.h"
#include "src/shell/Hud.h"
#include "src/shell/HudPlates.h"
#include "src/shell/HudState.h"
#include "src/shell/InGameSub.h"
#include "src/shell/Lineup.h"
#include "src/shell/Pause.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"

// Turns game events into HUD panels: one subscriber updates the shared state in _hudDisplayInfo,
// sends film loops to their labels and starts plate timers, while cut-scene starts and ends raise
// and lower each scene's plate. _HandleOddFilmLoops then lowers panels whose timer flag is clear
// and works out the power-bar percentage. An injury is recorded by Hud_Show_InjuryPopup, shown
// when its scene starts and settled when that scene ends. Hud_InjuryInit empties the injury state
// and also makes the event subscription. The table below holds the banner texts, indexed by
// Hud_tBannerEnum.
const char* const _aBannerTextStrings[Hud_kBanner_Cnt] = {
    "BALL",
    "STRIKE",
    "FOUL",
    "FOUL TIP",
    "WALK",
    "HIT BY PITCH",
    "OUT",
    "DOUBLE PLAY!",
    "SAFE",
    "ERROR",
    "STRIKEOUT",
    "PLAY BALL",
    "HOME RUN!",
    "GRAND SLAM!",
    "GROUND-RULE DOUBLE",
    "INFIELD FLY RULE",
    "END OF TURN",
};

namespace
{
// The one record behind the HUD's subscription; it has static storage, so it outlives the
// Hud_SubscribeEvents call that hands its address over.
Event_tSubscriberData _EventSubscriptionData;

// The loading screen is left when the game starts: a game whose first scene is not the start of
// the game (a resumed save) must not stay behind it.
const Event_enumType _aGameEventList[] = {
    EVENT_TYPE_inning,      EVENT_TYPE_play,           EVENT_TYPE_substitution,
    EVENT_TYPE_pitch,       EVENT_TYPE_throw,          EVENT_TYPE_strike,
    EVENT_TYPE_ball,        EVENT_TYPE_baseOnBalls,    EVENT_TYPE_gotOut,
    EVENT_TYPE_hitByPitch,  EVENT_TYPE_land,           EVENT_TYPE_groundRuleDouble,
    EVENT_TYPE_hit,         EVENT_TYPE_startOfPitch,   EVENT_TYPE_CutSceneStart,
    EVENT_TYPE_CutSceneEnd, EVENT_TYPE_FirstSubScreen, static_cast<Event_enumType>(0)};

// Optional listener for a text line per panel shown; while it is null, _Report returns before
// formatting anything.
Hud_tShownFn _pfnShown = nullptr;
// Set by _ShowBanner and cleared by _ReportBanner, so a banner is reported once, after the event
// that raised it has been handled in full.
bool _bBannerRaised = false;

// Guards the per-side arrays and the "1 - side" flips, which hold only for the two real sides.
bool _IsSide(int iSide)
{
    return iSide == GEvt_VisitTeam || iSide == GEvt_HomeTeam;
}

// The upper bound 10 is inclusive. _NewBatter and _Substitution drop other positions before they
// reach the lineup lookups.
bool _IsPosition(int iPosition)
{
    return iPosition >= GEvt_kPitcher && iPosition <= 10;
}

bool _Derby()
{
    return Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY);
}

// Null for a value that is neither side, so callers test the result, and then poptions, before
// reading a team's settings.
Team_tTeam* _Team(int iSide)
{
    return iSide == GEvt_HomeTeam    ? Team_pteamHome
           : iSide == GEvt_VisitTeam ? Team_pteamAway
                                     : nullptr;
}

template <size_t N>
std::string _Field(const char (&a)[N])
{
    // strnlen stops at the array's size, so a field filled to its last byte without a terminator
    // is still read within its bounds.
    return std::string(a, strnlen(a, N));
}

void _Report(const char* pFormat, const std::string& s)
{
    if (_pfnShown == nullptr)
        return;
    // pFormat must hold exactly one %s. Longer text is cut to 159 characters, and the buffer is
    // gone on return, so a listener that keeps the line has to copy it.
    char aLine[160];
    std::snprintf(aLine, sizeof aLine, pFormat, s.c_str());
    _pfnShown(aLine);
}

std::string _Name(const Stats_tDBForm* p)
{
    return p != nullptr ? _Field(p->aGEN_NAME) : "(nobody)";
}

std::string _Club(int iSide)
{
    // A team number outside 0..32 skips the database lookup and reads "(no club)", as does a team
    // the database does not return.
    const int iTeam = Lineup_GetTeam(iSide);
    const Stats_tTeamDBForm* p = iTeam >= 0 && iTeam <= 32 ? Stats_TeamDB_GetTeam(iTeam) : nullptr;
    return p != nullptr ? _Field(p->aLOCATION) + " " + _Field(p->aNAME) : "(no club)";
}

// The score as the line-score plate shows it, with the half about to be played.
std::string _LineScore()
{
    // With the home side at bat in inning 3 and the visitors leading 2 to 1, this gives "bottom 3,
    // <visitors> 2, <home> 1". Anything but the home side at bat reads as "top".
    std::string s = _hudDisplayInfo.iTeamAtBat == GEvt_HomeTeam ? "bottom " : "top ";
    s += std::to_string(Game_game.iInning);
    s += ", " + _Club(GEvt_VisitTeam) + " " + std::to_string(GStats_GetTheScore(GEvt_VisitTeam));
    s += ", " + _Club(GEvt_HomeTeam) + " " + std::to_string(GStats_GetTheScore(GEvt_HomeTeam));
    return s;
}

// The counts of the pitcher now throwing: the fielding side's.
int* _PitcherCount(int* aiCounts)
{
    // Null when no real side is in the field; _Count then leaves the totals alone instead of
    // indexing with a bad side.
    const int iSide = _hudDisplayInfo.iTeamInField;
    return _IsSide(iSide) ? &aiCounts[iSide] : nullptr;
}

void _Count(int* aiCounts)
{
    if (int* p = _PitcherCount(aiCounts))
        ++*p;
}

void _ShowBanner(Hud_tBannerEnum e)
{
    // The swing-info loop rises with every banner, though its text is not touched here: the strike
    // and home-run paths fill pSwingType after this call. Restarting the timer gives a replacing
    // banner its full time.
    FilmLoop_SendMsg(HUD_FL_PITCHRESULT, HUD_FLS_PITCHRESULT);
    FilmLoop_SendMsg(HUD_FL_SWINGINFO, HUD_FLS_SWINGINFO);
    // Points into the constant text table, so nothing is copied or freed when the next banner
    // replaces it.
    _hudDisplayInfo.pBannerMessage = _aBannerTextStrings[e];
    Hud_ResetPlateTimer(HUD_TIMER_BANNER);
    _bBannerRaised = true;
}

// The banner an event raised, with the swing-info panel's text when it has one.
void _ReportBanner()
{
    // Called after the subscriber's switch, when pSwingType has been filled, so one line can carry
    // both parts, such as "banner STRIKE (Swung Late)".
    if (!_bBannerRaised || _hudDisplayInfo.pBannerMessage == nullptr)
        return;
    _bBannerRaised = false;
    std::string s = _hudDisplayInfo.pBannerMessage;
    if (_hudDisplayInfo.pSwingType[0] != '\0')
        s += std::string(" (") + _hudDisplayInfo.pSwingType + ")";
    _Report("banner %s", s);
}

void _SetSwingType(const char* pText)
{
    std::snprintf(_hudDisplayInfo.pSwingType, sizeof _hudDisplayInfo.pSwingType, "%s", pText);
}

// "Swung" and how the swing missed, for a human batter with the swing information on.
void _SwingFeedback()
{
    // Emptied before the early return, so a pitch taken without a swing does not show the text of
    // an earlier one.
    _hudDisplayInfo.pSwingType[0] = '\0';
    const Player_tPlayer* pPlayer = Player_applayer[PLAYER_ROLE_BATTER];
    const Batter_tBatter* b = pPlayer != nullptr ? pPlayer->pbatter : nullptr;
    const Team_tTeam* pteam = _Team(_hudDisplayInfo.iTeamAtBat);
    const bool bHuman = pteam != nullptr && pteam->poptions != nullptr &&
                        pteam->poptions->eUserType != BTN_USERTYPE_COMPUTER;
    if (b == nullptr || !b->boolSwung || !Preg_ShellGameSettings.bSwingInfo || !bHuman)
        return;
    const Batter_tSwingCritique& c = b->swingcritique;
    std::string s = "Swung";
    bool bAny = false;
    // Each pair of flags adds at most one word, the first taking precedence. A swing both too late
    // and too low reads "Swung Late Under Ball".
    if (c.boolTooEarly || c.boolTooLate)
    {
        s += c.boolTooEarly ? " Early" : " Late";
        bAny = true;
    }
    if (c.boolTooInside || c.boolTooOutside)
    {
        s += c.boolTooInside ? " Inside" : " Outside";
        bAny = true;
    }
    if (c.boolTooLow || c.boolTooHigh)
    {
        s += c.boolTooLow ? " Under Ball" : " Over Ball";
        bAny = true;
    }
    // A swing with no fault flagged leaves the text empty rather than showing a bare "Swung".
    if (bAny)
        _SetSwingType(s.c_str());
}

void _Land(int p0)
{
    // bOut is set by _GotOut and cleared by the next play event, so a ball landing foul after an
    // out keeps the out's banner. Other values of p0 raise no banner and only lower the power bar.
    if (p0 == 1 && !_hudDisplayInfo.bOut)
        _ShowBanner(Hud_kBanner_Foul);
    else if (p0 == 2)
    {
        // iBaseCnt was taken at the pitch event, so it still counts the runners as they stood
        // before the ball was hit; three on base makes it a grand slam.
        _ShowBanner(_hudDisplayInfo.iBaseCnt == 3 ? Hud_kBanner_GrandSlam : Hud_kBanner_HomeRun);
        const Ball_tBall& ball = Ball_ballGame;
        char aFeet[sizeof _hudDisplayInfo.pSwingType];
        // The horizontal distance and the ball's height are each cut to whole feet before they are
        // added: 401.7 and 12.9 give 413.
        std::snprintf(aFeet, sizeof aFeet, "%d feet",
                      int(ball.fXYDistanceFromHome) + int(ball.vectorPosition.fZ));
        _SetSwingType(aFeet);
    }
    FilmLoop_SendMsg(HUD_FL_POWERBAR, 0);
}

void _GotOut(int p1)
{
    // In the derby any kind of out shows "END OF TURN"; elsewhere an out type without its own text
    // falls back to "OUT".
    if (_Derby())
        _ShowBanner(Hud_kBanner_DerbyDone);
    else
        _ShowBanner(p1 == PLAYER_OUTTYPE_INFIELDFLY ? Hud_kBanner_InfieldFlyRule
                    : p1 == PLAYER_OUTTYPE_STRIKE   ? Hud_kBanner_StrikeOut
                                                    : Hud_kBanner_Out);
    // Remembered until the next play event so that _Land does not put a foul banner over this out.
    _hudDisplayInfo.bOut = 1;
    FilmLoop_SendMsg(HUD_FL_POWERBAR, 0);
}

void _Substitution(int iSide, int iPosition)
{
    if (!_IsSide(iSide) || !_IsPosition(iPosition))
        return;
    // The newcomer becomes the current batter only if his position bats in the slot now due up.
    // With slot 4 due, a new shortstop matters here only if the shortstop bats in slot 4.
    // Otherwise a new pitcher starts his side's pitch, ball and strike totals from 0.
    if (iSide == _hudDisplayInfo.iTeamAtBat &&
        _hudDisplayInfo.aiDueUpBattingOrder[iSide] ==
            Lineup_GetBattingOrderFromPosition(iSide, iPosition))
        _NewBatter(GEvt_tSide(iSide), GEvt_tPlayerID(iPosition));
    else if (iPosition == GEvt_kPitcher)
        _hudDisplayInfo.aiPitchCnt[iSide] = _hudDisplayInfo.aiBallCnt[iSide] =
            _hudDisplayInfo.aiStrikeCnt[iSide] = 0;
    // Reached for every substitution with a real side and position, even one that changes neither
    // the batter nor the counts.
    GameReplay_RequestReplayBlock();
}

// Forces the movie to a marker (latched while a screen comes or goes).
void _Force(dmvSymbolType marker)
{
    // Callers pass dmvsym_Null to leave the movie where it is.
    if (marker != dmvsym_Null)
        DMV_ForceMenuToMarker(nullptr, marker);
}

// A plate with or without the player's picture: the picture needs a portrait of his own.
bool _HasPortrait(const Stats_tDBForm* p)
{
    // A generated player gets the plate without a picture even when a portrait name is found for
    // him.
    return p != nullptr && ClResource::getPortraitName(p) != nullptr &&
           p->s8GEN_IS_GENERATED_PLAYER == 0;
}

// The injury scene is over: a human side chooses the replacement on the substitution screens,
// the computer picks one for its own side.
void _SettleInjury()
{
    Player_tPlayer* pPlayer = _hudDisplayInfo.pInjuredPlayer;
    const int iSide = _hudDisplayInfo.iSideOfPlayer;
    // When the player, his stats or his side is missing, no replacement is made, but the clean-up
    // below still runs and takes the pop-up down.
    if (pPlayer != nullptr && pPlayer->pstats != nullptr && _IsSide(iSide))
    {
        const Team_tTeam* pteam = _Team(iSide);
        if (pteam != nullptr && pteam->poptions != nullptr &&
            pteam->poptions->eUserType == BTN_USERTYPE_HUMAN)
        {
            // Raised before the substitution is requested and left set by the clean-up below; it
            // stays until HUD_ReturnFromInjury consumes it.
            _hudDisplayInfo.bReturnfromInjury = 1;
            InGameSub_ForceSubstitute(pPlayer, nullptr, Sub_kInjurySub, GEvt_tSide(iSide));
        }
        else
        {
            // The picker is given the side at bat, not the injured player's side, and the visitors
            // when no real side is batting. The lineup change itself uses iSide.
            const GEvt_tSide eAtBat =
                _IsSide(_hudDisplayInfo.iTeamAtBat) ? _hudDisplayInfo.iTeamAtBat : GEvt_VisitTeam;
            Stats_tDBForm* pReplacement = Sub_AIReplaceInjuredPlayers(eAtBat, pPlayer);
            Lineup_HandleInjuredPlayerInGame(iSide, pPlayer->pstats, pReplacement);
        }
    }
    // Ends the injury: with no player recorded, HUD_InjuryOnField answers 0 until the next pop-up.
    _hudDisplayInfo.pInjuredPlayer = nullptr;
    _hudDisplayInfo.bDialogDisplayed = 0;
    Hud_ClearPlateTimer(HUD_TIMER_INJURY);
    FilmLoop_SendMsg(HUD_FL_DIALOGUE, 0);
}
}  // namespace

void Hud_SetShownReport(Hud_tShownFn pfn)
{
    _pfnShown = pfn;
}

// Takes the batter from the lineup by side and position, and stores his batting slot for
// _Substitution to compare with later. A bad side or position leaves the previous batter in place.
void _NewBatter(GEvt_tSide side, GEvt_tPlayerID position)
{
    if (!_IsSide(side) || !_IsPosition(position))
        return;
    _hudDisplayInfo.pCurrentBatterStats = Lineup_GetPlayerFromPosition(side, position);
    _hudDisplayInfo.aiDueUpBattingOrder[side] = Lineup_GetBattingOrderFromPosition(side, position);
}

// Picks the plate from the scene's category, starts its timer where it has one, then moves the
// movie to a marker. The subscriber has already taken the scoreboard down and does not call this
// in the derby.
void _HudCutSceneStart(Event_structEvent* pEvent)
{
    const int iCategory = pEvent->anParameter[1];
    // The marker used unless the defence scene or the demo game type replaces it below.
    dmvSymbolType marker = dmvsym_HUD_BannerL;
    switch (iCategory)
    {
    case CutScene_kStartOfGame:
        Hud_ResetPlateTimer(HUD_TIMER_STARTOFGAME);
        // The flag is raised here because _HandleOddFilmLoops closes the big banner on any pass
        // that finds it clear.
        _aHUDPlateTimerTable[HUD_TIMER_STARTOFGAME].bDisplay = 1;
        FilmLoop_SendMsg(HUD_FL_BIGBANNER, HUD_FLS_GAMEINTRO);
        _Report("plate start of game: %s", _Club(GEvt_VisitTeam) + " at " + _Club(GEvt_HomeTeam));
        break;
    case CutScene_kPitcherIntro:
    case CutScene_kPitcherSubstitution:
    {
        // The pitcher belongs to the side not at bat, hence 1 minus the batting side.
        const Stats_tDBForm* p =
            Lineup_GetPlayerFromPosition(1 - _hudDisplayInfo.iTeamAtBat, GEvt_kPitcher);
        if (_HasPortrait(p))
            FilmLoop_SendMsg(HUD_FL_PITCHERPLATE_PIC, HUD_FLS_PITCHERPLATE_PIC);
        else
            FilmLoop_SendMsg(HUD_FL_PITCHERPLATE_NOPIC, HUD_FLS_PITCHERPLATE_NOPIC);
        Hud_ResetPlateTimer(HUD_TIMER_PITCHER);
        _Report("plate pitcher: %s", _Name(p));
        break;
    }
    case CutScene_kBatterIntro:
        if (_HasPortrait(_hudDisplayInfo.pCurrentBatterStats))
            FilmLoop_SendMsg(HUD_FL_PLAYERPLATE_PIC, HUD_FLS_PLAYERPLATE_PIC);
        else
            FilmLoop_SendMsg(HUD_FL_PLAYERPLATE_NOPIC, HUD_FLS_PLAYERPLATE_NOPIC);
        Hud_ResetPlateTimer(HUD_TIMER_BATTER);
        _Report("plate batter: %s", _Name(_hudDisplayInfo.pCurrentBatterStats));
        break;
    case CutScene_kRunnerSubstitution:
        FilmLoop_SendMsg(HUD_FL_PINCHRUNNER, HUD_FLS_PINCHRUNNER);
        Hud_ResetPlateTimer(HUD_TIMER_PINCHRUNNER);
        _Report("plate pinch runner: %s", _Name(_hudDisplayInfo.pNewPlayerStats));
        break;
    case CutScene_kInjurySubstitution:
        FilmLoop_SendMsg(HUD_FL_DIALOGUE, HUD_FLS_DIALOGUE);
        Hud_ResetPlateTimer(HUD_TIMER_INJURY);
        // Raised together with bDialogDisplayed, which makes HUD_InjuryOnField answer 0 from now
        // on: the injury is being shown and no longer waits for its scene.
        _aHUDPlateTimerTable[HUD_TIMER_INJURY].bDisplay = 1;
        _hudDisplayInfo.bDialogDisplayed = 1;
        _Report("plate injury: %s", _Field(_hudDisplayInfo.aDialogueMessage));
        break;
    case CutScene_kEndOfGame:
        // Called for its effect: the first request of a game makes the choice, and the report
        // below reads the stored result.
        HUD_GetPlayerOfGame();
        FilmLoop_SendMsg(HUD_FL_POG, HUD_FLS_POG);
        _Report("plate player of the game: %s", _Name(_hudDisplayInfo.pPlayerOfGame));
        break;
    case CutScene_kStartOfInning:
        FilmLoop_SendMsg(HUD_FL_LINESCORE, HUD_FLS_LINESCORE);
        _Report("plate line score: %s", _LineScore());
        break;
    // No film loop is sent for this scene; it shows through its own marker alone.
    case CutScene_kShowDefense: marker = dmvsym_Position_Menu; break;
    default:
        // A scene the HUD has no plate for (a defender's change among them) changes nothing
        // while another is followed.
        if (_hudDisplayInfo.iCurrentCutScene != 0)
            return;
        // With no scene being followed, an unknown category still moves the movie to the banner
        // marker and becomes the current scene.
        break;
    }
    if (Preg_ShellGameSettings.nGameType == Preg_Demo_GameType)
        marker = dmvsym_Demo_Menu;
    _Force(marker);
    // Zero stands for "no scene followed", which the default case above tests; _HudCutSceneEnd
    // sets it back.
    _hudDisplayInfo.iCurrentCutScene = uint8_t(iCategory);
}

void _HudCutSceneEnd(Event_structEvent* pEvent)
{
    const int iCategory = pEvent->anParameter[1];
    // When another scene is pending the movie stays put, so the playing screens do not appear
    // between two scenes.
    dmvSymbolType marker = CutScene_bIsPending() ? dmvsym_Null : dmvsym_HUD_Menu;
    switch (iCategory)
    {
    case CutScene_kStartOfGame:
        FilmLoop_SendMsg(HUD_FL_BIGBANNER, 0);
        marker = dmvsym_Null;
        break;
    case CutScene_kPitcherIntro:
        // The start chose one of the two plates by portrait and did not record which, so both are
        // lowered.
        FilmLoop_SendMsg(HUD_FL_PITCHERPLATE_NOPIC, 0);
        FilmLoop_SendMsg(HUD_FL_PITCHERPLATE_PIC, 0);
        marker = dmvsym_Null;
        break;
    case CutScene_kPitcherSubstitution:
        FilmLoop_SendMsg(HUD_FL_PITCHERPLATE_NOPIC, 0);
        FilmLoop_SendMsg(HUD_FL_PITCHERPLATE_PIC, 0);
        break;
    case CutScene_kBatterIntro:
        FilmLoop_SendMsg(HUD_FL_PLAYERPLATE_NOPIC, 0);
        FilmLoop_SendMsg(HUD_FL_PLAYERPLATE_PIC, 0);
        break;
    case CutScene_kRunnerSubstitution: FilmLoop_SendMsg(HUD_FL_PINCHRUNNER, 0); break;
    case CutScene_kStartOfInning: FilmLoop_SendMsg(HUD_FL_LINESCORE, 0); break;
    case CutScene_kShowDefense: marker = dmvsym_Null; break;
    case CutScene_kInjurySubstitution:
        // May open the substitution screens for a human side, so no return to the playing screens
        // is asked for here.
        _SettleInjury();
        marker = dmvsym_Null;
        break;
    default: break;
    }
    // Overrides even dmvsym_Null. Since the marker is then no longer dmvsym_HUD_Menu, the pause
    // return and the scoreboard's comeback below are skipped in a demo.
    if (Preg_ShellGameSettings.nGameType == Preg_Demo_GameType)
        marker = dmvsym_Demo_Menu;
    if (marker == dmvsym_HUD_Menu && Game_game.bPaused)
        HUD_Pause_ReturnToGame();
    // The scenes between batters play inside the pitcher's signals, which are not entered again
    // afterwards: the scoreboard their start took down comes back with the playing screens.
    if (marker == dmvsym_HUD_Menu && !_Derby())
        HUD_SetScoreboard(HUD_kBase);
    // This test matters in a demo, where the marker was replaced above: it keeps the movie from
    // being moved after _SettleInjury.
    if (iCategory != CutScene_kInjurySubstitution)
        _Force(marker);
    _hudDisplayInfo.iCurrentCutScene = 0;
    HUD_CloseBanners();
    Hud_ClearPlateTimer(HUD_TIMER_MILESTONE);
}

// The parameters' meaning depends on the event: p0 is a side for inning, play and substitution,
// but the pitch type for a pitch. A null event is ignored and the answer is 0 in every case.
int _HudEventSubscriber(Event_structEvent* pEvent)
{
    if (pEvent == nullptr)
        return 0;
    const int p0 = pEvent->anParameter[0], p1 = pEvent->anParameter[1];
    Hud_tDisplayInfo& h = _hudDisplayInfo;
    switch (pEvent->nID)
    {
    case EVENT_TYPE_inning:
        if (!_IsSide(p0))
            break;
        h.iTeamAtBat = GEvt_tSide(p0);
        h.iTeamInField = GEvt_tSide(1 - p0);
        // No batter is current between the change of sides and the play event that names one.
        h.pCurrentBatterStats = nullptr;
        h.aBullPenPitchers[0] = h.aBullPenPitchers[1] = nullptr;
        break;
    case EVENT_TYPE_play:
        // A new play names the batter and clears the previous pitch's speed and out, which lets
        // _Land show a foul again.
        _NewBatter(GEvt_tSide(p0), GEvt_tPlayerID(p1));
        Hud_ClearPlateTimer(HUD_TIMER_PLAY);
        h.iLastPitchSpeed = 0;
        h.bOut = 0;
        break;
    case EVENT_TYPE_substitution: _Substitution(p0, p1); break;
    case EVENT_TYPE_pitch:
        h.iLastPitchSpeed = p1;
        h.iLastPitchType = p0;
        // Each pitch adds to the total here; its ball or strike is counted by the event that
        // follows with the result.
        _Count(h.aiPitchCnt);
        h.pSwingType[0] = '\0';
        h.bShowWind = 0;
        // Taken before the ball is hit, because _Land needs the runners as they stood at the pitch
        // to tell a grand slam from a home run.
        h.iBaseCnt = GStats_GetOnBaseCount();
        break;
    case EVENT_TYPE_strike:
        _ShowBanner(Hud_kBanner_Strike);
        _Count(h.aiStrikeCnt);
        HUD_SetScoreboard(HUD_kPitchSpeed);
        // Comes after the banner is raised but before _ReportBanner, so the swing text is part of
        // the same report.
        _SwingFeedback();
        break;
    case EVENT_TYPE_ball:
        HUD_SetScoreboard(HUD_kPitchSpeed);
        _Count(h.aiBallCnt);
        _ShowBanner(Hud_kBanner_Ball);
        break;
    case EVENT_TYPE_baseOnBalls: _ShowBanner(Hud_kBanner_Walk); break;
    case EVENT_TYPE_hitByPitch:
        _ShowBanner(Hud_kBanner_HitByPitch);
        // A hit batter adds to the pitcher's balls, just as a hit, below, adds to his strikes.
        _Count(h.aiBallCnt);
        break;
    case EVENT_TYPE_hit:
        HUD_SetScoreboard(HUD_KRacerOnly);
        _Count(h.aiStrikeCnt);
        break;
    case EVENT_TYPE_land: _Land(p0); break;
    case EVENT_TYPE_groundRuleDouble:
        if (!_Derby())
            _ShowBanner(Hud_kBanner_GroundRuleDouble);
        break;
    case EVENT_TYPE_gotOut: _GotOut(p1); break;
    case EVENT_TYPE_throw: HUD_CloseBanners(); break;
    case EVENT_TYPE_startOfPitch: HUD_SetScoreboard(HUD_kBase); break;
    case EVENT_TYPE_CutSceneStart:
        // The derby gets no scene plates and keeps its scoreboard as it is; the end of a scene is
        // still handled there.
        if (_Derby())
            break;
        // Taken down before the scene's plate rises; _HudCutSceneEnd restores it when the playing
        // screens return.
        HUD_SetScoreboard(HUD_kNothing);
        _HudCutSceneStart(pEvent);
        break;
    case EVENT_TYPE_CutSceneEnd: _HudCutSceneEnd(pEvent); break;
    case EVENT_TYPE_FirstSubScreen: _Force(dmvsym_HUD_Menu); break;
    default: break;
    }
    _ReportBanner();
    return 0;
}

void Hud_SubscribeEvents()
{
    // The shared record is passed first with no name, handler or list, and then with the HUD's
    // own. The event list ends with a 0 entry.
    Event_Subscribe(&_EventSubscriptionData, nullptr, nullptr, nullptr);
    Event_Subscribe(&_EventSubscriptionData, "HUD", _HudEventSubscriber, _aGameEventList);
}

void _HandleOddFilmLoops()
{
    const _tPlateTimerRec* t = _aHUDPlateTimerTable;
    Hud_tDisplayInfo& h = _hudDisplayInfo;
    if (!t[HUD_TIMER_STARTOFGAME].bDisplay)
        FilmLoop_SendMsg(HUD_FL_BIGBANNER, 0);
    const int iState = Game_game.iState;
    // bBullpenMsgShown makes the loop receive one message when it rises and one when it falls, not
    // one per pass. The rise waits for the signals or set state, so a timer that runs out earlier
    // shows nothing.
    if (t[HUD_TIMER_BULLPEN].bDisplay && !h.bBullpenMsgShown &&
        (iState == GAME_STATE_SIGNALS || iState == GAME_STATE_SET))
    {
        FilmLoop_SendMsg(HUD_FL_BULLPEN, HUD_FLS_BULLPEN);
        h.bBullpenMsgShown = 1;
    }
    else if (!t[HUD_TIMER_BULLPEN].bDisplay && h.bBullpenMsgShown)
    {
        FilmLoop_SendMsg(HUD_FL_BULLPEN, 0);
        h.bBullpenMsgShown = 0;
    }
    if (!t[HUD_TIMER_ALIGNMENT].bDisplay)
        FilmLoop_SendMsg(HUD_FL_DEFALIGN, 0);
    if (!t[HUD_TIMER_MILESTONE].bDisplay)
    {
        Hud_ClearPlateTimer(HUD_TIMER_MILESTONE);
        FilmLoop_SendMsg(HUD_FL_MILESTONE, 0);
    }
    // The last-pitch mode closes the banners even while their timer still runs.
    if (!t[HUD_TIMER_BANNER].bDisplay || AppDir_appdir.GetCurrentMode() == APPDIR_MODE_LASTPITCH)
        HUD_CloseBanners();
    // Cleared between pitches so that a later banner with no text of its own does not repeat the
    // last swing.
    if (iState == GAME_STATE_SIGNALS)
        h.pSwingType[0] = '\0';
    const Team_tTeam* pBatting = _Team(h.iTeamAtBat);
    // Other batting controls leave here, with _iPowerHitting unchanged and the bar not redrawn.
    if (pBatting == nullptr || pBatting->poptions == nullptr ||
        pBatting->poptions->eBattingControl != GAME_POWERPRO_HITTING)
        return;
    // Zeroed first, so a missing batter or one in state 0 leaves no power behind.
    _iPowerHitting = 0;
    const Player_tPlayer* pPlayer = Player_applayer[PLAYER_ROLE_BATTER];
    if (pPlayer == nullptr || pPlayer->pbatter == nullptr || Player_GetState(pPlayer) == 0)
        return;
    const Batter_tBatter* b = pPlayer->pbatter;
    // Frames from the step into the pitch to the swing. A negative gap means the recorded swing is
    // older than the step, so the time since the step is used: step 100, swing 40, game frame 109
    // gives 9. A swing 60 or more frames after the step counts as 0.
    int n = b->iSwingFrame - b->iStepIntoPitchFrame;
    if (n < 0)
        n = Game_game.iGameFrame - b->iStepIntoPitchFrame;
    else if (n >= 60)
        n = 0;
    // Thirty frames make 100 percent, in whole numbers: 10 frames give 33, 15 give 50 and 45 give
    // 150, as no cap is applied here.
    _iPowerHitting = 100 * n / 30;
    if (_iPowerHitting != 0)
        FilmLoop_Redraw(HUD_FL_POWERBAR);
}

// ---- the injury pop-up ----

void Hud_InjuryInit()
{
    // The state is emptied before subscribing, so the first event delivered finds no injury left
    // from an earlier game.
    _hudDisplayInfo.aDialogueTitle[0] = _hudDisplayInfo.aDialogueMessage[0] = '\0';
    _hudDisplayInfo.pInjuredPlayer = nullptr;
    _hudDisplayInfo.iSideOfPlayer = GEvt_VisitTeam;
    _hudDisplayInfo.bDialogDisplayed = _hudDisplayInfo.bReturnfromInjury = 0;
    Hud_SubscribeEvents();
}

void Hud_Show_InjuryPopup(const char* pTitle, const char* pMessage, Player_tPlayer* pPlayer,
                          GEvt_tSide eSide)
{
    // Both texts are copied into fixed buffers and cut to fit, so the caller's strings need not
    // outlive the call; a null one becomes empty.
    std::snprintf(_hudDisplayInfo.aDialogueTitle, sizeof _hudDisplayInfo.aDialogueTitle, "%s",
                  pTitle != nullptr ? pTitle : "");
    std::snprintf(_hudDisplayInfo.aDialogueMessage, sizeof _hudDisplayInfo.aDialogueMessage, "%s",
                  pMessage != nullptr ? pMessage : "");
    // Only the pointer is kept, so the player must stay valid until _SettleInjury clears it. A
    // second injury before then replaces the first.
    _hudDisplayInfo.pInjuredPlayer = pPlayer;
    _hudDisplayInfo.iSideOfPlayer = eSide;
    // Nothing is shown yet: a recorded player with this flag at 0 makes HUD_InjuryOnField answer 1
    // until the injury scene starts.
    _hudDisplayInfo.bDialogDisplayed = 0;
    DIAG("%s: %s", _hudDisplayInfo.aDialogueTitle, _hudDisplayInfo.aDialogueMessage);
}

int HUD_InjuryOnField()
{
    return _hudDisplayInfo.pInjuredPlayer != nullptr && !_hudDisplayInfo.bDialogDisplayed ? 1 : 0;
}

Player_tPlayer* HUD_GetInjuredPlayer()
{
    return _hudDisplayInfo.pInjuredPlayer;
}

// Answers 1 only after an injury on a human side, from the forced substitution until
// HUD_ReturnFromInjury.
int HUD_InjuryInProgress()
{
    return _hudDisplayInfo.bReturnfromInjury;
}

int HUD_ReturnFromInjury()
{
    // Works once per injury: the first call clears the flag, requests the game mode and answers 1,
    // and further calls answer 0 without changing the mode.
    if (!_hudDisplayInfo.bReturnfromInjury)
        return 0;
    _hudDisplayInfo.bReturnfromInjury = 0;
    AppDir_appdir.RequestMode(APPDIR_MODE_GAME);
    return 1;
}

const char* Hud_GetInjuryTitle()
{
    // Points at the shared buffer, never null; the next Hud_Show_InjuryPopup or Hud_InjuryInit
    // overwrites the text. The message below behaves the same way.
    return _hudDisplayInfo.aDialogueTitle;
}

const char* Hud_GetInjuryMessage()
{
    return _hudDisplayInfo.aDialogueMessage;
}
