#include "src/ai/AI.h"

void AI_CalcRuntimeData()
{
}
