#pragma once
// Types on the open on-screen keyboard through its handler, as its screen's messages reach it:
// each key highlighted (menuUp) and pressed (the A button), start to accept. Works on the movie
// and on the headless screen driver alike.

#include <cstring>

#include "src/movie/DMV.h"
#include "src/movie/Typewriter.h"
#include "tests/movie/MovieHarness.h"

namespace keyboard
{

// One message of the keyboard's screen; answers the handler's answer.
inline void* Send(dmvSymbolType action, int iItem = 0)
{
    DMV_CallBackInfo info = {
        action, dmvsym_TypeWriter_Menu, dmvsym_TypeWriter_Menu, 1.0f / 60.0f, iItem, nullptr, 0};
    return TW_TypeWriter_CBH(&info);
}

inline void Press(int iKey)
{
    Send(dmvsym_menuUp, iKey);
    Send(dmvsym_AButton);
}

// The text the keyboard's text area shows.
inline const char* Shown()
{
    static int aBuffer[DMV_kWorkBufferBytes / 4];
    std::memset(aBuffer, 0, sizeof aBuffer);
    DMV_CallBackInfo info = {
        dmvsym_stringDataRequest, dmvsym_Kybrd_textareaB, dmvsym_TypeWriter_Menu, 0.0f, 0, aBuffer,
        DMV_kWorkBufferBytes};
    const void* pAnswer = TW_TypeWriter_CBH(&info);
    const char* pText = DMV_AnswerString(pAnswer, reinterpret_cast<const char*>(aBuffer));
    return pText != nullptr ? pText : "";
}

// Types pText (null: keeps what the entry holds) over what the entry holds, deleted first, each
// shifted character with the shift key, and accepts with start: on the playing movie once the
// keyboard's screen has come up, as a player would see it; the return to the screen below is then
// followed (on the movie, until that screen settles). Answers whether the keyboard closed.
inline bool Type(const char* pText)
{
    if (!TW_IsOpen())
        return false;
    if (!DMV_DriverServes() && MovieHarness::Settle(240) != dmvsym_TypeWriter_Menu)
        return false;
    Send(dmvsym_startOfScreen);
    if (pText != nullptr)
    {
        for (int i = 0; i < 128 && Shown()[0] != '\0'; ++i)
            Press(TW_kKeyBack);
        for (const char* p = pText; *p != '\0'; ++p)
        {
            int bShifted = 0;
            const int iKey = TW_KeyOfChar(*p, &bShifted);
            if (bShifted)
                Press(TW_kKeyShift);
            Press(iKey);
        }
    }
    Send(dmvsym_SButton);
    if (DMV_DriverServes())
        DMV_DriverFrame();
    else if (!TW_IsOpen())
        MovieHarness::Settle(240);  // back on the screen below
    return !TW_IsOpen();
}

}  // namespace keyboard
