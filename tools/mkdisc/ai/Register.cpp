#include "tools/mkdisc/ai/Register.h"

#include "tools/mkdisc/ai/BatProfiles.h"
#include "tools/mkdisc/ai/PitchProfiles.h"
#include "tools/mkdisc/disc/Content.h"

void MkDisc_Register_ai(MkDisc_tContent* pContent)
{
    // Registered after the league's members of the same archive: these replace the league's
    // empty placeholders of the same names.
    MkDisc_RegisterMember(pContent, "STATS\\STATS.BIN", "PITCHPROFILES.BIN",
                          [](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkAi_PitchProfileFile();
                              return true;
                          });
    MkDisc_RegisterMember(pContent, "STATS\\STATS.BIN", "BATTINGPROFILES.BIN",
                          [](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkAi_BatProfileFile();
                              return true;
                          });
}
