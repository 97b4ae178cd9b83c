// The HUD's plates and pop-ups: what every field of the panels that slide in during cut-scenes
// shows, the milestone and record pop-ups, the player of the game and the pitcher plate's short
// scouting lines.

#include "src/shell/HudPlates.h"

#include <cstdio>
#include <cstring>
#include <array>
#include <iterator>
#include <random>
#include <string>

#include "src/core/resource/Resource.h"
#include "src/game/Game.h"
#include "src/game/Stadium.h"
#include "src/movie/FilmLoop.h"
#include "src/movie/Font.h"
#include "src/movie/PPix.h"
#include "src/shell/Hud.h"
#include "src/shell/HudState.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsDerived.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{

// ---- pop-up texts ----

constexpr const char* _aMilestoneStrings[] = {
    "%s - %d Career Hits!",    "%s - %d Career Home Runs!", "%s - %d Career Stolen Bases!",
    "%s - %d Career Runs!",    "%s - %d Career RBI's!",     "%s - %d Career Walks!",
    "%s - %d Career Innings!", "%s - %d Career Wins!",      "%s - %d Career Strikeouts!",
    "%s - %d Career Saves!",
};

// The position in the array is the record kind, so the blanks must stay in place. Bases on balls
// is entry 9; dropping one of the four blanks before it would put the RBI text under the walks
// kind.
constexpr const char* _aBattingRecordStrings[_kBattingSeasonRecordCnt] = {
    "%s - New AB record - %d!",
    "%s - New Doubles Record - %d!",
    "%s - New Triples Record - %d!",
    "%s - New Home Runs Record - %d!",
    "%s - New Hits Record - %d!",
    "",
    "",
    "",
    "",
    "%s - New Bases on Balls Record - %d!",
    "%s - New RBI Record - %d!",
    "%s - New Runs Scored Record - %d!",
    "%s - New Stolen Bases Record - %d!",
    "%s - New Strikeouts Record - %d!",
    "",
};

// Entries 0 to 13 follow the same order as the season table above, but the index comes from the
// career enum. A change of order in one enum does not carry over to the other table.
constexpr const char* _aBattingCareerStrings[_kBattingCareerRecordCnt] = {
    "%s - New Career AB record - %d!",
    "%s - New Career Doubles Record - %d!",
    "%s - New Career Triples Record - %d!",
    "%s - New Career Home Runs Record - %d!",
    "%s - New Career Hits Record - %d!",
    "",
    "",
    "",
    "",
    "%s - New Career Bases on Balls Record - %d!",
    "%s - New Career RBI's Record - %d!",
    "%s - New Career Runs Scored Record - %d!",
    "%s - New Career Stolen Bases Record - %d!",
    "%s - New Career Strikeouts Record - %d!",
};

// The win streak has no text at all.
constexpr const char* _aPitchingRecordStrings[_kPitchingWinStreak] = {
    "%s - New Innings Pitched Record - %d!", "%s - New Strikeouts Record - %d!",
    "%s - New Walks Record - %d!",           "",
    "%s - New Saves Record - %d!",           "%s - New Wins Record - %d!",
    "%s - New Losses Record - %d!",          "%s - New Complete Games Record - %d!",
    "%s - New Shutout Record - %d!",
};

// Entry 3 is blank here as in the season pitching table, and _ShowPopup returns without touching
// the message or the timer for it.
constexpr const char* _aPitchingCareerStrings[_kPitchingCareerRecordCnt] = {
    "%s - New Career Innings Pitched Record - %d!", "%s - New Career Strikeouts Record - %d!",
    "%s - New Career Walks Record - %d!",           "",
    "%s - New Career Saves Record - %d!",           "%s - New Career Wins Record - %d!",
    "%s - New Career Losses Record - %d!",          "%s - New Career Complete Games Record - %d!",
    "%s - New Career Shutout Record - %d!",
};

// A record's text field as a string: a record from a card may lack its terminator.
template <size_t N>
std::string _Field(const char (&a)[N])
{
    // strnlen stops at the array's end, so a field of N characters without a terminator gives a
    // string of N characters and nothing past the field is read.
    return std::string(a, strnlen(a, N));
}

// Formats a pop-up's text of a table and brings the pop-up up; a kind outside the table or with
// an empty text (the averages) shows nothing.
template <size_t N>
void _ShowPopup(const char* const (&aTable)[N], int iKind, const Stats_tDBForm* pStats, int iValue)
{
    // The range test has to come before the look at aTable[iKind], since || stops at the first
    // true part. An index equal to N is already outside.
    if (pStats == nullptr || iKind < 0 || iKind >= int(N) || aTable[iKind][0] == '\0')
        return;
    // The text goes into the one shared message buffer, so a second pop-up replaces the first, and
    // a text that is too long is cut to fit. It is written before the film loop gets its message,
    // so the pop-up never starts on the old words.
    std::snprintf(_hudDisplayInfo.aMilestoneMessage, sizeof _hudDisplayInfo.aMilestoneMessage,
                  aTable[iKind], _Field(pStats->aGEN_NAME).c_str(), iValue);
    Hud_ResetPlateTimer(HUD_TIMER_MILESTONE);
    FilmLoop_SendMsg(HUD_FL_MILESTONE, HUD_FLS_MILESTONE);
}

}  // namespace

void Hud_Show_Milestone(Stats_tDBForm* pStats, Hud_tMilestoneEnum e, int iValue, int)
{
    // The enum value is the index into the table: kind 0 with the value 3000 gives "<name> - 3000
    // Career Hits!". The unnamed last parameter has no effect.
    _ShowPopup(_aMilestoneStrings, e, pStats, iValue);
}
void Hud_Show_BattingRecord(Stats_tDBForm* pStats, _tBattingSeasonRecord e, int iValue)
{
    _ShowPopup(_aBattingRecordStrings, e, pStats, iValue);
}
void Hud_Show_BattingCareerRecord(Stats_tDBForm* pStats, _tBattingCareerRecord e, int iValue)
{
    _ShowPopup(_aBattingCareerStrings, e, pStats, iValue);
}
void Hud_Show_PitchingRecord(Stats_tDBForm* pStats, _tPitchingSeasonRecord e, int iValue)
{
    // This table holds _kPitchingWinStreak entries, so the win streak's own value is one past the
    // last index and the range test in _ShowPopup turns it away.
    _ShowPopup(_aPitchingRecordStrings, e, pStats, iValue);
}
void Hud_Show_PitchingCareerRecord(Stats_tDBForm* pStats, _tPitchingCareerRecord e, int iValue)
{
    _ShowPopup(_aPitchingCareerStrings, e, pStats, iValue);
}

// Hands out the shared buffer itself and not a copy, so the text behind the pointer changes with
// the next pop-up that _ShowPopup accepts.
const char* Hud_GetMilestoneMessage()
{
    return _hudDisplayInfo.aMilestoneMessage;
}

// ---- player of the game ----

namespace
{
// Guards the places that turn a plain int side into a GEvt_tSide or look up a club with it; a
// value that is neither side must not get that far.
bool _IsSide(int iSide)
{
    return iSide == GEvt_VisitTeam || iSide == GEvt_HomeTeam;
}

// The score of a game line; the halves truncate toward zero, then the total.
int _MVPScore(const Stats_tDBForm* pStats, const GStats_tPlayerStatGatherInfo& g)
{
    // A pitcher is scored on his pitching alone. With 9 SO, 2 BB, 7 IP and 1 ER this gives 7 / 2 =
    // 3, plus 6, so 9.
    if (pStats->s8GEN_POSITION == GEvt_kPitcher)
        return (g.nPSTAT_SO - g.nPSTAT_BB) / 2 + (g.nPSTAT_IP - g.nPSTAT_ER);
    // Extra bases are added on top of the hit, so a home run counts 1 + 3 = 4, and outs cost half
    // a point. Going 2 for 5 with one home run, one run and no walk gives 2 + 3 + 1 + (-3) / 2,
    // where the half is -1, so 5.
    const int iWhole = g.nSTAT_H + g.nSTAT_2B + 2 * g.nSTAT_3B + 3 * g.nSTAT_HR + g.nSTAT_R +
                       g.nSTAT_BB + (g.nSTAT_H - g.nSTAT_AB) / 2;
    // RBIs weigh 2.5 each, which is why the sum is finished in float and cut afterwards: a whole
    // part of 5 with 3 RBIs is 12.5 and returns 12.
    return int(float(iWhole) + 2.5f * float(g.nSTAT_RBI));
}
}  // namespace

// The score is kept here, not in the player's All-Star votes: the game-time copies are written
// back after season and franchise games, and the winners would lose their votes.
Stats_tDBForm* _MakeMVP()
{
    // Any answer that is not above zero for the visitors falls to the home side, so one side is
    // picked even when neither leads.
    const GEvt_tSide eWinner =
        GStats_SideIsWinning(GEvt_VisitTeam) > 0 ? GEvt_VisitTeam : GEvt_HomeTeam;
    const GStats_tTeamStatGatherInfo* pBox = GStats_GetTeamStatsPtr(eWinner);
    if (pBox == nullptr)
        return nullptr;
    // The null pointer, and not iBest, marks that nobody is chosen yet. The first player with
    // statistics is taken even at a negative score, which a plain comparison with 0 would refuse.
    Stats_tDBForm* pBest = nullptr;
    int iBest = 0;
    // Holds the count between 0 and GSTATS_LINEUP_MAX, so that the loop stays inside aLineUp
    // whatever the box score says.
    const int iPlayers = pBox->nPlayersPlayedInGame < 0 ? 0
                         : pBox->nPlayersPlayedInGame > GSTATS_LINEUP_MAX
                             ? GSTATS_LINEUP_MAX
                             : pBox->nPlayersPlayedInGame;
    for (int i = 0; i < iPlayers; ++i)
    {
        const GStats_tPlayerStatGatherInfo& line = pBox->aLineUp[i];
        Stats_tDBForm* pStats = GStats_GetEntryStats(&line);
        if (pStats == nullptr)
            continue;
        const int iScore = _MVPScore(pStats, line);
        // Equal scores go to the higher s16GENERAL_ID, which keeps the choice independent of the
        // order in the line-up. With two players at 12 and IDs 40 and 75, player 75 wins whichever
        // comes first.
        if (pBest == nullptr || iScore > iBest ||
            (iScore == iBest && pStats->s16GENERAL_ID > pBest->s16GENERAL_ID))
        {
            pBest = pStats;
            iBest = iScore;
        }
    }
    return pBest;
}

// The first player found is kept in _hudDisplayInfo and returned until that field is cleared, so a
// call during play would hold on to the leader of that moment. A null result is not kept as an
// answer; the next call works it out again.
Stats_tDBForm* HUD_GetPlayerOfGame()
{
    if (_hudDisplayInfo.pPlayerOfGame == nullptr)
        _hudDisplayInfo.pPlayerOfGame = _MakeMVP();
    return _hudDisplayInfo.pPlayerOfGame;
}

// ---- game lines ----

namespace
{
// Pairs a member pointer with its label, so that one loop in _MakePlayerPlate can read different
// statistics. A field has to be an int16_t member of the game line to be listed.
struct _tGameLineDesc
{
    int16_t GStats_tPlayerStatGatherInfo::*iOffsetToStat;
    const char* pPrintName;
};
// The order is the priority, because the loop stops after _kGameLineItems entries that are not
// zero. A player with HR, 2B, BB, RBI and SB shows the first four and the SB is left off. The null
// row ends the table.
constexpr _tGameLineDesc _aGameLineDescTab[] = {
    {&GStats_tPlayerStatGatherInfo::nSTAT_HR, "HR"},
    {&GStats_tPlayerStatGatherInfo::nSTAT_3B, "3B"},
    {&GStats_tPlayerStatGatherInfo::nSTAT_2B, "2B"},
    {&GStats_tPlayerStatGatherInfo::nSTAT_BB, "BB"},
    {&GStats_tPlayerStatGatherInfo::nSTAT_RBI, "RBI"},
    {&GStats_tPlayerStatGatherInfo::nSTAT_HBP, "HBP"},
    {&GStats_tPlayerStatGatherInfo::nSTAT_SB, "SB"},
    {&GStats_tPlayerStatGatherInfo::nSTAT_SO, "K"},
    {nullptr, nullptr},
};
// Limits the items taken from the table; the "2 for 4" part in front of them is not counted.
constexpr int _kGameLineItems = 4;

// Word-wraps each line of a text that may hold line ends of its own.
void _WrapLines(char* pText, unsigned int nLen, const std::string& sSrc, int iWidth)
{
    std::string sOut;
    size_t iStart = 0;
    // The <= lets an empty text through once and also handles an empty last line. For "ab\ncd", of
    // size 5, the starts are 0 and 3, and the next value, 6, ends the loop.
    while (iStart <= sSrc.size())
    {
        // find returns npos when no line end is left; that is the largest size_t, so min turns it
        // into the end of the text.
        const size_t iEnd = std::min(sSrc.find('\n', iStart), sSrc.size());
        std::string sLine = sSrc.substr(iStart, iEnd - iStart);
        // Twice the length plus 8 leaves room for the breaks that wrapping puts in, even for an
        // empty line. The size is passed along as the limit.
        std::string sWrapped(sLine.size() * 2 + 8, '\0');
        StDisp_WordWrap(sWrapped.data(), sLine.data(), unsigned(sWrapped.size()), iWidth);
        // Appending through c_str() stops at the first terminator, which leaves the unused zero
        // bytes of the buffer behind. The '\n' that split the text is not copied, so what
        // separates the lines here is whatever StDisp_WordWrap wrote.
        sOut += sWrapped.c_str();
        iStart = iEnd + 1;
    }
    std::snprintf(pText, nLen, "%s", sOut.c_str());
}
}  // namespace

// Builds a player's line for this game. With asPlayerOfGame set, a pitcher gets his pitching line
// and a batter's line is broken between items; with 0 everyone gets the batting line, pitchers
// included, and the breaks are left to _WrapLines.
void _MakePlayerPlate(char* pText, unsigned int nLen, Stats_tDBForm* pStats, int asPlayerOfGame)
{
    if (pText == nullptr || nLen == 0)
        return;
    // Cleared before the other checks, so that each early return below leaves an empty string and
    // not old text.
    pText[0] = '\0';
    if (pStats == nullptr || !_IsSide(pStats->s8GEN_SIDE_IN_GAME))
        return;
    // The line is looked up by the side the player is on in this game, which is why the side was
    // checked first.
    const GStats_tPlayerStatGatherInfo* g =
        GStats_GetPlayerGameStats(GEvt_tSide(pStats->s8GEN_SIDE_IN_GAME), pStats);
    if (g == nullptr)
        return;
    char aItem[64];
    if (asPlayerOfGame && pStats->s8GEN_POSITION == GEvt_kPitcher)
    {
        // All five counts are printed, zeros too, unlike the batting line, which drops them. The
        // values 7, 4, 1, 9 and 2 read "7 IP,  4 H,  1 ER,  9 K,  2 BB" before wrapping.
        std::snprintf(aItem, sizeof aItem, "%d IP,  %d H,  %d ER,  %d K,  %d BB", g->nPSTAT_IP,
                      g->nPSTAT_H, g->nPSTAT_ER, g->nPSTAT_SO, g->nPSTAT_BB);
        _WrapLines(pText, nLen, aItem, HUD_GAMELINE_WIDTH);
        return;
    }
    std::string sLine;
    // The width of the current line, for the player of the game's own breaks.
    int iLineWidth = 0;
    // Appends one item together with the separator before it. Widths are measured in the font and
    // not in characters, and iLineWidth has to grow with whatever is added to sLine or the break
    // test drifts.
    auto add = [&](const char* pItem)
    {
        const int iItem = DMV_GetStringWidth(pItem);
        if (!sLine.empty())
        {
            // An item that would carry the line past the plate's width starts a new line; the
            // separator's comma stays at the end of the line it closes.
            if (asPlayerOfGame &&
                iLineWidth + DMV_GetStringWidth(", ") + iItem > HUD_GAMELINE_WIDTH)
            {
                // If the limit were 200, a line at 150 with a separator of 6 and an item of 50
                // would come to 206 and break here. The width starts again at 0 and the item's own
                // width is added below.
                sLine += ",\n";
                iLineWidth = 0;
            }
            else
            {
                sLine += ", ";
                iLineWidth += DMV_GetStringWidth(", ");
            }
        }
        sLine += pItem;
        iLineWidth += iItem;
    };
    // Without an at-bat this part is left out, so a player who only walked once reads "BB" and not
    // "0 for 0, BB".
    if (g->nSTAT_AB > 0)
    {
        std::snprintf(aItem, sizeof aItem, "%d for %d", g->nSTAT_H, g->nSTAT_AB);
        add(aItem);
    }
    int nItems = 0;
    for (const _tGameLineDesc* d = _aGameLineDescTab;
         d->pPrintName != nullptr && nItems < _kGameLineItems; ++d)
    {
        // Reads the statistic that the row points at. A zero is passed over before nItems is
        // raised, so it does not use up one of the four places.
        const int n = g->*(d->iOffsetToStat);
        if (n == 0)
            continue;
        // A single event stands without its number: one home run is "HR", two are "2 HR".
        if (n == 1)
            std::snprintf(aItem, sizeof aItem, "%s", d->pPrintName);
        else
            std::snprintf(aItem, sizeof aItem, "%d %s", n, d->pPrintName);
        add(aItem);
        ++nItems;
    }
    _WrapLines(pText, nLen, sLine, HUD_GAMELINE_WIDTH);
}

// ---- pitch descriptions and bullets ----

namespace
{
// Adds a null pointer after the phrases, so one phrase gives an array of two. _AppendPitchText
// counts up to that null, which lets lists of different lengths share one pointer type.
template <typename... T>
constexpr auto _Phrases(T... p)
{
    return std::array<const char*, sizeof...(T) + 1>{p..., nullptr};
}

// The phrase lists need static storage, because the range tables below keep bare pointers into
// them.
constexpr auto _kFB1 = _Phrases("Scorching", "High 90's", "Devastating", "Overpowering");
constexpr auto _kFB2 = _Phrases("Mid 90's", "Smoking", "Powerful", "Riding", "Blazing");
constexpr auto _kFB3 = _Phrases("Low 90's", "Strong", "Good", "Live");
constexpr auto _kFB4 = _Phrases("Decent", "Adequate", "Sinking", "Sneaky");
constexpr auto _kFB5 = _Phrases("Deceptive", "Average");
// Both ends of a range belong to it and rows are tried from the top, so 95 finds the second one.
// The fastball is graded by its speed, hence these narrow upper bands; the row with null text ends
// the search.
constexpr _tPitchDesc _aFastball[] = {{97, 100, _kFB1.data()}, {94, 96, _kFB2.data()},
                                      {90, 93, _kFB3.data()},  {85, 89, _kFB4.data()},
                                      {0, 84, _kFB5.data()},   {0, 0, nullptr}};

constexpr auto _kSL1 = _Phrases("Wicked", "Nasty", "Devastating", "Vicious");
constexpr auto _kSL2 = _Phrases("Sharp", "Hard", "Biting", "Great", "Impressive");
constexpr auto _kSL3 = _Phrases("Good", "Above average", "Nice");
// Shared by several pitches as the phrases of their lowest range, so a change of wording here
// shows up in all of them.
constexpr auto _kAvg3 = _Phrases("Decent", "Adequate", "Average");
// Graded by movement times 100: 0.75 becomes 75 and takes a phrase from the second row.
constexpr _tPitchDesc _aSlider[] = {{85, 100, _kSL1.data()},
                                    {70, 84, _kSL2.data()},
                                    {51, 69, _kSL3.data()},
                                    {0, 50, _kAvg3.data()},
                                    {0, 0, nullptr}};

constexpr auto _kCB1 = _Phrases("Wicked", "Nasty", "Devastating", "Outstanding", "Vicious");
constexpr auto _kCB2 = _Phrases("Great", "Stunning", "Sweeping", "Excellent", "Sharp");
constexpr auto _kCB3 = _Phrases("Solid", "Good", "Above average", "Nice");
// The bounds equal the slider's, and the words differ in all but the lowest row.
constexpr _tPitchDesc _aCurveball[] = {{85, 100, _kCB1.data()},
                                       {70, 84, _kCB2.data()},
                                       {51, 69, _kCB3.data()},
                                       {0, 50, _kAvg3.data()},
                                       {0, 0, nullptr}};

constexpr auto _kCH1 = _Phrases("Wicked", "Remarkable", "Outstanding", "Masterful");
constexpr auto _kCH2 = _Phrases("Great", "Excellent", "Deceptive");
constexpr auto _kCH3 = _Phrases("Good", "Above average", "Solid", "Nice");
constexpr _tPitchDesc _aChangeup[] = {{85, 100, _kCH1.data()},
                                      {70, 84, _kCH2.data()},
                                      {51, 69, _kCH3.data()},
                                      {0, 50, _kAvg3.data()},
                                      {0, 0, nullptr}};

constexpr auto _kSC1 = _Phrases("Baffling", "Wicked", "Devastating", "Nasty");
constexpr auto _kSC2 = _Phrases("Excellent", "Devious", "Good");
constexpr _tPitchDesc _aScrewball[] = {
    {75, 100, _kSC1.data()}, {51, 74, _kSC2.data()}, {0, 80, _kAvg3.data()}, {0, 0, nullptr}};

constexpr auto _kKN1 = _Phrases("Baffling", "Great");
constexpr auto _kKN2 = _Phrases("Good", "Unpredictable");
constexpr auto _kKN3 = _Phrases("Decent");
// Three bands and not four, so a grade of 80 already gets a top phrase here while a slider at 80
// sits in its second band. The lowest band has one phrase, so it reads "Decent" whatever number is
// drawn.
constexpr _tPitchDesc _aKnuckleball[] = {
    {75, 100, _kKN1.data()}, {51, 74, _kKN2.data()}, {0, 50, _kKN3.data()}, {0, 0, nullptr}};

constexpr auto _kSI1 = _Phrases("Wicked", "Devastating", "Outstanding", "Incredible");
constexpr auto _kSI2 = _Phrases("Hard", "Sharp", "Excellent", "Heavy", "Great");
// The third row borrows the curveball's list; editing _kCB3 changes the sinker's text as well.
constexpr _tPitchDesc _aSinker[] = {{85, 100, _kSI1.data()},
                                    {70, 84, _kSI2.data()},
                                    {51, 69, _kCB3.data()},
                                    {0, 50, _kAvg3.data()},
                                    {0, 0, nullptr}};

constexpr auto _kSP1 = _Phrases("Nasty", "Wicked", "Devastating", "Outstanding", "Brutal");
constexpr auto _kSP2 = _Phrases("Excellent", "Great", "Deceptive");
constexpr _tPitchDesc _aSplitter[] = {
    {75, 100, _kSP1.data()}, {51, 74, _kSP2.data()}, {0, 50, _kAvg3.data()}, {0, 0, nullptr}};

constexpr auto _kCT1 = _Phrases("Nasty", "Wicked", "Unhittable", "Devastating", "Excellent");
constexpr auto _kCT2 = _Phrases("Sharp", "Excellent", "Good");
constexpr auto _kCT3 = _Phrases("Decent", "Average");
// The top band starts at 80, so 78 falls to the second one, where a splitter with the same grade
// would still be in its first.
constexpr _tPitchDesc _aCutter[] = {
    {80, 100, _kCT1.data()}, {51, 79, _kCT2.data()}, {0, 50, _kCT3.data()}, {0, 0, nullptr}};

// Indexed by pitch type like _aPitchInfo; the two have to stay in the same order or a phrase would
// be printed with another pitch's name.
constexpr const char* _aPitchNames[GEvt_kPTCnt] = {
    "Fastball",    "Slider", "Curveball", "Changeup", "Screwball",
    "Knuckleball", "Sinker", "Splitter",  "Cutter",
};

// The phrases are picked by the display's own generator: plates are drawn only on the frames
// that are shown, and the game's generator must not depend on what is drawn.
std::minstd_rand _phraseRand;

bool _Throws(Stats_tDBForm* pStats, int iType)
{
    // A speed of exactly zero stands for a pitch that is not in his repertoire, so the comparison
    // is deliberately without a tolerance.
    return Stats_GetPitchAttribute(pStats, GEvt_enumPitchType(iType), Stats_kPitchAttrType_Speed,
                                   0) != 0.0f;
}

// "- <phrase> <pitch>\n" of a pitch type; nothing for no pitch or a grade no range holds.
void _AppendPitchText(Stats_tDBForm* pStats, GEvt_enumPitchType eType, char* pText,
                      unsigned int nLimit)
{
    // Keeps the type inside _aPitchInfo and _aPitchNames, both of which are indexed by it below.
    if (eType < 0 || eType >= GEvt_kPTCnt)
        return;
    // A reference, because the chosen phrase is written back into the table.
    _tPitchInfo& info = _aPitchInfo[eType];
    // Cutting to an integer closes the gaps between the bands: a grade of 84.9 becomes 84 and
    // still belongs to the row that ends there.
    const int iGrade = int(Stats_GetPitchAttribute(pStats, eType, info.tAttr, 0) * 100.0f);
    const _tPitchDesc* d = info.paDesc;
    while (d->paText != nullptr && (iGrade < d->iLow || iGrade > d->iHigh))
        ++d;
    if (d->paText == nullptr)
        return;
    // The phrase is drawn once and kept, so asking for the plate again does not change its
    // wording. It is kept by pitch type and not by pitcher: until pSelText is null again, another
    // pitcher's grade has no influence on the word.
    if (info.pSelText == nullptr)
    {
        // Counts the phrases up to the closing null. A list has to hold at least one, since the
        // remainder by zero below would be undefined.
        int n = 0;
        while (d->paText[n] != nullptr)
            ++n;
        info.pSelText = d->paText[int(_phraseRand() % unsigned(n))];
    }
    // Finds the end of what is already there, so that bullets add up in one buffer. The test after
    // it needs room for at least one character and the terminator, and it also keeps nLimit -
    // iUsed from reaching zero.
    const size_t iUsed = strnlen(pText, nLimit);
    if (iUsed + 1 < nLimit)
        std::snprintf(pText + iUsed, nLimit - iUsed, "- %s %s\n", info.pSelText,
                      _aPitchNames[eType]);
}

void _GetBestPitchText(Stats_tDBForm* pStats, char* pText, unsigned int nLimit)
{
    // Ranks the pitches anew on each call; the best and second-best functions share nothing but
    // the phrase kept in _aPitchInfo.
    GEvt_enumPitchType eBest, eSecond;
    _GetBestPitches(pStats, &eBest, &eSecond);
    _AppendPitchText(pStats, eBest, pText, nLimit);
}

void _Get2ndBestPitchText(Stats_tDBForm* pStats, char* pText, unsigned int nLimit)
{
    // For a pitcher with a single pitch eSecond stays GEvt_kPTNull and no second line is written.
    GEvt_enumPitchType eBest, eSecond;
    _GetBestPitches(pStats, &eBest, &eSecond);
    _AppendPitchText(pStats, eSecond, pText, nLimit);
}

// One kind of bullet: either a function that writes it, or keys and flags for
// StDisp_PrintBulletText. A null function selects the second way, so such an entry needs its two
// arrays.
struct _tBulletKeys
{
    void (*tBulletFunc)(Stats_tDBForm* pStats, char* pText, unsigned int nLimit);
    Stats_tAccessKey* paKeys;
    int* paLeaderBools;
};
// Not const, like the flags after it, because _tBulletKeys holds plain pointers to both.
Stats_tAccessKey _aCloserKeys[] = {Stats_kPitcher_SV_Key, Stats_kPitcher_SVO_Key,
                                   Stats_tAccessKey(0)};
int _aCloserLeaders[] = {1, 0};
// The rules refer to these entries by place, counted from 1: 1 is the best pitch, 2 the second
// best and 3 the closer's saves. Inserting an entry in the middle means renumbering the rules.
const _tBulletKeys _aBulletKeys[] = {
    {_GetBestPitchText, nullptr, nullptr},
    {_Get2ndBestPitchText, nullptr, nullptr},
    {nullptr, _aCloserKeys, _aCloserLeaders},
};

// One step in a role's list of bullets. A row with bEnd set closes the list and is not carried out
// itself.
struct _tBulletRule
{
    int8_t bEnd;
    int8_t bMult;
    short iValue;  // entry of _aBulletKeys, from 1
    int iChoice;
};
constexpr _tBulletRule _aStarterRules[] = {{0, 0, 1, 0}, {0, 0, 2, 0}, {1, 0, 0, 0}};
constexpr _tBulletRule _aLongRelieverRules[] = {{0, 0, 1, 0}, {0, 0, 2, 0}, {1, 0, 0, 0}};
constexpr _tBulletRule _aMiddleRelieverRules[] = {{0, 0, 1, 0}, {0, 0, 2, 0}, {1, 0, 0, 0}};
constexpr _tBulletRule _aSetupRules[] = {{0, 0, 1, 0}, {0, 0, 2, 0}, {1, 0, 0, 0}};
// The closer's list names entry 3 in second place, so his saves line stands where the other roles
// show their second-best pitch.
constexpr _tBulletRule _aCloserRules[] = {{0, 0, 1, 0}, {0, 0, 3, 0}, {1, 0, 0, 0}};
// By role + 1: no role letter and the starter share the starter's rules.
constexpr const _tBulletRule* _paBulletRules[] = {_aStarterRules,      _aStarterRules,
                                                  _aLongRelieverRules, _aMiddleRelieverRules,
                                                  _aSetupRules,        _aCloserRules};
}  // namespace

// One row for each pitch type, in the enum's order: the attribute that is graded, its ranges, and
// the phrase picked so far. The last column starts empty and is filled in by _AppendPitchText, so
// the table cannot be const.
_tPitchInfo _aPitchInfo[GEvt_kPTCnt] = {
    {Stats_kPitchAttrType_Speed, _aFastball, nullptr},
    {Stats_kPitchAttrType_Movement, _aSlider, nullptr},
    {Stats_kPitchAttrType_Movement, _aCurveball, nullptr},
    {Stats_kPitchAttrType_Movement, _aChangeup, nullptr},
    {Stats_kPitchAttrType_Movement, _aScrewball, nullptr},
    {Stats_kPitchAttrType_Movement, _aKnuckleball, nullptr},
    {Stats_kPitchAttrType_Movement, _aSinker, nullptr},
    {Stats_kPitchAttrType_Movement, _aSplitter, nullptr},
    {Stats_kPitchAttrType_Movement, _aCutter, nullptr},
};

// A pitch he does not throw (no speed) is never his best: its grades are those of nothing.
void _GetBestPitches(Stats_tDBForm* pStats, GEvt_enumPitchType* pBest, GEvt_enumPitchType* pSecond)
{
    GEvt_enumPitchType eBest = GEvt_kPTNull, eSecond = GEvt_kPTNull;
    // Starting below zero lets a pitch whose grades add up to 0 still count as his best.
    float fBest = -1.0f, fSecond = -1.0f;
    for (int i = 0; pStats != nullptr && i < GEvt_kPTCnt; ++i)
    {
        if (!_Throws(pStats, i))
            continue;
        const GEvt_enumPitchType e = GEvt_enumPitchType(i);
        // The ranking adds control and movement, while the phrase printed later is graded on speed
        // or movement alone. His best pitch can therefore carry a modest phrase.
        const float f = Stats_GetPitchAttribute(pStats, e, Stats_kPitchAttrType_Control, 0) +
                        Stats_GetPitchAttribute(pStats, e, Stats_kPitchAttrType_Movement, 0);
        // The old best moves down before it is overwritten. Sums of 1.2, 1.5 and 1.3 give a best
        // of 1.5 and a second that goes from 1.2 to 1.3. On equal sums the earlier type keeps its
        // place, as the test is strict.
        if (f > fBest)
        {
            eSecond = eBest;
            fSecond = fBest;
            eBest = e;
            fBest = f;
        }
        else if (f > fSecond)
        {
            eSecond = e;
            fSecond = f;
        }
    }
    *pBest = eBest;
    *pSecond = eSecond;
}

// Writes the bullets of the pitcher's role one after another into pText. The buffer must start
// empty, since _AppendPitchText adds to what it finds.
void _MakePitcherBulletPoints(Stats_tDBForm* pStats, char* pText, unsigned int nLimit)
{
    if (pText == nullptr || nLimit == 0)
        return;
    pText[0] = '\0';
    if (pStats == nullptr)
        return;
    // The shift by one makes room for the answer -1, which lands on index 0. The test below
    // refuses anything outside the table.
    const int iRole = Stats_GetPitcherTypeAttribute(pStats) + 1;
    if (iRole < 0 || iRole >= int(std::size(_paBulletRules)))
        return;
    for (const _tBulletRule* r = _paBulletRules[iRole]; !r->bEnd; ++r)
    {
        // iValue counts from 1, so 0 names no entry; checking it here keeps the subtraction below
        // from reaching index -1.
        if (r->iValue < 1 || r->iValue > int(std::size(_aBulletKeys)))
            continue;
        const _tBulletKeys& k = _aBulletKeys[r->iValue - 1];
        if (k.tBulletFunc != nullptr)
            k.tBulletFunc(pStats, pText, nLimit);
        else
            StDisp_PrintBulletText(pStats, k.paKeys, k.paLeaderBools, pText, nLimit);
    }
}

// ---- the plates ----

namespace
{
// The statistics fields' text limit.
constexpr unsigned int _kPlateTextLimit = 2048;

bool _Text(const DMV_CallBackInfo* pInfo)
{
    return pInfo->action == dmvsym_stringDataRequest;
}

// Accepts club indexes 0 to 32 and gives null for the rest, which _AnswerClubText turns into an
// empty text.
const Stats_tTeamDBForm* _Club(int iSide)
{
    const int iTeam = Lineup_GetTeam(iSide);
    return iTeam >= 0 && iTeam <= 32 ? Stats_TeamDB_GetTeam(iTeam) : nullptr;
}

void* _AnswerClubText(DMV_CallBackInfo* pInfo, int iSide, bool bCity)
{
    const Stats_tTeamDBForm* p = _Club(iSide);
    if (p == nullptr)
        return DMV_AnswerText(pInfo, "%s", "");
    return DMV_AnswerText(pInfo, "%s",
                          bCity ? _Field(p->aLOCATION).c_str() : _Field(p->aNAME).c_str());
}

// A side's club: its index to an integer request, its shield to a sprite request (answered 0).
void* _AnswerLogo(DMV_CallBackInfo* pInfo, int iSide, bool bInt, bool bSprite)
{
    // Checked before Lineup_GetTeam, because the sides at bat and in the field come from the HUD's
    // state and need not be set yet.
    if (!_IsSide(iSide))
        return nullptr;
    const int iTeam = Lineup_GetTeam(iSide);
    // bInt and bSprite let a plate choose which request a field answers: the line score plate
    // gives the index on one pair of fields and the shield on another.
    if (bInt && pInfo->action == dmvsym_intDataRequest)
        return DMV_AnswerInt(iTeam);
    if (bSprite && pInfo->action == dmvsym_spriteInfoRequest)
    {
        // A negative index means no club to draw; the integer request above still passes such an
        // index on as it is.
        if (DMV_SpriteInfo* pSprite = DMV_SpriteOf(pInfo); pSprite != nullptr && iTeam >= 0)
            PPix_DrawTeamShield(iTeam, pSprite);
    }
    return nullptr;
}

// Draws straight into the sprite of the request, so the return value is null whether or not
// something was drawn.
void* _AnswerPortrait(DMV_CallBackInfo* pInfo, const Stats_tDBForm* pStats)
{
    if (pInfo->action == dmvsym_spriteInfoRequest && pStats != nullptr)
    {
        if (DMV_SpriteInfo* pSprite = DMV_SpriteOf(pInfo))
            PPix_DrawPortrate(pStats, pSprite);
    }
    return nullptr;
}

void* _AnswerName(DMV_CallBackInfo* pInfo, const std::string& sName, int iWidth)
{
    return DMV_AnswerText(pInfo, "%s", StDisp_PrintName(sName.c_str(), iWidth));
}

void* _AnswerNumber(DMV_CallBackInfo* pInfo, const Stats_tDBForm* pStats)
{
    if (pStats == nullptr)
        return DMV_AnswerText(pInfo, "%s", "");
    // The number is two separate characters, not an integer. A zero byte becomes a space, so '7'
    // followed by 0 is shown as "7 " and the text keeps its width of two.
    const char c0 = pStats->aGEN_NUMBER[0] != 0 ? char(pStats->aGEN_NUMBER[0]) : ' ';
    const char c1 = pStats->aGEN_NUMBER[1] != 0 ? char(pStats->aGEN_NUMBER[1]) : ' ';
    return DMV_AnswerText(pInfo, "%c%c", c0, c1);
}

// Looks up the average and formats it in one go. The callers test for a missing player first and
// show an empty text instead. The cast only changes the character type of the pointer.
const char* _Average(Stats_tDBForm* pStats)
{
    return reinterpret_cast<const char*>(
        StDisp_PrintBattingAverage(pStats, Stats_GetBAverage(pStats, Stats_kPlayer_Avg_Key)));
}

// Starts from zeros, so a side without a box score shows 0 runs, hits and errors.
GStats_tInningStats _Totals(int iSide)
{
    GStats_tInningStats totals = {};
    if (GStats_tTeamStatGatherInfo* p = GStats_GetTeamStatsPtr(GEvt_tSide(iSide)))
        GStats_GetLineScore(&totals, p, 0);
    return totals;
}

// Looked up on each request from the side now in the field, so the plate follows a pitching change
// without being told.
Stats_tDBForm* _FieldingPitcher()
{
    return Lineup_GetPlayerFromPosition(_hudDisplayInfo.iTeamInField, GEvt_kPitcher);
}
}  // namespace

// Each call answers one field, named in pInfo->field; a field that does not belong to the plate
// gets null.
void* _ShowStartOfGamePlate(DMV_CallBackInfo* pInfo)
{
    switch (pInfo->field)
    {
    case dmvsym_AwayTeamLogo: return _AnswerLogo(pInfo, GEvt_VisitTeam, true, true);
    case dmvsym_HomeTeamLogo: return _AnswerLogo(pInfo, GEvt_HomeTeam, true, true);
    case dmvsym_Park_Field:
    {
        // Other kinds of request leave before the stadium is looked up.
        if (!_Text(pInfo))
            return nullptr;
        const Stadium_tData* p = StadiumDB_GetStadiumByIndex(Preg_ShellGameSettings.nStadiumInx);
        return DMV_AnswerText(pInfo, "%s", p != nullptr ? _Field(p->aFIELD).c_str() : "");
    }
    case dmvsym_TeamAName_Field: return _AnswerClubText(pInfo, GEvt_VisitTeam, false);
    case dmvsym_TeamBName_Field: return _AnswerClubText(pInfo, GEvt_HomeTeam, false);
    case dmvsym_TeamACity_Field: return _AnswerClubText(pInfo, GEvt_VisitTeam, true);
    case dmvsym_TeamBCity_Field: return _AnswerClubText(pInfo, GEvt_HomeTeam, true);
    default: return nullptr;
    }
}

void* _ShowLineScorePlate(DMV_CallBackInfo* pInfo)
{
    const dmvSymbolType f = pInfo->field;
    switch (f)
    {
    case dmvsym_AwayTeamLogo: return _AnswerLogo(pInfo, GEvt_VisitTeam, true, false);
    case dmvsym_HomeTeamLogo: return _AnswerLogo(pInfo, GEvt_HomeTeam, true, false);
    case dmvsym_AwayTeam_IntroLogo: return _AnswerLogo(pInfo, GEvt_VisitTeam, false, true);
    case dmvsym_HomeTeam_IntroLogo: return _AnswerLogo(pInfo, GEvt_HomeTeam, false, true);
    case dmvsym_TeamAName_Field: return _AnswerClubText(pInfo, GEvt_VisitTeam, false);
    case dmvsym_TeamBName_Field: return _AnswerClubText(pInfo, GEvt_HomeTeam, false);
    // Side 0 is the visitors' and side 1 the home club's. Each of the six cells gathers its totals
    // afresh, so the plate keeps no copy that could fall behind the game.
    case dmvsym_TeamARuns_Field: return DMV_AnswerText(pInfo, "%d", _Totals(0).nRuns);
    case dmvsym_TeamAHits_Field: return DMV_AnswerText(pInfo, "%d", _Totals(0).nHits);
    case dmvsym_TeamAErrors_Field: return DMV_AnswerText(pInfo, "%d", _Totals(0).nErrors);
    case dmvsym_TeamBRuns_Field: return DMV_AnswerText(pInfo, "%d", _Totals(1).nRuns);
    case dmvsym_TeamBHits_Field: return DMV_AnswerText(pInfo, "%d", _Totals(1).nHits);
    case dmvsym_TeamBErrors_Field: return DMV_AnswerText(pInfo, "%d", _Totals(1).nErrors);
    case dmvsym_DueUpInning_Field:
    {
        char aInning[16] = {};
        StDisp_PrintInning(aInning);
        // The home club bats in the bottom half; any other value of iTeamAtBat reads as the top.
        return DMV_AnswerText(
            pInfo, "%s%s", _hudDisplayInfo.iTeamAtBat == GEvt_HomeTeam ? "BTM " : "TOP ", aInning);
    }
    case dmvsym_HUDPlayerStats_Field:
    {
        const int iSide = _hudDisplayInfo.iTeamAtBat;
        // Unlike the logos, which answer null, an invalid side is answered with an empty text
        // here.
        if (!_IsSide(iSide))
            return DMV_AnswerText(pInfo, "%s", "");
        const GStats_tTeamStatGatherInfo* pBox = GStats_GetTeamStatsPtr(GEvt_tSide(iSide));
        char aText[_kPlateTextLimit];
        // Without a box score the list starts from batter 0.
        StDisp_MakeDueUpPanel2(aText, pBox != nullptr ? pBox->iNextBatter : 0, iSide, sizeof aText);
        return DMV_AnswerText(pInfo, "%s", aText);
    }
    default: return nullptr;
    }
}

void* _ShowPlayerPlate(DMV_CallBackInfo* pInfo)
{
    Stats_tDBForm* p = _hudDisplayInfo.pCurrentBatterStats;
    const dmvSymbolType f = pInfo->field;
    switch (f)
    {
    // The pictures are dealt with in a switch of their own, so these requests return before the
    // large text buffer below is set up and cleared.
    case dmvsym_BatterTeamLogo: return _AnswerLogo(pInfo, _hudDisplayInfo.iTeamAtBat, true, true);
    case dmvsym_PitcherTeamLogo:
        return _AnswerLogo(pInfo, _hudDisplayInfo.iTeamInField, false, true);
    case dmvsym_PlayerPicture2_Rect: return _AnswerPortrait(pInfo, p);
    default: break;
    }
    char aText[_kPlateTextLimit] = {};
    switch (f)
    {
    case dmvsym_BatterName_Field:
        return _AnswerName(pInfo, p != nullptr ? _Field(p->aGEN_NAME) : "", 190);
    case dmvsym_BatterNumber_Field: return _AnswerNumber(pInfo, p);
    // The average, home runs, RBIs and steals come from the player's own record, while the bottom
    // field is built from his line in this game.
    case dmvsym_BatterAVG_Field:
        return DMV_AnswerText(pInfo, "%s", p != nullptr ? _Average(p) : "");
    case dmvsym_BatterHR_Field:
        return p != nullptr ? DMV_AnswerText(pInfo, "%2d", p->s8STAT_HR)
                            : DMV_AnswerText(pInfo, "%s", "");
    case dmvsym_BatterRBI_Field:
        return p != nullptr ? DMV_AnswerText(pInfo, "%3d", p->s16STAT_RBI)
                            : DMV_AnswerText(pInfo, "%s", "");
    case dmvsym_BatterSB_Field:
        return p != nullptr ? DMV_AnswerText(pInfo, "%3d", p->s8STAT_SB)
                            : DMV_AnswerText(pInfo, "%s", "");
    case dmvsym_HUDStatsBottom_Field:
        // The 0 asks for the plain batting line, so a pitcher who comes to bat is shown with his
        // batting.
        _MakePlayerPlate(aText, sizeof aText, p, 0);
        return DMV_AnswerText(pInfo, "%s", aText);
    default: return nullptr;
    }
}

void* _ShowPitcherPlate(DMV_CallBackInfo* pInfo)
{
    Stats_tDBForm* p = _FieldingPitcher();
    // Without a pitcher the answer is an empty text and not a 0. The arguments are worked out
    // before this test runs, so each call below has to check p itself before it reads a field.
    auto count = [&](int16_t n)
    { return p != nullptr ? DMV_AnswerText(pInfo, "%2d", n) : DMV_AnswerText(pInfo, "%s", ""); };
    switch (pInfo->field)
    {
    case dmvsym_PitcherName_Field:
        return _AnswerName(pInfo, p != nullptr ? _Field(p->aGEN_INITIAL_) : "", 190);
    case dmvsym_PitcherNumber_Field: return _AnswerNumber(pInfo, p);
    case dmvsym_PitcherIP_Field: return count(p != nullptr ? p->s16PSTAT_IP_ : 0);
    case dmvsym_PitcherH_Field: return count(p != nullptr ? p->s16PSTAT_H : 0);
    case dmvsym_PitcherR_Field: return count(p != nullptr ? p->s16PSTAT_R : 0);
    case dmvsym_PitcherBB_Field: return count(p != nullptr ? p->s16PSTAT_BB : 0);
    case dmvsym_PitcherSO_Field: return count(p != nullptr ? p->s16PSTAT_SO : 0);
    case dmvsym_PitcherERA_Field:
        if (p == nullptr)
            return DMV_AnswerText(pInfo, "%s", "");
        return DMV_AnswerText(pInfo, "%2.2f", double(Stats_GetERA(p, Stats_kPitcher_ERA_Key)));
    case dmvsym_PitcherBullets_Field:
    {
        char aText[_kPlateTextLimit] = {};
        // Built again on each request; the wording stays the same because the phrases are
        // remembered in _aPitchInfo.
        _MakePitcherBulletPoints(p, aText, sizeof aText);
        return DMV_AnswerText(pInfo, "%s", aText);
    }
    case dmvsym_PitcherTeamLogo:
        return _AnswerLogo(pInfo, _hudDisplayInfo.iTeamInField, false, true);
    case dmvsym_PlayerPicture1_Rect: return _AnswerPortrait(pInfo, p);
    default: return nullptr;
    }
}

void* _ShowRunnerPlate(DMV_CallBackInfo* pInfo)
{
    // The new player fills the name and running statistics, the old one the line about who leaves
    // the game; either may be null and then gives empty text.
    Stats_tDBForm* pNew = _hudDisplayInfo.pNewPlayerStats;
    const Stats_tDBForm* pOld = _hudDisplayInfo.pOldPlayerStats;
    switch (pInfo->field)
    {
    case dmvsym_PinchRunner_Field:
        return DMV_AnswerText(pInfo, "%s",
                              pNew != nullptr ? _Field(pNew->aGEN_INITIAL_).c_str() : "");
    case dmvsym_PRAVG_Field:
        return DMV_AnswerText(pInfo, "%s", pNew != nullptr ? _Average(pNew) : "");
    case dmvsym_PRSB_Field:
        return pNew != nullptr ? DMV_AnswerText(pInfo, "%d", pNew->s8STAT_SB)
                               : DMV_AnswerText(pInfo, "%s", "");
    case dmvsym_PRCS_Field:
        return pNew != nullptr ? DMV_AnswerText(pInfo, "%d", pNew->s8STAT_CS)
                               : DMV_AnswerText(pInfo, "%s", "");
    // On this plate the pitcher's name field carries the name of the player being replaced, with a
    // space in front and 210 as its width.
    case dmvsym_PitcherName_Field:
        return DMV_AnswerText(
            pInfo, " %s",
            StDisp_PrintName(pOld != nullptr ? _Field(pOld->aGEN_INITIAL_).c_str() : "", 210));
    case dmvsym_BatterTeamLogo: return _AnswerLogo(pInfo, _hudDisplayInfo.iTeamAtBat, true, true);
    default: return nullptr;
    }
}

void* _ShowDialoguePlate(DMV_CallBackInfo* pInfo)
{
    switch (pInfo->field)
    {
    case dmvsym_Dialogue_Title_Field:
        return DMV_AnswerText(pInfo, "%s", _Field(_hudDisplayInfo.aDialogueTitle).c_str());
    case dmvsym_Dialogue_Disp_Field:
    {
        // Taken through _Field because the message may fill its array without a terminator; the
        // wrapping below works on this terminated copy.
        std::string sMessage = _Field(_hudDisplayInfo.aDialogueMessage);
        char aWrapped[256];
        StDisp_WordWrap(aWrapped, sMessage.data(), sizeof aWrapped, 175);
        return DMV_AnswerText(pInfo, "%s", aWrapped);
    }
    default: return nullptr;
    }
}

void* _ShowEndOfGamePlate(DMV_CallBackInfo* pInfo)
{
    // Read directly and not through HUD_GetPlayerOfGame, so the choice must have been made before
    // this plate comes up; until then its texts are empty and no picture is drawn.
    Stats_tDBForm* p = _hudDisplayInfo.pPlayerOfGame;
    switch (pInfo->field)
    {
    case dmvsym_HUDStatsTop_Field:
        return DMV_AnswerText(pInfo, "%s", p != nullptr ? _Field(p->aGEN_NAME).c_str() : "");
    case dmvsym_HUDStatsBottom_Field:
    {
        // A request for this field also starts the plate's timer. The bReset test keeps later
        // requests from starting it over while the flag is set; without it, each redraw would push
        // back the end of the plate.
        if (!_aHUDPlateTimerTable[HUD_TIMER_ENDOFGAME].bReset)
            Hud_ResetPlateTimer(HUD_TIMER_ENDOFGAME);
        char aText[_kPlateTextLimit] = {};
        // The 1 asks for the player of the game's form: a pitching line for a pitcher, and breaks
        // between items for a batter.
        _MakePlayerPlate(aText, sizeof aText, p, 1);
        return DMV_AnswerText(pInfo, "%s", aText);
    }
    case dmvsym_POGTeamLogo:
        // The shield comes from the club index in the player's own record and not from a side's
        // line-up, so this plate needs no valid side; a negative index draws nothing.
        if (pInfo->action == dmvsym_spriteInfoRequest && p != nullptr && p->s8GEN_TEAMINX >= 0)
        {
            if (DMV_SpriteInfo* pSprite = DMV_SpriteOf(pInfo))
                PPix_DrawTeamShield(p->s8GEN_TEAMINX, pSprite);
        }
        return nullptr;
    case dmvsym_PlayerPicture1_Rect: return _AnswerPortrait(pInfo, p);
    case dmvsym_POG_Floop: return FilmLoop_Process(HUD_FL_POG, DMV_FilmLoopOf(pInfo));
    default: return nullptr;
    }
}
