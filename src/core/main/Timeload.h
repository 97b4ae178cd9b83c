#pragma once
// Load-time stopwatch record of the game loading code; cleared by Timeload_Init, read by
// nothing else.

#include <cstdint>

struct GameInit_TimerType
{
    const char* sName;
    uint32_t u32StartTime;
    uint32_t u32EndTime;
    float fTotalTime;
};

struct GameInit_TimerGuruType
{
    GameInit_TimerType atTimers[20];
    int32_t s32NumActiveTimers;
};

extern GameInit_TimerGuruType GameInit_TimerGuru;

void Timeload_Init();
