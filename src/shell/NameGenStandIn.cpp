// The least of the random name generator until its name lists are built: invented first names
// and surnames built from syllables. The surname walks a fixed permutation of every syllable
// combination by a running count, so no surname repeats within 4,800 names; the first name
// comes from the first draw.

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numeric>

#include "src/core/main/Rand.h"
#include "src/shell/NameGen.h"
#include "src/stats/StatsDB.h"

namespace
{

constexpr const char* _apszFirst[] = {
    "Abe",  "Ben",  "Cody", "Dale", "Eli",  "Finn", "Gus", "Hank", "Ira",  "Jake", "Kurt",
    "Lane", "Milo", "Ned",  "Otis", "Pete", "Reid", "Sam", "Ty",   "Vic",  "Wade", "Zeke",
    "Ross", "Cole", "Drew", "Glen", "Hal",  "Jay",  "Lou", "Mack", "Nate", "Rex",
};
constexpr const char* _apszStart[] = {
    "Bar", "Cal",  "Dun", "Fen", "Gal", "Har", "Kel", "Lor", "Mar", "Nor",
    "Pel", "Quin", "Ros", "Sal", "Tam", "Val", "Wes", "Yor", "Zan", "Brek",
};
constexpr const char* _apszMiddle[] = {
    "a",  "e",  "i",  "o",  "u",  "ar", "en", "il", "or", "um",
    "el", "an", "ow", "is", "ad", "et", "ir", "ol", "ub", "ey",
};
constexpr const char* _apszEnd[] = {
    "ford", "ski", "son", "ton", "ley", "man", "ick", "ett", "ard", "ine", "ber", "holt",
};
constexpr int _kSurnameCnt =
    int(std::size(_apszStart) * std::size(_apszMiddle) * std::size(_apszEnd));
// Coprime with the count, so the walk visits every combination once per round.
constexpr int _kSurnameStep = 1693;
static_assert(std::gcd(_kSurnameCnt, _kSurnameStep) == 1);

// Names made since the program started.
int _iMade = 0;

int _Pick(int nCount)
{
    const float u = static_cast<float>(Rand_rand()) / 2147483648.0f;
    const int i = static_cast<int>(u * static_cast<float>(nCount));
    return i < nCount ? i : nCount - 1;
}

}  // namespace

void NameGen_LoadNames()
{
    Rand_srand(psGetRandomSeed());
}

void NameGen_CloseNames() {}

void NameGen_MakeNewPlayerName(Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return;
    const int iFirst = _Pick(int(std::size(_apszFirst)));
    (void)_Pick(_kSurnameCnt);  // the last name's draw: the surname follows the count instead
    const int k = int((long(_iMade) * _kSurnameStep) % _kSurnameCnt);
    ++_iMade;
    const int nEnd = int(std::size(_apszEnd)), nMiddle = int(std::size(_apszMiddle));
    char aLast[12];  // the longest syllables make 10 characters
    std::snprintf(aLast, sizeof(aLast), "%s%s%s", _apszStart[k / (nEnd * nMiddle)],
                  _apszMiddle[(k / nEnd) % nMiddle], _apszEnd[k % nEnd]);
    const char* pszFirst = _apszFirst[iFirst];
    std::snprintf(pStats->aGEN_NAME, sizeof(pStats->aGEN_NAME), "%s %s", pszFirst, aLast);
    std::snprintf(pStats->aGEN_INITIAL_, sizeof(pStats->aGEN_INITIAL_), "%c. %s", pszFirst[0],
                  aLast);
    for (char& c : aLast)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::snprintf(pStats->aGEN_BACK_PRINT_UNIFORM, sizeof(pStats->aGEN_BACK_PRINT_UNIFORM), "%s",
                  aLast);
    pStats->s16GEN_PICTURE_INDEX = 0;
}
