// The create-a-player screens' handler: the pool list, the summary, the identity, appearance and
// rating pages. Every page edits the editor's working copy; only an advance through the last page
// of a path copies it back over the pool slot or the league player.

#include "src/shell/CreatePlayerScreens.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "src/audio/AudioEffects.h"
#include "src/core/main/Main.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Resource.h"
#include "src/core/save/SaveGame.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/movie/DMV.h"
#include "src/movie/DMVRuntime.h"
#include "src/movie/Dialog.h"
#include "src/movie/Font.h"
#include "src/movie/ScrollBar.h"
#include "src/movie/Typewriter.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/RuleS.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsAttributes.h"
#include "src/stats/StatsKeys.h"
#include "src/stats/StatsViews.h"
#include "src/stats_screens/StDisp.h"

namespace
{

// Letter lists: a record's accessory letter is its position in the list as a rule value.
const unsigned char _aFieldingGloves[] = "ABCDEFGHIJMN";
// The order of letters is data: _LetterValue turns a letter into its index and _LetterOf turns the
// index back. Reordering or inserting letters changes what an existing rule choice writes into the
// record.
const unsigned char _aUnderShirts[] = "AB";
const unsigned char _aBattingGloveStyle[] = "XLRB";
const unsigned char _aBattingGloveColor[] = "ABC";
// The style letters stand in a different order here than in the batting glove list: 'B' is value 1
// here and value 3 there. The two lists must not be merged.
const unsigned char _aWristBandStyle[] = "XBLR";
const unsigned char _aWristBandColor[] = "ABC";
const unsigned char _aSockType[] = "ABCD";
const unsigned char _aHighTopShoes[] = "NY";
const unsigned char _aElboProtector[] = "NY";
const unsigned char _aShinGuard[] = "XY";
const unsigned char _aCatcherMasks[] = "NY";
const unsigned char _aBatColor[] = "ABCDEFGHIJ";
// Throwing and batting share this list, but _ShowIdentity holds the throwing choice to the first
// two letters; 'S' is shown for batting only.
const unsigned char _aHandedNess[] = "LRS";

// Record positions count from 1, while PLAYER_POSITIONSRule counts from 0, so a catcher is 2 in
// the record and 1 in the rule.
constexpr int kPitcher = 1, kCatcher = 2, kFirstBase = 3;
constexpr int kRatingPages = 6;
// These values index the two per-page row tables below and select the offset table in
// _StartRatingPage, so they must stay dense and start at 0.
constexpr int kPageHitting = 0, kPageFielding = 1, kPageFundamentals = 2, kPagePitching1 = 3,
              kPagePitchSelect = 4, kPagePitchRatings = 5;
constexpr int kMaxShownRows = 13;
// Taken off the working copy's stamina when the first pitching page starts and added back when it
// ends. A stamina of 80 is therefore held as 53 while that page is up.
constexpr int kStaminaShift = 27;
constexpr int kNameLetters = 14;      // of a name typed, and of the last name in the short forms
constexpr int kBothNames = 22;        // first and last name together
constexpr int kFirstNameWidth = 150;  // pixels the first name's row text may take

// Gives a field's byte offset in the record, so one table entry (offset, minimum, maximum) can
// drive the reading and changing of a rating without naming the field again.
#define CP_FIELD(f) int16_t(offsetof(Stats_tDBForm, f))

// Entries come in pairs, left at an even index and right at the next odd one. _PairedField,
// _LoadPair and _ChangeValue find a pair as 2g and 2g + 1, so the order must hold.
const _tCreatePlayerAttrib _aHittingAttributes[] = {
    {CP_FIELD(s8HITTING_LHP), 1, 100},  {CP_FIELD(s8HITTING_RHP), 1, 100},
    {CP_FIELD(s8HITTING_2B_L), 1, 100}, {CP_FIELD(s8HITTING_2B_R), 1, 100},
    {CP_FIELD(s8HITTING_3B_L), 1, 100}, {CP_FIELD(s8HITTING_3B_R), 1, 100},
    {CP_FIELD(s8HITTING_HR_L), 1, 100}, {CP_FIELD(s8HITTING_HR_R), 1, 100}};
// This page has no combined rows: the row number is the index here, so the entries must follow the
// order of the rows on screen, and their number must match the 13 in the row tables.
const _tCreatePlayerAttrib _aFieldingSkills[] = {
    {CP_FIELD(s8FIELDING_CATCHING), 1, 100},      {CP_FIELD(s8FIELDING_RANGE), 1, 100},
    {CP_FIELD(s8FIELDING_ARM_STRENGTH), 1, 100},  {CP_FIELD(s8FIELDING_ACCURACY), 1, 100},
    {CP_FIELD(s8FIELDING_JUMPDIVE), 1, 100},      {CP_FIELD(s8FIELDING_ABILITY_AT_C), 1, 100},
    {CP_FIELD(s8FIELDING_ABILITY_AT_1B), 1, 100}, {CP_FIELD(s8FIELDING_ABILITY_AT_2B), 1, 100},
    {CP_FIELD(s8FIELDING_ABILITY_AT_3B), 1, 100}, {CP_FIELD(s8FIELDING_ABILITY_AT_SS), 1, 100},
    {CP_FIELD(s8FIELDING_ABILITY_AT_LF), 1, 100}, {CP_FIELD(s8FIELDING_ABILITY_AT_CF), 1, 100},
    {CP_FIELD(s8FIELDING_ABILITY_AT_RF), 1, 100}};
const _tCreatePlayerAttrib _aFundamentals[] = {{CP_FIELD(s8HITTING_BB), 1, 100},
                                               {CP_FIELD(s8HITTING_SO), 1, 100},
                                               {CP_FIELD(s8RUNNING_SPEED), 1, 100},
                                               {CP_FIELD(s8GEN_STEALING), 1, 100},
                                               {CP_FIELD(s8RUNNING_AGRESSIVENESS), 1, 100},
                                               {CP_FIELD(s8HITTING_BUNTING), 1, 100},
                                               {CP_FIELD(s8HITTING_BUNTING_FOR_HIT), 1, 100}};
// The first six entries are three left and right pairs, shown with a combined row above each pair
// (rows 0 to 8). The last three have no partner and take rows 9 to 11.
const _tCreatePlayerAttrib _aPitchingBasics[] = {
    {CP_FIELD(s8PITCH_AGAINST_LHB), 1, 100}, {CP_FIELD(s8PITCH_AGAINST_RHB), 1, 100},
    {CP_FIELD(s8PITCHING_2B_L), 1, 100},     {CP_FIELD(s8PITCHING_2B_R), 1, 100},
    {CP_FIELD(s8PITCHING_HR_L), 1, 100},     {CP_FIELD(s8PITCHING_HR_R), 1, 100},
    {CP_FIELD(s8PITCHING_BB), 1, 100},       {CP_FIELD(s8PITCHING_SO), 1, 100},
    {CP_FIELD(s8PITCH_STAMINA), 1, 100}};

// Rows shown and rows that can change, per rating page.
const int _aRowsOnCreatePlayerScreen[kRatingPages] = {12, 13, 7, 12, 9, 13};
// The last entry is 0 because the pitch ratings page has no fixed length; _StartRatingPage sets it
// to three times the number of selected pitches.
const int _aFieldsAlteredOnCreatePlayerScreen[kRatingPages] = {12, 13, 7, 12, 9, 0};

// Indexed by pitch type, in the same order as aPitchesSelected and the triples of _aPitchTypes.
const char* const _apPitchNames[CreatePlayer_kPitchTypeCnt] = {
    "Fastball:",    "Slider:", "Curveball:", "Changeup:", "Screwball:",
    "Knuckleball:", "Sinker:", "Splitter:",  "Cutter:"};

// The handler's page state.
struct _tHandlerState
{
    // How many pages _LeavePages must pop. A page's firstOfScreen puts 2 on the count and its
    // startOfScreen takes 1 off, so a newly entered page nets one more, while a page shown again
    // by startOfScreen alone nets one fewer.
    uint8_t numCPScreens;
    int iRowsOnPage;
    // The cursor counted from the top shown row, not from the start of the list; nTopRow + nRow is
    // the absolute row.
    int nRow;
    int nTopRow;
    // Number of rows the cursor can reach, which on the paired pages includes the combined rows
    // that have no field of their own.
    int iFieldsAlteredOnPage;
    // Table of the page being shown. On the pitch ratings page it points at _aPitchRatingAttribs
    // inside this same struct.
    const _tCreatePlayerAttrib* aOffsetTable;
    // Unrounded copies of the pair under the cursor. They keep the fractions that the record's
    // whole-number fields drop, so repeated presses on a combined row add up.
    float fVSLefty;
    float fVSRighty;
    float fLRRatio;
    int iRowPrev;
    int iKeyboardLimit;
    // Runs from 40 down to 1 and starts over; the loading text takes its dots from it.
    int iLoadingCounter;
    char aFittedFirstName[sizeof(_tCreatePlayerGuru::aFirstName)];
    // The triples of the selected pitches, packed without gaps, so that rows of the pitch ratings
    // page index it directly.
    _tCreatePlayerAttrib _aPitchRatingAttribs[3 * CreatePlayer_kPitchTypeCnt];
};
_tHandlerState _hs = {};
// The copy handed out by CreatePlayer_GetPageState; _Publish refreshes it from _hs.
CreatePlayer_tPageState _shown = {};

_tCreatePlayerGuru& G()
{
    return _createPlayerGuru;
}

void _Effect(int iClip)
{
    Audio_EffectSetVolume(Audio_EffectPlay(iClip, 0, nullptr, AUDIO_PRIORITY_MEDIUM), 1.0f);
}

int8_t* _Field(Stats_tDBForm* p, int16_t iOffset)
{
    return CreatePlayer_Field(p, iOffset);
}

// ---- names ----

void _CopyName(char* pDest, size_t nDest, const char* pSrc, size_t nSrc)
{
    // Stops at nSrc, at a terminator, or with one byte left for the destination's own terminator,
    // whichever comes first. The source may therefore be a fixed record field with no terminator.
    // With a 5-byte destination "Johnson" becomes "John". nDest must be at least 1.
    size_t n = 0;
    while (n < nSrc && n + 1 < nDest && pSrc[n] != '\0')
        ++n;
    std::memcpy(pDest, pSrc, n);
    pDest[n] = '\0';
}

// aGEN_NAME split at its first blank; an empty name is "New Player".
void _SplitName(const Stats_tDBForm& s)
{
    // One byte longer than the field, so a name that fills the whole field still gets its
    // terminator and strchr and strlen below stay inside the array.
    char aName[sizeof(s.aGEN_NAME) + 1];
    _CopyName(aName, sizeof aName, s.aGEN_NAME, sizeof s.aGEN_NAME);
    if (aName[0] == '\0')
        std::snprintf(aName, sizeof aName, "%s", "New Player");
    // Only the first blank splits: "Van Der Berg" gives "Van" and "Der Berg". Without a blank the
    // whole name is the first name and the last name is empty.
    const char* pBlank = std::strchr(aName, ' ');
    const size_t nFirst = pBlank != nullptr ? size_t(pBlank - aName) : std::strlen(aName);
    _CopyName(G().aFirstName, sizeof G().aFirstName, aName, nFirst);
    _CopyName(G().aLastName, sizeof G().aLastName, pBlank != nullptr ? pBlank + 1 : "",
              sizeof aName);
}

// A typed name replaces the first or last name.
void _MergeTypedName()
{
    // Modes 1 and 2 pick the first or last name; the 0 and 3 set when the identity page is first
    // entered pick neither. Empty typed text keeps the old name. The mode is not cleared, so a
    // second call just copies the same text again.
    if ((G().iChangedNameMode == 1 || G().iChangedNameMode == 2) && G().aTempName[0] != '\0')
    {
        char* pDest = G().iChangedNameMode == 1 ? G().aFirstName : G().aLastName;
        _CopyName(pDest, sizeof G().aFirstName, G().aTempName, sizeof G().aTempName);
    }
}

// The full name, the initial form (first letter, ". ", at most 14 letters of the last name) and
// the uniform's back print (those letters in capitals).
void _WriteNames(Stats_tDBForm* p)
{
    // A league player's two names may run past the field: the field keeps what fits.
    std::string full(G().aFirstName, strnlen(G().aFirstName, sizeof G().aFirstName));
    // The blank goes in even when one name is empty, so _SplitName can tell an empty first name
    // from an empty last one when it reads the field back.
    full += ' ';
    full.append(G().aLastName, strnlen(G().aLastName, sizeof G().aLastName));
    _CopyName(p->aGEN_NAME, sizeof p->aGEN_NAME, full.c_str(), full.size());
    // The initial form and the back print share this cut, so both show the same letters of a long
    // last name.
    char aLast[kNameLetters + 1];
    _CopyName(aLast, sizeof aLast, G().aLastName, sizeof G().aLastName);
    // "John Smith" gives "J. Smith"; with an empty first name a blank takes the initial's place.
    std::string initial = {G().aFirstName[0] != '\0' ? G().aFirstName[0] : ' ', '.', ' '};
    initial += aLast;
    _CopyName(p->aGEN_INITIAL_, sizeof p->aGEN_INITIAL_, initial.c_str(), initial.size());
    // The loop below writes no terminator, so the old text has to go first. Otherwise "SMITH"
    // written over "JOHNSON" would read "SMITHON".
    std::memset(p->aGEN_BACK_PRINT_UNIFORM, 0, sizeof p->aGEN_BACK_PRINT_UNIFORM);
    for (size_t i = 0; aLast[i] != '\0'; ++i)
        p->aGEN_BACK_PRINT_UNIFORM[i] = char(std::toupper(static_cast<unsigned char>(aLast[i])));
}

int _NumberOf(const Stats_tDBForm& s)
{
    // Reads digits up to the first other byte: '4','2' gives 42, and '7' followed by a zero byte
    // gives 7. A field that does not begin with a digit gives 0.
    int n = 0;
    for (uint8_t c : s.aGEN_NUMBER)
    {
        if (c < '0' || c > '9')
            break;
        n = n * 10 + (c - '0');
    }
    return n;
}

void _SetNumber(Stats_tDBForm* p, int n)
{
    char aDigits[12];
    // The clamp keeps the text to two digits, which is all the field takes. For 7 the second byte
    // copied is the string's terminator, which is where _NumberOf stops.
    std::snprintf(aDigits, sizeof aDigits, "%d", std::clamp(n, 0, 99));
    p->aGEN_NUMBER[0] = uint8_t(aDigits[0]);
    p->aGEN_NUMBER[1] = uint8_t(aDigits[1]);
}

// ---- letter lists and style tables ----

// The rule value of a letter; a letter the list lacks (a bad card) reads as its first entry.
int16_t _LetterValue(const unsigned char* pList, uint8_t c)
{
    return int16_t(std::max(0, _GetIndexOfCharInArray(pList, c)));
}

uint8_t _LetterOf(const unsigned char* pList, int iValue)
{
    // The reverse of _LetterValue. A value outside the list is pulled to its nearest end, so a
    // rule with more choices than letters writes the last letter and not the terminator.
    const int n = int(std::strlen(reinterpret_cast<const char*>(pList)));
    return pList[std::clamp(iValue, 0, n - 1)];
}

// A style index outside its table reads entry 0.
int _StyleIndex(int iIndex, int iCount)
{
    return iIndex >= 0 && iIndex < iCount ? iIndex : 0;
}

int _StanceOf(int iStyle)
{
    return CreatePlayer_GetBattingMotion(iStyle);
}
int _WindupOf(int iStyle)
{
    return CreatePlayer_GetWindupAnim(iStyle);
}
int _StretchOf(int iStyle)
{
    return CreatePlayer_GetStretchAnim(iStyle);
}

// ---- rules ----

struct _tLetterRule
{
    // One table serves both directions: _ShowAppearance loads the rules from it and
    // _AppearanceChanged writes the record from it, so an accessory added here is both shown and
    // stored. iField is a byte offset into Stats_tDBForm.
    RuleS_tRule* pRule;
    size_t iField;
    const unsigned char* pList;
};
// The accessory rules every position shows (the fielding glove and mask are handled apart).
const _tLetterRule _aLetterRules[] = {
    {&UNDER_SHIRTRule, offsetof(Stats_tDBForm, cACC_UNDER_SHIRT_IN_SUMMER), _aUnderShirts},
    {&ELBOW_PROTECTORRule, offsetof(Stats_tDBForm, cACC_ELBO__SUPPORTER), _aElboProtector},
    {&BATTING_GLOVERule, offsetof(Stats_tDBForm, cACC_BATTNG_GLOVE), _aBattingGloveStyle},
    {&BATTING_GLOVE_COLORRule, offsetof(Stats_tDBForm, cACC_COLOR_BATTING_GLOVE),
     _aBattingGloveColor},
    {&WRIST_BANDRule, offsetof(Stats_tDBForm, cACC_WRIST_BAND), _aWristBandStyle},
    {&WRIST_BAND_COLORRule, offsetof(Stats_tDBForm, cACC_COLOR_WRISTBAND), _aWristBandColor},
    {&BAT_COLORRule, offsetof(Stats_tDBForm, cACC_COLOR_BAT), _aBatColor},
    {&SOCK_TYPERule, offsetof(Stats_tDBForm, cACC_SOCK_TYPE), _aSockType},
    {&HIGH_TOP_SHOESRule, offsetof(Stats_tDBForm, cACC_SHOES_HIGH_TOP), _aHighTopShoes},
    {&SHIN_GUARDRule, offsetof(Stats_tDBForm, cACC_COLOR_SHIN_GUARD), _aShinGuard},
};

uint8_t* _Byte(Stats_tDBForm* p, size_t iField)
{
    // Reads and writes one byte, so it suits single-letter fields and nothing wider.
    return reinterpret_cast<uint8_t*>(p) + iField;
}

bool _IsCreated(const Stats_tDBForm& s)
{
    return s.cIS_BUILD_A_PLAYER_SLOT == 'Y';
}

RuleS_tRules* _AppearanceTable(const Stats_tDBForm& s)
{
    // Created players get the tables with a face choice; the others get the NO_HEAD ones.
    // _ShowAppearance and _AppearanceChanged make the same test before they touch
    // FACE_GEOMETRYRule.
    const bool bHead = _IsCreated(s);
    switch (s.s8GEN_POSITION)
    {
    case kPitcher: return bHead ? PITCHER_APPEARANCERules : PITCHER_APPEARANCE_NO_HEADRules;
    case kCatcher: return bHead ? CATCHER_APPEARANCERules : CATCHER_APPEARANCE_NO_HEADRules;
    case kFirstBase: return bHead ? FIRSTBASE_APPEARANCERules : FIRSTBASE_APPEARANCE_NO_HEADRules;
    default: return bHead ? PLAYER_APPEARANCERules : PLAYER_APPEARANCE_NO_HEADRules;
    }
}

const _tAccessoryInfo* _FocusTable(int iPosition)
{
    // First basemen have an appearance table of their own but share the general focus table here.
    return iPosition == kPitcher   ? _aPitcherAccessoryInfoTab
           : iPosition == kCatcher ? _aCatcherAccessoryInfoTab
                                   : _aPlayerAccessoryInfoTab;
}

bool _IsCreateScreen(dmvSymbolType s)
{
    // A range test on the enum: the create screens have to stay together in dmvSymbolType, with
    // CPStats first and CPPitching3 last.
    return s >= dmvsym_Rosters_CPStats_Menu && s <= dmvsym_Rosters_CPPitching3_Menu;
}

// The rating page of a screen, -1 for others.
int _RatingPage(dmvSymbolType s)
{
    // The create and edit versions of a page share one index and so one table and one row layout;
    // where they differ, the code tests the screen itself.
    switch (s)
    {
    case dmvsym_Rosters_CPHitting_Menu:
    case dmvsym_Rosters_EPHitting_Menu: return kPageHitting;
    case dmvsym_Rosters_CPFielding_Menu:
    case dmvsym_Rosters_EPFielding_Menu: return kPageFielding;
    case dmvsym_Rosters_CPFundamentals_Menu:
    case dmvsym_Rosters_EPFundamentals_Menu: return kPageFundamentals;
    case dmvsym_Rosters_CPPitching1_Menu:
    case dmvsym_Rosters_EPPitching1_Menu: return kPagePitching1;
    case dmvsym_Rosters_CPPitching2_Menu:
    case dmvsym_Rosters_EPPitching2_Menu: return kPagePitchSelect;
    case dmvsym_Rosters_CPPitching3_Menu:
    case dmvsym_Rosters_EPPitching3_Menu: return kPagePitchRatings;
    default: return -1;
    }
}

void _Publish()
{
    // Filled by position, so the order must match the members of CreatePlayer_tPageState. Adding
    // or moving a member there means changing this list too.
    _shown = {_hs.numCPScreens,         _hs.iRowsOnPage, _hs.nRow,      _hs.nTopRow,
              _hs.iFieldsAlteredOnPage, _hs.fVSLefty,    _hs.fVSRighty, _hs.fLRRatio,
              _hs.iKeyboardLimit};
}

void _EditSlot(Stats_tDBForm* p)
{
    // A null slot leaves both the current player and the working copy as they were. Otherwise the
    // pointer and the copy change together, so the copy belongs to the slot that an advance will
    // write back.
    if (p == nullptr)
        return;
    G().pCurrentPlayer = p;
    G().tTempPlayer = *p;
}

// ---- pool list ----

void _Loading_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages iMessage, int,
                             char* pText)
{
    switch (iMessage)
    {
    case Dialog_kMessage_Start: _hs.iLoadingCounter = 40; break;
    case Dialog_kMessage_StartOfFrame:
        // Wraps before reaching 0, giving four steps of ten frames each: 40 to 31, 30 to 21, 20 to
        // 11 and 10 to 1.
        if (--_hs.iLoadingCounter <= 0)
            _hs.iLoadingCounter = 40;
        // Asked once per frame until it answers 1, which keeps the dialog drawing while the heads
        // load. Without a resource object there is nothing to wait for and the dialog ends at
        // once.
        if (Mn_GetResources() == nullptr || Mn_GetResources()->loadCreatePlayerHeads() == 1)
            dialog_Kill();
        break;
    case Dialog_kMessage_NeedText:
    {
        const char* pFormat = _hs.iLoadingCounter >= 31   ? "Loading%c%c..."
                              : _hs.iLoadingCounter >= 21 ? "Loading.%c%c.."
                              : _hs.iLoadingCounter >= 11 ? "Loading..%c%c."
                                                          : "Loading...";
        // The last format takes no arguments; printf ignores the two extra ones.
        if (pText != nullptr)
            std::snprintf(pText, DIALOG_TEXT_MAX, pFormat, 3, 4);
        break;
    }
    // The player is loaded here and not where the dialog is started, because the start call
    // returns before the heads have come in.
    case Dialog_kMessage_Exit: _LoadAPlayer(); break;
    default: break;
    }
}

Stats_tDBForm* _HighlightedSlot()
{
    // The list scrolls, so the slot is the record number at the top of the list plus the cursor's
    // row.
    return _GetBuildAPlayerSlot(StDisp_GetRow(0) + StDisp_GetRecordNumber(0, 0));
}

void* _PoolList(DMV_CallBackInfo* cbInfo)
{
    switch (cbInfo->action)
    {
    case dmvsym_firstOfScreen:
    {
        // Opens the heap mark that holds what this screen and the pages after it create. It is
        // released in endOfScreen, and only when the player backs out.
        G().iHeapInx = Mem_PushHeapFunc();
        G().bCreatedAPlayer = 0;
        // Selects slot 0 first, so that there is a current player and working copy by the time
        // _LoadAPlayer runs.
        _EditSlot(_GetBuildAPlayerSlot(0));
        ClResource* pres = Mn_GetResources();
        // With the heads missing, the dialog loads them and its exit message calls _LoadAPlayer.
        // In the other cases the call is made directly, so it happens once on either path.
        if (pres != nullptr && pres->mCreatePlayerHeadsAreLoaded == 0)
        {
            _hs.iLoadingCounter = 40;
            dialog_Start(dmvsym_Saving_Dialog, dmvsym_dialog_vmu, _Loading_DialogCallback);
        }
        else
            _LoadAPlayer();
        return nullptr;
    }
    case dmvsym_startOfScreen:
        // Clears the flag each time the list is shown, so that leaving it by an advance does not
        // tear down the preview; BackButton sets it again.
        G().bAmShuttingDown = 0;
        RuleS_Shutdown();
        StDisp_SetScreen(0, cbInfo->subSectionID, 1);
        _EditSlot(_HighlightedSlot());
        Stats_SortDBByKey(Stats_kPlayer_ID_Key);
        StDisp_SetScrollBar(0, dmvsym_scrollV1_floop);
        Preg_FilterSwitchAudio(3);
        return nullptr;
    case dmvsym_upButton:
    // Moving the highlight replaces the working copy with the newly highlighted slot.
    case dmvsym_downButton: _EditSlot(_HighlightedSlot()); return nullptr;
    case dmvsym_advanceButton:
    {
        _EditSlot(_HighlightedSlot());
        // A slot whose team is STATS_TEAM_CREATED holds no player yet. The two flags tell the
        // keyboard that the first and last names are still the default ones.
        const int bEmpty = G().tTempPlayer.s8GEN_TEAMINX == STATS_TEAM_CREATED ? 1 : 0;
        G().bFirstNameNew = G().bLastNameNew = bEmpty;
        return nullptr;
    }
    case dmvsym_XButton:
    {
        Stats_tDBForm* p = _HighlightedSlot();
        // An empty slot has nothing to delete, so the question is asked for filled slots only.
        if (p != nullptr && p->s8GEN_TEAMINX != STATS_TEAM_CREATED)
            dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                         _DeletePlayer_DialogCallback);
        return nullptr;
    }
    case dmvsym_BackButton: G().bAmShuttingDown = 1; return nullptr;
    case dmvsym_leftButton:
    case dmvsym_rightButton: return DMV_AnswerVeto();
    case dmvsym_endOfScreen:
        // This action also comes when the player advances into a page, and then the preview and
        // the heap mark must survive. The teardown order matters: unload the player, destroy the
        // preview, then pop the heap they were made in.
        if (G().bAmShuttingDown != 0)
        {
            _UnloadPlayer();
            // The preview's objects were made inside this screen's heap mark.
            CreatePlayer_Destroy();
            if (G().iHeapInx >= 0)
                Mem_PopHeapFunc(G().iHeapInx);
            // Marks the heap as released; the test above would skip a second pop.
            G().iHeapInx = -1;
            RuleS_Shutdown();
            // Set by _FinishCreated, so looking through the list and leaving does not write a
            // save.
            if (G().bCreatedAPlayer != 0)
                SaveGame_SaveAutoSaves();
        }
        return nullptr;
    case dmvsym_stringDataRequest:
        if (cbInfo->field == dmvsym_RulesDisp_Field)
            return DMV_AnswerText(cbInfo, "%s", "");
        return nullptr;
    default: return nullptr;
    }
}

// ---- summary ----

void* _Summary(DMV_CallBackInfo* cbInfo)
{
    // Shows the stored player, not the working copy.
    Stats_tDBForm* p = G().pCurrentPlayer;
    if (p == nullptr)
        return nullptr;
    if (cbInfo->action == dmvsym_stringDataRequest && cbInfo->field == dmvsym_PlayerName_Field)
    {
        char aName[sizeof(p->aGEN_NAME) + 1];
        _CopyName(aName, sizeof aName, p->aGEN_NAME, sizeof p->aGEN_NAME);
        return DMV_AnswerText(cbInfo, "%s", aName);
    }
    if (cbInfo->action != dmvsym_startOfScreen)
        return nullptr;
    const bool bPitcher = p->s8GEN_POSITION == kPitcher;
    // Pitchers and position players use different rule tables: a pitcher gets a row per pitch type
    // in place of arm strength.
    RuleS_SetScreen(bPitcher ? PITCHER_ATTRRules : PLAYER_ATTRRules, &_playerAttributeRuler);
    OVERALL_HITTINGRule.iChoiceValue = p->s8HITTING_LHP;
    POWERRule.iChoiceValue = p->s8HITTING_POWER_LHP;
    SPEEDRule.iChoiceValue = p->s8RUNNING_SPEED;
    if (!bPitcher)
        ARM_STRENGTHRule.iChoiceValue = p->s8FIELDING_ARM_STRENGTH;
    else
        for (int i = 0; i < CreatePlayer_kPitchTypeCnt; ++i)
        {
            const float f =
                Stats_GetUnitPitchAttr(p, GEvt_enumPitchType(i), Stats_kPitchAttrType_Movement, 0);
            // The movement value is turned into a rounded percentage: 0.736 gives 73.6, plus 0.5
            // is 74.1, cut to 74. Pitch type i sits at row 3 + i because three other rows come
            // first.
            PITCHER_ATTRRules[3 + i].pRule->iChoiceValue = int16_t(int(100.0f * f + 0.5f));
        }
    return nullptr;
}

// ---- identity ----

void _WriteIdentity(Stats_tDBForm* p, bool bAll)
{
    // The reverse of _ShowIdentity. It trusts the rules to hold this player's values, so
    // _ShowIdentity must have run before it.
    _SetNumber(p, PLAYER_NUMBERSRule.iChoiceValue);
    // The height rule counts from 60: choice 14 is a height of 74. The weight and age rules hold
    // the real value and need no offset.
    p->s8GEN_HEIGHT = int8_t(PLAYER_HEIGHTRule.iChoiceValue + 60);
    p->s16GEN_WEIGHT = PLAYER_WEIGHTRule.iChoiceValue;
    // Left and right steps pass false and leave age and potential to be written at the advance.
    if (bAll)
    {
        p->s8GEN_AGE = int8_t(PLAYER_AGERule.iChoiceValue);
        p->s8GEN_POTENTIAL = int8_t(PLAYER_POTENTIALRule.iChoiceValue);
    }
    p->s8GEN_POSITION = int8_t(PLAYER_POSITIONSRule.iChoiceValue + 1);
    p->cGEN_THROWS = _LetterOf(_aHandedNess, PLAYER_THROWSRule.iChoiceValue);
    p->cGEN_BATS = _LetterOf(_aHandedNess, PLAYER_BATSRule.iChoiceValue);
}

void _ShowIdentity()
{
    Stats_tDBForm& t = G().tTempPlayer;
    RuleS_SetScreen(CREATE_PLAYERRules, nullptr);
    // The first name's row text is cut to the width its column leaves.
    char aFirst[sizeof G().aFirstName];
    _CopyName(aFirst, sizeof aFirst, G().aFirstName, sizeof G().aFirstName);
    // Drops one letter at a time from the end until the text fits. Only this display copy shrinks;
    // G().aFirstName keeps the whole name for the record and the keyboard.
    for (size_t n = std::strlen(aFirst); n > 0 && DMV_GetStringWidth(aFirst) > kFirstNameWidth;)
        aFirst[--n] = '\0';
    // The rule keeps the text's address: it lives in the handler's state.
    std::memcpy(_hs.aFittedFirstName, aFirst, sizeof _hs.aFittedFirstName);
    RuleS_SetRuleRecord(CREATE_PLAYERRules, 0, 1, _hs.aFittedFirstName);
    RuleS_SetRuleRecord(CREATE_PLAYERRules, 1, 1, G().aLastName);
    // Each basis is the lowest value of its rule and matches the lower bound of the clamps below;
    // change them together.
    PLAYER_WEIGHTRule.iChoiceBasis = 140;
    PLAYER_AGERule.iChoiceBasis = 18;
    PLAYER_POTENTIALRule.iChoiceBasis = 1;
    PLAYER_INITIALSRule.iChoiceValue = 0;
    PLAYER_NAMERule.iChoiceValue = 0;
    // The clamps bring a record outside a rule's range to the nearest choice, so a position of 0
    // or one above 9 still lands on a row the rule has.
    PLAYER_POSITIONSRule.iChoiceValue = int16_t(std::clamp(t.s8GEN_POSITION - 1, 0, 8));
    PLAYER_NUMBERSRule.iChoiceValue = int16_t(_NumberOf(t));
    PLAYER_THROWSRule.iChoiceValue =
        int16_t(std::min<int>(_LetterValue(_aHandedNess, t.cGEN_THROWS), 1));
    PLAYER_BATSRule.iChoiceValue = _LetterValue(_aHandedNess, t.cGEN_BATS);
    PLAYER_HEIGHTRule.iChoiceValue = int16_t(std::clamp(t.s8GEN_HEIGHT - 60, 0, 23));
    PLAYER_WEIGHTRule.iChoiceValue = int16_t(std::clamp<int>(t.s16GEN_WEIGHT, 140, 300));
    PLAYER_AGERule.iChoiceValue = int16_t(std::clamp<int>(t.s8GEN_AGE, 18, 45));
    PLAYER_POTENTIALRule.iChoiceValue = int16_t(std::clamp<int>(t.s8GEN_POTENTIAL, 1, 12));
}

void* _Identity(DMV_CallBackInfo* cbInfo)
{
    // Tested as "not the edit page", so the advance passed on from CreatePlayerInit counts as
    // creating.
    const bool bCreate = cbInfo->subSectionID != dmvsym_Rosters_EPStats_Menu;
    Stats_tDBForm& t = G().tTempPlayer;
    switch (cbInfo->action)
    {
    case dmvsym_firstOfScreen:
        // Neither value names a field, so a name typed for an earlier player is not merged into
        // this one.
        G().iChangedNameMode = bCreate ? 3 : 0;
        t.s8GEN_IS_GENERATED_PLAYER = 0;
        _SplitName(t);
        return nullptr;
    case dmvsym_startOfScreen:
        // On the create path the pool list has already loaded the player. The edit page loads it
        // here and endOfScreen unloads it again.
        if (!bCreate)
        {
            _LoadAPlayer();
            G().bAmShuttingDown = 0;
        }
        // The order matters: the typed text must be in the first or last name before _WriteNames
        // builds the record's three name fields, and before _ShowIdentity displays the two halves.
        _MergeTypedName();
        _WriteNames(&t);
        Preg_FilterSwitchAudio(10);
        _ShowIdentity();
        return nullptr;
    case dmvsym_actionButton:
    case dmvsym_XButton:  // the pad's action key on these pages
    {
        const int iRow = Rules_GetDataRow();
        // Only rows 0 and 1 hold names; row + 1 then gives the modes 1 and 2 that _MergeTypedName
        // expects.
        if (iRow != 0 && iRow != 1)
            return DMV_AnswerVeto();
        G().iChangedNameMode = iRow + 1;
        const char* pName = iRow == 0 ? G().aFirstName : G().aLastName;
        const char* pOther = iRow == 0 ? G().aLastName : G().aFirstName;
        _CopyName(G().aTempName, sizeof G().aTempName, pName, sizeof G().aFirstName);
        // One name may take 14 letters, and both together 22. If the other name has 10 letters, 12
        // are left; if it has 6, the limit is 14.
        const int iLimit = std::min(kNameLetters, kBothNames - int(std::strlen(pOther)));
        // A reference, so the flag can be passed to the keyboard and then cleared: a name counts
        // as new only the first time it is edited.
        int32_t& bNew = iRow == 0 ? G().bFirstNameNew : G().bLastNameNew;
        _hs.iKeyboardLimit = iLimit + 1;
        _Publish();
        TW_StartTypewriter(0, G().aTempName, iLimit + 1, _kPlayerName, nullptr, bNew);
        bNew = 0;
        _Effect(sfk_menu_forward_sub);
        return DMV_AnswerVeto();
    }
    case dmvsym_leftButton:
    case dmvsym_rightButton:
    {
        const int d = cbInfo->action == dmvsym_rightButton ? 1 : -1;
        // The rule has already moved when this runs. A position player who landed on pitcher goes
        // one step further the same way, while a pitcher who left pitcher is moved back. Created
        // players may take either role.
        if (!bCreate && Rules_GetDataRow() == 2 && G().pCurrentPlayer != nullptr)
        {
            // A pitcher stays a pitcher and a position player cannot become one.
            const bool bWasPitcher = G().pCurrentPlayer->s8GEN_POSITION == kPitcher;
            const bool bIsPitcher = PLAYER_POSITIONSRule.iChoiceValue + 1 == kPitcher;
            if (bIsPitcher && !bWasPitcher)
                RuleS_ChangeChoice(d);
            else if (!bIsPitcher && bWasPitcher)
                RuleS_ChangeChoice(-d);
        }
        // Written after the correction above, so the working copy receives the position finally
        // chosen.
        _WriteIdentity(&t, false);
        return DMV_AnswerVeto();
    }
    case dmvsym_advanceButton:
    {
        _MergeTypedName();
        _WriteNames(&t);
        _WriteIdentity(&t, true);
        const Stats_tDBForm* pEdited = G().pCurrentPlayer;
        // Compared with the stored slot, because left and right have already put the new position
        // into the working copy.
        const bool bMoved = pEdited != nullptr && pEdited->s8GEN_POSITION != t.s8GEN_POSITION;
        if (bCreate)
        {
            // Must come before the team is changed below, since STATS_TEAM_CREATED is what marks a
            // slot without a player. Once the copy is a free agent, another advance resets the
            // fielding ratings only when the position differs from the stored one.
            if (t.s8GEN_TEAMINX == STATS_TEAM_CREATED || bMoved)
                _SetFieldingAttributes(&t);
            t.s8GEN_TEAMINX = STATS_TEAM_FREE_AGENT;
        }
        // First basemen and catchers have a fixed glove letter that the appearance page does not
        // offer. Leaving one of those positions for another needs a reset to 'A', or the old mitt
        // would stay. A move between other positions, such as shortstop to left field, keeps the
        // chosen glove.
        if (bMoved)
        {
            if (t.s8GEN_POSITION == kFirstBase)
                t.cACC_COLOR_GLOVE = 'M';
            else if (t.s8GEN_POSITION == kCatcher)
                t.cACC_COLOR_GLOVE = 'K';
            else if (pEdited->s8GEN_POSITION == kCatcher || pEdited->s8GEN_POSITION == kFirstBase)
                t.cACC_COLOR_GLOVE = 'A';
        }
        return nullptr;
    }
    case dmvsym_BackButton:
        // Compares the whole record, so one changed byte is enough to ask. The veto keeps the page
        // up while the dialog decides.
        if (G().pCurrentPlayer != nullptr &&
            std::memcmp(&t, G().pCurrentPlayer, sizeof(Stats_tDBForm)) != 0)
        {
            dialog_Start(dmvsym_TradeVerify_Dialog, dmvsym_dialog_choice,
                         _LostChangesDialogCallback);
            return DMV_AnswerVeto();
        }
        G().bAmShuttingDown = 1;
        return nullptr;
    case dmvsym_endOfScreen:
        // Matches the load in startOfScreen. An advance leaves the flag at 0, so the player stays
        // loaded for the appearance page.
        if (!bCreate && G().bAmShuttingDown != 0)
            _UnloadPlayer();
        return nullptr;
    default: return nullptr;
    }
}

// ---- appearance ----

void _ShowAppearance()
{
    Stats_tDBForm& t = G().tTempPlayer;
    createPlayer& d = _playerDrawInfo;
    d.bChangedBattingAnimation = 1;
    d.bBatter = 1;
    d.bPitcher = 0;
    d.bStretch = 0;
    d.iCurrentAnimIndex = 1;
    // Slots 10, 11 and 12 of the list hold the stance, the windup and the stretch;
    // _AppearanceChanged refreshes the same slots when their rows change.
    d.a_iAnimationList[10] = _StanceOf(t.s8STYLE_STANCE);
    // A stored windup of -1 means the pitcher has none and uses the stretch motion in its place.
    d.a_iAnimationList[11] =
        t.s8STYLE_WINDUP == -1 ? _StretchOf(t.s8STYLE_PITCH) : _WindupOf(t.s8STYLE_WINDUP);
    d.a_iAnimationList[12] = _StretchOf(t.s8STYLE_PITCH);
    if (d.pDrawSkinPlayer != nullptr && d.pDrawSkinPlayer->pAnimSeq != nullptr)
        d.iCurrentAnimIndex = 1;
    RuleS_SetScreen(_AppearanceTable(t), &_playerAppearanceRuler);
    for (const _tLetterRule& r : _aLetterRules)
        r.pRule->iChoiceValue = _LetterValue(r.pList, *_Byte(&t, r.iField));
    // The glove of catchers and first basemen is set by the identity page, and its letter may not
    // be one this rule can show. For the others the value is also held to the rule's last choice.
    if (t.s8GEN_POSITION != kCatcher && t.s8GEN_POSITION != kFirstBase)
        FIELDING_GLOVERule.iChoiceValue =
            int16_t(std::min(_LetterValue(_aFieldingGloves, t.cACC_COLOR_GLOVE),
                             int16_t(Rules_GetChoiceCount(&FIELDING_GLOVERule) - 1)));
    if (_IsCreated(t))
        FACE_GEOMETRYRule.iChoiceValue = int16_t(std::clamp<int>(
            t.s16ACC_FACE_GEOMETRY_INDEX, 0, Rules_GetChoiceCount(&FACE_GEOMETRYRule) - 1));
    BATTING_STANCERule.iChoiceValue = int16_t(_GetFirstIndexOfIntInArray(
        aiBattingMotions, t.s8STYLE_STANCE, CreatePlayer_kBattingMotionCnt));
    if (t.s8GEN_POSITION == kPitcher)
    {
        // Choice 0 stands for a stored -1, so the table's entries are shifted up by one;
        // _AppearanceChanged takes the 1 off again.
        WINDUP_ANIMRule.iChoiceValue =
            t.s8STYLE_WINDUP == -1
                ? 0
                : int16_t(_GetFirstIndexOfIntInArray(aiWindupAnimations, t.s8STYLE_WINDUP,
                                                     CreatePlayer_kWindupCnt) +
                          1);
        STRETCH_ANIMRule.iChoiceValue = int16_t(_GetFirstIndexOfIntInArray(
            aiStretchAnimations, t.s8STYLE_PITCH, CreatePlayer_kStretchCnt));
    }
    if (t.s8GEN_POSITION == kCatcher)
        CATCHER_MASKRule.iChoiceValue = _LetterValue(_aCatcherMasks, t.cACC_CATCHERS_MASK_HOCKEY);
}

void _AppearanceChanged(int iRow)
{
    // Writes back every rule that applies to this player, not only the one that changed, so
    // _ShowAppearance must have loaded them all first. iRow only decides which preview animation
    // is refreshed.
    Stats_tDBForm& t = G().tTempPlayer;
    createPlayer& d = _playerDrawInfo;
    if (_IsCreated(t))
    {
        t.s16ACC_FACE_GEOMETRY_INDEX = FACE_GEOMETRYRule.iChoiceValue;
        // Worked out from the record, so it comes after the new face index is stored in it.
        t.cGEN_SKIN_COLOR = uint8_t(ClResource::getSkinColor(&t));
    }
    for (const _tLetterRule& r : _aLetterRules)
        *_Byte(&t, r.iField) = _LetterOf(r.pList, r.pRule->iChoiceValue);
    // The same test as in _ShowAppearance: for catchers and first basemen the rule was not loaded,
    // and writing it back would overwrite the mitt letter.
    if (t.s8GEN_POSITION != kCatcher && t.s8GEN_POSITION != kFirstBase)
        t.cACC_COLOR_GLOVE = _LetterOf(_aFieldingGloves, FIELDING_GLOVERule.iChoiceValue);
    const int iStance =
        _StyleIndex(BATTING_STANCERule.iChoiceValue, CreatePlayer_kBattingMotionCnt);
    t.s8STYLE_STANCE = int8_t(iStance);
    const bool bPitcher = t.s8GEN_POSITION == kPitcher;
    if (bPitcher)
    {
        t.s8STYLE_WINDUP = int8_t(WINDUP_ANIMRule.iChoiceValue - 1);
        t.s8STYLE_PITCH =
            int8_t(_StyleIndex(STRETCH_ANIMRule.iChoiceValue, CreatePlayer_kStretchCnt));
    }
    if (t.s8GEN_POSITION == kCatcher)
        t.cACC_CATCHERS_MASK_HOCKEY = _LetterOf(_aCatcherMasks, CATCHER_MASKRule.iChoiceValue);
    // Row 0 is the stance for everyone. Rows 1 and 2 are windup and stretch for pitchers only,
    // hence the extra test on those branches.
    if (iRow == 0)
    {
        d.bChangedBattingAnimation = 1;
        d.a_iAnimationList[10] = _StanceOf(iStance);
    }
    else if (bPitcher && iRow == 1)
    {
        d.bChangedPitchingAnimation = 1;
        // Reads the stretch style from the working copy, which was brought up to date a few steps
        // above.
        d.a_iAnimationList[11] = WINDUP_ANIMRule.iChoiceValue == 0
                                     ? _StretchOf(t.s8STYLE_PITCH)
                                     : _WindupOf(WINDUP_ANIMRule.iChoiceValue - 1);
    }
    else if (bPitcher && iRow == 2)
    {
        d.bChangedPitchingAnimation = 1;
        d.a_iAnimationList[12] = _StretchOf(t.s8STYLE_PITCH);
    }
}

void* _Appearance(DMV_CallBackInfo* cbInfo)
{
    const bool bCreate = cbInfo->subSectionID == dmvsym_Rosters_CPAppearance_Menu;
    Stats_tDBForm& t = G().tTempPlayer;
    switch (cbInfo->action)
    {
    // Starts the page count afresh; the startOfScreen that follows brings it to 1, for this page
    // itself.
    case dmvsym_firstOfScreen: _hs.numCPScreens = 2; return nullptr;
    case dmvsym_startOfScreen:
        G().bAmShuttingDown = 0;
        --_hs.numCPScreens;
        _ShowAppearance();
        Preg_FilterSwitchAudio(2);
        _Publish();
        return nullptr;
    case dmvsym_startOfFrame:
        CreatePlayer_Update();
        // Counts down by the frame time and stops at 0.
        G().fLoadSkinTimer = std::max(0.0f, G().fLoadSkinTimer - cbInfo->fTimeElapsed);
        return nullptr;
    case dmvsym_upButton:
    case dmvsym_downButton:
    {
        const int iRow = Rules_GetDataRow();
        // The row indexes the focus table, so it is checked against the table's length first.
        if (iRow < 0 || iRow >= CreatePlayer_kAppearanceRows)
            return nullptr;
        // The row under the cursor picks the pose that shows it: 1 batting, 2 pitching from the
        // windup, 3 from the stretch. Any other value keeps the current pose.
        const int iPose = _FocusTable(t.s8GEN_POSITION)[iRow].iPose;
        createPlayer& d = _playerDrawInfo;
        if (iPose == 1)
            d.bBatter = 1;
        else if (iPose == 2 || iPose == 3)
        {
            d.bBatter = 0;
            d.bPitcher = iPose == 2 ? 1 : 0;
            d.bStretch = iPose == 3 ? 1 : 0;
        }
        return nullptr;
    }
    case dmvsym_leftButton:
    case dmvsym_rightButton: _AppearanceChanged(Rules_GetDataRow()); return DMV_AnswerVeto();
    case dmvsym_spriteInfoRequest:
        if (cbInfo->field != dmvsym_DrawPlayer_Sprite)
            return nullptr;
        // The preview draws itself; the picture's own base is left as it is.
        _DrawPlayer();
        return nullptr;
    case dmvsym_advanceButton:
        if (bCreate)
            return nullptr;
        // An edited position player has no further pages, so the working copy is finished and
        // stored here, before the menu leaves. Setting the flag lets endOfScreen unload the
        // player. Pitchers go on to choose their pitches, and nothing is stored yet.
        if (t.s8GEN_POSITION != kPitcher && G().pCurrentPlayer != nullptr)
        {
            _SetCalculatedRatings(&t);
            *G().pCurrentPlayer = t;
            DMV_ForceMenuToMarker(nullptr, dmvsym_TwoPagesBack);
            SaveGame_MakeDirty();
            G().bAmShuttingDown = 1;
        }
        else
            DMV_ForceMenuToMarker(nullptr, dmvsym_Rosters_EPPitching2_Menu);
        return DMV_AnswerVeto();
    case dmvsym_endOfScreen:
        // Pitchers are left out because their edit path ends on the last pitching page, which does
        // the unloading.
        if (!bCreate && G().bAmShuttingDown != 0 && t.s8GEN_POSITION != kPitcher)
            _UnloadPlayer();
        return nullptr;
    default: return nullptr;
    }
}

// ---- rating pages ----

bool _PairedPage(int iPage)
{
    return iPage == kPageHitting || iPage == kPagePitching1;
}

// The field a shown row edits on a paired page: rows 3g + 1 and 3g + 2 are fields 2g and
// 2g + 1; the pitching basics' rows from 7 show field row - 3. -1 for a combined row.
int _PairedField(int iPage, int iRow)
{
    // Row 5 is group 1, second of its pair, so field 3. For rows 7 and 8 both formulas agree; from
    // row 9 on the fields have no pairs, and without this test row 9 would count as a combined
    // row.
    if (iPage == kPagePitching1 && iRow >= 7)
        return iRow - 3;
    const int g = iRow / 3, k = iRow % 3;
    return k == 0 ? -1 : 2 * g + k - 1;
}

int _FieldValue(int iField)
{
    // The -1 of a combined row reads as 0 instead of indexing before the table.
    if (_hs.aOffsetTable == nullptr || iField < 0)
        return 0;
    return *_Field(&G().tTempPlayer, _hs.aOffsetTable[iField].s16Field);
}

void _LoadPair(int iPage, int iRow)
{
    // Returns early on rows that have no use for the pair. It is read again whenever the cursor
    // moves, so edits made on the single rows are seen before the combined row is used.
    if (!_PairedPage(iPage) || _PairedField(iPage, iRow) >= 6 ||
        (iPage == kPagePitching1 && iRow >= 7))
        return;
    const int g = iRow / 3;
    // A floor of 1 keeps the division below from dividing by zero. Fields of 80 and 40 give a
    // ratio of 2.
    _hs.fVSLefty = float(std::max(1, _FieldValue(2 * g)));
    _hs.fVSRighty = float(std::max(1, _FieldValue(2 * g + 1)));
    _hs.fLRRatio = _hs.fVSLefty / _hs.fVSRighty;
}

void _StartRatingPage(int iPage, dmvSymbolType screen)
{
    Stats_tDBForm& t = G().tTempPlayer;
    _hs.iRowsOnPage = _aRowsOnCreatePlayerScreen[iPage];
    _hs.iFieldsAlteredOnPage = _aFieldsAlteredOnCreatePlayerScreen[iPage];
    switch (iPage)
    {
    case kPageHitting: _hs.aOffsetTable = _aHittingAttributes; break;
    case kPageFielding: _hs.aOffsetTable = _aFieldingSkills; break;
    case kPageFundamentals: _hs.aOffsetTable = _aFundamentals; break;
    case kPagePitching1: _hs.aOffsetTable = _aPitchingBasics; break;
    case kPagePitchSelect: _hs.aOffsetTable = _aPitchTypes; break;
    default: _hs.aOffsetTable = _hs._aPitchRatingAttribs; break;
    }
    _hs.nRow = _hs.nTopRow = 0;
    // The edit path enters the pitch choice straight from the appearance page, whose rules are
    // closed here.
    if (iPage == kPageHitting || screen == dmvsym_Rosters_EPPitching2_Menu)
        RuleS_Shutdown();
    if (screen == dmvsym_Rosters_EPPitching3_Menu)
        G().bAmShuttingDown = 0;
    // Each start needs its matching endOfScreen, which adds the shift back; a missed one would
    // leave the stamina 27 off.
    if (iPage == kPagePitching1)
        t.s8PITCH_STAMINA = int8_t(t.s8PITCH_STAMINA - kStaminaShift);
    if (_PairedPage(iPage))
        _LoadPair(iPage, 0);
    if (iPage == kPagePitchSelect)
    {
        // Counted again from the record on every entry, so coming back to the page cannot count a
        // pitch twice. A pitch counts as known when its speed, the third field of its triple, is
        // above 0.
        G().iNumPitches = 0;
        for (int i = 0; i < CreatePlayer_kPitchTypeCnt; ++i)
        {
            G().aPitchesSelected[i] = *_Field(&t, _aPitchTypes[3 * i + 2].s16Field) > 0 ? 1 : 0;
            G().iNumPitches += G().aPitchesSelected[i];
        }
    }
    if (iPage == kPagePitchRatings)
    {
        // With pitches 0 and 2 selected, rows 0 to 2 are the first one's control, movement and
        // speed, and rows 3 to 5 the third one's. Five pitches make 15 rows, of which 13 show at
        // once.
        int n = 0;
        for (int i = 0; i < CreatePlayer_kPitchTypeCnt; ++i)
            if (G().aPitchesSelected[i] != 0)
                for (int k = 0; k < 3; ++k)
                    _hs._aPitchRatingAttribs[n++] = _aPitchTypes[3 * i + k];
        _hs.iFieldsAlteredOnPage = n;
        _hs.iRowsOnPage = std::min(n, kMaxShownRows);
        StDisp_SetGenUsageVar(0, 0, n);
        ScrollBar_Init(dmvsym_scrollV1_floop, n, kMaxShownRows, 1);
    }
}

void _MoveRow(int iPage, int d)
{
    const int iOld = _hs.nRow, iOldTop = _hs.nTopRow;
    // Held at 0 so that the clamp below has a valid range even when the page has no fields.
    const int iLast = std::max(0, _hs.iFieldsAlteredOnPage - 1);
    // The cursor stops at both ends, and the window follows it. With 15 fields and 13 rows shown,
    // a step down from row 12 gives 13, so the top moves to 1 and the cursor stays at 12. The
    // sound test therefore looks at both numbers.
    const int iAbs = std::clamp(_hs.nTopRow + _hs.nRow + d, 0, iLast);
    if (iAbs < _hs.nTopRow)
        _hs.nTopRow = iAbs;
    else if (iAbs >= _hs.nTopRow + _hs.iRowsOnPage)
        _hs.nTopRow = iAbs - _hs.iRowsOnPage + 1;
    _hs.nRow = iAbs - _hs.nTopRow;
    if (_hs.nRow != iOld || _hs.nTopRow != iOldTop)
        _Effect(sfk_menu_move_up_down);
    if (_PairedPage(iPage))
        _LoadPair(iPage, _hs.nRow);
    if (iPage == kPagePitchRatings)
        ScrollBar_Init(dmvsym_scrollV1_floop, _hs.iFieldsAlteredOnPage, kMaxShownRows, 1);
}

void _ChangeValue(int iPage, dmvSymbolType screen, int d)
{
    Stats_tDBForm& t = G().tTempPlayer;
    // The pitch choice page has checkboxes, which _TogglePitch handles, and no values to step.
    if (_hs.aOffsetTable == nullptr || iPage == kPagePitchSelect)
        return;
    const int iRow = _hs.nTopRow + _hs.nRow;
    if (iRow >= _hs.iFieldsAlteredOnPage)
        return;
    if (_PairedPage(iPage) && _PairedField(iPage, iRow) < 0)
    {
        // The combined value (L + 3R) / 4 moves by d and the left-right ratio stays.
        const int g = iRow / 3;
        // With L = rR, raising the combined value by d takes 4d / (3 + r) on R and r times that on
        // L. From 80 and 40 (combined 50), one step gives 81.6 and 40.8, which combine to 51.
        const float r = _hs.fLRRatio;
        _hs.fVSLefty = std::clamp(_hs.fVSLefty + 4.0f * float(d) * r / (3.0f + r), 1.0f, 100.0f);
        _hs.fVSRighty = std::clamp(_hs.fVSRighty + 4.0f * float(d) / (3.0f + r), 1.0f, 100.0f);
        int8_t* pL = _Field(&t, _hs.aOffsetTable[2 * g].s16Field);
        int8_t* pR = _Field(&t, _hs.aOffsetTable[2 * g + 1].s16Field);
        // The record gets the whole part: 40.8 is stored as 40, but the next press makes it 41.6
        // and stores 41. The sound plays only when a stored value changes.
        const int8_t l = int8_t(_hs.fVSLefty), rr = int8_t(_hs.fVSRighty);
        if (l != *pL || rr != *pR)
            _Effect(sfk_darevavado_mov5b);
        *pL = l;
        *pR = rr;
        return;
    }
    const int iField = _PairedPage(iPage) ? _PairedField(iPage, iRow) : iRow;
    const _tCreatePlayerAttrib& e = _hs.aOffsetTable[iField];
    int8_t* p = _Field(&t, e.s16Field);
    int iMin = e.u8Min, iMax = e.u8Max;
    if (iPage == kPagePitching1 && e.s16Field == CP_FIELD(s8PITCH_STAMINA))
    {
        // The stored stamina is shifted down while the page is shown.
        iMin -= kStaminaShift;
        iMax -= kStaminaShift;
    }
    // Fields come in threes, so a remainder of 2 is the speed. A created pitcher's speed cannot be
    // stepped below 60; on the edit page the table's minimum applies.
    if (screen == dmvsym_Rosters_CPPitching3_Menu && iField % 3 == 2)
        iMin = std::max(iMin, 60);
    const int v = std::clamp(*p + d, iMin, iMax);
    if (v != *p)
    {
        *p = int8_t(v);
        _Effect(sfk_darevavado_mov5b);
    }
}

int _SliderValue(int iPage, int n)
{
    const int iRow = _hs.nTopRow + n;
    // Sliders past the page's rows or fields answer -1, which sets them apart from a real rating.
    if (n >= _hs.iRowsOnPage || iRow >= _hs.iFieldsAlteredOnPage || _hs.aOffsetTable == nullptr)
        return -1;
    if (_PairedPage(iPage))
    {
        const int iField = _PairedField(iPage, iRow);
        if (iField < 0)
        {
            const int g = iRow / 3;
            // The right-hand value weighs three times the left: 80 and 40 give (80 + 120) / 4 =
            // 50. _ChangeValue solves this same formula, so the two must change together.
            return (_FieldValue(2 * g) + 3 * _FieldValue(2 * g + 1)) / 4;
        }
        return _FieldValue(iField);
    }
    return _FieldValue(iRow);
}

// Unselected pitches lose their ratings; a selected one without control gets a start.
void _SettlePitches()
{
    Stats_tDBForm& t = G().tTempPlayer;
    for (int i = 0; i < CreatePlayer_kPitchTypeCnt; ++i)
    {
        // Each pitch has three entries in a row: control, movement, speed.
        int8_t* c = _Field(&t, _aPitchTypes[3 * i].s16Field);
        int8_t* m = _Field(&t, _aPitchTypes[3 * i + 1].s16Field);
        int8_t* s = _Field(&t, _aPitchTypes[3 * i + 2].s16Field);
        // Zero speed is also what makes _StartRatingPage see the pitch as unselected the next
        // time.
        if (G().aPitchesSelected[i] == 0)
            *c = *m = *s = 0;
        else if (*c == 0)
        {
            *c = 50;
            *m = 50;
            *s = 80;
        }
    }
}

void _TogglePitch(int iPitch)
{
    Stats_tDBForm& t = G().tTempPlayer;
    // On the pitch choice page the cursor row is the pitch type itself.
    if (iPitch < 0 || iPitch >= CreatePlayer_kPitchTypeCnt)
        return;
    int8_t* c = _Field(&t, _aPitchTypes[3 * iPitch].s16Field);
    int8_t* m = _Field(&t, _aPitchTypes[3 * iPitch + 1].s16Field);
    int8_t* s = _Field(&t, _aPitchTypes[3 * iPitch + 2].s16Field);
    if (G().aPitchesSelected[iPitch] == 0)
    {
        // Checked before anything changes, so a refused pitch leaves the selection and the count
        // as they were.
        if (G().iNumPitches >= CreatePlayer_kMaxPitches)
        {
            dialog_Start(dmvsym_CreatePlayer_TooManyPitches_Dialog, dmvsym_dialog_choice, nullptr);
            return;
        }
        G().aPitchesSelected[iPitch] = 1;
        ++G().iNumPitches;
        // Only a pitch without ratings gets the starting values; one that has control keeps its
        // own.
        if (*c == 0)
        {
            *c = 50;
            *m = 50;
            *s = 80;
        }
        return;
    }
    // Pitch 0 is the fastball, which can be selected but not taken off again.
    if (iPitch == 0)
    {
        dialog_Start(dmvsym_CreatePlayer_MustHaveFastball_Dialog, dmvsym_dialog_choice, nullptr);
        return;
    }
    G().aPitchesSelected[iPitch] = 0;
    --G().iNumPitches;
    *c = *m = *s = 0;
}

// The pages pushed since the identity page go without their exit animations, then back to the
// page before the identity page.
void _LeavePages()
{
    // The count must match the pages entered: after the appearance page and three rating pages it
    // is 4.
    for (int i = 0; i < _hs.numCPScreens; ++i)
        DMV_PopMenuStackFrameNoWind(nullptr);
    DMV_ForceMenuToMarker(nullptr, dmvsym_PreviousPage);
}

void _FinishCreated(bool bCreate)
{
    Stats_tDBForm& t = G().tTempPlayer;
    // Both rating steps work on the copy before it is stored, so the slot gets the finished player
    // in one assignment. The pages are left last.
    _SetCalculatedRatings(&t);
    if (bCreate)
        _SetCreatedPlayerRatings(&t);
    if (G().pCurrentPlayer != nullptr)
        *G().pCurrentPlayer = t;
    // Makes the pool list save when it is closed.
    G().bCreatedAPlayer = 1;
    _LeavePages();
}

void* _PitchText(DMV_CallBackInfo* cbInfo, bool bNames)
{
    char aText[512] = "";
    size_t n = 0;
    // The longest line, "Knuckleball:" with its line break and terminator, needs 14 bytes. The
    // reserve of 16 means no line is cut, so the length snprintf returns is what was really
    // written.
    for (int r = 0; r < _hs.iRowsOnPage && n + 16 < sizeof aText; ++r)
    {
        const int i = _hs.nTopRow + r;
        const char* pLine = "";
        if (bNames)
        {
            // The name stands beside the control row alone; the other two rows get empty lines, so
            // the names stay level with the ratings column.
            if (i % 3 == 0)
            {
                // The i / 3-th selected pitch.
                int k = -1;
                // Counts selected pitches only. With pitches 0, 2 and 5 selected, row 3 asks for
                // number 1, which is pitch 2, "Curveball:".
                for (int p = 0, seen = -1; p < CreatePlayer_kPitchTypeCnt; ++p)
                    if (G().aPitchesSelected[p] != 0 && ++seen == i / 3)
                    {
                        k = p;
                        break;
                    }
                pLine = k >= 0 ? _apPitchNames[k] : "";
            }
        }
        else
            pLine = i % 3 == 0 ? "Control" : i % 3 == 1 ? "Movement" : "Speed";
        n += size_t(std::snprintf(aText + n, sizeof aText - n, "%s\n", pLine));
    }
    return DMV_AnswerText(cbInfo, "%s", aText);
}

void* _RatingPage(DMV_CallBackInfo* cbInfo, int iPage)
{
    const dmvSymbolType screen = cbInfo->subSectionID;
    const bool bCreate = _IsCreateScreen(screen) || screen == dmvsym_Rosters_EPPitching2_Menu;
    Stats_tDBForm& t = G().tTempPlayer;
    switch (cbInfo->action)
    {
    case dmvsym_firstOfScreen: _hs.numCPScreens = uint8_t(_hs.numCPScreens + 2); return nullptr;
    case dmvsym_startOfScreen:
        _hs.numCPScreens = uint8_t(_hs.numCPScreens - 1);
        _StartRatingPage(iPage, screen);
        _Publish();
        return nullptr;
    case dmvsym_endOfScreen:
        // Undoes the shift made at the start, whichever way the page is left, so later steps and
        // the stored player see the real stamina.
        if (iPage == kPagePitching1)
            t.s8PITCH_STAMINA = int8_t(t.s8PITCH_STAMINA + kStaminaShift);
        if (screen == dmvsym_Rosters_EPPitching3_Menu && G().bAmShuttingDown != 0)
            _UnloadPlayer();
        return nullptr;
    case dmvsym_upButton:
    case dmvsym_downButton:
        _MoveRow(iPage, cbInfo->action == dmvsym_upButton ? -1 : 1);
        _Publish();
        // The handler has moved its own cursor, so the menu's own response is vetoed.
        return DMV_AnswerVeto();
    case dmvsym_leftButton:
    case dmvsym_rightButton:
        _ChangeValue(iPage, screen, cbInfo->action == dmvsym_rightButton ? 1 : -1);
        _Publish();
        return DMV_AnswerVeto();
    case dmvsym_actionButton:
    case dmvsym_XButton:
        if (iPage == kPagePitchSelect)
            _TogglePitch(_hs.nTopRow + _hs.nRow);
        return DMV_AnswerVeto();
    case dmvsym_advanceButton:
        // The ratings must be settled before the next page builds its rows from the selected
        // pitches.
        if (iPage == kPagePitchSelect)
        {
            _SettlePitches();
            return nullptr;
        }
        if (iPage == kPageFundamentals && bCreate)
        {
            // A created position player is finished here, while a pitcher continues with the
            // pitching pages. Either way the destination is already set, so the ordinary advance
            // is vetoed.
            if (t.s8GEN_POSITION != kPitcher)
                _FinishCreated(true);
            else
                DMV_ForceMenuToMarker(nullptr, dmvsym_Rosters_CPPitching1_Menu);
            return DMV_AnswerVeto();
        }
        if (iPage == kPagePitchRatings)
        {
            const bool bEdit = screen == dmvsym_Rosters_EPPitching3_Menu;
            if (bEdit)
            {
                // Set before the pages are left, so that endOfScreen finds it and unloads the
                // player.
                G().bAmShuttingDown = 1;
                SaveGame_MakeDirty();
            }
            // Edited players skip the extra rating step meant for created ones.
            _FinishCreated(!bEdit);
            SaveGame_MakeDirty();
            return DMV_AnswerVeto();
        }
        return nullptr;
    case dmvsym_intDataRequest:
        // The slider and checkbox symbols are consecutive in the enum, so subtracting the first
        // gives the row or the pitch type.
        if (cbInfo->field >= dmvsym_Slider_1 && cbInfo->field <= dmvsym_Slider_13)
            return DMV_AnswerInt(_SliderValue(iPage, cbInfo->field - dmvsym_Slider_1));
        if (cbInfo->field >= dmvsym_Checkbox_1 && cbInfo->field <= dmvsym_Checkbox_9)
            return DMV_AnswerInt(G().aPitchesSelected[cbInfo->field - dmvsym_Checkbox_1] != 0 ? 1
                                                                                              : 0);
        if (cbInfo->field == dmvsym_StatLineBackrnd_Pix)
            return DMV_AnswerInt(_hs.nRow);
        return nullptr;
    case dmvsym_stringDataRequest:
        if (iPage == kPagePitchRatings && cbInfo->field == dmvsym_PitchType_Field)
            return _PitchText(cbInfo, true);
        if (iPage == kPagePitchRatings && cbInfo->field == dmvsym_PitchRating_Field)
            return _PitchText(cbInfo, false);
        return nullptr;
    case dmvsym_spriteInfoRequest:
        if (cbInfo->field == dmvsym_scrollThumb_floop)
            return ScrollBar_DrawThumb(dmvsym_scrollV1_floop, DMV_SpriteOf(cbInfo));
        return nullptr;
    default: return nullptr;
    }
}

}  // namespace

void* CreatePlayer_CBH(DMV_CallBackInfo* cbInfo)
{
    // A null call is answered with null, as are screens this handler does not know.
    if (cbInfo == nullptr)
        return nullptr;
    const dmvSymbolType screen = cbInfo->subSectionID;
    switch (screen)
    {
    case dmvsym_Rosters_CreatePlayer_Menu: return _PoolList(cbInfo);
    case dmvsym_CreatePlayerAttributes_Menu: return _Summary(cbInfo);
    case dmvsym_CreatePlayerInit_Menu:
        // Of this screen only the advance matters; it runs the identity page's create branch,
        // which writes the rules' values into the working copy.
        return cbInfo->action == dmvsym_advanceButton ? _Identity(cbInfo) : nullptr;
    case dmvsym_Rosters_CPStats_Menu:
    case dmvsym_Rosters_EPStats_Menu: return _Identity(cbInfo);
    case dmvsym_Rosters_CPAppearance_Menu:
    case dmvsym_Rosters_EPAppearance_Menu: return _Appearance(cbInfo);
    case dmvsym_Rosters_PlayerImport_Menu:
    case dmvsym_Season_PlayerImport_Menu:
    case dmvsym_Franchise_PlayerImport_Menu: return _HandleImportScreen(cbInfo);
    default:
    {
        const int iPage = _RatingPage(screen);
        return iPage >= 0 ? _RatingPage(cbInfo, iPage) : nullptr;
    }
    }
}

const CreatePlayer_tPageState& CreatePlayer_GetPageState()
{
    // Published first, so the caller sees the current state. The reference is to one shared object
    // that later calls and page actions overwrite.
    _Publish();
    return _shown;
}
