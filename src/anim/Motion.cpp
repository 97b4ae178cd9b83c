/*
 * Picks an animation for a character, starts it through CharAnim_SetAnim, and answers questions
 * about animations from constant tables. A start by motion chooses from the motion's range: its
 * first animation, the next of a cycle or a random one, except that three pitching motions take
 * the defending pitcher's own. A start by animation skips that choice, and both end in one helper
 * that sets blend time and flags. The helper indexes the table unchecked, so both starts test the
 * id first. The batter's idle position is kept between calls.
 */
#include "src/anim/Motion.h"

#include "src/anim/CharAnim.h"
#include "src/anim/MotionTables.h"
#include "platform/kernel/Diag.h"
#include "src/game/Game.h"
#include "src/anim/Char.h"
#include "src/core/math/Vector.h"
#include "src/core/util/EventTypes.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Batter.h"
#include "src/game/CollBat.h"
#include "src/game/CollPlayfield.h"
#include "src/game/GEvt.h"
#include "src/game/Pitcher.h"
#include "src/game/Player.h"
#include "src/game/Team.h"

int16_t Motion_iBatterIdleAnim = 0;

namespace
{
// Pitching motions whose animation is the pitcher's own play at this speed unless it is the
// generic one.
constexpr float _kSignatureSpeed = 1.333f;

bool _AnimInTable(int iAnim)
{
    return iAnim >= 0 && iAnim < Motion_kAnims;
}

// Row of the animation, row 0 (with a diagnostic) for an id outside the table.
const _tAnimSpec& _AnimRow(int iAnim)
{
    // Negative ids fail the test as well, so the -1 answered by a refused start reads row 0 here.
    if (!_AnimInTable(iAnim))
    {
        DIAG("animation %d outside the table", iAnim);
        return _aanimspec[0];
    }
    return _aanimspec[iAnim];
}

const Pitcher_tPitcher* _DefensePitcher()
{
    static const Pitcher_tPitcher _pitcherNone = {};
    return Team_pteamDefense != nullptr ? &Team_pteamDefense->pitcher : &_pitcherNone;
}

// The group's first animation plus a random step that never reaches its last one.
Motion_eAnim _RandomWithoutLast(const _tMotionSpec& spec)
{
    // For a range of 10 to 13 the span is 3, so a non-negative random number leaves a remainder of
    // 0 to 2 and the result is 10 to 12. A range of one animation has span 0, which cannot be a
    // divisor, hence the early return.
    const int iSpan = spec.iLastAnim - spec.iFirstAnim;
    if (iSpan <= 0)
    {
        return spec.iFirstAnim;
    }
    const int iAnim = spec.iFirstAnim + Game_IntRand() % iSpan;
    return static_cast<Motion_eAnim>(iAnim > spec.iLastAnim ? spec.iFirstAnim : iAnim);
}

void _Start(int iAnim, bool bAtOnce, _CharAnim_tCharAnim* pcharanim, int boolMirror, float fSpeed)
{
    // The blend time belongs to the animation being started, not to the one it replaces.
    const float fBlend = bAtOnce ? 0.0f : _aanimspec[iAnim].fBlendTime;
    // The mirror flag takes the place of the own-flags word; the two are not combined.
    const uint32_t u32Flags = boolMirror != 0 ? MOTION_ANIMFLAGS_MIRRORED : MOTION_ANIMFLAGS_OWN;
    CharAnim_SetAnim(pcharanim, static_cast<Motion_eAnim>(iAnim), fBlend, u32Flags, fSpeed);
}

// Answers a copy of the row. Row 0 is the fallback, so a table needs at least one row.
template <typename Table>
auto _StyleRow(const Table& table, uint8_t uStyle, const char* pszTable)
{
    if (uStyle >= table.size())
    {
        DIAG("style %u outside %s (%zu rows)", uStyle, pszTable, table.size());
        return table[0];
    }
    return table[uStyle];
}
}  // namespace

Motion_eAnim Motion_StartMotion(Motion_eMotion a_iMotion, _CharAnim_tCharAnim* a_pcharanim,
                                int a_boolMirror, float a_fSpeed)
{
    // The bit must come off before the range check: 0x1005 means motion 5 without a blend. An id
    // of -1 also has the bit set and becomes -4097, which the check still refuses.
    const bool bAtOnce = (a_iMotion & Motion_kStartAtOnce) != 0;
    const int iMotion = a_iMotion & ~Motion_kStartAtOnce;
    if (iMotion < 0 || iMotion >= Motion_kMotions)
    {
        DIAG("motion %d outside the table: nothing started", iMotion);
        return Motion_kForceShortAnimEnum;
    }
    const _tMotionSpec& spec = _amotionspec[iMotion];
    float fSpeed = a_fSpeed;
    int iAnim = spec.iFirstAnim;
    switch (iMotion)
    {
    case Mot_motion_P_StretchWaitForSign:
        // The caller's speed is dropped for the pitcher's own motions: 1.0 for the generic
        // animation, 1.333 for another.
        iAnim = _DefensePitcher()->iStretchAnim;
        fSpeed = iAnim == Mot_anim_ps3quarter_s ? 1.0f : _kSignatureSpeed;
        break;
    case Mot_motion_P_WindupDelivery:
        iAnim = _DefensePitcher()->iWindupDeliveryAnim;
        fSpeed = iAnim == Mot_anim_pwovertop ? 1.0f : _kSignatureSpeed;
        break;
    case Mot_motion_P_StretchDelivery:
        // Every delivery from the stretch is the pitcher's own; none plays at the generic speed.
        iAnim = _DefensePitcher()->iStretchDeliveryAnim;
        fSpeed = _kSignatureSpeed;
        break;
    case Mot_motion_B_Idle:
        // All idle starts share this counter, and the zero left by initialisation may lie outside
        // the range, so it is pulled back to the first animation. With a range of 40 to 42,
        // successive starts play 40, 41, 42, 40.
        if (Motion_iBatterIdleAnim < spec.iFirstAnim || Motion_iBatterIdleAnim > spec.iLastAnim)
        {
            Motion_iBatterIdleAnim = spec.iFirstAnim;
        }
        iAnim = Motion_iBatterIdleAnim;
        ++Motion_iBatterIdleAnim;
        if (Motion_iBatterIdleAnim > spec.iLastAnim)
        {
            Motion_iBatterIdleAnim = spec.iFirstAnim;
        }
        break;
    case Mot_motion_BR_LeadoffMoves:
    case Mot_motion_F_CatcherIdle:
    case Mot_motion_P_Idle:
    case Mot_motion_P_StrikeoutReaction: iAnim = _RandomWithoutLast(spec); break;
    default: break;
    }
    // The pitcher's ids come from the pitcher record and not from the motion table, so the choice
    // is tested again before _Start indexes with it.
    if (!_AnimInTable(iAnim))
    {
        DIAG("motion %d chose animation %d outside the table: nothing started", iMotion, iAnim);
        return Motion_kForceShortAnimEnum;
    }
    _Start(iAnim, bAtOnce, a_pcharanim, a_boolMirror, fSpeed);
    return static_cast<Motion_eAnim>(iAnim);
}

// The caller's speed is passed on unchanged here, even for a pitching animation.
Motion_eMotion Motion_StartAnim(Motion_eAnim a_iAnim, _CharAnim_tCharAnim* a_pcharanim,
                                int a_boolMirror, float a_fSpeed)
{
    const bool bAtOnce = (a_iAnim & Motion_kStartAtOnce) != 0;
    const int iAnim = a_iAnim & ~Motion_kStartAtOnce;
    if (!_AnimInTable(iAnim))
    {
        DIAG("animation %d outside the table: nothing started", iAnim);
        return Motion_kForceShortMotionEnum;
    }
    _Start(iAnim, bAtOnce, a_pcharanim, a_boolMirror, a_fSpeed);
    return _aanimspec[iAnim].iMotion;
}

Motion_eAnim Motion_GetRandomAnim(Motion_eMotion eMotion)
{
    if (eMotion < 0 || eMotion >= Motion_kMotions)
    {
        DIAG("motion %d outside the table", eMotion);
        return Mot_anim_bindpose;
    }
    const _tMotionSpec& spec = _amotionspec[eMotion];
    // The added one makes the last animation reachable: 10 to 13 gives a count of 4 and offsets 0
    // to 3. The batter's idle cycle is not advanced.
    const int iCount = spec.iLastAnim - spec.iFirstAnim + 1;
    return static_cast<Motion_eAnim>(spec.iFirstAnim + Game_IntRand() % iCount);
}

Motion_eMotion Motion_GetMotion(Motion_eAnim eAnim)
{
    // The id is used as given, so one that still carries the start-at-once bit falls outside the
    // table and answers row 0.
    return _AnimRow(eAnim).iMotion;
}

float Motion_GetAnimBlendTime(Motion_eAnim eAnim)
{
    return _AnimRow(eAnim).fBlendTime;
}

Motion_enumBatAnim Motion_GetMatchingBatAnim(Motion_eAnim eAnim)
{
    return _AnimRow(eAnim).iBatAnim;
}

const char* Motion_GetAnimName(Motion_eAnim eAnim)
{
    return _AnimRow(eAnim & ~Motion_kStartAtOnce).strName;
}

const char* Motion_GetAnimNameBysiIndex(int iIndex)
{
    return _AnimRow(iIndex & ~Motion_kStartAtOnce).strName;
}

Motion_eAnim Motion_eAnimGetSigWindupAnim(uint8_t uStyle)
{
    return _StyleRow(_aanimSigWindup, uStyle, "the wind-up styles");
}

Motion_eAnim Motion_eAnimGetSigStretchAnim(uint8_t uStyle)
{
    return _StyleRow(_aanimSigStretch, uStyle, "the stretch styles");
}

Motion_eAnim Motion_eAnimGetSigStretchDeliveryAnim(uint8_t uStyle)
{
    return _StyleRow(_aanimSigStretchDelivery, uStyle, "the stretch-delivery styles");
}

Motion_eAnim Motion_eAnimGetSigReturnToMoundAnim(uint8_t uStyle)
{
    return _StyleRow(_aanimSigReturnToMound, uStyle, "the return-to-mound styles");
}

Motion_eAnim Motion_eAnimGetSigBattingAnim(uint8_t uStyle)
{
    // The crouch style sits in the same row, so both batting queries need the same style number
    // for animation and crouch to match.
    return _StyleRow(_aanimSigBatting, uStyle, "the batting styles").eAnim;
}

Batter_enumCrouchStyle Motion_eAnimGetSigBattingCrouchStyle(uint8_t uStyle)
{
    return _StyleRow(_aanimSigBatting, uStyle, "the batting styles").eCrouchStyle;
}
