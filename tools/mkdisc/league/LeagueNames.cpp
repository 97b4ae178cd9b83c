// Invented places and club names of the sample league. None names a real club or place that
// identifies one.

#include <array>

#include "tools/mkdisc/league/League.h"

namespace
{
// Indexed by team number, and entry i here belongs with entry i of _aClubs, so a reordering must
// be made in both. An initializer too many does not compile, but one too few leaves a null pointer
// at the end.
constexpr std::array<const char*, MKLEAGUE_TEAM_CNT> _aCities = {{
    "Vellmoor",    "Calderport",    "Ashgrove",   "Brinewater", "Dunhallow",     "Emberfield",
    "Fallowmere",  "Greywick",      "Harrowdeep", "Ironvale",   "Juniper Flats", "Kestrel Point",
    "Lanternhill", "Marrowby",      "Northollow", "Oakhaven",   "Pellridge",     "Quillstone",
    "Redmarsh",    "Saltmere",      "Thornquay",  "Umberlee",   "Vantor",        "Westmarch",
    "Yarrowfield", "Zephyr Bluffs", "Copperhead", "Silverlode", "Duskwater",     "Glimmerton",
    "Northland",   "Atlas",         "Heritage",
}};

// Club names repeat: entries 30 and 31 are both "Stars", so only the city tells those two teams
// apart.
constexpr std::array<const char*, MKLEAGUE_TEAM_CNT> _aClubs = {{
    "Lanternfish", "Ironkites",    "Thunderhogs", "Marsh Herons", "Copperjacks",  "Stormcrows",
    "Quarrymen",   "Kettlemen",    "Foghorns",    "Millwrights",  "Lamplighters", "Ridgebacks",
    "Tidewalkers", "Glassblowers", "Nightjars",   "Ferrymen",     "Cinderbacks",  "Hornbills",
    "Pinecones",   "Tinkers",      "Moonrakers",  "Gullwings",    "Anvilheads",   "Riverbats",
    "Frostfoxes",  "Cobblers",     "Sundogs",     "Granite Owls", "Keepers",      "Bellringers",
    "Stars",       "Stars",        "Legends",
}};
}  // namespace

const char* MkLeague_CityName(int iTeam)
{
    // Tested before the cast, because -1 as a size_t would be a huge index. A number out of range
    // yields an empty string.
    return (iTeam >= 0 && iTeam < MKLEAGUE_TEAM_CNT) ? _aCities[static_cast<size_t>(iTeam)] : "";
}

const char* MkLeague_ClubName(int iTeam)
{
    return (iTeam >= 0 && iTeam < MKLEAGUE_TEAM_CNT) ? _aClubs[static_cast<size_t>(iTeam)] : "";
}
