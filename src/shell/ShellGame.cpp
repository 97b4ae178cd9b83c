#include "src/shell/ShellGame.h"

void Hud_Work(unsigned int, float) {}

void HUD_SetScoreboard(int) {}

void Hud_Start_Pause(int) {}

void Hud_CheckForValidPitcher() {}

int HUD_InjuryOnField()
{
    return 0;
}

void HUD_CloseBanners() {}

void Hud_Show_Pitch_Plate() {}

void Sub_DefensiveSubstitutions(GEvt_tSide) {}

void Sub_OffensiveSubstitutions(GEvt_tSide, int, int) {}

int BLC_IsHumanPlayer(const Player_tPlayer*)
{
    return 0;
}
