/*
 * Turns a text script into a played game by parsing it into settings and events, building a
 * two-club league in memory, and publishing the events in script order. GStatsScript_Play chains
 * the set-up, the event system, the lineups and the whole script, while GStatsScript_Run can also
 * play a slice. The league bytes, the lineup cards and the bench counters are shared state that
 * GStatsScript_SetUpGame rebuilds, so it must succeed before a run, and only one game can be in
 * progress at a time. Side 0 is the road club and side 1 the home club.
 */
#include "tools/gstatsscript/GStatsScript.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/kernel/LittleEndian.h"
#include "src/core/util/EventNames.h"
#include "src/shell/Lineup.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"

namespace
{
// A side: 10 starters, then the bench, as many as the box score keeps of a side.
constexpr int kStarters = 10;
constexpr int kPerSide = GSTATSSCRIPT_PER_SIDE;
static_assert(kPerSide <= GSTATS_LINEUP_MAX, "the box score keeps every player of a side");
// These two outlive the set-up call because Stats_LoadFromMemory is given pointers into them; the
// next set-up overwrites both.
std::vector<uint8_t> _league;
std::vector<uint8_t> _region;
int _aiNextBench[2];
Lineup_tLineup _aaCards[2][LINEUP_POSITIONS];  // the two cards the script plays with

int _SideOf(const GStatsScript_tEvent& ev)
{
    // Only the low byte of a1 picks the side, so 256 still means side 0.
    return ev.a1 & 0xFF ? 1 : 0;
}

// A substitution at a lineup position brings the side's next bench player in.
bool _TakesBenchPlayer(const GStatsScript_tEvent& ev)
{
    // Only the low byte counts here as well: 259 is position 3. Position 0 or anything above 10
    // leaves the bench alone.
    const int pid = ev.a2 & 0xFF;
    return pid >= 1 && pid <= kStarters;
}

}  // namespace

bool GStatsScript_ParseInt(const std::string& s, int32_t* pValue)
{
    // strtoll would skip leading blanks, so they are refused beforehand. The empty string has to
    // go too, because its end pointer would sit on the terminator and pass for a complete number.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])))
    {
        return false;
    }
    // strtoll sets errno only on failure, so an old ERANGE would otherwise refuse a good number.
    // Parsing in the wider type lets 2147483648 be caught by the range test instead of wrapping.
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(s.c_str(), &end, 10);
    if (*end != 0 || errno == ERANGE || n < INT32_MIN || n > INT32_MAX)
    {
        return false;
    }
    *pValue = static_cast<int32_t>(n);
    return true;
}

std::vector<std::string> GStatsScript_Words(const std::string& line)
{
    // Without a '#', find gives npos and substr keeps the whole line.
    std::istringstream ls(line.substr(0, line.find('#')));
    std::vector<std::string> w;
    for (std::string t; ls >> t;)
    {
        w.push_back(t);
    }
    return w;
}

Event_enumType GStatsScript_TypeOf(const char* psz)
{
    return Event_ScriptType(psz);
}

const char* GStatsScript_NameOf(Event_enumType e)
{
    const char* psz = Event_ScriptName(e);
    return psz != nullptr ? psz : "?";
}

// Clears *pScript first and stops at the first bad line, so after a failure it holds what was read
// up to there. *pError is written only on failure.
bool GStatsScript_Parse(const std::string& text, GStatsScript_tScript* pScript, std::string* pError)
{
    *pScript = GStatsScript_tScript{};
    std::istringstream in(text);
    std::string line;
    int iLine = 0;
    // iLine is captured by reference, so the message names the line being read; blank and comment
    // lines count as well.
    auto fail = [&](const std::string& why)
    {
        *pError = "line " + std::to_string(iLine) + ": " + why;
        return false;
    };
    int aiSubstitutes[2] = {};
    while (std::getline(in, line))
    {
        ++iLine;
        const std::vector<std::string> w = GStatsScript_Words(line);
        if (w.empty())
        {
            continue;
        }
        if (w[0][0] == '@')
        {
            int32_t v = 0;
            if (w.size() != 2 || !GStatsScript_ParseInt(w[1], &v))
            {
                return fail("a setting takes one integer");
            }
            // The range is part of the match, so "@length 0" ends in the error branch like an
            // unknown name. A setting may stand anywhere in the script, and a repeated one
            // overrides the earlier value.
            if (w[0] == "@length" && v >= 1 && v <= 99)
            {
                pScript->iGameLength = v;
            }
            else if (w[0] == "@real" && (v == 0 || v == 1))
            {
                pScript->bIsRealGame = v;
            }
            else if (w[0] == "@keep" && (v == 0 || v == 1))
            {
                pScript->bKeepStats = v;
            }
            else
            {
                return fail("unknown setting or value '" + w[0] + " " + w[1] + "'");
            }
            continue;
        }
        if (w[0] == "misplay")
        {
            // A misplay is stored under EVENT_TYPE_Null with its position in a1. Event names that
            // resolve to that type are refused below, so GStatsScript_Run can take it as the mark
            // of a misplay.
            GStatsScript_tEvent ev{EVENT_TYPE_Null, 0, 0, iLine};
            if (w.size() != 2 || !GStatsScript_ParseInt(w[1], &ev.a1) || ev.a1 < 0)
            {
                return fail("a misplay names one position, 0 for nobody");
            }
            pScript->aEvents.push_back(ev);
            continue;
        }
        const Event_enumType e = GStatsScript_TypeOf(w[0].c_str());
        if (e == EVENT_TYPE_Null)
        {
            return fail("unknown event '" + w[0] + "'");
        }
        if (w.size() > 3)
        {
            return fail("an event takes at most two integers");
        }
        GStatsScript_tEvent ev{e, 0, 0, iLine};
        if ((w.size() > 1 && !GStatsScript_ParseInt(w[1], &ev.a1)) ||
            (w.size() > 2 && !GStatsScript_ParseInt(w[2], &ev.a2)))
        {
            return fail("bad integer");
        }
        // The counter sits last in the condition so that only substitutions using the bench raise
        // it. Each side may make kPerSide - kStarters of them.
        if (e == EVENT_TYPE_substitution && _TakesBenchPlayer(ev) &&
            ++aiSubstitutes[_SideOf(ev)] > kPerSide - kStarters)
        {
            return fail("more players than a roster holds (" + std::to_string(kPerSide) + ")");
        }
        pScript->aEvents.push_back(ev);
    }
    return true;
}

bool GStatsScript_SetUpGame(const GStatsScript_tScript& script)
{
    static const char* aFirst[kPerSide] = {"Abrane", "Bessik", "Corvane", "Dulmer",  "Eskow",
                                           "Faltro", "Gorrin", "Hesket",  "Ilvane",  "Jorrick",
                                           "Kelvo",  "Lusset", "Morvale", "Nesbrin", "Orlane",
                                           "Pellam", "Quarne", "Rastov",  "Sevrin",  "Tolvek",
                                           "Ulbane", "Varrow", "Wescot",  "Yarnel",  "Zelmir"};
    // The image is a header followed by the records of both sides, road first, with the record
    // count written at offset 8.
    _league.assign(STATS_DB_HEADER_SIZE + 2 * kPerSide * STATS_DB_RECORD_SIZE, 0);
    const uint32_t n = 2 * kPerSide;
    Le_Write32(_league.data() + 8, n);
    for (int i = 0; i < 2 * kPerSide; ++i)
    {
        Stats_tDBForm p;
        std::memset(&p, 0, sizeof(p));
        // Index kPerSide + 3 gives side 1 and k 3, hence position 4. The first ten of a side take
        // positions 1 to 10, and the bench all get position 1.
        const int side = i / kPerSide, k = i % kPerSide;
        p.s16GENERAL_ID = static_cast<int16_t>(100 + i);
        p.s8GEN_TEAMINX = static_cast<int8_t>(side);
        p.s8GEN_POSITION = static_cast<int8_t>(k < kStarters ? k + 1 : 1);
        p.s8GEN_LEAGUE_DESIGNATION = 1;
        p.cGEN_THROWS = 'R';
        std::snprintf(p.aGEN_NAME, sizeof(p.aGEN_NAME), "%s %s", side ? "Home" : "Road", aFirst[k]);
        std::snprintf(p.aGEN_INITIAL_, sizeof(p.aGEN_INITIAL_), "%c. %s", side ? 'H' : 'R',
                      aFirst[k]);
        std::memcpy(_league.data() + STATS_DB_HEADER_SIZE + i * STATS_DB_RECORD_SIZE, &p,
                    sizeof(p));
    }
    Stats_Reset();
    _region.assign(_league.size() + STATS_CAREER_POOL_SIZE, 0);
    if (!Stats_LoadFromMemory(_league.data(), static_cast<uint32_t>(_league.size()), _region.data(),
                              static_cast<uint32_t>(_region.size())))
    {
        return false;
    }
    // Positions 2..10 bat 1st..9th; the pitcher does not bat.
    for (int side = 0; side < 2; ++side)
    {
        // Position pid uses record pid - 1 of its side, which relies on the database keeping the
        // order written above. Position 4, for instance, takes the side's fourth record and bats
        // 3rd.
        for (int pid = 1; pid <= 10; ++pid)
            _aaCards[side][pid] = {Stats_pDB + side * kPerSide + pid - 1, pid == 1 ? 0 : pid - 1};
        _aiNextBench[side] = kStarters;
    }
    Lineup_Init2(0, _aaCards[0], 1, _aaCards[1]);
    GStats_ClearGame();
    GStats_Init(script.bKeepStats, script.bIsRealGame, script.iGameLength);
    return true;
}

void GStatsScript_Run(const GStatsScript_tScript& script, size_t iFirst, size_t iLast)
{
    // iLast is exclusive and is cut to the script's length. The bench counters carry over between
    // calls, so running 0 to 5 and then 5 to 9 brings in the same players as one run from 0 to 9.
    for (size_t i = iFirst; i < iLast && i < script.aEvents.size(); ++i)
    {
        const GStatsScript_tEvent& ev = script.aEvents[i];
        if (ev.eType == EVENT_TYPE_Null)
        {
            GStats_SetCatchJudgement(ev.a1);  // a misplay line
            continue;
        }
        if (ev.eType == EVENT_TYPE_substitution)
        {
            const int side = _SideOf(ev);
            const int pid = ev.a2 & 0xFF;
            // The bound keeps the road side from running on into the home records. When the bench
            // is used up the card stays as it is, but the event is still published.
            if (_aiNextBench[side] < kPerSide && _TakesBenchPlayer(ev))
            {
                // The card changes before the event goes out, as a substitution screen does.
                _aaCards[side][pid].pStats = Stats_pDB + side * kPerSide + _aiNextBench[side]++;
                Lineup_Init2(0, _aaCards[0], 1, _aaCards[1]);
            }
        }
        Event_Publish(ev.eType, ev.a1, ev.a2);
    }
}

bool GStatsScript_Play(const GStatsScript_tScript& script)
{
    if (!GStatsScript_SetUpGame(script))
    {
        return false;
    }
    Event_Init();
    GStats_SetLineups();
    GStatsScript_Run(script, 0, script.aEvents.size());
    return true;
}
