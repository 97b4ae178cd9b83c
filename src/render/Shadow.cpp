/*
 * The shadow manager's frame, set-up and shut-down calls, each with an empty body.
 */
#include "src/render/Shadow.h"

void Shadow_Update(Ren_tRender*, unsigned int, RpLight*) {}

void Shadow_Init() {}

void Shadow_Shutdown() {}
