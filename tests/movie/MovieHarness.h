#pragma once
// A movie run as the shell runs it: a compiled movie started with a top handler, port 0's pad
// pressed, frames run (the button update, then the movie update) and fields asked.

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/input/Con.h"
#include "src/movie/DMVRuntime.h"

struct MovieHarness
{
    static inline std::vector<uint8_t> file;
    static inline DMV_tMaterials materials = {};
    static inline DMV_tScreenHandler pfHandler = nullptr;
    static inline std::string sName;

    // The load message is answered with the harness's file; every other goes to the handler.
    static void* Top(DMV_CallBackInfo* p)
    {
        if (p->action == dmvsym_loadMovie && p->field == dmvsym_Null)
        {
            DMV_PutBufferPointer(p->buffer, 0, file.data());
            DMV_PutBufferPointer(p->buffer, 1, &materials);
            DMV_PutBufferPointer(p->buffer, 2, reinterpret_cast<void*>(uintptr_t(file.size())));
            return p->buffer;
        }
        return pfHandler != nullptr ? pfHandler(p) : nullptr;
    }

    // Starts the movie named name from bytes with its top handler; port 0's pad is attached.
    static void Start(const std::vector<uint8_t>& bytes, const char* name, DMV_tScreenHandler pfTop)
    {
        file = bytes;
        pfHandler = pfTop;
        sName = name;
        static DMV_tMovieSourceData s_source;
        s_source = {sName.c_str(), Top, 0};
        for (Con_tController& c : Con_acontroller)
            c = Con_tController{};
        Con_acontroller[0].iStatus = CON_STATUS_ATTACHED;
        DMV_StartMovie(&s_source);
    }
    static void Stop()
    {
        DMV_CloseMovie(nullptr);
        DMV_SetDefaultButton(nullptr, dmvsym_Null);
        for (Con_tController& c : Con_acontroller)
            c = Con_tController{};
        pfHandler = nullptr;
    }

    // One frame with exactly these buttons of port 0 held (fresh when not held the frame
    // before).
    static void Frame(std::initializer_list<int> held = {})
    {
        Con_tInputs& in = Con_acontroller[0].inputsNonRemapped;
        for (int b = 0; b < CON_BUTTONS; ++b)
        {
            bool bHeld = false;
            for (int h : held)
                bHeld = bHeld || h == b;
            in.aiButtonEdgeDown[b] = bHeld && in.aiButtonLevel[b] == 0 ? 1 : 0;
            in.aiButtonLevel[b] = bHeld ? 1 : 0;
        }
        DMV_UpdateFlashButtons(nullptr);
        DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    }
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // A button held for a frame, then released for a frame.
    static void Press(int button)
    {
        Frame({button});
        Frame();
    }
    // The screen shown once it has settled (its hold reached), or after n frames.
    static dmvSymbolType Settle(int n = 60)
    {
        for (int i = 0; i < n && DMV_CurrentMoviePtr != nullptr; ++i)
        {
            if (DMV_CurrentMoviePtr->bMenuNavigationLockout == 0 &&
                DMV_CurrentMoviePtr->newSubSectionLabelID == dmvsym_Null)
                break;
            Frame();
        }
        return Screen();
    }
    // The screens shown one after another until one has settled (or n frames ran).
    static std::vector<dmvSymbolType> Walk(int n = 120)
    {
        std::vector<dmvSymbolType> screens;
        for (int i = 0; i < n && DMV_CurrentMoviePtr != nullptr; ++i)
        {
            if (Screen() != dmvsym_Null && (screens.empty() || screens.back() != Screen()))
                screens.push_back(Screen());
            if (DMV_CurrentMoviePtr->bMenuNavigationLockout == 0 &&
                DMV_CurrentMoviePtr->newSubSectionLabelID == dmvsym_Null)
                break;
            Frame();
        }
        return screens;
    }
    static dmvSymbolType Screen()
    {
        return DMV_CurrentMoviePtr != nullptr ? DMV_CurrentMoviePtr->subSectionLableID
                                              : dmvsym_Null;
    }
    static dmvSymbolType Focus()
    {
        return DMV_CurrentMoviePtr != nullptr ? DMV_GetCurrentButtonName(DMV_CurrentMoviePtr)
                                              : dmvsym_Null;
    }
    // An integer field of the screen shown (0 when unanswered).
    static int AskInt(dmvSymbolType field)
    {
        return DMV_FetchIntField(DMV_CurrentMoviePtr, dmvsym_intDataRequest, field, 0);
    }
    // A text field of the screen shown, asked as a text box asks it ("" when unanswered).
    static std::string AskText(dmvSymbolType field)
    {
        DMV_structMovie* pMovie = DMV_CurrentMoviePtr;
        const void* pAnswer = DMV_FetchStringField2(pMovie, field, 0, nullptr);
        const char* pText =
            pAnswer != nullptr ? DMV_AnswerString(pAnswer, DMV_GetWorkBuffer(pMovie)) : nullptr;
        return pText != nullptr ? pText : "";
    }
};
