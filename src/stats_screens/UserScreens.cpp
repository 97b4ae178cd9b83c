// The user-records screens' handler (see UserScreens.h).

#include "src/stats_screens/UserScreens.h"

#include "src/audio/Audio.h"
#include "src/core/main/Rand.h"
#include "src/core/save/SaveGameScreens.h"
#include "src/movie/Typewriter.h"
#include "src/shell/ShellGame.h"
#include "src/stats/KSCAwards.h"
#include "src/stats_screens/StDisp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{

// Name buffers hold 12 bytes with the terminator, so a name has at most 11 characters.
constexpr int _kNameBytes = 12;
constexpr int _kHighScoreScreens = 8;
// A cell's alpha is 60 plus 15 per at-bat, capped at 255, so 13 at-bats (60 + 195) make it fully
// opaque.
constexpr int _iHotZoneAlphaPerABMin = 60;
constexpr int _iHotZoneAlphaPerAB = 15;
// A cell reaches full red or blue once its average is 25 points away from the base.
constexpr int _iHotZoneAvgColorRange = 25;
constexpr uint32_t _kUserIdBits = 26;

// State shared by all the screens here. The list pages work through pCurrentUser and the name
// fields, while the tendency and challenge pages work through iCurrentUser.
struct _tUserScreens
{
    // Indices of users start at 1; 0 names no user, and _PageUser answers null for it.
    int iCurrentUser = 0;
    // Points at a record of the user table and is not owned here; it is the target of a rename or
    // a delete.
    User_tDBForm* pCurrentUser = nullptr;
    // Tells _CommitName to look for an empty slot instead of writing to pCurrentUser.
    int bCreateNewUser = 0;
    int iCurrentPitchType = -1;  // -1 all pitch types, else 0..8
    int iPitchTypeBitField = 0;
    // Set by a committed name or a deletion, and read on the back button to decide whether to
    // save.
    int bDirty = 0;
    // The typewriter edits this copy; an empty string means that no name is waiting to be
    // committed.
    char aUserName[_kNameBytes] = {};
};
_tUserScreens _us;

void _MenuSound()
{
    Audio_EffectSetVolume(Audio_EffectPlay(5, 0, nullptr, 2), 1.0f);
}

bool _IsPitchingPage(dmvSymbolType screen)
{
    return screen == dmvsym_UR_PitchTendencies1_Menu || screen == dmvsym_UR_PitchTendencies2_Menu;
}

bool _IsSecondTendencyPage(dmvSymbolType s)
{
    return s == dmvsym_UR_BatTendencies2_Menu || s == dmvsym_UR_PitchTendencies2_Menu;
}

bool _IsChallengePage(dmvSymbolType s)
{
    return s == dmvsym_KSC_SingleGameAVG_Menu || s == dmvsym_KSC_AVG_Menu;
}

// The tendency page's other page of the same kind.
dmvSymbolType _OtherTendencyPage(dmvSymbolType s)
{
    switch (s)
    {
    case dmvsym_UR_BatTendencies1_Menu: return dmvsym_UR_BatTendencies2_Menu;
    case dmvsym_UR_PitchTendencies1_Menu: return dmvsym_UR_PitchTendencies2_Menu;
    case dmvsym_UR_BatTendencies2_Menu: return dmvsym_UR_BatTendencies1_Menu;
    default: return dmvsym_UR_PitchTendencies1_Menu;
    }
}

// The X button switches between the two tendency pages of a kind.
void _SwitchTendencyPage(dmvSymbolType screen)
{
    // The current frame comes off the menu stack before the other page goes in, so the two pages
    // replace each other.
    DMV_PopMenuStackFrameNoWind(nullptr);
    DMV_ForceMenuToMarker(nullptr, _OtherTendencyPage(screen));
    _MenuSound();
}

bool _IsUserList(dmvSymbolType s)
{
    return s == dmvsym_UR_Stats_Menu || s == dmvsym_KSC_Stats_Menu;
}

// The user at an index of the pages: none above the user count.
User_tDBForm* _PageUser(int iIndex)
{
    if (iIndex < 1 || iIndex > User_GetTotalUserCnt())
        return nullptr;
    return User_GetUserByInx(iIndex);
}

// User_CreateProfile takes only the batting or pitching choice, so the user and the pitch type
// must be set as current before the call.
void _Rebuild(dmvSymbolType screen)
{
    // An index that names no user builds no profile.
    if (_PageUser(_us.iCurrentUser) == nullptr)
        return;
    User_SetCurrentUser(_us.iCurrentUser);
    User_SetCurrentPitchType(_us.iCurrentPitchType);
    User_CreateProfile(_IsPitchingPage(screen) ? 0 : 1);
}

// Answers a reference in every case. For an index without a user it is an all-zero profile, whose
// cells have no at-bats and so show as "---" and plain grey.
const User_tBattingProfileData& _Profile(dmvSymbolType screen)
{
    static User_tBattingProfileData s_empty = {};
    if (_PageUser(_us.iCurrentUser) == nullptr)
        return s_empty;
    User_SetCurrentUser(_us.iCurrentUser);
    User_SetCurrentPitchType(_us.iCurrentPitchType);
    return *User_CreateProfile(_IsPitchingPage(screen) ? 0 : 1);
}

// Steps to the next user as the human-user stepping does; answers whether it moved.
bool _StepUser(int iDelta)
{
    // The same index coming back means there is no other user to go to; callers then skip the
    // rebuild and the sound.
    const int iNext = User_NextHumanUserIndex(_us.iCurrentUser, iDelta);
    if (iNext == _us.iCurrentUser)
        return false;
    _us.iCurrentUser = iNext;
    return true;
}

// "USER%d" for the first n in 0..9 that no slot in use bears; false when all are taken.
bool _ProposeNewName()
{
    // With USER0 and USER2 in use this settles on USER1. The name buffer is written only when a
    // free name is found.
    for (int n = 0; n < 10; ++n)
    {
        char aName[_kNameBytes];
        std::snprintf(aName, sizeof(aName), "USER%d", n);
        bool bTaken = false;
        for (int i = 1; i <= User_GetTotalUserCnt() && !bTaken; ++i)
        {
            const User_tDBForm* u = User_GetUserByInx(i);
            // Emptied slots are passed over, so the name of a deleted user can be proposed again.
            bTaken = u != nullptr && u->s16INDEX != USER_INDEX_EMPTY &&
                     std::strncmp(u->aGEN_NAME, aName, sizeof(aName)) == 0;
        }
        if (!bTaken)
        {
            std::memcpy(_us.aUserName, aName, sizeof(aName));
            return true;
        }
    }
    return false;
}

int _Validate(char* pText)
{
    return User_ValidationCallback(pText);
}

// The typed name goes into the record being created or renamed.
void _CommitName()
{
    if (_us.aUserName[0] == '\0')
        return;
    if (_us.bCreateNewUser)
    {
        // The pointer is dropped before the search, so when no slot is empty nothing is written
        // and the typed name is discarded.
        _us.bCreateNewUser = 0;
        _us.pCurrentUser = nullptr;
        for (int i = 1; i <= User_GetTotalUserCnt(); ++i)
        {
            User_tDBForm* u = User_GetUserByInx(i);
            if (u == nullptr || u->s16INDEX != USER_INDEX_EMPTY)
                continue;
            // The index must be set after the wipe, which would clear it. Storing the slot's own
            // number is what marks the slot as used.
            std::memset(u, 0, sizeof(*u));
            u->s16INDEX = int16_t(i);
            if (User_tDBFormKSC* pKSC = User_KSC_GetUserByInx(i))
            {
                std::memset(pKSC, 0, sizeof(*pKSC));
                // 26 random bits; the float formula of old could reach 2^26 itself.
                pKSC->u32USER_ID = uint32_t(Rand_rand()) & ((1u << _kUserIdBits) - 1u);
            }
            // The slot's former owner leaves no per-pitch counts or recorded games behind.
            if (User_tPerPitchHistory* pPPH = User_GetUserPPHByInx(i))
                std::memset(pPPH, 0, sizeof(*pPPH));
            User_ForgetPitchHistory(i);
            _us.pCurrentUser = u;
            break;
        }
    }
    if (_us.pCurrentUser != nullptr)
    {
        std::memcpy(_us.pCurrentUser->aGEN_NAME, _us.aUserName, _kNameBytes);
        // The copy takes all 12 bytes as they are, so the last one is forced to zero to keep the
        // name terminated.
        _us.pCurrentUser->aGEN_NAME[_kNameBytes - 1] = '\0';
        _us.bDirty = 1;
    }
    // Without this the next start of the screen would commit the same name again.
    std::memset(_us.aUserName, 0, sizeof(_us.aUserName));
}

// Editing spans several events: advance fills the name buffer and opens the typewriter, a later
// startOfScreen commits the name, and the back button saves.
void* _UserListEvent(DMV_CallBackInfo* p)
{
    switch (p->action)
    {
    // Drops any half-finished edit, so a name left from an earlier visit is not committed by the
    // startOfScreen case.
    case dmvsym_firstOfScreen:
        _us.aUserName[0] = '\0';
        _us.bCreateNewUser = 0;
        _us.pCurrentUser = nullptr;
        _us.bDirty = 0;
        return nullptr;
    case dmvsym_advanceButton:
    {
        auto* u = reinterpret_cast<User_tDBForm*>(StDisp_GetDisplayRecord(0, StDisp_GetRow(0)));
        if (u == nullptr)
            return DMV_AnswerVeto();
        if (u->s16INDEX == 0 || u->s16INDEX == USER_INDEX_EMPTY)
        {
            // The new-user row.
            if (_ProposeNewName())
                TW_StartTypewriter(0, _us.aUserName, _kNameBytes, _kGeneral, _Validate, 1);
            _us.bCreateNewUser = 1;
            // Slot 0 is only a placeholder; _CommitName replaces it with the empty slot it finds.
            _us.pCurrentUser = User_GetUserByInx(0);
        }
        else
        {
            // The typewriter works on a copy, so the record keeps its old name until _CommitName
            // runs.
            std::memcpy(_us.aUserName, u->aGEN_NAME, _kNameBytes);
            _us.aUserName[_kNameBytes - 1] = '\0';
            TW_StartTypewriter(0, _us.aUserName, _kNameBytes, _kGeneral, _Validate, 0);
            _us.bCreateNewUser = 0;
            _us.pCurrentUser = u;
        }
        return DMV_AnswerVeto();
    }
    case dmvsym_startOfScreen:
        // Comes before the display is set up, so that the list is built with the new name already
        // in its record.
        _CommitName();
        StDisp_SetScreen(0, p->field, 1);
        StDisp_SetColumnBar(0, dmvsym_ColumnBack_Pix);
        Preg_FilterSwitchAudio(2);
        return nullptr;
    case dmvsym_XButton:
    {
        auto* u = reinterpret_cast<User_tDBForm*>(StDisp_GetDisplayRecord(0, StDisp_GetRow(0)));
        // The index test keeps the new-user row, whose index is 0, from being deleted.
        if (u != nullptr && u->s16INDEX >= 1)
        {
            // Must be set before the dialog starts, because the callback takes both the name in
            // its text and the record to empty from here.
            _us.pCurrentUser = u;
            dialog_Start(dmvsym_Custom_DeleteUserRec_Dialog, dmvsym_dialog_choice,
                         _DeleteUserRecord_DialogCallback);
        }
        return nullptr;
    }
    case dmvsym_BackButton:
        // Changes can come from these screens or from the user module, so either flag is enough to
        // save.
        if (_us.bDirty || User_IsDirty())
        {
            SaveGame_SaveAutoSaves();
            User_SetDirty(0);
        }
        return nullptr;
    case dmvsym_endOfScreen: _us.bDirty = 0; return nullptr;
    case dmvsym_rightButton: StDisp_ChangeColumn(0, 1, 1); return nullptr;
    case dmvsym_leftButton: StDisp_ChangeColumn(0, -1, 1); return nullptr;
    default: return nullptr;
    }
}

void* _AnswerUserName(DMV_CallBackInfo* p);

// The keys of both tendency pages: the triggers step through the users, X turns to the kind's
// other page.
void* _TendencyPageKeys(DMV_CallBackInfo* p, dmvSymbolType screen)
{
    switch (p->action)
    {
    case dmvsym_rightTrigger:
    case dmvsym_leftTrigger:
        // The profile is rebuilt and the sound played only if the user really changed.
        if (_StepUser(p->action == dmvsym_rightTrigger ? 1 : -1))
        {
            _Rebuild(screen);
            _MenuSound();
        }
        return nullptr;
    case dmvsym_XButton: _SwitchTendencyPage(screen); return nullptr;
    default: return nullptr;
    }
}

// Serves the first page of each kind. The movie pulls its content field by field through the
// request actions; actions not handled here go on to the keys shared with the second page.
void* _TendencyEvent(DMV_CallBackInfo* p)
{
    const dmvSymbolType screen = p->subSectionID;
    switch (p->action)
    {
    case dmvsym_firstOfScreen:
        _us.iCurrentUser = User_NextUserIndex(0, 1, 0);
        _us.iCurrentPitchType = -1;
        _us.iPitchTypeBitField = 0;
        _Rebuild(screen);
        return nullptr;
    case dmvsym_startOfScreen: Preg_FilterSwitchAudio(10); return nullptr;
    case dmvsym_stringDataRequest:
    {
        if (p->field == dmvsym_User_Field)
            return _AnswerUserName(p);
        // The 25 cell symbols must be consecutive, since a cell is found by its distance from the
        // first: dmvsym_Q1_AVG + 6 is cell 6.
        for (int k = 0; k < 25; ++k)
        {
            if (p->field != dmvSymbolType(dmvsym_Q1_AVG + k))
                continue;
            const User_tBattingProfileData& prof = _Profile(screen);
            // A cell without at-bats shows dashes, to tell it from a real average of 000.
            if (prof.aiABPerLoc[k] == 0)
                return DMV_AnswerText(p, "---");
            // Averages are in thousandths: 87 prints as 087, and a perfect 1000 is held to 999 to
            // stay at three digits.
            return DMV_AnswerText(p, "%03d", std::min<int>(prof.aiBAVGPerLoc[k], 999));
        }
        return nullptr;
    }
    case dmvsym_spriteInfoRequest: return nullptr;
    case dmvsym_intDataRequest:
        // Shifts the range -1 to 8 to 0 to 9, so that all pitch types together is picture 0.
        if (p->field == dmvsym_StatLineBackrnd_Pix)
            return DMV_AnswerInt(_us.iCurrentPitchType + 1);
        return nullptr;
    case dmvsym_filmLoopInfoRequest:
        for (int k = 0; k < 25; ++k)
        {
            // Relies on consecutive symbols in the same way as the averages above.
            if (p->field != dmvSymbolType(dmvsym_HZ_Q1 + k))
                continue;
            DMV_FilmLoopInfo* pLoop = DMV_FilmLoopOf(p);
            if (pLoop != nullptr)
            {
                const RwRGBA c = User_HotZoneColor(_Profile(screen), k, _IsPitchingPage(screen));
                DMV_SetFilmLoopColor(pLoop, c.red, c.green, c.blue, c.alpha);
            }
            return pLoop;
        }
        return nullptr;
    case dmvsym_upButton:
        // Stops at -1, all pitch types, without wrapping round.
        if (_us.iCurrentPitchType >= 0)
        {
            --_us.iCurrentPitchType;
            _Rebuild(screen);
            _MenuSound();
        }
        return nullptr;
    case dmvsym_downButton:
        // Moves only from 7 or below, so the last value reached is 8.
        if (_us.iCurrentPitchType <= 7)
        {
            ++_us.iCurrentPitchType;
            _Rebuild(screen);
            _MenuSound();
        }
        return nullptr;
    default: return _TendencyPageKeys(p, screen);
    }
}

// The user's name on the tendency pages; empty for an index that names no user.
void* _AnswerUserName(DMV_CallBackInfo* p)
{
    const User_tDBForm* u = _PageUser(_us.iCurrentUser);
    // The precision limits the read to 12 bytes, even if the stored name has no terminator.
    return DMV_AnswerText(p, "%.*s", _kNameBytes, u != nullptr ? u->aGEN_NAME : "");
}

// A statistics page's text in the request's buffer, as long as the buffer and the page allow.
void* _AnswerFieldText(DMV_CallBackInfo* p, int iMax, int nStatsPage)
{
    // At least one byte must remain after the text offset, or there is no room for any text.
    if (p->buffer == nullptr || p->bufferSize <= DMV_kTextOffset)
        return nullptr;
    // The first byte of the answer tells where the text begins.
    p->buffer[0] = DMV_kTextOffset;
    char* pText = reinterpret_cast<char*>(p->buffer) + DMV_kTextOffset;
    StDisp_GetFieldText(pText, std::min(iMax, p->bufferSize - DMV_kTextOffset), nStatsPage,
                        p->field);
    return p->buffer;
}

// Does not reset the user or the pitch type, so what was chosen on the first page still holds
// here.
void* _SecondTendencyEvent(DMV_CallBackInfo* p)
{
    const dmvSymbolType screen = p->subSectionID;
    switch (p->action)
    {
    case dmvsym_startOfScreen:
        StDisp_SetScreen(0, dmvsym_UR_BatTendencies2_Menu, 1);
        StDisp_SetScreen(1, dmvsym_UR_BatTendencies2a_Menu, 1);
        Preg_FilterSwitchAudio(10);
        return nullptr;
    case dmvsym_stringDataRequest:
        if (p->field == dmvsym_StatsTopA_Field)
            return _AnswerFieldText(p, 2048, 1);
        if (p->field == dmvsym_User_Field)
            return _AnswerUserName(p);
        return nullptr;
    default: return _TendencyPageKeys(p, screen);
    }
}

// Both display slots show the page's user (none for an index that names no user).
void _ShowChallengeUser()
{
    User_tDBForm* u = _PageUser(_us.iCurrentUser);
    // The display slots take statistics records, so the user record is passed under that type;
    // _ChallengeEvent casts it back when it reads slot 0.
    StDisp_SetPlayer(0, reinterpret_cast<Stats_tDBForm*>(u));
    StDisp_SetPlayer(1, reinterpret_cast<Stats_tDBForm*>(u));
}

void* _ChallengeEvent(DMV_CallBackInfo* p)
{
    switch (p->action)
    {
    case dmvsym_startOfScreen:
        // Each start of the page picks the user afresh, and it must do so before
        // _ShowChallengeUser reads the index.
        _us.iCurrentUser = User_NextUserIndex(0, 1, 0);
        StDisp_SetScreen(0, p->subSectionID, 1);
        StDisp_SetScreen(1, p->subSectionID, 1);
        _ShowChallengeUser();
        return nullptr;
    case dmvsym_stringDataRequest:
        if (p->field == dmvsym_BenchDisp_Field)
        {
            // The average code in its 16-bit characters, given as text; empty below 5 games.
            uint16_t aCode[KSC_CODE_CHARS] = {};
            // With no user in the slot the code stays all zero and the answer is an empty text.
            if (auto* u = reinterpret_cast<User_tDBForm*>(StDisp_GetPlayer(0)))
                DareVavadoAwards_GenerateAverageCode(u, aCode);
            // The extra element keeps the text terminated even when the code fills all
            // KSC_CODE_CHARS characters.
            char aText[KSC_CODE_CHARS + 1] = {};
            // Only the low byte of each character is kept, so 0x0041 becomes 'A'; the first zero
            // ends the code.
            for (int i = 0; i < KSC_CODE_CHARS && aCode[i] != 0; ++i)
                aText[i] = char(aCode[i] & 0xFF);
            return DMV_AnswerText(p, "%s", aText);
        }
        if (p->field == dmvsym_RulesDisp_Field)
            return _AnswerFieldText(p, 2044, 1);
        return nullptr;
    case dmvsym_rightTrigger:
    case dmvsym_leftTrigger:
        if (_StepUser(p->action == dmvsym_rightTrigger ? 1 : -1))
        {
            _ShowChallengeUser();
            _MenuSound();
        }
        return nullptr;
    default: return nullptr;
    }
}

}  // namespace

// Compares the cell's average with the profile's own. Against a base of 300, a cell at 310 with 4
// at-bats gets red 10 * 255 / 25 = 102 and alpha 60 + 15 * 4 = 120; on the pitching page the 102
// goes to blue instead.
RwRGBA User_HotZoneColor(const User_tBattingProfileData& profile, int k, int bPitching)
{
    RwRGBA c = {66, 66, 66, uint8_t(_iHotZoneAlphaPerABMin & 0xFF)};
    // The range of k is tested first, so the array is not read out of bounds. Such a cell, or one
    // without at-bats, stays grey at the lowest alpha.
    if (k < 0 || k >= 25 || profile.aiABPerLoc[k] == 0)
        return c;
    // The base is held to 100 to 350, so a profile average of 400 is compared as 350.
    const int iBase = std::clamp<int>(profile.iBAVG, 100, 350);
    int d = profile.aiBAVGPerLoc[k] - iBase;
    if (bPitching)
        d = -d;
    c.alpha = uint8_t(
        std::min(255, _iHotZoneAlphaPerABMin + _iHotZoneAlphaPerAB * profile.aiABPerLoc[k]));
    // A cell exactly at the base takes neither branch and stays grey, but keeps the alpha of its
    // at-bats.
    if (d > 0)
    {
        c.red = uint8_t(std::min(255, d * 255 / _iHotZoneAvgColorRange));
        c.green = c.blue = 0;
    }
    else if (d < 0)
    {
        c.blue = uint8_t(std::min(255, -d * 255 / _iHotZoneAvgColorRange));
        c.red = c.green = 0;
    }
    return c;
}

// Called first for the text and again when the dialog closes. Deletion needs a nonzero iParm and a
// record chosen beforehand by the list's X button.
void _DeleteUserRecord_DialogCallback(dmvSymbolType, dmvSymbolType, dialog_Messages msg, int iParm,
                                      char* text)
{
    if (msg == Dialog_kMessage_NeedText && text != nullptr)
    {
        std::snprintf(text, DIALOG_TEXT_MAX, "Confirm delete user: %.*s?\n", _kNameBytes,
                      _us.pCurrentUser != nullptr ? _us.pCurrentUser->aGEN_NAME : "");
    }
    else if (msg == Dialog_kMessage_Exit && iParm != 0 && _us.pCurrentUser != nullptr)
    {
        _us.bDirty = 1;
        // Only the user record is emptied here; the slot's other records are cleared when
        // _CommitName gives the slot to a new user. The empty mark must follow the wipe.
        std::memset(_us.pCurrentUser, 0, sizeof(*_us.pCurrentUser));
        _us.pCurrentUser->s16INDEX = USER_INDEX_EMPTY;
    }
}

// Must name the same screens that User_CBH dispatches, so a screen added to one has to be added to
// the other.
bool User_IsUserScreen(dmvSymbolType s)
{
    return s == dmvsym_User_Stats || _IsUserList(s) || s == dmvsym_UR_Highscores_Menu ||
           s == dmvsym_UR_BatTendencies1_Menu || s == dmvsym_UR_PitchTendencies1_Menu ||
           _IsSecondTendencyPage(s) || _IsChallengePage(s);
}

// Chooses the handler by the screen in subSectionID. Null means there is no answer, which is also
// the result for screens not served here.
void* User_CBH(DMV_CallBackInfo* p)
{
    if (p == nullptr)
        return nullptr;
    const dmvSymbolType screen = p->subSectionID;
    if (screen == dmvsym_User_Stats || _IsUserList(screen))
    {
        // The profile buttons need at least one human user; without one a dialog opens and the
        // button press is vetoed.
        if (screen == dmvsym_User_Stats && p->action == dmvsym_advanceButton &&
            (p->itemNumb == dmvsym_UserRecords_BatProfile_Btn ||
             p->itemNumb == dmvsym_UserRecords_PitchProfile_Btn) &&
            User_GetNextUser(nullptr, SearchCriteria_HumanUserCriteria, 0) == nullptr)
        {
            dialog_Start(dmvsym_KSC_NeedAUserToDisplayProfile_Dialog, dmvsym_dialog_choice,
                         nullptr);
            return DMV_AnswerVeto();
        }
        if (screen == dmvsym_User_Stats && p->action == dmvsym_startOfScreen)
            Preg_FilterSwitchAudio(2);
        // The stand-in driver names the list itself as the field of its events.
        if (_IsUserList(p->field) || _IsUserList(screen))
        {
            // The field is changed in a copy, so the caller's info stays as it was. _UserListEvent
            // passes that field to StDisp_SetScreen, so it must name a list.
            DMV_CallBackInfo info = *p;
            if (!_IsUserList(info.field))
                info.field = screen;
            return _UserListEvent(&info);
        }
        return nullptr;
    }
    if (screen == dmvsym_UR_Highscores_Menu)
    {
        if (p->action == dmvsym_rightButton || p->action == dmvsym_leftButton)
        {
            _MenuSound();
            // Right and left move one step among the 8 high-score screens.
            StDisp_ChangeSubScreenWSort(0, p->action == dmvsym_rightButton ? 1 : -1,
                                        _kHighScoreScreens);
        }
        else if (p->action == dmvsym_startOfScreen)
        {
            StDisp_SetScreen(0, screen, 1);
            Preg_FilterSwitchAudio(42);
        }
        return nullptr;
    }
    if (screen == dmvsym_UR_BatTendencies1_Menu || screen == dmvsym_UR_PitchTendencies1_Menu)
        return _TendencyEvent(p);
    if (_IsSecondTendencyPage(screen))
        return _SecondTendencyEvent(p);
    if (_IsChallengePage(screen))
        return _ChallengeEvent(p);
    return nullptr;
}

int User_ScreensCurrentUser()
{
    return _us.iCurrentUser;
}

int User_ScreensPitchType()
{
    return _us.iCurrentPitchType;
}

void User_ResetScreens()
{
    // Assigning a fresh value brings back the member defaults: user 0, all pitch types and no name
    // waiting.
    _us = _tUserScreens{};
}
