// The options-list commands of the screens tool.

#include "tools/screens/ScreensRules.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "src/shell/RuleS.h"

namespace
{

// Turns the words of a rules command into calls on the options list. Table and ruler names are
// looked up in two fixed arrays, and the matched pointers go to RuleS_SetScreen2 with the mask.
// The defaults and print commands take no name and work on the screen shown at that moment, so a
// table has to be shown first. Printing decodes the list's own field text, control bytes included,
// into plain lines.
struct _tNamed
{
    const char* pName;
    RuleS_tRules* paRules;
};

// Names are compared whole and with case, so a table can be shown only if it has a row here.
const _tNamed _aTables[] = {
    {"GAME_OPTIONSRules", GAME_OPTIONSRules},
    {"EXHIBITIONRules", EXHIBITIONRules},
    {"SEASON_GAMEOPTIONSRules", SEASON_GAMEOPTIONSRules},
    {"KSCRules", KSCRules},
    {"USER_OPTIONSRules", USER_OPTIONSRules},
    {"GAMEPLAY_SLIDERSRules", GAMEPLAY_SLIDERSRules},
    {"BIG_LEAGUE_CHALLENGERules", BIG_LEAGUE_CHALLENGERules},
    {"BLC_USER_OPTIONSRules", BLC_USER_OPTIONSRules},
    {"SEASONRules", SEASONRules},
    {"FRANCHISERules", FRANCHISERules},
    {"MANAGERRules", MANAGERRules},
    {"TRNY_2_TEAMSRules", TRNY_2_TEAMSRules},
    {"TRNY_4_TEAMSRules", TRNY_4_TEAMSRules},
    {"TRNY_8_TEAMSRules", TRNY_8_TEAMSRules},
    {"HUD_OPTIONSRules", HUD_OPTIONSRules},
    {"KSC_HUD_OPTIONSRules", KSC_HUD_OPTIONSRules},
    {"HR_DERBY_HUD_OPTIONSRules", HR_DERBY_HUD_OPTIONSRules},
    {"CREATE_PLAYERRules", CREATE_PLAYERRules},
    {"PLAYER_ATTRRules", PLAYER_ATTRRules},
    {"PITCHER_ATTRRules", PITCHER_ATTRRules},
    {"PLAYER_APPEARANCERules", PLAYER_APPEARANCERules},
    {"CATCHER_APPEARANCERules", CATCHER_APPEARANCERules},
    {"PITCHER_APPEARANCERules", PITCHER_APPEARANCERules},
    {"FIRSTBASE_APPEARANCERules", FIRSTBASE_APPEARANCERules},
    {"PLAYER_APPEARANCE_NO_HEADRules", PLAYER_APPEARANCE_NO_HEADRules},
    {"FIRSTBASE_APPEARANCE_NO_HEADRules", FIRSTBASE_APPEARANCE_NO_HEADRules},
    {"CATCHER_APPEARANCE_NO_HEADRules", CATCHER_APPEARANCE_NO_HEADRules},
    {"PITCHER_APPEARANCE_NO_HEADRules", PITCHER_APPEARANCE_NO_HEADRules},
};

const struct
{
    const char* pName;
    RuleS_tRRuler* pRuler;
} _aRulers[] = {
    {"_defaultRuler", &_defaultRuler},
    {"_RulesRuler", &_RulesRuler},
    {"_ExhibiitonRulesRuler", &_ExhibiitonRulesRuler},
    {"_OptionsRuler2", &_OptionsRuler2},
    {"_teamSelectRuler", &_teamSelectRuler},
    {"_playerAttributeRuler", &_playerAttributeRuler},
    {"_playerAppearanceRuler", &_playerAppearanceRuler},
};

// The printed rows as lines: ">" before a lit row, its texts apart by " | ".
void _PrintRows()
{
    char aText[RuleS_kFieldTextBytes];
    RuleS_GetFieldText(aText, sizeof(aText));
    std::string sLine;
    // bLit carries over from row to row until another byte 3 changes it; bGap is cleared at each
    // row's end.
    bool bLit = false, bGap = false;
    for (const char* p = aText; *p != '\0'; ++p)
    {
        // Byte 3 takes the next byte as its argument, and 8 there means lit. Testing p[1] keeps
        // the scan from stepping past the terminator.
        if (*p == 3 && p[1] != '\0')
            bLit = *++p == 8;
        else if (*p == 1 && p[1] != '\0')
        {
            ++p;
            // The separator is only noted here and written before the next character, so a byte 1
            // at the start or end of a row leaves no stray bar.
            bGap = !sLine.empty();
        }
        else if (*p == 10)
        {
            std::printf("rules %s%s\n", bLit ? "> " : "  ", sLine.c_str());
            sLine.clear();
            bGap = false;
        }
        else
        {
            if (bGap)
                sLine += " | ";
            bGap = false;
            sLine += *p;
        }
    }
    std::printf("rules top %d, data row %d of %d shown\n", Rules_GetTopRow(), Rules_GetDataRow(),
                Rules_GetDispRowCount());
}

}  // namespace

bool ScreensRules_Run(const std::vector<std::string>& a)
{
    if (a.size() < 2 || a[0] != "rules")
        return false;
    if (a[1] == "print" && a.size() == 2)
    {
        _PrintRows();
        return true;
    }
    if (a[1] == "defaults" && a.size() == 2)
    {
        RuleS_tRules* paRules = RuleS_GetScreen();
        if (paRules == nullptr)
            return false;
        RuleS_SetDefaults(paRules);
        return true;
    }
    if (a.size() > 4)
        return false;
    RuleS_tRules* paRules = nullptr;
    for (const _tNamed& t : _aTables)
        if (a[1] == t.pName)
            paRules = t.paRules;
    RuleS_tRRuler* pRuler = nullptr;
    if (a.size() > 2)
    {
        for (const auto& r : _aRulers)
            if (a[2] == r.pName)
                pRuler = r.pRuler;
        // An unknown ruler is refused before the screen is touched.
        if (pRuler == nullptr)
            return false;
    }
    if (paRules == nullptr)
        return false;
    // atoi reads decimal only: "5" hides by mask 5, while "0x10" gives 0.
    RuleS_SetScreen2(paRules, pRuler, a.size() > 3 ? std::atoi(a[3].c_str()) : 0);
    return true;
}
