// A movie file from the disc with every drawable character made into a shape, tessellated and
// drawn (fast and full), text fields filled with every control code, and each of its fonts
// laying out every byte.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/movie/FuzzMovieLoad.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Font.h"
#include "src/movie/Shape.h"

namespace
{

std::vector<uint8_t> _bytes;
DMV_tMaterials _materials;
char _acAllBytes[256];

void* _Handler(DMV_CallBackInfo* p)
{
    if (p->action == dmvsym_loadMovie)
    {
        return FuzzMovie_AnswerLoad(p, _bytes, _materials);
    }
    // Every field's text: each byte value once, control codes included.
    if (p->action == dmvsym_stringDataRequest && p->buffer != nullptr)
    {
        auto* pBuf = reinterpret_cast<char*>(p->buffer);
        const int32_t iOffset = 16;
        std::memcpy(pBuf, &iOffset, 4);
        std::memcpy(pBuf + iOffset, _acAllBytes, sizeof _acAllBytes);
        return p->buffer;
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uiSize)
{
    for (int i = 0; i < 255; ++i)
        _acAllBytes[i] = char(255 - i);
    _acAllBytes[255] = 0;
    // A copy of exactly the input's bytes, so a read past them is caught.
    _bytes.assign(pData, pData + uiSize);
    CFlashPlaceObject place = *DMV_IdentityPlaceObject();
    for (const char* pName : {"LOADING", "ATTRACT", "INGAME"})
    {
        DMV_Init();
        const DMV_tMovieSourceData source = {pName, _Handler, 0};
        DMV_StartMovie(&source);
        DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
        DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
        if (pMovie == nullptr)
            continue;
        CMesh::BeginDraw();
        for (int id = 1; id < pMovie->scoreCount; ++id)
        {
            CFlashShape* pShape = _theShapeFactory.CreateInstance(
                nullptr, DMV_GetRLEFromTagID(pMovie->movieSource, id));
            if (pShape == nullptr)
                continue;
            pShape->Draw(&place, 0);
            pShape->Draw(&place, 1);
            _theShapeFactory.DeleteInstance(pShape);
        }
        for (int f = 1; f <= DMF_FontCount(); ++f)
        {
            DMF_NewFrame();
            DMF_SetFontInternal(int8_t(f));
            DMF_SetJustifyExternal(f % 2 == 0 ? dmvsym_JustifyCenter : dmvsym_JustifyLeft);
            DMF_SetDropShadow(1);
            (void)DMV_GetStringWidth(_acAllBytes);
            DMF_Puts(_acAllBytes);
            DMF_FlushExternal();
        }
        CMesh::EndDraw();
        DMV_CloseMovie(nullptr);
    }
    return 0;
}
