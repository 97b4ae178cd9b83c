// The colour voice on a safe hit while the batter stands on base: a ground-rule double or a bunt
// by the runners, a long at-bat that paid off, a late extra-base hit in a quiet game, late hits
// off a fresh reliever, the pitcher in a jam, and then by the hit: runs that broke a scoreless
// game, a runner going first to third, the count and the pitch hit, the direction for the
// batter's hand, the parks' walls on a triple, the inning's situation and the batter's record.

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/game/Batter.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"

namespace
{

// Picks the remarks for a hit and plays them by bank number. _Gather snapshots score, count and
// line into a _tFacts that the choosers read; a chooser returns a bank, and _Say plays it and
// reports whether there was one, so an empty choice lets the next candidate try. Control runs
// through the end-of-play flag, the ground-rule double, the bunt and the openers, then to a
// section chosen by play type. The play's runs and the bunt remarks rely on StartOfPlay and
// LastPlay in _CommentaryGuru, which AudioComment_StandOnMound prepares before the pitch. Only
// _iPitchOrLocationFirst is kept between calls.
constexpr int _kNoBank = 0;

// 0: the single section tries the location colour before the pitch colour, else the pitch
// colour first; it alternates between calls for the whole run.
int _iPitchOrLocationFirst = 0;

// The result drives the whole chain: true means a bank was handed to the player and the search can
// stop, false means the choice was empty and the caller may try something else. Choosers can
// therefore return _kNoBank freely, without a test of their own at the call.
bool _Say(int iBank)
{
    if (iBank == _kNoBank)
    {
        return false;
    }
    _playBank(iBank, AudioComment_kPlayResultColor, 0.0f);
    return true;
}

// Chances: k in n.
bool _TwoInFour()
{
    // Remainders 0 and 1 of 0 to 3 pass. Callers put the draw behind their cheaper tests with &&,
    // so a random number is used up only when the remark is otherwise possible.
    return _AudioRand() % 4 < 2;
}
bool _OneInFour()
{
    return _AudioRand() % 4 == 0;
}
bool _ThreeInTen()
{
    return _AudioRand() % 10 < 3;
}

// Half 0 is the top, when the visitors bat. This must name the same side as Team_pteamOffense does
// in AudioComment_StandOnMound, because _Gather subtracts the runs stored there from this side's
// line.
GEvt_tSide _Offense()
{
    return Game_game.iHalfInning == 0 ? GEvt_VisitTeam : GEvt_HomeTeam;
}
GEvt_tSide _Defense()
{
    return Game_game.iHalfInning == 0 ? GEvt_HomeTeam : GEvt_VisitTeam;
}

// The batting side's line for an inning (0: the whole game, runs and hits only).
GStats_tInningStats _Line(int iInning)
{
    // The braces zero the line first, so a field that the call does not write reads as 0.
    GStats_tInningStats line{};
    GStats_GetLineScore(&line, GStats_GetTeamStatsPtr(_Offense()), iInning);
    return line;
}

// What the remarks read, gathered once.
struct _tFacts
{
    // The offence's result of the play; it selects the section and is passed on to the shared
    // colour functions.
    _enumPlayTypes eP;
    int iRunners;
    // The current inning's line for the batting side, while totals below covers the whole game.
    GStats_tInningStats line;
    GStats_tInningStats totals;
    // Positive when the batting side is ahead, negative when it trails: 2 runs against 5 gives -3.
    int iLead;
    int iO;         // the batting side's runs
    int iD;         // the fielding side's runs
    int iRunsLast;  // runs on this play
    int iInning, iHalf, iOuts, iBalls, iStrikes;
    Player_tPlayer* pBatter;
    // Also false when there is no batter record, so code that speaks by hand tests pBatter for
    // null first.
    bool bLeftHanded;
};

_tFacts _Gather()
{
    _tFacts f{};
    f.eP = _CommentaryGuru.LastPlay.eLastPlayOffense;
    f.iRunners = _DecideRunnersOnBase();
    f.line = _Line(Game_game.iInning);
    f.totals = _Line(0);
    f.iO = GStats_GetTheScore(_Offense());
    f.iD = GStats_GetTheScore(_Defense());
    f.iLead = f.iO - f.iD;
    // The box score puts a run in the line once no force can take it back and holds the others
    // until the play ends: the play's runs are both.
    f.iRunsLast =
        int(f.line.nRuns) - _CommentaryGuru.StartOfPlay.iRuns + GStats_GetRunsScoredLastPlay();
    // Example: the line stood at 1 when the pitcher took the mound, stands at 2 now, and one more
    // run is still held. That gives 2 - 1 + 1 = 2 runs on the play.
    f.iInning = Game_game.iInning;
    f.iHalf = Game_game.iHalfInning;
    f.iOuts = Game_game.iOuts;
    f.iBalls = Game_game.iBalls;
    f.iStrikes = Game_game.iStrikes;
    f.pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    f.bLeftHanded = f.pBatter != nullptr && f.pBatter->pbatter != nullptr &&
                    f.pBatter->pbatter->boolLeftHanded != 0;
    return f;
}

// The pitcher's line in this game, or null.
const GStats_tPlayerStatGatherInfo* _PitcherLine()
{
    // The pitcher belongs to the fielding side, so his line is looked up under _Defense(). Callers
    // must test the result for null.
    const Player_tPlayer* pPitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    if (pPitcher == nullptr || pPitcher->pstats == nullptr)
    {
        return nullptr;
    }
    return GStats_GetPlayerGameStats(_Defense(), pPitcher->pstats);
}

// A reliever facing his first batter.
bool _FreshReliever()
{
    const GStats_tPlayerStatGatherInfo* pLine = _PitcherLine();
    // The batter who has just hit is already in the count, so the first one faced reads as 1, not
    // 0.
    return pLine != nullptr && pLine->nPSTAT_GS == 0 && pLine->nFSTAT_PA == 1;
}

bool _IsHit(_enumPlayTypes eP)
{
    // This and the two tests below compare enum positions. They hold only while the play types
    // stay ordered singles, doubles, triples, with the run-scoring forms next to their plain form;
    // a value inserted in the range would count as a hit.
    return eP >= AudioComment_kPlayTypeSingle && eP <= AudioComment_kPlayTypeTriple3RunScoring;
}
bool _IsExtraBaseHit(_enumPlayTypes eP)
{
    return eP >= AudioComment_kPlayTypeDouble && eP <= AudioComment_kPlayTypeTriple3RunScoring;
}
bool _IsSingle(_enumPlayTypes eP)
{
    return eP >= AudioComment_kPlayTypeSingle && eP <= AudioComment_kPlayTypeSingle3RunScoring;
}

// The late hit off a fresh reliever, by runs in and the lead capped at 3. Banks: none in, then
// by lead -3 with enough runs in / -3 without, -1 (or enough in), 0, 1 or 2, 3.
struct _tReliefBanks
{
    // The tables below are filled by position, so the order of these fields must not change
    // without reordering the numbers. The banks do not ascend with the lead: for extra bases, tied
    // is 8925 and ahead is 8924.
    int iNoneIn, iCutIt, iStillBehind, iTied, iAhead, iAheadBy3;
};
constexpr _tReliefBanks _kReliefExtraBases = {8923, 8926, 8927, 8925, 8924, 8928};
constexpr _tReliefBanks _kReliefSingle = {8863, 8866, 8867, 8865, 8864, 8868};

// The lead already includes this play's runs. For an extra-base hit, two runs in and a lead of -2
// give 8926, while one run in and the same lead give 8927. A lead of 5 is capped to 3 and gives
// 8928.
int _ReliefBank(const _tReliefBanks& b, const _tFacts& f)
{
    if (f.iRunsLast == 0)
    {
        return b.iNoneIn;
    }
    const int d = f.iLead > 3 ? 3 : f.iLead;
    switch (d)
    {
    case -3: return f.iRunsLast >= 3 ? b.iCutIt : b.iStillBehind;
    case -2: return f.iRunsLast >= 2 ? b.iCutIt : b.iStillBehind;
    case -1: return b.iCutIt;
    case 0: return b.iTied;
    case 1:
    case 2: return b.iAhead;
    case 3: return b.iAheadBy3;
    // Leads above 3 were capped, so what arrives here is a deficit of four or more.
    default: return b.iStillBehind;
    }
}

// ---- Gates ----

int _GroundRuleDoubleBank(const _tFacts& f)
{
    // With one runner the base decides the bank; two or more share the bank of a lone runner who
    // is not on first.
    switch (f.iRunners)
    {
    case 0: return 8904;
    case 1: return _DecideRunnerOnFirst() ? 8905 : 8906;
    default: return 8906;
    }
}

// Judges the bunt by the runners as they stood before the pitch and by the outs after it. Runner
// on first, one out, no run gives 8747; the same with two outs gives 8751. A runner on third takes
// precedence over the others. If a run scored with men on, or the side is out, there is no remark.
int _BuntBank(const _tFacts& f)
{
    const AudioComment_StartOfPlayType& s = _CommentaryGuru.StartOfPlay;
    const bool b1 = s.pRunnerOnFirst != nullptr;
    const bool b2 = s.pRunnerOnSecond != nullptr;
    const bool b3 = s.pRunnerOnThird != nullptr;
    const bool bNoRun = _CommentaryGuru.LastPlay.iRuns == 0;
    if (!b1 && !b2 && !b3)
    {
        return 8746;
    }
    if (f.iOuts < 2)
    {
        if (b3 && bNoRun)
        {
            return 8748;
        }
        return (b1 || b2) && bNoRun ? 8747 : _kNoBank;
    }
    if (f.iOuts == 2)
    {
        if ((b1 || b2) && !b3 && bNoRun)
        {
            return 8751;
        }
        return b3 && bNoRun ? 8752 : _kNoBank;
    }
    return _kNoBank;
}

// ---- Openers ----

int _QuietGameBank(const _tFacts& f)
{
    switch (f.iInning)
    {
    case 4:
    case 5: return 8881;
    case 6: return 8882;
    case 7: return 8883;
    case 8: return 8884;
    // The ninth is told by outs. A third out leaves no bank, and the opener then passes to the
    // next test.
    case 9: return f.iOuts == 0 ? 8885 : f.iOuts == 1 ? 8886 : f.iOuts == 2 ? 8887 : _kNoBank;
    default: return f.iInning >= 10 ? 8888 : _kNoBank;
    }
}

// Tries the remarks that outrank the play's own section, in order. True ends the commentary for
// this hit; false leaves it to the section.
bool _Openers(const _tFacts& f)
{
    if (_IsHit(f.eP) && tPitchRecord.iNumPitchs >= 7 && _TwoInFour() && _Say(8880))
    {
        return true;
    }
    if (_IsExtraBaseHit(f.eP) && f.totals.nHits < 2 && f.iInning >= 4 && _TwoInFour() &&
        _Say(_QuietGameBank(f)))
    {
        return true;
    }
    if (_IsExtraBaseHit(f.eP) && f.iInning >= 7 && _FreshReliever())
    {
        // _ReliefBank has a bank for every lead, so a late hit off a fresh reliever ends the
        // openers here and the jam remark is not tried. The single below works the same way.
        return _Say(_ReliefBank(_kReliefExtraBases, f));
    }
    if (_IsSingle(f.eP) && f.iInning >= 7 && _FreshReliever())
    {
        return _Say(_ReliefBank(_kReliefSingle, f));
    }
    return f.eP != AudioComment_kPlayTypeNULL && _colorPitcherIntoJam() != 0;
}

// ---- Directions ----

bool _LeftSide()
{
    return _DecideHitLeft() || _DecideHitDeepLeft() || _DecideHitLeftCenter() ||
           _DecideHitDeepLeftCenter();
}
bool _RightSide()
{
    return _DecideHitRightCenter() || _DecideHitDeepRightCenter() || _DecideHitRight() ||
           _DecideHitDeepRight();
}
bool _CentreField()
{
    return _DecideHitCenter() || _DecideHitDeepCenter();
}

// 0 left side, 1 centre, 2 right side, -1 none of them.
int _Side3()
{
    // The order left, centre, right settles a ball that more than one test would accept. The
    // values 0 to 2 are also added to bank numbers in _PitchRemark, so they must stay consecutive;
    // -1 must be filtered out before that.
    return _LeftSide() ? 0 : _CentreField() ? 1 : _RightSide() ? 2 : -1;
}

// ---- The single section ----

// Banks by the pitch column as the batter sees it: column 3, 2, 1, any other.
struct _tColumnBanks
{
    // The entries run from column 3 down to 1, then the fallback, so the index is not the column
    // number.
    int ai[4];
};
struct _tPitchByColumn
{
    _tColumnBanks leftyToLeft, leftyToRight, rightyToLeft, rightyToRight, centre;
};
constexpr _tPitchByColumn _kFastballColumns = {
    {{8801, 8800, 8799, 8802}}, {{8809, 8808, 8807, 8810}}, {{8805, 8804, 8803, 8806}},
    {{8813, 8812, 8811, 8814}}, {{8817, 8816, 8815, 8818}},
};
constexpr _tPitchByColumn _kCurveballColumns = {
    {{8821, 8820, 8819, 8822}}, {{8829, 8828, 8827, 8830}}, {{8825, 8824, 8823, 8826}},
    {{8833, 8832, 8831, 8834}}, {{8837, 8836, 8835, 8838}},
};

// Picks a row by direction and batter's hand, then an entry by pitch column. A left-handed batter
// who sends a column 1 fastball to the right side gets leftyToRight.ai[2], bank 8807. The centre
// row is shared by both hands, and no direction means no bank.
int _ColumnBank(const _tPitchByColumn& t, const _tFacts& f)
{
    if (f.pBatter == nullptr)
    {
        return _kNoBank;
    }
    const int iSide = _Side3();
    const _tColumnBanks* pBanks = nullptr;
    if (iSide == 1)
    {
        pBanks = &t.centre;
    }
    else if (iSide == 0)
    {
        pBanks = f.bLeftHanded ? &t.leftyToLeft : &t.rightyToLeft;
    }
    else if (iSide == 2)
    {
        pBanks = f.bLeftHanded ? &t.leftyToRight : &t.rightyToRight;
    }
    if (pBanks == nullptr)
    {
        return _kNoBank;
    }
    const int c = _DecidePitchLocation(f.bLeftHanded ? 1 : 0);
    switch (c)
    {
    case 3: return pBanks->ai[0];
    case 2: return pBanks->ai[1];
    case 1: return pBanks->ai[2];
    default: return pBanks->ai[3];
    }
}

// 1 when pitcher and batter throw and bat from the same side, 0 when not, -1 when either role
// is empty.
int _SameSide(const _tFacts& f)
{
    const Player_tPlayer* pPitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    if (pPitcher == nullptr || pPitcher->pstats == nullptr || f.pBatter == nullptr)
    {
        return -1;
    }
    // Any code other than 'R' counts as a left arm. A right arm against a left-handed batter
    // compares true with false and yields 0; a left arm against the same batter yields 1.
    const bool bRightArm = pPitcher->pstats->cGEN_THROWS == 'R';
    return bRightArm == !f.bLeftHanded ? 1 : 0;
}

// The remark on a pitch by whether pitcher and batter are on the same side.
int _BySide(const _tFacts& f, int iSame, int iOpposite)
{
    const int iSameSide = _SameSide(f);
    // The -1 must be tested first, since it is non-zero and would otherwise pass for the same
    // side.
    return iSameSide < 0 ? _kNoBank : iSameSide != 0 ? iSame : iOpposite;
}

// The remark on the pitch hit for a single: 1 a fastball remark (the end), 2 another pitch's
// (the situation remark follows), 0 none.
int _PitchRemark(const _tFacts& f)
{
    const int iSide = _Side3();
    const bool bFresh = f.iBalls == 0 && f.iStrikes == 0;
    int iBank = _kNoBank;
    switch (Aud_tCommentary.iLastPitchType)
    {
    case GEvt_kPTFastball:
        if (bFresh && iSide >= 0)
        {
            iBank = 8777 + iSide;
        }
        else if (f.iBalls < 3 && f.iStrikes == 0 && iSide >= 0)
        {
            // Reached at 1-0 and 2-0, and at 0-0 only without a direction, which then fails here
            // too. A 2-0 fastball hit to the right side gives 8780 + 2 = 8782.
            iBank = 8780 + iSide;
        }
        else
        {
            iBank = _ColumnBank(_kFastballColumns, f);
        }
        // A fastball with no bank returns 0, not 1, so _SingleSection goes on to the other remarks
        // instead of ending in silence.
        return _Say(iBank) ? 1 : 0;
    case GEvt_kPTCurveball:
        if (bFresh)
        {
            iBank = iSide >= 0 ? 8783 + iSide : _kNoBank;
        }
        else if (f.iBalls == 0 && f.iStrikes == 2)
        {
            iBank = 8786;
        }
        else
        {
            iBank = _ColumnBank(_kCurveballColumns, f);
        }
        break;
    case GEvt_kPTSlider: iBank = _BySide(f, 8797, 8798); break;
    case GEvt_kPTChangeup: iBank = _BySide(f, 8791, 8792); break;
    case GEvt_kPTScrewball: iBank = _BySide(f, 8795, 8796); break;
    case GEvt_kPTKnuckleball: iBank = _BySide(f, 8789, 8790); break;
    case GEvt_kPTSinker:
    case GEvt_kPTSplitter:
    case GEvt_kPTCutter: iBank = _BySide(f, 8793, 8794); break;
    default: break;
    }
    // The 2 lets a situation remark follow in the same call, so two remarks can be played for one
    // single.
    return _Say(iBank) ? 2 : 0;
}

// The inning's situation. 1 said, -1 nothing more is to be said, 0 go on.
int _SituationRemark(const _tFacts& f)
{
    if (f.iInning == 1 && f.iHalf == 0 && f.iRunners == 0 && f.iOuts == 0 && f.line.nHits == 0 &&
        f.line.nRuns == 0)
    {
        return _Say(8839) ? 1 : 0;
    }
    const int iLead = f.iLead;
    if (f.iInning >= 4 && f.iInning <= 6 && f.line.nPA == 1)
    {
        int iBank = _kNoBank;
        switch (iLead)
        {
        case -3: iBank = 8841; break;
        case -2:
        case -1: iBank = 8842; break;
        case 0: iBank = 8843; break;
        case 1:
        case 2: iBank = 8844; break;
        case 3: iBank = 8845; break;
        // A lead or deficit above three in the middle innings returns -1, which stops
        // _SingleSection without a remark. From the seventh on, late() gives no bank for such a
        // score and the result is 0, so the search continues.
        default: return -1;
        }
        return _Say(iBank) ? 1 : 0;
    }
    if (f.iInning < 7)
    {
        return 0;
    }
    // The lead -3 or -2, -1, 0, 1 or 2 (anything else goes on).
    auto late = [iLead](int iBehind, int iOneDown, int iTied, int iAhead)
    {
        switch (iLead)
        {
        case -3:
        case -2: return iBehind;
        case -1: return iOneDown;
        case 0: return iTied;
        case 1:
        case 2: return iAhead;
        default: return _kNoBank;
        }
    };
    if (f.line.nPA == 1)
    {
        // Example: the inning's first batter in the eighth, with his side one run down, gets 8849.
        // A lead of three has no bank here, unlike in the fourth to sixth.
        return _Say(late(8850, 8849, 8848, 8847)) ? 1 : 0;
    }
    if (f.iRunners == 0 && f.iOuts == 2)
    {
        return _Say(late(8854, 8853, 8852, 8851)) ? 1 : 0;
    }
    return 0;
}

int _BatterRecordBank(const _tFacts& f)
{
    const Stats_tDBForm* pStats = f.pBatter != nullptr ? f.pBatter->pstats : nullptr;
    if (pStats == nullptr)
    {
        return _kNoBank;
    }
    // A lead of six or more rules out this remark, but the position test below still applies to
    // the same batter.
    if (pStats->s8STAT_SB >= 15 && pStats->s8RUNNING_SPEED >= 81 && f.iLead < 6)
    {
        return 8846;
    }
    return pStats->s8GEN_POSITION == 1 ? 8873 : _kNoBank;
}

int _QuietInningBank(const _tFacts& f)
{
    if (f.iInning >= 7 || f.iRunners != 0 || f.line.nRuns != 0)
    {
        return _kNoBank;
    }
    if (f.iOuts == 1)
    {
        return 8874;
    }
    // With two outs the remark also needs exactly three plate appearances and no hit or walk in
    // the line; a fourth batter gets none. With one out these counts are not looked at.
    const bool bNothingYet = f.line.nPA == 3 && f.line.nHits == 0 && f.line.nBB == 0;
    return f.iOuts == 2 && bNothingYet ? 8875 : _kNoBank;
}

// Speaks only if this play produced the whole score: one run in at 1-0 gives 8877, but one run in
// at 2-0 gives nothing.
int _EarlyRunsBank(const _tFacts& f)
{
    if (f.iRunners == 0 || f.iOuts != 0)
    {
        return _kNoBank;
    }
    if (f.iRunsLast == 0 && f.iO == 0 && f.iD == 0)
    {
        return 8876;
    }
    if (f.iRunsLast == 1 && f.iO == 1 && f.iD == 0)
    {
        return 8877;
    }
    return f.iRunsLast == 2 && f.iO == 2 && f.iD == 0 ? 8878 : _kNoBank;
}

// Walks from the most specific remark to the most general and stops at the first that speaks,
// apart from the pitch and situation pair. bOpeningDraw is false from the two-run single, which
// has already made the player-specific draw itself.
void _SingleSection(const _tFacts& f, bool bOpeningDraw)
{
    if (bOpeningDraw && _OneInFour() && _colorSinglePlayerSpecific(f.eP))
    {
        return;
    }
    if (_DecideRunnerOnFirstAdvancedToThird())
    {
        int iBank = 8509;
        if (f.iInning >= 7 && f.iLead == 0)
        {
            iBank = 8511;
        }
        else if (f.iInning >= 7 && f.iLead == -1)
        {
            iBank = 8512;
        }
        _Say(iBank);
        return;
    }
    // The count and pitch remarks are for balls hit beyond the infield; an infield single starts
    // at the situation. A 3-2 count matches neither count test and goes to the pitch remark.
    if (!_DecideHitInfield())
    {
        if (f.iBalls == 3 && f.iStrikes < 2)
        {
            _Say(8787);
            return;
        }
        if (f.iBalls == 0 && f.iStrikes == 2)
        {
            _Say(8788);
            return;
        }
        const int iPitch = _PitchRemark(f);
        if (iPitch == 1)
        {
            return;
        }
        if (iPitch == 2)
        {
            // The result is ignored because the pitch remark has already been played; silence from
            // the situation must not open the later choices.
            _SituationRemark(f);
            return;
        }
    }
    const int iSituation = _SituationRemark(f);
    if (iSituation != 0)
    {
        return;
    }
    if (_Say(_BatterRecordBank(f)) || _Say(_QuietInningBank(f)) || _Say(_EarlyRunsBank(f)))
    {
        return;
    }
    if (_iPitchOrLocationFirst == 0)
    {
        // The switch is flipped before the calls, so the order alternates even when neither of
        // them speaks. Both are tried either way; only the first turn changes.
        _iPitchOrLocationFirst = 1;
        if (_colorBaseHitLocation() || _colorBaseHitPitchType())
        {
            return;
        }
    }
    else
    {
        _iPitchOrLocationFirst = 0;
        if (_colorBaseHitPitchType() || _colorBaseHitLocation())
        {
            return;
        }
    }
    _colorBaseHit(f.eP);
}

// ---- The double and triple sections ----

void _DoubleSection(const _tFacts& f)
{
    if (_OneInFour() && _colorDouble(f.eP))
    {
        return;
    }
    if (f.iRunners == 0 && f.line.nRuns == 0 && f.iOuts >= 0 && f.iOuts <= 2)
    {
        // The outs guard keeps the sum within 8929 to 8931. The next number, 8932, starts a block
        // used for triples.
        _Say(8929 + f.iOuts);
        return;
    }
    if (f.iInning >= 4 && f.iInning <= 6 && f.iRunners == 0 && f.iOuts == 0 && f.line.nHits == 0 &&
        f.line.nRuns == 0)
    {
        const int d = f.iLead > 3 ? 3 : f.iLead;
        int iBank = 8909;
        switch (d)
        {
        case -2: iBank = 8910; break;
        case -1: iBank = 8911; break;
        case 0: iBank = 8912; break;
        case 1:
        case 2: iBank = 8913; break;
        case 3: iBank = 8914; break;
        default: break;
        }
        _Say(iBank);
        return;
    }
    if (f.iInning == 1 && f.iHalf == 0)
    {
        const GStats_tPlayerStatGatherInfo* pLine = _PitcherLine();
        if (pLine != nullptr && pLine->nFSTAT_PA == 1)
        {
            _Say(8908);
            return;
        }
    }
    // {left-handed, right-handed} by direction, in the order tested.
    int iLeft = 8903;
    // The names refer to the batter's hand, not to the field. 8903 remains for both hands when no
    // test matches, which includes a ball to centre that is not deep. A right-handed batter's
    // double to deep left gives 8891.
    int iRight = 8903;
    if (_DecideHitLeft())
    {
        iLeft = 8890, iRight = 8889;
    }
    else if (_DecideHitDeepLeft())
    {
        iLeft = 8892, iRight = 8891;
    }
    else if (_DecideHitLeftCenter() || _DecideHitDeepLeftCenter())
    {
        iLeft = 8894, iRight = 8893;
    }
    else if (_DecideHitDeepCenter())
    {
        iLeft = 8896, iRight = 8895;
    }
    else if (_DecideHitRightCenter() || _DecideHitDeepRightCenter())
    {
        iLeft = 8898, iRight = 8897;
    }
    else if (_DecideHitDeepRight())
    {
        iLeft = 8900, iRight = 8899;
    }
    else if (_DecideHitRight())
    {
        iLeft = 8902, iRight = 8901;
    }
    if (f.pBatter != nullptr)
    {
        _Say(f.bLeftHanded ? iLeft : iRight);
    }
}

// The park remark of a triple at the parks whose walls have something to say.
int _ParkBank()
{
    const Game_tSettings* pSettings = Game_game.psettings;
    // Without settings the park becomes -1 and falls to the default, so no park remark is made.
    const int iPark = pSettings != nullptr ? pSettings->iStadium : -1;
    switch (iPark)
    {
    case 4: return _DecideHitDeepRightCenter() ? 7427 : _kNoBank;
    case 8: return 7425;
    case 12: return _DecideHitDeepLeftCenter() ? 7426 : _kNoBank;
    case 26: return _DecideHitDeepRightCenter() ? 7423 : _kNoBank;
    default: return _kNoBank;
    }
}

void _TripleSection(const _tFacts& f)
{
    const int iPark = _ParkBank();
    // The bank is tested before the draw: in a park with nothing to say for this direction no
    // random number is used, and the triple goes on to the usual remarks.
    if (iPark != _kNoBank && _ThreeInTen())
    {
        _Say(iPark);
        return;
    }
    if (_OneInFour() && _colorBaseHit(f.eP))
    {
        return;
    }
    const int iLocation = Aud_tCommentary.iLastLandLocation;
    // Index 4 is the fallback, bank 8939 in both tables. The landing codes below add balls to the
    // two gaps that the direction tests did not place. A left-handed batter's triple to
    // right-centre has index 2 and gives 8937.
    int iDirection = 4;
    if (_DecideHitLeft() || _DecideHitDeepLeft())
    {
        iDirection = 0;
    }
    else if (_DecideHitLeftCenter() || _DecideHitDeepLeftCenter() || iLocation == GEvt_FP_8DA ||
             iLocation == GEvt_FP_8XDA)
    {
        iDirection = 1;
    }
    else if (_DecideHitRightCenter() || _DecideHitDeepRightCenter() || iLocation == GEvt_FP_8DB ||
             iLocation == GEvt_FP_8XDB)
    {
        iDirection = 2;
    }
    else if (_DecideHitRight() || _DecideHitDeepRight())
    {
        iDirection = 3;
    }
    constexpr int aiRighty[5] = {8940, 8941, 8942, 8943, 8939};
    constexpr int aiLefty[5] = {8935, 8936, 8937, 8938, 8939};
    if (f.pBatter != nullptr)
    {
        _Say(f.bLeftHanded ? aiLefty[iDirection] : aiRighty[iDirection]);
    }
}

// The score is now iRuns to nothing for the batting side, all of it on this play.
bool _AllTheRuns(const _tFacts& f)
{
    // Two runs in for 2-0 passes; two runs in for 3-0 does not, and neither does any score once
    // the fielding side has a run.
    return f.iRunsLast == f.iO && f.iD == 0;
}

// By inning: the first, the second, the third to sixth, the seventh or eighth, and the later
// ones by half.
int _ByInning(const _tFacts& f, int iFirst, int iSecond, int iMiddle, int iSeventhEighth,
              int iLateTop, int iLateBottom)
{
    // The upper bounds are tested in rising order, so each test relies on those before it. With
    // the one-run single's banks, the fifth inning gives 8857 and the bottom of the ninth 8860.
    if (f.iInning <= 1)
    {
        return iFirst;
    }
    if (f.iInning == 2)
    {
        return iSecond;
    }
    if (f.iInning <= 6)
    {
        return iMiddle;
    }
    if (f.iInning <= 8)
    {
        return iSeventhEighth;
    }
    return f.iHalf != 0 ? iLateBottom : iLateTop;
}

bool _Rally(int iBank)
{
    // A false flag or an empty bank gives false, and the caller goes on to its section.
    return _CommentaryGuru.bPotentialTwoOutRally && _Say(iBank);
}

// Returns 0 when the end-of-play comment has the floor or the play is not a listed hit, and 1 when
// the play was handled here, which does not promise that anything was heard.
int _colorBaseRunnerOnBase()
{
    const __CommentaryGuru& g = _CommentaryGuru;
    if (g.HitGuru.bCommentEndOfPlayComment)
    {
        return 0;
    }
    const _tFacts f = _Gather();
    if (g.HitGuru.bGroundRuleDouble)
    {
        _Say(_GroundRuleDoubleBank(f));
        return 1;
    }
    if (g.HitGuru.iLastHitType == GEvt_kHTBunt)
    {
        _Say(_BuntBank(f));
        // Ends here even if _BuntBank found nothing, so a bunt that brought in a run with men on
        // stays without a remark from this function.
        return 1;
    }
    if (_Openers(f))
    {
        return 1;
    }
    switch (f.eP)
    {
    case AudioComment_kPlayTypeSingle:
    // The three-run single has no score or rally remark of its own and shares the plain single's
    // path.
    case AudioComment_kPlayTypeSingle3RunScoring: _SingleSection(f, true); break;
    case AudioComment_kPlayTypeSingleRunScoring:
        if (_OneInFour() && _colorSinglePlayerSpecific(f.eP))
        {
            break;
        }
        if (f.iO == 1 && f.iD == 0)
        {
            // At 1-0 the run can only be the one just driven in. At any other score the rally is
            // tried first, then the runner who came home from first, then the ordinary single
            // remarks.
            _Say(_ByInning(f, 8855, 8856, 8857, 8858, 8859, 8860));
        }
        else if (!_Rally(8504) && !(_DecideRunnerOnFirstAdvancedHome() && _Say(8513)))
        {
            _SingleSection(f, true);
        }
        break;
    case AudioComment_kPlayTypeSingle2RunScoring:
        if (_OneInFour() && _colorSinglePlayerSpecific(f.eP))
        {
            break;
        }
        // Through the sixth, and in the top half later, one fixed bank answers. Only the bottom
        // half from the seventh on can reach the rally remark and the single section.
        if (f.iInning <= 6)
        {
            _Say(8861);
        }
        else if (f.iHalf == 0)
        {
            _Say(8862);
        }
        else if (!_Rally(8505))
        {
            _SingleSection(f, false);
        }
        break;
    case AudioComment_kPlayTypeDouble: _DoubleSection(f); break;
    case AudioComment_kPlayTypeDoubleRunScoring:
        if (_OneInFour() && _colorDouble(f.eP))
        {
            break;
        }
        if (_AllTheRuns(f))
        {
            // The second inning and the third to sixth share bank 8916 for this double.
            _Say(_ByInning(f, 8915, 8916, 8916, 8917, 8918, 8919));
        }
        else if (!_Rally(8506) && !(_DecideRunnerOnFirstAdvancedHome() && _Say(8514)))
        {
            _DoubleSection(f);
        }
        break;
    case AudioComment_kPlayTypeDouble2RunScoring:
        if (_OneInFour() && _colorDouble(f.eP))
        {
            break;
        }
        if (_AllTheRuns(f))
        {
            _Say(f.iInning < 7 ? 8920 : 8921);
        }
        else if (!_Rally(8507))
        {
            _DoubleSection(f);
        }
        break;
    case AudioComment_kPlayTypeDouble3RunScoring:
        if (_OneInFour() && _colorDouble(f.eP))
        {
            break;
        }
        if (_AllTheRuns(f))
        {
            _Say(8922);
        }
        else if (!_Rally(8508))
        {
            _DoubleSection(f);
        }
        break;
    case AudioComment_kPlayTypeTriple: _TripleSection(f); break;
    case AudioComment_kPlayTypeTripleRunScoring:
        // Triples use the same rally banks as doubles that drive in the same number of runs: 8506,
        // 8507 and 8508.
        if (!_Rally(8506))
        {
            _TripleSection(f);
        }
        break;
    case AudioComment_kPlayTypeTriple2RunScoring:
        if (!_Rally(8507))
        {
            _TripleSection(f);
        }
        break;
    case AudioComment_kPlayTypeTriple3RunScoring:
        // The player-specific remark is tried without a random draw here, unlike for singles and
        // doubles, so it comes first whenever it has something to say.
        if (_colorTriplePlayerSpecific(f.eP))
        {
            break;
        }
        if (f.iRunners == 0 && f.line.nRuns == 0 && f.iOuts >= 0 && f.iOuts <= 2)
        {
            _Say(8932 + f.iOuts);
        }
        else if (!_Rally(8508) && !(f.iRunners == 3 && _Say(8944)))
        {
            _TripleSection(f);
        }
        break;
    default: return 0;
    }
    return 1;
}

}  // namespace

// The one entry point visible outside the file. It drops the result, so callers cannot learn
// whether a remark was made.
void AudioComment_colorBaseRunnerOnBase()
{
    _colorBaseRunnerOnBase();
}
