/*
 * Runs the team and side selection before a game and the choice of sides during one.
 * Exhibition_HandleSelectScreen takes the movie's messages, answers texts, film loops and profile
 * buttons the same way on all four screens, and passes the rest to the front-end or the in-game
 * handler. The pads' seats and profiles stay in _teamSelectInfo until _WriteSeating copies them to
 * Preg_ShellGameSettings, while teams, uniforms and the ballpark are changed there at once. The
 * first-of-screen and start-of-screen messages must come before the buttons, since they set the
 * rows, the permissions and the range of teams.
 */
#include "src/shell/Exhibition.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "src/audio/Audio.h"
#include "src/audio/AudioEffects.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/core/math/Vector.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/core/util/Event.h"
#include "src/game/Stadium.h"
#include "src/game/Team.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/PPix.h"
#include "src/render/GameCam.h"
#include "src/season/Season.h"
#include "src/season/SeasonServices.h"
#include "src/season/Tourney.h"
#include "src/shell/Hud.h"
#include "src/shell/Pause.h"
#include "src/shell/PreGameAudio.h"
#include "src/shell/PreGameSettings.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsCalc.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats/StatsViews.h"
#include "src/stats/User.h"
#include "src/stats_screens/StDisp.h"

_tExhibitionCBHInfo _exhibitionCBHInfo = {};
// Shared by the button handlers, which change a pad's column, and the film-loop requests, which
// glide the icon towards it and unseat a pad that is no longer attached.
_tTeamSelectInfo _teamSelectInfo = {};

namespace
{

constexpr int kColumns = 3;
constexpr int kAllStarNational = 30, kAllStarAmerican = 31, kLegends = 32;
constexpr int kLastClub = 29;
constexpr int kKSCAway = 4, kKSCHome = 16;
// The computer's ports lie above the pads 0 to 3, so a port below kCPUAwayPort means a human plays
// that side.
constexpr int kCPUAwayPort = 4, kCPUHomePort = 5;
// The menu-sound filter word of these screens.
constexpr unsigned int kFilterWord = 50;
constexpr int kNameWidth = 100;

struct _tIconTarget
{
    int32_t x, y;
};
// Where a pad's icon rests in each column, the same for every pad.
constexpr _tIconTarget _aIconTargets[Exhibition_kPads][kColumns] = {
    {{-60, 0}, {0, 0}, {60, 0}},
    {{-60, 0}, {0, 0}, {60, 0}},
    {{-60, 0}, {0, 0}, {60, 0}},
    {{-60, 0}, {0, 0}, {60, 0}},
};
// An icon's vertical speed limit, units a frame.
constexpr int _vIconSpeed = 6;

// Set by advance on a choose-sides screen: its end goes back to the game.
bool _bAdvanceToGame = false;

void _Clip(int iClip)
{
    Audio_EffectSetVolume(Audio_EffectPlay(iClip, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
}

bool _IsFrontEnd(dmvSymbolType screen)
{
    return screen == dmvsym_TeamSelect1_Menu || screen == dmvsym_KSC_TeamSelect_Menu;
}

bool _IsInGame(dmvSymbolType screen)
{
    return screen == dmvsym_ChooseSide_Menu || screen == dmvsym_Loading_ChooseSide_Menu;
}

// The pad (0-3) of a pad message's number 1-4; -1 for any other number.
int _PadOf(int iItem)
{
    return iItem >= 1 && iItem <= Exhibition_kPads ? iItem - 1 : -1;
}

// The pad that pressed advance or action: the movie names the focused button there, so the pad
// is the one the movie saw press last when the number is not a pad's.
int _PressingPad(const DMV_CallBackInfo* pInfo)
{
    const int iPad = _PadOf(pInfo->itemNumb);
    if (iPad >= 0)
        return iPad;
    const int iLast = DMV_GetLastControllerPressed(DMV_CurrentMoviePtr);
    return iLast >= 0 && iLast < Exhibition_kPads ? iLast : -1;
}

// The middle column gives -1, which the callers read as a pad without a side to edit.
int _SideOfColumn(int iColumn)
{
    return iColumn == Exhibition_kAwayColumn ? 0 : iColumn == Exhibition_kHomeColumn ? 1 : -1;
}

bool _Seated(int iPad)
{
    return _teamSelectInfo.aiPadColumn[iPad] != Exhibition_kMiddleColumn;
}

bool _AnySeated()
{
    for (int i = 0; i < Exhibition_kPads; ++i)
        if (_Seated(i))
            return true;
    return false;
}

// Another pad than iPad sits in the column.
bool _OtherIn(int iPad, int iColumn)
{
    for (int i = 0; i < Exhibition_kPads; ++i)
        if (i != iPad && _teamSelectInfo.aiPadColumn[i] == iColumn)
            return true;
    return false;
}

// Hands out a reference into the shell settings, so an assignment through it changes the coming
// game at once. Any side but 0 is the home side.
int32_t& _TeamOf(int iSide)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    return iSide == 0 ? s.nAwayTeamInx : s.nHomeTeamInx;
}

int32_t& _UniformOf(int iSide)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    return iSide == 0 ? s.eAwayUniformType : s.eHomeUniformType;
}

void _RateTeam(int iTeam)
{
    Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(iTeam);
    if (pTeam == nullptr)
        return;
    pTeam->s8HIT_RATING = int8_t(StatsCalc_GetTeamRating(Stats_kTeam_Hitting_Rating, iTeam, 0));
    pTeam->s8PITCH_RATING = int8_t(StatsCalc_GetTeamRating(Stats_kTeam_Pitching_Rating, iTeam, 0));
}

bool _StadiumExists(int iStadium)
{
    return iStadium >= 0 && iStadium < StadiumDB_GetRecordCount();
}

// Moves the seats and icons without a glide; the pads keep the profiles they hold.
void _AllPadsToTheMiddle()
{
    for (int i = 0; i < Exhibition_kPads; ++i)
        _SetSideSelectIcon(i, Exhibition_kMiddleColumn);
}

// ---- texts ----

void* _Text(DMV_CallBackInfo* pInfo, const char* pText)
{
    // The text goes in as an argument, not as the format, so a percent sign in a name is printed
    // as it is.
    return DMV_AnswerText(pInfo, "%s", pText);
}

const char* _UniformName(int iSide)
{
    const int iType = _UniformOf(iSide);
    switch (iType)
    {
    case 0: return "Home Uniform";
    case 1: return "Away Uniform";
    case 2: return "Alternate Uniform";
    default: break;
    }
    // One buffer serves both sides, so a second classic name overwrites the first and each must be
    // used before the next call. A name longer than 19 characters is cut.
    static char acName[20];
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(_TeamOf(iSide));
    if (pTeam == nullptr || iType < 3 || iType > 5)
        return "";
    if (iType == 3)
        std::snprintf(acName, sizeof(acName), "%.*s", int(sizeof(pTeam->aClassic1)),
                      pTeam->aClassic1);
    else if (iType == 4)
        std::snprintf(acName, sizeof(acName), "%.*s", int(sizeof(pTeam->aClassic2)),
                      pTeam->aClassic2);
    else
        std::snprintf(acName, sizeof(acName), "%.*s", int(sizeof(pTeam->aClassic3)),
                      pTeam->aClassic3);
    return acName;
}

void* _TextRequest(DMV_CallBackInfo* pInfo)
{
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    const dmvSymbolType f = pInfo->field;
    // The four name fields have to be consecutive symbols, as the difference from the first is the
    // pad's index.
    if (f >= dmvsym_UserName1_Field && f <= dmvsym_UserName4_Field)
        return _Text(pInfo, _GetSliderUserText(f - dmvsym_UserName1_Field));
    switch (f)
    {
    case dmvsym_TeamAName_Field:
    case dmvsym_TeamBName_Field:
    {
        const Stats_tTeamDBForm* pTeam =
            Stats_TeamDB_GetTeam(f == dmvsym_TeamAName_Field ? s.nAwayTeamInx : s.nHomeTeamInx);
        return DMV_AnswerText(pInfo, "%.*s", int(sizeof(pTeam->aNAME)),
                              pTeam != nullptr ? pTeam->aNAME : "");
    }
    case dmvsym_TeamASelected_Field: return _Text(pInfo, _GetSelectNameFromTeam(s.nAwayTeamInx));
    case dmvsym_TeamBSelected_Field: return _Text(pInfo, _GetSelectNameFromTeam(s.nHomeTeamInx));
    case dmvsym_StadiumSelected_Field:
    {
        const Stadium_tData* pPark =
            _StadiumExists(s.nStadiumInx) ? StadiumDB_GetStadiumByIndex(s.nStadiumInx) : nullptr;
        if (pPark == nullptr)
            return _Text(pInfo, "");
        return DMV_AnswerText(pInfo, "At %.*s", int(sizeof(pPark->aFIELD)), pPark->aFIELD);
    }
    case dmvsym_TeamAUniform_Field: return _Text(pInfo, _UniformName(0));
    case dmvsym_TeamBUniform_Field: return _Text(pInfo, _UniformName(1));
    default: return nullptr;
    }
}

// ---- pad icons, arrows and row highlights ----

// The pad's loop: a missing pad goes to the middle with no profile and is dimmed; an attached one
// moves towards its column.
void* _PadLoop(DMV_CallBackInfo* pInfo, int iPad)
{
    DMV_FilmLoopInfo* pLoop = DMV_FilmLoopOf(pInfo);
    // An unplugged pad loses its seat here, as a side effect of being drawn. This is done before
    // the loop is checked, so it happens even when the message brings no loop, and another pad can
    // then take the side.
    if (!Btn_ControllerAttached(iPad))
    {
        _teamSelectInfo.aiPadColumn[iPad] = Exhibition_kMiddleColumn;
        _teamSelectInfo.aIconPos[iPad] = {0, 0};
        _teamSelectInfo.aiPadUser[iPad] = 0;
        if (pLoop == nullptr)
            return nullptr;
        DMV_SetFilmLoopAlpha(pLoop, 0.5f);
        return pLoop;
    }
    if (pLoop == nullptr)
        return nullptr;
    return _MoveSideSelectIcon(pLoop, iPad, _teamSelectInfo.aiPadColumn[iPad]);
}

// The arrows beside a pad's icon: frame 1 in the middle, 2 seated; none for a missing pad.
int _ArrowsFrame(int iPad)
{
    if (!Btn_ControllerAttached(iPad))
        return 0;
    return _Seated(iPad) ? 2 : 1;
}

// The row highlight of a side: its edited row while a pad sits there, else none.
int _HighlightFrame(int iSide)
{
    const int iColumn = iSide == 0 ? Exhibition_kAwayColumn : Exhibition_kHomeColumn;
    for (int i = 0; i < Exhibition_kPads; ++i)
        if (_teamSelectInfo.aiPadColumn[i] == iColumn)
            return _exhibitionCBHInfo.iCurrentChoiceGroup[iSide];
    return 0;
}

// The arrows' and highlights' frames. The movie draws each as one picture: a frame without a
// look (none, or the arrows of a seated pad) is drawn clear, and the highlight goes down to its
// row, one row a frame step. The integer request answers the frame itself.
constexpr float _kRowStep = 22.0f;

void* _FrameAnswer(DMV_CallBackInfo* pInfo, int iFrame, bool bHighlight)
{
    if (pInfo->action == dmvsym_intDataRequest)
        return iFrame > 0 ? DMV_AnswerInt(iFrame) : nullptr;
    DMV_FilmLoopInfo* pLoop = DMV_FilmLoopOf(pInfo);
    if (pLoop == nullptr)
        return nullptr;
    if (iFrame > 0)
        DMV_SetFilmLoopFrame(pLoop, iFrame);
    // A highlight in frame 3 is moved 22 * (3 - 1) = 44 units down, and one in frame 1 stays put.
    // Everything else shows only in frame 1: seated arrows (2) and frame 0 of either kind become
    // clear.
    if (bHighlight && iFrame > 0)
    {
        Vector2_structVector v = {0.0f, 0.0f};
        DMV_GetFilmLoopPosition(pLoop, &v);
        v.fY += _kRowStep * float(iFrame - 1);
        DMV_SetFilmLoopPosition(pLoop, &v);
    }
    else if (iFrame != 1)
    {
        DMV_SetFilmLoopAlpha(pLoop, 0.0f);
    }
    return pLoop;
}

void* _LoopRequest(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType f = pInfo->field;
    // Answered for the film-loop request only, because _PadLoop gives back a loop and not a
    // number. Like the arrows below, these fields must be consecutive symbols.
    if (f >= dmvsym_P1Controller_FLoop && f <= dmvsym_P4Controller_FLoop)
        return pInfo->action == dmvsym_filmLoopInfoRequest
                   ? _PadLoop(pInfo, f - dmvsym_P1Controller_FLoop)
                   : nullptr;
    if (f >= dmvsym_Cont1_Arrows && f <= dmvsym_Cont4_Arrows)
        return _FrameAnswer(pInfo, _ArrowsFrame(f - dmvsym_Cont1_Arrows), false);
    if (f == dmvsym_StatLineBackrnd_Pix || f == dmvsym_StatLineBackrnd2_Pix)
        return _FrameAnswer(pInfo, _HighlightFrame(f == dmvsym_StatLineBackrnd_Pix ? 0 : 1), true);
    return nullptr;
}

// ---- buttons ----

// Left or right: the pad moves a column, never onto a side another pad holds. bFrontEnd adds the
// side's owner and, on the challenge screen, the one human.
void _Seat(dmvSymbolType screen, int iPad, bool bRight, bool bFrontEnd)
{
    _tTeamSelectInfo& t = _teamSelectInfo;
    // The challenge takes one human, so while any other pad is seated this pad cannot move at all.
    if (bFrontEnd && screen == dmvsym_KSC_TeamSelect_Menu)
        for (int i = 0; i < Exhibition_kPads; ++i)
            if (i != iPad && _Seated(i))
                return;
    const int iColumn = t.aiPadColumn[iPad];
    int iNew;
    // A side held by another pad limits the move to the middle. With the home side taken, a pad in
    // column 1 gets min(2, 1) = 1 and stays, while one in column 0 still reaches min(1, 1) = 1.
    if (bRight)
        iNew = std::min(iColumn + 1,
                        _OtherIn(iPad, Exhibition_kHomeColumn) ? 1 : Exhibition_kHomeColumn);
    else
        iNew = std::max(iColumn - 1,
                        _OtherIn(iPad, Exhibition_kAwayColumn) ? 1 : Exhibition_kAwayColumn);
    if (iNew == iColumn)
        return;
    // Only the column changes here; the icon catches up a little on each later film-loop request.
    t.aiPadColumn[iPad] = iNew;
    // Taking a side gives the pad the profile that owns it, in the modes where sides have owners.
    // Going back to the middle leaves the pad's profile alone.
    if (bFrontEnd && iNew != Exhibition_kMiddleColumn)
    {
        int iUser = _GetUserForSide(_SideOfColumn(iNew), t.aiPadUser[iPad]);
        if (screen == dmvsym_KSC_TeamSelect_Menu && iUser <= 0)
            iUser = User_NextUserIndex(iUser, 1, 0);
        t.aiPadUser[iPad] = iUser;
    }
    // The old column decides the sound: a step out of the middle is always onto a side, and a step
    // from a side always ends in the middle.
    _Clip(iColumn == Exhibition_kMiddleColumn ? sfk_menu_player_select : sfk_menu_player_deselect);
}

void _UpDown(int iPad, bool bDown)
{
    const int iSide = _SideOfColumn(_teamSelectInfo.aiPadColumn[iPad]);
    if (iSide < 0)
        return;
    uint8_t* aGroup = _exhibitionCBHInfo.iCurrentChoiceGroup;
    int iGroup = aGroup[iSide];
    if (bDown)
    {
        // The rows stop at both ends instead of wrapping. When the other side is already on the
        // ballpark row, a step down from the uniform row is turned back to it, so nothing changes
        // and no sound plays.
        iGroup = std::min(iGroup + 1, int(_changeStadium));
        // One side edits the ballpark.
        if (iGroup == _changeStadium && aGroup[1 - iSide] == _changeStadium)
            iGroup = _changeUniform;
    }
    else
    {
        iGroup = std::max(iGroup - 1, int(_changeTeam));
    }
    if (iGroup == aGroup[iSide])
        return;
    aGroup[iSide] = uint8_t(iGroup);
    _Clip(sfk_darevavado_mov5b);
}

// Steps within iMin to iMax, both included. The remainder of a negative number is negative in C++,
// hence the added n: in 0 to 32, value 0 and step -1 give -1 % 33 = -1, then 32 % 33 = 32. An
// empty range answers iMin.
int _Wrap(int iValue, int iStep, int iMin, int iMax)
{
    if (iMax < iMin)
        return iMin;
    const int n = iMax - iMin + 1;
    return iMin + (((iValue - iMin + iStep) % n) + n) % n;
}

void _ChangeTeam(int iSide, int iStep)
{
    _tExhibitionCBHInfo& e = _exhibitionCBHInfo;
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    if (!e.bChangeTeamsAllowed)
        return;
    int32_t& team = _TeamOf(iSide);
    team = _Wrap(team, iStep, _teamSelectInfo.iFirstTeam, _teamSelectInfo.iLastTeam);
    StDisp_SetTeam(iSide, team);
    _RateTeam(team);
    // The ballpark follows the home team until a player picks one on the ballpark row, which
    // clears bAutoFieldSelection.
    if (iSide == 1 && e.bAutoFieldSelection)
        s.nStadiumInx = _GetStadiumFromTeam(team);
    // Uniforms 3 to 5 are offered to clubs only, so a special team falls back to 2, its highest.
    if (team >= kAllStarNational && _UniformOf(iSide) >= 3)
        _UniformOf(iSide) = 2;
    // Comes after the automatic choice and ignores its flag, so an All-Star home team gets the
    // All-Star ballpark even in place of a hand-picked one. The home team is tested whichever side
    // was changed.
    if (s.nHomeTeamInx == kAllStarNational)
        s.nStadiumInx = Season_GetAllStarStadium(1);
    else if (s.nHomeTeamInx == kAllStarAmerican)
        s.nStadiumInx = Season_GetAllStarStadium(0);
}

void _ChangeRow(int iPad, dmvSymbolType trigger)
{
    const int iSide = _SideOfColumn(_teamSelectInfo.aiPadColumn[iPad]);
    if (iSide < 0)
        return;
    // Played before the row is looked at, so it sounds even where the change is then refused.
    _Clip(sfk_darevavado_mov5b);
    const int iStep = trigger == dmvsym_leftTrigger ? -1 : 1;
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    switch (_exhibitionCBHInfo.iCurrentChoiceGroup[iSide])
    {
    case _changeStadium:
        if (Season_GetCurrentSeason() != nullptr &&
            (s.nGameType == Preg_Season_GameType || s.nGameType == Preg_Franchise_GameType))
        {
            dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice,
                         _CantChangeStadium_DialogCallback);
            return;
        }
        s.nStadiumInx = Preg_AdjustAField(s.nStadiumInx, trigger, 0, StadiumDB_GetRecordCount() - 1,
                                          1, nullptr);
        // From now on a new home team no longer moves the ballpark, apart from the All-Star teams,
        // until the first-of-screen message sets the flag again.
        _exhibitionCBHInfo.bAutoFieldSelection = 0;
        return;
    case _changeUniform:
        // Clubs run through 0 to 5, special teams through 0 to 2: a step left from 0 gives a club
        // uniform 5 and an All-Star team uniform 2.
        _UniformOf(iSide) =
            _Wrap(_UniformOf(iSide), iStep, 0, _TeamOf(iSide) >= kAllStarNational ? 2 : 5);
        return;
    case _changeTeam: _ChangeTeam(iSide, iStep); return;
    default: return;
    }
}

// White (previous) or black (next) profile for a seated pad; a profile another seated pad holds
// is passed over once, one a pad in the middle holds is taken from it.
void _ChangeProfile(dmvSymbolType screen, int iPad, int iStep)
{
    _tTeamSelectInfo& t = _teamSelectInfo;
    if (!_Seated(iPad))
        return;
    const int iUser = t.aiPadUser[iPad];
    int iCandidate = screen == dmvsym_KSC_TeamSelect_Menu ? User_NextHumanUserIndex(iUser, iStep)
                                                          : User_NextUserIndex(iUser, iStep, 0);
    // Zero stands for no profile and may be held by several pads, so it is not checked against the
    // others.
    if (iCandidate != 0)
        for (int i = 0; i < Exhibition_kPads; ++i)
        {
            if (i == iPad || t.aiPadUser[i] != iCandidate)
                continue;
            if (!_Seated(i))
            {
                t.aiPadUser[i] = 0;
                continue;
            }
            iCandidate = User_NextUserIndex(iCandidate, 1, 0);
            break;
        }
    if (iCandidate == iUser)
        return;
    t.aiPadUser[iPad] = iCandidate;
    _Clip(sfk_darevavado_mov5b);
}

// Ports and users of both sides from the seats (the computer where no pad sits), and the sides'
// pitch cameras.
void _WriteSeating(bool bUserIDs)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    // Both sides start as the computer's and each seated pad then overwrites its own, so a side
    // nobody chose keeps the computer's port and user -1.
    s.iAwayCntlrPort = kCPUAwayPort;
    s.iHomeCntlrPort = kCPUHomePort;
    s.iAwayUser = s.iHomeUser = -1;
    for (int i = 0; i < Exhibition_kPads; ++i)
    {
        const int iSide = _SideOfColumn(_teamSelectInfo.aiPadColumn[i]);
        if (iSide < 0)
            continue;
        const int iUser = _teamSelectInfo.aiPadUser[i];
        (iSide == 0 ? s.iAwayCntlrPort : s.iHomeCntlrPort) = i;
        (iSide == 0 ? s.iAwayUser : s.iHomeUser) = iUser;
        // Only a real profile has an ID to store; without one the side's earlier ID is left as it
        // was.
        if (bUserIDs && iUser > 0)
            (iSide == 0 ? s.iAwayUserID : s.iHomeUserID) = User_KSC_GetUserIDByInx(iUser);
    }
    // The camera is set again for both sides on each call, so a side that passes from the computer
    // to a human gets back its saved choice instead of keeping the pitcher camera.
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        const bool bCPU = (iSide == 0 ? s.iAwayCntlrPort : s.iHomeCntlrPort) ==
                          (iSide == 0 ? kCPUAwayPort : kCPUHomePort);
        uint8_t& eCam = s.GameOptions.auseroptions[iSide].ePitchCam;
        if (bCPU && s.GameOptions.boolAIPitcherCam == 1)
            eCam = GAMECAM_PITCHCAM_PITCHER;
        else
            eCam = Preg_SavedOptions.GameOptions.auseroptions[iSide].ePitchCam;
    }
}

void* _StartTheGame(DMV_CallBackInfo* pInfo)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    const bool bSeated = _AnySeated();
    // Unlike the other modes, the challenge cannot be started for the computer alone; the dialog
    // tells the player so.
    if (!bSeated && s.nGameType == Preg_KSC_GameType)
    {
        dialog_Start(dmvsym_Season_Custom_Dialog, dmvsym_dialog_choice,
                     _KSC_NoCPUGame_DialogCallback);
        return DMV_AnswerVeto();
    }
    const int iPad = _PressingPad(pInfo);
    // Once somebody is seated, only a seated pad may start the game. With all pads in the middle,
    // any press starts a game between two computer sides.
    if (bSeated && (iPad < 0 || !_Seated(iPad)))
        return DMV_AnswerVeto();
    _WriteSeating(true);
    Exhibition_SetAIDifficultyForGame(s.GameOptions.iAIDifficulty);
    if (s.nGameType == Preg_KSC_GameType)
        User_KSCSetSettings();
    PreGameSettings_SetGameMatchup();
    // The humans see both lineups first; a game of the computer alone starts loading.
    const int nHumans =
        (s.iAwayCntlrPort < kCPUAwayPort ? 1 : 0) + (s.iHomeCntlrPort < kCPUAwayPort ? 1 : 0);
    // With ports 2 and 5 the count is 1, since both computer ports, 4 and 5, fail the test.
    if (nHumans == 0)
        Preg_InitAllPreGameVars(0);
    else
        DMV_ForceMenuToMarker(nullptr,
                              nHumans == 1 ? dmvsym_PreGameSub_Menu : dmvsym_PreGameSub2_Menu);
    return DMV_AnswerVeto();
}

void _GoToOptions(dmvSymbolType screen)
{
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    dmvSymbolType target = dmvsym_KSC_Rules_Menu;
    if (screen == dmvsym_TeamSelect1_Menu)
    {
        // Franchise is tested first because it runs on a current season too and would otherwise be
        // sent to the season's page.
        if (s.nGameType == Preg_Franchise_GameType)
            target = dmvsym_Franchise_GameOptions_Menu;
        else if (Season_GetCurrentSeason() != nullptr)
            target = dmvsym_Season_GameOptions_Menu;
        else if (s.nGameType == Preg_Tournament_GameType)
            target = dmvsym_Trny_GameOptions_Menu;
        else
            target = dmvsym_Exhibition_Rules_Menu;
    }
    DMV_ForceMenuToMarker(nullptr, target);
    _Clip(sfk_menu_forward_sub);
}

// ---- the front end's screens ----

void _FirstOfScreen(dmvSymbolType screen)
{
    _tExhibitionCBHInfo& e = _exhibitionCBHInfo;
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    if (screen == dmvsym_TeamSelect1_Menu)
        e.eWhichTeamChoice = Exhibition_kBothChoice;
    switch (s.nGameType)
    {
    case Preg_Exhibition_GameType:
    case Preg_BLC_GameType: e.bChangeTeamsAllowed = 1; break;
    case Preg_Tournament_GameType:
    case Preg_Season_GameType:
    case Preg_Franchise_GameType: e.bChangeTeamsAllowed = 0; break;
    case Preg_KSC_GameType:
        s.nAwayTeamInx = kKSCAway;
        s.nHomeTeamInx = kKSCHome;
        e.bChangeTeamsAllowed = 1;
        break;
    default: break;
    }
    // Done after the challenge's teams are set, so an index outside the database is replaced by
    // the ballpark of the right home team.
    if (!_StadiumExists(s.nStadiumInx))
        s.nStadiumInx = _GetStadiumFromTeam(s.nHomeTeamInx);
    // A classic uniform left from a club is not offered to a special team: the visitors go back to
    // 1 and the home side to 0, the ordinary away and home uniforms.
    if (s.nAwayTeamInx >= kAllStarNational && s.eAwayUniformType >= 3)
        s.eAwayUniformType = 1;
    if (s.nHomeTeamInx >= kAllStarNational && s.eHomeUniformType >= 3)
        s.eHomeUniformType = 0;
    e.bAutoFieldSelection = 1;
    PreGameSettings_ValidateControllers();
    _AllPadsToTheMiddle();
    e.iCurrentChoiceGroup[0] = e.iCurrentChoiceGroup[1] = _changeTeam;
}

void _StartOfScreen(dmvSymbolType screen)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    DMV_SetControlOwner(nullptr, 100);
    // Sets the range _ChangeTeam wraps in and remembers the two teams, by which _GetUserForSide
    // finds a season's owners.
    Exhibition_StartPickATeam(&s.nAwayTeamInx, s.nGameType != Preg_KSC_GameType);
    Stats_SortDBByKey(Stats_kPlayer_Pos_Key);
    StDisp_SetScreen(0, screen, 1);
    StDisp_SetScreen(1, screen, 1);
    StDisp_SetTeam(0, s.nAwayTeamInx);
    StDisp_SetTeam(1, s.nHomeTeamInx);
    // Zero closes the game-time copies of the statistics without writing them back to the
    // databases.
    Stats_GTDB_Close(0);
    Event_Init();
    _RateTeam(s.nHomeTeamInx);
    _RateTeam(s.nAwayTeamInx);
    Preg_FilterSwitchAudio(kFilterWord);
}

void* _FrontEnd(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    const int iPad = _PadOf(pInfo->itemNumb);
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen: _FirstOfScreen(screen); return nullptr;
    case dmvsym_startOfScreen: _StartOfScreen(screen); return nullptr;
    case dmvsym_intDataRequest:
        if (pInfo->field == dmvsym_AwayTeamLogo)
            return DMV_AnswerInt(Preg_ShellGameSettings.nAwayTeamInx);
        if (pInfo->field == dmvsym_HomeTeamLogo)
            return DMV_AnswerInt(Preg_ShellGameSettings.nHomeTeamInx);
        return _LoopRequest(pInfo);
    case dmvsym_downButton:
    case dmvsym_upButton:
        // Messages whose number is not a pad's are dropped, as the functions called here index the
        // pad arrays without a check.
        if (iPad >= 0)
            _UpDown(iPad, pInfo->action == dmvsym_downButton);
        return nullptr;
    case dmvsym_leftButton:
    case dmvsym_rightButton:
        if (iPad >= 0)
            _Seat(screen, iPad, pInfo->action == dmvsym_rightButton, true);
        return nullptr;
    case dmvsym_leftTrigger:
    case dmvsym_rightTrigger:
        if (iPad >= 0)
            _ChangeRow(iPad, pInfo->action);
        return nullptr;
    case dmvsym_XButton: _GoToOptions(screen); return nullptr;
    case dmvsym_advanceButton:
    case dmvsym_actionButton: return _StartTheGame(pInfo);
    default: return nullptr;
    }
}

// ---- the game's choose-sides screens ----

// The seats as the set-up has them: the human sides' pads on their sides with their users.
void _SeatFromSetUp()
{
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    // Everyone is cleared first, so a seat left from the last visit cannot remain. The computer's
    // ports 4 and 5 fail the range tests and leave their side empty.
    _AllPadsToTheMiddle();
    if (s.iAwayCntlrPort >= 0 && s.iAwayCntlrPort < Exhibition_kPads)
    {
        _SetSideSelectIcon(s.iAwayCntlrPort, Exhibition_kAwayColumn);
        _teamSelectInfo.aiPadUser[s.iAwayCntlrPort] = s.iAwayUser;
    }
    if (s.iHomeCntlrPort >= 0 && s.iHomeCntlrPort < Exhibition_kPads)
    {
        _SetSideSelectIcon(s.iHomeCntlrPort, Exhibition_kHomeColumn);
        _teamSelectInfo.aiPadUser[s.iHomeCntlrPort] = s.iHomeUser;
    }
}

void* _ApplySeating(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    const int iPad = _PressingPad(pInfo);
    // A pad in the middle cannot confirm for those who play. If all are in the middle, the press
    // stands and both sides go to the computer.
    if (_AnySeated() && (iPad < 0 || !_Seated(iPad)))
        return DMV_AnswerVeto();
    // False leaves the stored user IDs alone. The seats must be written before the controls are
    // remapped, since this also updates the pitch cameras in the options passed there.
    _WriteSeating(false);
    PreGameSettings_SetControllers();
    Team_RemapControls(&Preg_ShellGameSettings.GameOptions);
    // Going back hands the menu to the pad that pressed, or to pad 0 if it is unknown. The movie
    // counts its pads from 1, hence the added one.
    if (pInfo->action == dmvsym_BackButton)
    {
        HUD_SetController(iPad >= 0 ? iPad : 0);
        DMV_SetControlOwner(nullptr, 0);
        DMV_SetControlOwner(nullptr, HUD_GetController() + 1);
        return nullptr;
    }
    // The screen's end returns to the game, where these are read.
    _bAdvanceToGame = true;
    if (screen == dmvsym_Loading_ChooseSide_Menu)
    {
        HUD_SetScreenToReturnTo(dmvsym_HUD_BannerL);
        HUD_SetModeToReturnTo(APPDIR_MODE_CUTSCENE);
    }
    DMV_ForceMenuToMarker(nullptr, dmvsym_HUD_Menu);
    return nullptr;
}

void* _InGame(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType screen = pInfo->subSectionID;
    const int iPad = _PadOf(pInfo->itemNumb);
    switch (pInfo->action)
    {
    case dmvsym_spriteInfoRequest:
    {
        if (pInfo->field != dmvsym_AwayTeamLogo && pInfo->field != dmvsym_HomeTeamLogo)
            return nullptr;
        DMV_SpriteInfo* pSprite = DMV_SpriteOf(pInfo);
        const int iSide = pInfo->field == dmvsym_AwayTeamLogo ? 0 : 1;
        // Drawn here: the answer is null, as no picture of the movie's is asked for.
        if (pSprite != nullptr)
            PPix_DrawLargeTeamLogo(_TeamOf(iSide), pSprite, iSide);
        return nullptr;
    }
    case dmvsym_startOfScreen:
        if (screen == dmvsym_ChooseSide_Menu)
            PPix_ClearLargeTeamLogo();
        // A flag left from an earlier visit would make the next end of screen return to the game
        // even after the back button.
        _bAdvanceToGame = false;
        _SeatFromSetUp();
        DMV_SetControlOwner(nullptr, 100);
        HUD_SetHold(1);
        Preg_FilterSwitchAudio(kFilterWord);
        return nullptr;
    case dmvsym_endOfScreen:
        HUD_SetHold(0);
        if (_bAdvanceToGame)
        {
            _bAdvanceToGame = false;
            HUD_Pause_ReturnToGame();
        }
        return nullptr;
    case dmvsym_intDataRequest: return _LoopRequest(pInfo);
    case dmvsym_leftButton:
    case dmvsym_rightButton:
        // False means that taking a side does not look up its owner here, so the pad keeps its
        // profile.
        if (iPad >= 0)
            _Seat(screen, iPad, pInfo->action == dmvsym_rightButton, false);
        return nullptr;
    case dmvsym_actionButton: return DMV_AnswerVeto();
    case dmvsym_BackButton:
        if (screen == dmvsym_Loading_ChooseSide_Menu)
            return DMV_AnswerVeto();
        return _ApplySeating(pInfo);
    case dmvsym_advanceButton: return _ApplySeating(pInfo);
    default: return nullptr;
    }
}

}  // namespace

// Answers null for a null message and for screens other than these four, so a caller can pass on
// any message it gets.
void* Exhibition_HandleSelectScreen(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    const dmvSymbolType screen = pInfo->subSectionID;
    const bool bFrontEnd = _IsFrontEnd(screen);
    if (!bFrontEnd && !_IsInGame(screen))
        return nullptr;
    if (pInfo->action == dmvsym_stringDataRequest)
        return _TextRequest(pInfo);
    if (pInfo->action == dmvsym_filmLoopInfoRequest)
        return _LoopRequest(pInfo);
    if (pInfo->action == dmvsym_whiteButton || pInfo->action == dmvsym_blackButton)
    {
        const int iPad = _PadOf(pInfo->itemNumb);
        if (iPad >= 0)
            _ChangeProfile(screen, iPad, pInfo->action == dmvsym_whiteButton ? -1 : 1);
        return nullptr;
    }
    if (bFrontEnd)
    {
        // The logos are pictures here: drawn like the game's.
        if (pInfo->action == dmvsym_spriteInfoRequest)
            return _InGame(pInfo);
        return _FrontEnd(pInfo);
    }
    return _InGame(pInfo);
}

void Exhibition_SetCurrentPlayer(Stats_tDBForm* pStats)
{
    _exhibitionCBHInfo.pCurrentPlayerStats = pStats;
}

Stats_tDBForm* Exhibition_GetCurrentPlayer()
{
    return _exhibitionCBHInfo.pCurrentPlayerStats;
}

// The pointer itself is kept, so the team it names must outlive the picking or be dropped with
// Exhibition_StopPickATeam. The range becomes 0 to 32 with all teams and 0 to 29 with the clubs
// alone.
void Exhibition_StartPickATeam(int* pTeam, int bAllTeams)
{
    _tTeamSelectInfo& t = _teamSelectInfo;
    t.pPickTeam = pTeam;
    t.afStartTeam[0] = float(Preg_ShellGameSettings.nAwayTeamInx);
    t.afStartTeam[1] = float(Preg_ShellGameSettings.nHomeTeamInx);
    t.iFirstTeam = 0;
    t.iLastTeam = bAllTeams ? kLegends : kLastClub;
}

// Picks a single club, using the home team's setting as the working place: the caller's value is
// copied in, and the result has to be read from Preg_ShellGameSettings, as pTeam is not written.
// Only the first start team is refreshed.
void Exhibition_StartPickATeam2(int* pTeam)
{
    _tTeamSelectInfo& t = _teamSelectInfo;
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    t.pPickTeam = &s.nHomeTeamInx;
    if (pTeam != nullptr)
        s.nHomeTeamInx = *pTeam;
    t.afStartTeam[0] = float(s.nHomeTeamInx);
    t.iFirstTeam = 0;
    t.iLastTeam = kLastClub;
}

void Exhibition_StopPickATeam()
{
    _teamSelectInfo.pPickTeam = nullptr;
}

// Places the icon on its target at once, where _MoveSideSelectIcon glides. A pad or column out of
// range changes nothing.
void _SetSideSelectIcon(int iPad, int iColumn)
{
    if (iPad < 0 || iPad >= Exhibition_kPads || iColumn < 0 || iColumn >= kColumns)
        return;
    _teamSelectInfo.aIconPos[iPad] = {_aIconTargets[iPad][iColumn].x,
                                      _aIconTargets[iPad][iColumn].y};
    _teamSelectInfo.aiPadColumn[iPad] = iColumn;
}

DMV_FilmLoopInfo* _MoveSideSelectIcon(DMV_FilmLoopInfo* pLoop, int iPad, int iColumn)
{
    if (iPad < 0 || iPad >= Exhibition_kPads || iColumn < 0 || iColumn >= kColumns)
        return pLoop;
    auto& pos = _teamSelectInfo.aIconPos[iPad];
    const int dx = _aIconTargets[iPad][iColumn].x - pos.x;
    const int dy = _aIconTargets[iPad][iColumn].y - pos.y;
    // Goes a ninth of the way, rounded away from zero so that the icon does arrive: 60 units to go
    // give 68 / 9 = 7, then 53 give 61 / 9 = 6, and the last one gives 9 / 9 = 1. At the target 8
    // / 9 = 0 keeps it still.
    pos.x += dx >= 0 ? (dx + 8) / 9 : (dx - 8) / 9;
    pos.y += std::clamp(dy, -_vIconSpeed, _vIconSpeed);
    if (pLoop != nullptr)
    {
        // The loop's own place is the icon's origin; this drawing goes to the offset from it.
        Vector2_structVector v = {0.0f, 0.0f};
        DMV_GetFilmLoopPosition(pLoop, &v);
        v.fX += float(pos.x);
        v.fY += float(pos.y);
        DMV_SetFilmLoopPosition(pLoop, &v);
    }
    return pLoop;
}

int _GetUserForSide(int iSide, int iUser)
{
    if (iSide < 0 || iSide > 1)
        return iUser;
    // Owners -1 and -2 in the tables become 0, the value these screens use for no profile.
    auto owner = [](int u) { return u == -1 || u == -2 ? 0 : u; };
    switch (Preg_ShellGameSettings.nGameType)
    {
    case Preg_Tournament_GameType:
        return owner(Tourney_GetUserFromBracket(Tourney_GetBracket(), iSide));
    case Preg_Season_GameType:
    case Preg_Franchise_GameType:
    {
        const Season_tSeason* pSeason = Season_GetCurrentSeason();
        if (pSeason == nullptr)
            return 0;
        const int nUsers = std::clamp(int(pSeason->choices.iPlayerCnt), 0, SEASON_CLUB_CNT);
        const int iTeam = int(_teamSelectInfo.afStartTeam[iSide]);
        int u = 0;
        // No entry for the team leaves u at 0; with several, the last one counts.
        for (int i = 0; i < nUsers; ++i)
            if (pSeason->aTeamList[i].iTeamInx == iTeam)
                u = pSeason->aTeamList[i].iUserInx;
        return owner(u);
    }
    default: return iUser;
    }
}

const char* _GetSelectNameFromTeam(int iTeam)
{
    switch (iTeam)
    {
    case kAllStarNational: return "NL";
    case kAllStarAmerican: return "AL";
    case kLegends: return "Legends";
    default: break;
    }
    // The next call overwrites this buffer, so the names of two teams cannot be held at the same
    // time.
    static char acName[20];
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(iTeam);
    std::snprintf(acName, sizeof(acName), "%.*s", int(sizeof(pTeam->aNAME)),
                  pTeam != nullptr ? pTeam->aNAME : "");
    return acName;
}

int _GetStadiumFromTeam(int iTeam)
{
    return StadiumDB_GetStadiumIndexByTeam(iTeam);
}

const char* _GetSliderUserText(int iPad)
{
    if (iPad < 0 || iPad >= Exhibition_kPads)
        return "";
    const User_tDBForm* pUser = User_GetUserByInx(_teamSelectInfo.aiPadUser[iPad]);
    if (pUser == nullptr)
        return "";
    // The extra byte holds the terminator when the name fills its whole field.
    char acName[sizeof(pUser->aGEN_NAME) + 1];
    std::snprintf(acName, sizeof(acName), "%.*s", int(sizeof(pUser->aGEN_NAME)), pUser->aGEN_NAME);
    const char* pText = StDisp_PrintName(acName, kNameWidth);
    return pText != nullptr ? pText : "";
}

void _KSC_NoCPUGame_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                   char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
        SaveGame_SetDialogText(pText,
                               "You need to select a side to play a Kavo Sports Challenge game.");
}

// Serves the dialog _ChangeRow starts for a locked ballpark. The text is given only on request and
// with a buffer to write to.
void _CantChangeStadium_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                                       char* pText)
{
    if (iMessage == Dialog_kMessage_NeedText && pText != nullptr)
        SaveGame_SetDialogText(pText,
                               "Stadium changes are disabled in season and franchise games.");
}
