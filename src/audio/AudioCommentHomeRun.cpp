// Home runs: the landing call as the ball leaves the park (unless the hit call already called it
// gone), and one colour remark when the home-run replay starts: the batter's own remark or his
// home-run count in this game, else one of four themes (the inning and score, where it landed,
// the count, the pitch) taken in a rotating order so that home runs in a row are told apart.

#include <algorithm>
#include <cmath>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/game/Ball.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/GStats.h"

namespace
{

constexpr AudioComment_enumCommentType kColour = AudioComment_kHomeRunColor;
constexpr float _kDegreesPerRadian = 57.29578f;

// The park with two remarks of its own on a drive into its right-field corner.
constexpr int _kCornerPark = 26;
constexpr float _kLongDriveFeet = 450.0f;

int _Say(int iBank)
{
    return _playColor(iBank, kColour, 0.0f);
}

GEvt_tSide _Side(const Team_tTeam* pTeam)
{
    return pTeam != nullptr && pTeam->boolHomeTeam ? GEvt_HomeTeam : GEvt_VisitTeam;
}

// The batting side by the half inning (the top is the visitors').
GEvt_tSide _Batting()
{
    return Game_game.iHalfInning != 0 ? GEvt_HomeTeam : GEvt_VisitTeam;
}

AudioComment_tPlayerSpecificFixed* _NameRecord(const Player_tPlayer* pBatter)
{
    if (pBatter == nullptr || pBatter->iRosterID < 0 ||
        pBatter->iRosterID >= AUDIOCOMMENT_TEAM_NAMES)
    {
        return nullptr;
    }
    if (pBatter->pteam != nullptr && pBatter->pteam == Team_pteamAway)
    {
        return &_CommentaryGuru.aAwayNameList[pBatter->iRosterID];
    }
    if (pBatter->pteam != nullptr && pBatter->pteam == Team_pteamHome)
    {
        return &_CommentaryGuru.aHomeNameList[pBatter->iRosterID];
    }
    return nullptr;
}

int _colorHomeRunPlayerSpecific()
{
    Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pBatter == nullptr || !_DecideCanPlayPlayerSpecific(pBatter))
    {
        return 0;
    }
    AudioComment_tPlayerSpecificFixed* pRecord = _NameRecord(pBatter);
    const int iClip = pRecord != nullptr ? pRecord->getCommentIndex(epsHomeRun) : -1;
    if (iClip == -1)
    {
        return 0;
    }
    // Heard once a game.
    pRecord->clearCommentIndex(epsHomeRun);
    _playIndex(iClip, kColour, 0.0f);
    return 1;
}

int _colorHomeRunBatterStats()
{
    const Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pBatter == nullptr || pBatter->pstats == nullptr)
    {
        return 0;
    }
    const GStats_tPlayerStatGatherInfo* pRecord =
        GStats_GetPlayerGameStats(_Side(pBatter->pteam), pBatter->pstats);
    if (pRecord == nullptr)
    {
        return 0;
    }
    // This one is not on his line yet.
    const int iThisOne = pRecord->nSTAT_HR + 1;
    return iThisOne >= 2 && iThisOne <= 5 ? _Say(7328 + iThisOne - 2) : 0;
}

int _colorHomeRunInning()
{
    const GEvt_tSide eBatting = _Batting();
    const GEvt_tSide eFielding = eBatting == GEvt_HomeTeam ? GEvt_VisitTeam : GEvt_HomeTeam;
    // The runs before this home run's: the score is not updated yet.
    const int O = GStats_GetTheScore(eBatting);
    const int D = GStats_GetTheScore(eFielding);
    const bool bTop = Game_game.iHalfInning == 0;
    const int iInning = Game_game.iInning;
    int iBank = 0;
    if (iInning == 1)
    {
        GStats_tInningStats line{};
        GStats_GetLineScore(&line, GStats_GetTeamStatsPtr(eBatting), iInning);
        if (line.nPA == 0 && bTop)
        {
            iBank = 7281;
        }
        else if (D + 1 < O)
        {
            iBank = 7282;
        }
        else if (!bTop && D >= 1 && D < O)
        {
            iBank = 7286;
        }
        else if (O == D)
        {
            iBank = 7287;
        }
        else if (O < D)
        {
            iBank = 7288;
        }
    }
    else if (iInning >= 2 && iInning <= 6)
    {
        iBank = D + 1 < O ? 7289 : D < O ? 7290 : O == D ? 7291 : 7292;
    }
    else if (iInning == 7 || iInning == 8)
    {
        // A big lead late draws no remark.
        iBank = D + 1 < O ? 0 : D < O ? 7294 : O == D ? 7295 : 7299;
    }
    else if (iInning == 9)
    {
        iBank = D < O && !bTop      ? 7303
                : D + 1 < O && bTop ? 7300
                : D < O             ? 7301
                : O == D            ? 7302
                                    : 7304;
    }
    else
    {
        iBank = D < O && !bTop      ? 7308
                : D + 1 < O && bTop ? 7305
                : D < O             ? 7306
                : O == D            ? 7307
                                    : 7312;
    }
    return iBank != 0 ? _Say(iBank) : 0;
}

int _colorHomeRunLocation()
{
    const Ball_tPathEvent& land = Ball_PathData.tEvents[BALL_PATHEVENT_LAND];
    if (land.iValid == 0)
    {
        return 0;
    }
    const Vector3_tVector& p = land.vectorBallPosition;
    const float d = std::sqrt(p.fX * p.fX + p.fY * p.fY + p.fZ * p.fZ);
    if (!(d > 0.0f) || !std::isfinite(d))
    {
        return 0;
    }
    // Degrees from the right-field line (0) round to the left-field line (90).
    int a = int(std::asin(std::clamp(p.fY / d, -1.0f, 1.0f)) * _kDegreesPerRadian);
    if (p.fX < 0.0f)
    {
        a = 180 - a;
    }
    const Game_tSettings* pSettings = Game_game.psettings;
    if (pSettings != nullptr && pSettings->iStadium == _kCornerPark && _AudioRand() % 10 < 4)
    {
        if (d > 350.0f && d < 400.0f && a >= 1 && a <= 4)
        {
            return _Say(7422);
        }
        if (d > 350.0f && d < 400.0f && a >= 5 && a <= 9)
        {
            return _Say(7424);
        }
        return 0;
    }
    if (!(d >= _kLongDriveFeet))
    {
        return 0;
    }
    const int iBank = a > 80   ? 7227
                      : a > 67 ? 7228
                      : a > 55 ? 7229
                      : a > 35 ? 7230
                      : a > 23 ? 7231
                      : a > 10 ? 7235
                               : 7236;
    return _Say(iBank);
}

int _colorHomeRunCount()
{
    struct Count
    {
        int iBalls, iStrikes, iBank;
    };
    static constexpr Count kCounts[] = {{3, 2, 7203}, {3, 1, 7202}, {3, 0, 7201},
                                        {1, 2, 7200}, {0, 2, 7199}, {0, 0, 7198}};
    for (const Count& c : kCounts)
    {
        if (Game_game.iBalls == c.iBalls && Game_game.iStrikes == c.iStrikes)
        {
            return _Say(c.iBank);
        }
    }
    return 0;
}

int _colorHomeRunPitchType()
{
    // By GEvt_enumPitchType 0..8.
    static constexpr int kBanks[9] = {7215, 7204, 7205, 7211, 7206, 7213, 7210, 7214, 7212};
    const int iType = Aud_tCommentary.iLastPitchType;
    return iType >= 0 && iType < 9 ? _Say(kBanks[iType]) : 0;
}

int _ColorTheme(_tHomeRunSequenceEnum eTheme)
{
    switch (eTheme)
    {
    case _kColor_HomeRunInning: return _colorHomeRunInning();
    case _kColor_HomeRunLocation: return _colorHomeRunLocation();
    case _kColor_HomeRunCount: return _colorHomeRunCount();
    case _kColor_HomeRunType: return _colorHomeRunPitchType();
    default: return 0;
    }
}

}  // namespace

void Aud_CommentaryHR()
{
    if (_CommentaryGuru.bDefiniteHomeRunPbpSaid)
    {
        return;
    }
    int iBank = 1186;
    switch (Aud_tCommentary.iLastLandLocation)
    {
    case GEvt_FP_9LHOB:
    case GEvt_FP_9LHMB: iBank = 1198; break;
    case GEvt_FP_7LHA:
    case GEvt_FP_7LHOA:
    case GEvt_FP_7LHMA: iBank = 1184; break;
    default: break;
    }
    _playBank(iBank, AudioComment_kHomeRun, 0.0f);
}

int AudioCommment_ColorHomeRun()
{
    __CommentaryGuru& g = _CommentaryGuru;
    int iSaid = _colorHomeRunPlayerSpecific();
    if (iSaid == 0)
    {
        iSaid = _colorHomeRunBatterStats();
    }
    // The theme turns over even when the batter's own remark was made.
    AudioComment_StartHomeRunSequence();
    if (iSaid != 0)
    {
        return 1;
    }
    int iTheme = g.eCurrentHomeRunSequence;
    if (iTheme < 0 || iTheme >= _kColor_HomeSequenceNum)
    {
        iTheme = _kColor_HomeRunInning;
    }
    for (int iTry = 0; iTry < _kColor_HomeSequenceNum; ++iTry)
    {
        g.eCurrentHomeRunSequence = _tHomeRunSequenceEnum(iTheme);
        if (_ColorTheme(g.eCurrentHomeRunSequence))
        {
            return 1;
        }
        // A theme that had nothing to say stays free for a later home run.
        g.abHomeRunSequenceBuckets[iTheme] = 0;
        iTheme = (iTheme + 1) % _kColor_HomeSequenceNum;
    }
    g.eCurrentHomeRunSequence = _tHomeRunSequenceEnum(iTheme);
    return 0;
}
