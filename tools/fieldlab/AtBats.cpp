// fieldlab --at-bats: the computer batter against the computer pitcher, pitch by pitch.

#include "tools/fieldlab/AtBats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "src/ai/AI.h"
#include "src/ai/BattingAI.h"
#include "src/ai/PitchingAI.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsViews.h"
#include "tools/fieldlab/Situation.h"
#include "tools/mkdisc/ai/BatProfiles.h"
#include "tools/mkdisc/ai/PitchProfiles.h"

namespace
{
// Indexed by the type PitchingAI_SelectPitch returns, so the names must stay in the order of
// Pitcher_enumPitchType.
const char* const _apszType[PITCHER_PITCHTYPES] = {"FASTBALL", "SLIDER",    "CURVEBALL",
                                                   "CHANGEUP", "SCREWBALL", "KNUCKLEBALL",
                                                   "SINKER",   "SPLITTER",  "CUTFASTBALL"};
const char* const _apszSwing[] = {"BUNTSAC", "BUNTHIT", "CONTACT", "POWER"};

int _Usage()
{
    std::fprintf(stderr, "usage: fieldlab --at-bats N --batter ID --pitcher ID\n"
                         "  N   1..100 plate appearances\n"
                         "  ID  player IDs of generated players\n");
    return 2;
}

// Takes a value only when strtol consumes the whole argument: "12x" stops at the x and an empty
// argument consumes nothing, so both fail. *pl is written on success alone.
bool _Long(const char* psz, long lo, long hi, long* pl)
{
    char* pEnd = nullptr;
    const long l = std::strtol(psz, &pEnd, 10);
    if (pEnd == psz || *pEnd != '\0' || l < lo || l > hi)
    {
        return false;
    }
    *pl = l;
    return true;
}
}  // namespace

int FieldLab_RunAtBats(int argc, char** argv)
{
    long n = 0, iBatter = -1, iPitcher = -1;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        bool bOk;
        if (std::strcmp(argv[i], "--at-bats") == 0)
            bOk = _Long(argv[i + 1], 1, 100, &n);
        else if (std::strcmp(argv[i], "--batter") == 0)
            bOk = _Long(argv[i + 1], 0, 32767, &iBatter);
        else if (std::strcmp(argv[i], "--pitcher") == 0)
            bOk = _Long(argv[i + 1], 0, 32767, &iPitcher);
        else
            bOk = false;
        if (!bOk)
        {
            return _Usage();
        }
    }
    // argc counts the program name, so complete pairs make it odd: three pairs give 7, a dangling
    // name after them gives 8. n still at 0 or an ID still at -1 means that option was not given.
    if (argc % 2 == 0 || n <= 0 || iBatter < 0 || iPitcher < 0)
    {
        return _Usage();
    }
    if (!FieldLab_StartGame())
    {
        std::fprintf(stderr, "fieldlab: the game did not start\n");
        return 1;
    }
    // The game is running from here on, so each later return has to go through FieldLab_EndGame
    // first.
    Stats_tDBForm* pBatter = Stats_GetPlayerByID(static_cast<int>(iBatter));
    Stats_tDBForm* pPitcher = Stats_GetPlayerByID(static_cast<int>(iPitcher));
    if (pBatter == nullptr || pPitcher == nullptr)
    {
        std::fprintf(stderr, "fieldlab: no player with ID %ld\n",
                     pBatter == nullptr ? iBatter : iPitcher);
        FieldLab_EndGame();
        return 2;
    }
    // Static, so the bytes whose addresses go to the two AdoptProfiles calls stay in place for the
    // rest of the run.
    static const std::vector<uint8_t> s_pitch = MkAi_PitchProfileFile();
    static const std::vector<uint8_t> s_bat = MkAi_BatProfileFile();
    PitchingAI_AdoptProfiles(s_pitch.data(), static_cast<uint32_t>(s_pitch.size()),
                             PITCHINGAI_FILE_NAME);
    BattingAI_AdoptProfiles(s_bat.data(), static_cast<uint32_t>(s_bat.size()), BATTINGAI_FILE_NAME);
    Game_tOptions* o = Game_game.poptions;
    o->iThrowStrikes = o->iPitchAbility = o->iSwingStrikes = o->iTakeBalls = o->iBattingAvg = 50;
    Player_applayer[PLAYER_ROLE_PITCHER]->pstats = pPitcher;
    Pitcher_SetPitchAbilities(&Team_pteamDefense->pitcher, pPitcher);
    // The side and the batter are filled in after BatAI_Init, so nothing it sets up can replace
    // them.
    BatAI_Init();
    _battingAIInfo.iSideAtBat = Team_Side(Team_pteamOffense);
    _battingAIInfo.pPlayerAtBat = pBatter;
    std::printf("batter %ld (%.20s, type %d) against pitcher %ld (%.20s, profile %d)\n", iBatter,
                pBatter->aGEN_BACK_PRINT_UNIFORM, pBatter->s8GEN_BATTING_PROFILE, iPitcher,
                pPitcher->aGEN_BACK_PRINT_UNIFORM, pPitcher->s8GEN_PITCHING_PROFILE);
    const Batter_tBatter* pb = Player_applayer[PLAYER_ROLE_BATTER]->pbatter;
    // Middle and half height turn a height into zone units: with a zone from 1.5 to 3.5 they are
    // 2.5 and 1.0, so a pitch at 3.5 becomes 1 and one at 1.5 becomes -1.
    const float fMiddle = (pb->fStrikeZoneTop + pb->fStrikeZoneBottom) / 2.0f;
    const float fHalf = (pb->fStrikeZoneTop - pb->fStrikeZoneBottom) / 2.0f;
    for (long a = 0; a < n; ++a)
    {
        std::printf("at-bat %ld\n", a + 1);
        Ai_ManagerData = Ai_tManagerData{};
        Game_game.iBalls = Game_game.iStrikes = 0;
        // Each pitch either ends the appearance or adds one ball or one strike, so the sixth
        // pitch, at 3-2, is the last possible one.
        for (;;)
        {
            const int iBalls = Game_game.iBalls, iStrikes = Game_game.iStrikes;
            const Pitcher_enumPitchType eType = PitchingAI_SelectPitch();
            const Vector3_tVector& t = Team_pteamDefense->pitcher.vectorFakeTarget;
            // The plate faces along the diagonal between the base lines, so the sideways offset is
            // (x - y) * 0.7071, written here as a division by 2 * 0.7071. Divided by the half
            // plate it is 1 at the edge on the first-base side and -1 at the other.
            Vector2_structVector loc = {(t.fX - t.fY) / (2.0f * 0.7071f * PITCHER_HALF_PLATE),
                                        (t.fZ - fMiddle) / fHalf};
            Vector2_structVector cursor = {};
            // Cleared before the batter decides, because the flag is read right after: one left
            // from the pitch before would turn a full swing into a take.
            Ai_ManagerData.bCheckSwing = 0;
            BatAI_PitchIsThrown(0.0f, eType, &cursor, &loc, 30);
            const bool bStrike = _GetStrikeUnit(&loc) <= 1.1f;
            std::printf("  %d-%d  %-11s zone %d (%5.2f, %5.2f) %-6s", iBalls, iStrikes,
                        _apszType[eType], _GetZoneofPitch(&loc), loc.fX, loc.fY,
                        bStrike ? "strike" : "ball");
            // A checked swing counts as a take, so the pitch's location decides between ball and
            // strike.
            const bool bSwing = _battingAIInfo.bSwing && !Ai_ManagerData.bCheckSwing;
            if (bSwing)
            {
                std::printf("  swings %-7s at (%5.2f, %5.2f) in %d frames\n",
                            _apszSwing[Team_pteamOffense->command.eSwingType],
                            _battingAIInfo.vSwingTarget.fX, _battingAIInfo.vSwingTarget.fY,
                            _battingAIInfo.iSwingTimer);
            }
            else
            {
                std::printf("  takes%s\n", Ai_ManagerData.bCheckSwing ? " (checked swing)" : "");
            }
            Ai_tManagerData& m = Ai_ManagerData;
            m.iPitchTypeHistory[m.iPitchCount] = eType;
            m.iPitchCount = m.iPitchCount < 15 ? m.iPitchCount + 1 : 15;
            // Uses the count from before this pitch and comes ahead of the increments, so a
            // strike-out can only come from a pitch taken in the zone.
            if (bSwing && iStrikes == 2)
            {
                std::printf("  put in play\n");
                break;
            }
            if (bSwing || bStrike)
                ++Game_game.iStrikes;
            else
                ++Game_game.iBalls;
            if (Game_game.iBalls == 4 || Game_game.iStrikes == 3)
            {
                std::printf("  %s\n", Game_game.iBalls == 4 ? "walk" : "strike-out");
                break;
            }
        }
    }
    FieldLab_EndGame();
    return 0;
}
