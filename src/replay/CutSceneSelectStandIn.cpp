// Stand-in for the cut-scene selection rules: the written scenes are queued where the game asks
// for a scene of their kind (start of game, start of inning, a batter walking in by the side he
// bats from, end of game), and the injury scene by the injured player's role (the disc has none
// yet: it ends at once, which settles the injury); every other situation queues nothing.

#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/replay/CutScene.h"
#include "src/shell/ShellGame.h"

namespace
{

constexpr int16_t _kStartOfGame = 4;
constexpr int16_t _kStartOfInning = 10;
constexpr int16_t _kEndOfGame = 35;
constexpr int16_t _kBatterIntroLefty = 307;
constexpr int16_t _kBatterIntroRighty = 348;
constexpr int16_t _kFirstInjury = 438;  // + the injured player's role
constexpr int _kNewBatterWalkIn = 1;

void _Queue(int16_t eScene, CutScene_etCutSceneCategory eCategory)
{
    Cut_tPending pending = {};
    pending.eCutScene = eScene;
    pending.eCutSceneCategory = eCategory;
    _QueueCutScene(&pending);
    CutScene_QueNewScene();
}

}  // namespace

void CutScene_QueStartOfGame(int)
{
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        return;
    }
    Cut_cutscene.bDisableBench = 1;
    _Queue(_kStartOfGame, CutScene_kStartOfGame);
}

void CutScene_QueStartOfInning()
{
    Cut_cutscene.bDisableBench = 1;
    Cut_cutscene.bForceWorstLOD = 1;
    _Queue(_kStartOfInning, CutScene_kStartOfInning);
}

void CutScene_QueSubstitution(int bNewBatter)
{
    if (bNewBatter & _kNewBatterWalkIn)
    {
        // Each scene walks him to his own side of the plate: the other one would show him
        // stepping into the wrong box and then standing in the right one when play starts.
        const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        const bool bLefty = pbatter != nullptr && pbatter->pbatter != nullptr &&
                            pbatter->pbatter->boolLeftHanded != 0;
        _Queue(bLefty ? _kBatterIntroLefty : _kBatterIntroRighty, CutScene_kBatterIntro);
    }
}

void CutScene_QueEndOfInning() {}

void CutScene_QueEndOfGame(int, int)
{
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        return;
    }
    _Queue(_kEndOfGame, CutScene_kEndOfGame);
}

void CutScene_QueWalkBatter() {}

void CutScene_QuePlayerWithAnOwie()
{
    const Player_tPlayer* pInjured = HUD_GetInjuredPlayer();
    const int iRole = pInjured != nullptr ? pInjured->iRole : 0;
    _Queue(static_cast<int16_t>(_kFirstInjury + iRole), CutScene_kInjurySubstitution);
}

void CutScene_SelectEndOfPlayQue() {}
