#pragma once
// Rules tables: every options screen is a table of rows, each pointing at a rule (a label with a
// list of text choices or a numeric range, its current value and an optional setter), shown by the
// generic options-list screen.

#include <cstdint>

struct RuleS_tRule;

// Stores the new value itself when present; otherwise the list stores it.
using RuleS_tSetFunc = void (*)(RuleS_tRule* pRule, int iValue);

struct RuleS_tRule
{
    // Entry 0 the label, then the choice texts ended by a null entry (or, for a numeric rule, the
    // all-bits-set marker and the number of choices); null for a rule with no label or choices.
    const char** paRulesText;
    int16_t iChoiceBasis;  // value of the first choice; negative hides the row
    int16_t iSkip1;        // values a numeric rule never takes, -1 for none
    int16_t iSkip2;
    int16_t iChoiceValue;  // negative: no choice made yet, shown as "-"
    RuleS_tSetFunc pSetFunc;
};

// One row of a table; a row with a null rule ends it.
struct RuleS_tRules
{
    RuleS_tRule* pRule;
    int iDefValue;
    const char* pNote;  // the row's help text
};

// Entry 1 of a numeric rule's texts; entry 2 then holds the number of choices.
inline const char* const RuleS_kNumericMarker = reinterpret_cast<const char*>(intptr_t(-1));
// The bytes a list's printed rows may take, terminator included.
constexpr unsigned int RuleS_kFieldTextBytes = 2044;

// How a list is laid out: rows shown at once; no two shown rows with one value; the value drawn
// as a slider; every row whose value is not 0 lit instead of the cursor row; the list kept when
// its screen ends; pixels between rows; the label and value columns' x, each centred on it
// (alignment 0) or starting there (any other value).
struct RuleS_tRRuler
{
    int8_t iRowCnt;
    int8_t bNoDupes;
    int8_t bUseSlider;
    int8_t bHighLightNonZero;
    int8_t bNoShutdown;
    int8_t iRowSpacing;
    int16_t aiColumnPositions[2];
    int8_t aiColumnAlignment[2];
};
extern RuleS_tRRuler _defaultRuler, _RulesRuler, _ExhibiitonRulesRuler, _OptionsRuler2,
    _teamSelectRuler, _playerAttributeRuler, _playerAppearanceRuler;

// Shows a table on the options-list screen (the default ruler when none is given); bit n of
// iHideMask shows row n's label without its value. The first shown row gets a value when it has
// none.
void RuleS_SetScreen2(RuleS_tRules* paRules, RuleS_tRRuler* pRuler, int iHideMask);
void RuleS_SetScreen(RuleS_tRules* paRules, RuleS_tRRuler* pRuler);
void RuleS_Shutdown();
// The table being shown, null when none is.
RuleS_tRules* RuleS_GetScreen();
// Values cannot be changed while locked.
void RuleS_SetLock(int bLock);
// The number of shown rows (-1 without a table); the table index of the cursor row (0 without a
// table); the first shown row of the window, counted over shown rows.
int Rules_GetDispRowCount();
int Rules_GetDataRow();
int Rules_GetTopRow();
// Moves the cursor over the shown rows (no wrap: the window scrolls under it at the ends);
// answers the table index of the cursor row.
int RuleS_ChangeRow(int iDelta);
// Steps the cursor row's value (text rules and numeric rules of 20 or more choices wrap, shorter
// numeric ones clamp; skip values, "NULL" texts and, with no duplicates, other rows' values are
// passed over); 0 re-applies it. Answers the rule's value (0 without a table).
int RuleS_ChangeChoice(int iDelta);
// The stored count of a numeric rule, the texts after the label otherwise; 0 without texts.
int Rules_GetChoiceCount(RuleS_tRule* pRule);
// The shown rows in the text renderer's codes into pTargStrng (nLen bytes, at most
// RuleS_kFieldTextBytes used, always terminated).
char* RuleS_GetFieldText(char* pTargStrng, unsigned int nLen);
// Replaces text iRecordInx (0 the label) of the rule in row iRuleInx; a row or text the table
// does not have is left alone.
void RuleS_SetRuleRecord(RuleS_tRules* paRules, int iRuleInx, int iRecordInx, char* pNewString);
// Every row takes its default when the default is one of its rule's choices.
void RuleS_SetDefaults(RuleS_tRules* paRules);
// The options-list screen's handler (a member of the shell's list); null while no table is
// attached.
struct DMV_CallBackInfo;
void* RuleS_CBH(DMV_CallBackInfo* cbInfo);

// The presentation rule's setter (a preset's volumes) and the volume rules' (a volume changed by
// hand makes the presentation "Custom").
void _SetPresentation(RuleS_tRule* pRule, int iValue);
void _SetPresentationOption(RuleS_tRule* pRule, int iValue);

// The franchise set-up's league rules that a new franchise applies.
extern RuleS_tRule FANTASY_DRAFTRule;        // 0 off, 1 random, 2 fixed, 3 serpentine order
extern RuleS_tRule LEAGUE_BUDGETSRule;       // 0 random, 1 standard, 2 custom
extern RuleS_tRule COACHESRule;              // 0 yes, 1 no
extern RuleS_tRule SCOUTS1Rule;              // 0 yes, 1 no
extern RuleS_tRule FRAN_INJURIESRule;        // 0 off, 1 on
extern RuleS_tRule COMPUTER_TRADINGRule;     // 0 off, 1 on
extern RuleS_tRule RANDOMIZE_POTENTIALRule;  // 0 off, 1 on

// The other rules and the tables of the options screens, each ended by a null row; the heading
// rule's rows are passed over by the cursor.
extern RuleS_tRule ACTIVE_BULLPENRule, AI_DIFFICULTYRule, AI_PITCHER_CAMRule,
    ALL_FICTIONAL_LEAGUERule, ANNOUNCER_VOLUMERule, ARM_STRENGTHRule, AUTO_INJURYRule,
    AUTO_LINEUPSRule, AUTO_MINORSRule, AUTO_PITCHINGRule, AWAYUNIFORM_TYPERule,
    BACKGROUND_MUSICRule, BATTING_CONTROLRule, BATTING_CURSORRule, BATTING_GLOVERule,
    BATTING_GLOVE_COLORRule, BATTING_STANCERule, BAT_COLORRule, BLC_GAME_DIFFICULTYRule,
    CATCHER_MASKRule, CHANGEUPRule, CPU_BATTING_AVERAGERule, CPU_PITCH_ABILITYRule,
    CPU_STEALINGRule, CPU_SWING_STRIKESRule, CPU_TAKE_BALLSRule, CPU_THROW_STRIKESRule,
    CROWD_VOLUMERule, CURVEBALLRule, CUTTERRule, DEFENCE_CONTROLRule, DHRule, ELBOW_PROTECTORRule,
    ERRORSRule, FACE_GEOMETRYRule, FASTBALL_ATTRRule, FIELDING_GLOVERule, FIELD_LOCKRule,
    GAMEPLAY_LEVELRule, GAME_CONDITIONSRule, GAME_DIFFICULTYRule, GAME_FX_VOLUMERule,
    GAME_LENGTHRule, HIGH_TOP_SHOESRule, HOMEUNIFORM_TYPERule, INGAME_EJECTIONSRule, INJURIESRule,
    INTERRUPT_TRADESRule, KNUCKLEBALLRule, K_ZONERule, MUSIC_VOLUMERule, NULL_RULERule,
    OVERALL_HITTINGRule, PA_ANNOUNCER_VOLUMERule, PITCHER_FATIGUERule, PITCH_CURSORRule,
    PITCH_LOCATIONRule, PITCH_PREVIEWRule, PITCH_SPEEDRule, PLAYER_AGERule, PLAYER_BATSRule,
    PLAYER_CNTRule, PLAYER_FATIGUERule, PLAYER_HEIGHTRule, PLAYER_INITIALSRule, PLAYER_NAMERule,
    PLAYER_NUMBERSRule, PLAYER_POSITIONSRule, PLAYER_POTENTIALRule, PLAYER_THROWSRule,
    PLAYER_WEIGHTRule, POWERRule, PRESENTATIONRule, RULES_HEADINGRule, RUMBLE_PACKRule,
    SCREWBALLRule, SEASON_LENGTHRule, SHIN_GUARDRule, SINKERRule, SLIDERRule, SOCK_TYPERule,
    SPEEDRule, SPLITTERRule, STRETCH_ANIMRule, SWING_INFORule, TEAM_CNTRule, TRADE_DEADLINERule,
    TRNY_FORMAT_2_TEAMSRule, TRNY_FORMAT_4_TEAMSRule, TRNY_FORMAT_8_TEAMSRule, UMPIRE_VOLUMERule,
    UNDER_SHIRTRule, USER_CAMERA_VIEWSRule, VARIABLE_PITCH_CURSORRule, WINDRule, WINDUP_ANIMRule,
    WRIST_BANDRule, WRIST_BAND_COLORRule;
extern RuleS_tRules GAME_OPTIONSRules[], EXHIBITIONRules[], SEASON_GAMEOPTIONSRules[], KSCRules[],
    USER_OPTIONSRules[], GAMEPLAY_SLIDERSRules[], BIG_LEAGUE_CHALLENGERules[],
    BLC_USER_OPTIONSRules[], SEASONRules[], FRANCHISERules[], MANAGERRules[], TRNY_2_TEAMSRules[],
    TRNY_4_TEAMSRules[], TRNY_8_TEAMSRules[], HUD_OPTIONSRules[], KSC_HUD_OPTIONSRules[],
    HR_DERBY_HUD_OPTIONSRules[], CREATE_PLAYERRules[], PLAYER_ATTRRules[], PITCHER_ATTRRules[],
    PLAYER_APPEARANCERules[], CATCHER_APPEARANCERules[], PITCHER_APPEARANCERules[],
    FIRSTBASE_APPEARANCERules[], PLAYER_APPEARANCE_NO_HEADRules[],
    FIRSTBASE_APPEARANCE_NO_HEADRules[], CATCHER_APPEARANCE_NO_HEADRules[],
    PITCHER_APPEARANCE_NO_HEADRules[];
