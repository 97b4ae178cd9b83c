// The stadium's dynamic-object definition file ("%s%c_DO.ini") and the loader that builds the
// object table from it. The file is in game space (feet, z up); particles live in the kit's space
// (centimetres, y up). Durations of the object clock are halved: it runs at half the game clock.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/rw/RpWorld.h"
#include "src/core/main/Main.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/core/util/INIFile.h"
#include "src/game/Game.h"
#include "src/render/DynamicObjects.h"
#include "src/render/ParticleSystem.h"
#include "src/render/TexAnim.h"

namespace
{

// One foot is 30.48 cm, so a position of 10 feet becomes 304.8.
constexpr float kFeetToCm = 30.48f;
// The drag coefficient is divided by this square, so 929.0304 in the file becomes 1.0; lengths are
// multiplied by the plain factor instead.
constexpr float kDragPerCm = 929.0304f;  // 30.48 squared
constexpr uint32_t kMaxSequences = 100;  // TextureList00..TextureList99
constexpr int kMaxKeys = 100;            // TriggerEvent00..TriggerEvent99
constexpr int kName = 64;
constexpr int kPath = 256;

const char* const kObjects = "DYNAMICOBJECTS";

// A heap copy of a file name.
char* _Copy(const char* s)
{
    // The extra byte holds the terminator, which the copy below takes along with the text.
    const size_t n = std::strlen(s) + 1;
    char* c = static_cast<char*>(Mem_Alloc("dynamic objects", n));
    if (c != nullptr)
    {
        std::memcpy(c, s, n);
    }
    return c;
}

// Allocates and value-initialises a record, so its pointers start null, which the loaders rely on
// when they test hAnim, texAnim or particles. Null when the heap has no room, and each caller must
// check.
template <typename T>
T* _New()
{
    T* p = static_cast<T*>(Mem_Alloc("dynamic objects", sizeof(T)));
    if (p != nullptr)
    {
        *p = T{};
    }
    return p;
}

// No size is passed, so out must have room for kPath characters. A missing or empty key gives the
// stadium folder instead of an empty path.
void _Path(const tINIFile* f, const char* section, const char* key, char* out)
{
    INIFile_GetString(f, section, key, "", out, kPath);
    if (out[0] == '\0')
    {
        std::snprintf(out, kPath, "%s", "\\stadiums\\");
    }
}

// Adds each TriggerEventNN of the section to the mask; an object given an event waits for it.
void _ReadEvents(const tINIFile* f, const char* section, DO_sDynamicObj* object, uint32_t* mask)
{
    char key[32], word[kName];
    for (int n = 0; n < kMaxKeys; ++n)
    {
        std::snprintf(key, sizeof key, "TriggerEvent%02d", n);
        INIFile_GetString(f, section, key, "", word, sizeof word);
        // The list ends at the first missing or empty key: with TriggerEvent00 and TriggerEvent02
        // present, only 00 is read.
        if (word[0] == '\0')
        {
            return;
        }
        // Remembered so that a word that adds no new bit, such as a repeated event, leaves the
        // object's state alone.
        const uint32_t before = *mask;
        *mask = DO_SetBaseballTriggerEvent(*mask, word);
        if (*mask != before)
        {
            // The animating bit belongs to the object, not to one technique, so an event given to
            // any of its techniques makes the whole object wait.
            object->iAnimStateFlags &= ~DO_ANIMSTATE_ANIMATING;
            DO_Reset(object);
        }
    }
}

// A new object at the end of the table; null when the table or the heap is full.
DO_sDynamicObj* _NewObject()
{
    // Tested before allocating, so a full table costs no heap.
    if (PF_NumDynamicObjects >= PF_MAX_DYNAMIC_OBJECTS)
    {
        return nullptr;
    }
    DO_sDynamicObj* o = _New<DO_sDynamicObj>();
    if (o == nullptr)
    {
        DIAG("dynamic objects: out of memory");
        return nullptr;
    }
    // No technique record exists yet. Each loader calls this again with its own technique bit once
    // it has attached its record.
    DO_Initialize(o, 0);
    o->iTechTypes = 0;
    // Appending keeps the table free of gaps. The object is registered from here on, so a loader
    // that gives up later leaves it in the table with only what was set by then.
    PF_DynamicObjects[PF_NumDynamicObjects++] = o;
    return o;
}

// Accepts null, so the loaders can pass the result of a model lookup straight in.
void _Unlit(RpClump* clump)
{
    if (clump != nullptr)
    {
        RpClumpForAllAtomics(clump, DO_UnsetLightingFlagOnGeometryCB, nullptr);
    }
}

// Reads prefixX, prefixY and prefixZ, each 0 when absent, and turns game space into the kit's
// space. Height moves from z to y, and game y becomes negative z, which keeps the handedness. With
// scale 30.48, the point (1, 2, 3) becomes (30.48, 91.44, -60.96).
RwV3d _Point(const tINIFile* f, const char* section, const char* prefix, float scale)
{
    char key[64];
    float v[3];
    for (int i = 0; i < 3; ++i)
    {
        std::snprintf(key, sizeof key, "%s%c", prefix, "XYZ"[i]);
        v[i] = INIFile_GetFloat(f, section, key, 0.0f);
    }
    return RwV3d{scale * v[0], scale * v[2], -scale * v[1]};
}

// Gives 1 for the first word, 2 for the second and 0 for anything else, including an absent key.
// The comparison is case-sensitive.
uint32_t _Word(const char* value, const char* one, const char* two)
{
    return std::strcmp(value, one) == 0 ? 1u : std::strcmp(value, two) == 0 ? 2u : 0u;
}

// Builds a new object from a model and its bone animation. It never joins an existing object, but
// later TexAnim and Particle sections naming the same model can join this one.
void _LoadHAnim(const tINIFile* f, const char* section, ClResource* res)
{
    DO_sDynamicObj* o = _NewObject();
    if (o == nullptr)
    {
        return;
    }
    o->hAnim = _New<sDO_HAnim>();
    if (o->hAnim == nullptr)
    {
        return;
    }
    // Set only after hAnim is known to exist, so the bit does not appear on an object without its
    // record.
    o->iTechTypes |= DO_TECH_HANIM;
    DO_Initialize(o, DO_TECH_HANIM);
    sDO_HAnim* h = o->hAnim;
    char path[kPath], dff[kName], anm[kName], word[kName];
    _Path(f, section, "DFFPath", path);
    INIFile_GetString(f, section, "DFFName", "", dff, sizeof dff);
    _Path(f, section, "ANMPath", path);
    INIFile_GetString(f, section, "ANMName", "", anm, sizeof anm);
    _Path(f, section, "TexDictPath", path);
    h->pGeomFileData.fileName = _Copy(dff);
    h->pAnimFileData.fileName = _Copy(anm);
    o->pDrawObjectClump = static_cast<RpClump*>(res->GetDynamicObjectData(dff));
    _Unlit(o->pDrawObjectClump);
    auto* animation = static_cast<RtAnimAnimation*>(res->GetDynamicObjectData(anm));
    h->hierarchicalAnim = HAnim_Create(nullptr);
    if (h->hierarchicalAnim == nullptr)
    {
        return;
    }
    h->hierarchicalAnim->pClump = o->pDrawObjectClump;
    h->hierarchicalAnim->pHAnimation = animation;
    // Both halves must be there before they are tied together; with either one missing the object
    // stays in the table untied.
    if (o->pDrawObjectClump != nullptr && animation != nullptr)
    {
        HAnim_InitializeHAnimDependencies(h->hierarchicalAnim);
    }
    h->hierarchicalAnim->rSpeed = INIFile_GetFloat(f, section, "HAnimSpeed", 1.0f);
    INIFile_GetString(f, section, "TriggerType", "", word, sizeof word);
    DO_SetTriggerType(o, DO_TECH_HANIM, word);
    // Whole animation lengths of the object clock.
    h->rUpdateDuration = INIFile_GetFloat(f, section, "UpdateDuration", 0.0f) * 0.5f;
    // Rounds the halved duration down to complete passes of the animation. An UpdateDuration of 10
    // is 5 on the object clock; with a length of 2 that gives floor(2.5) * 2 = 4. Anything shorter
    // than one pass becomes 0.
    const float length = HAnim_GetDuration(h->hierarchicalAnim);
    // The length is a divisor below, so zero must not get through; the duration then stays
    // unrounded.
    if (animation != nullptr && length > 0.0f)
    {
        h->rUpdateDuration = std::floor(h->rUpdateDuration / length) * length;
    }
    // _ReadEvents only adds bits, so the mask has to start empty.
    h->iTriggerEventMask = 0;
    _ReadEvents(f, section, o, &h->iTriggerEventMask);
}

// Adds a texture flip-book either to the object that already shows the named model or to a new
// object of its own. All its sequences share one DO_sTexAnim record for trigger, events and
// duration.
void _LoadTexAnim(const tINIFile* f, const char* section, ClResource* res)
{
    char path[kPath], dff[kName], key[32], list[kName], word[kName];
    _Path(f, section, "DFFPath", path);
    INIFile_GetString(f, section, "DFFName", "", dff, sizeof dff);
    // Only objects loaded so far are searched, so the section that brings in the shared model must
    // come earlier in the definition file.
    DO_sDynamicObj* o = DO_GetDOForAlreadyLoadedClump(PF_DynamicObjects,
                                                      static_cast<int>(PF_NumDynamicObjects), dff);
    // An object has a single texAnim pointer; a second flip-book would replace the first.
    if (o != nullptr && o->texAnim != nullptr)
    {
        DIAG("dynamic objects: %s: %s flips textures already; skipped", section, dff);
        return;
    }
    if (o != nullptr)
    {
        o->iTechTypes |= DO_TECH_TEXANIM;
        o->texAnim = _New<DO_sTexAnim>();
        if (o->texAnim == nullptr)
        {
            return;
        }
        DO_Initialize(o, DO_TECH_TEXANIM);
        o->texAnim->bNeedToRender = 0;
    }
    else
    {
        o = _NewObject();
        if (o == nullptr)
        {
            return;
        }
        o->texAnim = _New<DO_sTexAnim>();
        if (o->texAnim == nullptr)
        {
            return;
        }
        DO_Initialize(o, DO_TECH_TEXANIM);
        o->iTechTypes = DO_TECH_TEXANIM;
        // No other technique draws this model, so the flip-book has to.
        o->texAnim->bNeedToRender = 1;
        o->pDrawObjectClump = static_cast<RpClump*>(res->GetDynamicObjectData(dff));
        _Unlit(o->pDrawObjectClump);
    }
    DO_sTexAnim* t = o->texAnim;
    t->pGeomFileData.fileName = _Copy(dff);
    const int iSequences = INIFile_GetInt(f, section, "NumSequences", 0);
    // An out-of-range count drops every sequence instead of being capped: 100 is accepted, 101
    // leaves numberOfTexAnims at 0. Two-digit keys can name no more than 100 lists.
    if (iSequences < 0 || static_cast<uint32_t>(iSequences) > kMaxSequences)
    {
        DIAG("dynamic objects: %s: %d sequences; none kept", section, iSequences);
        return;
    }
    t->numberOfTexAnims = static_cast<uint32_t>(iSequences);
    if (t->numberOfTexAnims == 0)
    {
        return;
    }
    t->texAnims = static_cast<tag_TextureAnimation**>(
        Mem_Alloc("dynamic objects", t->numberOfTexAnims * sizeof(tag_TextureAnimation*)));
    if (t->texAnims == nullptr)
    {
        // Keeps the count in step with the missing array, so a loop over the sequences does not
        // index a null pointer.
        t->numberOfTexAnims = 0;
        return;
    }
    // The loading loop below can return early. Clearing first makes the entries it did not reach
    // null rather than leftover heap contents.
    for (uint32_t i = 0; i < t->numberOfTexAnims; ++i)
    {
        t->texAnims[i] = nullptr;
    }
    for (uint32_t i = 0; i < t->numberOfTexAnims; ++i)
    {
        tag_TextureAnimation* ta = TexAnim_Create(nullptr);
        t->texAnims[i] = ta;
        if (ta == nullptr)
        {
            return;
        }
        std::snprintf(key, sizeof key, "TextureList%02u", i);
        INIFile_GetString(f, section, key, "", list, sizeof list);
        // The first missing list ends the loading, but numberOfTexAnims keeps the full count, so
        // code walking the array must expect null entries.
        if (list[0] == '\0')
        {
            return;
        }
        const int iFrames = INIFile_GetInt(f, list, "NumFrames", 0);
        // A negative count is taken as 0; cast directly, -1 would become a huge unsigned number.
        TexAnim_SetNumTextureFrames(ta, iFrames < 0 ? 0u : static_cast<uint32_t>(iFrames));
        // The file's speed is scaled by 60: the default 1.0 is stored as 60, and 0.5 as 30.
        ta->rSpeed = INIFile_GetFloat(f, list, "TexAnimSpeed", 1.0f) * 60.0f;
        INIFile_GetString(f, list, "TriggerType", "", word, sizeof word);
        DO_SetTriggerType(o, DO_TECH_TEXANIM, word);
        TexAnim_SetTexAnimPosition(ta, 0.0f);
        // The mask, the trigger type and the duration live in the shared record and are written
        // anew for each sequence, so the values of the last list loaded stay.
        t->iTriggerEventMask = 0;
        t->rAccum = 0.0f;
        t->rUpdateDuration = INIFile_GetFloat(f, list, "UpdateDuration", 0.0f) * 0.5f;
        for (uint32_t frame = 0; frame < ta->numFrames; ++frame)
        {
            char name[kName];
            std::snprintf(key, sizeof key, "Texture%03u", frame);
            INIFile_GetString(f, list, key, "", name, sizeof name);
            // Cuts at the first dot, not the last, to drop the extension: "flag.tga" becomes
            // "flag", and "flag.01.tga" does too.
            if (char* dot = std::strchr(name, '.'); dot != nullptr)
            {
                *dot = '\0';
            }
            if (name[0] != '\0')
            {
                TexAnim_SetTextureFrameFromTextureNamesAtIndex(ta, name, frame);
            }
        }
        t->bWasInited = 1;
        // The object's model takes the textures when it has one; otherwise they go on the atomic
        // of its particles. Only a joined object can reach the second case, as a new one has no
        // particles yet.
        if (o->pDrawObjectClump != nullptr)
        {
            TexAnim_SetTextureAnimationOnClump(ta, o->pDrawObjectClump);
        }
        else if (o->particles != nullptr && o->particles->particleSystem != nullptr)
        {
            TexAnim_SetTextureAnimationOnAtomic(ta, o->particles->particleSystem->atomicData);
        }
        _ReadEvents(f, list, o, &t->iTriggerEventMask);
    }
}

// Adds a particle system to the object showing the named model, or to a new object without a
// model. It gets no resource manager because it loads no model itself.
void _LoadParticle(const tINIFile* f, const char* section)
{
    DIAG("dynamic objects: %zu bytes free in the active heap", Mem_HeapAvailableBytes());
    // Room for a section name of 63 characters and ".dff".
    char path[kPath], dff[kName + 4], texture[kName], word[kName];
    _Path(f, section, "DFFPath", path);
    // The limit is kName, not the size of the buffer; the four spare characters are for the
    // extension added below.
    INIFile_GetString(f, section, "DFFName", "", dff, kName);
    _Path(f, section, "TexturePath", path);
    INIFile_GetString(f, section, "TextureName", "", texture, sizeof texture);
    DO_sDynamicObj* o = nullptr;
    if (dff[0] != '\0')
    {
        o = DO_GetDOForAlreadyLoadedClump(PF_DynamicObjects, static_cast<int>(PF_NumDynamicObjects),
                                          dff);
    }
    else
    {
        // A section without a model gets a name made from its own: section "Burst1" becomes
        // "Burst1.dff".
        std::snprintf(dff, sizeof dff, "%s.dff", section);
    }
    if (o != nullptr && o->particles != nullptr)
    {
        DIAG("dynamic objects: %s: %s has particles already; skipped", section, dff);
        return;
    }
    // Also reached when a model was named but no loaded object shows it; the particles then have
    // no parent clump.
    if (o == nullptr)
    {
        o = _NewObject();
        if (o == nullptr)
        {
            return;
        }
    }
    o->particles = _New<DO_sParticleSystem>();
    if (o->particles == nullptr)
    {
        return;
    }
    DO_Initialize(o, DO_TECH_PARTICLES);
    DO_sParticleSystem* p = o->particles;
    p->particleSystem = ParticleSystem_Create(nullptr);
    if (p->particleSystem == nullptr)
    {
        return;
    }
    // Set only with a system in place: every particle rule relies on it.
    o->iTechTypes |= DO_TECH_PARTICLES;
    sParticleSystem* ps = p->particleSystem;
    // The setters take their values by pointer, hence the named locals here and below.
    const uint32_t on = 1;
    ParticleSystem_SetCurrentlyEmitting(ps, &on);
    p->pGeomFileData.fileName = _Copy(dff);
    p->pTextureFileData.fileName = _Copy(texture);
    // Passes the heap copy, not the local buffer, so the name outlives this function even if the
    // system keeps the pointer.
    ParticleSystem_SetParticleTextureName(ps, p->pTextureFileData.fileName);
    if (o->pDrawObjectClump != nullptr)
    {
        ParticleSystem_SetParentClump(ps, o->pDrawObjectClump);
    }
    ParticleSystem_SetParticlesShimmer(
        ps, INIFile_GetInt(f, section, "ParticleShimmer", 0) != 0 ? 1u : 0u);
    INIFile_GetString(f, section, "ParticleType", "", word, sizeof word);
    // Only the Sprite type reads the emitter settings and creates particles; any other type goes
    // straight on to the trigger keys. The word buffer is reused for each setting that follows.
    if (std::strcmp(word, "Sprite") == 0)
    {
        INIFile_GetString(f, section, "ReleaseType", "", word, sizeof word);
        const uint32_t release = _Word(word, "Continuous", "Burst");
        ParticleSystem_SetReleaseType(ps, &release);
        INIFile_GetString(f, section, "DirectionType", "", word, sizeof word);
        const uint32_t direction = _Word(word, "Directional", "Omni");
        ParticleSystem_SetDirectionType(ps, &direction);
        const RwV3d position = _Point(f, section, "Position", kFeetToCm);
        const float positionRandom = INIFile_GetFloat(f, section, "PositionRandom", 0.0f);
        ParticleSystem_SetEmitterPosition(ps, &position, &positionRandom);
        // A direction has no length unit, so the scale is 1 and only the axes change: straight up,
        // (0, 0, 1), becomes (0, 1, 0).
        const RwV3d dir = _Point(f, section, "Direction", 1.0f);
        const float dirRandom = INIFile_GetFloat(f, section, "DirectionRandom", 0.0f);
        ParticleSystem_SetEmitterDirection(ps, &dir, &dirRandom);
        const float speed = INIFile_GetFloat(f, section, "ParticleSpeed", 0.0f) * kFeetToCm;
        const float speedRandom = INIFile_GetFloat(f, section, "ParticleSpeedRandomness", 0.0f);
        ParticleSystem_SetParticleInitialSpeed(ps, &speed, &speedRandom);
        const float rate = INIFile_GetFloat(f, section, "EmissionRate", 0.0f);
        const float rateRandom = INIFile_GetFloat(f, section, "EmissionRateRandomness", 0.0f);
        ParticleSystem_SetEmissionRate(ps, &rate, &rateRandom);
        DIAG("Particle rate: %f, rand: %f", static_cast<double>(rate),
             static_cast<double>(rateRandom));
        const float startSize =
            INIFile_GetFloat(f, section, "ParticleInitialSize", 0.0f) * kFeetToCm;
        const float endSize = INIFile_GetFloat(f, section, "ParticleFinalSize", 0.0f) * kFeetToCm;
        const float sizeRandom = INIFile_GetFloat(f, section, "ParticleSizeRandomness", 0.0f);
        ParticleSystem_SetParticleSize(ps, &startSize, &endSize, &sizeRandom);
        const float life = INIFile_GetFloat(f, section, "ParticleLifeSpan", 0.0f);
        const float lifeRandom = INIFile_GetFloat(f, section, "ParticleLifeSpanRandomness", 0.0f);
        ParticleSystem_SetParticleLifeSpan(ps, &life, &lifeRandom);
        DIAG("Particle lifeSpan: %f, rand: %f", static_cast<double>(life),
             static_cast<double>(lifeRandom));
        // Halved for the object clock: a start time of 4 seconds is stored as 2.
        p->rStartOffset = INIFile_GetFloat(f, section, "ParticleEmitterStartTime", 0.0f) * 0.5f;
        // Only the value 1 turns the random start on; the offset is then multiplied by a random
        // factor.
        if (INIFile_GetInt(f, section, "ParticleEmitterStartTimeRandomness", 0) == 1)
        {
            p->rStartOffset *= Game_FloatRand();
        }
        INIFile_GetString(f, section, "ParticleGrowthType", "", word, sizeof word);
        const uint32_t growth = _Word(word, "Linear", "Parabolic");
        ParticleSystem_SetParticleGrowthType(ps, &growth);
        INIFile_GetString(f, section, "ParticleFadeType", "", word, sizeof word);
        const uint32_t fade = _Word(word, "Linear", "Parabolic");
        ParticleSystem_SetParticleFadeType(ps, &fade);
        const RwV3d accel = _Point(f, section, "ParticleAcceleration", kFeetToCm);
        ParticleSystem_SetAcceleration(ps, &accel);
        // Converted like a position, so a ParticleGravityZ of -32 becomes -975.36 on the kit's y
        // axis.
        const RwV3d gravity = _Point(f, section, "ParticleGravity", kFeetToCm);
        ParticleSystem_SetGravity(ps, &gravity);
        const RwV3d wind = _Point(f, section, "ParticleWind", kFeetToCm);
        ParticleSystem_SetWind(ps, &wind);
        const float drag =
            INIFile_GetFloat(f, section, "ParticleDragCoefficient", 0.0f) / kDragPerCm;
        ParticleSystem_SetDragCoefficient(ps, &drag);
        p->rUpdateDuration = INIFile_GetFloat(f, section, "UpdateDuration", 0.0f);
        // Comes after all the setters above, so the particles are created with the settings
        // complete.
        ParticleSystem_CreateParticles(ps);
    }
    INIFile_GetString(f, section, "TriggerType", "", word, sizeof word);
    DO_SetTriggerType(o, DO_TECH_PARTICLES, word);
    // Cleared before the events are added. They are read last, so the stop and reset they cause
    // come after the rest of the setup.
    p->iTriggerEventMask = 0;
    _ReadEvents(f, section, o, &p->iTriggerEventMask);
}

}  // namespace

int DO_LoadDynamicObjectsFromDIRFile(const char*, const char*, char, int)
{
    return DO_LoadDynamicObjectsFromResource(Mn_GetResources());
}

int DO_LoadDynamicObjectsFromResource(ClResource* res)
{
    // A null manager gives a null file, and the test below then returns before res is used.
    const tINIFile* f = res != nullptr ? res->GetDynamicObjectDefinitionFile() : nullptr;
    // Returns before the table is cleared, so without a definition file or resource entries the
    // objects of the previous load stay listed.
    if (f == nullptr || res->GetMaxNumDOResourceEntries() == 0)
    {
        return 0;
    }
    // Only the pointers are dropped here; the records themselves go with their heap.
    PF_NumDynamicObjects = 0;
    for (DO_sDynamicObj*& o : PF_DynamicObjects)
    {
        o = nullptr;
    }
    char key[32], section[kName], type[kName];
    // The limit is on objects, not on sections. A section that joins an existing object or is
    // skipped uses up a number but no table slot, so n can pass 64.
    for (int n = 0; PF_NumDynamicObjects < PF_MAX_DYNAMIC_OBJECTS; ++n)
    {
        // Numbers run from 0 without padding, as in DynamicObject0 and DynamicObject10, and the
        // first missing one ends the list.
        std::snprintf(key, sizeof key, "DynamicObject%d", n);
        INIFile_GetString(f, kObjects, key, "", section, sizeof section);
        if (section[0] == '\0')
        {
            break;
        }
        INIFile_GetString(f, section, "TechType", "", type, sizeof type);
        // The type is matched exactly. A section with an unknown type adds nothing, and the loop
        // goes on to the next.
        if (std::strcmp(type, "HAnim") == 0)
            _LoadHAnim(f, section, res);
        else if (std::strcmp(type, "TexAnim") == 0)
            _LoadTexAnim(f, section, res);
        else if (std::strcmp(type, "Particle") == 0)
            _LoadParticle(f, section);
    }
    return 0;
}
