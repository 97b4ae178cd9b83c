#include "tools/mkdisc/assets/Register.h"

#include <string>

#include "tools/mkdisc/assets/Ballpark.h"

void MkDisc_Register_assets(MkDisc_tContent* pContent)
{
    const std::string stem = MkAssets_kSamplePark.pszStem;
    // The stadium loader reads "<stem>.bsp" and the day dictionary "<stem>d.txd".
    MkDisc_RegisterMember(pContent, "STADIUMS.DIR", stem + ".bsp",
                          [](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkAssets_BallparkBytes(MkAssets_kSamplePark);
                              return true;
                          });
    MkDisc_RegisterMember(pContent, "STADIUMS.DIR", stem + "d.txd",
                          [](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkAssets_ParkTexDictBytes();
                              return true;
                          });
    MkDisc_RegisterMember(pContent, "SYSTEM.DIR", "ball_d00.dff",
                          [](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkAssets_BallBytes();
                              return true;
                          });
}
