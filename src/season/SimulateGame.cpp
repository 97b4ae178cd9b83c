// Simulating a game nobody plays: innings, plate appearances, runners, steals and pitch counts,
// reported to the box score as game events. Most events go straight to the box score; the pitch
// and play events go through the bus, where the box score hears them before the "Simulation"
// subscriber, whose substitutions may change the players of the next plate appearance. The
// order of the draws below is the behaviour: a season replays only while it stays the same.

#include <cstdio>

#include "platform/kernel/Diag.h"
#include "src/game/Player.h"
#include "src/season/Injury.h"
#include "src/season/SeasonServices.h"
#include "src/season/Simulation.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/shell/Substitution.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamDB.h"

namespace
{
// The bus is handed this record's address, so it has static storage and outlives Sim_BeginGame,
// which registers it.
Event_tSubscriberData _simSubscriber;
// The list is passed to Event_Subscribe without a count, so the closing EVENT_TYPE_Null must stay
// last. Pitch events are not in it, so the handler below does not ask for them.
constexpr Event_enumType _aEventList[] = {EVENT_TYPE_substitution, EVENT_TYPE_play,
                                          EVENT_TYPE_Null};

// Where a ground ball is thrown and whose force out it makes, by the runners on base.
struct _tForcePlay
{
    // The fielder covering the base the throw goes to.
    GEvt_tPlayerID eReceiver;
    int iOutBase;  // 0 the batter, 1..3 the runner from that base
};

// Anything that is not the home side counts as the visitors here.
GEvt_tSide _Other(GEvt_tSide iSide)
{
    return iSide == GEvt_HomeTeam ? GEvt_VisitTeam : GEvt_HomeTeam;
}

// An event for the box score alone.
void _Direct(Event_enumType eType, int iParm0, int iParm1)
{
    // The box score is called at once, not through the bus, so its score and base bits can be read
    // back as soon as this returns. _HomeLeads and _ForcePlay depend on that.
    Event_structEvent event = {eType, {iParm0, iParm1}};
    GStats_GameEventSubscriber(&event);
}

// A tied score yields zero and is not a lead.
bool _HomeLeads()
{
    return GStats_SideIsWinning(GEvt_HomeTeam) > 0;
}

// A null player, such as a missing batter, gets GEvt_kNullID instead of a lookup.
int _PositionOf(GEvt_tSide iSide, const Stats_tDBForm* pStats)
{
    return pStats != nullptr ? Lineup_GetPositionFromPlayer(iSide, pStats) : GEvt_kNullID;
}

// "Herons (club 3)" for diagnostics.
const char* _ClubName(int iTeam, char (&aBuffer)[48])
{
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(iTeam);
    // The name is cut to 24 characters so that the club number still fits: 24 for the name, 7 for
    // " (club ", up to 11 for the number, one bracket and the terminator make 44 of the 48 bytes.
    std::snprintf(aBuffer, sizeof(aBuffer), "%.24s (club %d)", pTeam != nullptr ? pTeam->aNAME : "",
                  iTeam);
    return aBuffer;
}

// One diagnostic line naming the two clubs of a game that was not played to a decision.
void _Refuse(int iVisit, int iHome, const char* pszWhy)
{
    // Each club needs its own buffer because both returned pointers are still in use when the line
    // is formatted.
    char aVisit[48], aHome[48];
    DIAG("simulated game: %s at %s %s", _ClubName(iVisit, aVisit), _ClubName(iHome, aHome), pszWhy);
}

// A card the game can be played from: a pitcher and a batter in each of the nine slots.
bool _CardComplete(int iSide)
{
    // The pitcher is looked up by field position, since with a designated hitter the nine batting
    // slots need not include him.
    if (Lineup_GetPlayerFromPosition(iSide, GEvt_kPitcher) == nullptr)
        return false;
    for (int iSlot = 0; iSlot < 9; ++iSlot)
        if (Lineup_GetPlayerFromBattingOrder(iSide, iSlot) == nullptr)
            return false;
    return true;
}

// The clubs of incomplete cards get their lineups and pitching rebuilt once. The rebuild works on
// the master records, so open game-time copies are dropped (nothing has been played on them) and
// opened again afterwards.
void _RebuildIncompleteClubs(int iVisit, int iHome, int bDesignatedHitter)
{
    // Both answers are taken before the copies are closed and before either rebuild changes a
    // lineup.
    const bool abIncomplete[2] = {!_CardComplete(0), !_CardComplete(1)};
    const bool bCopies = Stats_GTDB_GetCopyCnt() > 0;
    if (bCopies)
        Stats_GTDB_Close(0);
    if (abIncomplete[0])
        Lineup_RebuildLineupAndPitching(iVisit);
    if (abIncomplete[1])
        Lineup_RebuildLineupAndPitching(iHome);
    if (bCopies)
    {
        // The old copies are cleared before opening, so that the game-time copies are made again
        // from the rebuilt master records.
        Stats_GTDB_Clear();
        Stats_GTDB_Open(iVisit, iHome);
    }
    // The cards are set up again for both sides, even if just one club was rebuilt, because the
    // caller checks them once more right after this.
    Lineup_Init(iVisit, iHome, bDesignatedHitter);
}

float _InjuryFrequency(Stats_tDBForm* pBatter)
{
    // Outside franchise mode the frequency is a flat 5. In franchise mode loyalty raises it: a
    // loyalty of 50 gives 5 + 50 / 50 = 6.
    if (!Franchise_IsFranchiseMode())
        return 5.0f;
    return 5.0f + static_cast<float>(Season_GetPlayerLoyaltyToTeam(pBatter)) / 50.0f;
}

// Everybody on base moves up one, the batter to first; forced: only the chain ahead of him.
void _Advance(GEvt_tSide iSide, bool bForceOnly)
{
    // Slot 0 of apOnBase holds the batter. Sending him to first makes _MoveRunners push whoever is
    // in the way.
    _MoveRunners(iSide, Sim_GetSimulationData()->apOnBase[0], 1, bForceOnly ? 1 : 0);
}

// A single (or an error): with two outs the runner on second is running and scores.
void _Single(GEvt_tSide iSide, int iOuts)
{
    // The runner on second first goes to third, which sends a runner already there home, and
    // _Advance then brings him in too. A runner on first still moves up just one base. With second
    // empty the call passes null and still clears third.
    if (iOuts == 2)
        _MoveRunners(iSide, Sim_GetSimulationData()->apOnBase[2], 3, 0);
    _Advance(iSide, false);
}

// Steals, tried before the pitch: the runner on second (third base open) first, then the runner
// on first (second open). True when somebody ran: the plate appearance waits a pass.
bool _TrySteal(GEvt_tSide iSide, int* piOuts)
{
    _tSimulationData* d = Sim_GetSimulationData();
    // At most one runner is considered in a pass: if the runner on second stays put, second is
    // occupied and the runner on first is skipped. A draw is taken only for a runner whose next
    // base is open.
    for (int iFrom = 2; iFrom >= 1; --iFrom)
    {
        Stats_tDBForm* pRunner = d->apOnBase[iFrom];
        if (pRunner == nullptr || d->apOnBase[iFrom + 1] != nullptr)
            continue;
        const bool bThird = iFrom == 2;
        // An aggressiveness of 50 gives 2.7 * 50 / 1000 = 0.135, so he runs in about one pass out
        // of seven before the factor for third is applied.
        float fTry = 2.7f * (static_cast<float>(Stats_GetHitAttribute(
                                 pRunner, Stats_kHitAttrType_RunAggressiveness, 0, 1, 1)) /
                             1000.0f);
        if (bThird)
            fTry = fTry * _fSteal3rdFactor;
        if (Sim_Draw() > fTry)
            continue;
        Stats_tDBForm* pCatcher = Lineup_GetPlayerFromPosition(_Other(iSide), GEvt_kCatcher);
        // Without a catcher the arm counts as 70, which makes the arm term below zero.
        const int iArm = pCatcher != nullptr
                             ? Stats_GetModifiedFieldAttribute(
                                   pCatcher, Stats_kFieldAttrType_ArmStrength, GEvt_kCatcher, 1, 0)
                             : 70;
        // A stealing rating of 70 against an arm of 100 gives 0.4 + 0.4 - 0.1 = 0.7. The sum is
        // not clamped; a value of 1 or more simply means the draw succeeds.
        float fSafe = 0.4f +
                      static_cast<float>(
                          Stats_GetHitAttribute(pRunner, Stats_kHitAttrType_Stealing, 0, 1, 1)) /
                          175.0f -
                      static_cast<float>(iArm - 70) / 300.0f;
        if (bThird)
            fSafe = fSafe * _fSteal3rdFactor;
        const int ePos = _PositionOf(iSide, pRunner);
        // He leaves his old base either way; only a successful steal puts him on the next one.
        d->apOnBase[iFrom] = nullptr;
        if (Sim_Draw() <= fSafe)
        {
            d->apOnBase[iFrom + 1] = pRunner;
            _Direct(EVENT_TYPE_touchBase, ePos, iFrom + 1);
        }
        else
        {
            ++*piOuts;
            _Direct(EVENT_TYPE_gotOut, ePos, PLAYER_OUTTYPE_TAG);
        }
        // The caller keeps the same batter. If the runner was the third out, that batter has not
        // used up his turn and leads off his side's next inning.
        return true;
    }
    return false;
}

_tForcePlay _ForcePlay()
{
    // Occupancy is read from the box score, where bit 1 is first, bit 2 second and bit 3 third.
    // First and second give 2 + 4 = 6, so the throw goes to third and the runner from second is
    // out. A runner on second alone, 4, is not forced, and the batter is out at first. These bits
    // have to agree with apOnBase, which _GroundBall indexes with the result.
    const int iBits = GStats_GetOnBaseBits();
    const bool b1 = (iBits & 2) != 0, b2 = (iBits & 4) != 0, b3 = (iBits & 8) != 0;
    if (b1 && b2 && b3)
        return {GEvt_kCatcher, 3};
    if (b1 && b2)
        return {GEvt_k3Baseman, 2};
    if (b1)
        return {GEvt_k2Baseman, 1};
    return {GEvt_k1Baseman, 0};
}

void _GroundBall(GEvt_tSide iSide, int eBatterPos, int* piOuts)
{
    _tSimulationData* d = Sim_GetSimulationData();
    const GEvt_tPlayerID eFielder = d->fielder.iPosition;
    _tForcePlay play = _ForcePlay();
    bool bDoublePlay = false;
    if (play.eReceiver == GEvt_k1Baseman)
    {
        // A first baseman who fields the ball himself throws to the pitcher covering the bag.
        if (eFielder == GEvt_k1Baseman)
            play.eReceiver = GEvt_kPitcher;
    }
    else
    {
        // This draw is taken only when a runner is forced; moving it out of the branch would shift
        // all later draws of the season.
        bDoublePlay = !(Sim_Draw() < _fDoublePlayLikelihood);
    }
    // A fielder already responsible for the base makes the out unassisted, with no throw or catch
    // reported.
    if (eFielder != play.eReceiver)
    {
        _Direct(EVENT_TYPE_throw, eFielder, 0);
        _Direct(EVENT_TYPE_catch, play.eReceiver, 0);
    }
    // The player is fetched before his slot is emptied, because his position is still needed for
    // the event. The empty slot keeps _Advance from moving him.
    Stats_tDBForm* pOut = d->apOnBase[play.iOutBase];
    d->apOnBase[play.iOutBase] = nullptr;
    _Direct(EVENT_TYPE_gotOut, play.iOutBase == 0 ? eBatterPos : _PositionOf(iSide, pOut),
            PLAYER_OUTTYPE_FORCE);
    ++*piOuts;
    if (bDoublePlay && *piOuts < 2)
    {
        _Direct(EVENT_TYPE_throw, play.eReceiver, 0);
        _Direct(EVENT_TYPE_catch, GEvt_k1Baseman, 0);
        d->apOnBase[0] = nullptr;
        _Direct(EVENT_TYPE_gotOut, eBatterPos, PLAYER_OUTTYPE_FORCE);
        ++*piOuts;
    }
    // The remaining runners close up, with nulls passed along as empty bases. After a double play
    // slot 0 is null too, so first base ends up empty.
    _Advance(iSide, false);
}

// The outcome of one plate appearance, its draws taken only as far as the outcome needs.
void _PlateAppearance(GEvt_tSide iSide, Sim_tAtBatProbablilites* pAB, int eBatterPos, int* piOuts)
{
    _tSimulationData* d = Sim_GetSimulationData();
    // The stages run in a fixed order: hit by pitch, walk, hit, strikeout, error, fly out, and
    // what is left is a ground ball. The first two use the chances set by
    // _SetUpBatterProbibilites1.
    if (Sim_Draw() <= pAB->fHBP)
    {
        _SimPitches(iSide, 2, 0);
        _Direct(EVENT_TYPE_hitByPitch, eBatterPos, 0);
        _Advance(iSide, true);
        return;
    }
    if (Sim_Draw() < pAB->fBB)
    {
        // Six pitches flagged as a walk are reported as four balls and two strikes.
        _SimPitches(iSide, 6, 1);
        _Direct(EVENT_TYPE_baseOnBalls, eBatterPos, 0);
        _Advance(iSide, true);
        return;
    }
    // This picks the fielder with a draw of its own and fills in the hit and strikeout chances, so
    // it has to come before the hit draw and is not reached after a walk.
    _SetUpBatterProbibilites2(pAB, iSide);
    // One pitch common to all remaining outcomes; the branches add theirs, so a strikeout totals 1
    // + 5 = 6.
    _SimPitches(iSide, 1, 0);
    // A single draw is split among the four hits by subtracting each chance in turn. With chances
    // 0.03, 0.01, 0.05 and 0.20 for homer, triple, double and single, a draw of 0.08 leaves 0.05,
    // then 0.04, then -0.01: a double.
    float fLeft = Sim_Draw() - pAB->fHR;
    int iBases = 0;
    if (fLeft < 0.0f)
        iBases = 4;
    else if ((fLeft = fLeft - pAB->f3B) < 0.0f)
        iBases = 3;
    else if ((fLeft = fLeft - pAB->f2B) < 0.0f)
        iBases = 2;
    else if ((fLeft = fLeft - pAB->f1B) < 0.0f)
        iBases = 1;
    if (iBases > 0)
    {
        _SimPitches(iSide, iBases == 4 ? 3 : 2, 0);
        _Direct(EVENT_TYPE_hit, 0, 0);
        _Direct(EVENT_TYPE_land, iBases == 4 ? GEvt_kBHomeRun : GEvt_kBFair, 0);
        // Extra-base hits advance everybody once per base. Slot 0 is empty after the first pass,
        // so the later passes bring nobody new to first, and four passes clear the bases.
        if (iBases == 1)
            _Single(iSide, *piOuts);
        else
            for (int i = 0; i < iBases; ++i)
                _Advance(iSide, false);
        return;
    }
    if (Sim_Draw() <= pAB->fKO)
    {
        _SimPitches(iSide, 5, 0);
        _Direct(EVENT_TYPE_catch, GEvt_kCatcher, 0);
        _Direct(EVENT_TYPE_gotOut, eBatterPos, PLAYER_OUTTYPE_STRIKE);
        d->apOnBase[0] = nullptr;
        ++*piOuts;
        return;
    }
    const GEvt_tPlayerID eFielder = d->fielder.iPosition;
    // With no fielder at the position the accuracy is 0, so any draw above zero is an error. The
    // runners then move as on a single.
    if (Sim_Draw() > d->fielder.fFieldingAccuracy)
    {
        _SimPitches(iSide, 3, 0);
        _Direct(EVENT_TYPE_hit, 0, 0);
        _Direct(EVENT_TYPE_error, eFielder, 1);
        _Single(iSide, *piOuts);
        return;
    }
    // The put-out chance comes from a table by position, so balls to the infield mostly fall
    // through to _GroundBall while nearly all outfield balls are caught.
    if (Sim_Draw() <= d->fielder.fPutOut)
    {
        _SimPitches(iSide, 2, 0);
        _Direct(EVENT_TYPE_hit, 0, 0);
        _Direct(EVENT_TYPE_catch, eFielder, 0);
        _Direct(EVENT_TYPE_gotOut, eBatterPos, PLAYER_OUTTYPE_FLY);
        d->apOnBase[0] = nullptr;
        ++*piOuts;
        // Only the left fielder's catches are deep enough for runners to tag up.
        if (*piOuts < 3 && eFielder == GEvt_kLeftFielder &&
            (d->apOnBase[2] != nullptr || d->apOnBase[3] != nullptr))
            _MoveRunners(iSide, d->apOnBase[2], 3, 0);
        return;
    }
    _SimPitches(iSide, 2, 0);
    _Direct(EVENT_TYPE_hit, 0, 0);
    _Direct(EVENT_TYPE_catch, eFielder, 0);
    _GroundBall(iSide, eBatterPos, piOuts);
}
}  // namespace

void _MoveRunners(GEvt_tSide iSide, Stats_tDBForm* pStats, int iBase, int bForceOnly)
{
    // Puts pStats on iBase after sending its occupant one base further by recursion. The lead
    // runner is therefore placed and reported first, and no slot is overwritten while its player
    // is still needed. Base 4 is home, which has no slot, so the run shows only as a touchBase
    // event.
    _tSimulationData* d = Sim_GetSimulationData();
    if (iBase < 1 || iBase > 4)
        return;
    if (iBase < 4)
    {
        // When forced, an empty base ends the chain: on a walk with first and third occupied, the
        // runner from first takes second and the one on third stays. Otherwise the recursion goes
        // on through empty bases with a null player, so runners further ahead move as well.
        if (d->apOnBase[iBase] != nullptr || !bForceOnly)
            _MoveRunners(iSide, d->apOnBase[iBase], iBase + 1, bForceOnly);
        d->apOnBase[iBase] = pStats;
    }
    d->apOnBase[iBase - 1] = nullptr;
    if (pStats != nullptr)
        _Direct(EVENT_TYPE_touchBase, _PositionOf(iSide, pStats), iBase);
}

void _SimPitches(int iOSide, int iCount, int bIsWalk)
{
    // iOSide is the batting side, so the pitcher belongs to the other one.
    _tPitcherProbabilites& P = Sim_GetSimulationData()->aTeamProbabilites[1 - (iOSide & 1)].pitcher;
    int m = 15;
    if (P.pStats != nullptr)
    {
        // A player who is not a pitcher has no stamina and is spent at his first counted pitch.
        const int iStamina = Stats_GetPitchingStamina(P.pStats);
        // Six pitches at a stamina of 80 cost 0.6666 * 6 / 80, about 0.05 of his vigor.
        float fVigor = iStamina > 0 ? P.fVigor - (0.6666f * static_cast<float>(iCount)) /
                                                     static_cast<float>(iStamina)
                                    : 0.0f;
        P.fVigor = fVigor < 0.0f ? 0.0f : (fVigor > 1.0f ? 1.0f : fVigor);
        // Written back to the player as well, since Sim_SetPitcherProbabilites reads the strength
        // from there.
        Stats_SetHealth(P.pStats, P.fVigor);
        m = P.pStats->s8PITCH_BB + 15;
        // m is the percentage of balls: a rating of 25 gives 40. The limit of 80 leaves at least a
        // fifth of the pitches as strikes before rounding.
        m = m < 0 ? 0 : (m > 80 ? 80 : m);
    }
    // Integer division rounds down: with m at 40, five pitches give 5 * 60 / 100 = 3 strikes and a
    // lone pitch gives none. The walk form needs iCount of at least 4.
    const int iStrikes = bIsWalk ? iCount - 4 : iCount * (100 - m) / 100;
    Event_Publish(EVENT_TYPE_pitch, iCount, iStrikes);
}

int _SimulationEventSubscriber(Event_structEvent* pEvent)
{
    _tSimulationData* d = Sim_GetSimulationData();
    if (d == nullptr)
        return 0;
    // Both subscribed events carry the side in parameter 0, reduced to its lowest bit, and a field
    // position in parameter 1.
    const GEvt_tSide iSide = (pEvent->anParameter[0] & 1) != 0 ? GEvt_HomeTeam : GEvt_VisitTeam;
    const int ePos = pEvent->anParameter[1];
    switch (pEvent->nID)
    {
    case EVENT_TYPE_play:
        // These run inside the publish call of _SimOneHalfInning, before the batter is put in slot
        // 0, so a substitute sent in here can still take this plate appearance.
        Sub_OffensiveSubstitutions(iSide, Lineup_GetBattingOrderFromPosition(iSide, ePos), 0);
        Sub_DefensiveSubstitutions(_Other(iSide));
        return 0;
    case EVENT_TYPE_substitution:
    {
        const int iSlot = Lineup_GetBattingOrderFromPosition(iSide, ePos);
        // A position without a place in the batting order, such as a pitcher behind a designated
        // hitter, fails this test and has no slot to refresh.
        if (iSlot >= 0 && iSlot < 9)
            Sim_SetUpBatterProbibilites(&d->aTeamProbabilites[iSide].aAB[iSlot], iSide, iSlot);
        if (ePos == GEvt_kPitcher)
        {
            const Stats_tDBForm* p = Lineup_GetPlayerFromPosition(iSide, GEvt_kPitcher);
            if (p != nullptr && p->s8GEN_POSITION == GEvt_kPitcher)
                Sim_SetPitcherProbabilites(iSide);
        }
        return 1;
    }
    default: return 0;
    }
}

bool _SimOneHalfInning(GEvt_tSide iSide, int iInning)
{
    _tSimulationData* d = Sim_GetSimulationData();
    for (Stats_tDBForm*& p : d->apOnBase)
        p = nullptr;
    // Returns false only when the plate-appearance limit cut the half short; a half ended early
    // because the home side leads still returns true.
    _Direct(EVENT_TYPE_inning, iSide, iInning);
    const int iLength = Preg_ShellGameSettings.iGameLength;
    const bool bHome = iSide == GEvt_HomeTeam;
    _tTeamSimProbabilites& team = d->aTeamProbabilites[iSide];
    int iOuts = 0, iSlot = 0, nPA = 0;
    int eBatterPos = GEvt_kNullID;
    bool bNewBatter = true, bStopped = false;
    while (iOuts < 3)
    {
        if (bNewBatter)
        {
            // The index is kept between innings, so each side goes on with the batter after its
            // last one.
            iSlot = d->apBatterInx[iSide];
            iSlot = iSlot < 0 || iSlot > 8 ? 0 : iSlot;
            bNewBatter = false;
            // In the last scheduled inning a home lead ends the half before another batter is
            // announced, so a home side already ahead does not bat at all.
            if (iInning == iLength && bHome && _HomeLeads())
                break;
            // Only newly announced batters are counted, not the extra passes after steals. The
            // limit keeps a half with no outs from running forever.
            if (++nPA > SIM_MAX_HALF_PA)
            {
                DIAG("simulated game: half inning %d of side %d stopped after %d plate "
                     "appearances",
                     iInning, int(iSide), SIM_MAX_HALF_PA);
                bStopped = true;
                break;
            }
            Sim_tAtBatProbablilites* pAB = &team.aAB[iSlot];
            // This fills the slot's player before his position is looked up and the play is
            // published; a substitution during the publish then replaces him in the same slot.
            _SetUpBatterProbibilites1(pAB, iSide, iSlot);
            Injury_InjuryTest(pAB->pStats, iSide, _InjuryFrequency(pAB->pStats));
            eBatterPos = _PositionOf(iSide, pAB->pStats);
            Event_Publish(EVENT_TYPE_play, iSide, eBatterPos);
            // Set after the publish so that a pinch hitter, not the man he replaced, goes on the
            // bases.
            d->apOnBase[0] = pAB->pStats;
        }
        // A walk-off: in extra innings only noticed once the next batter was announced.
        if (iInning >= iLength && bHome && _HomeLeads())
            break;
        // These repeats are bounded: each attempt either moves a runner up a base or adds an out.
        if (_TrySteal(iSide, &iOuts))
            continue;
        bNewBatter = true;
        // The turn counts as used from here on; slot 8 wraps round to 0.
        d->apBatterInx[iSide] = iSlot == 8 ? 0 : iSlot + 1;
        _PlateAppearance(iSide, &team.aAB[iSlot], eBatterPos, &iOuts);
    }
    _Direct(EVENT_TYPE_endOfInning, 0, 0);
    return !bStopped;
}

bool Sim_BeginGame(int iTeamInxVisit, int iTeamInxHome)
{
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    // Raised in the shared settings themselves, so the half innings and the box score work with
    // the same length.
    if (s.iGameLength < 9)
        s.iGameLength = 9;
    Event_Init();
    _tSimulationData* d = Sim_GetSimulationData();
    if (d == nullptr)
    {
        _Refuse(iTeamInxVisit, iTeamInxHome, "not played: the simulation tables are not loaded");
        return false;
    }
    *d = _tSimulationData{};
    // The home club alone decides: a game at club 16 has a designated hitter for both sides, one
    // at club 15 has none.
    const int bDesignatedHitter = iTeamInxHome >= 16 ? 1 : 0;
    Lineup_Init(iTeamInxVisit, iTeamInxHome, bDesignatedHitter);
    if (!_CardComplete(0) || !_CardComplete(1))
    {
        _RebuildIncompleteClubs(iTeamInxVisit, iTeamInxHome, bDesignatedHitter);
        if (!_CardComplete(0) || !_CardComplete(1))
        {
            _Refuse(iTeamInxVisit, iTeamInxHome,
                    "not played: a side lacks a pitcher or a batter after its lineup and pitching "
                    "were rebuilt");
            return false;
        }
    }
    // The club records must be in place before the first plate appearance, since the park, home
    // and road effects are read through them.
    d->aTeamProbabilites[GEvt_VisitTeam].iTeamInx = iTeamInxVisit;
    d->aTeamProbabilites[GEvt_VisitTeam].pTeamDB = Stats_TeamDB_GetTeam(iTeamInxVisit);
    d->aTeamProbabilites[GEvt_HomeTeam].iTeamInx = iTeamInxHome;
    d->aTeamProbabilites[GEvt_HomeTeam].pTeamDB = Stats_TeamDB_GetTeam(iTeamInxHome);
    // Needs the lineups set up above, because the pitcher is found by his position on the card.
    Sim_SetPitcherProbabilites(GEvt_VisitTeam);
    Sim_SetPitcherProbabilites(GEvt_HomeTeam);
    const int bKeepStats = s.nGameType == Preg_Tournament_GameType ||
                           s.nGameType == Preg_Season_GameType ||
                           s.nGameType == Preg_Franchise_GameType;
    GStats_Init(bKeepStats, 0, s.iGameLength);
    GStats_SetLineups();
    // Subscribed last, once the lineups and tables its handler works on are ready.
    Event_Subscribe(&_simSubscriber, "Simulation", _SimulationEventSubscriber, _aEventList);
    return true;
}

bool Sim_SimulateGame(int iTeamInxVisit, int iTeamInxHome)
{
    if (!Sim_BeginGame(iTeamInxVisit, iTeamInxHome))
    {
        Event_Init();
        return false;
    }
    // Read after Sim_BeginGame, which may have raised the length to nine.
    const int iLength = Preg_ShellGameSettings.iGameLength;
    bool bDecided = false, bStopped = false;
    int iInning = 1;
    for (; iInning <= SIM_MAX_INNINGS && !bDecided && !bStopped; ++iInning)
    {
        bStopped = !_SimOneHalfInning(GEvt_VisitTeam, iInning);
        if (bStopped)
            break;
        // A visiting side that trails after its half of the last or an extra inning has lost, so
        // the home half is left out.
        if (iInning >= iLength && GStats_SideIsWinning(GEvt_VisitTeam) < 0)
        {
            bDecided = true;
            break;
        }
        bStopped = !_SimOneHalfInning(GEvt_HomeTeam, iInning);
        // After a full inning any difference decides the game; a tie goes on to another inning.
        bDecided = !bStopped && iInning >= iLength && GStats_SideIsWinning(GEvt_HomeTeam) != 0;
        if (bDecided || bStopped)
            break;
    }
    // Sent for stopped games as well, so the box score is closed in every case where the game was
    // begun.
    _Direct(EVENT_TYPE_endOfGame, 0, 0);
    Event_Init();
    if (!bDecided)
    {
        char aWhy[48];
        // Running out of innings leaves iInning one above the limit, so it is cut back to the last
        // inning played.
        std::snprintf(aWhy, sizeof(aWhy), "stopped undecided in inning %d",
                      iInning > SIM_MAX_INNINGS ? SIM_MAX_INNINGS : iInning);
        _Refuse(iTeamInxVisit, iTeamInxHome, aWhy);
    }
    return bDecided;
}
