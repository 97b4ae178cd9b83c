// fieldlab --pitches: a generated pitcher's computer pitch choices to one batter, at a fixed
// count with the bases as asked, through the pitching profiles of the sample disc.

#include "tools/fieldlab/Pitches.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "src/ai/AI.h"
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
#include "tools/mkdisc/ai/PitchProfiles.h"

namespace
{
// Indexed by the value PitchingAI_SelectPitch returns, so the order must follow
// Pitcher_enumPitchType.
const char* const _apszType[PITCHER_PITCHTYPES] = {"FASTBALL", "SLIDER",    "CURVEBALL",
                                                   "CHANGEUP", "SCREWBALL", "KNUCKLEBALL",
                                                   "SINKER",   "SPLITTER",  "CUTFASTBALL"};
// Indexed by the guru's eDesiredResult; _apszCall below is indexed by its eDesiredCall in the same
// way.
const char* const _apszResult[] = {"GROUNDOUT", "STRIKEOUT", "POPUP"};
const char* const _apszCall[] = {"STRIKE", "BALL", "none"};

int _Usage()
{
    std::fprintf(stderr, "usage: fieldlab --pitches N --pitcher ID [--count B-S] [--outs O] "
                         "[--runners BASES]\n"
                         "  N      1..1000 pitches to the batter\n"
                         "  ID     player ID of a generated pitcher\n"
                         "  B-S    balls 0..3, strikes 0..2 (default 0-0)\n"
                         "  BASES  occupied bases, e.g. 1,3 (default none)\n");
    return 2;
}

// Accepts a whole decimal number in lo..hi and leaves *pl alone on failure. The pEnd tests refuse
// text without digits and trailing characters such as "12x"; a number too large for long is
// clamped by strtol and then fails the range test.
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

bool _Count(const char* psz, int* piBalls, int* piStrikes)
{
    // The length test comes first, so the indexing that follows stays inside the string. "3-2"
    // gives 3 balls and 2 strikes.
    if (std::strlen(psz) != 3 || psz[1] != '-' || psz[0] < '0' || psz[0] > '3' || psz[2] < '0' ||
        psz[2] > '2')
    {
        return false;
    }
    *piBalls = psz[0] - '0';
    *piStrikes = psz[2] - '0';
    return true;
}

// Commas are skipped wherever they stand, so "1,3" and "13" mean the same and an empty string
// means no runners. abOn is indexed by base number; entry 0 stays unused.
bool _Runners(const char* psz, bool abOn[4])
{
    for (const char* p = psz; *p != '\0'; ++p)
    {
        if (*p >= '1' && *p <= '3')
        {
            abOn[*p - '0'] = true;
        }
        else if (*p != ',')
        {
            return false;
        }
    }
    return true;
}
}  // namespace

// Exit status: 2 for bad usage or an unknown player ID, 1 if the game does not start, 0 after
// printing.
int FieldLab_RunPitches(int argc, char** argv)
{
    // 0 pitches and ID -1 lie outside the ranges accepted below, so after the loop they show that
    // a required option was not given.
    long nPitches = 0, iID = -1, iOuts = 0;
    int iBalls = 0, iStrikes = 0;
    bool abOn[4] = {};
    for (int i = 1; i < argc; ++i)
    {
        // Each option takes one value, so a name in last place has nothing to read.
        if (i + 1 >= argc)
        {
            return _Usage();
        }
        // Steps onto the value; from here to the end of the pass the option's name is argv[i - 1].
        const char* pszValue = argv[++i];
        bool bOk;
        if (std::strcmp(argv[i - 1], "--pitches") == 0)
            bOk = _Long(pszValue, 1, 1000, &nPitches);
        else if (std::strcmp(argv[i - 1], "--pitcher") == 0)
            bOk = _Long(pszValue, 0, 32767, &iID);
        else if (std::strcmp(argv[i - 1], "--count") == 0)
            bOk = _Count(pszValue, &iBalls, &iStrikes);
        else if (std::strcmp(argv[i - 1], "--outs") == 0)
            bOk = _Long(pszValue, 0, 2, &iOuts);
        else if (std::strcmp(argv[i - 1], "--runners") == 0)
            bOk = _Runners(pszValue, abOn);
        else
            bOk = false;
        if (!bOk)
        {
            return _Usage();
        }
    }
    if (nPitches <= 0 || iID < 0)
    {
        return _Usage();
    }
    if (!FieldLab_StartGame())
    {
        std::fprintf(stderr, "fieldlab: the game did not start\n");
        return 1;
    }
    // The lookup has to follow FieldLab_StartGame, which loads the generated league into the
    // player database.
    Stats_tDBForm* pstats = Stats_GetPlayerByID(static_cast<int>(iID));
    if (pstats == nullptr)
    {
        std::fprintf(stderr, "fieldlab: no player with ID %ld\n", iID);
        FieldLab_EndGame();
        return 2;
    }
    // Static, so the bytes handed over by pointer stay in place after this function returns.
    static const std::vector<uint8_t> s_profiles = MkAi_PitchProfileFile();
    PitchingAI_AdoptProfiles(s_profiles.data(), static_cast<uint32_t>(s_profiles.size()),
                             PITCHINGAI_FILE_NAME);

    FieldLab_tSituation sit;
    sit.iState = GAME_STATE_SIGNALS;
    sit.iOuts = static_cast<int>(iOuts);
    sit.bHeld = true;
    sit.iHolder = PLAYER_ROLE_PITCHER;
    for (int b = 1; b <= 3; ++b)
    {
        if (abOn[b])
        {
            // Runner entries are offsets from the batter's role: base 3 gives PLAYER_ROLE_BATTER +
            // 3 at path location 3.0, standing on third.
            sit.arunner[b].iRole = PLAYER_ROLE_BATTER + b;
            sit.arunner[b].fLocation = static_cast<float>(b);
        }
    }
    FieldLab_ApplySituation(sit);
    Game_game.iBalls = iBalls;
    Game_game.iStrikes = iStrikes;
    // FieldLab_StartGame sets just the user types, controls and field lock in its options, so the
    // two pitching options are given their values here.
    Game_game.poptions->iThrowStrikes = 50;
    Game_game.poptions->iPitchAbility = 50;
    // The requested pitcher replaces the stats of the man already on the mound. The team's pitch
    // abilities are held separately and must be set from the same stats.
    Player_applayer[PLAYER_ROLE_PITCHER]->pstats = pstats;
    Pitcher_SetPitchAbilities(&Team_pteamDefense->pitcher, pstats);
    // Starts the pitch history afresh, so the choices printed below build on this run's pitches
    // alone.
    Ai_ManagerData = Ai_tManagerData{};

    std::printf("pitcher %ld (%.20s), profile %d of %d, count %d-%d, %ld out%s, runners %s%s%s%s\n",
                iID, pstats->aGEN_BACK_PRINT_UNIFORM, pstats->s8GEN_PITCHING_PROFILE,
                PitchingAI_GetNumProfiles(), iBalls, iStrikes, iOuts, iOuts == 1 ? "" : "s",
                abOn[1] ? "1" : "", abOn[2] ? "2" : "", abOn[3] ? "3" : "",
                abOn[1] || abOn[2] || abOn[3] ? "" : "none");
    const Batter_tBatter* pbatter = Player_applayer[PLAYER_ROLE_BATTER]->pbatter;
    // Heights are printed relative to the batter's own zone: 1 is its top, -1 its bottom. With a
    // zone from 1.5 to 3.5, a target at 3.0 gives (3.0 - 2.5) / 1.0 = 0.50.
    const float fMiddle = (pbatter->fStrikeZoneTop + pbatter->fStrikeZoneBottom) / 2.0f;
    const float fHalf = (pbatter->fStrikeZoneTop - pbatter->fStrikeZoneBottom) / 2.0f;
    // The field's axes run along the foul lines, so the distance across the plate is (x - y) *
    // 0.7071. Dividing x - y by this value gives that distance in half plates, positive toward the
    // first-base side.
    const float fAcross = 2.0f * 0.7071f * PITCHER_HALF_PLATE;
    for (long i = 0; i < nPitches; ++i)
    {
        const Pitcher_enumPitchType eType = PitchingAI_SelectPitch();
        const PitchingAI_tGuru& g = _pitchProfilesGuru;
        const Vector3_tVector& t = Team_pteamDefense->pitcher.vectorFakeTarget;
        Ai_tManagerData& m = Ai_ManagerData;
        // Read after the selection and before the count moves on, while iPitchCount still names
        // this pitch's slot.
        const int iZone = m.iPitchLocHistory[m.iPitchCount];
        std::printf("%4ld  %-11s  zone %d  %-9s  call %-6s  placement (%5.2f, %5.2f)\n", i + 1,
                    _apszType[eType], iZone, _apszResult[g.eDesiredResult],
                    _apszCall[g.eDesiredCall], (t.fX - t.fY) / fAcross,
                    fHalf > 0.0f ? (t.fZ - fMiddle) / fHalf : 0.0f);
        // The pitch is thrown: the timing model's history of the pitches to this batter.
        m.iPitchTypeHistory[m.iPitchCount] = eType;
        // The count stops at 15: the 16th pitch goes into slot 15, and later pitches overwrite
        // that slot.
        if (m.iPitchCount < 15)
        {
            ++m.iPitchCount;
        }
    }
    FieldLab_EndGame();
    return 0;
}
