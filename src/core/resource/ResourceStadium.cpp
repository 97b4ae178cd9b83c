// The ballpark of a game: dictionary, clump and world, crowd and animation data, night lights,
// lighting parameters, the sky and the dynamic objects from the park's nested archive, the shadow
// world and the environment map of the condition.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RtAnim.h"
#include "platform/rw/RwFrame.h"
#include "platform/rw/RwTexture.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/main/Rand.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/core/file/INIFileDir.h"
#include "src/core/util/INIFile.h"
#include "src/anim/Crowd.h"
#include "src/render/PS2AtomicPipe.h"
#include "src/render/RenderGame.h"
#include "src/render/SkinRender.h"
#include "src/render/DynamicObjects.h"
#include "src/render/Lights.h"
#include "src/texture/TexUpload.h"

// Borrowed, not owned: it points to the clump in model slot 28 while that clump is in the shadow
// world. The world below is created by loadShadowWorld and destroyed by unloadStadiumModel.
RpClump* pShadowGeoClump = nullptr;
RpWorld* pShadowWorld = nullptr;

namespace
{

constexpr char kStadiumArchive[] = "stadiums.dir";
constexpr char kLightParamsFile[] = "LightParams.ini";
constexpr char kDOSection[] = "DYNAMICOBJECTS";
// Marks an angle that the file does not give. It lies far outside any sensible number of degrees
// and is exact as a float, so comparing with != is reliable.
constexpr float kUnset = 9999.0f;
constexpr float kDegrees = 0.017453292f;
constexpr float kFeetToCentimetres = 30.48f;
constexpr float kShadowWorldHalfSize = 17500.0f;
constexpr int kDaySkies = 19;
constexpr int kNightSkies[3] = {1, 3, 7};
constexpr uint32_t kBufferAlign = 64;

// Rounds up to whole sectors: with a sector of S bytes, 0 stays 0, 1 and S give S, and S + 1 gives
// 2S. Used for both a buffer's size and its read length, so the two agree.
uint32_t _Rounded(uint32_t u)
{
    return (u + CLRWFILESYS_SECTOR - 1) / CLRWFILESYS_SECTOR * CLRWFILESYS_SECTOR;
}

// Separators between numbers: anything below 33 and commas.
void _Skip(char*& p, int& n)
{
    // The cast keeps bytes from 128 up from turning negative, which would make them count as
    // separators. Since a comma is only skipped, "1,,2" reads as two numbers, not as three with an
    // empty one.
    while (n > 0 && (static_cast<unsigned char>(*p) < 33 || *p == ','))
    {
        ++p;
        --n;
    }
}

// Turns angles in degrees into a vector: yaw turns in the x-y plane and pitch lifts towards z. Yaw
// 90 with pitch 0 gives (0, 1, 0), and yaw 0 with pitch 30 gives about (0.866, 0, 0.5). The length
// is 1 by construction, so no normalising follows.
RwV3d _Direction(float fYaw, float fPitch)
{
    const float y = fYaw * kDegrees, p = fPitch * kDegrees;
    return {std::cos(y) * std::cos(p), std::sin(y) * std::cos(p), std::sin(p)};
}

// X, Y, Z keys as a unit vector; a zero vector keeps what the record has.
void _AxisFromKeys(const tINIFile* f, const char* s, const char* pszPrefix, RwV3d* pOut)
{
    char ac[3][32];
    for (int i = 0; i < 3; ++i)
        std::snprintf(ac[i], sizeof ac[i], "%s_%c", pszPrefix, "XYZ"[i]);
    const RwV3d v = {INIFile_GetFloat(f, s, ac[0], 0), INIFile_GetFloat(f, s, ac[1], 0),
                     INIFile_GetFloat(f, s, ac[2], 0)};
    const float fLength = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as "not greater than zero" so that a NaN length is caught too; an infinite one fails
    // the second test. Otherwise (0, 0, 5) has length 5 and becomes (0, 0, 1).
    if (!(fLength > 0.0f) || !std::isfinite(fLength))
    {
        DIAG("resource: %s %s_X/Y/Z is no direction; the default stays", s, pszPrefix);
        return;
    }
    *pOut = {v.x / fLength, v.y / fLength, v.z / fLength};
}

// Reads the keys prefix_R, prefix_G and prefix_B as integers and stores them unscaled, so 255
// becomes 255.0. A missing key gives 0 instead of keeping the old value, unlike the axes above.
// Alpha is left alone.
void _Colour(const tINIFile* f, const char* s, const char* pszPrefix, RwRGBAReal* pOut)
{
    char ac[48];
    float* apf[3] = {&pOut->red, &pOut->green, &pOut->blue};
    for (int i = 0; i < 3; ++i)
    {
        std::snprintf(ac, sizeof ac, "%s_%c", pszPrefix, "RGB"[i]);
        *apf[i] = float(INIFile_GetInt(f, s, ac, 0));
    }
}

// Callback for RpClumpForAllAtomics. It must return the atomic, because a null would stop the walk
// at that point.
RpAtomic* _EnablePipe(RpAtomic* pAtomic, void*)
{
    PS2AtomicPipe_Enable(pAtomic);
    return pAtomic;
}

// Sets the flags outright, so whatever other flags an atomic had are dropped. The collision flag
// lets the shadow geometry take part in collision tests; the return value keeps the walk going.
RpAtomic* _CollideAndRender(RpAtomic* pAtomic, void*)
{
    RpAtomicSetFlags(pAtomic, rpATOMICCOLLISIONTEST | rpATOMICRENDER);
    return pAtomic;
}

// The object's section, from "DynamicObject<i>"; false past the last object.
bool _ObjectSection(const tINIFile* f, int i, char* pOut, int iSize)
{
    // The objects must be numbered from 0 without a gap. With DynamicObject0 and DynamicObject2
    // but no DynamicObject1, the search ends at index 1 and the last one is not seen.
    char acKey[32];
    std::snprintf(acKey, sizeof acKey, "DynamicObject%d", i);
    INIFile_GetString(f, kDOSection, acKey, "", pOut, iSize);
    return pOut[0] != '\0';
}

// The compressed-texture record exists only while its plugin is attached to a running engine.
bool _ZudAttached()
{
    return _ZUDTextureModule.referenceCount > 0 && _ZUDTextureModule.textureOffset > 0;
}

}  // namespace

// ---- environment map ---------------------------------------------------------------------------

void ClResource::setupEnvironmentMap()
{
    RwTexDictionary* pSystem = mpTextureDictionaries[RESOURCE_TXD_SYSTEM];
    RwTexture* pNight =
        pSystem != nullptr ? RwTexDictionaryFindNamedTexture(pSystem, "sky") : nullptr;
    RwTexture* pDay =
        pSystem != nullptr ? RwTexDictionaryFindNamedTexture(pSystem, "daysky") : nullptr;
    mpSkyEnvMapTexture = pNight;
    if (pNight == nullptr || pDay == nullptr || !_ZudAttached())
    {
        DIAG("resource: system.txd lacks \"sky\" or \"daysky\"; no environment map");
        mpSkyEnvMapTexture = nullptr;
        return;
    }
    // The skin renderer is given this one texture once. Switching between day and night later only
    // exchanges the raster and the extension record inside it, so the pointer stays valid for
    // both.
    RpSkinSetEnvMapTexture(pNight);
    mpNightSkyEnvMapRaster = pNight->raster;
    // The extension record is copied by value next to its raster, because the two belong together:
    // loadStadiumModel puts both into the texture, and restoreEnvironmentMap puts both back.
    mNightSkyEnvMapExtension = *ZUDTextureGetExtension(pNight);
    mpDaySkyEnvMapRaster = pDay->raster;
    mDaySkyEnvMapExtension = *ZUDTextureGetExtension(pDay);
}

// After a day game the environment texture holds the raster of "daysky", which that texture holds
// as well. If both were destroyed in that state, one raster would be freed twice and the night
// raster not at all, so call this before the system dictionary goes. Without an environment map it
// does nothing.
void ClResource::restoreEnvironmentMap()
{
    // The environment texture owns the night raster: it must hold it again when it goes.
    if (mpSkyEnvMapTexture != nullptr && mpNightSkyEnvMapRaster != nullptr)
    {
        mpSkyEnvMapTexture->raster = mpNightSkyEnvMapRaster;
        *ZUDTextureGetExtension(mpSkyEnvMapTexture) = mNightSkyEnvMapExtension;
    }
}

// ---- the park ----------------------------------------------------------------------------------

int ClResource::loadStadiumModel(const char* pName, int condition)
{
    // Returns 1 while work is left and 0 when the park is in, the opposite of processSetTable and
    // the set loaders. pName must be the same on each call, as every group of files builds its
    // names from it; the condition is only looked at in stage 0 and lives on as the letter in
    // mcStadiumCondition. With the stem "park" at night, the dictionary is "parkn.txd", while the
    // world is "park.bsp" for both conditions.
    char acName[48];
    switch (mStadiumStage)
    {
    case 0:
        if (condition != 0 && condition != 1)
        {
            DIAG("resource: condition %d is neither day nor night; the day park is loaded",
                 condition);
            condition = 0;
        }
        mcStadiumCondition = condition == 1 ? 'n' : 'd';
        if (mpSkyEnvMapTexture != nullptr)
        {
            const bool bNight = condition == 1;
            mpSkyEnvMapTexture->raster = bNight ? mpNightSkyEnvMapRaster : mpDaySkyEnvMapRaster;
            *ZUDTextureGetExtension(mpSkyEnvMapTexture) =
                bNight ? mNightSkyEnvMapExtension : mDaySkyEnvMapExtension;
        }
        // This handle is separate from mhSetDirFile and stays open to the last stage, because
        // sizes, the light texts and the nested archive are all read through it.
        mhStadiumDir = ClRwFileSys::openDirFile(kStadiumArchive, 1, 0);
        mhStadiumDir = mhStadiumDir > 0 ? mhStadiumDir : 0;
        loader_BeginTableUpdate();
        std::snprintf(acName, sizeof acName, "%s%c.txd", pName, mcStadiumCondition);
        (void)loader_AddResourceItemToTable(kStadiumArchive, acName, nullptr, 0,
                                            mpTextureDictionaries, RESOURCE_TXD_STADIUM,
                                            loadRWTextureDicCallback);
        mStadiumStage = 1;
        [[fallthrough]];

    case 1:
        if (processSetTable("stadium") == 0)
        {
            return 1;
        }
        // Done before the clump and the world are queued in the next stage, since both look up
        // their textures in the current dictionary while being read.
        setCurrentTextureDictionary(RESOURCE_TXD_STADIUM);
        mStadiumStage = 2;
        [[fallthrough]];

    case 2:
    {
        char acCrowd[48], acAnim[48];
        std::snprintf(acCrowd, sizeof acCrowd, "%s%c.crd", pName, mcStadiumCondition);
        std::snprintf(acAnim, sizeof acAnim, "%s%c.anm", pName, mcStadiumCondition);
        mCrowdDataSize = int32_t(ClRwFileSys::getFileInDirSize(mhStadiumDir, acCrowd));
        mAnimDataSize = int32_t(ClRwFileSys::getFileInDirSize(mhStadiumDir, acAnim));
        auto buffer = [](int32_t iSize, const char* pszBlock) -> void*
        {
            if (iSize <= 0)
                return nullptr;
            // Allocates 64 spare bytes and moves the start up to a multiple of 64: 0x1004 + 63 is
            // 0x1043, which masks to 0x1040. The shift is at most 63, so the rounded size still
            // fits behind it. The result may differ from what Mem_Alloc returned, so it must not
            // be freed as a block.
            auto* p = static_cast<uint8_t*>(
                Mem_Alloc(pszBlock, _Rounded(uint32_t(iSize)) + kBufferAlign));
            return p != nullptr ? reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(p) + 63) &
                                                          ~uintptr_t(63))
                                : nullptr;
        };
        mpCrowdData = buffer(mCrowdDataSize, "Crowd data");
        mpAnimData = buffer(mAnimDataSize, "Anim data");
        // A size above zero thus implies a buffer: a missing file or a failed allocation leaves a
        // null pointer and a size of 0. The size is the file's own, although whole sectors are
        // read.
        mCrowdDataSize = mpCrowdData != nullptr ? mCrowdDataSize : 0;
        mAnimDataSize = mpAnimData != nullptr ? mAnimDataSize : 0;
        loader_BeginTableUpdate();
        std::snprintf(acName, sizeof acName, "%s%c.dff", pName, mcStadiumCondition);
        (void)loader_AddResourceItemToTable(kStadiumArchive, acName, nullptr, 0, mpModels, 25,
                                            loadRWStadiumClumpCallback);
        std::snprintf(acName, sizeof acName, "%s.bsp", pName);
        (void)loader_AddResourceItemToTable(kStadiumArchive, acName, nullptr, 0, &mpWorldBsp, 0,
                                            loadRWStadiumWorldCallback);
        if (mpCrowdData != nullptr)
        {
            (void)loader_AddResourceItemToTable(
                kStadiumArchive, acCrowd, static_cast<char*>(mpCrowdData),
                int(_Rounded(uint32_t(mCrowdDataSize))), nullptr, -1, nullptr);
        }
        if (mpAnimData != nullptr)
        {
            (void)loader_AddResourceItemToTable(
                kStadiumArchive, acAnim, static_cast<char*>(mpAnimData),
                int(_Rounded(uint32_t(mAnimDataSize))), nullptr, -1, nullptr);
        }
        mStadiumStage = 3;
    }
        [[fallthrough]];

    case 3:
        if (processSetTable("stadium") == 0)
        {
            return 1;
        }
        std::snprintf(acName, sizeof acName, "%s.txt", pName);
        if (ClRwFileSys::getFileInDirSize(mhStadiumDir, acName) > 0)
        {
            // The text is needed only between the push and the pop. parseLightData copies the
            // numbers into members and keeps no pointer into it, which must stay so. A negative
            // mark means that nothing was pushed, so nothing is popped.
            const int iMark = Mem_PushHeapFunc();
            const uint32_t uiSize = ClRwFileSys::getFileInDirSize(mhStadiumDir, acName);
            if (auto* pText = static_cast<char*>(
                    ClRwFileSys::readAllocFileDir(mhStadiumDir, acName, "Light Init Data")))
            {
                parseLightData(pText, int(uiSize));
            }
            if (iMark >= 0)
            {
                Mem_PopHeapFunc(iMark);
            }
        }
        loadLightParametersFromDirFile(mcStadiumCondition, mhStadiumDir);
        // Ends this call although nothing is outstanding: the light files above were read on the
        // spot, and the nested archive is opened on the next call.
        mStadiumStage = 4;
        return 1;

    case 4:
        logMemory(__LINE__);
        std::snprintf(acName, sizeof acName, "%s%c_DO.dir", pName, mcStadiumCondition);
        // The dynamic-object archive is a member of the park's archive, so the parent must be open
        // here and is closed after the nested one. Handle 0 makes stages 5 and 7 skip their
        // loading.
        mhStadiumDODir =
            mhStadiumDir != 0 ? ClRwFileSys::openDirFileFromDirFile(acName, mhStadiumDir, 1) : 0;
        if (mhStadiumDODir <= 0)
        {
            DIAG("resource: %s: %s not found; no sky or dynamic objects", kStadiumArchive, acName);
            mhStadiumDODir = 0;
        }
        mStadiumStage = 5;
        [[fallthrough]];

    case 5:
        if (mhStadiumDODir != 0 &&
            loadSkyFromDIRFileAsync(mcStadiumCondition == 'd' ? "Day" : "Night", mhStadiumDODir) !=
                0)
        {
            return 1;
        }
        mStadiumStage = 6;
        [[fallthrough]];

    case 6:
        // Loading the sky has made the sky's dictionary current, so the park's is put back before
        // the dynamic objects are read.
        setCurrentTextureDictionary(RESOURCE_TXD_STADIUM);
        mStadiumStage = 7;
        [[fallthrough]];

    case 7:
        if (mhStadiumDODir != 0)
        {
            char acIni[48];
            std::snprintf(acIni, sizeof acIni, "%s%c_DO.ini", pName, mcStadiumCondition);
            // Non-zero means call again; the stage stays at 7 and the name is built anew each
            // time. When it is done, control falls through and the last steps run in the same
            // call.
            if (loadDynamicObjectsFromDIRFileAsync(acIni, pName, mcStadiumCondition,
                                                   mhStadiumDODir) != 0)
            {
                return 1;
            }
            ClRwFileSys::closeDirFile(mhStadiumDODir, 1);
            mhStadiumDODir = 0;
        }
        [[fallthrough]];

    default:
        // The emitters' textures are the system dictionary's.
        setCurrentTextureDictionary(RESOURCE_TXD_SYSTEM);
        (void)BGEmitter_CreateEmitterArray();
        PMEmitter_CreateEmitterArray();
        setCurrentTextureDictionary(RESOURCE_TXD_STADIUM);
        if (mhStadiumDir != 0)
        {
            ClRwFileSys::closeDirFile(mhStadiumDir, 1);
        }
        mhStadiumDir = 0;
        mStadiumStage = 0;
        logMemory(__LINE__);
        return 0;
    }
}

// Undoes loadStadiumModel and loadShadowWorld. The order matters: whatever still uses the park's
// textures goes first, and the dictionary is destroyed after that. The pointers are cleared, so
// the world and the shadow world are not destroyed again by a second call.
void ClResource::unloadStadiumModel()
{
    if (mpWorldBsp != nullptr)
    {
        RpWorldDestroy(mpWorldBsp);
    }
    DestroyAlphaAtomicsList(1);
    unloadModel(25);
    PS2TexUpload_UnlockAllTextures();
    if (pShadowWorld != nullptr)
    {
        if (pShadowGeoClump != nullptr)
        {
            // The clump is taken out before its world is destroyed, because it belongs to model
            // slot 28 and lives on after the world.
            RpWorldRemoveClump(pShadowWorld, pShadowGeoClump);
        }
        RpWorldDestroy(pShadowWorld);
        pShadowWorld = nullptr;
    }
    pShadowGeoClump = nullptr;
    // The crowd cards swap rasters among the park's textures; they go back before the dictionary
    // is destroyed, or a shared raster would be freed twice (an exit that skips the playfield's
    // unload, such as a stopped computer game).
    Crowd_destroy();
    unloadTextureDictionary(RESOURCE_TXD_STADIUM);
    mpWorldBsp = nullptr;
    // Their memory goes with the game set's.
    mpCrowdData = mpAnimData = nullptr;
    mCrowdDataSize = mAnimDataSize = 0;
}

// Builds a world that contains only the shadow geometry. Call it once model 28 is loaded; without
// that model both globals keep their values. The clump is shared with the model slot, not copied,
// so the flags and the frame set here apply to that model everywhere.
void ClResource::loadShadowWorld()
{
    RpClump* pClump = mpModels[28];
    if (pClump == nullptr)
    {
        DIAG("resource: no shadow geometry (model 28); no shadow world");
        return;
    }
    RpClumpForAllAtomics(pClump, _CollideAndRender, nullptr);
    pShadowGeoClump = pClump;
    // Feet with z up, as the field is modelled, into the kit's centimetres with y up.
    RwFrame* pFrame = RpClumpGetFrame(pClump);
    const RwV3d xAxis = {1, 0, 0};
    const RwV3d scale = {kFeetToCentimetres, kFeetToCentimetres, kFeetToCentimetres};
    // The rotation replaces the frame's matrix, so running this again on the same clump does not
    // add up. The scale is applied after it: a point 100 feet out ends up 3048 centimetres out.
    // The box reaches 17500 centimetres each way, about 574 feet.
    RwFrameRotate(pFrame, &xAxis, -90.0f, rwCOMBINEREPLACE);
    RwFrameScale(pFrame, &scale, rwCOMBINEPOSTCONCAT);
    RwBBox box;
    box.inf = {-kShadowWorldHalfSize, -kShadowWorldHalfSize, -kShadowWorldHalfSize};
    box.sup = {kShadowWorldHalfSize, kShadowWorldHalfSize, kShadowWorldHalfSize};
    pShadowWorld = RpWorldCreate(&box);
    if (pShadowWorld != nullptr)
    {
        RpWorldAddClump(pShadowWorld, pClump);
    }
}

// ---- night lights ------------------------------------------------------------------------------

int ClResource::intFromAsciiStream(char*& pData, int& length)
{
    // Pointer and length are references and move together past what is read, so calls can follow
    // one another through the same text. The length is what ends the reading; no terminator is
    // needed.
    _Skip(pData, length);
    if (length <= 0)
    {
        return 0;
    }
    bool bNegative = false;
    if (*pData == '-')
    {
        bNegative = true;
        ++pData;
        --length;
    }
    if (length < 2 || !std::isdigit(static_cast<unsigned char>(*pData)))
    {
        return 0;  // given back: nothing of it is read
    }
    long lValue = 0;
    while (length > 0 && std::isdigit(static_cast<unsigned char>(*pData)))
    {
        // Stops adding digits once nine significant ones are in, while still stepping over the
        // rest. The largest result is 99999999 * 10 + 9 = 999999999, which fits an int, so an
        // overlong number cannot overflow.
        lValue = lValue < 100000000 ? lValue * 10 + (*pData - '0') : lValue;
        ++pData;
        --length;
    }
    return int(bNegative ? -lValue : lValue);
}

// Reads plain decimals and moves pointer and length on, as intFromAsciiStream does. For "-12.5"
// the sign is noted, 1 and 2 build 12, the point switches to fractions and 5 * 0.1 makes 12.5,
// which is negated at the end. Exponents are not understood.
float ClResource::floatFromAsciiStream(char*& pData, int& length)
{
    _Skip(pData, length);
    if (length <= 0)
    {
        return 0.0f;
    }
    const char c = *pData;
    bool bNegative = false, bFraction = false;
    float fValue = 0.0f, fScale = 0.1f;
    if (c == '-')
        bNegative = true;
    else if (c == '.')
        bFraction = true;
    else if (std::isdigit(static_cast<unsigned char>(c)))
        fValue = float(c - '0');
    else
        return 0.0f;  // given back
    ++pData;
    --length;
    while (length > 0)
    {
        const char d = *pData;
        if (std::isdigit(static_cast<unsigned char>(d)))
        {
            if (bFraction)
            {
                fValue += float(d - '0') * fScale;
                // Each further digit weighs a tenth of the one before: ".25" is 2 * 0.1 + 5 *
                // 0.01.
                fScale *= 0.1f;
            }
            else
            {
                fValue = fValue * 10.0f + float(d - '0');
            }
        }
        else if (d == '.' && !bFraction)
        {
            bFraction = true;
        }
        else
        {
            // A second point ends the number too: "1.2.3" gives 1.2 and leaves ".3" for the next
            // call.
            break;
        }
        ++pData;
        --length;
    }
    return bNegative ? -fValue : fValue;
}

// The text holds three tables in a row, each a count followed by that many x, y, z triples: major
// lights, minor lights, flare places. "1 10,20,30 0 1 5,6,7" gives one major light at (10, 20,
// 30), no minor ones and one flare at (5, 6, 7).
void ClResource::parseLightData(char* pCurrent, int length)
{
    // Read whole into copies first: a broken file changes nothing.
    Vector3_tVector aaTables[3][RESOURCE_NIGHT_LIGHTS];
    int aiCounts[3];
    for (int t = 0; t < 3; ++t)
    {
        _Skip(pCurrent, length);
        // A text that has already ended gives -1, which the range check refuses; otherwise it
        // would pass for an empty table. The upper limit protects the fixed arrays, and a count of
        // 0 is valid.
        aiCounts[t] = length > 0 ? intFromAsciiStream(pCurrent, length) : -1;
        if (aiCounts[t] < 0 || aiCounts[t] > RESOURCE_NIGHT_LIGHTS)
        {
            DIAG("resource: night lights: a count of %d, or no count; the file is refused",
                 aiCounts[t]);
            return;
        }
        for (int i = 0; i < aiCounts[t]; ++i)
        {
            float af[3];
            for (float& f : af)
            {
                _Skip(pCurrent, length);
                if (length <= 0)
                {
                    DIAG("resource: night lights: the text runs out; the file is refused");
                    return;
                }
                f = floatFromAsciiStream(pCurrent, length);
            }
            aaTables[t][i] = {af[0], af[1], af[2]};
        }
    }
    Vector3_tVector* apOut[3] = {mMajorNight, mMinorNight, mNightLoc};
    for (int t = 0; t < 3; ++t)
    {
        // Only the entries that were read are copied. Those behind them keep older values, so
        // users must go by the counts set below.
        std::memcpy(apOut[t], aaTables[t], sizeof(Vector3_tVector) * size_t(aiCounts[t]));
    }
    mNumberMainNightLights = aiCounts[0];
    mNumberMinorNightLights = aiCounts[1];
    mNumberNightFlareLocs = aiCounts[2];
    mLightLocationsValid = 1;
}

// ---- lighting parameters -----------------------------------------------------------------------

void ClResource::loadLightParametersFromDirFile(char condition, int a_iDirFileIndex)
{
    // The size is asked first, so that a park without the file leaves the lighting untouched. The
    // INI file is opened and closed within this call, and only the values handed to the renderer
    // remain.
    if (a_iDirFileIndex == 0 ||
        ClRwFileSys::getFileInDirSize(a_iDirFileIndex, kLightParamsFile) == 0)
    {
        DIAG("resource: no %s; the lighting stays as it is", kLightParamsFile);
        return;
    }
    tINIFile* pFile = INIFile_OpenFileFromDIRFile(kLightParamsFile, a_iDirFileIndex);
    if (pFile != nullptr)
    {
        loadLightParametersFromINIFile(pFile, condition);
        INIFile_CloseFile(pFile);
    }
}

// Fills the day and the night parameters in one go, from the sections PS2DAY and PS2NIGHT,
// whichever condition the park has. Each record starts from clear(), so nothing of the day set
// carries over into the night set.
void ClResource::loadLightParametersFromINIFile(tINIFile* f, char)
{
    for (const char* pszCondition : {"DAY", "NIGHT"})
    {
        char s[16];
        std::snprintf(s, sizeof s, "%s%s", "PS2", pszCondition);
        LightParams p;
        p.clear();
        const float fInfYaw = INIFile_GetFloat(f, s, "Inf_yaw", kUnset),
                    fInfPitch = INIFile_GetFloat(f, s, "Inf_pitch", kUnset);
        // Angles win when both are given. If just one is there, it is ignored and the vector keys
        // Inf_dir_X, _Y and _Z are used; if these give no direction, the one from clear() stays.
        // The hemisphere axis below follows the same rule.
        if (fInfYaw != kUnset && fInfPitch != kUnset)
            p.inf_dir = _Direction(fInfYaw, fInfPitch);
        else
            _AxisFromKeys(f, s, "Inf_dir", &p.inf_dir);
        _Colour(f, s, "Inf_diffuse_color", &p.inf_diffuse_color);
        const float fHemiYaw = INIFile_GetFloat(f, s, "Hemi_yaw", kUnset),
                    fHemiPitch = INIFile_GetFloat(f, s, "Hemi_pitch", kUnset);
        if (fHemiYaw != kUnset && fHemiPitch != kUnset)
            p.hemi_axis = _Direction(fHemiYaw, fHemiPitch);
        else
            _AxisFromKeys(f, s, "Hemi_axis", &p.hemi_axis);
        // The fill light has no vector keys. With both angles missing they count as 0, which gives
        // the direction (1, 0, 0).
        p.fill_dir = _Direction(INIFile_GetFloat(f, s, "Fill_yaw", 0),
                                INIFile_GetFloat(f, s, "Fill_pitch", 0));
        _Colour(f, s, "Fill_diffuse_color", &p.fill_diffuse_color);
        _Colour(f, s, "Hemi_top_color", &p.hemi_top_color);
        _Colour(f, s, "Hemi_bottom_color", &p.hemi_bottom_color);
        p.self_shadow_ambient = INIFile_GetFloat(f, s, "Self_shadow_ambient", 0);
        _Colour(f, s, "Inf_bump_specular_color", &p.inf_bump_specular_color);
        p.inf_bump_specular_power = RwUInt32(INIFile_GetInt(f, s, "Inf_bump_specular_power", 0));
        _Colour(f, s, "Inf_flat_specular_color", &p.inf_flat_specular_color);
        p.inf_flat_specular_power = RwUInt32(INIFile_GetInt(f, s, "Inf_flat_specular_power", 0));
        p.skin_sat_fact = INIFile_GetFloat(f, s, "Skin_sat_factor", 0);
        if (pszCondition[0] == 'D')
            Ren_LightsSetLightParamsDay(p);
        else
            Ren_LightsSetLightParamsNight(p);
    }
}

// ---- sky ---------------------------------------------------------------------------------------

int ClResource::loadSkyFromDIRFileAsync(const char* stadiumCondition, int hDirFile)
{
    // Returns 1 while reads are outstanding and 0 when finished. It also returns 0 when there is
    // no memory for the sky record; mpSky is then null, which GetSkyClump and GetSkyHAnimation
    // allow for.
    const char* pszArchive = ClRwFileSys::getDirFileNameFromHandle(hDirFile);
    switch (mSkyStage)
    {
    case 0:
    {
        mpSky = static_cast<ClDynamicSky*>(Mem_Alloc("dynamic objects", sizeof(ClDynamicSky)));
        if (mpSky == nullptr)
        {
            return 0;
        }
        *mpSky = ClDynamicSky{};
        mpSky->mDayNight = std::strcmp(stadiumCondition, "Night") == 0 ? 'n' : 'd';
        Rand_srand(psGetRandomSeed());
        const int r = Rand_rand();
        const bool bNight = mpSky->mDayNight == 'n';
        // Picks one sky at random. By day 40 % 19 + 1 is 3, so the files are day03.txd,
        // day03_instanced.dff and day03.anm. By night the remainder selects from the list: 4 % 3
        // is 1, which is sky 3 and night03.txd.
        const int iSky = bNight ? kNightSkies[r % 3] : r % kDaySkies + 1;
        const char* pszKind = bNight ? "night" : "day";
        std::snprintf(mpSky->mModelName, sizeof mpSky->mModelName, "%s%02d_instanced.dff", pszKind,
                      iSky);
        std::snprintf(mpSky->mHAnimName, sizeof mpSky->mHAnimName, "%s%02d.anm", pszKind, iSky);
        char acDictionary[32];
        std::snprintf(acDictionary, sizeof acDictionary, "%s%02d.txd", pszKind, iSky);
        loader_BeginTableUpdate();
        (void)loader_AddResourceItemToTable(pszArchive, acDictionary, nullptr, 0,
                                            mpTextureDictionaries, RESOURCE_TXD_SKY,
                                            loadRWTextureDicCallback);
        mSkyStage = 1;
    }
        [[fallthrough]];

    case 1:
        if (processSetTable("sky") == 0)
        {
            return 1;
        }
        // The sky model is queued only after its dictionary has arrived and is current, since its
        // textures are looked up there.
        setCurrentTextureDictionary(RESOURCE_TXD_SKY);
        mSkyStage = 2;
        [[fallthrough]];

    case 2:
        // The table writes straight into these two members, so mpSky must not be freed or replaced
        // until stage 3 has finished. Cleared first, they stay null if a file does not load.
        mpSky->mClump = nullptr;
        mpSky->mHAnimation = nullptr;
        loader_BeginTableUpdate();
        (void)loader_AddResourceItemToTable(pszArchive, mpSky->mModelName, nullptr, 0,
                                            &mpSky->mClump, 0, loadRWModelCallback);
        (void)loader_AddResourceItemToTable(pszArchive, mpSky->mHAnimName, nullptr, 0,
                                            &mpSky->mHAnimation, 0, loadRWAnimCallback);
        mSkyStage = 3;
        [[fallthrough]];

    case 3:
        if (processSetTable("sky") == 0)
        {
            return 1;
        }
        if (mpSky->mClump != nullptr)
        {
            RpClumpForAllAtomics(mpSky->mClump, _EnablePipe, nullptr);
        }
        [[fallthrough]];

    default:
        DO_InitializeSky();
        mSkyStage = 0;
        return 0;
    }
}

RpClump* ClResource::GetSkyClump() const
{
    return mpSky != nullptr ? mpSky->mClump : nullptr;
}

RtAnimAnimation* ClResource::GetSkyHAnimation() const
{
    return mpSky != nullptr ? mpSky->mHAnimation : nullptr;
}

// ---- dynamic objects ---------------------------------------------------------------------------

int ClResource::loadDynamicObjectsFromDIRFileAsync(const char* pName, const char* stadiumName,
                                                   char condition, int hDirFile)
{
    // Returns 1 while busy and 0 at the end. First the definition file is opened, then the clumps
    // and animations it names are read, and on a later call the objects are made from them.
    // Without a definition file the middle step is skipped.
    switch (mDOStage)
    {
    case 0:
        DO_DefinitionFile = ClRwFileSys::getFileInDirSize(hDirFile, pName) > 0
                                ? INIFile_OpenFileFromDIRFile(pName, hDirFile)
                                : nullptr;
        if (DO_DefinitionFile == nullptr)
        {
            DIAG("resource: %s not found; no dynamic objects", pName);
        }
        mDOStage = 1;
        [[fallthrough]];

    case 1:
        if (DO_DefinitionFile != nullptr && loadDynamicObjectResourceEntriesAsync(hDirFile) != 0)
        {
            return 1;
        }
        mDOStage = 2;
        // The entries are in, but the call ends here, so building the objects falls into the next
        // one.
        return 1;

    default:
        DO_LoadDynamicObjectsFromDIRFile(pName, stadiumName, condition, hDirFile);
        mDOStage = 0;
        return 0;
    }
}

// Gives the number of records to allocate: two for each "HAnim" object (clump and animation), one
// for each "TexAnim" (clump) and none for other types. Three of the first and two of the second
// make 8. It is an upper limit on reads, as repeated or absent files are counted too.
int ClResource::GetMaxNumDOResourceEntries() const
{
    const tINIFile* f = DO_DefinitionFile;
    if (f == nullptr)
    {
        return 0;
    }
    int n = 0;
    char acSection[64], acType[32];
    for (int i = 0; i < PF_MAX_DYNAMIC_OBJECTS && _ObjectSection(f, i, acSection, sizeof acSection);
         ++i)
    {
        INIFile_GetString(f, acSection, "TechType", "", acType, sizeof acType);
        n += std::strcmp(acType, "HAnim") == 0 ? 2 : std::strcmp(acType, "TexAnim") == 0 ? 1 : 0;
    }
    return n;
}

// Reads the files that the definition file names into mpDOFiles. It returns 0 when done, and also
// at once when there is nothing to load or no memory for the records.
int ClResource::loadDynamicObjectResourceEntriesAsync(int hDirFile)
{
    const tINIFile* f = DO_DefinitionFile;
    switch (mDOEntriesStage)
    {
    case 0:
    {
        if (f == nullptr)
        {
            return 0;
        }
        mDOEntryCount = GetMaxNumDOResourceEntries();
        if (mDOEntryCount == 0)
        {
            mpDOFiles = nullptr;
            return 0;
        }
        mpDOFiles = static_cast<ClDynamicObjectFiles*>(
            Mem_Alloc("dynamic objects", sizeof(ClDynamicObjectFiles) * size_t(mDOEntryCount)));
        if (mpDOFiles == nullptr)
        {
            mDOEntryCount = 0;
            return 0;
        }
        for (int i = 0; i < mDOEntryCount; ++i)
        {
            mpDOFiles[i] = ClDynamicObjectFiles{};
        }
        loader_BeginTableUpdate();
        const char* pszArchive = ClRwFileSys::getDirFileNameFromHandle(hDirFile);
        int iEntry = 0;
        auto take = [&](const char* pszSection, const char* pszKey, ClLoaderCallback callback)
        {
            char acValue[64];
            INIFile_GetString(f, pszSection, pszKey, "", acValue, sizeof acValue);
            ClDynamicObjectFiles& e = mpDOFiles[iEntry++];
            if (std::strlen(acValue) >= sizeof e.mName)
            {
                DIAG("resource: dynamic-object file %s: name too long; not loaded", acValue);
                return;
            }
            std::memcpy(e.mName, acValue, std::strlen(acValue) + 1);
            // A file that several objects name is read once. If it is already loaded,
            // GetDynamicObjectData finds it; if it is still waiting, its data is null and the
            // check of the table catches it. The later record keeps the name with null data, and a
            // lookup by name reaches the earlier record first.
            if (e.mName[0] == '\0' || GetDynamicObjectData(e.mName) != nullptr ||
                loadItemIsInTable(e.mName) || ClRwFileSys::getFileInDirSize(hDirFile, e.mName) == 0)
            {
                return;
            }
            (void)loader_AddResourceItemToTable(pszArchive, e.mName, nullptr, 0, &e.mData, 0,
                                                callback);
        };
        char acSection[64], acType[32];
        for (int i = 0; i < PF_MAX_DYNAMIC_OBJECTS && iEntry < mDOEntryCount &&
                        _ObjectSection(f, i, acSection, sizeof acSection);
             ++i)
        {
            INIFile_GetString(f, acSection, "TechType", "", acType, sizeof acType);
            const bool bHAnim = std::strcmp(acType, "HAnim") == 0;
            if (bHAnim || std::strcmp(acType, "TexAnim") == 0)
            {
                take(acSection, "DFFName", loadDOClumpCallback);
            }
            if (bHAnim && iEntry < mDOEntryCount)
            {
                take(acSection, "ANMName", loadDOHanimCallback);
            }
        }
        {
            char acNext[64];
            // Asks for one section beyond the limit, only to report that the file lists more
            // objects than there is room for.
            if (_ObjectSection(f, PF_MAX_DYNAMIC_OBJECTS, acNext, sizeof acNext))
            {
                DIAG("resource: objects past the %d records are not loaded",
                     PF_MAX_DYNAMIC_OBJECTS);
            }
        }
        mDOEntriesStage = 1;
    }
        [[fallthrough]];

    default:
        if (processSetTable("dynamic objects") == 0)
        {
            return 1;
        }
        mDOEntriesStage = 0;
        return 0;
    }
}

// Null can mean an unknown name or a file that is not loaded, and callers cannot tell the two
// apart. The data is a clump or an animation, depending on the file, so the caller must know which
// to cast to.
void* ClResource::GetDynamicObjectData(const char* name) const
{
    for (int i = 0; mpDOFiles != nullptr && i < mDOEntryCount && mpDOFiles[i].mName[0] != '\0'; ++i)
    {
        if (name != nullptr && std::strcmp(mpDOFiles[i].mName, name) == 0)
        {
            return mpDOFiles[i].mData;
        }
    }
    return nullptr;
}

tINIFile* ClResource::GetDynamicObjectDefinitionFile() const
{
    return DO_DefinitionFile;
}

// The extension in the name decides which destroy function fits the untyped data. Each record is
// emptied as it goes, so a second call destroys nothing twice.
void ClResource::unloadDynamicObjectResourceEntries()
{
    if (DO_DefinitionFile == nullptr || mpDOFiles == nullptr)
    {
        return;
    }
    // Animations first, then the clumps they may animate.
    for (const char* pszKind : {".anm", ".dff"})
    {
        for (int i = 0; i < mDOEntryCount; ++i)
        {
            ClDynamicObjectFiles& e = mpDOFiles[i];
            if (e.mData == nullptr || std::strstr(e.mName, pszKind) == nullptr)
            {
                continue;
            }
            if (pszKind[1] == 'a')
                RtAnimAnimationDestroy(static_cast<RtAnimAnimation*>(e.mData));
            else
                RpClumpDestroy(static_cast<RpClump*>(e.mData));
            e.mData = nullptr;
            e.mName[0] = '\0';
        }
    }
}

// The entries must go first, because that step needs both mpDOFiles and DO_DefinitionFile, which
// are cleared below. Call this before the game set's memory is released, since the records are
// still read here.
void ClResource::unloadDynamicObjects()
{
    unloadDynamicObjectResourceEntries();
    for (DO_sDynamicObj*& o : PF_DynamicObjects)
    {
        DO_Destroy(o);
        o = nullptr;
    }
    PF_NumDynamicObjects = 0;
    // Their memory goes with the game set's.
    mpDOFiles = nullptr;
    mDOEntryCount = 0;
    DO_DefinitionFile = nullptr;
}
