// fieldlab: puts one of a generated club's fielders through the fielding code and prints what
// he does. --move X,Y sends the fielder of --role R (0..8) from his normal spot to the point at
// --urgency U (VERYLOW, LOW, MEDIUM, HIGH) and prints every 6th frame his state, animation and
// position, then his arrival frame beside the movement estimate of AI_Query_Move.
// --situation FILE places runners, fielders and the ball as the file says (Situation.h) and
// prints the timing model's cache for it. --pitches prints the computer's pitch choices
// (Pitches.h), --at-bats the computer batter against them (AtBats.h), --hit a batted ball
// against the computer defence (Hit.h).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/fielding/Fielder.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "tools/fieldlab/AtBats.h"
#include "tools/fieldlab/Hit.h"
#include "tools/fieldlab/Pitches.h"
#include "tools/fieldlab/Situation.h"

namespace
{
constexpr float kPi = 3.1415927f;
constexpr int kMaxFrames = 1800;

// Where each fielder stands in the normal alignments: feet from home plate and degrees from the
// first-base line; the pitcher on the mound, the catcher behind the plate.
struct _tSpot
{
    float fDepth;
    float fDegrees;
};
constexpr _tSpot _aspotNormal[9] = {
    {60.5f, 45.0f},  {2.5f, 225.0f},  {110.0f, 11.0f}, {140.0f, 30.0f}, {108.0f, 82.0f},
    {140.0f, 60.0f}, {295.0f, 75.0f}, {330.0f, 46.0f}, {295.0f, 15.0f},
};

const char* const _apszState[] = {"NULL",    "MOVE",  "MOVEACCEL", "MOVEDECEL", "TURN",
                                  "STOPPED", "CATCH", "THROW",     "DIVE",      "JUMP"};
const char* const _apszUrgency[] = {"NULL", "VERYLOW", "LOW", "MEDIUM", "HIGH"};

int _Usage()
{
    std::fprintf(stderr, "usage: fieldlab --move X,Y --role R --urgency VERYLOW|LOW|MEDIUM|HIGH\n"
                         "       fieldlab --situation FILE\n"
                         "       fieldlab --pitches N --pitcher ID [--count B-S] [--outs O] "
                         "[--runners BASES]\n"
                         "       fieldlab --at-bats N --batter ID --pitcher ID\n"
                         "       fieldlab --hit MPH,LAUNCH,SPRAY [--runners F,S,T] [--outs N]\n"
                         "  X,Y  feet (home plate at the origin, x toward first base)\n"
                         "  R    fielding role 0 (pitcher) .. 8 (right fielder)\n");
    return 2;
}

bool _Point(const char* psz, float* pfX, float* pfY)
{
    char* pEnd = nullptr;
    const double x = std::strtod(psz, &pEnd);
    if (pEnd == psz || *pEnd != ',')
    {
        return false;
    }
    const char* pszY = pEnd + 1;
    const double y = std::strtod(pszY, &pEnd);
    if (pEnd == pszY || *pEnd != '\0' || !(std::fabs(x) <= 1000.0) || !(std::fabs(y) <= 1000.0))
    {
        return false;
    }
    *pfX = static_cast<float>(x);
    *pfY = static_cast<float>(y);
    return true;
}

int _RunSituation(const char* pszFile)
{
    std::ifstream in(pszFile);
    if (!in)
    {
        std::fprintf(stderr, "fieldlab: cannot open %s\n", pszFile);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    FieldLab_tSituation sit;
    std::string err;
    if (!FieldLab_ParseSituation(text.str(), &sit, &err))
    {
        std::fprintf(stderr, "fieldlab: %s: %s\n", pszFile, err.c_str());
        return 2;
    }
    if (!FieldLab_StartGame())
    {
        std::fprintf(stderr, "fieldlab: the game did not start\n");
        return 1;
    }
    FieldLab_ApplySituation(sit);
    FieldLab_PrintCache(stdout);
    FieldLab_EndGame();
    return 0;
}

const char* _AnimName(const Char_tCharacter* pc)
{
    const int iAnim = pc->eAnim & ~Motion_kStartAtOnce;
    return iAnim >= 0 && iAnim < Motion_kAnims ? Motion_GetAnimName(pc->eAnim) : "-";
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--pitches") == 0)
    {
        return FieldLab_RunPitches(argc, argv);
    }
    if (argc > 1 && std::strcmp(argv[1], "--at-bats") == 0)
    {
        return FieldLab_RunAtBats(argc, argv);
    }
    if (argc > 1 && std::strcmp(argv[1], "--hit") == 0)
    {
        return FieldLab_RunHit(argc, argv);
    }
    float fX = 0.0f, fY = 0.0f;
    int iRole = -1, eUrgency = -1;
    bool bMove = false;
    for (int i = 1; i < argc; ++i)
    {
        const bool bValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--situation") == 0 && bValue && argc == 3)
        {
            return _RunSituation(argv[i + 1]);
        }
        if (std::strcmp(argv[i], "--move") == 0 && bValue && _Point(argv[i + 1], &fX, &fY))
        {
            bMove = true;
            ++i;
        }
        else if (std::strcmp(argv[i], "--role") == 0 && bValue)
        {
            char* pEnd = nullptr;
            const long l = std::strtol(argv[++i], &pEnd, 10);
            if (*pEnd != '\0' || l < PLAYER_ROLE_PITCHER || l > PLAYER_ROLE_RIGHTFIELD)
            {
                return _Usage();
            }
            iRole = static_cast<int>(l);
        }
        else if (std::strcmp(argv[i], "--urgency") == 0 && bValue)
        {
            ++i;
            for (int e = PLAYER_URGENCY_VERYLOW; e <= PLAYER_URGENCY_HIGH; ++e)
            {
                if (std::strcmp(argv[i], _apszUrgency[e]) == 0)
                {
                    eUrgency = e;
                }
            }
            if (eUrgency < 0)
            {
                return _Usage();
            }
        }
        else
        {
            return _Usage();
        }
    }
    if (!bMove || iRole < 0 || eUrgency < 0)
    {
        return _Usage();
    }
    if (!FieldLab_StartGame())
    {
        std::fprintf(stderr, "fieldlab: the game did not start\n");
        return 1;
    }

    // He stands at his normal spot facing home plate, the ball hit in the air; he is the
    // selected fielder, so his urgency stays the one asked for.
    Player_tPlayer* p = Player_applayer[iRole];
    Char_tCharacter* pc = p->pcharacter;
    const _tSpot& spot = _aspotNormal[iRole];
    const float a = spot.fDegrees * kPi / 180.0f;
    Char_Reposition(pc, spot.fDepth * std::cos(a), spot.fDepth * std::sin(a), 0.0f, a - kPi);
    Game_game.iState = GAME_STATE_HITINAIR;
    Game_game.iStateFrame = 0;
    Char_ChangeState(pc, CHAR_STATE_FIELD);
    Char_StartMotion(pc, Mot_motion_F_WOBallLoop);
    Fielder_ClearAllFielderStates();
    Fielder_SetSelectedFielder(&Fielder_fielders, iRole);
    Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_SELECTED);
    Fielder_tFielder* f = p->pfielder;
    f->vectorMoveTargetPosition = {fX, fY, 0.0f};
    f->eMoveUrgency = static_cast<uint8_t>(eUrgency);
    f->boolMove = 1;
    // The side's standing order, as the defence gives it every frame.
    Team_pteamDefense->command.eCommand = TEAM_COMMAND_MOVE;
    Team_pteamDefense->command.eUrgency = static_cast<uint8_t>(eUrgency);
    Team_pteamDefense->command.vectorPosition = f->vectorMoveTargetPosition;
    const Vector3_tVector from = pc->vectorPosition;
    const int iEstimate =
        AI_Query_Move(p, eUrgency, &from, &f->vectorMoveTargetPosition, 0, 1.0f, 0.0f, 0.0f, 1);
    std::printf("role %d from (%.1f, %.1f) to (%.1f, %.1f), %.1f ft at %s, run speed %.3f\n", iRole,
                from.fX, from.fY, fX, fY, std::hypot(fX - from.fX, fY - from.fY),
                _apszUrgency[eUrgency], f->fRunSpeedMultiplier);

    int iArrival = -1;
    for (int iFrame = 0; iFrame < kMaxFrames; ++iFrame)
    {
        // One game frame as the game runs it for him: the selected fielder's update (which runs
        // his movement machine), then the characters.
        Game_UpdateTopOfFrameInitAnimation();
        Fielder_Update(p);
        Char_UpdateCharacters(GAME_FRAME_TIME);
        ++Game_game.iStateFrame;
        const bool bArrived = f->cState.eState == FIELDER_STATE_STOPPED;
        if (iFrame % 6 == 0 || bArrived)
        {
            std::printf("%5d  %-9s  %-22s  (%7.2f, %7.2f)  facing %6.1f\n", iFrame,
                        _apszState[f->cState.eState], _AnimName(pc), pc->vectorPosition.fX,
                        pc->vectorPosition.fY, pc->fDirection * 180.0f / kPi);
        }
        if (bArrived)
        {
            iArrival = iFrame + 1;
            break;
        }
    }
    if (iArrival < 0)
    {
        std::printf("not arrived after %d frames; estimate %d frames\n", kMaxFrames, iEstimate);
        return 1;
    }
    const float fMiss = std::hypot(fX - pc->vectorPosition.fX, fY - pc->vectorPosition.fY);
    const float fDifference = iEstimate > 0
                                  ? 100.0f * std::fabs(static_cast<float>(iArrival - iEstimate)) /
                                        static_cast<float>(iEstimate)
                                  : 0.0f;
    std::printf("arrived frame %d, %.2f ft from the target; estimate %d frames, difference %.1f "
                "%%\n",
                iArrival, fMiss, iEstimate, fDifference);
    FieldLab_EndGame();
    return 0;
}
