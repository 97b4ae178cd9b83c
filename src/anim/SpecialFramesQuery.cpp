/*
 * Answers timing questions about a resident animation without starting it. Both queries look up
 * the entry through one helper, which reports a missing animation, and both turn that failure into
 * -1.
 */
#include "platform/kernel/Diag.h"
#include "src/anim/AnimData.h"
#include "src/anim/AnimationTitle.h"
#include "src/anim/SpecialFrames.h"

namespace
{

// The animation's unmirrored entry in the body list, or null with a diagnostic naming the query.
_ANIMDATA* _Resident(Motion_eAnim a_eAnim, const char* pszWhat)
{
    _ANIMDATA* p = AnimData_pGetAnimDataFromList(&AnimationTitle_pAnimDataBodyList,
                                                 static_cast<int>(a_eAnim), 0);
    if (p == nullptr)
    {
        DIAG("%s of animation %d: not resident", pszWhat, static_cast<int>(a_eAnim));
    }
    return p;
}

}  // namespace

float SpecialFrames_f32MotionQueryGetTimeToSpecialFrame(Motion_eAnim a_eAnim, int a_iSpecialFrame)
{
    // Checked before the table is read: index 35 would otherwise pick up the closing 0 as an id.
    if (a_iSpecialFrame < 0 || a_iSpecialFrame >= SpecialFrames_MAX_SPECIAL_FRAMES)
    {
        DIAG("time to special frame %d of animation %d: no such special frame", a_iSpecialFrame,
             static_cast<int>(a_eAnim));
        return -1.0f;
    }
    _ANIMDATA* p = _Resident(a_eAnim, "time to a special frame");
    if (p == nullptr || !AnimData_UseUncompressedAnimData(p))
    {
        return -1.0f;
    }
    const float f = AnimData_f32SpecialFrameGetTimeToSpecialFrame(
        p, SpecialFrames_au32SpecialFramesHashes[a_iSpecialFrame]);
    // Pairs with the successful AnimData_UseUncompressedAnimData above. The time is already copied
    // into f, so nothing reads the data after this user is given back.
    AnimData_DecrementUserCount(p);
    return f;
}

float SpecialFrames_f32MotionQueryGetLengthSeconds(Motion_eAnim a_eAnim)
{
    const _ANIMDATA* p = _Resident(a_eAnim, "length");
    return p != nullptr ? p->length : -1.0f;
}
