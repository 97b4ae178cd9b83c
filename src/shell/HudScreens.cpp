// The in-game movie's screen handler: the HUD screens that follow the batter, the playing
// screens' fields and pad presses, the banner layer, the quick-key menus, the demonstration and
// show-defence screens, and the fields every screen shares.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/fielding/Fielder.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/Game.h"
#include "src/game/GameInit.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/game/Wind.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/movie/FilmLoop.h"
#include "src/movie/PPix.h"
#include "src/render/GameCam.h"
#include "src/replay/GameReplay.h"
#include "src/shell/Bullpen.h"
#include "src/shell/EndOfGame.h"
#include "src/shell/Exhibition.h"
#include "src/shell/Hud.h"
#include "src/shell/LoadingMovie.h"
#include "src/shell/HudPlates.h"
#include "src/shell/HudState.h"
#include "src/shell/Lineup.h"
#include "src/shell/Pause.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/shell/ShellMovie.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"

namespace
{

// The last button a quick-key menu acted on; one press a visit.
uint8_t _quickKey_KeyPressed = 0;
// The action that closed the menu. The end-of-screen message reads it to decide whether play
// resumes; it stays null when the player went on to another paused screen.
dmvSymbolType _iQuickKeyLastButton = dmvsym_Null;

// The statistics fields' text limit.
constexpr unsigned int _kStatsTextLimit = 2044;
// The wind needle's frames, one per 5 degrees.
constexpr int _kWindFrames = 72;

// Indexed by GEvt_enumPitchType, so the order has to follow that enum. A list with fewer names
// than GEvt_kPTCnt would still compile and leave null entries.
constexpr const char* _aPitchNames[GEvt_kPTCnt] = {
    "Fastball",    "Slider", "Curveball", "Changeup", "Screwball",
    "Knuckleball", "Sinker", "Splitter",  "Cutter",
};
// Indexed by the infield alignment. The count of 8 is repeated in the stepping of _BetweenPitches
// and in the bounds check of the alignment field, so the three change together.
constexpr const char* _aInFielderAlignStrings[8] = {
    "Normal",         "Fielders In", "Fielders Back", "Fielders Left",
    "Fielders Right", "Double Play", "Guard Lines",   "Guard Bunt",
};
// Indexed by the outfield alignment; its count of 5 is likewise repeated in the stepping and in
// the bounds check.
constexpr const char* _aOutFielderAlignStrings[5] = {"Normal", "Shallow", "Deep", "Shift Left",
                                                     "Shift Right"};

// The 19 film-loop symbols in loop order.
int _FilmLoopIndex(dmvSymbolType field)
{
    // The symbols are consecutive, so the distance from the first one is the loop's index.
    // Anything else gives -1, which sends Hud_CBH on to the screens.
    const int i = int(field) - int(dmvsym_BigBannerIntro);
    return i >= 0 && i < HUD_FL_COUNT ? i : -1;
}
// Catches a symbol added or removed between the first and the last loop; it does not check the
// order of those in between.
static_assert(int(dmvsym_SwingInfo_Floop) - int(dmvsym_BigBannerIntro) == HUD_FL_COUNT - 1);

bool _IsPaused()
{
    return Game_game.bPaused != 0;
}

// Null for a value that is neither side, and for a side whose team pointer is not set, so callers
// test the result.
Team_tTeam* _Team(int iSide)
{
    return iSide == GEvt_HomeTeam    ? Team_pteamHome
           : iSide == GEvt_VisitTeam ? Team_pteamAway
                                     : nullptr;
}

// The batting side's pitch camera is the pitcher's: the screens and hot zone are mirrored.
bool _PitcherCam()
{
    // A missing team or missing options counts as the ordinary camera, so the screens are then not
    // mirrored.
    const Team_tTeam* pteam = _Team(_hudDisplayInfo.iTeamAtBat);
    return pteam != nullptr && pteam->poptions != nullptr &&
           pteam->poptions->ePitchCam == GAMECAM_PITCHCAM_PITCHER;
}

// Looked up at each request instead of being kept, so the fields follow the line-up as it stands;
// the result may be null, which the callers handle.
Stats_tDBForm* _FieldingPitcher()
{
    return Lineup_GetPlayerFromPosition(_hudDisplayInfo.iTeamInField, GEvt_kPitcher);
}

// A copy of a record's name field bounded by the field's size: a record from a card may lack
// its terminator.
template <size_t N>
void _CopyName(char (&aOut)[N + 1], const char (&aIn)[N])
{
    // N comes from the source field and the destination must be exactly one byte longer, so a
    // buffer of the wrong size does not compile.
    std::memcpy(aOut, aIn, N);
    aOut[N] = '\0';
}

// Answers with the full name or the short one. Each branch sizes its buffer from the field it
// copies, because _CopyName demands the exact size.
void* _AnswerName(DMV_CallBackInfo* pInfo, const Stats_tDBForm* pStats, bool bFullName)
{
    // A missing player gets an empty text, not null: Hud_CBH takes null as unanswered and goes on
    // to the shared fields.
    if (pStats == nullptr)
        return DMV_AnswerText(pInfo, "%s", "");
    if (bFullName)
    {
        char aName[sizeof pStats->aGEN_NAME + 1];
        _CopyName(aName, pStats->aGEN_NAME);
        return DMV_AnswerText(pInfo, "%s", StDisp_PrintName(aName, 240));
    }
    char aName[sizeof pStats->aGEN_INITIAL_ + 1];
    _CopyName(aName, pStats->aGEN_INITIAL_);
    return DMV_AnswerText(pInfo, "%s", StDisp_PrintName(aName, 145));
}

void* _AnswerNumber(DMV_CallBackInfo* pInfo, const Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return DMV_AnswerText(pInfo, "%s", "");
    // A blank or missing digit prints nothing rather than ending the text early.
    const char c0 = pStats->aGEN_NUMBER[0] != 0 ? char(pStats->aGEN_NUMBER[0]) : ' ';
    const char c1 = pStats->aGEN_NUMBER[1] != 0 ? char(pStats->aGEN_NUMBER[1]) : ' ';
    // The two bytes '7' and 0 print as "7 ", while 0 and '7' print as " 7".
    return DMV_AnswerText(pInfo, "%c%c", c0, c1);
}

// A side's club as an integer (its index) or a sprite (its shield).
void* _AnswerTeamLogo(DMV_CallBackInfo* pInfo, int iSide)
{
    const int iTeam = Lineup_GetTeam(iSide);
    // The movie can ask for the same field in two ways. The integer request gets the club's index;
    // the sprite request is met by drawing into the sprite, so its answer stays null.
    if (pInfo->action == dmvsym_intDataRequest)
        return DMV_AnswerInt(iTeam);
    if (pInfo->action == dmvsym_spriteInfoRequest)
    {
        if (DMV_SpriteInfo* pSprite = DMV_SpriteOf(pInfo); pSprite != nullptr && iTeam >= 0)
            PPix_DrawTeamShield(iTeam, pSprite);
        return nullptr;
    }
    return nullptr;
}

// Gets the text of a field from one of the statistics slots. A null from StDisp_GetFieldText is
// passed on as unanswered, so an unknown field does not become an empty text.
void* _AnswerStatsText(DMV_CallBackInfo* pInfo, int iSlot)
{
    // The buffer is 2048 bytes and the limit handed on is 2044, which leaves four bytes spare at
    // the end.
    char aText[_kStatsTextLimit + 4];
    aText[0] = '\0';
    if (StDisp_GetFieldText(aText, _kStatsTextLimit, iSlot, pInfo->field) == nullptr)
        return nullptr;
    return DMV_AnswerText(pInfo, "%s", aText);
}

// A text under a fading alpha: control code 4 and the alpha lead it (alpha 0 ends the text).
void* _AnswerFading(DMV_CallBackInfo* pInfo, int iAlpha, const char* pText)
{
    // The alpha goes out as a single character, so only values from 0 to 255 survive. An alpha of
    // 128 gives the bytes 4 and 128, then the text.
    return DMV_AnswerText(pInfo, "%c%c%s", 4, iAlpha, pText);
}

// ---- fields of every screen ----

void* _CommonFields(DMV_CallBackInfo* pInfo)
{
    // Hud_CBH comes here last, so a screen that wants a different answer for one of these fields
    // has to give it in its own handler first.
    const dmvSymbolType f = pInfo->field;
    switch (f)
    {
    case dmvsym_BullpenTeamLogo:
    case dmvsym_PitcherTeamLogo: return _AnswerTeamLogo(pInfo, _hudDisplayInfo.iTeamInField);
    case dmvsym_Bullpen_Disp_Field:
    {
        // Zeroed so that an empty bullpen slot leaves an empty name for the test and the print
        // below.
        char aNames[2][sizeof(Stats_tDBForm::aGEN_NAME) + 1] = {};
        for (int i = 0; i < 2; ++i)
            if (const Stats_tDBForm* p = _hudDisplayInfo.aBullPenPitchers[i])
                _CopyName(aNames[i], p->aGEN_NAME);
        // The line break goes in only between two names; one pitcher alone prints without a blank
        // line, whichever slot he is in.
        const bool bBoth = aNames[0][0] != '\0' && aNames[1][0] != '\0';
        return DMV_AnswerText(pInfo, "%s%s%s", aNames[0], bBoth ? " \n " : "", aNames[1]);
    }
    case dmvsym_HUDMilestone_Field:
    {
        char aSrc[sizeof _hudDisplayInfo.aMilestoneMessage + 1];
        _CopyName(aSrc, _hudDisplayInfo.aMilestoneMessage);
        char aWrapped[256];
        StDisp_WordWrap(aWrapped, aSrc, sizeof aWrapped, 500);
        return _AnswerFading(pInfo, Hud_FadeOutAlpha(HUD_TIMER_MILESTONE), aWrapped);
    }
    case dmvsym_HUDCenterMessage_Field:
        if (_hudDisplayInfo.pBannerMessage == nullptr)
            return DMV_AnswerText(pInfo, "%s", "");
        return _AnswerFading(pInfo, Hud_FadeOutAlpha(HUD_TIMER_BANNER),
                             _hudDisplayInfo.pBannerMessage);
    case dmvsym_SwingInfo_Field:
    {
        // The swing text has no timer of its own here: it reads the banner's, so the two fade
        // together.
        char aSwing[sizeof _hudDisplayInfo.pSwingType + 1];
        _CopyName(aSwing, _hudDisplayInfo.pSwingType);
        return _AnswerFading(pInfo, Hud_FadeOutAlpha(HUD_TIMER_BANNER), aSwing);
    }
    case dmvsym_Player_Arrow_Pict: return Hud_TrackingArrow(pInfo);
    default: break;
    }
    // The three tests rely on the order of the symbols in dmvSymbolType: each block of statistics
    // fields must stay contiguous. The A, B and C blocks read slots 0, 1 and 2.
    if (f >= dmvsym_StatsATitle_Field && f <= dmvsym_lastPage0Field)
        return _AnswerStatsText(pInfo, 0);
    if (f >= dmvsym_StatsBTitle_Field && f <= dmvsym_TeamBSelected_Field)
        return _AnswerStatsText(pInfo, 1);
    if (f >= dmvsym_StatsCTitle_Field && f <= dmvsym_StatsBotmB_Field)
        return _AnswerStatsText(pInfo, 2);
    return nullptr;
}

// ---- choosing the playing screen ----

void _HudMenuDispatch(dmvSymbolType from)
{
    // A pause or a cut-scene keeps whatever screen is up; the choice is made again on a later
    // frame.
    if (_IsPaused() || _hudDisplayInfo.iCurrentCutScene != 0)
        return;
    // The pitcher's camera comes before the batter's handedness. With neither that camera nor a
    // batter, as after an inning event has cleared him, the plain HUD menu is the screen.
    dmvSymbolType want = dmvsym_HUD_Menu;
    if (_PitcherCam())
        want = dmvsym_HUD_PitchCam;
    else if (Stats_tDBForm* pBatter = _hudDisplayInfo.pCurrentBatterStats)
        want = Lineup_GetHandednessFromPlayer(_hudDisplayInfo.iTeamAtBat, 1, pBatter) != 0
                   ? dmvsym_HUD_MenuL
                   : dmvsym_HUD_MenuR;
    // This runs on every unpaused frame of a playing screen, so it jumps only when the wanted
    // screen differs; otherwise the screen would be forced anew each frame.
    if (want != from)
        DMV_ForceMenuToMarker(nullptr, want);
}

// Opens a quick-key menu for a port from the playing screen.
void _OpenQuickKey(int iPort)
{
    HUD_SetController(iPort);
    const dmvSymbolType menu =
        GameReplay_bIsAvailible() ? dmvsym_QuickKey_Menu : dmvsym_QuickKey2_Menu;
    // Read ahead of the jump, so that it names the playing screen the player came from and not the
    // quick-key menu.
    _iScreenToReturnTo = DMV_GetCurrentMenu();
    DMV_ForceMenuToMarker(nullptr, menu);
    // With the flag set, _HudMenuDispatch stops choosing screens, which would otherwise pull the
    // player back out of the menu.
    Game_game.bPaused = 1;
    AppDir_appdir.RequestMode(APPDIR_MODE_PAUSE);
    DMV_SetControlOwner(nullptr, 0);
    // The owner is the port plus one: port 0 goes in as 1, which keeps it apart from the 0 passed
    // just before.
    DMV_SetControlOwner(nullptr, iPort + 1);
}

// Null for a port outside the pads, so callers test it before reading a button. The inputs are
// those before remapping, so a player's own button layout does not move these keys.
const Con_tInputs* _Edges(int iPort)
{
    return iPort >= 0 && iPort < CON_CONTROLLERS ? &Con_acontroller[iPort].inputsNonRemapped
                                                 : nullptr;
}

// The fielding side's alignment presses and the quick-key button, between pitches.
void _BetweenPitches()
{
    // The call fills the two pitchers that the bullpen field prints; when it reports some, the
    // notice's timer starts over and its row is shown.
    if (Bullpen_GetWarmedUpPitchers(_hudDisplayInfo.iTeamInField, _hudDisplayInfo.aBullPenPitchers))
    {
        _hudDisplayInfo.bBullpenMsgShown = 0;
        Hud_ResetPlateTimer(HUD_TIMER_BULLPEN);
        _aHUDPlateTimerTable[HUD_TIMER_BULLPEN].bDisplay = 1;
    }
    // The wind is off between pitches; the banner layer turns it on again while a batter's plate
    // shows.
    _hudDisplayInfo.bShowWind = 0;
    const int iFieldPort = Hud_SidePort(_hudDisplayInfo.iTeamInField);
    const Con_tInputs* pField = _Edges(iFieldPort);
    bool bAligned = false;
    if (pField != nullptr)
    {
        const int* e = pField->aiButtonEdgeDown;
        // The first press only brings up the panel with the current alignment. Presses change the
        // alignment only while the panel is already showing.
        const bool bShowing = _aHUDPlateTimerTable[HUD_TIMER_ALIGNMENT].bDisplay != 0;
        // Infield presses are tested first, so if left or right comes in the same frame as up or
        // down, only the infield changes.
        if (e[CON_BUTTON_LRIGHT] || e[CON_BUTTON_LLEFT])
        {
            _hudDisplayInfo.bAlignInfield = 1;
            if (bShowing)
            {
                const int i = int(Fielder_fielders.eInfieldAlignment);
                // Adding 7 modulo 8 steps back without a negative number: 3 becomes 2, and 0 wraps
                // to 7. Forward, 7 wraps to 0.
                Fielder_fielders.eInfieldAlignment =
                    Fielder_enumInfieldAlignment(e[CON_BUTTON_LRIGHT] ? (i + 1) % 8 : (i + 7) % 8);
            }
            bAligned = true;
        }
        else if (e[CON_BUTTON_LUP] || e[CON_BUTTON_LDOWN])
        {
            _hudDisplayInfo.bAlignInfield = 0;
            if (bShowing)
            {
                const int i = int(Fielder_fielders.eOutfieldAlignment);
                Fielder_fielders.eOutfieldAlignment =
                    Fielder_enumOutfieldAlignment(e[CON_BUTTON_LUP] ? (i + 1) % 5 : (i + 4) % 5);
            }
            bAligned = true;
        }
    }
    // The quick-key button counts only in a frame without an alignment press. The fielding side is
    // asked first, so at most one port opens the menu.
    if (!bAligned)
    {
        const int iBatPort = Hud_SidePort(_hudDisplayInfo.iTeamAtBat);
        const Con_tInputs* pBat = _Edges(iBatPort);
        if (pField != nullptr && pField->aiButtonEdgeDown[CON_BUTTON_Z])
            _OpenQuickKey(iFieldPort);
        else if (pBat != nullptr && pBat->aiButtonEdgeDown[CON_BUTTON_Z])
            _OpenQuickKey(iBatPort);
        return;
    }
    // Each press restarts the timer, so the panel stays while the player keeps choosing.
    // _HandleOddFilmLoops sends it away once the row's display flag drops.
    Hud_ResetPlateTimer(HUD_TIMER_ALIGNMENT);
    _aHUDPlateTimerTable[HUD_TIMER_ALIGNMENT].bDisplay = 1;
    FilmLoop_SendMsg(HUD_FL_DEFALIGN, HUD_FLS_DEFALIGN);
    // The loop may already be up from an earlier press, and its text has changed since.
    FilmLoop_Redraw(HUD_FL_DEFALIGN);
    Fielder_PositionFieldersWithAlignment();
    // The bullpen notice gives way to the alignment panel: both its timer and its film loop are
    // ended.
    Hud_ClearPlateTimer(HUD_TIMER_BULLPEN);
    FilmLoop_SendMsg(HUD_FL_BULLPEN, 0);
}

// The per-frame work of a playing screen: choose the screen, take the presses allowed between
// pitches, then drop the bitmap groups whose loops are not ready.
void* _PlayingScreenFrame(DMV_CallBackInfo* pInfo)
{
    if (_IsPaused())
    {
        // Relies on the timers from the batter's to the start-of-game plate being consecutive;
        // both ends are included.
        for (int i = HUD_TIMER_BATTER; i <= HUD_TIMER_STARTOFGAME; ++i)
            Hud_ClearPlateTimer(i);
        return nullptr;
    }
    _HudMenuDispatch(pInfo->subSectionID);
    const int iState = Game_game.iState;
    // Alignment changes and the quick-key menu are open only before the pitch and with no runner
    // stealing, so the fielders are not repositioned during a play.
    if ((iState == GAME_STATE_SIGNALS || iState == GAME_STATE_SET) &&
        !BaseRunner_IsAnyRunnerStealing())
        _BetweenPitches();
    _UpdateHUDBitMaps();
    return nullptr;
}

// A sprite request of a bitmap group's anchor: its transform, and the group may draw.
void* _Anchor(DMV_CallBackInfo* pInfo, _tBitMapControl* pControl)
{
    if (pInfo->action != dmvsym_spriteInfoRequest)
        return nullptr;
    if (DMV_SpriteInfo* pSprite = DMV_SpriteOf(pInfo))
    {
        // The sprite only lends its place on the screen: the matrix is kept for the group's own
        // drawing, and the request is left unanswered.
        DMV_GetSpriteMatrix(pSprite, &pControl->matrix);
        pControl->bDraw = 1;
    }
    return nullptr;
}

void* _PlayingScreenFields(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType f = pInfo->field;
    Stats_tDBForm* pBatter = _hudDisplayInfo.pCurrentBatterStats;
    if (f >= dmvsym_HZ_Q1 && f <= dmvsym_HZ_Q9)
    {
        // Without a batter a zone answers -1. Otherwise the symbol's distance from the first zone,
        // 0 to 8, picks the zone, and the last argument tells whether the view is the pitcher's.
        if (pBatter == nullptr)
            return DMV_AnswerInt(-1);
        return DMV_AnswerInt(Stats_GetHotZoneIndex(_hudDisplayInfo.iTeamAtBat, pBatter,
                                                   Stat_tHotZone(f - dmvsym_HZ_Q1),
                                                   _PitcherCam() ? 1 : 0));
    }
    if (f >= dmvsym_Pitch_fastball && f <= dmvsym_Pitch_cutter)
    {
        if (pInfo->action != dmvsym_filmLoopInfoRequest)
            return nullptr;
        DMV_FilmLoopInfo* pLoop = DMV_FilmLoopOf(pInfo);
        Stats_tDBForm* pPitcher = _FieldingPitcher();
        if (pLoop == nullptr)
            return nullptr;
        const GEvt_enumPitchType eType = GEvt_enumPitchType(f - dmvsym_Pitch_fastball);
        // A speed of exactly 0 marks a pitch he does not throw; such a pitch shows frame 1, the
        // others frame 2.
        const bool bHas =
            pPitcher != nullptr &&
            Stats_GetPitchAttribute(pPitcher, eType, Stats_kPitchAttrType_Speed, 0) != 0.0f;
        DMV_SetFilmLoopFrame(pLoop, bHas ? 2 : 1);
        return pLoop;
    }
    const bool bLastPitch = AppDir_appdir.GetCurrentMode() == APPDIR_MODE_LASTPITCH;
    switch (f)
    {
    case dmvsym_Power_Field:
    {
        const Player_tPlayer* pPlayer = Player_applayer[PLAYER_ROLE_BATTER];
        const Batter_tBatter* b = pPlayer != nullptr ? pPlayer->pbatter : nullptr;
        // The figure appears only after the batter has stepped into the pitch and swung. The
        // percentage is cut, not rounded: 0.756 shows as 75%.
        if (b == nullptr || b->iStepIntoPitchFrame <= 0 || !b->boolSwung)
            return nullptr;
        return DMV_AnswerText(pInfo, "%d%%", int(100.0f * CollBat_GetPowerSwingResult()));
    }
    case dmvsym_PowerBar: return DMV_AnswerInt(_iPowerHitting);
    case dmvsym_HUD_OutfieldDot1: return _Anchor(pInfo, &_hudDisplayInfo.defAlignBitMapControl);
    case dmvsym_BigDot1_Pict: return _Anchor(pInfo, &_hudDisplayInfo.dotRacerBitMapControl);
    case dmvsym_hz_1: return _Anchor(pInfo, &_hudDisplayInfo.hotZoneBitMapControl);
    case dmvsym_HUDDefAlignment_Field:
    {
        const int iIn = int(Fielder_fielders.eInfieldAlignment);
        const int iOut = int(Fielder_fielders.eOutfieldAlignment);
        // Which alignment is named depends on the last press, kept in bAlignInfield. A value
        // outside the table prints nothing.
        if (_hudDisplayInfo.bAlignInfield)
            return DMV_AnswerText(pInfo, "%s",
                                  iIn >= 0 && iIn < 8 ? _aInFielderAlignStrings[iIn] : "");
        return DMV_AnswerText(pInfo, "%s",
                              iOut >= 0 && iOut < 5 ? _aOutFielderAlignStrings[iOut] : "");
    }
    case dmvsym_BatterNumber_Field: return _AnswerNumber(pInfo, pBatter);
    case dmvsym_BatterName_Field: return _AnswerName(pInfo, pBatter, false);
    case dmvsym_PitcherNumber_Field: return _AnswerNumber(pInfo, _FieldingPitcher());
    case dmvsym_PitcherName_Field: return _AnswerName(pInfo, _FieldingPitcher(), false);
    case dmvsym_Pitcher_meter01:
    {
        const Team_tTeam* pteam = _Team(_hudDisplayInfo.iTeamInField);
        return DMV_AnswerInt(pteam != nullptr ? int(100.0f * pteam->pitcher.fHealth) : 0);
    }
    case dmvsym_BatterTeamLogo: return _AnswerTeamLogo(pInfo, _hudDisplayInfo.iTeamAtBat);
    case dmvsym_PitchType_Field:
    {
        if (bLastPitch)
            Hud_ClearPlateTimer(HUD_TIMER_PLAY);
        const int i = _hudDisplayInfo.iLastPitchType;
        return DMV_AnswerText(pInfo, "%s", i >= 0 && i < GEvt_kPTCnt ? _aPitchNames[i] : "");
    }
    case dmvsym_MPH_Field:
        if (bLastPitch)
            Hud_ClearPlateTimer(HUD_TIMER_PLAY);
        return DMV_AnswerText(pInfo, "%2d MPH", _hudDisplayInfo.iLastPitchSpeed);
    case dmvsym_HUD_WindSpeed_Pointer:
        return DMV_AnswerInt(Hud_WindNeedleFrame(Wind_GetWindDegrees()));
    case dmvsym_StatsWindSpeed_Field:
        // Rounded to the nearest whole number: 7.6 shows as 8.
        return DMV_AnswerText(pInfo, "%d", int(std::lround(Wind_GetWindSpeed())));
    case dmvsym_GameLine_Field:
        // After the third strike the count already reads as cleared: 2 balls, 3 strikes and 1 out
        // print "0 - 0   1 OUT".
        if (Game_game.iStrikes >= 3)
            return DMV_AnswerText(pInfo, "0 - 0   %d OUT", Game_game.iOuts);
        return DMV_AnswerText(pInfo, "%1d - %1d   %d OUT", Game_game.iBalls, Game_game.iStrikes,
                              Game_game.iOuts);
    case dmvsym_Inning_Field:
    {
        char aInning[16] = {};
        StDisp_PrintInning(aInning);
        return DMV_AnswerText(pInfo, "%s", aInning);
    }
    case dmvsym_HUD_Inning_Arrow: return DMV_AnswerInt(Game_game.iHalfInning == 1 ? 1 : 0);
    case dmvsym_VisitorScore_Field:
        return DMV_AnswerText(pInfo, "%d", GStats_GetTheScore(GEvt_VisitTeam));
    case dmvsym_HomeScore_Field:
        return DMV_AnswerText(pInfo, "%d", GStats_GetTheScore(GEvt_HomeTeam));
    case dmvsym_TeamAName_Field:
    case dmvsym_TeamBName_Field:
    {
        const int iTeam = Lineup_GetTeam(f == dmvsym_TeamAName_Field ? 0 : 1);
        // An index outside 0 to 32 is not looked up; it prints the same fallback as a club without
        // a record.
        const Stats_tTeamDBForm* pTeam =
            iTeam >= 0 && iTeam <= 32 ? Stats_TeamDB_GetTeam(iTeam) : nullptr;
        if (pTeam == nullptr)
            return DMV_AnswerText(pInfo, "%s", "FRE");
        // One zeroed byte more than the field, so an abbreviation that fills it still ends.
        char aAbbr[sizeof pTeam->aPRINT_ABBREVIATION + 1] = {};
        std::memcpy(aAbbr, pTeam->aPRINT_ABBREVIATION, sizeof pTeam->aPRINT_ABBREVIATION);
        return DMV_AnswerText(pInfo, "%s", aAbbr);
    }
    default: return nullptr;
    }
}

// ---- the quick-key menus ----

void* _QuickKeyMenu(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType f = pInfo->field;
    switch (pInfo->action)
    {
    // Each visit starts with the press latch open and no closing button; a latch left from the
    // last visit would block every key.
    case dmvsym_startOfScreen:
        StDisp_SetScreen(0, pInfo->subSectionID, 0);
        StDisp_SetSide(0, _hudDisplayInfo.iTeamInField);
        StDisp_SetPlayer(0, _hudDisplayInfo.pCurrentBatterStats);
        _hudDisplayInfo.bGotoLastPitchMode = 0;
        _quickKey_KeyPressed = 0;
        _iQuickKeyLastButton = dmvsym_Null;
        return nullptr;
    case dmvsym_endOfScreen:
        // Play resumes when the screen ends, not at the press. The exits to the replay, line-ups
        // and pitcher status leave the button null, so the game stays paused behind them.
        if (_iQuickKeyLastButton == dmvsym_actionButton ||
            _iQuickKeyLastButton == dmvsym_advanceButton ||
            _iQuickKeyLastButton == dmvsym_BackButton)
        {
            _iQuickKeyLastButton = dmvsym_Null;
            HUD_Pause_ReturnToGame();
        }
        return nullptr;
    case dmvsym_advanceButton:
    case dmvsym_BackButton:
        // One press has already chosen where to go; a second before the screen changes would
        // replace that jump.
        if (_quickKey_KeyPressed)
            return DMV_AnswerVeto();
        _quickKey_KeyPressed = 1;
        _iQuickKeyLastButton = pInfo->action;
        DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_Menu);
        return nullptr;
    case dmvsym_AButton:
        if (_quickKey_KeyPressed)
            return DMV_AnswerVeto();
        _quickKey_KeyPressed = 1;
        // The flag outlives this menu: _HudMenu finds it on a later frame and asks for the
        // last-pitch mode. The stored button is not one that returns to the game at the end of the
        // screen.
        _hudDisplayInfo.bGotoLastPitchMode = 1;
        _iQuickKeyLastButton = dmvsym_AButton;
        DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_Menu);
        return DMV_AnswerVeto();
    case dmvsym_XButton:
        // The replay is offered only on the first of the two menus, and its availability is asked
        // again at the press.
        if (_quickKey_KeyPressed || pInfo->subSectionID != dmvsym_QuickKey_Menu ||
            !GameReplay_bIsAvailible())
            return nullptr;
        _quickKey_KeyPressed = 1;
        DMV_ForceMenuToMarker(nullptr, dmvsym_Replay_Menu);
        return DMV_AnswerVeto();
    case dmvsym_rightTrigger:
    case dmvsym_leftTrigger:
        if (_quickKey_KeyPressed)
            return DMV_AnswerVeto();
        _quickKey_KeyPressed = 1;
        DMV_ForceMenuToMarker(nullptr, pInfo->action == dmvsym_rightTrigger
                                           ? dmvsym_PitcherStatus_Menu
                                           : dmvsym_Lineups_Menu);
        return DMV_AnswerVeto();
    case dmvsym_actionButton: return DMV_AnswerVeto();
    default: break;
    }
    switch (f)
    {
    // Both titles come from slot 0 here, whereas the shared fields would take the B title from
    // slot 1, so these cases must answer first.
    case dmvsym_StatsTopA_Field:
    case dmvsym_StatsTopB_Field:
    case dmvsym_StatsATitle_Field:
    case dmvsym_StatsBTitle_Field: return _AnswerStatsText(pInfo, 0);
    case dmvsym_PitcherNumber_Field: return _AnswerNumber(pInfo, _FieldingPitcher());
    case dmvsym_PitcherName_Field: return _AnswerName(pInfo, _FieldingPitcher(), true);
    case dmvsym_BatterNumber_Field:
        return _AnswerNumber(pInfo, _hudDisplayInfo.pCurrentBatterStats);
    case dmvsym_BatterName_Field:
        return _AnswerName(pInfo, _hudDisplayInfo.pCurrentBatterStats, true);
    case dmvsym_BatterTeamLogo: return _AnswerTeamLogo(pInfo, _hudDisplayInfo.iTeamAtBat);
    case dmvsym_HUDDueUpNamePAUSE_Field:
    {
        const int iSide = _hudDisplayInfo.iTeamAtBat;
        // The side indexes the due-up batting orders, so anything but 0 or 1 is turned away before
        // the read.
        if (iSide < 0 || iSide > 1)
            return nullptr;
        char aText[_kStatsTextLimit + 4] = {};
        StDisp_MakeDueUpPanel(aText, _hudDisplayInfo.aiDueUpBattingOrder[iSide], iSide,
                              _kStatsTextLimit);
        return DMV_AnswerText(pInfo, "%s", aText);
    }
    default: return nullptr;
    }
}

// ---- the other HUD screens ----

void* _HudMenu(DMV_CallBackInfo* pInfo)
{
    // This screen is a way station: on entry it clears the stack and the bitmap groups, and each
    // frame it looks for the screen to go on to.
    if (pInfo->action == dmvsym_firstOfScreen)
    {
        DMV_ResetStack();
        _hudDisplayInfo.hotZoneBitMapControl.bDraw = 0;
        _hudDisplayInfo.dotRacerBitMapControl.bDraw = 0;
        _hudDisplayInfo.defAlignBitMapControl.bDraw = 0;
        return nullptr;
    }
    if (pInfo->action != dmvsym_startOfFrame)
        return nullptr;
    // The order is the priority: the derby has its own dispatch, a demonstration goes to its menu,
    // then a pending last-pitch request is honoured, and only then is a playing screen chosen.
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
        BLC_DerbyMenuDispatch();
    else if (Preg_ShellGameSettings.nGameType == Preg_Demo_GameType)
        DMV_ForceMenuToMarker(nullptr, dmvsym_Demo_Menu);
    else if (_hudDisplayInfo.bGotoLastPitchMode == 1)
    {
        // Cleared with the request, so one press asks for the mode once.
        _hudDisplayInfo.bGotoLastPitchMode = 0;
        AppDir_appdir.RequestMode(APPDIR_MODE_LASTPITCH);
    }
    else
        _HudMenuDispatch(pInfo->subSectionID);
    return nullptr;
}

void* _DemoMenu(DMV_CallBackInfo* pInfo)
{
    if (pInfo->action == dmvsym_firstOfScreen)
    {
        FilmLoop_Reset(0);
        return nullptr;
    }
    if (pInfo->action == dmvsym_startOfFrame)
    {
        // Counts down by the time each frame took; once nothing is left the demonstration goes
        // back to the shell.
        _hudDisplayInfo.fDemoModeTimer -= pInfo->fTimeElapsed;
        if (_hudDisplayInfo.fDemoModeTimer <= 0.0f)
        {
            Preg_ShellGameSettings.nGameType = Preg_Demo_GameType;
            GInit_GameToShell();
        }
    }
    return nullptr;
}

void* _PositionMenu(DMV_CallBackInfo* pInfo)
{
    // The nine position fields follow the positions' own order, so the offset serves as both: 0 is
    // the pitcher and 8 is right field.
    const int i = int(pInfo->field) - int(dmvsym_Pitcher_Field);
    if (i < 0 || i > 8)
        return nullptr;
    return _AnswerName(
        pInfo, Lineup_GetPlayerFromPosition(_hudDisplayInfo.iTeamInField, GEvt_kPitcher + i),
        false);
}
static_assert(int(dmvsym_Right_Field) - int(dmvsym_Pitcher_Field) == 8);

// The banner layer offers its messages to the plates whose loops show.
void* _BannerLayer(DMV_CallBackInfo* pInfo)
{
    if (pInfo->action == dmvsym_firstOfScreen)
    {
        FilmLoop_Reset(0);
        return nullptr;
    }
    auto shows = [](int iLoop) { return !FilmLoop_IsHidden(iLoop); };
    void* pAnswer = nullptr;
    // The tests run in order of priority. A plate whose loop is hidden is not asked, and one that
    // answers null lets the next have the message.
    if (shows(HUD_FL_BIGBANNER) && (pAnswer = _ShowStartOfGamePlate(pInfo)) != nullptr)
        return pAnswer;
    if (shows(HUD_FL_LINESCORE) && (pAnswer = _ShowLineScorePlate(pInfo)) != nullptr)
        return pAnswer;
    // The loops with and without a picture share one plate function. The wind flag is set whether
    // or not the plate answers.
    if (shows(HUD_FL_PLAYERPLATE_NOPIC) || shows(HUD_FL_PLAYERPLATE_PIC))
    {
        _hudDisplayInfo.bShowWind = 1;
        if ((pAnswer = _ShowPlayerPlate(pInfo)) != nullptr)
            return pAnswer;
    }
    if ((shows(HUD_FL_PITCHERPLATE_NOPIC) || shows(HUD_FL_PITCHERPLATE_PIC)) &&
        (pAnswer = _ShowPitcherPlate(pInfo)) != nullptr)
        return pAnswer;
    if (shows(HUD_FL_PINCHRUNNER) && (pAnswer = _ShowRunnerPlate(pInfo)) != nullptr)
        return pAnswer;
    if (shows(HUD_FL_DIALOGUE) && (pAnswer = _ShowDialoguePlate(pInfo)) != nullptr)
        return pAnswer;
    if (shows(HUD_FL_POG) && (pAnswer = _ShowEndOfGamePlate(pInfo)) != nullptr)
        return pAnswer;
    // Unanswered messages go on to the shared fields, where the banner and milestone texts are
    // found.
    return nullptr;
}

bool _IsPlayingScreen(dmvSymbolType s)
{
    return s == dmvsym_HUD_MenuR || s == dmvsym_HUD_MenuL || s == dmvsym_HUD_PitchCam;
}

// Hands a message to its screen's handler. A null result is not final: Hud_CBH then tries the
// shared fields.
void* _HudScreens(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    if (_IsPlayingScreen(screen))
    {
        if (pInfo->action == dmvsym_startOfScreen)
        {
            DMV_ResetStack();
            FilmLoop_Reset(0);
            return nullptr;
        }
        if (pInfo->action == dmvsym_startOfFrame)
            return _PlayingScreenFrame(pInfo);
        return _PlayingScreenFields(pInfo);
    }
    switch (screen)
    {
    case dmvsym_HUD_Menu: return _HudMenu(pInfo);
    case dmvsym_Demo_Menu: return _DemoMenu(pInfo);
    case dmvsym_Position_Menu: return _PositionMenu(pInfo);
    case dmvsym_QuickKey_Menu:
    case dmvsym_QuickKey2_Menu: return _QuickKeyMenu(pInfo);
    default: return nullptr;
    }
}

// Includes pause and replay screens that _HudScreens does not handle itself: being listed keeps
// them from BLC_CBH and leads them straight to the shared fields.
bool _IsHudScreen(dmvSymbolType s)
{
    return s == dmvsym_HUD_Menu || _IsPlayingScreen(s) || s == dmvsym_HUD_BannerL ||
           s == dmvsym_Pause2_Menu || s == dmvsym_Pause3_Menu || s == dmvsym_Replay_Menu ||
           s == dmvsym_ReplayControls || s == dmvsym_Position_Menu || s == dmvsym_Demo_Menu ||
           s == dmvsym_QuickKey_Menu || s == dmvsym_QuickKey2_Menu;
}

// Tried in order while the game is paused or out of the game mode; the first answer wins.
constexpr DMV_tScreenHandler _aPauseCallbackFuncList[] = {
    DMV_Generic_CBH,
    dialog_CBH,
    StDisp_MsgHandler,
    Loading_ShellToGame_CBH,
    Exhibition_PostGame_CBH,
    Exhibition_HandleSelectScreen,
    _InGame_CBH,
    Sub_Substitution_CBH,
    nullptr,
};

}  // namespace

// Only ever clears the draw flags; _Anchor sets them when the movie asks for the anchor sprite. A
// group whose loop is hidden or not yet fast is thus held back, even if its anchor was seen.
void _UpdateHUDBitMaps()
{
    auto settled = [](int iLoop) { return !FilmLoop_IsHidden(iLoop) && FilmLoop_IsFast(iLoop); };
    if (!settled(HUD_FL_HOTZONE))
        _hudDisplayInfo.hotZoneBitMapControl.bDraw = 0;
    if (!settled(HUD_FL_SCOREBOARD))
        _hudDisplayInfo.dotRacerBitMapControl.bDraw = 0;
    if (!settled(HUD_FL_DEFALIGN))
        _hudDisplayInfo.defAlignBitMapControl.bDraw = 0;
}

int Hud_WindNeedleFrame(float fDegrees)
{
    // Converting an infinite or not-a-number value to int is undefined, so such a wind points to
    // frame 0.
    if (!std::isfinite(fDegrees))
        return 0;
    // Half a turn is added, then the whole degrees are scaled: 0 gives 180 * 72 / 360 = 36, and 90
    // gives 54.
    const int iFrame = int(std::fmod(fDegrees + 180.0f, 360.0f)) * _kWindFrames / 360;
    // fmod keeps the sign, so a negative frame is brought back into range: -270 degrees gives -18,
    // which becomes 54, the same as 90 degrees.
    return (iFrame % _kWindFrames + _kWindFrames) % _kWindFrames;
}

// The order of the steps decides who answers: start-up marker, pause handlers, film loops, banner
// layer, the screen's own handler, and the shared fields last.
void* Hud_CBH(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr || AppDir_appdir.GetCurrentMode() == APPDIR_MODE_LASTPITCH)
        return nullptr;
    // The movie's start-up question, asked outside any section, picks the first menu by the type
    // of game; once the game is over it is not answered here.
    if (pInfo->action == dmvsym_markerDataRequest && pInfo->field == dmvsym_startupMarker &&
        pInfo->subSectionID == dmvsym_Null && !_hudDisplayInfo.bGameOver)
        return DMV_AnswerInt(Preg_ShellGameSettings.nGameType == Preg_BLC_GameType
                                 ? dmvsym_BLC_PlayerTrny8_Menu
                                 : dmvsym_Loading_Menu);
    // Comes ahead of the pause handlers because one of them may answer the message and end the
    // call, which would hold up the plates' timers.
    if (pInfo->action == dmvsym_startOfFrame)
        Hud_RunPlateTimers(pInfo->fTimeElapsed);
    if (_IsPaused() || AppDir_appdir.GetCurrentMode() != APPDIR_MODE_GAME)
    {
        for (const DMV_tScreenHandler pf : _aPauseCallbackFuncList)
        {
            if (pf == nullptr)
                break;
            if (void* pAnswer = pf(pInfo))
                return pAnswer;
        }
    }
    // Film loops are handled whatever the screen, and the result is returned as it is, so a null
    // here does not go on to the screens.
    if (const int iLoop = _FilmLoopIndex(pInfo->field); iLoop >= 0)
        return FilmLoop_Process(iLoop, DMV_FilmLoopOf(pInfo));
    const dmvSymbolType screen = pInfo->subSectionID;
    if (screen == dmvsym_HUD_BannerL)
        return _BannerLayer(pInfo);
    if (_IsHudScreen(screen))
    {
        if (void* pAnswer = _HudScreens(pInfo))
            return pAnswer;
    }
    else if (void* pAnswer = BLC_CBH(pInfo))
    {
        return pAnswer;
    }
    return _CommonFields(pInfo);
}
