#include "src/shell/ShellGame.h"

void Hud_Work(unsigned int, float) {}

void HUD_SetScoreboard(int) {}

void Hud_Start_Pause(int) {}

void Hud_CheckForValidPitcher() {}

void HUD_CloseBanners() {}

void Hud_Show_Pitch_Plate() {}

void Hud_Work2(unsigned int, float) {}

void HUD_SetRemovedController(int) {}

void HUD_SetReturnMode(int) {}

int BLC_IsHumanPlayer(const Player_tPlayer*)
{
    return 0;
}
