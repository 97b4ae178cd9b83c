// The league's members of "STATS\STATS.BIN" and the name lists of "STATS\NAMES.BIN" on the
// sample disc.

#include "tools/mkdisc/league/Register.h"

#include <memory>

#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/league/League.h"

void MkDisc_Register_league(MkDisc_tContent* pContent)
{
    // Generated once, on the first member the disc build asks for.
    auto pMembers = std::make_shared<std::vector<MkLeague_tFile>>();
    auto members = [pMembers]() -> const std::vector<MkLeague_tFile>&
    {
        if (pMembers->empty())
        {
            *pMembers = MkLeague_StatsMembers(MkLeague_Generate(MKLEAGUE_DEFAULT_SEED));
        }
        return *pMembers;
    };
    for (const MkLeague_tFile& f : MkLeague_StatsMembers(MkLeague_tLeague{}))
    {
        const std::string name = f.name;
        MkDisc_RegisterMember(pContent, "STATS\\STATS.BIN", name,
                              [members, name](std::vector<uint8_t>* pOut)
                              {
                                  for (const MkLeague_tFile& m : members())
                                  {
                                      if (m.name == name)
                                      {
                                          *pOut = m.bytes;
                                          return true;
                                      }
                                  }
                                  return false;
                              });
    }
    for (const MkLeague_tFile& f : MkLeague_NameMembers())
    {
        const std::vector<uint8_t> bytes = f.bytes;
        MkDisc_RegisterMember(pContent, "STATS\\NAMES.BIN", f.name,
                              [bytes](std::vector<uint8_t>* pOut)
                              {
                                  *pOut = bytes;
                                  return true;
                              });
    }
}
