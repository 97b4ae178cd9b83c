/*
 * Compares each listed character's joint rotations and heading with those stored from the last
 * picture and records turns beyond the limit as pops. All state sits in _scan: CpuGamePoses_Start
 * clears it, CpuGamePoses_SceneCut raises a flag, and the next CpuGamePoses_Frame uses that flag
 * up through _CameraCut. Each frame compares first and stores afterwards, so a skipped comparison
 * still leaves a base for the next picture. The results can be read at any point of a scan.
 */
#include "src/shell/CpuGamePoses.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "src/anim/Char.h"
#include "src/anim/PlayerSkeleton.h"
#include "src/render/GameCam.h"

namespace
{

constexpr float _kRadToDeg = 57.2957795f;
constexpr float _kPlacedFeet = 3.0f;     // a jump this far in a frame is a placement
constexpr float _kCameraCutFeet = 5.0f;  // an eye or look-at jump this far is a cut
constexpr int _kJoints = PLAYERSKELETON_NUM_NODES;

struct _tSeen
{
    bool bValid = false;
    int32_t iFrame = -1;
    int32_t iAnim = -1;
    float fDirection = 0.0f;
    float afPos[3] = {};
    std::array<std::array<float, 4>, _kJoints> aq{};
};

struct _tScan
{
    // Indexed by place in the character list, so an entry follows the slot rather than the
    // character in it.
    std::array<_tSeen, CHAR_MAX_CHARACTERS> aseen;
    bool bCamera = false;
    bool bSceneCut = false;  // a cut-scene played since the last picture
    float afFrom[3] = {}, afAt[3] = {};
    int32_t iPops = 0;
    CpuGamePoses_tPop worst;
    std::array<CpuGamePoses_tPop, CPUGAMEPOSES_KEPT> akept{};
};
_tScan _scan;

float _Distance(const float* a, const Vector3_tVector& b)
{
    const float dx = a[0] - b.fX, dy = a[1] - b.fY, dz = a[2] - b.fZ;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// True when the broadcast camera jumped this frame.
bool _CameraCut()
{
    const Camera_tCamera& c = _gamecam.camera;
    const bool bCut = !_scan.bCamera || _scan.bSceneCut || _gamecam.boolAbruptStateChange != 0 ||
                      _Distance(_scan.afFrom, c.vectorFrom) > _kCameraCutFeet ||
                      _Distance(_scan.afAt, c.vectorAt) > _kCameraCutFeet;
    // Stored on a cut as well, so the next frame is measured from the new view and one jump counts
    // as one cut.
    _scan.afFrom[0] = c.vectorFrom.fX;
    _scan.afFrom[1] = c.vectorFrom.fY;
    _scan.afFrom[2] = c.vectorFrom.fZ;
    _scan.afAt[0] = c.vectorAt.fX;
    _scan.afAt[1] = c.vectorAt.fY;
    _scan.afAt[2] = c.vectorAt.fZ;
    _scan.bCamera = true;
    _scan.bSceneCut = false;
    return bCut;
}

void _Pop(int32_t iFrame, int32_t i, const Char_tCharacter* p, const _tSeen& seen, int32_t iJoint,
          float fDegrees)
{
    // seen still holds the earlier animation here, because the frame loop overwrites it only after
    // comparing.
    const CpuGamePoses_tPop pop = {iFrame,    i,        static_cast<int32_t>(p->eType),
                                   iJoint,    fDegrees, static_cast<int32_t>(p->eAnim),
                                   seen.iAnim};
    if (_scan.iPops < CPUGAMEPOSES_KEPT)
    {
        _scan.akept[static_cast<size_t>(_scan.iPops)] = pop;
    }
    // Counts on past the kept ones, so the total may exceed CPUGAMEPOSES_KEPT.
    ++_scan.iPops;
    if (fDegrees > _scan.worst.fDegrees)
    {
        _scan.worst = pop;
    }
}

}  // namespace

float CpuGamePoses_Degrees(const float* pq0, const float* pq1)
{
    // A quaternion and its negative are the same rotation, hence the absolute value. A product of
    // 0.9659 gives an arc cosine of 15 degrees, doubled to a turn of 30.
    const float d =
        std::fabs(pq0[0] * pq1[0] + pq0[1] * pq1[1] + pq0[2] * pq1[2] + pq0[3] * pq1[3]);
    // Rounding can lift the product of two unit quaternions just above 1, where acos would return
    // NaN.
    return 2.0f * std::acos(std::min(1.0f, d)) * _kRadToDeg;
}

void CpuGamePoses_Start()
{
    _scan = _tScan{};
}

void CpuGamePoses_SceneCut()
{
    _scan.bSceneCut = true;
}

void CpuGamePoses_Frame(int32_t iGameFrame)
{
    // Called once, before the loop: it uses up the cut flag and replaces the stored view, so a
    // second call would report no cut.
    const bool bCut = _CameraCut();
    const int32_t n = std::min<int32_t>(Char_characterlist.iCharacters, CHAR_MAX_CHARACTERS);
    for (int32_t i = 0; i < n; ++i)
    {
        _tSeen& seen = _scan.aseen[static_cast<size_t>(i)];
        const Char_tCharacter* p = Char_characterlist.apcharacter[i];
        const tPose* ppose = p != nullptr ? p->body.anim.animseq.pPose : nullptr;
        // A character hidden or out of the last picture (his pose is then not evaluated) starts
        // again with his next picture.
        if (p == nullptr || p->iState == CHAR_STATE_NULL || p->boolDraw == 0 ||
            p->body.anim.drawSkin.bVisible == 0 || ppose == nullptr ||
            ppose->pTransformData == nullptr || ppose->u32_num_nodes < _kJoints)
        {
            // The stored pose is now stale; the next visible picture only sets a new base.
            seen.bValid = false;
            continue;
        }
        // Compared with the last picture (a drawn frame spans one or two game frames): a
        // character left out of a picture starts again.
        const bool bCompare = seen.bValid && iGameFrame - seen.iFrame >= 1 &&
                              iGameFrame - seen.iFrame <= CPUGAMEPOSES_PICTURE_FRAMES && !bCut &&
                              _Distance(seen.afPos, p->vectorPosition) <= _kPlacedFeet;
        if (bCompare)
        {
            // Headings are in radians and wrap: from 350 to 10 degrees the difference is 340, and
            // the smaller way round is 20.
            float fTurn = std::fabs(p->fDirection - seen.fDirection) * _kRadToDeg;
            fTurn = std::fmod(fTurn, 360.0f);
            fTurn = std::min(fTurn, 360.0f - fTurn);
            if (fTurn > CPUGAMEPOSES_MAX_DEGREES)
            {
                _Pop(iGameFrame, i, p, seen, -1, fTurn);
            }
            // The joints below the placement node, each in its parent.
            for (int j = 1; j < _kJoints; ++j)
            {
                const Vector4_structVector& q = ppose->pTransformData[j].quat;
                const float aq[4] = {q.fX, q.fY, q.fZ, q.fW};
                const float fDegrees =
                    CpuGamePoses_Degrees(aq, seen.aq[static_cast<size_t>(j)].data());
                if (fDegrees > CPUGAMEPOSES_MAX_DEGREES)
                {
                    _Pop(iGameFrame, i, p, seen, j, fDegrees);
                }
            }
        }
        // Reached after a cut or a placement too, so the new pose becomes the base.
        seen.bValid = true;
        seen.iFrame = iGameFrame;
        seen.iAnim = static_cast<int32_t>(p->eAnim);
        seen.fDirection = p->fDirection;
        seen.afPos[0] = p->vectorPosition.fX;
        seen.afPos[1] = p->vectorPosition.fY;
        seen.afPos[2] = p->vectorPosition.fZ;
        for (int j = 0; j < _kJoints; ++j)
        {
            const Vector4_structVector& q = ppose->pTransformData[j].quat;
            seen.aq[static_cast<size_t>(j)] = {q.fX, q.fY, q.fZ, q.fW};
        }
    }
}

int32_t CpuGamePoses_Pops(CpuGamePoses_tPop* pworst)
{
    if (pworst != nullptr)
    {
        *pworst = _scan.worst;
    }
    return _scan.iPops;
}

bool CpuGamePoses_Pop(int32_t i, CpuGamePoses_tPop* ppop)
{
    if (i < 0 || i >= std::min(_scan.iPops, CPUGAMEPOSES_KEPT))
    {
        return false;
    }
    *ppop = _scan.akept[static_cast<size_t>(i)];
    return true;
}
