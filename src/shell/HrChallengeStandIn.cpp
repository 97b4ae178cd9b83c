// The least of the home-run challenge's contestant list that the commentary asks for, until it is
// built: no contestants.

#include "src/shell/ShellGame.h"

Stats_tDBForm* BLC_GetHrDerbyParticipant(int)
{
    return nullptr;
}
