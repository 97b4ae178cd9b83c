// fieldlab --hit: a batted ball played against the computer defence, frame by frame.

#include "tools/fieldlab/Hit.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/rw/RpWorld.h"
#include "platform/rw/RwEngine.h"
#include "src/ai/AI.h"
#include "src/anim/Char.h"
#include "src/anim/Motion.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/render/Playfield.h"
#include "src/stream/AssetStreams.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamPlugins.h"
#include "tools/fieldlab/Scorer.h"
#include "tools/fieldlab/Situation.h"
#include "tools/mkdisc/assets/Ballpark.h"

namespace
{
constexpr float kPi = 3.1415927f;
// Feet in a mile over seconds in an hour, about 1.467: 100 mph leaves the bat at about 146.7 feet
// per second.
constexpr float kFeetPerSecondPerMph = 5280.0f / 3600.0f;
// A play that has not ended after this long is cut off.
constexpr int kMaxFrames = 60 * 40;
// Frames 0, 6, 12 and so on are printed; the frame on which the ball goes dead is printed too,
// whatever its number.
constexpr int kPrintEvery = 6;

const char* const _apszRole[9] = {"P", "C", "1B", "2B", "3B", "SS", "LF", "CF", "RF"};
// Indexed by eAssignment, so the order must follow the enum through FIELDER_ASSIGNMENT_GOTODUGOUT,
// the last value _PrintAssignments looks up.
const char* const _apszAssignment[] = {"NULL",
                                       "SET",
                                       "HOLD_POSITION",
                                       "SELECTED",
                                       "SHAG_BACKUP",
                                       "COVER_FIRST",
                                       "COVER_SECOND",
                                       "COVER_THIRD",
                                       "COVER_HOME",
                                       "HOLD_FIRST",
                                       "HOLD_SECOND",
                                       "HOLD_THIRD",
                                       "CUTOFF_FIRST",
                                       "CUTOFF_SECOND",
                                       "CUTOFF_THIRD",
                                       "CUTOFF_HOME",
                                       "THROW_BACKUP_FIRST",
                                       "THROW_BACKUP_SECOND",
                                       "THROW_BACKUP_THIRD",
                                       "THROW_BACKUP_HOME",
                                       "HOLD_POSITION_OFF_BASE",
                                       "TAG",
                                       "TRAIL",
                                       "PICKLE",
                                       "GOTODUGOUT"};

// Answers 2, which keeps a bad command line apart from the 1 given for a failed start or a play
// that does not end.
int _Usage()
{
    std::fprintf(stderr,
                 "usage: fieldlab --hit MPH,LAUNCH,SPRAY [--runners F,S,T] [--outs N] "
                 "[--give R,B]\n"
                 "  MPH     20..130 mph off the bat\n"
                 "  LAUNCH  -60..89 degrees above the ground\n"
                 "  SPRAY   -45..135 degrees from the first-base line\n"
                 "  F,S,T   1 for a runner on first, second, third, else 0\n"
                 "  N       0..2 outs\n"
                 "  R,B     fielder role 0..8 handed the ball when it reaches him, and the\n"
                 "          base 1..4 he then throws to\n");
    return 2;
}

// Up to n comma-separated numbers, each within [lo, hi]; false unless exactly n.
bool _Numbers(const char* psz, int n, float lo, float hi, float* af)
{
    const char* p = psz;
    for (int i = 0; i < n; ++i)
    {
        char* pEnd = nullptr;
        const double d = std::strtod(p, &pEnd);
        // The range test is negated so that a NaN fails as well. A comma must follow each number
        // but the last, and the end of the string the last: for three numbers, "100,25" fails at
        // its second and "100,25,45,1" at its third.
        if (pEnd == p || !(d >= lo && d <= hi) || *pEnd != (i + 1 < n ? ',' : '\0'))
        {
            return false;
        }
        af[i] = static_cast<float>(d);
        // After the last number this points past the terminator, but the loop ends before it is
        // read.
        p = pEnd + 1;
    }
    return true;
}

bool _ReadHit(const char* psz, FieldLab_tHit* phit)
{
    float af[3];
    // One range serves all three numbers, the lowest launch to the highest spray, and the further
    // tests narrow it for each. "100,95,45" passes _Numbers and then fails because the launch is
    // above 89.
    if (!_Numbers(psz, 3, -60.0f, 135.0f, af) || af[0] < 20.0f || af[0] > 130.0f || af[1] > 89.0f ||
        af[2] < -45.0f)
    {
        return false;
    }
    phit->fMph = af[0];
    phit->fLaunch = af[1];
    phit->fSpray = af[2];
    // FieldLab_ParseHit returns this flag, so a command line without a readable --hit is refused
    // even when its other options are good.
    phit->bHit = true;
    return true;
}

bool _ReadRunners(const char* psz, FieldLab_tHit* phit)
{
    float af[3];
    if (!_Numbers(psz, 3, 0.0f, 1.0f, af))
    {
        return false;
    }
    for (int i = 0; i < 3; ++i)
    {
        // The range 0 to 1 lets fractions such as 0.5 through, so only the two exact values are
        // accepted here.
        if (af[i] != 0.0f && af[i] != 1.0f)
        {
            return false;
        }
        phit->aiRunner[i] = static_cast<int>(af[i]);
    }
    return true;
}

bool _ReadOuts(const char* psz, FieldLab_tHit* phit)
{
    float f;
    // The number is read as a float, so the floor test is what turns away 1.5 outs.
    if (!_Numbers(psz, 1, 0.0f, 2.0f, &f) || f != std::floor(f))
    {
        return false;
    }
    phit->iOuts = static_cast<int>(f);
    return true;
}

bool _ReadGive(const char* psz, FieldLab_tHit* phit)
{
    float af[2];
    // The shared range 0 to 8 fits the role; the base is then narrowed to 1 to 4. "6,4" has the
    // left fielder throw home.
    if (!_Numbers(psz, 2, 0.0f, 8.0f, af) || af[0] != std::floor(af[0]) ||
        af[1] != std::floor(af[1]) || af[1] < 1.0f || af[1] > 4.0f)
    {
        return false;
    }
    phit->iGiveRole = static_cast<int>(af[0]);
    phit->iGiveBase = static_cast<int>(af[1]);
    return true;
}

// The options --hit takes, each with one value.
struct _tOption
{
    const char* pszName;
    // Reads the option's value into the hit and answers false when the value is not acceptable,
    // which ends the parsing.
    bool (*pfnRead)(const char*, FieldLab_tHit*);
};
constexpr _tOption _aoption[] = {
    {"--hit", _ReadHit},
    {"--runners", _ReadRunners},
    {"--outs", _ReadOuts},
    {"--give", _ReadGive},
};

// The sample park's collision world as the stadium's, so the ball meets its walls.
bool _LoadSamplePark()
{
    // RenderWare accepts plugins only between RwEngineInit and RwEngineOpen. The && chain keeps
    // that order and stops at the first step that fails.
    if (!(RwEngineInit(nullptr, rwENGINEINITNOFREELISTS, 32768) && RpWorldPluginAttach() &&
          RpCollisionPluginAttach() && RpUserDataPluginAttach() && RpMatFXPluginAttach() &&
          StreamAssets_Attach() && RwEngineOpen(nullptr) && RwEngineStart()))
    {
        return false;
    }
    static std::vector<uint8_t> bytes = MkAssets_BallparkBytes(MkAssets_kSamplePark);
    return CollPlayfield_ReadWorld(bytes.data(), bytes.size());
}

void _UnloadSamplePark()
{
    if (PF_Playfield.prpworldCollision != nullptr)
    {
        // The world has to go while the engine still runs. The pointer is cleared so that nothing
        // later reaches the destroyed world, and the engine is then taken down in the reverse
        // order of its start: stop, close, term.
        RpWorldDestroy(PF_Playfield.prpworldCollision);
        PF_Playfield.prpworldCollision = nullptr;
    }
    CollPlayfield_Init();
    RwEngineStop();
    RwEngineClose();
    RwEngineTerm();
}

// The offense's next player with no role and not in the line-up.
Player_tPlayer* _Bench(int* piNext)
{
    // *piNext is the caller's place in the roster and moves on with each call, so successive calls
    // hand out different players. Returns null once the roster is used up.
    Team_tTeam* pteam = Team_pteamOffense;
    for (; *piNext < pteam->iRosterSize; ++*piNext)
    {
        Player_tPlayer* p = pteam->applayerRoster[*piNext];
        if (p->iPosition == 0 && p->iRole == PLAYER_ROLE_NULL)
        {
            // The return skips the loop's own increment, so the cursor is moved past the chosen
            // player here.
            ++*piNext;
            return p;
        }
    }
    return nullptr;
}

// A runner leading off his base (1..3) as the pitch arrives: a few feet toward the next base.
void _LeadOff(int iBase, int* piNextBench)
{
    // With no bench player left the base simply stays empty.
    Player_tPlayer* p = _Bench(piNextBench);
    if (p == nullptr)
    {
        return;
    }
    // The runner roles follow the batter's in base order, so base 2 gives the role of the runner
    // on second. The role is recorded both in the player and in Player_applayer, since code looks
    // him up either way.
    const int iRole = PLAYER_ROLE_BATTER + iBase;
    p->iRole = static_cast<Player_enumRole>(iRole);
    Player_applayer[iRole] = p;
    Char_ChangeState(p->pcharacter, CHAR_STATE_LEADOFF);
    // The state is reset first and the runner's base, location and heading are written afterwards,
    // so the reset cannot undo them.
    BaseRunner_ResetState(p, 1);
    BaseRunner_tBaseRunner* br = p->pbaserunner;
    br->ePreviousBase = static_cast<Base_enumBase>(iBase);
    // The whole part is the base behind him and the fraction the way to the next: 1.1 is a tenth
    // of the way from first to second, 9 feet on a 90-foot path. The position below uses the same
    // 0.1, and the two must change together.
    const float fLocation = static_cast<float>(iBase) + 0.1f;
    const Vector3_tVector& a = Base_avectorBasePositions[iBase];
    const Vector3_tVector& b = Base_avectorBasePositions[iBase + 1];
    const Vector3_tVector at = {a.fX + (b.fX - a.fX) * 0.1f, a.fY + (b.fY - a.fY) * 0.1f, 0.0f};
    Char_AdjustPosition(p->pcharacter, &at);
    br->fBasePathLocation = fLocation;
    // Indexed by base, with entry 0 unused. Angles run from the first-base line, so the runner on
    // first faces home, the one on second faces first and the one on third faces second.
    static constexpr float _afFacing[] = {0.0f, kPi, -kPi / 2.0f, 0.0f};
    Char_AdjustDirection(p->pcharacter, _afFacing[iBase]);
    br->eState = BASERUNNER_STATE_RUN;
    br->eHeadingBase = static_cast<Base_enumBase>(iBase + 1);
    Char_StartMotion(p->pcharacter, Mot_motion_BR_LeadoffMoves);
}

// The batter puts the ball in play from the plate, as bat contact does.
void _Hit(const FieldLab_tHit& hit)
{
    // The hitter is held in this pointer for the whole function, because Batter_NextBatter runs
    // before he is made a base runner and the batter's role may then belong to someone else.
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    Char_StartMotion(pbatter->pcharacter, Mot_motion_B_Swing);
    // The pitcher has let the ball go and finished his delivery, facing the plate: he fields like
    // the others.
    Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    // The pitcher must no longer own the ball when Ball_Hit sends it off.
    ppitcher->pball = nullptr;
    const Vector3_tVector& mound = ppitcher->pcharacter->vectorPosition;
    const Vector3_tVector& plate = Base_avectorBasePositions[BASE_HOME];
    Char_AdjustDirection(ppitcher->pcharacter,
                         std::atan2(plate.fY - mound.fY, plate.fX - mound.fX));
    Char_ChangeState(ppitcher->pcharacter, CHAR_STATE_FIELD);
    const float fYaw = hit.fSpray * kPi / 180.0f;
    const float fPitch = hit.fLaunch * kPi / 180.0f;
    // One foot along each base line and three feet up: about 1.4 feet in front of the plate on the
    // line to second base.
    const Vector3_tVector contact = {1.0f, 1.0f, 3.0f};
    // A vector of length 1 from the two angles: launch 30 and spray 45 give about (0.61, 0.61,
    // 0.5).
    const Vector3_tVector dir = {std::cos(fPitch) * std::cos(fYaw),
                                 std::cos(fPitch) * std::sin(fYaw), std::sin(fPitch)};
    const Vector3_tVector axis = {0.0f, 0.0f, 1.0f};
    // Contact happens during the pitch, so the state is set directly before Ball_Hit; the move to
    // HITINAIR is requested only once the ball and the forces are set up.
    Game_game.iState = GAME_STATE_PITCH;
    Ball_Hit(&Ball_ballGame, &contact, hit.fMph * kFeetPerSecondPerMph, fYaw, fPitch, &dir, 0.0f,
             &axis);
    pbatter->pbatter->boolMadeContact = 1;
    if (pbatter->pbaserunner != nullptr)
    {
        // The batter's own force to first is set before BaseRunner_SetPotentialForwardForces works
        // out the forces for the runners.
        pbatter->pbaserunner->eForcedBase = BASE_FIRST;
    }
    BaseRunner_SetPotentialForwardForces();
    Ball_ballGame.pplayer = pbatter;
    Game_RequestStateChange(GAME_STATE_HITINAIR);
    Batter_NextBatter();
    BaseRunner_BecomeBaseRunner(pbatter);
}

const char* _Role(int iRole)
{
    // A role outside 0 to 8, such as none selected yet, prints as a dash instead of indexing the
    // table.
    return iRole >= PLAYER_ROLE_PITCHER && iRole <= PLAYER_ROLE_RIGHTFIELD ? _apszRole[iRole] : "-";
}

void _PrintSelection(std::FILE* pf)
{
    const int iSelected = Fielder_fielders.iSelectedFielderRole;
    std::fprintf(pf, "  closest %-2s  selected %-2s", _Role(tAiData.iRoleClosest),
                 _Role(iSelected));
    // An intercept time of 9999 frames or more is treated as no intercept, and the stored point is
    // not printed.
    if (tAiData.iFramesTillSelectedIntercept < 9999)
    {
        std::fprintf(pf, "  intercept (%6.1f, %6.1f) in %3d", tAiData.vectorSelected.fX,
                     tAiData.vectorSelected.fY, tAiData.iFramesTillSelectedIntercept);
    }
    else
    {
        std::fprintf(pf, "  intercept %-25s", "none");
    }
}

void _PrintAssignments(std::FILE* pf)
{
    std::fprintf(pf, " |");
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        const Player_tPlayer* p = Player_applayer[iRole];
        // A role without a player or fielder data falls back to 0 and prints as NULL, while a
        // value beyond the table prints as a question mark.
        const int e = p != nullptr && p->pfielder != nullptr ? p->pfielder->eAssignment : 0;
        std::fprintf(pf, " %s %s", _apszRole[iRole],
                     e >= 0 && e <= FIELDER_ASSIGNMENT_GOTODUGOUT ? _apszAssignment[e] : "?");
    }
}

// Indexed by the cover state in enum order; _PrintCoverMen compares the state with the table's
// size, so a longer enum shows a question mark until its name is added.
const char* const _apszCoverState[] = {
    "NULL", "MOVE",       "MOVEDECEL", "CHANGELOC", "TURN",   "READY",   "WAITFORCATCH", "CATCH",
    "TAG",  "TAGRECOVER", "COLLISION", "DPMOVE",    "DPWAIT", "DPCATCH", "HITBALLSNAG"};
const char* const _apszCoverLocation[] = {"INFIELD", "LEFT", "OTHER", "RIGHT"};

// Each cover man: his state, the side of the bag, his facing and the animation he plays.
void _PrintCoverMen(std::FILE* pf)
{
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        const Player_tPlayer* p = Player_applayer[iRole];
        if (p == nullptr || p->pfielder == nullptr || p->pcharacter == nullptr ||
            p->pfielder->eAssignment < FIELDER_ASSIGNMENT_COVER_FIRST ||
            p->pfielder->eAssignment > FIELDER_ASSIGNMENT_COVER_HOME)
        {
            continue;
        }
        // The masks keep the location within its four names and the direction within eight steps
        // of 45 degrees: direction 3 prints 135.
        const FielderCover_tCover& cover = p->pfielder->cover;
        std::fprintf(pf, " | %s %s %s %d %s", _apszRole[iRole],
                     cover.eState < std::size(_apszCoverState) ? _apszCoverState[cover.eState]
                                                               : "?",
                     _apszCoverLocation[cover.eLocation & 3], (cover.eDirection & 7) * 45,
                     Motion_GetAnimName(p->pcharacter->eAnim));
    }
}

// Each cut-off man with his spot, and each throw back-up with the spot he is heading for.
void _PrintCutoffsAndBackups(std::FILE* pf)
{
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        const Player_tPlayer* p = Player_applayer[iRole];
        if (p == nullptr || p->pfielder == nullptr)
        {
            continue;
        }
        const int e = p->pfielder->eAssignment;
        // The cut-off assignments run from first to home without a gap, so the distance from
        // CUTOFF_FIRST plus BASE_FIRST is the base: CUTOFF_THIRD gives 3. The throw back-ups below
        // are decoded in the same way.
        if (e >= FIELDER_ASSIGNMENT_CUTOFF_FIRST && e <= FIELDER_ASSIGNMENT_CUTOFF_HOME)
        {
            const Vector3_tVector& at = p->vectorCutoffPosition;
            std::fprintf(pf, " | %s cut-off for %d at (%.1f, %.1f)", _apszRole[iRole],
                         e - FIELDER_ASSIGNMENT_CUTOFF_FIRST + BASE_FIRST, at.fX, at.fY);
        }
        else if (e >= FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST &&
                 e <= FIELDER_ASSIGNMENT_THROW_BACKUP_HOME)
        {
            const Vector3_tVector& to = p->pfielder->vectorMoveTargetPosition;
            std::fprintf(pf, " | %s back-up for %d to (%.1f, %.1f)", _apszRole[iRole],
                         e - FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST + BASE_FIRST, to.fX, to.fY);
        }
    }
}

// Indexed by base from BASE_NULL to BASE_DUGOUT; _Base checks that range before the lookup.
const char* const _apszBase[] = {"-", "1st", "2nd", "3rd", "home", "dugout"};

const char* _Base(int iBase)
{
    return iBase >= BASE_NULL && iBase <= BASE_DUGOUT ? _apszBase[iBase] : "?";
}

// Each runner on the bases (the batter once he runs): where he is on the paths (bases from
// home) and the order he runs under: the base he is sent to, or held.
void _PrintRunnerOrders(std::FILE* pf)
{
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        const Player_tPlayer* p = Player_applayer[iRole];
        const int iState = Player_GetState(p);
        // Only characters running, leading off or dropping the bat are listed, so a new batter
        // waiting at the plate does not show up as a runner.
        if (p == nullptr || p->pbaserunner == nullptr ||
            (iState != CHAR_STATE_BASERUN && iState != CHAR_STATE_LEADOFF &&
             iState != CHAR_STATE_DROPBAT))
        {
            continue;
        }
        const BaseRunner_tBaseRunner* r = p->pbaserunner;
        // R0 is the batter and R1 to R3 the runners by starting base. A lead off first prints as
        // "R1 1.10".
        std::fprintf(pf, " | R%d %.2f", iRole - PLAYER_ROLE_BATTER, r->fBasePathLocation);
        // The order of the tests matters: out hides the other orders, and a hold hides the base he
        // was sent to. A dash means that none of them applies.
        if (r->boolOut)
        {
            std::fprintf(pf, " out");
        }
        else if (r->boolHold)
        {
            std::fprintf(pf, " hold");
        }
        else if (r->eSentToBase != BASE_NULL)
        {
            std::fprintf(pf, " to %s", _Base(r->eSentToBase));
        }
        else
        {
            std::fprintf(pf, " -");
        }
    }
}

void _PrintFrame(std::FILE* pf, int iFrame)
{
    // Every helper below appends to this same line, and only the last call here ends it.
    std::fprintf(pf, "%5d %-11s", iFrame, Game_StateName(Game_game.iState));
    _PrintSelection(pf);
    _PrintAssignments(pf);
    _PrintCoverMen(pf);
    _PrintCutoffsAndBackups(pf);
    _PrintRunnerOrders(pf);
    std::fprintf(pf, "\n");
}

// The players who ran in the play, by the base they started from (the batter from home).
struct _tRan
{
    // The player is kept by pointer because the roles can pass to others during the play.
    Player_tPlayer* pplayer;
    int iFrom;
};

// Where each of them ended: out, or the last base he reached (home when he scored).
void _PrintRunnerBases(std::FILE* pf, const _tRan (&aran)[4])
{
    for (const _tRan& ran : aran)
    {
        const Player_tPlayer* p = ran.pplayer;
        if (p == nullptr || p->pbaserunner == nullptr)
        {
            continue;
        }
        const BaseRunner_tBaseRunner* r = p->pbaserunner;
        // The batter starts from BASE_NULL, which _Base would print as a dash, so home is put in
        // its place. The lines read like "runner from home: out" or "runner from 1st: on 3rd".
        std::fprintf(pf, "runner from %s: %s%s\n",
                     ran.iFrom == BASE_NULL ? "home" : _Base(ran.iFrom), r->boolOut ? "out" : "on ",
                     r->boolOut ? "" : _Base(r->ePreviousBase));
    }
}

// The moment a throw leaves the hand: where it goes, and whether it was cut short for the
// cut-off man.
void _PrintRelease()
{
    // Both distances are measured along the ground; the height of the aim is printed but not
    // counted in them.
    const Fielder_tFielders& f = Fielder_fielders;
    const Vector3_tVector& from = f.vectorThrowSource;
    const Vector3_tVector& to = f.vectorThrowTarget;
    const Vector3_tVector& glove = f.vectorThrowTargetGlove;
    std::printf("      thrown from (%.1f, %.1f) to base %d: aimed at (%.1f, %.1f, %.1f), %.1f ft; "
                "the glove at (%.1f, %.1f), %.1f ft%s\n",
                from.fX, from.fY, f.iThrowTargetBase, to.fX, to.fY, to.fZ,
                std::hypot(to.fX - from.fX, to.fY - from.fY), glove.fX, glove.fY,
                std::hypot(glove.fX - from.fX, glove.fY - from.fY),
                f.boolThrowThroughCutoff ? ", through the cut-off man" : "");
}

// --give: the role takes the ball once it is within reach of him on the ground and throws it to
// the base, as the selected fielder would.
constexpr float kGiveReach = 5.0f;
// Measured from the fielder's feet, so a fly ball passing over him is left alone until it comes
// down to this height.
constexpr float kGiveHeight = 6.0f;

// Tried once a frame until it answers true; false only means that the ball cannot be taken on this
// frame.
bool _GiveBall(const FieldLab_tHit& hit)
{
    Player_tPlayer* p = Player_applayer[hit.iGiveRole];
    const Ball_tBall& ball = Ball_ballGame;
    // The ball must be free and off the bat: one that is held or in the middle of a throw is not
    // taken.
    if (p == nullptr || p->pcharacter == nullptr || ball.eState == BALL_STATE_HELD ||
        (Game_game.iState != GAME_STATE_HITINAIR && Game_game.iState != GAME_STATE_HITONGROUND &&
         Game_game.iState != GAME_STATE_LOOSEBALL))
    {
        return false;
    }
    const Vector3_tVector& at = p->pcharacter->vectorPosition;
    // The reach is a circle on the ground: a ball 3 feet off one way and 4 the other is exactly 5
    // away and is still taken.
    if (std::hypot(ball.vectorPosition.fX - at.fX, ball.vectorPosition.fY - at.fY) > kGiveReach ||
        ball.vectorPosition.fZ - at.fZ > kGiveHeight)
    {
        return false;
    }
    Player_CatchBall(p, &Ball_ballGame);
    Char_ChangeState(p->pcharacter, CHAR_STATE_FIELD);
    // A catch of his own under way gives way to the plain throw, through the base's cut-off man
    // when one is lined up, as the selected fielder throws.
    p->pfielder->boolCatch = 0;
    p->pfielder->boolCompoundCatch = 0;
    const auto eBase = static_cast<uint8_t>(hit.iGiveBase);
    // Looked up before the throw starts, so the line printed below names the man who was lined up
    // at that moment.
    const Player_tPlayer* pcutoff = CutoffAI_GetCutoffMan(eBase);
    Fielder_StartThrow2(p, eBase, CutoffAI_GetCutoffPosition(eBase));
    std::printf("      %s takes the ball at (%.1f, %.1f) and throws to base %d%s%s\n",
                _apszRole[hit.iGiveRole], at.fX, at.fY, hit.iGiveBase,
                pcutoff != nullptr ? " through the cut-off man " : "",
                pcutoff != nullptr ? _apszRole[pcutoff->iRole] : "");
    return true;
}

// The pitch state counts as live because _Hit sets it and only requests the change to HITINAIR;
// without it the play could be taken as over on its first frame.
bool _BallIsLive()
{
    return Game_IsBallInPlay() || Game_game.iState == GAME_STATE_PITCH;
}
}  // namespace

bool FieldLab_ParseHit(int argc, char** argv, FieldLab_tHit* phit)
{
    *phit = FieldLab_tHit{};
    // Walks name and value pairs over the defaults set above, so a repeated option replaces the
    // earlier value.
    for (int i = 1; i < argc; i += 2)
    {
        const _tOption* po = nullptr;
        for (const _tOption& o : _aoption)
        {
            if (std::strcmp(argv[i], o.pszName) == 0)
            {
                po = &o;
            }
        }
        // The test for a missing value comes before the reader is called, so argv[i + 1] is passed
        // on only when it exists.
        if (po == nullptr || i + 1 >= argc || !po->pfnRead(argv[i + 1], phit))
        {
            std::fprintf(stderr, "fieldlab: cannot read %s%s%s\n", argv[i], i + 1 < argc ? " " : "",
                         i + 1 < argc ? argv[i + 1] : "");
            return false;
        }
    }
    return phit->bHit;
}

// Sets up park, game, runners and defence in that order, hits the ball, then steps the game until
// the ball is dead and on until the next play is ready. Exit status is 0 for a finished play, 1
// for a failed start or a play cut off, 2 for a bad command line.
int FieldLab_RunHit(int argc, char** argv)
{
    FieldLab_tHit hit;
    if (!FieldLab_ParseHit(argc, argv, &hit))
    {
        return _Usage();
    }
    if (!_LoadSamplePark())
    {
        std::fprintf(stderr, "fieldlab: the sample park did not load\n");
        return 1;
    }
    if (!FieldLab_StartGame())
    {
        std::fprintf(stderr, "fieldlab: the game did not start\n");
        // The park is already loaded when the game fails to start, so it has to be released here
        // too.
        _UnloadSamplePark();
        return 1;
    }
    Game_game.iOuts = hit.iOuts;
    // One cursor for all three bases, so each runner is a different bench player.
    int iNextBench = 0;
    for (int iBase = BASE_FIRST; iBase <= BASE_THIRD; ++iBase)
    {
        if (hit.aiRunner[iBase - BASE_FIRST])
        {
            _LeadOff(iBase, &iNextBench);
        }
    }
    // The defence sets itself for the runners now on base.
    FielderAI_ChooseFielderRotationsPreHit();
    // Placed after the lead-offs, because the alignment depends on which bases are taken.
    Fielder_PositionFieldersWithAlignment();
    std::printf("hit %.0f mph, launch %.1f, spray %.1f; runners %d%d%d, %d out\n", hit.fMph,
                hit.fLaunch, hit.fSpray, hit.aiRunner[0], hit.aiRunner[1], hit.aiRunner[2],
                hit.iOuts);
    _tRan aran[4] = {};
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        // Recorded before _Hit, which calls up the next batter. An empty base leaves a null
        // player, which _PrintRunnerBases skips.
        aran[iRole - PLAYER_ROLE_BATTER] = {Player_applayer[iRole], iRole - PLAYER_ROLE_BATTER};
    }
    FieldLab_cScorer scorer;
    scorer.Start(hit.iOuts);
    _Hit(hit);
    int iFrame = 0;
    // Without --give the role is negative and the ball counts as already given, so _GiveBall is
    // not called.
    bool bGiven = hit.iGiveRole < 0;
    int iPreviousState = Game_game.iState;
    for (; iFrame < kMaxFrames; ++iFrame)
    {
        Game_Update(static_cast<unsigned>(Game_game.iGameFrame), GAME_FRAME_TIME);
        // Only the change into the thrown state counts, so a throw is reported once and not on
        // every frame of its flight.
        if (Game_game.iState == GAME_STATE_THROWN && iPreviousState != GAME_STATE_THROWN)
        {
            _PrintRelease();
        }
        // Saved before _GiveBall runs, so a throw it starts is still seen as new on the next
        // frame.
        iPreviousState = Game_game.iState;
        if (!bGiven && _GiveBall(hit))
        {
            bGiven = true;
        }
        // The scorer gets every frame, also those that are not printed.
        scorer.Frame(iFrame);
        if (!_BallIsLive())
        {
            _PrintFrame(stdout, iFrame);
            break;
        }
        if (iFrame % kPrintEvery == 0)
        {
            _PrintFrame(stdout, iFrame);
        }
    }
    // Printed before the loop below goes on to the next play, which puts the runners in new
    // places.
    _PrintRunnerBases(stdout, aran);
    // The next play sets the runners on their bases (or the side is retired).
    for (; iFrame < kMaxFrames && Game_game.iState != GAME_STATE_SIGNALS &&
           Game_game.iState != GAME_STATE_BETWEENINNINGS;
         ++iFrame)
    {
        // Goes on with the same frame counter, so both loops together share the 2400 frames. If
        // the first used them all, this one does not run.
        Game_Update(static_cast<unsigned>(Game_game.iGameFrame), GAME_FRAME_TIME);
    }
    // Reaching the limit in either loop counts as not ended; the score is then left out and the
    // state the game stuck in is printed.
    const bool bEnded = iFrame < kMaxFrames;
    if (bEnded)
    {
        scorer.Print(stdout);
    }
    else
    {
        std::printf("the play did not end in %d frames (state %s)\n", kMaxFrames,
                    Game_StateName(Game_game.iState));
    }
    // The game ends before the park is unloaded, the reverse of the order in which they were set
    // up.
    FieldLab_EndGame();
    _UnloadSamplePark();
    return bEnded ? 0 : 1;
}
