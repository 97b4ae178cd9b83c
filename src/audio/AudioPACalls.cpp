// What the ballpark says and plays: the welcome, the first pitch, the batters' introductions and
// walk-up music, the organ, the fillers, the stands and the plate umpire's calls. Lists heard in
// turn keep their place for the whole run.

#include <algorithm>

#include "src/audio/AudioComment.h"
#include "src/audio/AudioEventSounds.h"
#include "src/audio/AudioPA.h"
#include "src/audio/AudioPAGuru.h"
#include "src/audio/AudioPATables.h"
#include "src/game/Game.h"
#include "src/game/GEvt.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/season/Franchise.h"
#include "src/season/Season.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsTeamDB.h"

namespace
{

// Decides which clip suits the moment from the inning, the outs, the runners, the batter's records
// and chance, then hands its index to the two play operations. Clips of one kind lie in
// consecutive runs, so most choices are a first index plus an offset, and the offset comes from a
// turn counter, a shuffle or a club or inning number. The counters in _PATurns outlive a game,
// while the stands' flags in _PAGuru are reset by Aud_PACrowdBatterReset and must be reset for
// each batter. A batter's introduction depends on order: the opening is requested before the name.
constexpr int kWelcomeFirstClip = 3683;
constexpr int kClubs = 33;
// Innings 1 to 21 use 3749 to 3769 in the top half and 3770 to 3790 in the bottom half, just short
// of the next-batter openings at 3791.
constexpr int kLeadOffTopFirstClip = 3749;
constexpr int kLeadOffBottomFirstClip = 3770;
constexpr int kLeadOffLastInning = 20;  // k = inning - 1, clamped: every extra inning after
constexpr int kNextBatterFirstClip = 3791;
constexpr int kNextBatterClips = 3;
// The fillers run from 3924 to 3937.
constexpr int kFillerFirstClip = 3924;
constexpr int kFillerClips = 14;
constexpr int kSeventhInningClip = 8790;
constexpr int kSeventhInning = 7;

// Indexed by strikes less one; each pair alternates, beginning with its left-hand clip.
constexpr int kStrikeClips[3][2] = {{3997, 3996}, {4010, 4009}, {4039, 4038}};
constexpr int kBallFirstClips[3] = {4056, 4065, 4091};  // balls two, three, four; three each
constexpr int kBallClips = 3;
constexpr int kOutFirstClip = 4094;
constexpr int kOutClips = 10;
constexpr int kSafeFirstClip = 4115;
constexpr int kSafeClips = 9;
constexpr int kFoulFirstClip = 4143;
constexpr int kFoulClips = 8;

// One chance in six and in two of the standard library's generator (0..2147483647).
constexpr int kOneInSix = 357913942;
constexpr int kOneInTwo = 1073741824;
constexpr int kBuntHitType = 0;

// Answers the current place and steps past it, wrapping at iCount: with 14 clips, 13 is followed
// by 0. The stored turn must already lie in 0 to iCount - 1, so counters that start at -1 need
// their random draw first.
int _Next(int* piTurn, int iCount)
{
    const int i = *piTurn;
    *piTurn = (i + 1) % iCount;
    return i;
}

// A three-clip counter of the stands: c + 0, 1, 2 in turn from a random start.
int _NextOfThree(int* piTurn)
{
    if (*piTurn < 0)
    {
        *piTurn = _AudioRand() % 3;
    }
    return _Next(piTurn, 3);
}

bool _Bottom()
{
    return Game_game.iHalfInning != 0;
}

bool _Home(const Player_tPlayer* pPlayer)
{
    return pPlayer->pteam == Team_pteamHome;
}

// A player the league's records do not name: created, generated, or of a fictional league.
bool _Unnamed(const Stats_tDBForm* pStats)
{
    // The null test has to stay first, as the others read the record.
    return pStats == nullptr || pStats->cIS_BUILD_A_PLAYER_SLOT == 'Y' ||
           pStats->s8GEN_IS_GENERATED_PLAYER != 0 || Season_IsFictionalLeague();
}

// The binary search needs _as16PANumberPlayers in ascending order; an id added out of place could
// be missed.
bool _ByNumber(const Stats_tDBForm* pStats)
{
    return _Unnamed(pStats) ||
           std::binary_search(_as16PANumberPlayers.begin(), _as16PANumberPlayers.end(),
                              pStats->s16GENERAL_ID);
}

// The player's copied name record of his side's list, or null outside the roster's 25.
AudioComment_tPlayerSpecificFixed* _NameRecord(const Player_tPlayer* pPlayer)
{
    // The roster id indexes the list directly, so it is bounded before use.
    if (pPlayer->iRosterID < 0 || pPlayer->iRosterID >= AUDIOCOMMENT_TEAM_NAMES)
    {
        return nullptr;
    }
    AudioComment_tPlayerSpecificFixed* aList =
        _Home(pPlayer) ? AudioComment_GetHomeTeamNameList() : AudioComment_GetAwayTeamNameList();
    return aList != nullptr ? &aList[pPlayer->iRosterID] : nullptr;
}

// The batting side's line for the current inning only, not the game. With no side at bat it is all
// zeros, which callers read as no runs and no plate appearances.
GStats_tInningStats _BattingLine()
{
    GStats_tInningStats line{};
    if (Team_pteamOffense != nullptr)
    {
        const GEvt_tSide eSide = Team_pteamOffense->boolHomeTeam ? GEvt_HomeTeam : GEvt_VisitTeam;
        GStats_GetLineScore(&line, GStats_GetTeamStatsPtr(eSide), Game_game.iInning);
    }
    return line;
}

int _HomeClubIndex()
{
    const Stats_tTeamDBForm* pTeam = Stats_TeamDB_GetTeam(Preg_ShellGameSettings.nHomeTeamInx);
    return pTeam != nullptr ? pTeam->s8INDEX : -1;
}

// The first-pitch clip of a season or franchise game by its local time; -1 for none.
int _SeasonFirstPitchClip()
{
    const Season_tDate* pDate = Season_GetGameDate();
    if (pDate == nullptr)
    {
        return -1;
    }
    const int iTime = pDate->iTime24;
    for (int r = 0; r < AUDIOPA_GAME_TIME_RANGES; ++r)
    {
        const _PAGameTimeRange& range = _SeasonGameTimeRanges[size_t(r)];
        if (range.cStartHour == -1)
        {
            break;
        }
        // Hours and minutes are joined as on a 24-hour clock, so 19:05 becomes 1905 and compares
        // directly with iTime24. Both ends count as inside, and the first matching range wins.
        if (range.cStartHour * 100 + range.cStartMinute <= iTime &&
            iTime <= range.cEndHour * 100 + range.cEndMinute)
        {
            return range.iComments[_AudioRand() % 3];
        }
    }
    return -1;
}

// The home batter's key-batter remark (cleared once used), or -1.
int _KeyBatterClip(const Player_tPlayer* pBatter, AudioComment_tPlayerSpecificFixed* pRecord)
{
    // Remarks are tried in order: first at-bat, then a home run if he has hit one in this game,
    // then a good performance. The first and last are cleared when used; the home run remark is
    // kept and can be heard again.
    int iClip = pRecord->getCommentIndex(epsKeyBattersFirstAtBat);
    if (iClip != -1)
    {
        pRecord->clearCommentIndex(epsKeyBattersFirstAtBat);
        return iClip;
    }
    // The statistics are looked up on the home side, so this may only be called for a home batter;
    // Aud_PACrowdBatterIntro does so in the bottom half.
    const GStats_tPlayerStatGatherInfo* pLine =
        pBatter->pstats != nullptr ? GStats_GetPlayerGameStats(GEvt_HomeTeam, pBatter->pstats)
                                   : nullptr;
    if (pLine != nullptr && pLine->nSTAT_HR > 0)
    {
        iClip = pRecord->getCommentIndex(epsHomeRunFromKeyBatter);
        if (iClip != -1)
        {
            return iClip;
        }
    }
    iClip = pRecord->getCommentIndex(epsKeyBatterPerformanceGood);
    if (iClip != -1)
    {
        pRecord->clearCommentIndex(epsKeyBatterPerformanceGood);
    }
    return iClip;
}

void _ParkChatter()
{
    const int i = _PAGuru.iCurrentStadiumComment;
    // The index is checked before the list is read. It is -1 in a park without chatter and 6 once
    // all entries are used, and both keep the stands quiet.
    if (_AudioRand() >= kOneInTwo || i < 0 || i >= AUDIOPA_STADIUM_CHATTER ||
        _PAGuru.aiStadiumComments[i] == -1)
    {
        return;
    }
    _playIndexPA(AUDIOPA_CHATTER, _PAGuru.aiStadiumComments[i], _kCrowd);
    // Each remark is heard once a game: the entry is struck out and the place moves on to the
    // next.
    _PAGuru.aiStadiumComments[i] = -1;
    _PAGuru.iCurrentStadiumComment = i + 1;
}

void _PlayOrgan(int iClip, _PAUsageType eType)
{
    // A fade leaves the voice nearly silent: the next tune plays at the organ's own volume.
    Audio_VoiceSetVolume(_PAGuru.pOrganVoice, _AudioPA_OrganVolume());
    _playIndexPA(AUDIOPA_ORGAN, iClip, eType);
}

}  // namespace

AudioPA_tTurns _PATurns{};

int _PABatterNameClip(const Player_tPlayer* pBatter)
{
    const Stats_tDBForm* pStats = pBatter->pstats;
    int iClip = -1;
    // A batter without a record counts as unnamed and goes straight to the number below.
    if (!_ByNumber(pStats))
    {
        if (const AudioComment_tPlayerSpecificFixed* pRecord = _NameRecord(pBatter))
        {
            // The name record holds separate clips for a home batter and a visitor.
            iClip = pRecord->getCommentIndex(_Home(pBatter) ? epsPANameHI : epsPAName);
        }
    }
    if (iClip == -1)
    {
        const int iNumber = pStats != nullptr ? _u8CharArrayToInt(pStats->aGEN_NUMBER,
                                                                  int(sizeof pStats->aGEN_NUMBER))
                                              : 0;
        // The table is shifted by one, so number 27 is entry 28. The parsed number is never
        // negative, and a missing record gives number 0, entry 1.
        iClip = _tHighNumbers[size_t(iNumber + 1)];
    }
    return iClip;
}

void Aud_PAStartOfFirst()
{
    const int iHome = _HomeClubIndex();
    // An unknown club gives -1 and no welcome; clubs 0 to 32 map to clips 3683 to 3715.
    if (iHome >= 0 && iHome < kClubs)
    {
        _playIndexPA(AUDIOPA_ANNOUNCER, kWelcomeFirstClip + iHome, _kStartOfGamePA);
    }
}

void Aud_PAFirstPitch()
{
    // Balls and strikes adding up to 1, with no plate appearance yet in the top of the first, mean
    // that exactly one pitch has been counted. The flag stops a second announcement in the same
    // game.
    if (Game_game.iInning != 1 || _Bottom() || _PAGuru.bFirstPitchPlayed ||
        _BattingLine().nPA != 0 || Game_game.iBalls + Game_game.iStrikes != 1)
    {
        return;
    }
    int iClip = -1;
    if (Franchise_IsFranchiseMode() || Season_GetCurrentSeason() != nullptr)
    {
        iClip = _SeasonFirstPitchClip();
    }
    else if (Preg_ShellGameSettings.iGameConditions == 1)
    {
        iClip = iExhibitionNightGames[size_t(_AudioRand()) % iExhibitionNightGames.size()];
    }
    else
    {
        iClip = iExhibitionDayGames[size_t(_AudioRand()) % iExhibitionDayGames.size()];
    }
    // The flag goes up only when a clip was chosen; a season game whose time fits no range leaves
    // it down.
    if (iClip >= 0)
    {
        _playIndexPA(AUDIOPA_ANNOUNCER, iClip, _kCrowd);
        _PAGuru.bFirstPitchPlayed = 1;
    }
}

void Aud_PABatterIntro(Player_tPlayer* pBatter)
{
    if (pBatter == nullptr)
    {
        return;
    }
    const int iName = _PABatterNameClip(pBatter);
    int iOpening = 0;
    // Runs are tested as well because a lead-off home run also leaves no outs and empty bases, yet
    // the next batter is no longer leading off.
    if (_DecideRunnersOnBase() == 0 && Game_game.iOuts == 0 && _BattingLine().nRuns == 0)
    {
        // The bottom of the third gives k = 2 and clip 3772; inning 25 is held at k = 20.
        const int k = std::clamp(Game_game.iInning - 1, 0, kLeadOffLastInning);
        iOpening = (_Bottom() ? kLeadOffBottomFirstClip : kLeadOffTopFirstClip) + k;
    }
    else
    {
        iOpening = kNextBatterFirstClip + _Next(&_PATurns.iNextBatter, kNextBatterClips);
    }
    // The opening must be asked for first. While it plays the name waits in the queue, and it is
    // let through only if the last usage noted is an opening.
    _playIndexPA(AUDIOPA_ANNOUNCER, iOpening, _kBatterIntroStart);
    _playIndexPA(AUDIOPA_ANNOUNCER, iName, _kBatterIntroName);
    Aud_structVoice* pOrgan = _PAGuru.pOrganVoice;
    // Walk-up music gives way to an organ tune still being heard.
    if (_Bottom() && !(pOrgan != nullptr && pOrgan->eStatus == VOICE_STATUS_PLAYING))
    {
        const int iTune = CModuloCounter_Draw(&cmodHomePlayerMusic);
        _playIndexPA(AUDIOPA_MUSIC, int(uiHomePlayerMusicClips[size_t(iTune)]), _kBatterIntroName);
    }
}

void Aud_PADecideOrgan()
{
    Aud_structVoice* pOrgan = _PAGuru.pOrganVoice;
    // The running tune starts to fade whether or not a new one is chosen below.
    if (pOrgan != nullptr && pOrgan->eStatus == VOICE_STATUS_PLAYING)
    {
        _PAGuru.bFadeOrgan = 1;
    }
    // No tune for a batter with no outs and empty bases, nor in the top half. The chance is drawn
    // last, so it uses up a random number only when the rest allows a tune.
    if ((Game_game.iOuts == 0 && _DecideRunnersOnBase() == 0) || !_Bottom() ||
        _AudioRand() >= kOneInSix)
    {
        return;
    }
    const int iTune = CModuloCounter_Draw(&cmodOrganPlayer);
    // The fade has to be called off, or the next updates would go on lowering the new tune.
    _PAGuru.bFadeOrgan = 0;
    _PlayOrgan(int(uiOrganPlayerClips[size_t(iTune)]), _kUpToBatOrgan);
}

void Aud_PADecideInningOrgan()
{
    if (Game_game.iInning == kSeventhInning)
    {
        _PlayOrgan(kSeventhInningClip, _kBetweenInningOrgan);
    }
    else if (_AudioRand() < kOneInTwo)
    {
        // A tune is drawn only once the chance has passed, so silent breaks do not use up the
        // shuffle.
        const int iTune = CModuloCounter_Draw(&cmodOrganInning);
        _PlayOrgan(int(uiOrganInningClips[size_t(iTune)]), _kBetweenInningOrgan);
    }
}

void Aud_PADelay()
{
    // Only the first filler of the run picks a random place; later ones go on from there, from
    // game to game. The turn moves on even when the announcer's queue is full and the request is
    // lost.
    if (_PATurns.iFiller < 0)
    {
        _PATurns.iFiller = _AudioRand() % kFillerClips;
    }
    _playIndexPA(AUDIOPA_ANNOUNCER, kFillerFirstClip + _Next(&_PATurns.iFiller, kFillerClips),
                 _kIdle);
}

void Aud_PACrowdBatterReset()
{
    _PAGuru.bAudioPABatterCommented = 0;
    _PAGuru.uiPitchCountInAtBat = 0;
    const int r = _AudioRand() % 100;
    unsigned uPitch = 0;
    // The table is cumulative: the first entry above r wins. If it began 40, 70, a draw of 55
    // would pass the first and stop at index 1. The last index takes whatever is left, so the loop
    // cannot run off the end.
    while (uPitch + 1 < u16PitchHeckleProbDistribution.size() &&
           r >= u16PitchHeckleProbDistribution[uPitch])
    {
        ++uPitch;
    }
    _PAGuru.uiPitchToHeckle = uPitch;
}

void Aud_PACrowdBatterIntro()
{
    // Counted before the test, so the first pitch of the at-bat compares as 1.
    _PAGuru.uiPitchCountInAtBat += 1;
    Player_tPlayer* pBatter = Player_applayer[PLAYER_ROLE_BATTER];
    if (pBatter == nullptr || _Unnamed(pBatter->pstats) ||
        _PAGuru.uiPitchCountInAtBat < _PAGuru.uiPitchToHeckle)
    {
        return;
    }
    // Flips on each pitch from the chosen one onward, even after the stands have spoken, so which
    // kind of remark the next batter gets depends on how long this at-bat lasts.
    _PATurns.bStandsToggle = !_PATurns.bStandsToggle;
    if (_PAGuru.bAudioPABatterCommented)
    {
        return;
    }
    AudioComment_tPlayerSpecificFixed* pRecord = _NameRecord(pBatter);
    // For a home batter the toggle chooses between his own remark and the park's chatter; for a
    // visitor it chooses between a taunt and silence.
    if (_Bottom() && _PATurns.bStandsToggle)
    {
        const int iClip = pRecord != nullptr ? _KeyBatterClip(pBatter, pRecord) : -1;
        if (iClip != -1)
        {
            _playIndexPA(AUDIOPA_CHATTER, iClip + _NextOfThree(&_PATurns.iKeyBatterClip), _kCrowd);
        }
    }
    else if (_Bottom())
    {
        _ParkChatter();
    }
    else if (_PATurns.bStandsToggle)
    {
        const int iClip =
            pRecord != nullptr ? int(pRecord->getCommentIndex(epsTauntAwayKeyBatter)) : -1;
        if (iClip != -1)
        {
            _playIndexPA(AUDIOPA_CHATTER, iClip + _NextOfThree(&_PATurns.iTauntClip), _kCrowd);
        }
    }
    // Set even when no clip was found: the stands get one try for each batter.
    _PAGuru.bAudioPABatterCommented = 1;
}

void Aud_PACrowdStrike() {}

void Aud_UmpStrike(int iStrikes)
{
    // The count becomes an array index, so anything outside 1 to 3 is turned away first.
    if (iStrikes < 1 || iStrikes > 3)
    {
        return;
    }
    const int i = iStrikes - 1;
    _playIndexDelayedPA(AUDIOPA_UMPIRE, kStrikeClips[i][_Next(&_PATurns.aiStrike[i], 2)], 0.0f,
                        _kUmp);
}

void Aud_UmpBall(int iBalls)
{
    // Ball one has no call; balls two to four become indexes 0 to 2.
    if (iBalls < 2 || iBalls > 4)
    {
        return;
    }
    const int i = iBalls - 2;
    _playIndexDelayedPA(AUDIOPA_UMPIRE, kBallFirstClips[i] + _Next(&_PATurns.aiBall[i], kBallClips),
                        0.0f, _kUmp);
}

void Aud_UmpOut()
{
    _playIndexPA(AUDIOPA_UMPIRE, kOutFirstClip + _Next(&_PATurns.iOut, kOutClips), _kUmp);
}

void Aud_UmpFoul()
{
    // A bunt fouled off for the third strike puts the batter out, so the out call replaces the
    // foul call. The strike count must already include this pitch.
    if (Game_game.iStrikes == 3 && AudioComment_getLastHitType() == kBuntHitType)
    {
        Aud_UmpOut();
        return;
    }
    _playIndexPA(AUDIOPA_UMPIRE, kFoulFirstClip + _Next(&_PATurns.iFoul, kFoulClips), _kUmp);
}

void Aud_UmpSafe()
{
    _playIndexDelayedPA(AUDIOPA_UMPIRE, kSafeFirstClip + _Next(&_PATurns.iSafe, kSafeClips), 0.0f,
                        _kUmp);
}
