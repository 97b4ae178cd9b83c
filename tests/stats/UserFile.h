#pragma once
// The user file of a few named users, for the tests that load users.

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "src/stats/User.h"
#include "tools/mkdisc/league/League.h"

// One user a pair: his index and his name.
inline std::vector<uint8_t>
StatsTest_UserFile(const std::vector<std::pair<int, const char*>>& users)
{
    MkLeague_tLeague league;
    for (const auto& [iIndex, pszName] : users)
    {
        User_tDBForm u = {};
        u.s16INDEX = static_cast<int16_t>(iIndex);
        std::strncpy(u.aGEN_NAME, pszName, sizeof(u.aGEN_NAME) - 1);
        league.aUsers.push_back(u);
    }
    return MkLeague_UserFile(league);
}
