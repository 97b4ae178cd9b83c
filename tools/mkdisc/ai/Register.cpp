#include "tools/mkdisc/ai/Register.h"

#include "tools/mkdisc/ai/PitchProfiles.h"
#include "tools/mkdisc/disc/Content.h"

void MkDisc_Register_ai(MkDisc_tContent* pContent)
{
    // Registered after the league's members of the same archive: this replaces the league's
    // empty placeholder of the same name.
    MkDisc_RegisterMember(pContent, "STATS\\STATS.BIN", "PITCHPROFILES.BIN",
                          [](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkAi_PitchProfileFile();
                              return true;
                          });
}
