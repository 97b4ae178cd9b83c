// A movie file from the disc played 300 frames with scripted pads: the button update runs before
// each movie update, so focus, accepts, back steps, repeats and key conditions meet whatever
// buttons, scripts and history the bytes hold.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/movie/FuzzMovieLoad.h"
#include "src/core/input/Con.h"
#include "src/movie/DMVRuntime.h"

namespace
{

std::vector<uint8_t> _bytes;
DMV_tMaterials _materials;
int _iAnswer = 0;

void* _Handler(DMV_CallBackInfo* p)
{
    if (p->action == dmvsym_loadMovie)
    {
        return FuzzMovie_AnswerLoad(p, _bytes, _materials);
    }
    // Questions get answers that change with the frame: vetoes, defaults, markers.
    return DMV_AnswerInt(_iAnswer);
}

// The pads: a fixed cycle of presses, holds and stick pushes over both ports.
void _Pads(int iFrame)
{
    static constexpr int aButtons[] = {CON_BUTTON_LDOWN,  CON_BUTTON_RDOWN,  CON_BUTTON_LRIGHT,
                                       CON_BUTTON_START,  CON_BUTTON_LUP,    CON_BUTTON_RUP,
                                       CON_BUTTON_LLEFT,  CON_BUTTON_RRIGHT, CON_BUTTON_LTRIG1,
                                       CON_BUTTON_RTRIG1, CON_BUTTON_BLACK,  CON_BUTTON_RLEFT};
    for (int r = 0; r < 2; ++r)
    {
        Con_tController& c = Con_acontroller[r];
        c.iStatus = (iFrame / 97 + r) % 3 != 2 ? CON_STATUS_ATTACHED : 0;
        Con_tInputs& in = c.inputsNonRemapped;
        const int b = aButtons[(iFrame / 7 + r * 5) % 12];
        for (int i = 0; i < CON_BUTTONS; ++i)
        {
            const int bHeld = i == b && (iFrame % 7) < 5 ? 1 : 0;
            in.aiButtonEdgeDown[i] = bHeld && !in.aiButtonLevel[i] ? 1 : 0;
            in.aiButtonLevel[i] = bHeld;
        }
        in.afAnalogPosition[CON_AXIS_LEFT_X] = float((iFrame * 13 + r * 7) % 21 - 10) / 10.0f;
        in.afAnalogPosition[CON_AXIS_LEFT_Y] = float((iFrame * 17 + r * 3) % 21 - 10) / 10.0f;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uiSize)
{
    // A copy of exactly the input's bytes, so a read past them is caught.
    _bytes.assign(pData, pData + uiSize);
    std::memset(static_cast<void*>(Con_acontroller), 0, sizeof Con_acontroller);
    DMV_Init();
    const DMV_tMovieSourceData source = {"ATTRACT", _Handler, 0};
    DMV_StartMovie(&source);
    // The load is taken up at the first update; a movie that closes itself leaves frames empty.
    for (int i = 0; i < 300; ++i)
    {
        static constexpr int aAnswers[] = {0, -1, 1, 0, 17, 0, 2};
        _iAnswer = aAnswers[i % 7];
        _Pads(i);
        if (i % 50 == 25)
            DMV_LockOutButtons(DMV_CurrentMoviePtr);  // null-safe
        DMV_UpdateFlashButtons(nullptr);
        DMV_MovieUpdateHandler(uint32_t(i), 1.0f / 60.0f);
    }
    DMV_SetDefaultButton(nullptr, dmvsym_Null);
    DMV_CloseMovie(nullptr);
    std::memset(static_cast<void*>(Con_acontroller), 0, sizeof Con_acontroller);
    return 0;
}
