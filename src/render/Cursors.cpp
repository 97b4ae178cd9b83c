#include "src/render/Cursors.h"

void _DrawCatchCircle(Ren_tRender*) {}

void _DrawBall(void*, Ren_tRender*, Ball_tBall*, int) {}

void _DrawCursors(Ren_tRender*) {}

void _DrawBallShadow(Ren_tRender*) {}
