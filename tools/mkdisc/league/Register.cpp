// The league's members of "STATS\STATS.BIN", its real-life career seasons of
// "STATS\CARSTATS.BIN" and the name lists of "STATS\NAMES.BIN" on the sample disc.

#include "tools/mkdisc/league/Register.h"

#include <memory>

#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/league/League.h"

namespace
{
// The member of the list by name, copied out; false when the list has none.
bool _Member(const std::vector<MkLeague_tFile>& files, const std::string& name,
             std::vector<uint8_t>* pOut)
{
    for (const MkLeague_tFile& m : files)
    {
        if (m.name == name)
        {
            *pOut = m.bytes;
            return true;
        }
    }
    return false;
}
}  // namespace

void MkDisc_Register_league(MkDisc_tContent* pContent)
{
    // Generated once, on the first member the disc build asks for.
    struct tGenerated
    {
        std::vector<MkLeague_tFile> stats, career;
    };
    auto pGenerated = std::make_shared<tGenerated>();
    auto generated = [pGenerated]() -> const tGenerated&
    {
        if (pGenerated->stats.empty())
        {
            const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
            pGenerated->stats = MkLeague_StatsMembers(league);
            pGenerated->career = MkLeague_CareerMembers(league);
        }
        return *pGenerated;
    };
    for (const MkLeague_tFile& f : MkLeague_StatsMembers(MkLeague_tLeague{}))
    {
        const std::string name = f.name;
        MkDisc_RegisterMember(pContent, "STATS\\STATS.BIN", name,
                              [generated, name](std::vector<uint8_t>* pOut)
                              { return _Member(generated().stats, name, pOut); });
    }
    for (const MkLeague_tFile& f : MkLeague_CareerMembers(MkLeague_tLeague{}))
    {
        const std::string name = f.name;
        MkDisc_RegisterMember(pContent, "STATS\\CARSTATS.BIN", name,
                              [generated, name](std::vector<uint8_t>* pOut)
                              { return _Member(generated().career, name, pOut); });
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
