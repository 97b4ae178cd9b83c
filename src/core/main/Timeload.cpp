/*
 * Empties the load-timer record by assigning a value-initialised one over it.
 */
#include "src/core/main/Timeload.h"

GameInit_TimerGuruType GameInit_TimerGuru;

void Timeload_Init()
{
    GameInit_TimerGuru = GameInit_TimerGuruType{};
}
