/*
 * Range-checks the settings of a shell game, stopping at the first bad group and returning its
 * name, or null when all pass. The HUD functions here have empty bodies.
 */
#include "src/shell/ShellGame.h"

#include <cmath>

#include "src/audio/AudioMusic.h"
#include "src/game/Stadium.h"

namespace
{
bool _In(int32_t v, int32_t lo, int32_t hi)
{
    return v >= lo && v <= hi;
}

// Both ends pass; NaN and infinities fail.
bool _Volume(float f)
{
    return std::isfinite(f) && f >= 0.0f && f <= 1.0f;
}
}  // namespace

// The result is a string literal, so the caller must not free it. Order decides which fault is
// told: club 33 with 0 innings gives "club".
const char* Preg_CheckShellSettings(const Preg_tShellGameSettings& s)
{
    constexpr int32_t kLastClub = 32;  // 30 and 31 the All-Star sides, 32 the classic side
    constexpr int32_t kLastPort = 5;   // 0..3 pads, 4 and 5 the computer
    if (!_In(s.nAwayTeamInx, 0, kLastClub) || !_In(s.nHomeTeamInx, 0, kLastClub))
        return "club";
    // Valid indices stop one below STADIUMDB_MAX_RECORDS, so the count itself is rejected.
    if (!_In(s.nStadiumInx, 0, STADIUMDB_MAX_RECORDS - 1) ||
        !_In(s.iDefaultStadium, 0, STADIUMDB_MAX_RECORDS - 1))
        return "ballpark";
    if (!_In(s.iGameConditions, 0, 1) || !_In(s.iWind, 0, 1))
        return "conditions";
    if (!_In(s.iGameLength, 1, 9))
        return "innings";
    if (!_In(s.iDesignatedHitter, 0, 2))
        return "designated hitter";
    if (!_In(s.iAwayCntlrPort, 0, kLastPort) || !_In(s.iHomeCntlrPort, 0, kLastPort))
        return "controller port";
    const Game_tOptions& o = s.GameOptions;
    for (const Game_tUserOptions& u : o.auseroptions)
    {
        if (u.eUserType > 2 || !_In(u.iControl, 0, kLastPort))
            return "side's control";
        if (u.eBattingControl > GAME_ONEBUTTON_HITTING)
            return "batting control";
    }
    // The top option plus AUDIO_MUSIC_OPTION_OFFSET equals sfk_numMusicClips - 1, the last clip
    // index.
    if (!_In(o.iBackgroundMusic, 0, sfk_numMusicClips - 1 - AUDIO_MUSIC_OPTION_OFFSET))
        return "background music";
    for (float f :
         {o.fPAVol, o.fAnnouncerVol, o.fMusicVol, o.fCrowdVol, o.fUmpireVol, o.fGameFXVol})
        if (!_Volume(f))
            return "volume";
    // Both 0 and 100 pass; -1 or 101 returns "slider".
    for (int32_t v : {o.iBattingAvg, o.iThrowStrikes, o.iTakeBalls, o.iSwingStrikes, o.iStealing,
                      o.iPitchAbility})
        if (!_In(v, 0, 100))
            return "slider";
    return nullptr;
}

void Hud_Work(unsigned int, float) {}

void HUD_SetScoreboard(int) {}

void Hud_Start_Pause(int) {}

void Hud_CheckForValidPitcher() {}

void HUD_CloseBanners() {}

void Hud_Show_Pitch_Plate() {}

void Hud_Work2(unsigned int, float) {}

void HUD_SetRemovedController(int) {}

void HUD_SetReturnMode(int) {}

// The argument is not read, so null also yields 0.
int BLC_IsHumanPlayer(const Player_tPlayer*)
{
    return 0;
}
