// The computer defence's rotations once the ball is in play: the registry of who holds each
// assignment, the selected fielder, the shaggers, base covers and back-ups, rebuilt on every
// thinking frame of the timing model.

#include <cmath>

#include "src/ai/AI.h"
#include "src/ai/BaseRunnerAI.h"
#include "src/anim/Char.h"
#include "src/fielding/Fielder.h"
#include "src/fielding/FielderInternal.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/CollHitLocation.h"
#include "src/game/GEvt.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"

namespace
{
// The holder of each assignment (none: null); rebuilt on every rotation pass.
Player_tPlayer* pPlayer_Assignments[FIELDERAI_ASSIGNMENTS] = {};
// The base whose cover the selected ball holder took this pass; base checks leave it alone.
int _iSelectedFielderBase = BASE_NULL;

// Within this ground distance (ft) of a base the ball holder counts as standing on it.
constexpr float _kOnBaseDistance = 10.0f;
// Frames sooner a fielder must reach a base to take its cover over.
constexpr int _kCoverTakeOverFrames = 20;

// Per role, the hit-location zones the fielder answers for.
const uint8_t _fielder_resp_pitcher[] = {GEvt_FP_1SA, GEvt_FP_1SB, GEvt_FP_1SC,
                                         GEvt_FP_15,  GEvt_FP_1,   GEvt_FP_13};
const uint8_t _fielder_resp_catcher[] = {GEvt_FP_2A, GEvt_FP_2B, GEvt_FP_2C};
const uint8_t _fielder_resp_first[] = {GEvt_FP_3S, GEvt_FP_3, GEvt_FP_3D, GEvt_FP_NULL};
const uint8_t _fielder_resp_second[] = {GEvt_FP_4MS,  GEvt_FP_4S,   GEvt_FP_4M,
                                        GEvt_FP_4,    GEvt_FP_4MD,  GEvt_FP_4D,
                                        GEvt_FP_NULL, GEvt_FP_NULL, GEvt_FP_NULL};
const uint8_t _fielder_resp_third[] = {GEvt_FP_5S, GEvt_FP_56S, GEvt_FP_5,
                                       GEvt_FP_56, GEvt_FP_5D,  GEvt_FP_NULL};
// A zone may be listed under several roles: GEvt_FP_5D stands here, under third base and under
// left field. A match therefore says that a fielder may take the ball, not that he alone should.
const uint8_t _fielder_resp_short[] = {GEvt_FP_6S,  GEvt_FP_6MS, GEvt_FP_56,  GEvt_FP_6,
                                       GEvt_FP_6M,  GEvt_FP_5D,  GEvt_FP_56D, GEvt_FP_6D,
                                       GEvt_FP_6MD, GEvt_FP_4M,  GEvt_FP_4MD};
const uint8_t _fielder_resp_left[] = {
    GEvt_FP_5D, GEvt_FP_56D, GEvt_FP_6D,  GEvt_FP_7LS, GEvt_FP_7S,  GEvt_FP_78S, GEvt_FP_7L,
    GEvt_FP_7,  GEvt_FP_78,  GEvt_FP_7LD, GEvt_FP_7D,  GEvt_FP_78D, GEvt_FP_78XD};
const uint8_t _fielder_resp_center[] = {
    GEvt_FP_6MD, GEvt_FP_4MD, GEvt_FP_78S,  GEvt_FP_8SA,  GEvt_FP_8SB,  GEvt_FP_89S,
    GEvt_FP_78,  GEvt_FP_8A,  GEvt_FP_8B,   GEvt_FP_89,   GEvt_FP_78D,  GEvt_FP_8DA,
    GEvt_FP_8DB, GEvt_FP_89D, GEvt_FP_78XD, GEvt_FP_8XDA, GEvt_FP_8XDB, GEvt_FP_89XD};
const uint8_t _fielder_resp_right[] = {
    GEvt_FP_4D, GEvt_FP_34D, GEvt_FP_3D,  GEvt_FP_89S, GEvt_FP_9S,  GEvt_FP_9LS, GEvt_FP_89,
    GEvt_FP_9,  GEvt_FP_9L,  GEvt_FP_89D, GEvt_FP_9D,  GEvt_FP_9LD, GEvt_FP_89XD};

// Takes the length from the array type, so the totals below follow the tables when zones are added
// or removed; the catcher's table gives 3.
template <size_t N>
constexpr int _Count(const uint8_t (&)[N])
{
    return static_cast<int>(N);
}

// This table and the next are indexed directly by role, so both must keep the same order from
// pitcher to right fielder.
const int _total_resp_locs[9] = {
    _Count(_fielder_resp_pitcher), _Count(_fielder_resp_catcher), _Count(_fielder_resp_first),
    _Count(_fielder_resp_second),  _Count(_fielder_resp_third),   _Count(_fielder_resp_short),
    _Count(_fielder_resp_left),    _Count(_fielder_resp_center),  _Count(_fielder_resp_right)};
const uint8_t* const _data_resp_locs[9] = {
    _fielder_resp_pitcher, _fielder_resp_catcher, _fielder_resp_first,
    _fielder_resp_second,  _fielder_resp_third,   _fielder_resp_short,
    _fielder_resp_left,    _fielder_resp_center,  _fielder_resp_right};

// Time factors per role for hit balls: the middle infielders are quicker to a grounder than
// their run alone says, the pitcher and corners slower.
const float _fFielderBonuses[9] = {1.75f, 1.0f, 1.3f, 0.84f, 1.19f, 0.79f, 1.0f, 1.0f, 1.0f};

Fielder_enumAssignment _Assign(const Player_tPlayer* p)
{
    return p->pfielder->eAssignment;
}

// Gives an assignment without displacing anyone: an earlier holder keeps it in his own record
// while the registry names only the latest man. That is how several fielders can back up the
// chaser at once. Use FielderAI_SetExclusiveAssignment where only one may hold it. The player must
// not be null.
void _SetAssignment(Player_tPlayer* p, Fielder_enumAssignment a)
{
    const Fielder_enumAssignment eOwn = _Assign(p);
    // His old slot is emptied only when it still names him, since another fielder may have been
    // registered there since.
    if (eOwn != FIELDER_ASSIGNMENT_NULL && eOwn < FIELDERAI_ASSIGNMENTS &&
        pPlayer_Assignments[eOwn] == p)
    {
        pPlayer_Assignments[eOwn] = nullptr;
    }
    pPlayer_Assignments[a] = p;
    Fielder_SetAssignment(p, a);
}

// Translates the position to a hit-location zone and looks for it in the role's table. The role
// indexes both tables unchecked, so it has to be one of the nine fielding roles.
bool _IsMyResponsibility(const Vector3_tVector& position, int iRole)
{
    const int iZone = Coll_TranslateHitLocation(&position);
    for (int i = 0; i < _total_resp_locs[iRole]; ++i)
    {
        if (_data_resp_locs[iRole][i] == iZone)
        {
            return true;
        }
    }
    return false;
}

// The first base (first, second, third, home) within 10 ft of him, BASE_NULL for none.
int _BaseUnder(const Player_tPlayer* p)
{
    // The order has to match the base numbering, because the index is added to BASE_FIRST to give
    // the answer.
    const float afDistance[] = {p->fDistanceFromFirst, p->fDistanceFromSecond,
                                p->fDistanceFromThird, p->fDistanceFromHome};
    for (int i = 0; i < 4; ++i)
    {
        if (afDistance[i] <= _kOnBaseDistance)
        {
            return BASE_FIRST + i;
        }
    }
    return BASE_NULL;
}

// Offers a base's cover to one fielder, who gets it only when every test lets him through. A
// normal offer takes a man with no assignment or with the throw back-up of this very base. A
// last-chance offer also pulls men off other work, such as a cut-off or shagging, but never the
// selected fielder or one already covering a base.
void _CheckBaseAssignment(Player_tPlayer* p, int iBase, int a_iLastChance, int a_bOnlyIfUncovered)
{
    // Covers an empty position as well as the base the selected ball holder stands on, which must
    // not be given to someone else.
    if (p == nullptr || iBase == _iSelectedFielderBase)
    {
        return;
    }
    if (iBase == BASE_THIRD && BaseRunner_BasesEmpty())
    {
        const Player_tPlayer* pselected = _SelectedFieldingPlayer();
        const Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        const bool bBatterNotStarted = pbatter != nullptr && pbatter->pbaserunner != nullptr &&
                                       pbatter->pbaserunner->ePreviousBase == BASE_NULL;
        // With the bases empty, third is not handed out while the batter has no previous base and
        // the third baseman is the selected fielder, nor while the selected fielder is under a
        // pop-up.
        if ((bBatterNotStarted && Fielder_fielders.iSelectedFielderRole == PLAYER_ROLE_THIRDBASE) ||
            (pselected != nullptr &&
             pselected->pfielder->eSelectedFielderMode == FIELDER_SELECTEDFIELDERMODE_POPUP))
        {
            return;
        }
    }
    const Fielder_enumAssignment eCover =
        Fielder_GetAssignmentFromBase(static_cast<uint8_t>(iBase));
    // Relies on covers and throw back-ups being numbered in the same base order: the cover of
    // third lies 2 after that of first, and so does its back-up.
    const auto eBackup = static_cast<Fielder_enumAssignment>(
        FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST + (eCover - FIELDER_ASSIGNMENT_COVER_FIRST));
    Player_tPlayer* q = pPlayer_Assignments[eCover];
    if (a_bOnlyIfUncovered && q != nullptr)
    {
        return;
    }
    const Fielder_enumAssignment eOwn = _Assign(p);
    // Here the man's present work decides. The last-chance test names the few assignments that are
    // protected, the normal one the few that may be given up.
    if (a_iLastChance)
    {
        if (eOwn == FIELDER_ASSIGNMENT_SELECTED ||
            (eOwn >= FIELDER_ASSIGNMENT_COVER_FIRST && eOwn <= FIELDER_ASSIGNMENT_COVER_HOME))
        {
            return;
        }
    }
    else if (eOwn != FIELDER_ASSIGNMENT_NULL && eOwn != eBackup)
    {
        return;
    }
    // A standing cover changes hands only for a clear gain, which keeps two men from swapping the
    // base on every pass. Against a holder 75 frames away a man at 50 takes over, as 50 + 20 is
    // below 75; against one at 70 he does not. The holder himself fails the test too and just
    // keeps his base.
    if (q != nullptr &&
        !(p->iFramesToBase[iBase] + _kCoverTakeOverFrames < q->iFramesToBase[iBase]))
    {
        return;
    }
    FielderAI_SetExclusiveAssignment(p, eCover);
}

// Tells which assignments of the previous pass survive into the new one. Selected, shagging and
// holding men answer false and are chosen afresh each time.
bool _KeepsAssignment(const Player_tPlayer* p)
{
    const Fielder_enumAssignment e = _Assign(p);
    if ((e >= FIELDER_ASSIGNMENT_COVER_FIRST && e <= FIELDER_ASSIGNMENT_COVER_HOME) ||
        (e >= FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST && e <= FIELDER_ASSIGNMENT_THROW_BACKUP_HOME))
    {
        // A bunt releases the covers and back-ups, so they are worked out anew on every pass while
        // it is in play.
        return !Ball_ballGame.boolBunted;
    }
    if (e >= FIELDER_ASSIGNMENT_CUTOFF_FIRST && e <= FIELDER_ASSIGNMENT_CUTOFF_HOME)
    {
        // Once the ball has been fielded a second time the cut-offs are released.
        // FielderAI_ChooseFielderRotations uses the same limit for assigning new ones.
        if (Fielder_fielders.iFieldedCount >= 2)
        {
            return false;
        }
        const int iBase = BASE_FIRST + (e - FIELDER_ASSIGNMENT_CUTOFF_FIRST);
        if (Game_game.iState == GAME_STATE_THROWN)
        {
            // Past the cut-off man the throw no longer needs him.
            return Fielder_fielders.iThrowTargetBase == iBase &&
                   !CutoffAI_IsBallPastPos(&p->vectorCutoffPosition, static_cast<uint8_t>(iBase));
        }
        // Before the throw a cut-off lasts while its base is the planned cut-off or play base. A
        // planned cut-off for home also keeps the man lined up for third.
        return iBase == tAiData.iCutoffBase || iBase == tAiData.iPlayBase ||
               (tAiData.iCutoffBase == BASE_HOME && iBase == BASE_THIRD);
    }
    return false;
}

int _FramesTillLanding()
{
    return Ball_FramesTillEvent(BALL_PATHEVENT_LAND);
}

bool _IsOutfielder(int iRole)
{
    return iRole >= PLAYER_ROLE_LEFTFIELD && iRole <= PLAYER_ROLE_RIGHTFIELD;
}
}  // namespace

// Looks up who the registry names for an assignment, null for an empty slot or a value beyond the
// table. Where several men share an assignment this is the one registered last.
Player_tPlayer* FielderAI_GetAssignedFielder(uint8_t a_eAssignment)
{
    return a_eAssignment < FIELDERAI_ASSIGNMENTS ? pPlayer_Assignments[a_eAssignment] : nullptr;
}

// Empties only the registry. The fielders' own assignment fields stay, and
// FielderAI_ChooseFielderRotations depends on that when it decides right afterwards who keeps his
// job.
void FielderAI_ClearRegistry()
{
    for (Player_tPlayer*& p : pPlayer_Assignments)
    {
        p = nullptr;
    }
    _iSelectedFielderBase = BASE_NULL;
}

// Makes one fielder the sole holder of an assignment. A man he displaces falls back to his last
// assignment, adjusted so that he does not collide with anyone, and the newcomer's own old slot
// becomes free.
void FielderAI_SetExclusiveAssignment(Player_tPlayer* apPlayer_Fielder,
                                      Fielder_enumAssignment a_iAssign)
{
    if (apPlayer_Fielder == nullptr || apPlayer_Fielder->pfielder == nullptr ||
        a_iAssign >= FIELDERAI_ASSIGNMENTS)
    {
        return;
    }
    Player_tPlayer* q = pPlayer_Assignments[a_iAssign];
    if (q != nullptr && q->pfielder != nullptr && _Assign(q) == a_iAssign)
    {
        Fielder_enumAssignment eBack = q->pfielder->eLastAssignment;
        // If another man has taken over his earlier job in the meantime, the displaced fielder
        // becomes unassigned instead of doubling it.
        if (eBack < FIELDERAI_ASSIGNMENTS && pPlayer_Assignments[eBack] != nullptr &&
            pPlayer_Assignments[eBack] != q)
        {
            eBack = FIELDER_ASSIGNMENT_NULL;
        }
        // Nobody returns to the set position or to being the selected fielder by being displaced,
        // so these two become holding position.
        if (eBack == FIELDER_ASSIGNMENT_SET || eBack == FIELDER_ASSIGNMENT_SELECTED)
        {
            eBack = FIELDER_ASSIGNMENT_HOLD_POSITION;
        }
        Fielder_SetAssignment(q, eBack);
    }
    // Read after the displacement, because the newcomer may be the present holder and his
    // assignment may just have changed.
    const Fielder_enumAssignment eOwn = _Assign(apPlayer_Fielder);
    if (eOwn != FIELDER_ASSIGNMENT_NULL && eOwn < FIELDERAI_ASSIGNMENTS)
    {
        // Leaves him in one slot only. A second baseman moved from covering second to covering
        // first thereby opens second to the later checks.
        pPlayer_Assignments[eOwn] = nullptr;
    }
    pPlayer_Assignments[a_iAssign] = apPlayer_Fielder;
    Fielder_SetAssignment(apPlayer_Fielder, a_iAssign);
}

// Forgets every fielder's previous assignment. That value steers the fallback of a displaced man,
// the shagger's head start and the final step of the rotations, so an old one would carry over
// into them. Current assignments and the registry are not touched.
void FielderAI_InitAssignments()
{
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        if (Player_tPlayer* p = _FieldingPlayer(iRole))
        {
            p->pfielder->eLastAssignment = FIELDER_ASSIGNMENT_NULL;
        }
    }
}

// Finds the role with the shortest travel time to the ball, after adjustments, or PLAYER_ROLE_NULL
// when nobody qualifies. The first flag leaves out the selected fielder and searches for a back-up
// instead of a chaser, the second drops men who need a last-ditch effort, and the third, effective
// only together with the first, admits unassigned men alone.
int FielderAI_ReturnBestShagger(int a_iExcludeSelected, int a_iExcludeLastDitchers, int a_iLastPass)
{
    const Ball_tBall& ball = Ball_ballGame;
    const int iLanding = _FramesTillLanding();
    // The closest fielder needs at least 41 frames and gets there more than 10 before the landing.
    // With a landing at frame 120 and a travel time of 80 this holds, and then only men who need
    // fewer than 110 frames are considered.
    const bool bCatchableFly = Game_game.iState == GAME_STATE_HITINAIR &&
                               tAiData.iFramesTillClosestTravel < iLanding - 10 &&
                               tAiData.iFramesTillClosestTravel >= 41;
    const Ball_tPathEvent& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
    const bool bLandsAwayFromHome =
        land.iValid != 0 && !(std::fabs(land.vectorBallPosition.fX) <= 3.0f &&
                              std::fabs(land.vectorBallPosition.fY) <= 3.0f);
    // Bunts, touched balls and hits of at most 35 count as soft. They skip the role factors and
    // the limit on the pitcher below.
    const bool bSoftHit =
        ball.boolBunted || ball.boolHitBallTouchedWhileFair || ball.fHitSpeed <= 35.0f;
    const float fGroundSpeed = std::hypot(ball.vectorVelocity.fX, ball.vectorVelocity.fY);
    const bool bHumanDefence = Team_pteamDefense != nullptr && !Team_IsComputer(Team_pteamDefense);
    int iBest = PLAYER_ROLE_NULL;
    int iBestTime = 999999;
    bool bPitcherCan = false;
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        const Player_tPlayer* p = _FieldingPlayer(iRole);
        if (p == nullptr)
        {
            continue;
        }
        const bool bLastDitch = p->iLastDitchAttempt != 0;
        if (a_iExcludeLastDitchers && bLastDitch)
        {
            continue;
        }
        // The time has to belong to the kind of play: a last-ditch man is judged by his attempt,
        // the others by their regular intercept.
        int t = bLastDitch ? p->iAttemptTravelTime : p->iInterceptTravelTime;
        if (bCatchableFly && (bLastDitch || !(t < iLanding - 10)))
        {
            continue;
        }
        if (a_iExcludeSelected)
        {
            if (iRole == Fielder_fielders.iSelectedFielderRole)
            {
                continue;
            }
            if (a_iLastPass && _Assign(p) != FIELDER_ASSIGNMENT_NULL)
            {
                continue;
            }
            const Fielder_enumAssignment eLast = p->pfielder->eLastAssignment;
            if (eLast == FIELDER_ASSIGNMENT_SELECTED || eLast == FIELDER_ASSIGNMENT_SHAG_BACKUP)
            {
                // A head start of 60 frames keeps the man who was chasing or shagging before,
                // unless another is clearly faster: his 200 frames count as 140 and beat a rival's
                // 150.
                t -= 60;
            }
        }
        else if (bSoftHit)
        {
            if (iRole == PLAYER_ROLE_PITCHER && bHumanDefence)
            {
                // Under a person's defence the pitcher counts as 10 percent slower to a soft ball,
                // 110 frames instead of 100, which favours the other fielders.
                t = static_cast<int>(static_cast<float>(t) * 1.1f);
            }
        }
        else
        {
            // A ball moving along the ground plane at 80 or more is never given to the pitcher
            // here.
            if (iRole == PLAYER_ROLE_PITCHER && fGroundSpeed >= 80.0f)
            {
                continue;
            }
            // Only regular intercepts under 225 frames get the role factor, and only when the
            // landing point is valid and not right at the origin. A time of 200 becomes 350 for
            // the pitcher and 158 for the shortstop.
            if (t < 225 && !bLastDitch && bLandsAwayFromHome)
            {
                t = static_cast<int>(static_cast<float>(t) * _fFielderBonuses[iRole]);
            }
        }
        // A fly that others can reach in time is theirs: the pitcher takes only one nobody
        // else can.
        if (bCatchableFly && iRole == PLAYER_ROLE_PITCHER)
        {
            // He is remembered only after passing every test above, so the fallback at the end
            // never names a pitcher who could not make the play.
            bPitcherCan = true;
            continue;
        }
        // The comparison is strict, so of two equal times the lower role number wins.
        if (iBest == PLAYER_ROLE_NULL || t < iBestTime)
        {
            iBest = iRole;
            iBestTime = t;
        }
    }
    return iBest == PLAYER_ROLE_NULL && bPitcherCan ? static_cast<int>(PLAYER_ROLE_PITCHER) : iBest;
}

// Rebuilds the whole defence in a fixed order, in which earlier steps have first claim: men who
// keep their job, the selected fielder, the shaggers, the bases, a rundown back-up, then everyone
// left over. Later steps mostly draw on men still unassigned, so moving a step changes who is
// available to the others.
void FielderAI_ChooseFielderRotations()
{
    // 1-2: a fresh registry.
    if (tAiData.iFramesSinceHit < 7)
    {
        // During the first seven frames after the hit, 0 to 6, an old cut-off base is forgotten,
        // so that it cannot keep a cut-off man in step 3.
        tAiData.iCutoffBase = BASE_NULL;
    }
    FielderAI_ClearRegistry();
    // 3: covers and back-ups stay (not after a bunt), cut-offs while their throw needs them.
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* p = _FieldingPlayer(iRole);
        if (p == nullptr)
        {
            continue;
        }
        if (_KeepsAssignment(p))
        {
            // His own field still holds the assignment although the registry was just emptied, so
            // this enters him again. If an earlier role has registered the same job, the later one
            // displaces him.
            FielderAI_SetExclusiveAssignment(p, _Assign(p));
        }
        else
        {
            // Without an assignment he is open to the normal offers of the steps below.
            Fielder_SetAssignment(p, FIELDER_ASSIGNMENT_NULL);
        }
    }
    // 4: nothing changes while the camera shows a foul or a home run.
    const GameCam_eState eCam = GameCam_GetState();
    if (eCam == GAMECAM_STATE_FOUL || eCam == GAMECAM_STATE_HOMERUN)
    {
        return;
    }
    // 5: the selected fielder; holding the ball on a base he covers it.
    _iSelectedFielderBase = BASE_NULL;
    Player_tPlayer* pselected = _SelectedFieldingPlayer();
    if (pselected != nullptr)
    {
        FielderAI_SetExclusiveAssignment(pselected, FIELDER_ASSIGNMENT_SELECTED);
        // A man already in his throwing motion is left out, since the ball is about to leave him
        // and he need not hold the base.
        if (Ball_ballGame.eState == BALL_STATE_HELD && Ball_ballGame.pplayer == pselected &&
            pselected->pcharacter->iState != CHAR_STATE_THROW)
        {
            const int iBase = _BaseUnder(pselected);
            if (iBase != BASE_NULL)
            {
                // Done through the exclusive call so that whoever covered this base until now is
                // sent back to other work.
                FielderAI_SetExclusiveAssignment(
                    pselected, Fielder_GetAssignmentFromBase(static_cast<uint8_t>(iBase)));
                // From here on _CheckBaseAssignment refuses this base to everyone.
                _iSelectedFielderBase = iBase;
            }
        }
        // Taking the cover changed his assignment and emptied the selected slot, so both are set
        // back. The registry then names him twice, as selected and as cover of his base, while his
        // own record says selected.
        Fielder_SetAssignment(pselected, FIELDER_ASSIGNMENT_SELECTED);
        pPlayer_Assignments[FIELDER_ASSIGNMENT_SELECTED] = pselected;
    }
    // 6: who backs the chaser up.
    if (Game_game.iState == GAME_STATE_LOOSEBALL ||
        (Game_game.iState == GAME_STATE_HITONGROUND && Fielder_fielders.boolGatherError))
    {
        // With the ball loose or the gather missed, the quickest other man who needs no last-ditch
        // effort goes after it too.
        const int iShagger = FielderAI_ReturnBestShagger(1, 1, 0);
        if (iShagger != PLAYER_ROLE_NULL)
        {
            _SetAssignment(_FieldingPlayer(iShagger), FIELDER_ASSIGNMENT_SHAG_BACKUP);
        }
    }
    else if (Fielder_fielders.iFieldedCount == 0 &&
             (pselected == nullptr || pselected->iLastDitchAttempt != 0 ||
              _IsOutfielder(pselected->iRole)))
    {
        // When the chaser is missing, uncertain or an outfielder, each man with a last-ditch
        // chance in his own zones moves in as well. Several can qualify, which is why
        // _SetAssignment is used and not the exclusive call.
        for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            Player_tPlayer* p = _FieldingPlayer(iRole);
            if (p != nullptr && p != pselected && p->iLastDitchAttempt != 0 &&
                _IsMyResponsibility(p->vectorAttemptPosition, iRole))
            {
                _SetAssignment(p, FIELDER_ASSIGNMENT_SHAG_BACKUP);
            }
        }
    }
    // 7: the bases.
    _CheckBaseAssignment(_FieldingPlayer(PLAYER_ROLE_CATCHER), BASE_HOME, 0, 0);
    // Home is offered to the catcher first. The pitcher may be pulled from other work for it, but
    // he replaces a catcher who covers only when he is more than 20 frames sooner.
    _CheckBaseAssignment(_FieldingPlayer(PLAYER_ROLE_PITCHER), BASE_HOME, 1, 0);
    if (Fielder_fielders.iFieldedCount < 2)
    {
        // Runs after home is settled and before the other bases, so a man made cut-off here is no
        // longer free for the normal offers below. Only a last-chance offer can still move him.
        CutoffAI_AssignCutoffs();
    }
    // First and third follow the same pattern: the base's own man, then the pitcher if he is free
    // and the base still open, then a middle infielder even when he has other work.
    _CheckBaseAssignment(_FieldingPlayer(PLAYER_ROLE_FIRSTBASE), BASE_FIRST, 0, 0);
    _CheckBaseAssignment(_FieldingPlayer(PLAYER_ROLE_PITCHER), BASE_FIRST, 0, 1);
    _CheckBaseAssignment(_FieldingPlayer(PLAYER_ROLE_SECONDBASE), BASE_FIRST, 1, 1);
    _CheckBaseAssignment(_FieldingPlayer(PLAYER_ROLE_THIRDBASE), BASE_THIRD, 0, 0);
    _CheckBaseAssignment(_FieldingPlayer(PLAYER_ROLE_PITCHER), BASE_THIRD, 0, 1);
    _CheckBaseAssignment(_FieldingPlayer(PLAYER_ROLE_SHORTSTOP), BASE_THIRD, 1, 1);
    Player_tPlayer* psecond = _FieldingPlayer(PLAYER_ROLE_SECONDBASE);
    Player_tPlayer* pshort = _FieldingPlayer(PLAYER_ROLE_SHORTSTOP);
    bool bSecondBasemanFirst = false;
    // For a ball just hit the landing side decides, so the middle infielder away from the ball
    // gets the first offer of second. A landing point at x = 40, y = 90 sends the second baseman
    // and leaves the shortstop to the ball.
    if (Game_game.iState == GAME_STATE_HITINAIR || Game_game.iState == GAME_STATE_HITONGROUND)
    {
        const Vector3_tVector& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND].vectorBallPosition;
        bSecondBasemanFirst = land.fX <= land.fY;  // to the third-base side
    }
    else if (psecond != nullptr && pshort != nullptr)
    {
        // In other states the nearer of the two gets the first offer. If either is missing the
        // shortstop's position goes first, and an empty position is skipped by the check.
        bSecondBasemanFirst = psecond->fDistanceFromSecond < pshort->fDistanceFromSecond;
    }
    Player_tPlayer* pfirstTry = bSecondBasemanFirst ? psecond : pshort;
    Player_tPlayer* pthenTry = bSecondBasemanFirst ? pshort : psecond;
    // The first man gets only a normal offer; the second may be pulled from other work, but only
    // if the base is still open.
    _CheckBaseAssignment(pfirstTry, BASE_SECOND, 0, 0);
    _CheckBaseAssignment(pthenTry, BASE_SECOND, 1, 1);
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        // A last sweep fills any base still open with the first man in role order who is neither
        // selected nor covering. Once a base is taken the uncovered-only flag turns the rest away.
        for (int iBase = BASE_FIRST; iBase <= BASE_HOME; ++iBase)
        {
            _CheckBaseAssignment(_FieldingPlayer(iRole), iBase, 1, 1);
        }
    }
    // 8: an outfielder backs the chaser up.
    if (Fielder_fielders.iFieldedCount == 0)
    {
        // The last-pass flag limits this search to men the steps above left unassigned, so no base
        // loses its cover to it.
        const int iShagger = FielderAI_ReturnBestShagger(1, 1, 1);
        if (iShagger != PLAYER_ROLE_NULL)
        {
            _SetAssignment(_FieldingPlayer(iShagger), FIELDER_ASSIGNMENT_SHAG_BACKUP);
        }
        bool bOutfielderShags = false;
        for (int iRole = PLAYER_ROLE_LEFTFIELD; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
        {
            const Player_tPlayer* p = _FieldingPlayer(iRole);
            // Asks the fielders' own records and not the registry, which names just one shagger
            // even when there are several.
            bOutfielderShags |= p != nullptr && _Assign(p) == FIELDER_ASSIGNMENT_SHAG_BACKUP;
        }
        if (!bOutfielderShags)
        {
            Player_tPlayer* pnearest = nullptr;
            float fBest = 9999.9f;
            for (int iRole = PLAYER_ROLE_LEFTFIELD; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
            {
                Player_tPlayer* p = _FieldingPlayer(iRole);
                if (p == nullptr || (_Assign(p) != FIELDER_ASSIGNMENT_NULL &&
                                     _Assign(p) != FIELDER_ASSIGNMENT_SHAG_BACKUP))
                {
                    continue;
                }
                // When somebody already shags, an outfielder joins him only if the ball is in his
                // own zones. With no shagger at all the nearest available outfielder goes
                // regardless.
                if (pPlayer_Assignments[FIELDER_ASSIGNMENT_SHAG_BACKUP] != nullptr &&
                    !_IsMyResponsibility(p->vectorAttemptPosition, iRole))
                {
                    continue;
                }
                const Vector3_tVector& at = p->pcharacter->vectorPosition;
                const float d =
                    std::hypot(tAiData.vectorClosest.fX - at.fX, tAiData.vectorClosest.fY - at.fY);
                if (d < fBest)
                {
                    fBest = d;
                    pnearest = p;
                }
            }
            if (pnearest != nullptr)
            {
                _SetAssignment(pnearest, FIELDER_ASSIGNMENT_SHAG_BACKUP);
            }
        }
    }
    // 9: a back-up behind the base of a rundown.
    if (tAiData.iPlayBase == BASE_NULL)
    {
        // Only one runner caught between bases is needed, so the search ends at the first. It runs
        // only while no play base has been chosen.
        bool bRundown = false;
        for (int iRole : {PLAYER_ROLE_RUNNERONTHIRD, PLAYER_ROLE_RUNNERONSECOND,
                          PLAYER_ROLE_RUNNERONFIRST, PLAYER_ROLE_BATTER})
        {
            Player_tPlayer* r = Player_applayer[iRole];
            if (r != nullptr && Player_GetState(r) != 0 && BaseRunnerAI_RunnerIsInRundown(r))
            {
                bRundown = true;
                break;
            }
        }
        int iBase = BASE_NULL;
        if (bRundown)
        {
            if (pselected != nullptr && Ball_ballGame.eState == BALL_STATE_HELD &&
                Ball_ballGame.pplayer == pselected)
            {
                // The base to back up is the one the ball holder stands on, or the target while
                // the ball is thrown. If neither applies no back-up is sent.
                iBase = _BaseUnder(pselected);
            }
            else if (Game_game.iState == GAME_STATE_THROWN)
            {
                iBase = Fielder_fielders.iThrowTargetBase;
            }
        }
        if (iBase >= BASE_FIRST && iBase <= BASE_HOME)
        {
            const auto eBackup = static_cast<Fielder_enumAssignment>(
                FIELDER_ASSIGNMENT_THROW_BACKUP_FIRST + iBase - BASE_FIRST);
            Player_tPlayer* pnearest = nullptr;
            float fBest = 9999.9f;
            for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
            {
                Player_tPlayer* p = _FieldingPlayer(iRole);
                // A man already backing up this base competes with the free ones, so he keeps the
                // job while he is nearest.
                if (p == nullptr ||
                    (_Assign(p) != FIELDER_ASSIGNMENT_NULL && _Assign(p) != eBackup))
                {
                    continue;
                }
                const float d = Fielder_GetPlayerDistanceToBase(p, static_cast<uint8_t>(iBase));
                if (d < fBest)
                {
                    fBest = d;
                    pnearest = p;
                }
            }
            if (pnearest != nullptr)
            {
                FielderAI_SetExclusiveAssignment(pnearest, eBackup);
            }
        }
    }
    // 10: the rest stay put, a shagger keeps shagging while the ball is loose.
    for (int iRole = PLAYER_ROLE_PITCHER; iRole <= PLAYER_ROLE_RIGHTFIELD; ++iRole)
    {
        Player_tPlayer* p = _FieldingPlayer(iRole);
        if (p == nullptr || _Assign(p) != FIELDER_ASSIGNMENT_NULL)
        {
            continue;
        }
        // The last assignment is asked because the current one was wiped in step 3. Once the ball
        // has been fielded a former shagger holds his position like the others.
        Fielder_SetAssignment(p, p->pfielder->eLastAssignment == FIELDER_ASSIGNMENT_SHAG_BACKUP &&
                                         Fielder_fielders.iFieldedCount == 0
                                     ? FIELDER_ASSIGNMENT_SHAG_BACKUP
                                     : FIELDER_ASSIGNMENT_HOLD_POSITION);
    }
}

// Chooses which fielder goes for the ball, but changes an existing choice reluctantly: only after
// a waiting time, never against a person's own pick, never during a catch, and only from an
// infielder to an outfielder.
void FielderAI_SelectBestFielder()
{
    Fielder_tFielders& fielders = Fielder_fielders;
    if (fielders.iSelectedFielderRole != PLAYER_ROLE_NULL)
    {
        ++fielders.iSelectedFielderTimer;
        // The timer counts calls. A choice stands until it reaches 300 while the ball is in the
        // air and 80 otherwise, and the waiting time is not applied when nobody is selected.
        const int iKeep = Game_game.iState == GAME_STATE_HITINAIR ? 300 : 80;
        if (fielders.iSelectedFielderTimer < iKeep)
        {
            return;
        }
    }
    if (tAiData.iRoleClosest == PLAYER_ROLE_NULL ||
        (fielders.iSelectedFielderRole != PLAYER_ROLE_NULL &&
         fielders.boolUserChangedSelectedFielder))
    {
        return;
    }
    // The first search leaves out last-ditch efforts, so a man who can simply reach the ball is
    // preferred to one who would have to dive or jump.
    int iCandidate = FielderAI_ReturnBestShagger(0, 1, 0);
    const Ball_tPathEvent& plane = Ball_PathData.tEvents[BALL_PATHEVENT_APEX];
    const Vector3_tVector& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND].vectorBallPosition;
    // Marks balls an infielder might still stop: a valid peak below 13.5 ft, or a landing point
    // less than 200 ft from the origin.
    const bool bLowOrShort = (plane.iValid != 0 && plane.vectorBallPosition.fZ < 13.5f) ||
                             std::hypot(land.fX, land.fY) < 200.0f;
    if (bLowOrShort && (iCandidate == PLAYER_ROLE_NULL || _IsOutfielder(iCandidate)))
    {
        // For such a ball a result of nobody or an outfielder is searched again with last-ditch
        // efforts allowed, which gives a diving infielder his chance.
        iCandidate = FielderAI_ReturnBestShagger(0, 0, 0);
    }
    if (iCandidate == PLAYER_ROLE_NULL)
    {
        // If neither search finds anyone, the man recorded as closest is taken. The early return
        // above makes sure there is one.
        iCandidate = tAiData.iRoleClosest;
    }
    const Player_tPlayer* pselected = _SelectedFieldingPlayer();
    // No change is made for the same man, nor while the selected fielder has a catch under way,
    // which a switch would interrupt.
    if (iCandidate == fielders.iSelectedFielderRole ||
        (pselected != nullptr && pselected->pfielder->boolCatch))
    {
        return;
    }
    // A selected infielder yields only to an outfielder; a selected outfielder is kept.
    if (pselected != nullptr && (_IsOutfielder(pselected->iRole) || !_IsOutfielder(iCandidate)))
    {
        return;
    }
    Fielder_SetSelectedFielder(&fielders, iCandidate);
}

// Gives the ball holder somewhere to throw when there is no play to make. It only writes the plan
// to tAiData, and leaves it as it was when a live runner remains or nobody holds the ball.
void FielderAI_HandleNoPlaySituation()
{
    const Ball_tBall& ball = Ball_ballGame;
    Player_tPlayer* pholder = ball.eState == BALL_STATE_HELD ? ball.pplayer : nullptr;
    // From more than 150 ft out the ball goes back to second without hurry, whatever the runners
    // are doing. This is settled before they are counted.
    if (pholder != nullptr && pholder->pcharacter != nullptr &&
        std::hypot(pholder->pcharacter->vectorPosition.fX, pholder->pcharacter->vectorPosition.fY) >
            150.0f)
    {
        tAiData.eUrgency = PLAYER_URGENCY_LOW;
        tAiData.iPlayBase = BASE_SECOND;
        tAiData.iPlayRole = PLAYER_ROLE_NULL;
        return;
    }
    int iLive = 0;
    for (int iRole : {PLAYER_ROLE_RUNNERONTHIRD, PLAYER_ROLE_RUNNERONSECOND,
                      PLAYER_ROLE_RUNNERONFIRST, PLAYER_ROLE_BATTER})
    {
        const Player_tPlayer* r = Player_applayer[iRole];
        // The batter's slot counts only once he is a valid runner, so a batter who is not running
        // does not hold up the throw.
        if (r == nullptr || r->pbaserunner == nullptr || Player_GetState(r) == 0 ||
            (iRole == PLAYER_ROLE_BATTER && !Baserunner_IsBatterValidBaserunner()))
        {
            continue;
        }
        iLive += r->pbaserunner->boolOut ? 0 : 1;
    }
    if (iLive > 0 || pholder == nullptr)
    {
        return;
    }
    const float afDistance[] = {pholder->fDistanceFromFirst, pholder->fDistanceFromSecond,
                                pholder->fDistanceFromThird, pholder->fDistanceFromHome};
    int iClosest = 0;
    for (int i = 1; i < 4; ++i)
    {
        iClosest = afDistance[i] < afDistance[iClosest] ? i : iClosest;
    }
    const int iClosestBase = BASE_FIRST + iClosest;
    // The target is never the base he is closest to: from first or third he throws to second, from
    // second or home to third.
    int iBase = iClosestBase == BASE_FIRST || iClosestBase == BASE_THIRD ? BASE_SECOND : BASE_THIRD;
    if (!Fielder_BaseCoveredInTimeForThrow(static_cast<uint8_t>(iBase)))
    {
        // Relies on the base numbering: second becomes third, and third becomes home.
        ++iBase;
    }
    tAiData.iPlayBase = static_cast<uint8_t>(iBase);
    tAiData.iPlayRole = PLAYER_ROLE_NULL;
}

// A double play is on: fewer than two outs, the runner on first and the batter both live, the
// ball not bunted and the runner not yet past second.
int FielderAI_IsDoublePlaySituation()
{
    Player_tPlayer* pfirst = Player_applayer[PLAYER_ROLE_RUNNERONFIRST];
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    // A runner at exactly 2.0 on the base path still counts as not past second, so the double play
    // stays on until he goes beyond it.
    return Game_game.iOuts < 2 && BaseRunnerAI_DoesRunnerMatter(pfirst) &&
                   BaseRunnerAI_DoesRunnerMatter(pbatter) && Baserunner_IsBatterValidBaserunner() &&
                   !Ball_ballGame.boolBunted && pfirst->pbaserunner != nullptr &&
                   pfirst->pbaserunner->fBasePathLocation <= 2.0f
               ? 1
               : 0;
}

// A throw is allowed to a base that will be covered in time and lies 15 to 415 ft from the ball,
// both limits included. A 90 ft throw passes, while 10 ft is refused.
int FielderAI_IsThrowLegal(uint8_t eBase)
{
    // The range is tested first, since the base is used below as an index into the base positions.
    if (eBase < BASE_FIRST || eBase > BASE_HOME || !Fielder_BaseCoveredInTimeForThrow(eBase))
    {
        return 0;
    }
    const Vector3_tVector& b = Base_avectorBasePositions[eBase];
    const Vector3_tVector& p = Ball_ballGame.vectorPosition;
    const float d = std::hypot(b.fX - p.fX, b.fY - p.fY);
    return d >= 15.0f && d <= 415.0f ? 1 : 0;
}
