/*
 * Fills the dugouts by copying the team and stats pointers of free roster players onto separate
 * bench participants; the roster players themselves are not changed. Bench_Init resets the
 * participants and turns two pairs of stadium markers into bench lines, and must run before
 * Bench_AssignPlayers, which skips slots that are still null. Bench_AssignPlayers empties both
 * sides, then picks players in roster order and stands each on his seat. Who is free is read from
 * Player_applayer at that moment, so the seating goes stale once roles on the field change.
 */
#include "src/game/Bench.h"

#include <array>
#include <cmath>

#include "src/anim/Char.h"
#include "src/core/math/Trig.h"
#include "src/game/CollPlayfield.h"
#include "src/game/Game.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/stats/StatsDB.h"

Player_tPlayer* Bench_applayer[BENCH_PLAYERS] = {};
_tBenchSpec _benchspecHome = {};
_tBenchSpec _benchspecAway = {};

namespace
{
constexpr int _kSeats = BENCH_PLAYERS / 2;

// The bench participants and their characters live as long as the game's.
Player_tPlayer _aplayerBench[BENCH_PLAYERS];
Char_tCharacter _acharacterBench[BENCH_PLAYERS];

// Seats are filled in this order, so a short roster leaves the last entries empty first. A
// negative y lies on the side that angleFacing points to: the last seat is four feet in front of
// the line.
constexpr std::array<_tPlayerSpec, _kSeats> _aplayerspecOffense = {{
    {{4.5f, 0.0f}, Mot_anim_fdugoutidle_00},
    {{8.5f, 0.0f}, Mot_anim_fdugoutidle_00},
    {{16.5f, 0.0f}, Mot_anim_fdugoutidle_00},
    {{31.0f, 0.0f}, Mot_anim_fdugoutidle_00},
    {{34.0f, 0.0f}, Mot_anim_fdugoutidle_00},
    {{22.0f, -4.0f}, Mot_anim_fsadjustcap},
}};
constexpr std::array<_tPlayerSpec, _kSeats> _aplayerspecDefense = {{
    {{3.0f, 0.0f}, Mot_anim_fdugoutidle_00},
    {{10.0f, 0.0f}, Mot_anim_fdugoutidle_00},
    {{26.0f, 0.0f}, Mot_anim_fdugoutidle_00},
    {{28.5f, 0.0f}, Mot_anim_fdugoutidle_00},
    {{34.5f, 0.0f}, Mot_anim_fdugoutidle_00},
    {{17.0f, -4.0f}, Mot_anim_fsadjustcap},
}};

bool _IsFree(const Player_tPlayer* pplayer)
{
    for (const Player_tPlayer* prole : Player_applayer)
    {
        if (prole == pplayer)
        {
            return false;
        }
    }
    return true;
}

// A player without stats counts as a non-pitcher and is therefore eligible in the first pass.
bool _IsPitcher(const Player_tPlayer* pplayer)
{
    return pplayer->pstats != nullptr && pplayer->pstats->s8GEN_POSITION == 1;
}

// Rotates the seat offset by the bench's angle and adds it to the left end. With the left end at
// (10, 50), an angle of pi/2 and a scale of 1, seat (22, -4) lands at (14, 72). Only x is scaled,
// and the height is the left end's for each seat.
void _Seat(Player_tPlayer* pbench, const Player_tPlayer* pchosen, const _tPlayerSpec& seat,
           const _tBenchSpec& spec)
{
    pbench->pteam = pchosen->pteam;
    pbench->pstats = pchosen->pstats;
    const float a = spec.angleSpacing;
    const float u = seat.vectorPosition.fX * spec.fWidthScale;
    const float v = seat.vectorPosition.fY;
    const Vector3_tVector position = {
        spec.vectorLeftEnd.fX + std::cos(a) * u - std::sin(a) * v,
        spec.vectorLeftEnd.fY + std::sin(a) * u + std::cos(a) * v,
        spec.vectorLeftEnd.fZ,
    };
    Char_tCharacter* pcharacter = pbench->pcharacter;
    Char_InitPosition(pcharacter, &position);
    Char_AdjustDirection(pcharacter, spec.angleFacing);
    Char_ChangeState(pcharacter, CHAR_STATE_DUGOUT);
    Char_StartAnim(pcharacter, seat.eAnim);
    pcharacter->body.mAccessoryData.assignBench(pbench, pcharacter->body.mHeadData);
}

// Seats up to six free players of the side on slots iFirst.., non-pitchers first; one pass over
// the pitchers at most, so a short roster leaves seats empty.
void _SeatSide(Team_tTeam* pteam, int iFirst, const std::array<_tPlayerSpec, _kSeats>& seats)
{
    if (pteam == nullptr)
    {
        return;
    }
    // The bench line follows home or away, while iFirst follows batting or fielding, so slots 0-5
    // can lie on either bench.
    const _tBenchSpec& spec = pteam == Team_pteamHome ? _benchspecHome : _benchspecAway;
    const int iRosterSize =
        pteam->iRosterSize < TEAM_ROSTER_MAX ? pteam->iRosterSize : TEAM_ROSTER_MAX;
    bool boolPitchers = false;
    // iNext carries over from seat to seat, so no roster entry is used twice within a pass. With
    // four free non-pitchers and five free pitchers, seats 0-3 take the former; at seat 4 the scan
    // restarts and takes the first two pitchers.
    int iNext = 0;
    for (int iSeat = 0; iSeat < _kSeats; ++iSeat)
    {
        const Player_tPlayer* pchosen = nullptr;
        while (pchosen == nullptr)
        {
            if (iNext >= iRosterSize)
            {
                if (boolPitchers)
                {
                    return;
                }
                boolPitchers = true;
                iNext = 0;
                continue;
            }
            const Player_tPlayer* pcandidate = pteam->applayerRoster[iNext++];
            if (pcandidate != nullptr && _IsFree(pcandidate) &&
                _IsPitcher(pcandidate) == boolPitchers)
            {
                pchosen = pcandidate;
            }
        }
        Player_tPlayer* pbench = Bench_applayer[iFirst + iSeat];
        if (pbench != nullptr)
        {
            _Seat(pbench, pchosen, seats[iSeat], spec);
        }
    }
}
}  // namespace

void _Bench_SetSpec(_tBenchSpec* pspec, const Vector3_tVector* pleft, const Vector3_tVector* pright)
{
    pspec->vectorLeftEnd = *pleft;
    pspec->vectorRightEnd = *pright;
    // Only the length of the span is used, so its sign does not matter. Ends 50 feet apart give a
    // scale of 1.25; 20 feet would give 0.5 and is held at 0.625.
    const Vector3_tVector span = Vector3_Sub(*pleft, *pright);
    pspec->fWidth = Vector3_Length(&span);
    const float fScale = pspec->fWidth / 40.0f;
    pspec->fWidthScale = fScale < 0.625f ? 0.625f : (fScale > 1.5f ? 1.5f : fScale);
    pspec->angleSpacing = std::atan2(pright->fY - pleft->fY, pright->fX - pleft->fX);
    // The difference can be negative: a spacing angle of 0 gives -pi/2, which becomes 3 pi/2.
    pspec->angleFacing = Trig_NormalizeUnsignedAngle(pspec->angleSpacing - 1.5707964f);
}

void Bench_Init()
{
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        // Clears pointers left by an earlier game in another mode.
        for (Player_tPlayer*& pbench : Bench_applayer)
        {
            pbench = nullptr;
        }
        return;
    }
    for (int i = 0; i < BENCH_PLAYERS; ++i)
    {
        _aplayerBench[i] = Player_tPlayer{};
        _acharacterBench[i] = Char_tCharacter{};
        Bench_applayer[i] = &_aplayerBench[i];
        Player_Init(&_aplayerBench[i], CHAR_TYPE_BENCH, nullptr, 0, nullptr, &_acharacterBench[i]);
    }
    _Bench_SetSpec(&_benchspecHome,
                   CollPlayfield_GetStadiumMarker(COLLPLAYFIELD_STADIUMMARKER_BENCH_HOMELEFT),
                   CollPlayfield_GetStadiumMarker(COLLPLAYFIELD_STADIUMMARKER_BENCH_HOMERIGHT));
    _Bench_SetSpec(&_benchspecAway,
                   CollPlayfield_GetStadiumMarker(COLLPLAYFIELD_STADIUMMARKER_BENCH_AWAYLEFT),
                   CollPlayfield_GetStadiumMarker(COLLPLAYFIELD_STADIUMMARKER_BENCH_AWAYRIGHT));
}

void Bench_AssignPlayers(Team_tTeam* poffense, Team_tTeam* pdefense)
{
    if (Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY))
    {
        return;
    }
    for (Player_tPlayer* pbench : Bench_applayer)
    {
        if (pbench == nullptr)
        {
            continue;
        }
        // Both sides are emptied before either is seated, so a slot that finds no player this time
        // keeps nobody from the last seating.
        pbench->pteam = nullptr;
        pbench->pstats = nullptr;
        Char_ChangeState(pbench->pcharacter, CHAR_STATE_NULL);
        pbench->pcharacter->boolDraw = 0;
    }
    _SeatSide(poffense, 0, _aplayerspecOffense);
    _SeatSide(pdefense, _kSeats, _aplayerspecDefense);
}
