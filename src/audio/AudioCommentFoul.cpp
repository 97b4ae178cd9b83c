// The foul-ball call: a drive that just misses the pole, a foul roller, or by the foul sequence
// (stepped once per foul ball so that fouls in a row are described differently) a call by where
// and how far the ball goes, whether it comes down in the stands, its type and its height.

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentHit.h"
#include "src/render/GameCam.h"

namespace
{

// The bound is exclusive for the low call: a height of 60 takes the low pop-fly bank, 61 already
// takes the high one.
constexpr int _kHighPopFeet = 61;
constexpr int _kBankNearThePole = 916;
// The two clip numbers go to _playIndex; the bank numbers around them go through _Say to
// _playBank, so the two kinds must not be swapped.
constexpr int _kClipFoulRoller = 3800;
constexpr int _kClipSouvenir = 3798;
constexpr int _kBankLongFoul3B = 1244;
constexpr int _kBankLongFoul1B = 1245;

bool _InStands()
{
    return GameCam_IsBallHitInFoulStands() != 0;
}

void _Say(int iBank)
{
    _playBank(iBank, AudioComment_kHitComment, 0.0f);
}

// Both limits are exclusive: -45 still counts as the first-base side and 160 as the third-base
// side, while -46 or 161 is back toward the screen.
bool _TowardBackstop(float fAngle)
{
    return fAngle < -45.0f || fAngle > 160.0f;
}

// The direction tables: the backstop band first, then by distance band, third-base side before
// first-base side; an angle from 0 to 90 in a distance band says nothing.
int _FoulDirection(AudioComment_eFoulTable eTable)
{
    const AudioComment_HitGuruType& h = _CommentaryGuru.HitGuru;
    const float fAngle = h.iLastHitAngle;
    const float fDistance = h.fLastHitDistance;
    int iColumn = -1;
    if (_TowardBackstop(fAngle))
    {
        iColumn = AudioComment_kFoulBackstop;
    }
    else
    {
        // Exact limits fall to the nearer band: 300 feet gives band 1 and 200 feet gives band 2.
        const int iBand = fDistance > 300.0f ? 0 : fDistance > 200.0f ? 1 : 2;
        if (fAngle > 90.0f)
        {
            // Each band takes two columns, so a ball at 120 degrees and 250 feet lands on
            // AudioComment_kFoulFar3B + 2. The column constants must keep this far-to-near order,
            // with the sides alternating.
            iColumn = AudioComment_kFoulFar3B + 2 * iBand;
        }
        else if (fAngle < 0.0f)
        {
            iColumn = AudioComment_kFoulFar1B + 2 * iBand;
        }
    }
    if (iColumn < 0)
    {
        return 0;
    }
    const int iBank = AudioComment_aFoulBanks[size_t(eTable)][_InStands() ? 1 : 0][size_t(iColumn)];
    // A zero entry marks a combination without a bank. Returning 0 tells _pbpHitFoulHit that
    // nothing was said, which lets its caller try the long-foul call.
    if (iBank == 0)
    {
        return 0;
    }
    _Say(iBank);
    return 1;
}

int _pbpHitLinerFoul()
{
    return _FoulDirection(AudioComment_kFoulLiner);
}

int _pbpHitFoulLongPopFly()
{
    return _FoulDirection(AudioComment_kFoulLongPop);
}

int _pbpHitFoulLongPopFlyHigh()
{
    return _FoulDirection(AudioComment_kFoulLongHighPop);
}

// The close pop-fly tables speak only for a ball back toward the backstop.
int _ClosePop(int a_iHitLocation, bool bHigh)
{
    if (!_TowardBackstop(_CommentaryGuru.HitGuru.iLastHitAngle))
    {
        return 0;
    }
    // A location outside the field positions is replaced by GEvt_FP_NULL before it becomes a table
    // index.
    const int iLocation = a_iHitLocation >= 0 && a_iHitLocation < GEvt_FP_NUM_FIELDPOSITIONS
                              ? a_iHitLocation
                              : GEvt_FP_NULL;
    const AudioComment_tClosePopBanks& banks = AudioComment_aClosePopBanks[size_t(iLocation)];
    _Say(bHigh ? banks.iHigh : banks.iLow);
    return 1;
}

int _pbpHitFoulhitPopFly(int a_iHitLocation)
{
    return _ClosePop(a_iHitLocation, false);
}

int _pbpHitFoulHitPopFlyHigh(int a_iHitLocation)
{
    return _ClosePop(a_iHitLocation, true);
}

int _pbpHitFoulLong(int*, int a_iHitLocation, int a_iBallHigh)
{
    const AudioComment_HitGuruType& h = _CommentaryGuru.HitGuru;
    // Exactly 350 feet still goes by hit type; only a longer ball gets the plain call by side.
    if (h.fLastHitDistance <= 350.0f)
    {
        switch (h.iLastHitType)
        {
        case GEvt_kHTGrounder: return _pbpHitGrounder(a_iHitLocation);
        case GEvt_kHTLiner: return _pbpHitLinerFoul();
        case GEvt_kHTPopFly:
        case GEvt_kHTFlyball:
            return a_iBallHigh < _kHighPopFeet ? _pbpHitFoulLongPopFly()
                                               : _pbpHitFoulLongPopFlyHigh();
        default: return 0;
        }
    }
    if (h.iLastHitAngle > 90.0f)
    {
        _Say(_kBankLongFoul3B);
        return 1;
    }
    if (h.iLastHitAngle < 0.0f)
    {
        _Say(_kBankLongFoul1B);
        return 1;
    }
    return 0;
}

int _pbpHitFoulHit(int*, int a_iHitLocation, int a_iBallHigh)
{
    int iSaid = 0;
    switch (_CommentaryGuru.HitGuru.iLastHitType)
    {
    case GEvt_kHTLiner: iSaid = _pbpHitLinerFoul(); break;
    case GEvt_kHTPopFly:
    case GEvt_kHTFlyball:
        iSaid = a_iBallHigh < _kHighPopFeet ? _pbpHitFoulhitPopFly(a_iHitLocation)
                                            : _pbpHitFoulHitPopFlyHigh(a_iHitLocation);
        break;
    default: break;
    }
    // The state changes only when a call was made. A pop fly at 120 degrees gets nothing from
    // _ClosePop, so the state stays as it was and 0 is returned.
    if (iSaid)
    {
        _CommentaryGuru.eState = AudioComment_kStateFoulHit;
    }
    return iSaid;
}

}  // namespace

void AudioComment_pbpHitFoul(int* anParameter, int a_iHitLocation, int a_iBallHigh)
{
    // This runs ahead of the early returns, so near misses and rollers pass through it too. The
    // switch below reads the sequence through a reference, after this call.
    AudioComment_StartFoulSequence();
    const AudioComment_HitGuruType& h = _CommentaryGuru.HitGuru;
    const float fAngle = h.iLastHitAngle;
    // The foul lines lie at 0 and 90 degrees, and both count here: 360 feet at 91 degrees is a
    // near miss, at 93 degrees it goes on to the sequence.
    if (h.fLastHitDistance >= 350.0f &&
        ((fAngle >= -2.0f && fAngle <= 0.0f) || (fAngle >= 90.0f && fAngle <= 92.0f)))
    {
        _Say(_kBankNearThePole);
        return;
    }
    if (h.iLastHitType == GEvt_kHTGrounder)
    {
        _playIndex(_kClipFoulRoller, AudioComment_kHitComment, 0.0f);
        return;
    }
    switch (h.eCurrentFoulSequence)
    {
    case FoulSeq_kLong: _pbpHitFoulLong(anParameter, a_iHitLocation, a_iBallHigh); break;
    case FoulSeq_kShort:
        // Only a ball in the stands ends here; any other short foul is called as a hit foul.
        if (_InStands())
        {
            _playIndex(_kClipSouvenir, AudioComment_kHitComment, 0.0f);
            break;
        }
        [[fallthrough]];
    case FoulSeq_kHit:
        // The long-foul call is the fallback for a silent hit call, so a 150-foot pop fly at 120
        // degrees is still looked up in the long pop-fly table.
        if (!_pbpHitFoulHit(anParameter, a_iHitLocation, a_iBallHigh))
        {
            _pbpHitFoulLong(anParameter, a_iHitLocation, a_iBallHigh);
        }
        break;
    default: break;
    }
}
