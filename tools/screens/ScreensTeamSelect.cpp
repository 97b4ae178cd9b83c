/*
 * Prints the state of the team select screen as text without assigning any of it. Team numbers,
 * ports and users come from the shell game settings, rows and seats from the screen's own two
 * structures, and names from the driver's string requests, so they read as the screen would show
 * them. Two small helpers turn row and column values into words.
 */
#include "tools/screens/ScreensTeamSelect.h"

#include <cstdio>
#include <string>

#include "src/core/input/Con.h"
#include "src/movie/DMV.h"
#include "src/shell/Exhibition.h"
#include "src/shell/ShellGame.h"

namespace
{

const char* _Row(int iGroup)
{
    switch (iGroup)
    {
    case _changeTeam: return "team";
    case _changeUniform: return "uniform";
    case _changeStadium: return "ballpark";
    default: return "none";
    }
}

const char* _Seat(int iColumn)
{
    // Any column that is neither away nor home reads as middle.
    return iColumn == Exhibition_kAwayColumn   ? "away"
           : iColumn == Exhibition_kHomeColumn ? "home"
                                               : "middle";
}

}  // namespace

bool ScreensTeamSelect_Run(const std::vector<std::string>& a)
{
    if (a.size() != 1 || a[0] != "teamselect")
        return false;
    const Preg_tShellGameSettings& s = Preg_ShellGameSettings;
    const _tExhibitionCBHInfo& e = _exhibitionCBHInfo;
    // The texts as the screen asks for them (each answer lasts until the next request).
    auto text = [](dmvSymbolType f) { return std::string(DMV_DriverStringRequest(f)); };
    // Two texts share one printf, so each is copied into a std::string; the temporaries live until
    // the call ends, which keeps their c_str pointers valid.
    std::printf("away %d \"%s\" \"%s\" row %s\n", s.nAwayTeamInx,
                text(dmvsym_TeamASelected_Field).c_str(), text(dmvsym_TeamAUniform_Field).c_str(),
                _Row(e.iCurrentChoiceGroup[0]));
    std::printf("home %d \"%s\" \"%s\" row %s\n", s.nHomeTeamInx,
                text(dmvsym_TeamBSelected_Field).c_str(), text(dmvsym_TeamBUniform_Field).c_str(),
                _Row(e.iCurrentChoiceGroup[1]));
    std::printf("park %d \"%s\" auto %d teams %d..%d%s\n", s.nStadiumInx,
                text(dmvsym_StadiumSelected_Field).c_str(), e.bAutoFieldSelection,
                _teamSelectInfo.iFirstTeam, _teamSelectInfo.iLastTeam,
                e.bChangeTeamsAllowed ? "" : " fixed");
    // Pads print from 1 but index from 0. The name field is found by adding i to the first user
    // name symbol, which needs those symbols to be consecutive.
    for (int i = 0; i < Exhibition_kPads; ++i)
        std::printf("pad %d %s%s user %d \"%s\" icon %d,%d\n", i + 1,
                    _Seat(_teamSelectInfo.aiPadColumn[i]),
                    Btn_ControllerAttached(i) ? "" : " (no pad)", _teamSelectInfo.aiPadUser[i],
                    text(dmvSymbolType(dmvsym_UserName1_Field + i)).c_str(),
                    _teamSelectInfo.aIconPos[i].x, _teamSelectInfo.aIconPos[i].y);
    std::printf("ports away %d home %d users %d %d\n", s.iAwayCntlrPort, s.iHomeCntlrPort,
                s.iAwayUser, s.iHomeUser);
    return true;
}
