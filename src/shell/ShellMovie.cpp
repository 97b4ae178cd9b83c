// The program's movies and the common handler that loads a movie's file and textures through
// the resource manager.

#include "src/shell/ShellMovie.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/rw/RwEngine.h"
#include "platform/rw/RwTexture.h"
#include "src/core/main/AppDir.h"
#include "src/core/main/Main.h"
#include "src/core/memory/Mem.h"
#include "src/shell/PreGame.h"
#include "src/core/resource/Resource.h"
#include "src/movie/DMVFile.h"
#include "src/render/RenMaterial.h"
#include "src/shell/Hud.h"
#include "src/shell/ShellGame.h"
#include "src/stats_screens/StDisp.h"

RwTexture* DMV_pBlitTexture = nullptr;

const DMV_tMovieSourceData ShellMovie_aMovies[SHELLMOVIE_COUNT] = {
    {"LOADING", _StartUp_CBH, RESOURCE_MOVIE_LOADING},
    {"ATTRACT", _Attract_CBH, RESOURCE_MOVIE_ATTRACT},
    {"INGAME", Hud_CBH, RESOURCE_MOVIE_INGAME},
};

namespace
{

// The material info of the movie loaded last; its table lives on the heap with the movie.
DMV_tMaterials _materials;

// The set digit of a texture name (its fourth character), or -1 for a name without one.
int _MaterialSet(const char* pName)
{
    if (std::strlen(pName) < 4 || pName[3] < '0' || pName[3] > '4')
        return -1;
    return pName[3] - '0';
}

void _PrintFree(const char* pWhen)
{
    DIAG("movie load %s: active heap %zu bytes free", pWhen, Mem_HeapAvailableBytes());
}

}  // namespace

DMV_tMaterials* ShellMovie_FillMaterials(const uint8_t* pFile, uint32_t uiSize,
                                         RwTexDictionary* pDict)
{
    const char* pNames = nullptr;
    const int nCount = DMV_GetTextureNames(pFile, uiSize, &pNames);
    _materials = DMV_tMaterials{};
    _materials.nCount = nCount;
    auto* pTable = static_cast<Ren_tMaterial*>(
        Mem_Alloc("DMV Material Table", sizeof(Ren_tMaterial) * size_t(nCount + 16)));
    _materials.ppMaterialTable[0] = pTable;
    DMV_pBlitTexture = nullptr;
    if (pTable == nullptr)
        return &_materials;
    const int iMark = Mem_PushHeapFunc();
    int iSet = -1;
    const char* pName = pNames;
    Ren_tMaterial* pMaterial = pTable;
    for (int i = 0; i < nCount; ++i, ++pMaterial)
    {
        // The texture is the name without its extension.
        char acBase[64] = {};
        std::strncpy(acBase, pName, sizeof acBase - 1);
        if (char* pDot = std::strrchr(acBase, '.'))
            *pDot = '\0';
        const int k = _MaterialSet(acBase);
        if (k >= 0 && k != iSet)
        {
            iSet = k;
            _materials.ppMaterialTable[k] = pMaterial;
        }
        pMaterial->s32TSP = iSet == 4   ? _iAdditiveMaterialSwitches
                            : iSet == 3 ? _iSubtractiveMaterialSwitches
                                        : _iDefaultMaterialSwitches;
        pMaterial->prwTexture =
            pDict != nullptr ? RwTexDictionaryFindNamedTexture(pDict, acBase) : nullptr;
        if (std::strcmp(acBase, "Z_PAGE_0") == 0)
            DMV_pBlitTexture = pMaterial->prwTexture;
        pName += std::strlen(pName) + 1;
    }
    _materials.ppMaterialTable[5] = pMaterial;
    Mem_PopHeapFunc(iMark);
    return &_materials;
}

namespace
{

// The answer to the load message: the file, its material info and its length in the buffer's
// first three pointer slots; null when the file is not there.
void* _LoadMovieFile(DMV_CallBackInfo* pInfo)
{
    if (pInfo->buffer == nullptr)
        return nullptr;
    RwFreeListPurgeAllFreeLists();
    _PrintFree("start");
    const auto* pSource =
        static_cast<const DMV_tMovieSourceData*>(DMV_GetBufferPointer(pInfo->buffer, 0));
    ClResource* pResources = Mn_GetResources();
    if (pSource == nullptr || pResources == nullptr || pSource->movieID < 0 ||
        pSource->movieID >= SHELLMOVIE_COUNT)
        return nullptr;
    const uint8_t* pFile = pResources->getMovieData(pSource->movieID);
    if (pFile == nullptr && pResources->movieLoadInProgress())
        return nullptr;  // asked again next update
    const uint32_t uiSize = pResources->getMovieDataSize(pSource->movieID);
    if (pFile != nullptr)
        ShellMovie_FillMaterials(pFile, uiSize, pResources->getMovieDictionary(pSource->movieID));
    else
        DIAG("movie %s: its file is not loaded", pSource->name);
    // A missing file is still an answer: the start then ends with a line naming the movie.
    DMV_PutBufferPointer(pInfo->buffer, 0, pFile);
    DMV_PutBufferPointer(pInfo->buffer, 1, &_materials);
    DMV_PutBufferPointer(pInfo->buffer, 2, reinterpret_cast<const void*>(uintptr_t(uiSize)));
    RwFreeListPurgeAllFreeLists();
    _PrintFree("end");
    return pInfo->buffer;
}

void* _Malloc(DMV_CallBackInfo* pInfo)
{
    if (pInfo->buffer == nullptr)
        return nullptr;
    const size_t uFree = Mem_HeapAvailableBytes();
    if (pInfo->itemNumb < 0 || size_t(pInfo->itemNumb) > uFree)
    {
        DIAG("movie memory request of %d bytes refused: %zu bytes free", pInfo->itemNumb, uFree);
        return nullptr;
    }
    void* p = Mem_Alloc("DMV Malloc", size_t(pInfo->itemNumb));
    DMV_PutBufferPointer(pInfo->buffer, 0, p);
    DMV_PutBufferPointer(pInfo->buffer, 1, nullptr);
    return p != nullptr ? pInfo->buffer : nullptr;
}

}  // namespace

void* DMV_Generic_CBH(DMV_CallBackInfo* pInfo)
{
    switch (pInfo->action)
    {
    case dmvsym_platformIDRequest: return DMV_AnswerInt(2);
    case dmvsym_malloc: return _Malloc(pInfo);
    case dmvsym_startOfScreen: Preg_FilterSwitchAudio(35); return nullptr;
    case dmvsym_intDataRequest:
        if (pInfo->field == dmvsym_availableMemory)
            return DMV_AnswerInt(int(std::min<size_t>(Mem_HeapAvailableBytes(), INT_MAX)));
        return nullptr;
    case dmvsym_loadMovie: return pInfo->field == dmvsym_Null ? _LoadMovieFile(pInfo) : nullptr;
    default: return nullptr;
    }
}

namespace
{
// Frames the boot movie still shows; frames that come before its screen starts count down from 3.
int _iWaitFrames = 3;
}  // namespace

void* _StartUp_CBH(DMV_CallBackInfo* pInfo)
{
    if (void* pAnswer = DMV_Generic_CBH(pInfo))
        return pAnswer;
    // The boot screen shows for 3 s from its start, then the title's cold start runs behind the
    // same movie; asked again every frame until the mode changes.
    if (pInfo->action == dmvsym_startOfScreen)
        _iWaitFrames = ShellMovie_kBootFrames;
    else if (pInfo->action == dmvsym_startOfFrame && --_iWaitFrames <= 0)
        AppDir_appdir.RequestMode(APPDIR_MODE_TITLE);
    return nullptr;
}

void ShellMovie_ResetBoot()
{
    _iWaitFrames = 3;
}
