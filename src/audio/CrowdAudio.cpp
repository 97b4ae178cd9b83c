// The crowd's engine: the bed and loops, the baseline and buzz, the envelope players, the
// one-shot player and the per-frame update.

#include <algorithm>
#include <cmath>

#include "src/audio/AudioEffects.h"
#include "src/audio/AudioMusic.h"
#include "src/audio/AudioSys.h"
#include "src/audio/CrowdAudioModel.h"
#include "src/core/util/Event.h"
#include "src/game/Game.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"

// Turns the score, the runners and play events into crowd loudness. Each unpaused frame
// Aud_UpdateCrowd rebuilds the baseline and steps two envelope records; these set destinations for
// the cheer, clap and boo loops, whose volumes then creep toward them. A one-shot from
// CrowdAud_PlayEffect also starts the matching envelope, so the loops swell with it. The boo has
// its own record and can run beside a cheer. Aud_tCrowd holds the one-shot and the deferred
// reaction, and CrowdAud_levels the baseline and buzz that outlast a reaction.
Aud_tCrowdType Aud_tCrowd{};
AudioEffect theCheerLoop{}, theClapLoop{}, theBooLoop{};
_ADSRState adsrPrimary{}, adsrBoo{};
CrowdAud_tLevels CrowdAud_levels{};

namespace
{

// The crowd bed's music slots.
constexpr unsigned _kBedFront = 0;
constexpr unsigned _kBedRear = 1;
// The bed plays this much louder than the music volume in force.
constexpr float _kBedBoost = 0.15f;
// Loops are sent crowd volume x (this floor + their volume).
constexpr float _kLoopFloor = 0.15f;
// Applied per update, not per second: a loop needs about 200 frames from silent to full.
constexpr float _kLoopStep = 0.005f;
// Twice the step, so a loop comes to rest near its destination instead of stepping back and forth
// across it.
constexpr float _kLoopTolerance = 0.01f;

constexpr Aud_PlaybufferSpeakerConfig _kPanAll = {AUD_PAN_SURROUND, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f};
constexpr Aud_PlaybufferSpeakerConfig _kPanFront = {AUD_PAN_SURROUND, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
constexpr Aud_PlaybufferSpeakerConfig _kPanRear = {AUD_PAN_SURROUND, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f};

bool _Surround()
{
    return AudioSys_GetHardwareSpeakerConfig() == AUD_SPEAKER_SURROUND;
}

float _CrowdVolume()
{
    return Preg_ShellGameSettings.GameOptions.fCrowdVol;
}

// Sets the destination only; the clap fades out through the later loop updates.
void _ClearClap()
{
    theClapLoop.SetDestination(0.0f);
}

// Lets the same one-shot be requested again, since CrowdAud_PlayEffect drops a request that
// matches iSample.
void _EffectDoneCallBack(int)
{
    Aud_tCrowd.iSample = -1;
}

// Starts an envelope on its record unless the primary record already plays it, then tells the
// game the primary's state.
void _StartEnvelope(enumADSRState eState, float fModifier)
{
    // Looks at the primary record only. A repeated boo gets past this test and is turned away by
    // SetState on adsrBoo, though the event is still published.
    if (adsrPrimary.ADSRState == eState)
    {
        return;
    }
    _ClearClap();
    if (eState == ADSRStateBoo)
    {
        adsrBoo.SetState(ADSRStateBoo, fModifier);
    }
    else
    {
        adsrPrimary.SetState(eState, fModifier);
    }
    Event_Publish(EVENT_TYPE_ADSRState, adsrPrimary.ADSRState, 0);
}

void _UpdateLoop(AudioEffect* pLoop, bool bSurround)
{
    pLoop->UpdateSampleVolume(0);
    if (bSurround)
    {
        pLoop->UpdateSampleVolume(1);
    }
}

}  // namespace

// The rear effect is started only with surround speakers, the same condition under which the
// update steps index 1.
void AudioEffect::Initialize(int iFrontEffect, int iRearEffect)
{
    Aud_cLoop& front = theEffects[0];
    front.iPort = Audio_EffectPlay(iFrontEffect, 1, nullptr, AUDIO_PRIORITY_MEDIUM);
    front.bActive = 1;
    Audio_EffectSetPan(front.iPort, _kPanAll);
    Audio_EffectSetVolume(front.iPort, 0.0f);
    if (_Surround())
    {
        Aud_cLoop& rear = theEffects[1];
        rear.iPort = Audio_EffectPlay(iRearEffect, 1, nullptr, AUDIO_PRIORITY_MEDIUM);
        rear.bActive = 1;
        Audio_EffectSetPan(rear.iPort, _kPanRear);
        Audio_EffectSetVolume(rear.iPort, 0.0f);
    }
    bActive = 1;
}

void AudioEffect::UpdateSampleVolume(int iIndex)
{
    Aud_cLoop& loop = theEffects[iIndex];
    if (std::fabs(loop.fVolume - loop.fVolumeDest) < _kLoopTolerance)
    {
        return;
    }
    loop.fVolume += loop.fVolume <= loop.fVolumeDest ? _kLoopStep : -_kLoopStep;
    // At crowd volume 0.8 a loop stepping from 0.2 to 0.205 is sent 0.8 x 0.355 = 0.284. Because
    // of the floor, a loop faded close to 0 is still sent about 0.15 of the crowd volume.
    Audio_EffectSetVolume(loop.iPort, _CrowdVolume() * (_kLoopFloor + loop.fVolume));
}

void AudioEffect::SetDestination(float fVolume)
{
    theEffects[0].fVolumeDest = fVolume;
    theEffects[1].fVolumeDest = fVolume;
}

void _ADSRState::Reset()
{
    *this = _ADSRState{};
}

void _ADSRState::Update(float a_fElapsedTime)
{
    // Reset leaves the flag at 0, so it is set afterwards. The record is then idle, and this first
    // call ends at the next test.
    if (!bInitialized)
    {
        Reset();
        bInitialized = 1;
    }
    if (Game_game.bPaused || ADSRState == ADSRStateIdle)
    {
        return;
    }
    fStateTime += a_fElapsedTime;
    fStateTimeRemaining -= a_fElapsedTime;
    // Both followers close a tenth of their gap per call, whatever the elapsed time: from 0 toward
    // 1 they read 0.1, 0.19, 0.271.
    fBaseline += (fBaselineTarget - fBaseline) / _fModifierChangeDenom;
    fModifierVolume += (fModifierVolumeTarget - fModifierVolume) / _fModifierChangeDenom;

    const CrowdAud_tSegment* pTable = pCurrentADSR[size_t(ADSRState)];
    // The duration test keeps the walk from going past the entry that ends the table.
    if (fStateTimeRemaining < 0.0f && pTable[iSubState].fDuration != 0.0f)
    {
        iSubState += 1;
        const CrowdAud_tSegment& next = pTable[iSubState];
        if (next.fDuration == 0.0f)
        {
            // The envelope is over. fVolume is kept, so the next envelope starts from this level
            // without a jump, and the return leaves the cheer or boo loop at its last destination.
            ADSRState = ADSRStateIdle;
            iSubState = 0;
            fStateTime = fStateTimeRemaining = 0.0f;
            _ClearClap();
            Aud_tCrowd.iSample = -1;
            return;
        }
        fStateTime = 0.0f;
        fStateTimeRemaining = next.fDuration;
        fVolumetarget = float(next.uLevel) / 255.0f;
        // The slope runs from the level reached so far: from 0.2 to a uLevel of 204 (0.8) over 3
        // seconds gives 0.2 per second. Time overrun in the last segment is not carried over.
        fVolumeDelta = (fVolumetarget - fVolume) / fStateTimeRemaining;
    }
    else
    {
        fVolume += fVolumeDelta * a_fElapsedTime;
        // A long frame can overshoot, so the level is held at the target in the direction it is
        // moving.
        if ((fVolumeDelta < 0.0f && fVolume < fVolumetarget) ||
            (fVolumeDelta > 0.0f && fVolume > fVolumetarget))
        {
            fVolume = fVolumetarget;
        }
    }

    switch (ADSRState)
    {
    case ADSRStateBoo:
        // The modifier counts double for the boo: level 0.5 and modifier 0.3 give 0.3, where a
        // cheer would get 0.15. fBaseline is the record's own field, not
        // CrowdAud_levels.fBaseline.
        theBooLoop.SetDestination(fVolume * (2.0f * fModifierVolume + fBaseline));
        break;
    case ADSRStatePitcherhasBall:
    case ADSRStatePitchReleased:
        // The clap is left out, so it stays at the 0 set before the envelopes ran.
        theCheerLoop.SetDestination(fVolume * (fModifierVolume + fBaseline));
        break;
    default:
        theCheerLoop.SetDestination(fVolume * (fModifierVolume + fBaseline));
        theClapLoop.SetDestination(fVolume * (fModifierVolume + fBaseline));
        break;
    }
}

void _ADSRState::SetState(enumADSRState eADSRNewState, float fLevelModifier)
{
    // Idle is -1 and is refused here, so a record goes idle only through Reset or the end of its
    // table.
    if (eADSRNewState == ADSRState || eADSRNewState < 0 || eADSRNewState >= ADSRStates)
    {
        return;
    }
    ADSRState = eADSRNewState;
    iSubState = 0;
    fStateTime = 0.0f;
    const CrowdAud_tSegment& first = pCurrentADSR[size_t(ADSRState)][0];
    fStateTimeRemaining = first.fDuration;
    fVolumetarget = float(first.uLevel) / 255.0f;
    // Divides by the first segment's duration, so every table must open with a duration above 0.
    fVolumeDelta = (fVolumetarget - fVolume) / fStateTimeRemaining;
    fBaselineTarget = fBaseline;
    // The level at the start adds to the loudness: level 0.4 with modifier 0.3 aims at 0.7.
    fModifierVolumeTarget = fVolume + fLevelModifier;
}

void _AddToBuzzLevel(float fDelta)
{
    CrowdAud_levels.fBuzzLevel = std::clamp(CrowdAud_levels.fBuzzLevel + fDelta, 0.0f, _fBuzzMax);
}

// May be called again at any time: the bed and each loop have their own started flag, and only the
// envelopes are reset unconditionally.
void CrowdAud_Init()
{
    adsrPrimary.Reset();
    adsrBoo.Reset();
    if (!Aud_tCrowd.bCrowdPlaying)
    {
        Aud_tCrowd.bCrowdPlaying = 1;
        // Starting the bed stops whatever music played before the game.
        Audio_MusicStart(sfk_crowd_idle_fr, _kBedFront);
        Audio_MusicSetPan(int(_kBedFront), _kPanFront);
        Audio_MusicSetVolume(Audio_getMusicVolume() + _kBedBoost);
        if (_Surround())
        {
            Audio_MusicStart(sfk_crowd_idle_sr, _kBedRear);
            Audio_MusicSetPan(int(_kBedRear), _kPanRear);
            Audio_MusicSetVolume(Audio_getMusicVolume() + _kBedBoost);
        }
    }
    if (!theClapLoop.bActive)
    {
        theClapLoop.Initialize(sfk_ClapLoopFr, sfk_ClapLoopSr);
    }
    if (!theBooLoop.bActive)
    {
        theBooLoop.Initialize(sfk_BooLoopFr, sfk_BooLoopSr);
    }
    if (!theCheerLoop.bActive)
    {
        theCheerLoop.Initialize(sfk_CheerLoopFr, sfk_CheerLoopSr);
    }
}

void Aud_UpdateCrowd(float a_fElapsedTime)
{
    if (Game_game.bPaused)
    {
        return;
    }
    // Runs once per game. Init and Reset leave both flags at 0, and the envelope updates below set
    // them; CrowdAudio_GameToShell clears the primary's, which is enough to come back here.
    if (!adsrPrimary.bInitialized || !adsrBoo.bInitialized)
    {
        CrowdAud_Init();
        adsrPrimary.Reset();
        adsrBoo.Reset();
    }

    CrowdAud_tLevels& levels = CrowdAud_levels;
    const int iLead = GStats_GetTheScore(GEvt_HomeTeam) - GStats_GetTheScore(GEvt_VisitTeam);
    levels.fBaseline = CrowdAud_LookupBaseline(iLead, Game_game.iInning);
    if (levels.fBuzzLevel > 0.0f)
    {
        levels.fBaseline += levels.fBuzzLevel;
        // The decay is per frame and stops at 0: a buzz of 0.4 lasts about 570 frames.
        _AddToBuzzLevel(_fBuzzDecay);
    }
    if (Game_game.iHalfInning != 0)
    {
        levels.fBaseline += CrowdAud_LookupRunnerBaseline(GStats_GetOnBaseCount());
    }
    // Must come before the envelope updates, which raise the clap again if the envelope playing
    // uses it.
    _ClearClap();
    adsrPrimary.Update(a_fElapsedTime);
    adsrBoo.Update(a_fElapsedTime);
    _GrounderEntersOutfieldCheck();

    Aud_tCrowd.fReactionDelay -= a_fElapsedTime;
    // The delay keeps counting down when nothing is pending, so the flag decides whether a
    // reaction is due.
    if (Aud_tCrowd.fReactionDelay < 0.0f && Aud_tCrowd.bReactionDelayActive == 1)
    {
        Aud_tCrowd.fReactionDelay = 0.0f;
        // Cleared before the reaction runs, so a new delay set by the reaction would not be wiped.
        // In a state other than catch or hit the pending reaction is dropped.
        Aud_tCrowd.bReactionDelayActive = 0;
        if (Aud_tCrowd.iState == Aud_kStateCatch)
        {
            _PlayCrowdEffectCatchFlyOutDelayed();
        }
        else if (Aud_tCrowd.iState == Aud_kStateHit)
        {
            CrowdAud_PlayCrowdEffectHit(Aud_tCrowd.s32DelayParameters);
        }
    }

    // The loops step last, so they move toward the destinations set in this same frame.
    const bool bSurround = _Surround();
    _UpdateLoop(&theCheerLoop, bSurround);
    _UpdateLoop(&theClapLoop, bSurround);
    _UpdateLoop(&theBooLoop, bSurround);
}

void CrowdAud_SetADSRState(enumADSRState eADSRNewState, float fLevelModifier)
{
    _StartEnvelope(eADSRNewState, fLevelModifier);
}

// Maps the requested level to a sample and a volume, plays it, and starts the envelope that
// belongs to the sample chosen.
void CrowdAud_PlayEffect(int iSample, float fVolume)
{
    int iPlay = iSample;
    float fV = fVolume;
    if (iSample == sfk_crowd_ohh)
    {
        iPlay = sfk_Ohh1Fr;
        // Level 0.3 gives 0.4 and level 1 gives about 1.0. Below 0.3 the sample plays at volume 0,
        // yet its envelope still starts.
        fV = fVolume < 0.3f ? 0.0f : 0.4f + 0.857f * (fVolume - 0.3f);
    }
    else if (iSample == sfk_CheerLarge || iSample == sfk_CheerSmall)
    {
        if (fVolume <= 0.85f)
        {
            if (fVolume <= 0.51f)
            {
                // Not capped: a request near 0.51 plays above full volume.
                iPlay = sfk_CheerSmall1Fr;
                fV = 0.4f + 0.8f * fVolume / 0.6f;
            }
            else
            {
                iPlay = sfk_CheerMed1Fr;
                // Level 0.61 gives 0.6 and level 0.84 gives 1.0; the line runs on past both ends
                // of that range.
                fV = 0.6f + 0.4f * (fVolume - 0.61f) / 0.23f;
            }
            _AddToBuzzLevel(0.1f);
        }
        else
        {
            iPlay = sfk_CheerLarge;
            fV = std::min(fVolume, 1.0f);
            _AddToBuzzLevel(0.4f);
        }
    }
    // Compares the sample chosen, not the one asked for. The buzz has already been raised, so a
    // dropped cheer still adds excitement.
    if (Aud_tCrowd.iSample != -1 && Aud_tCrowd.iSample == iPlay)
    {
        return;
    }

    Aud_tCrowd.iPort = Audio_EffectPlay(iPlay, 0, _EffectDoneCallBack, AUDIO_PRIORITY_HIGH);
    Audio_EffectSetVolume(Aud_tCrowd.iPort, _CrowdVolume() * fV);
    // Recorded even when the port came back as -1; the done callback or the end of an envelope
    // clears it.
    Aud_tCrowd.iSample = iPlay;
    Aud_tCrowd.fVolume = fV;
    CrowdAud_levels.fOneShotVolume = fV;
    CrowdAud_levels.iOneShotSample = iPlay;
    Audio_EffectSetPan(Aud_tCrowd.iPort, _kPanAll);

    // With a modifier of 0 the envelope's loudness target is just the level its record has at this
    // moment.
    switch (iPlay)
    {
    case sfk_BooLoopFr: _StartEnvelope(ADSRStateBoo, 0.0f); break;
    case sfk_Ohh1Fr: _StartEnvelope(ADSRStateAww, 0.0f); break;
    case sfk_CheerLarge: _StartEnvelope(ADSRStateLargeCheer, 0.0f); break;
    case sfk_CheerMed1Fr: _StartEnvelope(ADSRStateMediumCheer, 0.0f); break;
    case sfk_CheerSmall1Fr: _StartEnvelope(ADSRStateSmallCheer, 0.0f); break;
    default: break;
    }
}

// Opens both music slots to all speakers again, as the bed had narrowed them to front and rear,
// and clears the started flags so that the next update in a game sets everything up anew.
void CrowdAudio_GameToShell()
{
    Audio_MusicSetPan(int(_kBedFront), _kPanAll);
    Audio_MusicSetPan(int(_kBedRear), _kPanAll);
    Aud_tCrowd.bCrowdPlaying = 0;
    adsrPrimary.bInitialized = 0;
    theCheerLoop.bActive = 0;
    theClapLoop.bActive = 0;
    theBooLoop.bActive = 0;
}
