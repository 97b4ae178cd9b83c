#include "tools/parkview/ParkGame.h"

#include <cmath>

#include "platform/gs/Gs.h"
#include "platform/gs/GsShow.h"
#include "platform/kernel/Diag.h"
#include "platform/kernel/Kernel.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/KitCamera.h"
#include "src/core/main/Main.h"
#include "src/core/main/Skeleton.h"
#include "src/game/Base.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/Stadium.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"
#include "src/render/GameDraw.h"
#include "src/render/RenderGame.h"
#include "src/render/SkinGeneric.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/CpuGame.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "tools/coldstart/ColdStart.h"

namespace
{
// The clubs of the game: any two of the league; the park is the one asked for.
constexpr int kAwayClub = 3;
constexpr int kHomeClub = 17;
// Passes of the frame loop the game's loading may take before it is given up.
constexpr int kMaxLoadPasses = 20000;
// The on-deck circle where the park has no marker for it, feet.
constexpr Vector3_tVector kOnDeckCircle = {-42.0f, 30.0f, 0.0f};
// The draw handler's step: the game view is drawn every second tick.
constexpr float kDrawSeconds = 2.0f / 60.0f;

bool _bStarted = false;

// One pass of the program's frame loop on the virtual clock, as a headless run makes it.
void _Pass()
{
    Kernel_StepVirtualClockToTick(Mn_object.uiVideoFrame + 1);
    RsEventHandler(rsIDLE, nullptr);
}

bool _AtFirstPitch()
{
    return AppDir_appdir.GetCurrentMode() == APPDIR_MODE_GAME &&
           Game_game.iState == GAME_STATE_SIGNALS && Cut_cutscene.ppending == nullptr &&
           !Cut_cutscene.bIsActive;
}

// The fielders face the plate; the runner and the on-deck batter join them.
void _PlacePlayers()
{
    const Vector3_tVector& home = Base_avectorBasePositions[BASE_HOME];
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* p = Player_applayer[iRole];
        if (iRole != PLAYER_ROLE_CATCHER && p != nullptr && p->pcharacter != nullptr)
        {
            p->pcharacter->fDirection = ParkGame_Facing(p->pcharacter->vectorPosition, home);
        }
    }
    const bool bHomeBats = Team_Side(Team_pteamOffense) == GEvt_HomeTeam;
    const CollPlayfield_eStadiumMarker eDeck = bHomeBats
                                                   ? COLLPLAYFIELD_STADIUMMARKER_ONDECKCIRCLE_HOME
                                                   : COLLPLAYFIELD_STADIUMMARKER_ONDECKCIRCLE_AWAY;
    const Vector3_tVector* pdeck = CollPlayfield_GetStadiumMarker(eDeck);
    const Vector3_tVector deck =
        CollPlayfield_IsStadiumMarkerFound(eDeck) && pdeck != nullptr ? *pdeck : kOnDeckCircle;
    if (Player_tPlayer* p = ParkGame_Batting(8); p != nullptr && p->pcharacter != nullptr)
    {
        ParkGame_Stand(p->pcharacter, PARKGAME_LEADOFFFIRST, PARKGAME_MOUND,
                       Mot_anim_rlleadoffloop);
    }
    if (Player_tPlayer* p = ParkGame_Batting(1); p != nullptr && p->pcharacter != nullptr)
    {
        ParkGame_Stand(p->pcharacter, deck, home, Mot_anim_rsidle1);
    }
}
}  // namespace

bool ParkGame_Start(const char* pszTool, const char* pszDisc, int iStadium, bool bNight)
{
    bool bColdStarted = false;
    if (!ColdStart_Run(pszTool, pszDisc, 1, &bColdStarted))
    {
        return false;
    }
    _bStarted = true;
    if (!bColdStarted)
    {
        DIAG_FAIL("%s: the cold start did not finish", pszTool);
        return false;
    }
    if (iStadium < 0 || iStadium >= StadiumDB_GetRecordCount())
    {
        DIAG_FAIL("%s: the stadium database has parks 0..%d", pszTool,
                  StadiumDB_GetRecordCount() - 1);
        return false;
    }
    CpuGame_SetUpMatchup(kAwayClub, kHomeClub, iStadium);
    Preg_GameSettings.iCondition = bNight ? 1 : 0;
    AppDir_appdir.RequestMode(APPDIR_MODE_PRE_GAMEINIT);
    // Nothing would see the frames of the loading.
    Mn_object.bNoDraw = 1;
    int iPass = 0;
    while (!_AtFirstPitch() && ++iPass < kMaxLoadPasses)
    {
        _Pass();
    }
    Mn_object.bNoDraw = 0;
    if (!_AtFirstPitch() || Team_pteamOffense == nullptr)
    {
        DIAG_FAIL("%s: the game did not reach its first pitch (mode %d, state %d)", pszTool,
                  int(AppDir_appdir.GetCurrentMode()), int(Game_game.iState));
        return false;
    }
    _PlacePlayers();
    return true;
}

void ParkGame_Stop()
{
    if (_bStarted)
    {
        ColdStart_Stop();
        _bStarted = false;
    }
}

Player_tPlayer* ParkGame_Batting(int iAfter)
{
    Team_tTeam* p = Team_pteamOffense;
    if (p == nullptr)
    {
        return nullptr;
    }
    const int iSlot = (p->iBatter + iAfter) % 9;
    return Team_GetPositionPlayer(
        p, Lineup_GetPositionFromBattingOrder(Team_Side(p) == GEvt_HomeTeam ? 1 : 0, iSlot));
}

float ParkGame_Facing(const Vector3_tVector& from, const Vector3_tVector& to)
{
    return std::atan2(to.fY - from.fY, to.fX - from.fX);
}

void ParkGame_Stand(Char_tCharacter* pcharacter, const Vector3_tVector& at,
                    const Vector3_tVector& facing, Motion_eAnim eAnim)
{
    Char_ChangeState(pcharacter, CHAR_STATE_IDLE);
    Char_Reposition(pcharacter, at.fX, at.fY, at.fZ, ParkGame_Facing(at, facing));
    Char_StartAnim(pcharacter, eAnim);
}

bool ParkGame_DrawFrame(std::vector<uint32_t>* ppixels)
{
    Ren_Update(&Game_game.renderGame);
    if (RwCamera_Update(GameCam_prwcamera, GameCam_pcamera) != 1)
    {
        return false;
    }
    SkinGenericNewFrame();
    GameDraw_DrawHandler(Mn_object.uiGameFrame, kDrawSeconds, Mn_object.uiDrawFrame);
    bool bRead = true;
    if (ppixels != nullptr)
    {
        const Gs_tDisplay& d = Gs_GetDisplay();
        ppixels->assign(size_t(d.width) * size_t(d.height), 0);
        bRead = Gs_ReadDisplayRGBA(ppixels->data(), d.width, d.height);
    }
    Gs_EndFrame();
    ++Mn_object.uiDrawFrame;
    return bRead;
}
