#include "tools/mkdisc/assets/Register.h"

#include <string>

#include "tools/mkdisc/assets/Ballpark.h"

void MkDisc_Register_assets(MkDisc_tContent* pContent)
{
    // Every park of the stadium database: the stadium loader reads "<stem>.bsp" (the models and
    // dictionaries of day and night are registered with the resources).
    for (int iPark = 0; iPark < MKGAME_PARK_CNT; ++iPark)
    {
        const std::string stem = MkAssets_apszParkStems[iPark];
        MkDisc_RegisterMember(pContent, "STADIUMS.DIR", stem + ".bsp",
                              [iPark](std::vector<uint8_t>* pOut)
                              {
                                  *pOut = MkAssets_BallparkBytes(
                                      MkAssets_ParkWalls(iPark, MkAssets_apszParkStems[iPark]));
                                  return true;
                              });
    }
    MkDisc_RegisterMember(pContent, "SYSTEM.DIR", "ball_d00.dff",
                          [](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkAssets_BallBytes();
                              return true;
                          });
}
