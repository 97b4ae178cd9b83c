// fieldlab's situations: parsing, placing them in the started game, printing the timing
// model's cache.

#include "tools/fieldlab/Situation.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "src/ai/AI.h"
#include "src/core/main/AppDir.h"
#include "src/core/util/Event.h"
#include "src/game/GameInit.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamDB.h"
#include "tests/anim/AnimSampleKit.h"
#include "tools/mkdisc/league/League.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

namespace
{
constexpr float kPi = 3.1415927f;
// The two club numbers go to both Stats_GTDB_Open and Lineup_Init, which must agree on who is
// playing.
constexpr int kVisitingClub = 4;
constexpr int kHomeClub = 17;

struct _tName
{
    const char* psz;
    int iValue;
};
// The state words a situation text may use. GAME_STATE_SIGNALS has no word here; code that needs
// it sets iState directly.
constexpr _tName _astate[] = {
    {"SET", GAME_STATE_SET},           {"PITCH", GAME_STATE_PITCH},
    {"HITINAIR", GAME_STATE_HITINAIR}, {"HITONGROUND", GAME_STATE_HITONGROUND},
    {"FOUL", GAME_STATE_FOUL},         {"FIELDED", GAME_STATE_FIELDED},
    {"THROWN", GAME_STATE_THROWN},     {"LOOSEBALL", GAME_STATE_LOOSEBALL},
};
// Indexed by base number, with 0 for no base. The printing code takes numbers modulo 6, the
// table's length, and urgencies modulo 5 for the table below; keep those in step when adding
// entries.
const char* const _apszBase[] = {"none", "first", "second", "third", "home", "dugout"};
const char* const _apszUrgency[] = {"NULL", "VERYLOW", "LOW", "MEDIUM", "HIGH"};

// Where each fielder stands in the normal alignments: feet from home plate and degrees from the
// first-base line.
constexpr float _afDepth[9] = {60.5f, 2.5f, 110.0f, 140.0f, 108.0f, 140.0f, 295.0f, 330.0f, 295.0f};
// Both tables are indexed by fielder role, pitcher 0 to right fielder 8. The catcher's 225 degrees
// puts him behind the plate, opposite the pitcher's 45.
constexpr float _afDegrees[9] = {45.0f, 225.0f, 11.0f, 30.0f, 82.0f, 60.0f, 75.0f, 46.0f, 15.0f};

bool _Int(const std::string& s, int lo, int hi, int* pi)
{
    char* pEnd = nullptr;
    const long l = std::strtol(s.c_str(), &pEnd, 10);
    // The test for an empty string is needed because strtol would stop at once on the terminator
    // and pass it as 0.
    if (s.empty() || *pEnd != '\0' || l < lo || l > hi)
    {
        return false;
    }
    *pi = static_cast<int>(l);
    return true;
}

bool _Float(const std::string& s, float lo, float hi, float* pf)
{
    char* pEnd = nullptr;
    const double d = std::strtod(s.c_str(), &pEnd);
    // Written as a negated range test so that "nan", which strtod accepts, is refused: comparisons
    // with it are false.
    if (s.empty() || *pEnd != '\0' || !(d >= lo && d <= hi))
    {
        return false;
    }
    *pf = static_cast<float>(d);
    return true;
}

// "X,Y" or "X,Y,Z" in feet within 1000 ft.
bool _Point(const std::string& s, float* pfX, float* pfY, float* pfZ)
{
    std::stringstream in(s);
    std::string part;
    // The third value starts as the caller's height, so "X,Y" leaves *pfZ as it was. The outputs
    // are written only after the whole text has been read.
    float af[3] = {0.0f, 0.0f, *pfZ};
    int n = 0;
    while (std::getline(in, part, ','))
    {
        // The count is tested before the array is written, so a fourth number is refused instead
        // of landing past af. An empty part, as in "10,,20", fails in _Float.
        if (n == 3 || !_Float(part, -1000.0f, 1000.0f, &af[n]))
        {
            return false;
        }
        ++n;
    }
    if (n < 2)
    {
        return false;
    }
    *pfX = af[0];
    *pfY = af[1];
    *pfZ = af[2];
    return true;
}

bool _Runner(const std::vector<std::string>& w, FieldLab_tSituation* psit)
{
    FieldLab_tRunner r;
    // After the role and location come pairs of a word and a base, so a complete line has an odd
    // number of words: "runner 10 1.2 target 2" has five. The 3.99 limit keeps the location short
    // of home, so _PathPoint always has a next base to aim at.
    if (w.size() < 3 || !_Int(w[1], PLAYER_ROLE_BATTER, PLAYER_ROLE_RUNNERONTHIRD, &r.iRole) ||
        !_Float(w[2], 0.0f, 3.99f, &r.fLocation) || w.size() % 2 == 0)
    {
        return false;
    }
    for (size_t i = 3; i + 1 < w.size(); i += 2)
    {
        int* pi = w[i] == "previous" ? &r.iPrevious
                  : w[i] == "target" ? &r.iTarget
                  : w[i] == "forced" ? &r.iForced
                                     : nullptr;
        if (pi == nullptr || !_Int(w[i + 1], BASE_NULL, BASE_HOME, pi))
        {
            return false;
        }
    }
    // Stored once the whole line is good. A second line for the same role replaces the first.
    psit->arunner[r.iRole - PLAYER_ROLE_BATTER] = r;
    return true;
}

// Reads "ball held ROLE" or "ball thrown BASE SPEED X,Y[,Z]". The later of two ball lines decides
// whether the ball is held.
bool _Ball(const std::vector<std::string>& w, FieldLab_tSituation* psit)
{
    if (w.size() == 3 && w[1] == "held")
    {
        psit->bHeld = true;
        return _Int(w[2], PLAYER_ROLE_PITCHER, PLAYER_ROLE_RIGHTFIELD, &psit->iHolder);
    }
    psit->bHeld = false;
    return w.size() == 5 && w[1] == "thrown" &&
           _Int(w[2], BASE_FIRST, BASE_HOME, &psit->iThrowBase) &&
           _Float(w[3], 0.0f, 200.0f, &psit->fThrowSpeed) &&
           _Point(w[4], &psit->fBallX, &psit->fBallY, &psit->fBallZ);
}

// Chooses the reader by the line's first word. An unknown word or a wrong number of words returns
// false, which ends the parse.
bool _Line(const std::vector<std::string>& w, FieldLab_tSituation* psit)
{
    if (w[0] == "state" && w.size() == 2)
    {
        for (const _tName& n : _astate)
        {
            if (w[1] == n.psz)
            {
                psit->iState = n.iValue;
                return true;
            }
        }
        return false;
    }
    if (w[0] == "outs" && w.size() == 2)
    {
        return _Int(w[1], 0, 3, &psit->iOuts);
    }
    if (w[0] == "runner")
    {
        return _Runner(w, psit);
    }
    if (w[0] == "fielder" && w.size() == 3)
    {
        int iRole = 0;
        float fZ = 0.0f;
        // The role is checked first, and || stops there if it is bad, so afX and afY are never
        // indexed out of range. A height is accepted but dropped, as fielders stand on the ground.
        if (!_Int(w[1], PLAYER_ROLE_PITCHER, PLAYER_ROLE_RIGHTFIELD, &iRole) ||
            !_Point(w[2], &psit->afX[iRole], &psit->afY[iRole], &fZ))
        {
            return false;
        }
        // Tells FieldLab_ApplySituation to use this point instead of the normal alignment.
        psit->abMoved[iRole] = true;
        return true;
    }
    if (w[0] == "ball")
    {
        return _Ball(w, psit);
    }
    return false;
}

// The offense's players not in the lineup, one after the other.
Player_tPlayer* _NextBench(int* piNext)
{
    Team_tTeam* pteam = Team_pteamOffense;
    // The position lives with the caller and is moved past the man returned, so successive calls
    // give different players. Null means the roster has run out.
    for (; *piNext < pteam->iRosterSize; ++*piNext)
    {
        Player_tPlayer* p = pteam->applayerRoster[*piNext];
        if (p->iPosition == 0 && p->iRole == PLAYER_ROLE_NULL)
        {
            ++*piNext;
            return p;
        }
    }
    return nullptr;
}

// The point at a base-path location: home to first below 1.0, and so on.
Vector3_tVector _PathPoint(float fLocation)
{
    // The whole part names the base behind the runner and the fraction the share of the way to the
    // next: 1.25 is a quarter of the way from first to second. Location 0 starts at home, whose
    // position is stored under BASE_HOME.
    const int k = static_cast<int>(fLocation);
    const Vector3_tVector& a = Base_avectorBasePositions[k == 0 ? BASE_HOME : k];
    const Vector3_tVector& b = Base_avectorBasePositions[k + 1];
    const float t = fLocation - static_cast<float>(k);
    return {a.fX + (b.fX - a.fX) * t, a.fY + (b.fY - a.fY) * t, 0.0f};
}
}  // namespace

bool FieldLab_StartGame()
{
    // Static because the game goes on using this memory after the function returns; Stats_pTeamDB,
    // for one, points into teamImage.
    static std::vector<uint8_t> leagueRegion;
    static std::vector<uint8_t> teamImage;
    const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
    teamImage = MkLeague_TeamFile(league);
    const std::vector<uint8_t> file = MkLeague_PlayerFile(league);
    // Room for the player file plus the career pool.
    leagueRegion.resize(file.size() + STATS_CAREER_POOL_SIZE);
    if (!Stats_LoadFromMemory(file.data(), static_cast<uint32_t>(file.size()), leagueRegion.data(),
                              static_cast<uint32_t>(leagueRegion.size())))
    {
        return false;
    }
    // The event bus has to be up before anything subscribes, including the scorer.
    Event_Init();
    Cut_cutscene = Cut_tCutScene{};
    ActionReplay_cutscene = ActionReplay_tCutscene{};
    Preg_CopyDefaultToCurr();
    Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
    // Static because the game is handed their addresses and outlives this call.
    static Game_tSettings settings{};
    static Game_tOptions options{};
    settings.iMode = PRDB_GAMEMODE_EXHIBITION;
    settings.iGameLength = 9;
    settings.iMonth = 6;
    // Both sides played by the computer.
    options.auseroptions[0].eUserType = 1;
    options.auseroptions[0].iControl = 5;
    options.auseroptions[1].eUserType = 1;
    options.auseroptions[1].iControl = 4;
    // Field lock on, as the game's default options have it: a fielder waits under a pop fly.
    options.auseroptions[0].boolFieldLock = 1;
    options.auseroptions[1].boolFieldLock = 1;
    // The team records begin after the file's header, so the pointer skips it.
    Stats_pTeamDB = reinterpret_cast<Stats_tTeamDBForm*>(teamImage.data() + STATS_DB_HEADER_SIZE);
    // Closed and cleared before opening, so a second start in one run does not build on the first
    // game's clubs. The lineup comes after the clubs are opened.
    Stats_GTDB_Close(0);
    Stats_GTDB_Clear();
    Stats_GTDB_Open(kVisitingClub, kHomeClub);
    Lineup_Init(kVisitingClub, kHomeClub, settings.iDesignatedHitter);
    // The characters play the sample disc's animations, on the heaps a game's loading gives.
    static std::unique_ptr<AnimTest_SampleGame> s_panims;
    Char_InitCharacterList();
    // Destroys the previous sample game before the next is built; assigning alone would have both
    // alive while the new one is constructed.
    s_panims.reset();
    s_panims = std::make_unique<AnimTest_SampleGame>();
    if (!s_panims->Ok())
    {
        return false;
    }
    GameInit_InitGameAtOnce(&settings, &options);
    // Runs the game until the defence is ready for signals, at most 200 frames. If that state is
    // not reached, the function answers false.
    for (int i = 0; i < 200 && Game_game.iState != GAME_STATE_SIGNALS; ++i)
    {
        Game_Update(static_cast<unsigned>(Game_game.iGameFrame), GAME_FRAME_TIME);
    }
    return Game_game.iState == GAME_STATE_SIGNALS;
}

void FieldLab_EndGame()
{
    Stats_GTDB_Close(0);
    AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
}

// Resets *psit first, so nothing carries over from an earlier parse. After a failure it holds the
// lines read so far and should not be applied.
bool FieldLab_ParseSituation(const std::string& text, FieldLab_tSituation* psit, std::string* perr)
{
    *psit = FieldLab_tSituation{};
    std::stringstream in(text);
    std::string line;
    int iLine = 0;
    bool bState = false;
    while (std::getline(in, line))
    {
        ++iLine;
        // Cuts a comment at '#'. Without one, find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::stringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
        {
            w.push_back(word);
        }
        if (w.empty())
        {
            // Blank and comment lines are skipped after being counted, so the number in an error
            // message matches the text.
            continue;
        }
        if (!_Line(w, psit))
        {
            *perr = "line " + std::to_string(iLine) + ": cannot read \"" + line + "\"";
            return false;
        }
        // The state line may stand anywhere, but one must be present; if there are several, the
        // last counts.
        bState = bState || w[0] == "state";
    }
    if (!bState)
    {
        *perr = "no state given";
        return false;
    }
    return true;
}

// Needs a game started by FieldLab_StartGame, whose players and characters it moves. Fielders are
// placed first, then runners and the ball, because a held ball takes its position from the fielder
// holding it.
void FieldLab_ApplySituation(const FieldLab_tSituation& sit)
{
    Game_game.iState = static_cast<uint8_t>(sit.iState);
    // The state is presented as already under way: 30 frames and 0.5 seconds agree at 60 frames a
    // second.
    Game_game.iStateFrame = 30;
    Game_game.fStateTime = 0.5f;
    Game_game.iPreviousState = GAME_STATE_NULL;
    Game_game.iOuts = sit.iOuts;
    Fielder_SetSelectedFielder(&Fielder_fielders, PLAYER_ROLE_NULL);
    Fielder_ClearAllFielderStates();
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* p = Player_applayer[iRole];
        // Polar to field coordinates with home at the origin: the pitcher's 60.5 ft at 45 degrees
        // becomes about (42.8, 42.8).
        const float a = _afDegrees[iRole] * kPi / 180.0f;
        const float fX = sit.abMoved[iRole] ? sit.afX[iRole] : _afDepth[iRole] * std::cos(a);
        const float fY = sit.abMoved[iRole] ? sit.afY[iRole] : _afDepth[iRole] * std::sin(a);
        // The angle points from the fielder back to the origin, so he faces home plate.
        Char_Reposition(p->pcharacter, fX, fY, 0.0f, std::atan2(-fY, -fX));
        Char_ChangeState(p->pcharacter, CHAR_STATE_FIELD);
        Char_StartMotion(p->pcharacter, Mot_motion_F_WOBallLoop);
        // Takes the ball from all nine fielders; the holder, if there is one, gets it back at the
        // end.
        p->pball = nullptr;
    }
    int iNextBench = 0;
    for (const FieldLab_tRunner& r : sit.arunner)
    {
        // A negative role marks an unused entry.
        if (r.iRole < 0)
        {
            continue;
        }
        // The batter is the man already at the plate. Runners come from the bench, so nobody in
        // the lineup is used twice.
        Player_tPlayer* p = r.iRole == PLAYER_ROLE_BATTER ? Player_applayer[PLAYER_ROLE_BATTER]
                                                          : _NextBench(&iNextBench);
        // With the bench exhausted, this runner is left out of the situation.
        if (p == nullptr)
        {
            continue;
        }
        // The player's role and the role table must name each other, since other code goes from
        // either side.
        p->iRole = static_cast<Player_enumRole>(r.iRole);
        Player_applayer[r.iRole] = p;
        // Comes before the fields are set, so the reset cannot undo them.
        BaseRunner_ResetState(p, 1);
        BaseRunner_tBaseRunner* br = p->pbaserunner;
        const int k = static_cast<int>(r.fLocation);
        br->fBasePathLocation = r.fLocation;
        // A negative iPrevious means the base last passed is worked out from the location: 1.4
        // gives first.
        br->ePreviousBase = static_cast<Base_enumBase>(r.iPrevious >= 0 ? r.iPrevious : k);
        // He is on a base just when the location is a whole number from 1 up: 2.0 is on second,
        // while 1.4 and the batter's 0.0 are on none.
        br->eOnBase = static_cast<Base_enumBase>(
            r.fLocation == static_cast<float>(k) && k >= BASE_FIRST ? k : BASE_NULL);
        br->eRunTargetBase = static_cast<Base_enumBase>(r.iTarget);
        br->eForcedBase = static_cast<Base_enumBase>(r.iForced);
        br->eState = BASERUNNER_STATE_STOP;
        Char_ChangeState(p->pcharacter, CHAR_STATE_BASERUN);
        const Vector3_tVector at = _PathPoint(r.fLocation);
        Char_AdjustPosition(p->pcharacter, &at);
    }
    Ball_tBall& ball = Ball_ballGame;
    if (sit.bHeld)
    {
        // The link is made both ways, ball to player and player to ball, and the ball is put at
        // the position the holder was given above.
        Player_tPlayer* p = Player_applayer[sit.iHolder];
        ball.eState = BALL_STATE_HELD;
        ball.pplayer = p;
        ball.vectorPosition = p->pcharacter->vectorPosition;
        ball.fXYSpeed = 0.0f;
        p->pball = &ball;
    }
    else
    {
        // A thrown ball has no holder. Its target base is kept with the fielders, where
        // FieldLab_PrintCache reads it.
        ball.eState = BALL_STATE_INAIR;
        ball.pplayer = nullptr;
        ball.vectorPosition = {sit.fBallX, sit.fBallY, sit.fBallZ};
        ball.fXYSpeed = sit.fThrowSpeed;
        Fielder_fielders.iThrowTargetBase = static_cast<uint8_t>(sit.iThrowBase);
    }
}

void FieldLab_PrintCache(std::FILE* pf)
{
    // Recomputes the cache first, so the figures below belong to the situation as it now stands.
    AI_CalcRuntimeData();
    const Ball_tBall& ball = Ball_ballGame;
    // Null unless the ball is held; this selects the heading above the table and whether the run
    // column has figures.
    const Player_tPlayer* pholder = ball.eState == BALL_STATE_HELD ? ball.pplayer : nullptr;
    std::fprintf(pf, "ball at (%.1f, %.1f, %.1f), ", ball.vectorPosition.fX, ball.vectorPosition.fY,
                 ball.vectorPosition.fZ);
    if (pholder != nullptr)
    {
        std::fprintf(pf, "held by role %d\n", pholder->iRole);
    }
    else
    {
        std::fprintf(pf, "toward %s at %.1f ft/s\n",
                     _apszBase[Fielder_fielders.iThrowTargetBase % 6], ball.fXYSpeed);
    }
    std::fprintf(pf, "base     throw   run  ball\n");
    for (int b = BASE_FIRST; b <= BASE_HOME; ++b)
    {
        std::fprintf(pf, "%-7s %6d", _apszBase[b], tAiData.iThrowTimeToBase[b]);
        if (pholder != nullptr)
        {
            // The holder's own running time to the base. A ball in flight has no holder, so a dash
            // fills the column.
            std::fprintf(pf, " %5d", pholder->iFramesToBase[b]);
        }
        else
        {
            std::fprintf(pf, "     -");
        }
        std::fprintf(pf, " %5d\n", tAiData.iBallTimeToBase[b]);
    }
    // From third back to the batter, so the leading runner is printed first. Men not in the
    // base-running state are passed over.
    for (int iRole = PLAYER_ROLE_RUNNERONTHIRD; iRole >= PLAYER_ROLE_BATTER; --iRole)
    {
        const Player_tPlayer* p = Player_applayer[iRole];
        if (p == nullptr || p->pbaserunner == nullptr || Player_GetState(p) != CHAR_STATE_BASERUN)
        {
            continue;
        }
        const BaseRunner_tBaseRunner* r = p->pbaserunner;
        std::fprintf(pf,
                     "runner %d at %.2f: advance %s think %d, return %s think %d, forced %s, "
                     "cared about %d\n",
                     iRole, r->fBasePathLocation, _apszBase[r->iAdvanceBase % 6],
                     r->iFramesToThinkAdvance, _apszBase[r->iReturnBase % 6],
                     r->iFramesToThinkReturn, _apszBase[r->iRunnerAIForcedBase % 6],
                     r->iFieldersCareAboutMe);
    }
    std::fprintf(pf, "play %s on role %d, urgency %s\n", _apszBase[tAiData.iPlayBase % 6],
                 tAiData.iPlayRole, _apszUrgency[tAiData.eUrgency % 5]);
    std::fprintf(pf, "who should make the play: %d (before the catch %d); play possible %d\n",
                 AI_WhoShouldMakePlay(1), AI_WhoShouldMakePlay(0), AI_IsPlayPossible());
}
