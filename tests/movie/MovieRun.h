#pragma once
// Running a movie in the tests: a top handler that logs every message, answers the load message
// with the test's file (after a chosen number of refusals) and hands the rest to the test; and
// small timeline records for hand-made movies.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "src/movie/DMVRuntime.h"
#include "tests/movie/MovieBytes.h"

struct MovieMsg
{
    dmvSymbolType action, field, subSection;
    int itemNumb;
    int bufferSize;
};

struct MovieRun : testing::Test
{
    static inline std::vector<uint8_t> file;
    static inline std::vector<MovieMsg> log;
    static inline int iLoadRefusals = 0;
    static inline DMV_tMaterials materials = {};
    // The test's answers to everything but the load message.
    static inline std::function<void*(DMV_CallBackInfo*)> answer;
    DMV_tMovieSourceData source = {nullptr, Handler, 0};
    std::string sName;

    static void* Handler(DMV_CallBackInfo* p)
    {
        log.push_back({p->action, p->field, p->subSectionID, p->itemNumb, p->bufferSize});
        if (p->action == dmvsym_loadMovie)
        {
            if (iLoadRefusals > 0)
            {
                --iLoadRefusals;
                return nullptr;
            }
            DMV_PutBufferPointer(p->buffer, 0, file.empty() ? nullptr : file.data());
            DMV_PutBufferPointer(p->buffer, 1, &materials);
            DMV_PutBufferPointer(p->buffer, 2, reinterpret_cast<void*>(uintptr_t(file.size())));
            return p->buffer;
        }
        return answer ? answer(p) : nullptr;
    }

    void SetUp() override
    {
        DMV_Init();
        log.clear();
        iLoadRefusals = 0;
        answer = nullptr;
    }
    void TearDown() override
    {
        DMV_CloseMovie(nullptr);
        DMV_Init();
        answer = nullptr;
        file.clear();
    }
    // Starts the movie named sMovie from `file` and runs n updates.
    void Start(const std::string& sMovie, int n = 1)
    {
        sName = sMovie;
        source.name = sName.c_str();
        DMV_StartMovie(&source);
        Update(n);
    }
    static void Update(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            DMV_MovieUpdateHandler(0, 1.0f / 60.0f);
    }
    static DMV_structScore* Main()
    {
        return DMV_CurrentMoviePtr != nullptr ? DMV_CurrentMoviePtr->pScoreHead : nullptr;
    }
    static int Count(dmvSymbolType action)
    {
        int n = 0;
        for (const MovieMsg& m : log)
            n += m.action == action ? 1 : 0;
        return n;
    }
    static int ObjectsInUse()
    {
        int n = 0;
        for (int i = 0; i < DMV_kObjectCount; ++i)
            n += DMV_ObjectSlot(i)->pParentScore != nullptr ? 1 : 0;
        return n;
    }
};
