/*
 * Expands one macro list into an enumeration whose values are positions in that list, and declares
 * the lookups between those values and text. A user of the list defines a one-argument macro,
 * passes its name as X, and gets one expansion per entry in list order. Arrays expanded this way
 * share the enumeration's order, so a symbol's value can index them directly. Inserting or moving
 * an entry renumbers those after it, so code compiled against the old list must be rebuilt. A
 * failed name lookup and the null symbol give the same result, so callers can't tell them apart.
 */
#pragma once
// Symbols of the movie scripts that the program names: screens, screen elements, handler
// events, dialog screens and dialog kinds. The movies look elements up by these names; no code
// relies on their values, only on their being distinct.

#include <cstdint>

// X(name) for every symbol, in one list so the enumeration and its printable names agree.
#define DMV_SYMBOL_LIST(X)                                                                         \
    X(dmvsym_Null)                                                                                 \
    /* handler events */                                                                           \
    X(dmvsym_firstOfScreen)                                                                        \
    X(dmvsym_startOfScreen)                                                                        \
    X(dmvsym_endOfScreen)                                                                          \
    X(dmvsym_startOfFrame)                                                                         \
    X(dmvsym_advanceButton)                                                                        \
    X(dmvsym_actionButton)                                                                         \
    X(dmvsym_firstButton)                                                                          \
    X(dmvsym_BackButton)                                                                           \
    X(dmvsym_leftTrigger)                                                                          \
    X(dmvsym_rightTrigger)                                                                         \
    X(dmvsym_intDataRequest)                                                                       \
    X(dmvsym_stringDataRequest)                                                                    \
    X(dmvsym_spriteInfoRequest)                                                                    \
    X(dmvsym_filmLoopRequest)                                                                      \
    /* markers of the menu history */                                                              \
    X(dmvsym_PreviousPage)                                                                         \
    X(dmvsym_ThreePagesBack)                                                                       \
    /* screens */                                                                                  \
    X(dmvsym_Title_Scrn)                                                                           \
    X(dmvsym_MainSel_Menu)                                                                         \
    X(dmvsym_Blank_Menu)                                                                           \
    X(dmvsym_Loading_Menu)                                                                         \
    X(dmvsym_InGame_Save_Menu)                                                                     \
    X(dmvsym_Trny_Save_Menu)                                                                       \
    X(dmvsym_Franchise_Save_Menu)                                                                  \
    X(dmvsym_Season_Save_Menu)                                                                     \
    X(dmvsym_Rosters_Save_Menu)                                                                    \
    X(dmvsym_Rosters_Load_Menu)                                                                    \
    X(dmvsym_Load_Menu)                                                                            \
    X(dmvsym_Rosters_Main_Menu)                                                                    \
    X(dmvsym_Season_Main_Menu)                                                                     \
    X(dmvsym_UR_Highscores_Menu)                                                                   \
    X(dmvsym_Franchise_Schedule_Menu)                                                              \
    X(dmvsym_Season_Schedule_Menu)                                                                 \
    X(dmvsym_Trny_Ladder3_Menu)                                                                    \
    X(dmvsym_Franchise_GenManager_Menu)                                                            \
    X(dmvsym_Franchise_Simulation_Menu)                                                            \
    X(dmvsym_Season_GenManager_Menu)                                                               \
    X(dmvsym_TeamSelect1_Menu)                                                                     \
    X(dmvsym_BoxScore2_Menu)                                                                       \
    X(dmvsym_Season_Schedule3_Menu)                                                                \
    X(dmvsym_Trny_Play_Menu)                                                                       \
    X(dmvsym_Season_MainPost_Menu)                                                                 \
    X(dmvsym_Franchise_MainPost_Menu)                                                              \
    X(dmvsym_Season_TradeInfo_Menu)                                                                \
    X(dmvsym_Franchise_TradeInfo_Menu)                                                             \
    X(dmvsym_Trophy_ScreenWS_Menu)                                                                 \
    X(dmvsym_Trophy_ScreenALCS_Menu)                                                               \
    X(dmvsym_Trophy_ScreenNLCS_Menu)                                                               \
    X(dmvsym_Trophy_ScreenDivision_Menu)                                                           \
    /* screen elements */                                                                          \
    /* user-records screens and their elements */                                                  \
    X(dmvsym_User_Stats)                                                                           \
    X(dmvsym_UR_Stats_Menu)                                                                        \
    X(dmvsym_KSC_Stats_Menu)                                                                       \
    X(dmvsym_UR_BatTendencies1_Menu)                                                               \
    X(dmvsym_UR_PitchTendencies1_Menu)                                                             \
    X(dmvsym_UR_BatTendencies2_Menu)                                                               \
    X(dmvsym_UR_BatTendencies2a_Menu)                                                              \
    X(dmvsym_UR_PitchTendencies2_Menu)                                                             \
    X(dmvsym_KSC_SingleGameAVG_Menu)                                                               \
    X(dmvsym_KSC_AVG_Menu)                                                                         \
    X(dmvsym_BenchDisp_Field)                                                                      \
    X(dmvsym_RulesDisp_Field)                                                                      \
    X(dmvsym_UserRecords_BatProfile_Btn)                                                           \
    X(dmvsym_UserRecords_PitchProfile_Btn)                                                         \
    X(dmvsym_KSC_NeedAUserToDisplayProfile_Dialog)                                                 \
    X(dmvsym_Custom_DeleteUserRec_Dialog)                                                          \
    X(dmvsym_ColumnBack_Pix)                                                                       \
    X(dmvsym_User_Field)                                                                           \
    X(dmvsym_PitchSelect_Highlight)                                                                \
    X(dmvsym_XButton)                                                                              \
    X(dmvsym_rightButton)                                                                          \
    X(dmvsym_leftButton)                                                                           \
    X(dmvsym_upButton)                                                                             \
    X(dmvsym_downButton)                                                                           \
    X(dmvsym_Q1_AVG)                                                                               \
    X(dmvsym_Q2_AVG)                                                                               \
    X(dmvsym_Q3_AVG)                                                                               \
    X(dmvsym_Q4_AVG)                                                                               \
    X(dmvsym_Q5_AVG)                                                                               \
    X(dmvsym_Q6_AVG)                                                                               \
    X(dmvsym_Q7_AVG)                                                                               \
    X(dmvsym_Q8_AVG)                                                                               \
    X(dmvsym_Q9_AVG)                                                                               \
    X(dmvsym_Q10_AVG)                                                                              \
    X(dmvsym_Q11_AVG)                                                                              \
    X(dmvsym_Q12_AVG)                                                                              \
    X(dmvsym_Q13_AVG)                                                                              \
    X(dmvsym_Q14_AVG)                                                                              \
    X(dmvsym_Q15_AVG)                                                                              \
    X(dmvsym_Q16_AVG)                                                                              \
    X(dmvsym_Q17_AVG)                                                                              \
    X(dmvsym_Q18_AVG)                                                                              \
    X(dmvsym_Q19_AVG)                                                                              \
    X(dmvsym_Q20_AVG)                                                                              \
    X(dmvsym_Q21_AVG)                                                                              \
    X(dmvsym_Q22_AVG)                                                                              \
    X(dmvsym_Q23_AVG)                                                                              \
    X(dmvsym_Q24_AVG)                                                                              \
    X(dmvsym_Q25_AVG)                                                                              \
    X(dmvsym_HZ_Q1)                                                                                \
    X(dmvsym_HZ_Q2)                                                                                \
    X(dmvsym_HZ_Q3)                                                                                \
    X(dmvsym_HZ_Q4)                                                                                \
    X(dmvsym_HZ_Q5)                                                                                \
    X(dmvsym_HZ_Q6)                                                                                \
    X(dmvsym_HZ_Q7)                                                                                \
    X(dmvsym_HZ_Q8)                                                                                \
    X(dmvsym_HZ_Q9)                                                                                \
    X(dmvsym_HZ_Q10)                                                                               \
    X(dmvsym_HZ_Q11)                                                                               \
    X(dmvsym_HZ_Q12)                                                                               \
    X(dmvsym_HZ_Q13)                                                                               \
    X(dmvsym_HZ_Q14)                                                                               \
    X(dmvsym_HZ_Q15)                                                                               \
    X(dmvsym_HZ_Q16)                                                                               \
    X(dmvsym_HZ_Q17)                                                                               \
    X(dmvsym_HZ_Q18)                                                                               \
    X(dmvsym_HZ_Q19)                                                                               \
    X(dmvsym_HZ_Q20)                                                                               \
    X(dmvsym_HZ_Q21)                                                                               \
    X(dmvsym_HZ_Q22)                                                                               \
    X(dmvsym_HZ_Q23)                                                                               \
    X(dmvsym_HZ_Q24)                                                                               \
    X(dmvsym_HZ_Q25)                                                                               \
    X(dmvsym_BG_Logo)                                                                              \
    X(dmvsym_StatLineBackrnd_Pix)                                                                  \
    X(dmvsym_StatsTopA_Field)                                                                      \
    X(dmvsym_StatsBotmA_Field)                                                                     \
    X(dmvsym_Date_Field)                                                                           \
    X(dmvsym_Size_Field)                                                                           \
    X(dmvsym_Memory_Field)                                                                         \
    X(dmvsym_BlocksAvailable_Field)                                                                \
    X(dmvsym_StatName_Field)                                                                       \
    X(dmvsym_SaveImage_Rect)                                                                       \
    X(dmvsym_scrollV1_floop)                                                                       \
    /* dialog screens */                                                                           \
    X(dmvsym_Season_Custom_Dialog)                                                                 \
    X(dmvsym_OverSaveLimit_Dialog)                                                                 \
    X(dmvsym_LoadFailed_Dialog)                                                                    \
    X(dmvsym_SettingsLoadFailed_Dialog)                                                            \
    X(dmvsym_SaveChoice_Dialog)                                                                    \
    X(dmvsym_SaveRoster_Dialog)                                                                    \
    X(dmvsym_OverwriteChoice_Dialog)                                                               \
    X(dmvsym_LoadChoice_Dialog)                                                                    \
    X(dmvsym_DeleteChoice_Dialog)                                                                  \
    X(dmvsym_Saving_Dialog)                                                                        \
    X(dmvsym_Loading_Dialog)                                                                       \
    X(dmvsym_TradeVerify_Dialog)                                                                   \
    X(dmvsym_TradeVerify2_Dialog)                                                                  \
    X(dmvsym_Season_TradeReject_Dialog)                                                            \
    X(dmvsym_TradeOffered_Dialog)                                                                  \
    X(dmvsym_Franchise_ManageInjury_Dialog)                                                        \
    X(dmvsym_InjuryRecovery_Dialog)                                                                \
    X(dmvsym_PitcherInjuryRecovery_Dialog)                                                         \
    X(dmvsym_Check_Save_Menu)                                                                      \
    X(dmvsym_Check_SaveRoster_Menu)                                                                \
    /* dialog kinds and close buttons */                                                           \
    X(dmvsym_dialog_choice)                                                                        \
    X(dmvsym_dialog_vmu)                                                                           \
    X(dmvsym_AButton)                                                                              \
    X(dmvsym_SButton)                                                                              \
    /* film loops */                                                                               \
    X(dmvsym_ScrollingZNTV)

// Emits an entry exactly as the list spells it, followed by a comma, so the first two entries
// become "dmvsym_Null, dmvsym_firstOfScreen,". Nothing is pasted on, which is why the entries must
// already be complete enumerator names, prefix included, and why a name listed twice stops the
// build as a redefinition. Inside the list, notes have to be block comments: the backslashes join
// its lines into one before comments are removed, so a double-slash note would swallow the entries
// after it. The macro is needed for just this one expansion and is undefined afterwards, which
// leaves the name free for includers.
#define DMV_SYMBOL_ENUM(name) name,
// No entry has an initializer, so numbering starts at 0 and rises by one: dmvsym_Null is 0,
// dmvsym_firstOfScreen 1, dmvsym_startOfScreen 2. dmvsym_Null must stay first for zero-initialized
// storage to read as the null symbol and for a symbol to test false when it is null. The fixed
// int32_t type sets the size at four bytes and lets a variable hold 32-bit values that no
// enumerator has, negative ones included, so a number cast to this type still needs a range check
// before it is used as an index. The enumeration is unscoped: symbols convert to integers
// implicitly, but integers need a cast to become symbols.
enum dmvSymbolType : int32_t
{
    // The expansion ends in a comma, so dmvsym_Count follows it directly and takes the value one
    // past the last entry, which equals the number of entries. With a list of three entries they
    // would be 0, 1 and 2, and dmvsym_Count would be 3. It moves up by itself when the list grows,
    // provided it stays last and the entries keep their implicit values. It is a bound and not a
    // symbol: it has no entry in the list, so arrays expanded from the list hold no element for
    // it, and valid symbols satisfy 0 <= sym < dmvsym_Count.
    DMV_SYMBOL_LIST(DMV_SYMBOL_ENUM) dmvsym_Count
};
#undef DMV_SYMBOL_ENUM

// The symbol's name ("dmvsym_Load_Menu"), or "dmvsym_?" for a value outside the list.
const char* DMV_SymbolName(dmvSymbolType sym);
// The symbol of a name, or dmvsym_Null when none has it.
dmvSymbolType DMV_SymbolFromName(const char* pName);
