#include "tools/mkdisc/game/Register.h"

#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/game/PlayBase.h"
#include "tools/mkdisc/game/Stadiums.h"

void MkDisc_Register_game(MkDisc_tContent* pContent)
{
    // Registered after the league's members of the same archive: this replaces any placeholder
    // the league writes under the same name.
    MkDisc_RegisterMember(pContent, "STATS\\STATS.BIN", "STADIUMDB.BIN",
                          [](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkGame_StadiumFile();
                              return true;
                          });
    MkDisc_RegisterMember(pContent, "STATS\\STATS.BIN", "PLAYBASE.BIN",
                          [](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkGame_PlayBaseFile();
                              return true;
                          });
}
