#include "src/shell/ShellDMV.h"

void ShellDMV_Paint2dShellDrawHandler(uint32_t, float, uint32_t)
{
}
