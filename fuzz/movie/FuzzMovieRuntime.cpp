// A movie file from the disc played by the runtime: started under each of the program's movie
// names, run for some frames, drawn, and jumped to its last frame and back.
#include <cstdint>
#include <vector>

#include "fuzz/movie/FuzzMovieLoad.h"
#include "src/movie/DMVRuntime.h"

namespace
{

std::vector<uint8_t> _bytes;
DMV_tMaterials _materials;

void* _Handler(DMV_CallBackInfo* p)
{
    if (p->action == dmvsym_loadMovie)
    {
        return FuzzMovie_AnswerLoad(p, _bytes, _materials);
    }
    // Every film loop is drawn twice.
    if (p->action == dmvsym_filmLoopInfoRequest)
    {
        DMV_FilmLoopInfo* pLoop = DMV_FilmLoopOf(p);
        pLoop->imageCntr = pLoop->imageCntr == 0 ? 1 : 0;
        return pLoop;
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uiSize)
{
    // A copy of exactly the input's bytes, so a read past them is caught.
    _bytes.assign(pData, pData + uiSize);
    for (const char* pName : {"LOADING", "ATTRACT", "INGAME"})
    {
        DMV_Init();
        const DMV_tMovieSourceData source = {pName, _Handler, 0};
        DMV_StartMovie(&source);
        for (int i = 0; i < 12; ++i)
        {
            DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
            // Every timeline plays as a film loop from the third frame on.
            for (int s = 0; i == 2 && s < DMV_kScoreCount; ++s)
                if (DMV_ScoreSlot(s)->iIndex > 0)
                    DMV_ScoreSlot(s)->iFlags |= DMV_SCORE_FILMLOOP;
            DMV_Draw(nullptr);
        }
        if (DMV_structScore* pMain =
                DMV_CurrentMoviePtr != nullptr ? DMV_CurrentMoviePtr->pScoreHead : nullptr)
        {
            DMV_GoToFrame(pMain, pMain->scoreLength, 0, 0);
            DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
            DMV_GoToFrame(pMain, 1, 0, 1);
            DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
            DMV_Draw(nullptr);
        }
        DMV_CloseMovie(nullptr);
    }
    return 0;
}
