// awardcode: writes a challenge award code as the game shows it, and reads one back as the
// award service does.
//
//   awardcode best [--seed N] id=ID stat=H|HR|R|BB|SB|SO value=N with=TEAM against=TEAM
//   awardcode average [--seed N] id=ID W=N L=N [H= AB= 2B= 3B= HR= R= SB= BB= SAC= HBP= SO=
//                     PHBP= IP= IP_FRAC= SHO= NH= ER= DIFFICULTY=]
//   awardcode decode --service-key FILE CODE
//
// best and average put the record into a user's challenge record, make the key pair as the
// title's cold start does (rand() seeded with --seed, or the clock) and read the code through
// the user key the statistics screens read; they print the code without its spacing.
// decode prints every field of the code's record. Exit status 0, 1 for a code that is not
// made or fails a check (one line on stderr), 2 for a bad command line.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/stats/KSCAwards.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/User.h"
#include "tools/awardcode/AwardService.h"
#include "tools/mkdisc/league/League.h"

namespace
{
int _Usage()
{
    std::fprintf(stderr,
                 "usage: awardcode best [--seed N] id=ID stat=H|HR|R|BB|SB|SO value=N with=TEAM "
                 "against=TEAM\n"
                 "       awardcode average [--seed N] id=ID W=N L=N [H= AB= 2B= 3B= HR= R= SB= "
                 "BB= SAC= HBP= SO= PHBP= IP= IP_FRAC= SHO= NH= ER= DIFFICULTY=]\n"
                 "       awardcode decode --service-key FILE CODE\n");
    return 2;
}

bool _ParseInt(const char* s, long lMin, long lMax, long* pOut)
{
    char* pEnd = nullptr;
    const long v = std::strtol(s, &pEnd, 10);
    if (pEnd == s || *pEnd != 0 || v < lMin || v > lMax)
    {
        return false;
    }
    *pOut = v;
    return true;
}

// The challenge record's counters by their names on the command line.
struct _tCounter
{
    const char* pszName;
    int16_t User_tDBFormKSC::*pField;
};
const _tCounter _aCounters[] = {
    {"H", &User_tDBFormKSC::s16STAT_H},      {"AB", &User_tDBFormKSC::s16STAT_AB},
    {"2B", &User_tDBFormKSC::s16STAT_2B},    {"3B", &User_tDBFormKSC::s16STAT_3B},
    {"HR", &User_tDBFormKSC::s16STAT_HR},    {"R", &User_tDBFormKSC::s16STAT_R},
    {"SB", &User_tDBFormKSC::s16STAT_SB},    {"BB", &User_tDBFormKSC::s16STAT_BB},
    {"SAC", &User_tDBFormKSC::s16STAT_SAC},  {"HBP", &User_tDBFormKSC::s16STAT_HBP},
    {"W", &User_tDBFormKSC::s16PSTAT_W},     {"L", &User_tDBFormKSC::s16PSTAT_L},
    {"SO", &User_tDBFormKSC::s16PSTAT_SO},   {"PHBP", &User_tDBFormKSC::s16PSTAT_HBP},
    {"IP", &User_tDBFormKSC::s16PSTAT_IP},   {"IP_FRAC", &User_tDBFormKSC::s16PSTAT_IP_FRAC},
    {"SHO", &User_tDBFormKSC::s16PSTAT_SHO}, {"NH", &User_tDBFormKSC::s16PSTAT_NH},
    {"ER", &User_tDBFormKSC::s16PSTAT_ER},   {"DIFFICULTY", &User_tDBFormKSC::s16STAT_DIFFICULTY},
};
const char* const _apszStats[] = {"H", "HR", "R", "BB", "SB", "SO"};

int _Decode(int argc, char** argv)
{
    if (argc != 5 || std::strcmp(argv[2], "--service-key") != 0)
    {
        return _Usage();
    }
    uint32_t u32Key = 0;
    std::string err;
    if (!AwardService_ReadKeyFile(argv[3], &u32Key, &err))
    {
        std::fprintf(stderr, "awardcode: %s\n", err.c_str());
        return 1;
    }
    AwardService_tCode code;
    if (!AwardService_Decode(argv[4], u32Key, &code, &err))
    {
        std::fprintf(stderr, "awardcode: %s\n", err.c_str());
        return 1;
    }
    std::fputs(AwardService_Describe(code).c_str(), stdout);
    return 0;
}

int _Encode(int argc, char** argv)
{
    const bool bBest = std::strcmp(argv[1], "best") == 0;
    User_tDBFormKSC ksc = {};
    bool bSeed = false;
    uint32_t u32Seed = 0;
    int iStat = -1;
    long lValue = 0, lWith = 0, lAgainst = 0;
    for (int i = 2; i < argc; ++i)
    {
        const char* pArg = argv[i];
        long v = 0;
        if (std::strcmp(pArg, "--seed") == 0 && i + 1 < argc &&
            _ParseInt(argv[i + 1], 0, 0xFFFFFFFFL, &v))
        {
            bSeed = true;
            u32Seed = uint32_t(v);
            ++i;
            continue;
        }
        const char* pEq = std::strchr(pArg, '=');
        if (pEq == nullptr)
        {
            return _Usage();
        }
        const std::string name(pArg, pEq);
        const char* pValue = pEq + 1;
        if (name == "id" && _ParseInt(pValue, 0, (1L << 26) - 1, &v))
        {
            ksc.u32USER_ID = uint32_t(v);
            continue;
        }
        if (bBest)
        {
            if (name == "stat")
            {
                for (int s = 0; s < 6; ++s)
                {
                    iStat = std::strcmp(pValue, _apszStats[s]) == 0 ? s : iStat;
                }
                if (iStat >= 0)
                {
                    continue;
                }
            }
            else if ((name == "value" && _ParseInt(pValue, 0, 32767, &lValue)) ||
                     (name == "with" && _ParseInt(pValue, 0, 127, &lWith)) ||
                     (name == "against" && _ParseInt(pValue, 0, 127, &lAgainst)))
            {
                continue;
            }
            return _Usage();
        }
        bool bKnown = false;
        for (const _tCounter& c : _aCounters)
        {
            if (name == c.pszName && _ParseInt(pValue, 0, 32767, &v))
            {
                ksc.*c.pField = int16_t(v);
                bKnown = true;
            }
        }
        if (!bKnown)
        {
            return _Usage();
        }
    }
    if (bBest && iStat < 0)
    {
        return _Usage();
    }

    // One user in the slots, as the game keeps them.
    MkLeague_tLeague league;
    User_tDBForm user = {};
    user.s16INDEX = 1;
    std::strncpy(user.aGEN_NAME, "AWARDS", sizeof(user.aGEN_NAME) - 1);
    league.aUsers.push_back(user);
    const std::vector<uint8_t> file = MkLeague_UserFile(league);
    if (!User_InitFromMemory(file.data(), uint32_t(file.size())))
    {
        return 1;
    }
    User_tDBForm* pUser = User_GetUserByInx(1);
    User_tDBFormKSC* pKSC = User_KSC_GetUserByInx(1);
    *pKSC = ksc;
    int iKey = Stats_kUser_KSC_AverageCode_Key;
    if (bBest)
    {
        User_tStatTeamTriplet* t = User_GetKSCHighTriplet(pUser, iStat);
        *t = {int16_t(lValue), int8_t(lWith), int8_t(lAgainst)};
        iKey = Stats_kUser_KSC_BestCode_H_Key + iStat;
    }

    Rand_srand(bSeed ? u32Seed : psGetRandomSeed());
    DareVavadoAwards_InitModule();
    const char* pszText = reinterpret_cast<const char*>(User_GetIntFieldByKey(pUser, iKey));
    std::string code;
    for (const char* p = pszText; *p != 0; ++p)
    {
        if (*p == 1 && p[1] != 0)
        {
            ++p;  // the spacing code and its amount
            continue;
        }
        code += *p;
    }
    const size_t nExpected = bBest ? KSC_BEST_CODE_LENGTH : KSC_AVERAGE_CODE_LENGTH;
    if (code.size() != nExpected)
    {
        std::fprintf(stderr, "awardcode: no code: %s\n",
                     code.empty() ? "a best value whose low 8 bits are 0" : code.c_str());
        return 1;
    }
    std::printf("%s\n", code.c_str());
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        return _Usage();
    }
    if (std::strcmp(argv[1], "decode") == 0)
    {
        return _Decode(argc, argv);
    }
    if (std::strcmp(argv[1], "best") == 0 || std::strcmp(argv[1], "average") == 0)
    {
        return _Encode(argc, argv);
    }
    return _Usage();
}
