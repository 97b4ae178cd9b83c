#pragma once
// Coach tests: the season fixture with a coach file made by the sample-disc writer and loaded the
// way Coach_Init adopts it, and a current franchise with coaching on.

#include <cstring>
#include <string>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/season/Coach.h"
#include "src/season/CoachDraft.h"
#include "src/season/FranchiseServices.h"
#include "tests/season/SeasonFixture.h"
#include "tools/mkdisc/league/League.h"

class CoachTest : public SeasonTest
{
public:
    void TearDown() override
    {
        if (_pDraftInfo != nullptr)
            _EndCoachDraft();
        Scout_SetScoutingOn(0);
        Rand_SetScript(nullptr, 0);
        SeasonTest::TearDown();
    }

    static Coach_tDBForm MakeCoach(const char* pszName, char cType, int iTeam, int iPitch = 50,
                                   int iHit = 50)
    {
        Coach_tDBForm c;
        std::memset(&c, 0, sizeof(c));
        std::strncpy(c.aGEN_NAME, pszName, sizeof(c.aGEN_NAME) - 1);
        c.cGEN_IS_A_SCOUT = static_cast<uint8_t>(cType);
        c.s8GEN_TEAMINX = static_cast<int8_t>(iTeam);
        c.s8COACH_PITCHRATING = static_cast<int8_t>(iPitch);
        c.s8COACH_HITRATING = static_cast<int8_t>(iHit);
        c.s8GEN_SALARY = static_cast<int8_t>(Coach_GetSalary(&c));
        return c;
    }

    // Loads the records as "COACHDB.BIN" (identities 1, 2, ... in order).
    bool LoadCoaches(std::vector<Coach_tDBForm> aCoaches)
    {
        for (size_t i = 0; i < aCoaches.size(); ++i)
            aCoaches[i].s16GEN_ID = static_cast<int16_t>(i + 1);
        MkLeague_tLeague league;
        league.aCoaches = aCoaches;
        m_coachFile = MkLeague_CoachFile(league);
        return Coach_InitFromImage(m_coachFile.data(), static_cast<uint32_t>(m_coachFile.size()));
    }

    // A franchise of the year for the user's club with coaching (and scouting) switched.
    Franchise_tFranchise* UseFranchise(int iYear, int iTeam, bool bCoaching = true,
                                       bool bScouting = true)
    {
        Franchise_tFranchise* f = FranchiseTest_Use(iYear, iTeam);
        f->choices.bCoachesOn = bCoaching ? 1 : 0;
        Scout_SetScoutingOn(bScouting ? 1 : 0);
        return f;
    }

    // Every club a free coach of each type in the numbers asked, with distinct names.
    static std::vector<Coach_tDBForm> FreeCoaches(int nEach, int iPitch = 50, int iHit = 50)
    {
        std::vector<Coach_tDBForm> v;
        for (char cType : std::string("HBPMS"))
            for (int i = 0; i < nEach; ++i)
                v.push_back(MakeCoach((std::string(1, cType) + std::to_string(i)).c_str(), cType,
                                      -1, iPitch, iHit));
        return v;
    }

    static std::vector<std::string> Names(Coach_tDBForm** pp, const Stats_tAccessInfo* pCriteria)
    {
        std::vector<std::string> v;
        for (; pp != nullptr; pp = Coach_GetNextCoach(pp, pCriteria, 0))
            v.push_back((*pp)->aGEN_NAME);
        return v;
    }

    std::vector<uint8_t> m_coachFile;
};
