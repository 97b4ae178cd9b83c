// The screens tool's commands for the pages around one game and the roster tables, until the
// in-game, exhibition and season screen handlers set them up themselves:
//   game sim V H            simulate a seeded game of club V at club H as the season does and
//                           keep its box score (and the game-time rosters) for the pages
//   game boxscore SUB [S]   the box score in slot 0 at sub-page SUB (0 summary, 1 and 2 batting,
//                           3 and 4 pitching), with season figures when S is 1; prints it
//   game scroll N           moves the box score's window by N lines; prints it
//   game pregame            the pre-game substitution lists of both sides (slots 0-3) from the
//                           sides' starting cards; prints them
//   game lineup CLUB VARIANT          the season's lineup screen (slots 0 and 1); prints it
//   game depth CLUB VARIANT [ROW]     the season's depth chart (slots 0-2), the cursor on ROW
//   game rotation CLUB                the season's pitching rotation (slot 0)
//   game bullpen SIDE       the bullpen of the last game's side (0 visiting, 1 home): the pitcher
//                           on the mound, the pen (slot 0) and the warm-up list (slot 1)
// Every page prints its fields as tab-separated cells, one line a row.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "src/core/main/Rand.h"
#include "src/movie/DMV.h"
#include "src/season/Season.h"
#include "src/season/Simulation.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamDB.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/StDispInternal.h"

namespace
{

// The clubs of the last simulated game.
int _iVisit = -1, _iHome = -1;

// A field's text as cells: the renderer's codes between two cells of a line read as one tab,
// other control bytes as their numbers.
std::string _Cells(const char* pText)
{
    std::string s;
    bool bCellOnLine = false, bCodes = false;
    for (const char* p = pText; *p != '\0'; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\n')
        {
            s += '\n';
            bCellOnLine = bCodes = false;
        }
        else if (c < 15 && c != 8 && c != 9)
        {
            bCodes = true;
            if (p[1] == '\0')
                break;
            ++p;
        }
        else
        {
            if (bCodes && bCellOnLine)
                s += "\\t";
            bCodes = false;
            bCellOnLine = true;
            if (c < 0x20 || c > 0x7E)
                s += "\\" + std::to_string(c);
            else
                s += char(c);
        }
    }
    return s;
}

void _PrintField(int nSlot, dmvSymbolType nField)
{
    char aText[4096];
    if (StDisp_GetFieldText(aText, sizeof(aText), nSlot, nField) == nullptr)
        aText[0] = '\0';
    const std::string sCells = _Cells(aText);
    std::string sName = DMV_SymbolName(nField);
    if (sName.rfind("dmvsym_", 0) == 0)
        sName = sName.substr(7);
    if (sCells.empty())
    {
        std::printf("page %d %s:\n", nSlot, sName.c_str());
        return;
    }
    for (size_t i = 0; i < sCells.size();)
    {
        const size_t iEnd = std::min(sCells.find('\n', i), sCells.size());
        std::printf("page %d %s: %s\n", nSlot, sName.c_str(), sCells.substr(i, iEnd - i).c_str());
        i = iEnd + 1;
    }
}

void _PrintBoxScore()
{
    const _tStatsPageInfo& p = _aStatsDisplayInfoTab[0];
    for (dmvSymbolType f : {dmvsym_LineScore_Field, dmvsym_TeamName_Field, dmvsym_StatName_Field,
                            dmvsym_StatsTitle_Field, dmvsym_StatsDisp_Field})
        _PrintField(0, f);
    std::printf("page 0: sub-page %d, lines %d-%d of %d\n", int(p.nSubScrnInx), p.nRecord + 1,
                std::min(p.nRecord + 9, int(p.iRecordCnt)), int(p.iRecordCnt));
}

bool _Club(const std::string& s, int* pClub)
{
    char* pEnd = nullptr;
    const long l = std::strtol(s.c_str(), &pEnd, 10);
    if (pEnd == s.c_str() || *pEnd != '\0' || l < 0 || l >= STATS_TEAM_CLUB_CNT)
        return false;
    *pClub = int(l);
    return true;
}

bool _Number(const std::string& s, int iMin, int iMax, int* pValue)
{
    char* pEnd = nullptr;
    const long l = std::strtol(s.c_str(), &pEnd, 10);
    if (pEnd == s.c_str() || *pEnd != '\0' || l < iMin || l > iMax)
        return false;
    *pValue = int(l);
    return true;
}

bool _Sim(int iVisit, int iHome)
{
    if (iVisit == iHome)
        return false;
    Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    s.nGameType = Preg_Exhibition_GameType;
    s.nAwayTeamInx = uint8_t(iVisit);
    s.nHomeTeamInx = uint8_t(iHome);
    s.iAwayUser = s.iHomeUser = -1;
    Stats_GTDB_Clear();
    Stats_GTDB_Open(iVisit, iHome);
    // The same game every run.
    Rand_srand(uint32_t(iVisit * 100 + iHome));
    const bool bPlayed = Sim_SimulateGame(iVisit, iHome);
    _iVisit = iVisit;
    _iHome = iHome;
    std::printf("game: club %d %d at club %d %d%s\n", iVisit, GStats_GetTheScore(GEvt_VisitTeam),
                iHome, GStats_GetTheScore(GEvt_HomeTeam), bPlayed ? "" : " (not decided)");
    return bPlayed;
}

// The season's lineup variant on the pages and in the row mapping.
void _Variant(int iVariant)
{
    _seasonCBHInfo.iGenUseInx = iVariant;
    StDisp_SetGenUsageVar(0, 0, iVariant);
    StDisp_SetGenUsageVar(0, 2, -1);
}

}  // namespace

// Runs one "game" command; false for one it does not know or cannot do.
bool ScreensGame_Run(const std::vector<std::string>& a)
{
    const std::string sub = a.size() > 1 ? a[1] : "";
    int iClub = 0, iClub2 = 0, n = 0, iRow = 0;
    if (sub == "sim" && a.size() == 4 && _Club(a[2], &iClub) && _Club(a[3], &iClub2))
        return _Sim(iClub, iClub2);
    if (sub == "boxscore" && (a.size() == 3 || a.size() == 4) && _Number(a[2], 0, 4, &n))
    {
        int bSeason = 0;
        if (a.size() == 4 && !_Number(a[3], 0, 1, &bSeason))
            return false;
        if (StDisp_GetScreen(0) != dmvsym_BoxScore1_Menu)
            StDisp_SetScreen(0, dmvsym_BoxScore1_Menu, 0);
        StDisp_SetSubScreen(0, n);
        StDisp_SetGenUsageVar(0, 0, bSeason);
        _PrintBoxScore();
        return true;
    }
    if (sub == "scroll" && a.size() == 3 && _Number(a[2], -100, 100, &n))
    {
        StDisp_ChangeRecord(0, n, 1);
        _PrintBoxScore();
        return true;
    }
    if (sub == "pregame" && a.size() == 2 && _iVisit >= 0)
    {
        // The starting cards, as the pre-game screen shows them before the first pitch.
        Lineup_Init(_iVisit, _iHome, Lineup_HasDH());
        for (int s = 0; s < StDisp_kSlotCnt; ++s)
        {
            StDisp_SetScreen(s, dmvsym_PreGameSub_Menu, 0);
            StDisp_SetSide(s, GEvt_tSide(s & 1));
            StDisp_SetTeam(s, (s & 1) != 0 ? _iHome : _iVisit);
        }
        for (dmvSymbolType f : {dmvsym_TeamASelected_Field, dmvsym_StatsTitle_Field,
                                dmvsym_StatsTopA_Field, dmvsym_StatsTopB_Field})
            _PrintField(0, f);
        for (dmvSymbolType f :
             {dmvsym_TeamBSelected_Field, dmvsym_StatsTitle2_Field, dmvsym_StatsBotmA_Field})
            _PrintField(1, f);
        _PrintField(2, dmvsym_StatsBotmB_Field);
        return true;
    }
    if ((sub == "lineup" || sub == "depth") && (a.size() == 4 || a.size() == 5) &&
        _Club(a[2], &iClub) && _Number(a[3], 0, 3, &n))
    {
        if (a.size() == 5 && !_Number(a[4], 0, 8, &iRow))
            return false;
        const bool bDepth = sub == "depth";
        const dmvSymbolType aScreens[3] = {
            bDepth ? dmvsym_Season_Sub3_Menu : dmvsym_Season_Sub1_Menu,
            bDepth ? dmvsym_Season_Sub4_Menu : dmvsym_Season_Sub2_Menu, dmvsym_Season_Sub5_Menu};
        const int nSlots = bDepth ? 3 : 2;
        for (int s = 0; s < nSlots; ++s)
        {
            StDisp_SetScreen(s, aScreens[s], 0);
            StDisp_SetTeam(s, iClub);
        }
        _Variant(n);
        StDisp_SetRow(0, iRow);
        for (dmvSymbolType f :
             {dmvsym_TeamName_Field, dmvsym_TeamInfo_Field, dmvsym_StatName_Field,
              dmvsym_StatsTopA_Field, dmvsym_StatsTopB_Field, dmvsym_LineupDisp_Field})
            _PrintField(0, f);
        if (bDepth)
            _PrintField(1, dmvsym_BackupDisp_Field);
        _PrintField(StDisp_GetListFieldSlot(dmvsym_BenchDisp_Field), dmvsym_BenchDisp_Field);
        return true;
    }
    if (sub == "bullpen" && a.size() == 3 && _Number(a[2], 0, 1, &n) && _iVisit >= 0)
    {
        const dmvSymbolType aScreens[2] = {dmvsym_BullPen_Menu, dmvsym_BullPen2_Menu};
        for (int s = 0; s < 2; ++s)
        {
            StDisp_SetScreen(s, aScreens[s], 0);
            StDisp_SetSide(s, GEvt_tSide(n));
            StDisp_SetTeam(s, n != 0 ? _iHome : _iVisit);
        }
        StDisp_SetPlayer(0, Lineup_GetPlayerFromPosition(n, GEvt_kPitcher));
        _PrintField(0, dmvsym_PitcherDisp_Field);
        _PrintField(0, dmvsym_BullPenDisp_Field);
        _PrintField(1, dmvsym_WarmupDisp_Field);
        return true;
    }
    if (sub == "rotation" && a.size() == 3 && _Club(a[2], &iClub))
    {
        StDisp_SetScreen(0, dmvsym_Season_PitcherRotation_Menu, 0);
        StDisp_SetTeam(0, iClub);
        for (dmvSymbolType f : {dmvsym_TeamInfo_Field, dmvsym_LineupDisp_Field})
            _PrintField(0, f);
        return true;
    }
    return false;
}
