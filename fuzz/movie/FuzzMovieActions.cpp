// Action blocks from outside run by the script interpreter: each input is one record, run from
// an empty stack for the main timeline, a clip and a button of a small compiled movie (so jumps,
// `this` and the glue reach live timelines), then the movie is updated to take the jumps.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/movie/FuzzMovieLoad.h"
#include "src/movie/ActionScript.h"
#include "src/movie/DMVRuntime.h"
#include "tools/mkdisc/movie/MovieCompile.h"

namespace
{

std::vector<uint8_t> _movie;
DMV_tMaterials _materials;
// Messages on which the handler closes the movie, as a screen leaving the movie would: the
// scripts that reached it must stop reading the closed movie.
dmvSymbolType _aCloseOn[2];

void* _Handler(DMV_CallBackInfo* p)
{
    if (p->action == dmvsym_loadMovie)
    {
        return FuzzMovie_AnswerLoad(p, _movie, _materials);
    }
    if (p->action == _aCloseOn[0] || p->action == _aCloseOn[1])
    {
        DMV_CloseMovie(nullptr);
        return nullptr;
    }
    // Numbers and markers are answered with what a script may ask to be jumped by.
    if (p->action == dmvsym_intDataRequest || p->action == dmvsym_platformIDRequest)
        return DMV_AnswerInt(p->itemNumb - 1);
    if (p->action == dmvsym_markerDataRequest)
        return DMV_AnswerInt(dmvsym_MainSel_Menu);
    return nullptr;
}

void _Compile()
{
    const MkMovie_tResult m = MkMovie_CompileText(R"(movie FUZZ
texture Dot 8 8 #ffffff
strip Dots Dot 1
screen Title_Scrn next MainSel_Menu
  clip Clip_A 10 10 8 8 Dots
  button Start_Btn 220 360 200 60
    on press: call AGlue_PushAndGo MainSel_Menu
screen MainSel_Menu
  button Season_Btn 100 100 200 40
    on b: call AGlue_HitBackKey
)",
                                                  "fuzz.mvs", ".");
    if (!m.sError.empty())
        std::abort();
    _movie = m.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uiSize)
{
    if (_movie.empty())
        _Compile();
    // A copy of exactly the input's bytes, so a read past the record is caught.
    const std::vector<uint8_t> record(pData, pData + uiSize);
    _aCloseOn[0] = _aCloseOn[1] = dmvsym_Null;
    DMV_Init();
    ActionScript_Reset();
    const DMV_tMovieSourceData source = {"FUZZ", _Handler, 0};
    DMV_StartMovie(&source);
    for (int i = 0; i < 3; ++i)
        DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
    if (pMovie == nullptr)
        std::abort();
    const uint8_t uiFirst = uiSize > 0 ? pData[0] : 0;
    _aCloseOn[0] = (uiFirst & 0x40) ? dmvsym_popMovie : dmvsym_Null;
    _aCloseOn[1] = (uiFirst & 0x20) ? dmvsym_startOfScreen : dmvsym_Null;
    DMV_structScore* apScores[3] = {pMovie->pScoreHead, nullptr, nullptr};
    for (DMV_structScore* s = pMovie->pScoreHead; s != nullptr; s = s->pNext)
    {
        if (s->iFlags & DMV_SCORE_BUTTON)
            apScores[2] = s;
        else if (s != pMovie->pScoreHead)
            apScores[1] = s;
    }
    CActionScript* pScript = ActionScript_GetInstance();
    for (DMV_structScore* s : apScores)
    {
        if (DMV_CurrentMoviePtr != pMovie)
            break;
        CInputScript r;
        r.SetFileBounds(record.data(), record.size());
        pScript->ParseActionScript(&r, s);
        pScript->pActionStack->Pop();
        if (pScript->pActionStack->iStackHeight > CActionStack::kBytes)
            std::abort();
    }
    for (int i = 0; i < 2; ++i)
        DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    DMV_CloseMovie(nullptr);
    return 0;
}
