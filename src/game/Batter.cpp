// The batter's record: set-up from the player record, the new at-bat, his side and spot in the
// box, the batting order, the pitch history and the attribute queries.

#include "src/game/Batter.h"

#include "src/anim/Char.h"
#include "src/anim/AnimationManager.h"
#include "src/core/util/Event.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/BaseRunner.h"
#include "src/game/BatterInternal.h"
#include "src/game/Game.h"
#include "src/game/StrikeZone.h"
#include "src/game/Team.h"
#include "src/shell/Hud.h"
#include "src/shell/Lineup.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsDB.h"

namespace
{
// His spot in the box and his facing there (radians), batting right; batting left is the mirror
// image across the line from home to second.
constexpr float _kBoxX = -1.4f;
// The line from home to second is x = y, so mirroring swaps the two coordinates: batting right he
// stands at (-1.4, 2.6), batting left at (2.6, -1.4).
constexpr float _kBoxY = 2.6f;
constexpr float _kBoxZ = -0.05f;
// The same mirror turns an angle a into 90 - a degrees, so -40 becomes 130. Change one facing and
// the other must follow.
constexpr float _kFacingRight = -0.6981317f;  // -40 degrees
constexpr float _kFacingLeft = 2.268928f;     // 130 degrees
constexpr float _kInBox = 0.1f;               // half the side of the square counted as in the box

constexpr int _kHistoryEntries = 9;
constexpr int _kMatrixCells = 25;

// The selector is a byte offset into four consecutive 4-byte floats, so 8 picks fBuntSac. An
// offset between fields, such as 6, gives 0. Reordering the struct means changing these cases too.
float _Attribute(const Batter_tAttributes& attributes, unsigned int iSize)
{
    switch (iSize)
    {
    case 0: return attributes.fContact;
    case 4: return attributes.fPower;
    case 8: return attributes.fBuntSac;
    case 12: return attributes.fBuntHit;
    default: return 0.0f;  // not a field of the record
    }
}

float _Clamp(float f, float lo, float hi)
{
    return f < lo ? lo : (f > hi ? hi : f);
}

// A ball's coordinate beyond the zone is pushed out to at least w, so the panel shows it clear of
// the zone's edge.
float _PushOut(float f, float w)
{
    // With w = 1.2, a coordinate of -1.05 becomes -1.2, while -1.5 is already farther out and
    // stays. Exactly -1 or 1 counts as inside and is returned unchanged.
    if (f < -1.0f)
    {
        return f < -w ? f : -w;
    }
    if (f > 1.0f)
    {
        return f > w ? f : w;
    }
    return f;
}
}  // namespace

// ---- Shared within the module ----

Player_tPlayer* _RoleBatter()
{
    // The record and the character are both checked here, so callers can use either after one null
    // test.
    Player_tPlayer* pplayer = Player_applayer[PLAYER_ROLE_BATTER];
    return pplayer != nullptr && pplayer->pbatter != nullptr && pplayer->pcharacter != nullptr
               ? pplayer
               : nullptr;
}

// An empty pitcher role, or a pitcher without a fielder record, counts as right-handed. The result
// refers into the batter's own record, so it follows later changes there.
const Batter_tAttributes& _AttributesVsPitcher(const Batter_tBatter* pbatter)
{
    const Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    const bool bLeftHandedPitcher =
        ppitcher != nullptr && ppitcher->pfielder != nullptr && ppitcher->pfielder->boolLeftHanded;
    return bLeftHandedPitcher ? pbatter->attributesVsLeftHandedPitcher
                              : pbatter->attributesVsRightHandedPitcher;
}

// The caller must supply a player with both a character and a batter record. Batting right, x must
// lie in -1.5 to -1.3 and y in 2.5 to 2.7, edges included; height is not tested.
bool _IsBatterInBox(const Player_tPlayer* pplayer)
{
    const Vector3_tVector& at = pplayer->pcharacter->vectorPosition;
    const bool bLeft = pplayer->pbatter->boolLeftHanded != 0;
    const float fX = bLeft ? _kBoxY : _kBoxX;
    const float fY = bLeft ? _kBoxX : _kBoxY;
    return at.fX >= fX - _kInBox && at.fX <= fX + _kInBox && at.fY >= fY - _kInBox &&
           at.fY <= fY + _kInBox;
}

// ---- The record ----

void Batter_Init(Player_tPlayer* pplayer)
{
    if (pplayer == nullptr || pplayer->pbatter == nullptr)
    {
        return;
    }
    // The record is wiped before anything is filled in, so pitch history, counters and flags start
    // at zero. Only fields that need another value are set below.
    Batter_tBatter* pbatter = pplayer->pbatter;
    *pbatter = Batter_tBatter{};
    Stats_tDBForm* pstats = pplayer->pstats;
    const char cBats = pstats != nullptr ? pstats->cGEN_BATS : 'R';
    // A player without a database record bats right. Any letter other than R or S is taken as
    // left-handed. This is the side he can bat from; boolLeftHanded is settled later against the
    // pitcher.
    pbatter->iHandedness = cBats == 'R'   ? PLAYER_HANDEDNESS_RIGHT
                           : cBats == 'S' ? PLAYER_HANDEDNESS_AMBIDEXTROUS
                                          : PLAYER_HANDEDNESS_LEFT;
    if (pstats != nullptr)
    {
        // The hand flag is 1 for the set faced against right-handed pitchers.
        for (int bRight = 0; bRight <= 1; ++bRight)
        {
            Batter_tAttributes& a = bRight ? pbatter->attributesVsRightHandedPitcher
                                           : pbatter->attributesVsLeftHandedPitcher;
            // Both sets stay at zero when there is no database record, since this loop is then
            // skipped.
            a.fContact = Stats_GetUnitHitAttr(pstats, Stats_kHitAttrType_Overall, bRight, 1, 1);
            a.fPower = Stats_GetUnitHitAttr(pstats, Stats_kHitAttrType_HRs, bRight, 1, 1);
            a.fBuntSac = Stats_GetUnitHitAttr(pstats, Stats_kHitAttrType_Bunt, bRight, 1, 1);
            a.fBuntHit = Stats_GetUnitHitAttr(pstats, Stats_kHitAttrType_BuntforHit, bRight, 1, 1);
        }
    }
    // A style outside the table (it comes from the record) is the default style.
    const int iStyle =
        pstats != nullptr ? int{pstats->s8STYLE_STANCE} : int{Batter_siganim_Default};
    // The range is checked before narrowing to unsigned: a style of -1 would otherwise turn into
    // 255 and be used as a table position.
    const uint8_t uStyle =
        iStyle >= 0 && iStyle < Batter_kSigAnims ? static_cast<uint8_t>(iStyle) : 0;
    pbatter->iWaggleAnim = Motion_eAnimGetSigBattingAnim(uStyle);
    pbatter->iCrouchStyle = Motion_eAnimGetSigBattingCrouchStyle(uStyle);
    pbatter->fStrikeZoneTop = PITCHER_ZONE_TOP_DEFAULT;
    pbatter->fStrikeZoneBottom = PITCHER_ZONE_BOTTOM_DEFAULT;
    pbatter->ehotzoneTarget = BATTER_HOTZONE_NONE;
    pbatter->eSwingType = BATTER_SWINGTYPE_CONTACT;
    AnimationManager_OpenDirFile();
    // The waggle animation must be chosen before this load, and the directory file has to be open
    // around it.
    AnimationManager_LoadAnim(pbatter->iWaggleAnim);
    AnimationManager_CloseDirFile();
    BaseRunner_tBaseRunner* prunner = pplayer->pbaserunner;
    if (prunner != nullptr)
    {
        // A leftover award would keep BaseRunner_BecomeBaseRunner from forcing him to first, so
        // the bases are set to none explicitly.
        prunner->eAwardedBase = BASE_NULL;
        prunner->eForcedBase = BASE_NULL;
        prunner->ePreviousBase = BASE_NULL;
        prunner->eDestinationBase = BASE_NULL;
        prunner->eRunTargetBase = BASE_NULL;
        prunner->eOnBase = BASE_NULL;
        prunner->eHeadingBase = BASE_NULL;
    }
}

// Settles the side for this at-bat. A switch hitter takes the side opposite the pitcher's throwing
// hand: left against a right-hander, right against a left-hander. With no pitcher he bats left,
// because the pitcher is then assumed right-handed.
void Batter_AjustForPitcher(Player_tPlayer* pplayer)
{
    if (pplayer == nullptr || pplayer->pbatter == nullptr)
    {
        return;
    }
    Batter_tBatter* pbatter = pplayer->pbatter;
    const Player_tPlayer* ppitcher = Player_applayer[PLAYER_ROLE_PITCHER];
    const bool bLeftHandedPitcher =
        ppitcher != nullptr && ppitcher->pfielder != nullptr && ppitcher->pfielder->boolLeftHanded;
    switch (pbatter->iHandedness)
    {
    case PLAYER_HANDEDNESS_RIGHT: pbatter->boolLeftHanded = 0; break;
    case PLAYER_HANDEDNESS_AMBIDEXTROUS:
        pbatter->boolLeftHanded = bLeftHandedPitcher ? 0 : 1;
        break;
    default: pbatter->boolLeftHanded = 1; break;
    }
}

// The order of steps matters. The player goes into the role table first, because the motion,
// repositioning and critique helpers take no player and look the batter up there. If the player,
// his record or his character is absent, nothing changes.
void Batter_NewAtBat(Player_tPlayer* pplayer)
{
    if (pplayer == nullptr || pplayer->pbatter == nullptr || pplayer->pcharacter == nullptr)
    {
        return;
    }
    Batter_tBatter* pbatter = pplayer->pbatter;
    pplayer->iRole = PLAYER_ROLE_BATTER;
    Player_applayer[PLAYER_ROLE_BATTER] = pplayer;
    // The draw instance keeps no per-at-bat render state yet, so there is nothing to clear.
    Char_ChangeState(pplayer->pcharacter, CHAR_STATE_STARTNEWPLAY);
    // The side must be known before the step-in motion and the repositioning, since both depend on
    // boolLeftHanded.
    Batter_AjustForPitcher(pplayer);
    _StartMotion(Mot_motion_B_StepIn);
    Game_game.iBalls = 0;
    Game_game.iStrikes = 0;
    pbatter->boolSwung = 0;
    pbatter->boolMadeContact = 0;
    pbatter->boolStruckOut = 0;
    // The old count is saved before it is cleared, so the history panel can show the last at-bat
    // until the first new pitch. The entries themselves are not erased, only overwritten from
    // index 0.
    pbatter->iPitchesLastAtBat = pbatter->iPitchesThisAtBat;
    pbatter->iPitchesThisAtBat = 0;
    Batter_RepositionBatter();
    // The pitch is judged against this batter's own zone heights, so the planes are set again for
    // each at-bat.
    Ball_SetStrikeZonePlanes(pbatter->fStrikeZoneTop, pbatter->fStrikeZoneBottom);
    BaseRunner_ResetState(pplayer, 1);
    // A player without a team is published as the visiting side, 0.
    const int32_t iHome = pplayer->pteam != nullptr ? (pplayer->pteam->boolHomeTeam & 0xFF) : 0;
    Event_Publish(EVENT_TYPE_play, iHome, pplayer->iPosition);
    Batter_ResetCritique();
    BaseRunner_ResetState(pplayer, 1);
    pplayer->pcharacter->body.mAccessoryData.fillPlayerData(pplayer);
}

void Batter_RepositionBatter()
{
    Player_tPlayer* pplayer = _RoleBatter();
    if (pplayer == nullptr)
    {
        return;
    }
    // The left-handed call passes the box constants in swapped order on purpose, which gives the
    // mirrored spot.
    if (pplayer->pbatter->boolLeftHanded)
    {
        Char_Reposition(pplayer->pcharacter, _kBoxY, _kBoxX, _kBoxZ, _kFacingLeft);
    }
    else
    {
        Char_Reposition(pplayer->pcharacter, _kBoxX, _kBoxY, _kBoxZ, _kFacingRight);
    }
}

// ---- The batting order ----

void Batter_NextBatter()
{
    // The order wraps after nine slots: 8 goes to 0. In the derby, or with no offense set, the
    // slot stays put.
    if (!Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) && Team_pteamOffense != nullptr)
    {
        Team_pteamOffense->iBatter = (Team_pteamOffense->iBatter + 1) % 9;
    }
}

void Batter_PreviousBatter()
{
    if (!Game_IsMode(PRDB_GAMEMODE_HOMERUNDERBY) && Team_pteamOffense != nullptr)
    {
        // Adding 8 is stepping back one modulo 9, so 0 goes to 8. Subtracting 1 would give -1 at
        // slot 0, because the C++ remainder keeps the sign.
        Team_pteamOffense->iBatter = (Team_pteamOffense->iBatter + 8) % 9;
    }
}

void Batter_StrikeOut()
{
    Player_tPlayer* pplayer = _RoleBatter();
    // Once out he is not put out again: several states act on the same third strike.
    if (pplayer == nullptr || (pplayer->pbaserunner != nullptr && pplayer->pbaserunner->boolOut))
    {
        return;
    }
    Player_Out(pplayer, PLAYER_OUTTYPE_STRIKE);
    Batter_NextBatter();
}

Player_tPlayer* Batter_GetOnDeckPlayer()
{
    Team_tTeam* poffense = Team_pteamOffense;
    if (poffense == nullptr)
    {
        return nullptr;
    }
    // Looks one slot ahead without moving the order: with iBatter at 8 the on-deck slot is 0.
    const int iSlot = (poffense->iBatter + 1) % 9;
    const int iPosition = Lineup_GetPositionFromBattingOrder(Team_Side(poffense), iSlot);
    // A slot with no usable position in the lineup yields null, so callers must test the result.
    if (iPosition < TEAM_POSITION_PITCHER || iPosition > TEAM_POSITION_DH)
    {
        return nullptr;
    }
    return Team_GetPositionPlayer(poffense, iPosition);
}

// ---- Queries ----

float Batter_GetAttribute(unsigned int iSize)
{
    const Player_tPlayer* pplayer = _RoleBatter();
    return pplayer != nullptr ? _Attribute(_AttributesVsPitcher(pplayer->pbatter), iSize) : 0.0f;
}

// Uses the present pitcher's hand for the next man too. Unlike the batter's query, this one does
// not need him to have a character.
float Batter_GetOnDeckAttribute(unsigned int iSize)
{
    const Player_tPlayer* pplayer = Batter_GetOnDeckPlayer();
    if (pplayer == nullptr || pplayer->pbatter == nullptr)
    {
        return 0.0f;
    }
    return _Attribute(_AttributesVsPitcher(pplayer->pbatter), iSize);
}

float Batter_GetDefaultBallSpeed()
{
    const Player_tPlayer* pplayer = _RoleBatter();
    const float fPower = pplayer != nullptr ? _AttributesVsPitcher(pplayer->pbatter).fPower : 0.0f;
    // A power of 0 gives 115, 0.5 gives 132.5 and 1 gives 150. With nobody batting the result is
    // 115.
    return 115.0f + 35.0f * fPower;
}

// ---- Pitch history and critique ----

void Batter_ShowPitchHistory()
{
    const Player_tPlayer* pplayer = _RoleBatter();
    if (pplayer == nullptr)
    {
        return;
    }
    const Batter_tBatter* pbatter = pplayer->pbatter;
    // Before the first pitch of an at-bat the count is 0, so the last at-bat's count is used; its
    // entries are still in the array then.
    const int iPitches =
        pbatter->iPitchesThisAtBat != 0 ? pbatter->iPitchesThisAtBat : pbatter->iPitchesLastAtBat;
    Hud_Show_HotZone(iPitches, pbatter->apitchhistory);
}

void Batter_ResetCritique()
{
    Player_tPlayer* pplayer = _RoleBatter();
    if (pplayer == nullptr)
    {
        return;
    }
    Batter_tSwingCritique& c = pplayer->pbatter->swingcritique;
    // Only the flags are cleared. The swing target, radius and ball position in the critique keep
    // their values, to be read only when a flag says so.
    c.boolTooEarly = c.boolTooLate = c.boolTooLow = c.boolTooHigh = 0;
    c.boolTooInside = c.boolTooOutside = c.boolWayTooHigh = c.boolWayTooLow = 0;
    c.boolShowSwingTarget = 0;
}

// Reads the pitch from the game ball and the swing from the record, so it has to run before either
// is reset for the next pitch. It keeps two records: the list of this at-bat, and a matrix that
// lasts across at-bats.
void Batter_AddToPitchHistory(int bHasBeenHit)
{
    Player_tPlayer* pplayer = _RoleBatter();
    if (pplayer == nullptr)
    {
        return;
    }
    Batter_tBatter* pbatter = pplayer->pbatter;
    const Vector2_structVector location = Ball_ballGame.vectorPitchLocation;
    const bool bStrike = Ball_ballGame.boolStrike != 0;
    // After nine entries the count stops at 9 and further pitches are left off the list, but they
    // still reach the matrix below.
    if (pbatter->iPitchesThisAtBat >= 0 && pbatter->iPitchesThisAtBat < _kHistoryEntries)
    {
        Batter_tPitchHistory& entry = pbatter->apitchhistory[pbatter->iPitchesThisAtBat];
        entry.vectorPitchLocation = location;
        // The swing is tested before the call, so any pitch he swung at gets the swinging type,
        // even one outside the zone, and its location stays exact.
        if (pbatter->boolSwung)
        {
            entry.iType = BATTER_PITCHHISTORY_SWINGING_STRIKE;
        }
        else if (bStrike)
        {
            entry.iType = BATTER_PITCHHISTORY_CALLED_STRIKE;
            // A called strike is drawn no farther out than 1.05, so 1.2 is stored as 1.05 and
            // agrees with the call.
            entry.vectorPitchLocation.fX = _Clamp(location.fX, -1.05f, 1.05f);
            entry.vectorPitchLocation.fY = _Clamp(location.fY, -1.05f, 1.05f);
        }
        else
        {
            entry.iType = BATTER_PITCHHISTORY_BALL;
            // A single random margin serves both axes. An axis already inside the zone keeps its
            // value, so a pitch that missed only high moves only in height.
            const float w = 1.1f + 0.2f * Game_FloatRand();
            entry.vectorPitchLocation.fX = _PushOut(location.fX, w);
            entry.vectorPitchLocation.fY = _PushOut(location.fY, w);
        }
        ++pbatter->iPitchesThisAtBat;
    }
    // The cell comes from the true location, not from the one adjusted for display. A location
    // without a cell changes neither the matrix nor its count.
    const int iCell = Pitcher_ConvertToPitchLocation2D(&location);
    if (iCell < 0 || iCell >= _kMatrixCells)
    {
        return;
    }
    if (bHasBeenHit)
    {
        pbatter->fPitchHistoryMatrix[iCell] += 1.0f;
        ++pbatter->iPitchesInHistory;
    }
    else if (bStrike || pbatter->boolSwung)
    {
        // A pitch taken for a ball changes nothing. One ball put in play and one miss in the same
        // cell sum to 0 but count as two pitches in the history.
        pbatter->fPitchHistoryMatrix[iCell] -= 1.0f;
        ++pbatter->iPitchesInHistory;
    }
}
