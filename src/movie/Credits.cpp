// The credits screen (see Credits.h).

#include "src/movie/Credits.h"

#include <algorithm>
#include <cstring>

#include "src/movie/DMV.h"
#include "src/movie/Font.h"
#include "src/shell/ShellGame.h"

// The font driver's two-byte codes a page uses: a heading moved up 22 pixels in colour 5, then a
// step of 16 pixels before the other lines, in colour 8.
#define CREDITS_HEAD "\x02\xEA\x03\x05"
// Each macro must stay a literal of its own. A hex escape takes in every hex digit after it, so
// "\x05" written in one literal with "Ballgame" would swallow the "Ba".
#define CREDITS_BODY "\x02\x10\x03\x08"

// The null entry ends the table, while the empty string is a page like the others: it draws
// nothing but still runs through let-in, hold and fade.
const char* const apCredits[] = {
    CREDITS_HEAD "Ballgame\n" CREDITS_BODY "A professional-baseball game of the console years,\n"
                 "rebuilt in C++20 to run on a Linux PC.\n"
                 "\n"
                 "Every club, player, ballpark and voice\n"
                 "of the sample disc is invented.",
    CREDITS_HEAD "The Program\n" CREDITS_BODY "Application core and frame loop\n"
                 "Player database and statistics\n"
                 "On-field game and ball flight\n"
                 "Fielding and computer players\n"
                 "Characters and animation\n"
                 "Rendering and effects",
    CREDITS_HEAD "The Program\n" CREDITS_BODY "Audio and commentary\n"
                 "Movie screens and the screen kit\n"
                 "Game set-up and in-game screens\n"
                 "Cut-scenes and replays\n"
                 "Season and franchise\n"
                 "Statistics screens",
    CREDITS_HEAD "The Console, Stood In\n" CREDITS_BODY "Kernel clock and interrupts\n"
                 "I/O processor and its modules\n"
                 "Disc drive with checked sectors\n"
                 "Pads and memory cards\n"
                 "Rendering kit and graphics synthesizer\n"
                 "Sound module and its mixer",
    CREDITS_HEAD "The Sample Disc\n" CREDITS_BODY "Made by the program's own tools:\n"
                 "the league, its schedule and ratings,\n"
                 "ballparks, models and textures,\n"
                 "screens compiled from readable sources,\n"
                 "speech, organ, music and crowd.",
    CREDITS_HEAD "Built With\n" CREDITS_BODY "GCC and Clang\n"
                 "CMake and Ninja\n"
                 "ccache\n"
                 "clang-format",
    CREDITS_HEAD "Libraries\n" CREDITS_BODY "SDL2: window, pads and sound\n"
                 "zlib and libpng: pictures\n"
                 "Nettle and GMP: award codes\n"
                 "FreeType: font rasters",
    CREDITS_HEAD "Sound\n" CREDITS_BODY "eSpeak NG: the voices\n"
                 "FluidSynth: organ and music\n"
                 "Fluid R3 General MIDI sound font",
    CREDITS_HEAD "Fonts\n" CREDITS_BODY "DejaVu Sans\n"
                 "DejaVu Sans Bold\n"
                 "rasterised when the disc is built",
    CREDITS_HEAD "Testing\n" CREDITS_BODY "GoogleTest and GoogleMock\n"
                 "Google Benchmark\n"
                 "Golden pictures and scripted screens",
    CREDITS_HEAD "Thanks\n" CREDITS_BODY "To the makers of the free software\n"
                 "this program is built with,\n"
                 "and to everyone who plays it.",
    "",  // a pause before the pages start again
    nullptr,
};

Credits_tPageInfo _creditPageInfo = {};

namespace
{

// The first x at which nothing more is written, 641: a character may still start at 640.
constexpr int _kAfterRightEdge = _iCreditRightEdge + 1;

// Leaves ppCredits alone, so the table must be set before the page is first drawn or stepped on.
void _StartPage(int iPage)
{
    _creditPageInfo.iMode = _kCPageMode_LetIn;
    _creditPageInfo.iPage = iPage;
    _creditPageInfo.iColOffset = _iRightCreditEdge;
    _creditPageInfo.fTimer = 0.0f;
}

// There is no upper check on iPage; it holds because _UpdateCreditsPage goes back to page 0
// instead of stepping onto the null entry.
const char* _Page()
{
    const Credits_tPageInfo& c = _creditPageInfo;
    return c.ppCredits != nullptr && c.iPage >= 0 ? c.ppCredits[c.iPage] : nullptr;
}

}  // namespace

// Makes at most one mode change per call. The timer is run down before the switch, so a time set
// here loses nothing until the next call.
int _UpdateCreditsPage(float fElapsed)
{
    Credits_tPageInfo& c = _creditPageInfo;
    if (c.fTimer > 0.0f)
        c.fTimer = std::max(0.0f, c.fTimer - fElapsed);
    switch (c.iMode)
    {
    case _kCPageMode_LetIn:
        c.iColOffset -= _iLetInSpeed;
        if (c.iColOffset <= _iLeftCreditEdge)
        {
            c.iMode = _kCPageMode_Hold;
            c.fTimer = _fCPageHoldTime;
        }
        break;
    case _kCPageMode_Hold:
        if (c.fTimer <= 0.0f)
        {
            c.iMode = _kCPageFadeOut;
            c.fTimer = _fCPageFadeTime;
        }
        break;
    case _kCPageFadeOut:
        if (c.fTimer <= 0.0f)
        {
            // Looks one entry ahead, so the last page before the null entry is followed by page 0.
            const bool bLast = c.ppCredits == nullptr || c.ppCredits[c.iPage + 1] == nullptr;
            _StartPage(bLast ? 0 : c.iPage + 1);
        }
        break;
    default: break;
    }
    return c.iMode != _kCPageMode_Null ? 1 : 0;
}

// Rebuilds the whole text from the page state without changing it, so repeated requests within a
// frame give the same text.
void _DrawCreditsPage(char* pOut, size_t nOut)
{
    if (pOut == nullptr || nOut == 0)
        return;
    pOut[0] = '\0';
    const char* p = _Page();
    if (p == nullptr)
        return;
    const Credits_tPageInfo& c = _creditPageInfo;
    size_t n = 0;
    for (int iLine = 0; *p != '\0'; ++iLine)
    {
        const char* pEnd = std::strchr(p, '\n');
        if (pEnd == nullptr)
            pEnd = p + std::strlen(p);
        const int iCentre = std::max(c.iColOffset + _iPerRowOffset * iLine, _iCreditLineCentre);
        const int iLeft = iCentre - (DMV_GetStringWidth(p) + 1) / 2;
        if (iLeft >= _kAfterRightEdge)
            break;  // the lines after it are further right still
        char aLine[512];
        size_t m = 0;
        // The left edge is written as code 1 with a signed byte, as often as needed: 300 becomes
        // 127, 127 and 46. The loop ends at 0, so no zero byte gets into the text.
        for (int iRest = iLeft; iRest != 0;)
        {
            const int iStep = std::clamp(iRest, -128, 127);
            aLine[m++] = 1;
            aLine[m++] = char(iStep);
            iRest -= iStep;
        }
        if (c.iMode == _kCPageFadeOut)
        {
            // A zero byte would end the text: the faintest line keeps alpha 1.
            const int iAlpha = int(255.0f * c.fTimer / _fCPageFadeTime);
            // Written on every line while fading; with half a second left the value is 127.
            aLine[m++] = 4;
            aLine[m++] = char(std::clamp(iAlpha, 1, 255));
        }
        int x = iLeft;
        // Keeping three bytes spare leaves room for a two-byte code and the newline, so an
        // overlong line is cut but still ended.
        for (const char* q = p; q < pEnd && x < _kAfterRightEdge && m + 3 < sizeof(aLine);)
        {
            // Codes go through with their argument and add no width. The cast matters where char
            // is signed: a byte from 128 up would otherwise be negative and pass for a code.
            if (static_cast<unsigned char>(*q) < 15)
            {
                if (q + 1 >= pEnd)
                    break;  // a code without its argument
                aLine[m++] = q[0];
                aLine[m++] = q[1];
                q += 2;
                continue;
            }
            x += DMV_GetCharacterDWidth(static_cast<unsigned char>(*q));
            aLine[m++] = *q++;
        }
        aLine[m++] = '\n';
        // The extra byte is for the terminator, which is rewritten after each line so the text is
        // complete wherever the loop stops.
        if (n + m + 1 > nOut)
            break;  // only whole lines
        std::memcpy(pOut + n, aLine, m);
        n += m;
        pOut[n] = '\0';
        p = *pEnd == '\n' ? pEnd + 1 : pEnd;
    }
}

// Runs the page state from the screen's events: firstOfScreen sets the table, startOfFrame steps
// it, and a string request only reads it.
void* Credits_HandleCreditsScreen(DMV_CallBackInfo* pInfo)
{
    if (pInfo == nullptr)
        return nullptr;
    if (pInfo->action == dmvsym_stringDataRequest)
    {
        // The field's name is shared with the statistics pages: only the credits screen's.
        if (pInfo->field != dmvsym_StatsDisp_Field || pInfo->subSectionID != dmvsym_Credits_Menu ||
            pInfo->buffer == nullptr || pInfo->bufferSize <= DMV_kTextOffset)
            return nullptr;
        pInfo->buffer[0] = DMV_kTextOffset;
        _DrawCreditsPage(reinterpret_cast<char*>(pInfo->buffer) + DMV_kTextOffset,
                         size_t(pInfo->bufferSize - DMV_kTextOffset));
        return pInfo->buffer;
    }
    if (pInfo->field != dmvsym_Credits_Menu)
        return nullptr;
    switch (pInfo->action)
    {
    case dmvsym_firstOfScreen:
        _creditPageInfo.ppCredits = apCredits;
        _StartPage(0);
        return nullptr;
    // The page state is not reset here, so a screen entered with this event alone carries on where
    // it was.
    case dmvsym_startOfScreen: Preg_FilterSwitchAudio(43); return nullptr;
    case dmvsym_startOfFrame: _UpdateCreditsPage(pInfo->fTimeElapsed); return nullptr;
    case dmvsym_advanceButton:
    // The veto keeps the movie from acting on these two buttons; a back key gets null and is left
    // to the movie.
    case dmvsym_actionButton: return DMV_AnswerVeto();
    default: return nullptr;
    }
}
