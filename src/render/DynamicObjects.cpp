/*
 * Runs scenery objects that move by hierarchical animation, texture animation, particles or a mix
 * of them. Cut scene events become trigger bits, and an object whose masks share a bit is started,
 * or stopped when a home run scene ends. DO_UpdateDynamicObjects then advances the sky and the
 * table on each second call, and the draw functions place and render them. The techniques of one
 * object share a single animating flag, so an event for one starts them all and the first to
 * finish its run stops the whole object.
 */
#include "src/render/DynamicObjects.h"

#include <cmath>
#include <cstring>

#include "platform/gs/Dma.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RwFrame.h"
#include "src/core/main/Main.h"
#include "src/core/resource/Resource.h"
#include "src/game/Game.h"
#include "src/render/ParticleSystem.h"
#include "src/render/RenderGame.h"
#include "src/render/TexAnim.h"
#include "src/stats/GStats.h"

// Fill it from the front without gaps. The update and draw loops end at the first null entry,
// while the event loops go by PF_NumDynamicObjects.
DO_sDynamicObj* PF_DynamicObjects[PF_MAX_DYNAMIC_OBJECTS];
uint32_t PF_NumDynamicObjects = 0;
// Kept outside the table, so the event functions, which walk the table alone, do not reach the
// sky.
DO_sDynamicObj PF_CurrDynamicSky;

namespace
{

Event_tSubscriberData _DynamicObjectEventsubscriberdata;
// EVENT_TYPE_Null closes the list, as no count is passed along with it.
const Event_enumType _aDynamicObjectEventList[] = {EVENT_TYPE_CutSceneStart, EVENT_TYPE_CutSceneEnd,
                                                   EVENT_TYPE_CutSceneEndEarly, EVENT_TYPE_Null};
// Remembers the kind of scene that started, because the end handler decides by this and not by the
// event's parameters.
uint8_t cutSceneType = 0;

// The half-rate clock.
int iFrame = 0;
// Seconds gathered since the objects last moved.
float timeAccum = 0.0f;

struct _tWord
{
    const char* pszWord;
    uint32_t uValue;
};

// Words are matched exactly, case included. NoResetOnCompletion is no event but an option kept in
// the same mask: it makes a finished run hold its end instead of rewinding.
const _tWord _aEventWords[] = {
    {"BeginGame", DO_EVENT_BEGINGAME},
    {"TopOfInning", DO_EVENT_TOPOFINNING},
    {"BottomOfInning", DO_EVENT_BOTTOMOFINNING},
    {"SeventhInning", DO_EVENT_SEVENTHINNING},
    {"HomeBaseHit", DO_EVENT_HOMEBASEHIT},
    {"VisitorBaseHit", DO_EVENT_VISITORBASEHIT},
    {"HomeHomeRun", DO_EVENT_HOMEHOMERUN},
    {"VisitorHomeRun", DO_EVENT_VISITORHOMERUN},
    {"HomeWinGame", DO_EVENT_HOMEWINGAME},
    {"VisitorWinGame", DO_EVENT_VISITORWINGAME},
    {"BallIncrement", DO_EVENT_BALLINCREMENT},
    {"StrikeIncrement", DO_EVENT_STRIKEINCREMENT},
    {"NewBatter", DO_EVENT_NEWBATTER},
    {"HomeRunIncrement", DO_EVENT_HOMERUNINCREMENT},
    {"VisitorRunIncrement", DO_EVENT_VISITORRUNINCREMENT},
    {"Error", DO_EVENT_ERROR},
    {"NoResetOnCompletion", DO_EVENT_NORESETONCOMPLETION},
};

// Per technique: which trigger words it accepts (bits: 1 hierarchical, 4 texture, 2 particle).
struct _tTrigger
{
    const char* pszWord;
    uint32_t uType;
    uint32_t uTechniques;
};
// The last column is a sum of technique bits: 7 admits all three, 5 is 1 + 4, hierarchical and
// texture. BackAndForth for particles gives 5 & 2 = 0, so the word is passed over.
const _tTrigger _aTriggerWords[] = {
    {"Looping", DO_TRIGGER_LOOPING, 7},
    {"BackAndForth", DO_TRIGGER_BACKANDFORTH, 5},
    {"Triggered", DO_TRIGGER_TRIGGERED, 7},
    {"TriggeredBackAndForth", DO_TRIGGER_TRIGGEREDBACKANDFORTH, 1},
    {"TriggeredLoopingForDuration", DO_TRIGGER_LOOPINGFORDURATION, 7},
    {"TriggeredBackAndForthForDuration", DO_TRIGGER_BACKANDFORTHFORDURATION, 5},
    {"TriggerIncrementOne", DO_TRIGGER_INCREMENTONE, 4},
    {"TriggerDecrementOne", DO_TRIGGER_DECREMENTONE, 4},
};

void _SetEmitting(sParticleSystem* ps, uint32_t on)
{
    ParticleSystem_SetCurrentlyEmitting(ps, &on);
}

// Emission off, the emitter reset and every particle hidden.
void _ClearParticles(sParticleSystem* ps)
{
    _SetEmitting(ps, 0);
    ParticleSystem_ResetEmitter(ps);
    ParticleSystem_SetAllParticlesInvisible(ps);
}

bool _HasModel(const DO_sDynamicObj* object, const char* name)
{
    return object->hAnim != nullptr && object->hAnim->pGeomFileData.fileName != nullptr &&
           std::strcmp(object->hAnim->pGeomFileData.fileName, name) == 0;
}

template <typename F>
void _ForAllObjects(F f)
{
    // Bounded by the array size as well as the count. Null entries are handed on too;
    // DO_CaptureGenericEvent and DO_KillGenericEvent return on them.
    for (uint32_t i = 0; i < PF_NumDynamicObjects && i < PF_MAX_DYNAMIC_OBJECTS; ++i)
    {
        f(PF_DynamicObjects[i]);
    }
}

bool _Drawn(const DO_sDynamicObj* object)
{
    // A texture object has to ask for rendering through bNeedToRender, and an object with nothing
    // but particles draws no clump here; ParticleSystem_Render shows those.
    return object->pDrawObjectClump != nullptr &&
           (object->hAnim != nullptr ||
            (object->texAnim != nullptr && object->texAnim->bNeedToRender != 0));
}

}  // namespace

// ---- events ------------------------------------------------------------------------------------

void DO_InitSystem()
{
    cutSceneType = 0;
    Event_Subscribe(&_DynamicObjectEventsubscriberdata, "DynamicObjects", _DO_Event_Callback,
                    _aDynamicObjectEventList);
}

int _DO_Event_Callback(Event_structEvent* pEvent)
{
    switch (pEvent->nID)
    {
    case EVENT_TYPE_CutSceneStart:
        switch (pEvent->anParameter[1])
        {
        case DO_CUTSCENE_HOMERUN:
            cutSceneType = DO_CUTSCENE_HOMERUN;
            DO_CaptureBaseballHomerunEvents(Game_game.iSideAtBat == GEvt_HomeTeam ? 1 : 0);
            // A home run also fires the new batter trigger, so objects listening for either one
            // start with this scene.
            DO_CaptureBaseballNewBatterChangeEvent();
            break;
        case DO_CUTSCENE_STARTOFGAME:
            cutSceneType = DO_CUTSCENE_STARTOFGAME;
            DO_CaptureBaseballGameBeginEvent();
            break;
        case DO_CUTSCENE_ENDOFGAME:
            cutSceneType = DO_CUTSCENE_ENDOFGAME;
            DO_CaptureBaseballGameOverEvent(GStats_GetTheScore(GEvt_HomeTeam),
                                            GStats_GetTheScore(GEvt_VisitTeam));
            break;
        default: break;
        }
        break;
    case EVENT_TYPE_CutSceneEnd:
        // Only the home run scene is cut off at its end; objects started by the other two run on.
        // Clearing the type first means a second end event does nothing.
        if (cutSceneType == DO_CUTSCENE_HOMERUN)
        {
            cutSceneType = 0;
            DO_KillBaseballHomerunEvents();
        }
        break;
    default: break;
    }
    return 1;
}

// ---- objects -----------------------------------------------------------------------------------

void DO_Initialize(DO_sDynamicObj* object, uint32_t techType)
{
    if (object == nullptr)
    {
        return;
    }
    switch (techType)
    {
    // The common part. iTechTypes and the three technique pointers are not touched, so they must
    // already be valid or null when a technique is initialised afterwards.
    case 0:
        object->objectName[0] = '\0';
        object->pDrawObjectClump = nullptr;
        object->iAnimStateFlags = 0;
        object->pTexturePath = nullptr;
        object->fAnimationSpeed = 1.0f;
        object->fRecordingStart = 0.0f;
        object->fRecordingEnd = 0.0f;
        object->fTimeDelta = 0.0f;
        break;
    // Resets the whole block, pointers included, and frees nothing, so it has to come before the
    // technique's animation is created. The same goes for the two cases below.
    case DO_TECH_HANIM:
        if (object->hAnim != nullptr)
            *object->hAnim = sDO_HAnim{};
        break;
    case DO_TECH_TEXANIM:
        if (object->texAnim != nullptr)
            *object->texAnim = DO_sTexAnim{};
        break;
    case DO_TECH_PARTICLES:
        if (object->particles != nullptr)
            *object->particles = DO_sParticleSystem{};
        break;
    default: break;
    }
    // Every initialisation ends with the object marked as animating; one that should wait for its
    // event has to be stopped afterwards.
    DO_StartAnimating(object);
}

void DO_StartAnimating(DO_sDynamicObj* object)
{
    object->iAnimStateFlags =
        (object->iAnimStateFlags & ~DO_ANIMSTATE_BIT2) | DO_ANIMSTATE_ANIMATING;
}

void DO_StopAnimating(DO_sDynamicObj* object)
{
    object->iAnimStateFlags &= ~DO_ANIMSTATE_ANIMATING;
    // Stopping also rewinds, so a caller that wants a certain final position must set it after
    // this call.
    DO_Reset(object);
}

int DO_IsAnimating(const DO_sDynamicObj* object)
{
    return (object->iAnimStateFlags & DO_ANIMSTATE_ANIMATING) != 0 ? 1 : 0;
}

void DO_SetTriggerType(DO_sDynamicObj* object, uint32_t techType, const char* triggerType)
{
    uint32_t* pType = nullptr;
    uint32_t uTechnique = 0;
    // One block is changed per call, the first present in the order hierarchical, texture,
    // particles. With techType 5 and both blocks there, the texture type stays as it was.
    if ((techType & DO_TECH_HANIM) != 0 && object->hAnim != nullptr)
    {
        pType = &object->hAnim->iTriggerTypeFlags;
        uTechnique = DO_TECH_HANIM;
    }
    else if ((techType & DO_TECH_TEXANIM) != 0 && object->texAnim != nullptr)
    {
        pType = &object->texAnim->iTriggerTypeFlags;
        uTechnique = DO_TECH_TEXANIM;
    }
    else if ((techType & DO_TECH_PARTICLES) != 0 && object->particles != nullptr)
    {
        pType = &object->particles->iTriggerTypeFlags;
        uTechnique = DO_TECH_PARTICLES;
    }
    if (pType == nullptr || triggerType == nullptr)
    {
        return;
    }
    // A word that is unknown, or not meant for this technique, leaves the type unchanged.
    for (const _tTrigger& t : _aTriggerWords)
    {
        if ((t.uTechniques & uTechnique) != 0 && std::strcmp(t.pszWord, triggerType) == 0)
        {
            *pType = t.uType;
            return;
        }
    }
}

uint32_t DO_SetBaseballTriggerEvent(uint32_t evtMask, const char* triggerEvent)
{
    // An unknown or null word adds nothing. Passing the result back in as evtMask gathers several
    // words into one mask.
    for (const _tWord& w : _aEventWords)
    {
        if (triggerEvent != nullptr && std::strcmp(w.pszWord, triggerEvent) == 0)
        {
            return evtMask | w.uValue;
        }
    }
    return evtMask;
}

void DO_CaptureGenericEvent(DO_sDynamicObj* object, uint32_t events)
{
    if (object == nullptr)
    {
        return;
    }
    // One shared bit is enough. The hierarchical and texture techniques go on from their current
    // position; starting them does not rewind.
    if (object->hAnim != nullptr && (object->hAnim->iTriggerEventMask & events) != 0)
    {
        DO_StartAnimating(object);
    }
    if (object->texAnim != nullptr && (object->texAnim->iTriggerEventMask & events) != 0)
    {
        DO_StartAnimating(object);
    }
    if (object->particles != nullptr && (object->particles->iTriggerEventMask & events) != 0)
    {
        // Both timers restart so that rStartOffset counts from this event, even when an earlier
        // run was still going.
        object->particles->rAccum = 0.0f;
        object->particles->rBurstTimer = 0.0f;
        if (sParticleSystem* ps = object->particles->particleSystem; ps != nullptr)
        {
            ParticleSystem_ResetEmitter(ps);
            // For a triggered burst this is provisional: DO_ObjAdvanceParticleSystem sets emission
            // anew at each step and keeps it off until the start offset is reached.
            _SetEmitting(ps, 1);
        }
        DO_StartAnimating(object);
    }
}

void DO_KillGenericEvent(DO_sDynamicObj* object, uint32_t events)
{
    if (object == nullptr)
    {
        return;
    }
    // These two models always finish their runs.
    if (_HasModel(object, "E_train_GlobalSRT.dff") || _HasModel(object, "big_apple.dff"))
    {
        return;
    }
    if (object->hAnim != nullptr && (object->hAnim->iTriggerEventMask & events) != 0)
    {
        DO_StopAnimating(object);
    }
    if (object->texAnim != nullptr && (object->texAnim->iTriggerEventMask & events) != 0)
    {
        DO_StopAnimating(object);
    }
    if (object->particles != nullptr && (object->particles->iTriggerEventMask & events) != 0)
    {
        object->particles->rAccum = 0.0f;
        // The timers are cleared here as well because DO_Reset clears them only when iTechTypes
        // has the particle bit.
        object->particles->rBurstTimer = 0.0f;
        DO_StopAnimating(object);
        if (sParticleSystem* ps = object->particles->particleSystem; ps != nullptr)
        {
            _ClearParticles(ps);
        }
    }
    DO_Reset(object);
}

void DO_CaptureBaseballGameBeginEvent()
{
    _ForAllObjects([](DO_sDynamicObj* o) { DO_CaptureGenericEvent(o, DO_EVENT_BEGINGAME); });
}

void DO_CaptureBaseballHomerunEvents(int home)
{
    // Two bits go out together, so an object may listen for the home run itself or for the change
    // in the score. DO_CaptureGenericEvent needs just one of them in the mask.
    const uint32_t bits = home != 0 ? DO_EVENT_HOMEHOMERUN | DO_EVENT_HOMERUNINCREMENT
                                    : DO_EVENT_VISITORHOMERUN | DO_EVENT_VISITORRUNINCREMENT;
    _ForAllObjects([bits](DO_sDynamicObj* o) { DO_CaptureGenericEvent(o, bits); });
}

void DO_KillBaseballHomerunEvents()
{
    // Both sides are ended, since the scene type does not tell who hit it. The increment bits are
    // not included, so an object listening for those alone is not stopped.
    _ForAllObjects([](DO_sDynamicObj* o) { DO_KillGenericEvent(o, DO_EVENT_HOMEHOMERUN); });
    _ForAllObjects([](DO_sDynamicObj* o) { DO_KillGenericEvent(o, DO_EVENT_VISITORHOMERUN); });
}

void DO_CaptureBaseballGameOverEvent(int homeRuns, int visitorRuns)
{
    // A tie has no winner, so no trigger is fired.
    if (homeRuns == visitorRuns)
    {
        return;
    }
    const uint32_t bits = homeRuns > visitorRuns ? DO_EVENT_HOMEWINGAME : DO_EVENT_VISITORWINGAME;
    _ForAllObjects([bits](DO_sDynamicObj* o) { DO_CaptureGenericEvent(o, bits); });
}

void DO_CaptureBaseballErrorEvent()
{
    _ForAllObjects([](DO_sDynamicObj* o) { DO_CaptureGenericEvent(o, DO_EVENT_ERROR); });
}

void DO_CaptureBaseballNewBatterChangeEvent()
{
    _ForAllObjects([](DO_sDynamicObj* o) { DO_CaptureGenericEvent(o, DO_EVENT_NEWBATTER); });
}

void DO_Reset(DO_sDynamicObj* object)
{
    if (object == nullptr)
    {
        return;
    }
    // The technique needs both its bit in iTechTypes and its block; a block without the bit is
    // left alone.
    if ((object->iTechTypes & DO_TECH_TEXANIM) != 0 && object->texAnim != nullptr)
    {
        DO_sTexAnim* t = object->texAnim;
        if ((t->iTriggerEventMask & DO_EVENT_NORESETONCOMPLETION) == 0)
        {
            for (uint32_t i = 0; t->texAnims != nullptr && i < t->numberOfTexAnims; ++i)
            {
                tag_TextureAnimation* ta = t->texAnims[i];
                if (ta == nullptr)
                    continue;
                TexAnim_SetTexAnimPosition(ta, 0.0f);
                // A back and forth run may have been going backwards. From position 0 a negative
                // speed would leave the range at the very next step, so the sign is made positive.
                ta->rSpeed = std::fabs(ta->rSpeed);
            }
            t->rAccum = 0.0f;
        }
    }
    if ((object->iTechTypes & DO_TECH_HANIM) != 0 && object->hAnim != nullptr &&
        (object->hAnim->iTriggerEventMask & DO_EVENT_NORESETONCOMPLETION) == 0)
    {
        // Just the position goes back; the running total and the sign of rSpeed stay as they were.
        HAnim_SetHAnimPosition(object->hAnim->hierarchicalAnim, 0.0f);
    }
    // DO_EVENT_NORESETONCOMPLETION is not looked at here, so particles are cleared whatever their
    // mask says.
    if ((object->iTechTypes & DO_TECH_PARTICLES) != 0 && object->particles != nullptr)
    {
        if (object->particles->particleSystem != nullptr)
        {
            _ClearParticles(object->particles->particleSystem);
        }
        object->particles->rAccum = 0.0f;
        object->particles->rBurstTimer = 0.0f;
    }
}

// ---- advances ----------------------------------------------------------------------------------

void DO_ObjAdvanceHAnimation(DO_sDynamicObj* object, float fTimeDelta)
{
    sDO_HAnim* h = object->hAnim;
    tag_HierarchicalAnimation* ha = h != nullptr ? h->hierarchicalAnim : nullptr;
    if (ha == nullptr || !DO_IsAnimating(object))
    {
        return;
    }
    const float dur = HAnim_GetDuration(ha);
    const float pos = ha->rTimeBase;
    // The step in animation time. It is negative while the animation runs backwards, so t below is
    // where the step would land and can fall outside 0 to dur on either side.
    float d = fTimeDelta * ha->rSpeed;
    const float t = pos + d;
    const uint32_t type = h->iTriggerTypeFlags;
    switch (type)
    {
    case DO_TRIGGER_TRIGGERED:
        if (t <= dur)
        {
            HAnim_Update(ha, d);
        }
        else
        {
            DO_StopAnimating(object);
            // Has to follow DO_StopAnimating, which may rewind. With dur 2, a position of 1.9 and
            // a step of 0.2, t is 2.1: the animation comes to rest at 0, or at 2 with
            // NoResetOnCompletion.
            HAnim_SetHAnimPosition(
                ha, (h->iTriggerEventMask & DO_EVENT_NORESETONCOMPLETION) != 0 ? dur : 0.0f);
        }
        break;
    case DO_TRIGGER_LOOPING:
    case DO_TRIGGER_LOOPINGFORDURATION:
        // The overshoot carries into the next round so that loops keep their pace: dur 2 and t 2.1
        // continue at 0.1. One length is taken off per call.
        if (t > dur)
            HAnim_SetHAnimPosition(ha, t - dur);
        else if (t < 0.0f)
            HAnim_SetHAnimPosition(ha, 0.0f);
        else
            HAnim_Update(ha, d);
        if (type == DO_TRIGGER_LOOPINGFORDURATION)
        {
            h->rAccum += d;
            // The time being up is not enough; the run goes on to the next wrap. With dur 2 and
            // rUpdateDuration 5 the total passes 5 during the third round, and the object stops
            // when that round ends at about 6.
            if (h->rAccum >= h->rUpdateDuration && t > dur)
            {
                DO_StopAnimating(object);
                HAnim_SetHAnimPosition(ha, 0.0f);
                h->rAccum = 0.0f;
            }
        }
        break;
    case DO_TRIGGER_BACKANDFORTH:
    case DO_TRIGGER_TRIGGEREDBACKANDFORTH:
    case DO_TRIGGER_BACKANDFORTHFORDURATION:
        // Passing the start means the way back is complete. The triggered type ends there after
        // one trip out and back, while the others bounce, so t = -0.1 continues at 0.1.
        if (t < 0.0f)
        {
            if (type == DO_TRIGGER_TRIGGEREDBACKANDFORTH)
            {
                DO_StopAnimating(object);
                HAnim_SetHAnimPosition(ha, 0.0f);
                h->rAccum = 0.0f;
            }
            else
            {
                HAnim_SetHAnimPosition(ha, -t);
            }
            // Done for the stopped case too, so that the next trigger starts out forwards.
            ha->rSpeed = -ha->rSpeed;
        }
        else if (t > dur)
        {
            // Mirrors the overshoot at the end: with dur 2 and t 2.1 the animation turns round at
            // 1.9.
            HAnim_SetHAnimPosition(ha, 2.0f * dur - t);
            ha->rSpeed = -ha->rSpeed;
            d = ha->rTimeBase - pos;
        }
        else
        {
            HAnim_Update(ha, d);
        }
        if (type == DO_TRIGGER_BACKANDFORTHFORDURATION)
        {
            // The duration counts animation time travelled, whichever way (the loader rounds
            // it to whole lengths, and an odd count of lengths ends running backwards).
            h->rAccum += std::fabs(fTimeDelta * ha->rSpeed);
            if (h->rAccum >= h->rUpdateDuration)
            {
                DO_StopAnimating(object);
                HAnim_SetHAnimPosition(ha, 0.0f);
                // A length of 0 counts as no lengths, which avoids dividing by zero.
                const float lengths = dur > 0.0f ? std::floor(h->rUpdateDuration / dur) : 0.0f;
                // With dur 2 and rUpdateDuration 6 there are 3 lengths: out, back and out. The
                // last bounce leaves the speed negative, so it is turned forwards for the next
                // run. With rUpdateDuration 4 there are 2, and the bounce at the start has already
                // done so.
                if (std::fmod(lengths, 2.0f) == 1.0f)
                {
                    ha->rSpeed = -ha->rSpeed;
                }
                h->rAccum = 0.0f;
            }
        }
        break;
    default: break;
    }
}

void DO_ObjAdvanceTexAnimation(DO_sDynamicObj* object, float fTimeDelta)
{
    DO_sTexAnim* tech = object->texAnim;
    if (tech == nullptr || !DO_IsAnimating(object))
    {
        return;
    }
    // Counts plain seconds, once per call however many texture animations there are. The
    // hierarchical total above is scaled by the animation's speed instead.
    tech->rAccum += fTimeDelta;
    const uint32_t type = tech->iTriggerTypeFlags;
    for (uint32_t i = 0; tech->texAnims != nullptr && i < tech->numberOfTexAnims; ++i)
    {
        tag_TextureAnimation* ta = tech->texAnims[i];
        if (ta == nullptr)
        {
            continue;
        }
        // In this structure rTimeBase is the length and rAccum the position, whereas
        // DO_ObjAdvanceHAnimation reads rTimeBase as the position.
        const float len = ta->rTimeBase;
        const float t = ta->rAccum + fTimeDelta * ta->rSpeed;
        // Set before the range is checked, so it may briefly lie outside; the cases below correct
        // it.
        TexAnim_SetTexAnimPosition(ta, t);
        switch (type)
        {
        case DO_TRIGGER_LOOPING:
        case DO_TRIGGER_TRIGGERED:
        case DO_TRIGGER_LOOPINGFORDURATION:
            // Landing exactly on the end already counts as past it. A length of 1 and t = 1.25
            // continue at 0.25.
            if (t >= len)
            {
                if (type == DO_TRIGGER_TRIGGERED)
                {
                    // The first animation to reach its end stops the whole object, and the return
                    // leaves the ones after it in the list without this step.
                    DO_StopAnimating(object);
                    TexAnim_SetTexAnimPosition(
                        ta,
                        (tech->iTriggerEventMask & DO_EVENT_NORESETONCOMPLETION) != 0 ? len : 0.0f);
                    tech->rAccum = 0.0f;
                    return;
                }
                TexAnim_SetTexAnimPosition(ta, t - len);
                // A run for a duration ends at the wrap that follows it.
                if (type == DO_TRIGGER_LOOPINGFORDURATION && tech->rAccum >= tech->rUpdateDuration)
                {
                    DO_StopAnimating(object);
                    TexAnim_SetTexAnimPosition(ta, 0.0f);
                    tech->rAccum = 0.0f;
                    return;
                }
            }
            break;
        case DO_TRIGGER_BACKANDFORTH:
        case DO_TRIGGER_TRIGGEREDBACKANDFORTH:
        case DO_TRIGGER_BACKANDFORTHFORDURATION:
            if (t >= len)
            {
                // The overshoot is mirrored at the end, and further down at the start: with length
                // 1, t = 1.1 turns round at 0.9, and t = -0.1 at 0.1.
                TexAnim_SetTexAnimPosition(ta, 2.0f * len - t);
                ta->rSpeed = -ta->rSpeed;
            }
            else if (t < 0.0f)
            {
                if (type == DO_TRIGGER_TRIGGEREDBACKANDFORTH)
                {
                    DO_StopAnimating(object);
                    TexAnim_SetTexAnimPosition(ta, 0.0f);
                    ta->rSpeed = -ta->rSpeed;
                    tech->rAccum = 0.0f;
                    return;
                }
                TexAnim_SetTexAnimPosition(ta, -t);
                ta->rSpeed = -ta->rSpeed;
            }
            // An object that has particles as well is not stopped from here, because that would
            // end them too; the particle run has its own ending.
            if (type == DO_TRIGGER_BACKANDFORTHFORDURATION &&
                tech->rAccum >= tech->rUpdateDuration &&
                (object->iTechTypes & DO_TECH_PARTICLES) == 0)
            {
                DO_StopAnimating(object);
                TexAnim_SetTexAnimPosition(ta, 0.0f);
                ta->rSpeed = -ta->rSpeed;
                tech->rAccum = 0.0f;
                return;
            }
            break;
        default: break;  // 7 and 8 run on without wrapping
        }
    }
}

void DO_ObjAdvanceParticleSystem(DO_sDynamicObj* object, float fTimeDelta)
{
    DO_sParticleSystem* p = object->particles;
    sParticleSystem* ps = p != nullptr ? p->particleSystem : nullptr;
    if (ps == nullptr || !DO_IsAnimating(object))
    {
        return;
    }
    const uint32_t rel = ParticleSystem_GetReleaseType(ps);
    // Counted before this step's update, so an emptied system is noticed one step after its last
    // particle has gone.
    const int32_t vis = ParticleSystem_GetNumVisibleParticles(ps);
    // The longest a particle may live, with the random share added in full, so the windows below
    // allow for the slowest one.
    const float life =
        ParticleSystem_GetParticleLifeSpan(ps) + ParticleSystem_GetParticleLifeSpanRandomFactor(ps);
    switch (p->iTriggerTypeFlags)
    {
    case DO_TRIGGER_LOOPING:
        if (rel == PARTICLE_RELEASE_BURST)
        {
            p->rBurstTimer += fTimeDelta;
            if (DO_IsAnimating(object) && p->rBurstTimer >= p->rStartOffset)
            {
                _SetEmitting(ps, 1);
            }
            // The burst starts over once its time is past and nothing is showing. With an offset
            // of 1 and a life of 3 that is after 4 s at the earliest.
            if (vis == 0 && p->rBurstTimer > p->rStartOffset + life)
            {
                p->rBurstTimer = 0.0f;
                ParticleSystem_ResetEmitter(ps);
                ParticleSystem_SetAllParticlesInvisible(ps);
            }
        }
        ParticleSystem_Update(ps, fTimeDelta);
        break;
    case DO_TRIGGER_TRIGGERED:
    case DO_TRIGGER_LOOPINGFORDURATION:
    {
        const bool bDuration = p->iTriggerTypeFlags == DO_TRIGGER_LOOPINGFORDURATION;
        // rAccum measures the whole run since the trigger, while rBurstTimer measures the current
        // burst and goes back to 0 between bursts.
        p->rAccum += fTimeDelta;
        if (rel == PARTICLE_RELEASE_BURST)
        {
            p->rBurstTimer += fTimeDelta;
            // The start belongs to the window and the end does not: an offset of 0.5 and a life of
            // 2 give emission from 0.5 s up to, but not at, 2.5 s.
            const bool bInBurst =
                p->rStartOffset <= p->rBurstTimer && p->rBurstTimer < p->rStartOffset + life;
            _SetEmitting(ps, DO_IsAnimating(object) && bInBurst ? 1 : 0);
            // A run for a duration ends by its total time, a plain triggered one after its single
            // burst. In both cases nothing may be visible.
            const bool bOver = bDuration ? p->rAccum >= p->rUpdateDuration
                                         : p->rBurstTimer > p->rStartOffset + life;
            if (bOver && vis == 0)
            {
                _ClearParticles(ps);
                p->rBurstTimer = 0.0f;
                DO_StopAnimating(object);
                return;
            }
            // Starts another burst while rAccum keeps counting. With offset 0.5, life 2 and
            // rUpdateDuration 6, new bursts begin after about 2.5 and 5 s at the earliest, and the
            // third is the last.
            if (bDuration && DO_IsAnimating(object) && p->rBurstTimer >= p->rStartOffset + life &&
                vis == 0)
            {
                p->rBurstTimer = 0.0f;
                ParticleSystem_ResetEmitter(ps);
                ParticleSystem_SetAllParticlesInvisible(ps);
            }
            if (p->rStartOffset <= p->rBurstTimer && p->rBurstTimer < p->rStartOffset + life)
            {
                ParticleSystem_Update(ps, fTimeDelta);
            }
        }
        else if (rel == PARTICLE_RELEASE_CONTINUOUS)
        {
            // The start offset delays a continuous release by holding back its updates, not by
            // switching emission off.
            if (p->rAccum >= p->rStartOffset)
            {
                ParticleSystem_Update(ps, fTimeDelta);
            }
            if (p->rAccum > p->rUpdateDuration)
            {
                if (vis == 0)
                {
                    _SetEmitting(ps, 0);
                    DO_StopAnimating(object);
                }
                else
                {
                    ParticleSystem_Update(ps, fTimeDelta);
                }
            }
        }
        break;
    }
    // The word table gives particles no other trigger types; a system that has one all the same
    // stands still.
    default: break;
    }
}

void DO_ResetClock()
{
    // Both go back together, so the next update call just gathers time, as after a completed pair.
    iFrame = 0;
    timeAccum = 0.0f;
}

void DO_UpdateDynamicObjects(float seconds)
{
    timeAccum += seconds;
    // The first call of each pair gathers time and moves nothing.
    if (iFrame == 0)
    {
        iFrame = 1;
        return;
    }
    // Half of what the pair gathered: two calls of 1/60 s add up to 1/30 s, and the objects move
    // by 1/60 s.
    const float step = 0.5f * timeAccum;
    auto advance = [step](DO_sDynamicObj* o)
    {
        if (DO_IsAnimating(o))
        {
            // The texture step may stop the object. DO_ObjAdvanceHAnimation checks the flag again
            // itself, so the hierarchical part then stays at the position the stop gave it.
            if ((o->iTechTypes & DO_TECH_TEXANIM) != 0)
                DO_ObjAdvanceTexAnimation(o, step);
            if ((o->iTechTypes & DO_TECH_HANIM) != 0 && o->hAnim != nullptr)
                DO_ObjAdvanceHAnimation(o, step);
        }
        // Outside the test above because DO_ObjAdvanceParticleSystem makes the same check itself,
        // after the other two techniques have had their chance to stop the object.
        if ((o->iTechTypes & DO_TECH_PARTICLES) != 0)
            DO_ObjAdvanceParticleSystem(o, step);
    };
    advance(&PF_CurrDynamicSky);
    for (int i = 0; i < PF_MAX_DYNAMIC_OBJECTS && PF_DynamicObjects[i] != nullptr; ++i)
    {
        advance(PF_DynamicObjects[i]);
    }
    iFrame = 0;
    timeAccum = 0.0f;
}

// ---- drawing -----------------------------------------------------------------------------------

void DO_Render(DO_sDynamicObj* object)
{
    if (object != nullptr && _Drawn(object))
    {
        MyClumpRender(object->pDrawObjectClump, 0);
    }
}

void _DrawDynamicSkyObjects(int)
{
    // iTechTypes stays 0 when the sky lacks its clump or its animation, so a sky without animation
    // is not drawn from here.
    if (PF_CurrDynamicSky.pDrawObjectClump != nullptr && PF_CurrDynamicSky.iTechTypes != 0)
    {
        DO_Render(&PF_CurrDynamicSky);
    }
}

void _DrawLoadableDynamicObjects(int iFrameFlags)
{
    _rwDMAForceBufferSwap();
    // The models are built in game space (feet, z up); the kit's is centimetres with y up.
    static const RwV3d kXAxis = {1.0f, 0.0f, 0.0f};
    static const RwV3d kFeetToCm = {30.48f, 30.48f, 30.48f};
    for (int i = 0; i < PF_MAX_DYNAMIC_OBJECTS && PF_DynamicObjects[i] != nullptr; ++i)
    {
        DO_sDynamicObj* o = PF_DynamicObjects[i];
        if (RwFrame* frame =
                o->pDrawObjectClump != nullptr ? RpClumpGetFrame(o->pDrawObjectClump) : nullptr;
            frame != nullptr)
        {
            // Replaces the matrix on every draw; without that the scale below would multiply up
            // from frame to frame. Turning by -90 degrees about x takes the game's z to the kit's
            // y and its y to the kit's -z.
            RwFrameRotate(frame, &kXAxis, -90.0f, rwCOMBINEREPLACE);
            RwFrameScale(frame, &kFeetToCm, rwCOMBINEPOSTCONCAT);
            RwFrameUpdateObjects(frame);
        }
        // Bit 1 asks for the models and bit 4 for the particles, so the two can go in separate
        // passes or, with 5, in a single one. The placement above is done either way.
        if ((iFrameFlags & 1) != 0)
        {
            DO_Render(o);
        }
        if ((iFrameFlags & 4) != 0 && (o->iTechTypes & DO_TECH_PARTICLES) != 0 &&
            o->particles != nullptr && o->particles->particleSystem != nullptr)
        {
            ParticleSystem_Render(o->particles->particleSystem);
        }
    }
}

// ---- sky and teardown --------------------------------------------------------------------------

int DO_InitializeSky()
{
    return DO_InitializeSkyFromResource(Mn_GetResources());
}

int DO_InitializeSkyFromResource(ClResource* res)
{
    // Without a resource both stay null; the function still builds a sky, but one that is neither
    // advanced nor drawn.
    RpClump* clump = res != nullptr ? res->GetSkyClump() : nullptr;
    RtAnimAnimation* animation = res != nullptr ? res->GetSkyHAnimation() : nullptr;
    if (clump != nullptr && RpClumpGetFrame(clump) != nullptr)
    {
        static const RwV3d kFeetToCm = {30.48f, 30.48f, 30.48f};
        // Appended to the frame's present matrix, so this must happen once per loaded clump: a
        // second call on the same one would enlarge it by 30.48 again.
        RwFrameScale(RpClumpGetFrame(clump), &kFeetToCm, rwCOMBINEPOSTCONCAT);
    }
    DO_sDynamicObj& sky = PF_CurrDynamicSky;
    // Drops the old contents without freeing them, so a sky that still owns an animation has to go
    // through DO_Destroy first.
    sky = DO_sDynamicObj{};
    DO_Initialize(&sky, 0);
    sky.hAnim = static_cast<sDO_HAnim*>(Mem_Alloc("dynamic objects", sizeof(sDO_HAnim)));
    if (sky.hAnim == nullptr)
    {
        // Success answers 0 as well. The failure shows in iTechTypes, which stays 0 and keeps the
        // update and _DrawDynamicSkyObjects off this sky.
        return 0;
    }
    // Must come after the allocation, as DO_Initialize passes over a null block, and before the
    // animation is stored, as it would wipe the pointer.
    DO_Initialize(&sky, DO_TECH_HANIM);
    sky.hAnim->hierarchicalAnim = HAnim_Create(nullptr);
    sky.pDrawObjectClump = clump;
    if (sky.hAnim->hierarchicalAnim == nullptr)
    {
        return 0;
    }
    sky.hAnim->hierarchicalAnim->pClump = clump;
    sky.hAnim->hierarchicalAnim->pHAnimation = animation;
    if (clump != nullptr && animation != nullptr)
    {
        sky.iTechTypes = DO_TECH_HANIM;
        sky.hAnim->iTriggerTypeFlags = DO_TRIGGER_LOOPING;
        // DO_ObjAdvanceHAnimation scales its steps by this speed.
        sky.hAnim->hierarchicalAnim->rSpeed = 1.0f;
        sky.fAnimationSpeed = 0.8f;
        HAnim_InitializeHAnimDependencies(sky.hAnim->hierarchicalAnim);
    }
    return 0;
}

void DO_Destroy(DO_sDynamicObj* object)
{
    if (object == nullptr)
    {
        return;
    }
    // Releases what the flagged techniques play. The technique blocks and the clump are not freed,
    // and the pointers to what was destroyed stay in place, so the object must not be advanced,
    // drawn or destroyed again afterwards.
    if ((object->iTechTypes & DO_TECH_PARTICLES) != 0 && object->particles != nullptr &&
        object->particles->particleSystem != nullptr)
    {
        ParticleSystem_DestroyParticles(object->particles->particleSystem);
    }
    if ((object->iTechTypes & DO_TECH_TEXANIM) != 0 && object->texAnim != nullptr)
    {
        for (uint32_t i = 0;
             object->texAnim->texAnims != nullptr && i < object->texAnim->numberOfTexAnims; ++i)
        {
            TexAnim_Destroy(object->texAnim->texAnims[i]);
        }
    }
    if ((object->iTechTypes & DO_TECH_HANIM) != 0 && object->hAnim != nullptr)
    {
        HAnim_Destroy(object->hAnim->hierarchicalAnim);
    }
}

RpAtomic* DO_UnsetLightingFlagOnGeometryCB(RpAtomic* atomic, void*)
{
    if (RpGeometry* g = RpAtomicGetGeometry(atomic); g != nullptr)
    {
        // The flag sits on the geometry, so other atomics that share the geometry lose lighting
        // too.
        g->flags &= ~static_cast<RwUInt32>(rpGEOMETRYLIGHT);
    }
    // Returning the atomic keeps RpClumpForAllAtomics going; null would end the walk at this one.
    return atomic;
}

DO_sDynamicObj* DO_GetDOForAlreadyLoadedClump(DO_sDynamicObj** table, int count,
                                              const char* modelName)
{
    // A null table or name skips the loop and gives the same null answer as a model that is not
    // found.
    for (int i = 0; table != nullptr && modelName != nullptr && i < count; ++i)
    {
        const DO_sDynamicObj* o = table[i];
        if (o == nullptr)
            continue;
        // Just the first block present is asked, in this order. If it has no file name the object
        // is passed over, even when a later block has one.
        const char* name = o->hAnim != nullptr       ? o->hAnim->pGeomFileData.fileName
                           : o->texAnim != nullptr   ? o->texAnim->pGeomFileData.fileName
                           : o->particles != nullptr ? o->particles->pGeomFileData.fileName
                                                     : nullptr;
        if (name != nullptr && std::strcmp(name, modelName) == 0)
        {
            // With several objects on the same model, the one earliest in the table is returned.
            return table[i];
        }
    }
    return nullptr;
}
