// The user-records screens driven through the movie stand-in: the user list's create, rename
// and delete, the hot-zone colours, the pitch-type selection and user stepping.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/core/save/SaveGameScreens.h"
#include "src/core/util/CallLog.h"
#include "src/movie/DMV.h"
#include "src/movie/Dialog.h"
#include "src/movie/Typewriter.h"
#include "tests/movie/KeyboardTyping.h"
#include "src/stats/KSCAwards.h"
#include "src/stats/StatsDB.h"
#include "src/stats/User.h"
#include "src/stats_screens/StDisp.h"
#include "src/stats_screens/UserScreens.h"
#include "tests/stats/UserFile.h"
#include "tests/audio/EffectsProbe.h"
#include "tools/mkdisc/league/League.h"

namespace
{

// Sends menu changes and button presses to the screens' handler and reads back the fields, dialogs
// and records. A test calls Load before anything else, since that installs both the users and the
// handler.
class UserScreens : public ::testing::Test
{
protected:
    void Load(const std::vector<std::pair<int, const char*>>& users)
    {
        const std::vector<uint8_t> f = StatsTest_UserFile(users);
        ASSERT_TRUE(User_InitFromMemory(f.data(), uint32_t(f.size())));
        User_ResetScreens();
        // The users start as unchanged, and the call log and sound effects start empty, so a test
        // sees just what its own buttons cause.
        User_SetDirty(0);
        DMV_DriverSetHandler(User_CBH);
        CallLog_Clear();
        EffectsProbe_Init();
    }
    void TearDown() override
    {
        // A dialog that a test leaves open must not reach the next test, so it is closed while the
        // handler is still installed.
        dialog_RudelyKill(0);
        DMV_DriverSetHandler(nullptr);
        Stats_Reset();
    }
    void Row(int iRow)
    {
        // The call takes a step, not a target, so the present row is subtracted: going to row 0
        // from row 1 is a step of -1.
        StDisp_ChangeRow(0, iRow - StDisp_GetRow(0), 100);
    }
};

TEST_F(UserScreens, NewUserRowOffersTheFirstFreeUserName)
{
    struct Case
    {
        // Index and name for each slot. Slots count from 1, and index -2 marks an empty one.
        std::vector<std::pair<int, const char*>> users;
        const char* pExpected;
        int iSlot;  // where the new user lands
        int iRow;   // the new-user row, after the users in use
    };
    // In the second case USER0 and USER1 are taken. USER2 is left over in an empty slot, so it
    // counts as free and is offered again; two users put the new-user row at 2.
    const Case kCases[] = {
        {{{-2, ""}, {-2, ""}, {-2, ""}}, "USER0", 1, 0},
        {{{1, "USER0"}, {2, "USER1"}, {-2, "USER2"}}, "USER2", 3, 2},  // an empty slot's old name
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.pExpected);
        Load(c.users);
        DMV_DriverGoTo(dmvsym_UR_Stats_Menu);
        Row(c.iRow);
        DMV_DriverButton(dmvsym_advanceButton, 0);
        ASSERT_TRUE(TW_IsOpen());
        // Typing nothing accepts the name already in the keyboard, so the offered name itself ends
        // up in the record.
        ASSERT_TRUE(keyboard::Type(nullptr));
        EXPECT_STREQ(User_GetUserByInx(c.iSlot)->aGEN_NAME, c.pExpected);
        EXPECT_EQ(User_GetUserByInx(c.iSlot)->s16INDEX, c.iSlot);
        // The ID of the new user has to fit in 26 bits.
        EXPECT_LT(User_KSC_GetUserIDByInx(c.iSlot), 1u << 26);
    }
}

TEST_F(UserScreens, RenameThenDeleteAsksWithTheNameAndBackWritesTheOptions)
{
    Load({{1, "ACE"}, {2, "DEUCE"}});
    DMV_DriverGoTo(dmvsym_UR_Stats_Menu);
    // On a user's row the advance button renames him; on the row after the last user the same
    // button makes a new one.
    Row(1);
    DMV_DriverButton(dmvsym_advanceButton, 0);
    ASSERT_TRUE(TW_IsOpen());
    ASSERT_TRUE(keyboard::Type("TREY"));
    EXPECT_STREQ(User_GetUserByInx(2)->aGEN_NAME, "TREY");
    Row(0);
    DMV_DriverButton(dmvsym_XButton, 0);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Custom_DeleteUserRec_Dialog);
    EXPECT_STREQ(dialog_GetText(), "Confirm delete user: ACE?\n");
    DMV_DriverAnswer(1);
    // Deleting empties the slot where it is and does not move the later users up, so TREY stays in
    // slot 2 while his row becomes 0.
    EXPECT_EQ(User_GetUserByInx(1)->s16INDEX, USER_INDEX_EMPTY);
    EXPECT_STREQ(User_GetUserByInx(1)->aGEN_NAME, "");
    // The new-user row (after the one user left) cannot be deleted.
    Row(1);
    DMV_DriverButton(dmvsym_XButton, 0);
    EXPECT_TRUE(dialog_IsDialogClosed());
    // Reports the device as present before Back is pressed, as leaving the menu starts the
    // autosave.
    SaveGame_SetDeviceStatusAtLastCheck(SaveGame_kDevice0OK);
    DMV_DriverButton(dmvsym_BackButton, 0);
    // The autosave ran: its writing dialog or, without a card here, its question.
    EXPECT_TRUE(dialog_getCurrentDialog() == dmvsym_Saving_Dialog ||
                dialog_getCurrentDialog() == dmvsym_TradeVerify_Dialog);
}

TEST(UserHotZone, ColoursFollowAtBatsAndTheCellAverage)
{
    struct Case
    {
        int iProfileAvg, iAB, iCellAvg, bPitching;
        RwRGBA expected;
    };
    // The profile average, held within 100 to 350, is the base. A cell 10 points above it gets red
    // 102 and one 10 points below gets blue 102. On the pitching page a cell above the base is
    // blue instead. Alpha is 60 plus 15 for each at-bat: 5 give 135 and 13 reach 255.
    const Case kCases[] = {
        {250, 0, 400, 0, {66, 66, 66, 60}},  // no at-bats: grey
        {90, 5, 110, 0, {102, 0, 0, 135}},   // base 100: red 102
        {90, 13, 400, 0, {255, 0, 0, 255}},  // red and alpha capped
        {90, 5, 110, 1, {0, 0, 102, 135}},   // the pitching page: blue
        {400, 1, 340, 0, {0, 0, 102, 75}},   // base at most 350
        {300, 2, 300, 0, {66, 66, 66, 90}},  // even: grey, alpha of the at-bats
    };
    for (const Case& c : kCases)
    {
        User_tBattingProfileData p = {};
        p.iBAVG = int16_t(c.iProfileAvg);
        // Location 7 stands for any cell; the same index is used for the at-bats, the average and
        // the call.
        p.aiABPerLoc[7] = int16_t(c.iAB);
        p.aiBAVGPerLoc[7] = int16_t(c.iCellAvg);
        const RwRGBA got = User_HotZoneColor(p, 7, c.bPitching);
        EXPECT_EQ(got.red, c.expected.red) << c.iCellAvg;
        EXPECT_EQ(got.green, c.expected.green) << c.iCellAvg;
        EXPECT_EQ(got.blue, c.expected.blue) << c.iCellAvg;
        EXPECT_EQ(got.alpha, c.expected.alpha) << c.iCellAvg;
    }
}

TEST_F(UserScreens, PitchTypeStaysWithinAllAndEightAndOneUserStepsSilently)
{
    std::vector<std::pair<int, const char*>> users(10, {-2, ""});
    users[0] = {1, "SOLO"};
    Load(users);
    DMV_DriverGoTo(dmvsym_UR_BatTendencies1_Menu);
    EXPECT_EQ(User_ScreensCurrentUser(), 1);
    EXPECT_EQ(User_ScreensPitchType(), -1);
    // Already at -1, which is all pitches, so the button neither moves the selection nor plays a
    // sound.
    DMV_DriverButton(dmvsym_upButton, 0);
    EXPECT_EQ(User_ScreensPitchType(), -1);
    EXPECT_EQ(EffectsProbe_InUse(), 0);
    // Nine presses lead from -1 to 8; the other three check that it stops there.
    for (int i = 0; i < 12; ++i)
        DMV_DriverButton(dmvsym_downButton, 0);
    EXPECT_EQ(User_ScreensPitchType(), 8);
    int bAnswered = 0;
    EXPECT_EQ(DMV_DriverIntRequest(dmvsym_StatLineBackrnd_Pix, &bAnswered), 9);
    CallLog_Clear();
    // The presses above made sounds of their own, so they are stopped before the triggers are
    // counted.
    Audio_EffectKillAll();
    DMV_DriverButton(dmvsym_rightTrigger, 0);
    DMV_DriverButton(dmvsym_leftTrigger, 0);
    // With one user among ten slots a step either way stays on him, and silently.
    EXPECT_EQ(User_ScreensCurrentUser(), 1);
    EXPECT_EQ(EffectsProbe_InUse(), 0);
    EXPECT_EQ(std::string(DMV_DriverStringRequest(dmvsym_User_Field)), "SOLO");
    // He has no figures yet, so the average shows dashes and not a number.
    EXPECT_EQ(std::string(DMV_DriverStringRequest(dmvsym_Q1_AVG)), "---");
}

TEST_F(UserScreens, SteppingAboveTheUserCountShowsNoName)
{
    Load({{1, "SOLO"}, {-2, ""}});
    DMV_DriverGoTo(dmvsym_UR_PitchTendencies1_Menu);
    DMV_DriverButton(dmvsym_rightTrigger, 0);
    // The step goes past the last user, where there is no record to show. The name must then be
    // empty and the averages dashes.
    EXPECT_GT(User_ScreensCurrentUser(), User_GetTotalUserCnt());
    EXPECT_EQ(std::string(DMV_DriverStringRequest(dmvsym_User_Field)), "");
    EXPECT_EQ(std::string(DMV_DriverStringRequest(dmvsym_Q13_AVG)), "---");
}

namespace
{
// A page's text with the renderer's two-byte codes read as cell breaks: cells joined by tabs.
std::string _Cells(const char* p)
{
    // A gap is noted first and written when the next printable character comes. Several codes in a
    // row thus make one tab, and codes at the start or end of a line make none. A null text gives
    // an empty string.
    std::string s;
    bool bGap = false;
    for (; p != nullptr && *p != '\0'; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        // Tested before the codes, because the line feed is also below 15 but has no second byte.
        if (c == 10)
        {
            s += '\n';
            bGap = false;
            continue;
        }
        if (c < 15)
        {
            // A code cut off at the end has no second byte; stepping over it would carry the loop
            // past the terminator.
            if (p[1] == '\0')
                break;
            // The second byte belongs to the code and may have any value, so it is skipped and not
            // read as text.
            ++p;
            bGap = !s.empty() && s.back() != '\n';
            continue;
        }
        if (bGap)
            s += '\t';
        bGap = false;
        s += char(c);
    }
    return s;
}
}  // namespace

TEST_F(UserScreens, ProfileButtonsWithoutAUserShowTheNeedAUserDialog)
{
    // One slot, but an empty one: a file with slots and no users must still count as having nobody
    // to show.
    Load({{-2, ""}});
    DMV_DriverGoTo(dmvsym_User_Stats);
    DMV_DriverButton(dmvsym_advanceButton, dmvsym_UserRecords_BatProfile_Btn);
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_KSC_NeedAUserToDisplayProfile_Dialog);
}

TEST_F(UserScreens, XSwitchesBetweenTheTwoTendencyPagesOfAKind)
{
    Load({{1, "ACE"}, {2, "DEUCE"}});
    const struct
    {
        dmvSymbolType first, second;
    } kKinds[] = {{dmvsym_UR_BatTendencies1_Menu, dmvsym_UR_BatTendencies2_Menu},
                  {dmvsym_UR_PitchTendencies1_Menu, dmvsym_UR_PitchTendencies2_Menu}};
    for (const auto& k : kKinds)
    {
        SCOPED_TRACE(DMV_SymbolName(k.first));
        // Puts a known menu underneath, so the checks can tell whether X replaced the page or
        // stacked another on it.
        DMV_DriverGoTo(dmvsym_User_Stats);
        DMV_DriverGoTo(k.first);
        DMV_DriverButton(dmvsym_XButton, 0);
        EXPECT_EQ(DMV_GetCurrentMenu(), k.second);
        EXPECT_EQ(DMV_GetPrevMenu(-4), dmvsym_User_Stats) << "the page replaced, not stacked";
        // The pitching pages use this same inner screen, in spite of its name.
        EXPECT_EQ(StDisp_GetScreen(1), dmvsym_UR_BatTendencies2a_Menu);
        const std::string lines = DMV_DriverStringRequest(dmvsym_StatsTopA_Field);
        EXPECT_NE(lines.find("Best Pitch: "), std::string::npos) << lines;
        EXPECT_NE(lines.find("Swings At Balls: "), std::string::npos) << lines;
        // The second round expects ACE again, although the first one stopped at DEUCE.
        EXPECT_EQ(std::string(DMV_DriverStringRequest(dmvsym_User_Field)), "ACE");
        DMV_DriverButton(dmvsym_rightTrigger, 0);
        EXPECT_EQ(std::string(DMV_DriverStringRequest(dmvsym_User_Field)), "DEUCE");
        DMV_DriverButton(dmvsym_XButton, 0);
        EXPECT_EQ(DMV_GetCurrentMenu(), k.first);
        EXPECT_EQ(DMV_GetPrevMenu(-4), dmvsym_User_Stats);
        // One press is enough to leave, because the two presses of X added nothing to the menu
        // stack.
        DMV_DriverButton(dmvsym_BackButton, 0);
        EXPECT_EQ(DMV_GetCurrentMenu(), dmvsym_User_Stats);
    }
}

TEST_F(UserScreens, ChallengePagesShowTheAverageCodeFromFiveGames)
{
    Load({{1, "ACE"}, {2, "DEUCE"}});
    DareVavadoAwards_InitModule();
    User_tDBFormKSC* pAce = User_KSC_GetUserByInx(1);
    // 3 wins and 2 losses make the five games that the code needs; DEUCE's 4 wins fall one short.
    pAce->s16PSTAT_W = 3;
    pAce->s16PSTAT_L = 2;
    pAce->s16STAT_AB = 20;
    pAce->s16STAT_H = 7;
    User_KSC_GetUserByInx(2)->s16PSTAT_W = 4;  // four games: no code yet
    for (const dmvSymbolType page : {dmvsym_KSC_SingleGameAVG_Menu, dmvsym_KSC_AVG_Menu})
    {
        SCOPED_TRACE(DMV_SymbolName(page));
        DMV_DriverGoTo(page);
        // These pages keep user records in the display's player slots, hence the cast before
        // comparing addresses. Both slots must move together when the user changes.
        EXPECT_EQ(reinterpret_cast<User_tDBForm*>(StDisp_GetPlayer(0)), User_GetUserByInx(1));
        EXPECT_EQ(reinterpret_cast<User_tDBForm*>(StDisp_GetPlayer(1)), User_GetUserByInx(1));
        uint16_t aCode[KSC_CODE_CHARS] = {};
        DareVavadoAwards_GenerateAverageCode(User_GetUserByInx(1), aCode);
        std::string code;
        // The code is a zero-terminated list of 16-bit characters. The low bytes are joined to
        // compare it with the text of the field.
        for (int i = 0; aCode[i] != 0; ++i)
            code += char(aCode[i] & 0xFF);
        EXPECT_EQ(code.size(), 37u);
        EXPECT_EQ(std::string(DMV_DriverStringRequest(dmvsym_BenchDisp_Field)), code);
        if (page == dmvsym_KSC_SingleGameAVG_Menu)
        {
            // The pitching totals as name/value lines.
            const std::string rules = _Cells(DMV_DriverStringRequest(dmvsym_RulesDisp_Field));
            // A match at position 0 checks how the text begins and leaves the further lines open.
            EXPECT_EQ(rules.rfind("W: \t3\tL: \t2\n", 0), 0u) << rules;
        }

        DMV_DriverButton(dmvsym_rightTrigger, 0);
        EXPECT_EQ(reinterpret_cast<User_tDBForm*>(StDisp_GetPlayer(0)), User_GetUserByInx(2));
        EXPECT_EQ(reinterpret_cast<User_tDBForm*>(StDisp_GetPlayer(1)), User_GetUserByInx(2));
        // With fewer than five games the field is empty, so the first user's code must not stay on
        // the page.
        EXPECT_EQ(std::string(DMV_DriverStringRequest(dmvsym_BenchDisp_Field)), "");
    }
}

TEST_F(UserScreens, HighScoreBoardListsTheUsersByItsKey)
{
    // Slot 3 is empty, so the board has to pass over it and still find TREY in slot 4.
    Load({{1, "ACE"}, {2, "DEUCE"}, {-2, ""}, {4, "TREY"}});
    User_GetUserByInx(1)->s16STAT_W = 4;
    User_GetUserByInx(2)->s16STAT_W = 9;
    User_GetUserByInx(4)->s16STAT_W = 6;
    DMV_DriverGoTo(dmvsym_UR_Highscores_Menu);
    char aText[512];
    EXPECT_EQ(StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatName_Field), aText);
    EXPECT_STREQ(aText, "Most Wins");
    EXPECT_EQ(StDisp_GetFieldText(aText, sizeof(aText), 0, dmvsym_StatsDisp_Field), aText);
    // Rank, name and wins, highest first: 9, 6 and 4. The empty slot gets no line and uses up no
    // rank.
    EXPECT_EQ(_Cells(aText), "1\tDEUCE\t9\n2\tTREY\t6\n3\tACE\t4\n");
    // A short buffer keeps its terminator.
    EXPECT_EQ(StDisp_GetFieldText(aText, 8, 0, dmvsym_StatName_Field), aText);
    // A size of 8 leaves room for 7 characters and the terminator.
    EXPECT_STREQ(aText, "Most Wi");
}

TEST_F(UserScreens, ANewUserDoesNotInheritTheSlotsRecordedGames)
{
    Load({{1, "ACE"}, {-2, "GONE"}});
    // The accessor is read-only; the cast lets the test write recorded games straight into the
    // history.
    auto* pHeaders = const_cast<User_tPitchHistoryHeader*>(User_GetPitchHistoryHeaders());
    ASSERT_NE(pHeaders, nullptr);
    // The home user comes first, then the visitor and the birth date. A user of -1 is the
    // computer, and a birth date of 0 marks a free entry.
    pHeaders[0] = {2, 1, 1, 0, 3};   // the former owner of slot 2 at home against ACE
    pHeaders[1] = {-1, 2, 2, 4, 7};  // the former owner against the computer
    pHeaders[2] = {1, -1, 3, 8, 9};  // ACE alone
    DMV_DriverGoTo(dmvsym_UR_Stats_Menu);
    Row(1);  // the new-user row, after ACE
    DMV_DriverButton(dmvsym_advanceButton, 0);
    ASSERT_TRUE(keyboard::Type("NEWBIE"));
    // The new user must land in the former owner's slot, or the checks below would prove nothing.
    // Games still naming slot 2 would otherwise count as his.
    ASSERT_EQ(User_GetUserByInx(2)->s16INDEX, 2);
    EXPECT_EQ(pHeaders[0].iHomeUserInx, -1) << "ACE keeps the game, no longer against slot 2";
    EXPECT_EQ(pHeaders[0].iVisitUserInx, 1);
    EXPECT_EQ(pHeaders[0].iBirthDate, 1);
    EXPECT_EQ(pHeaders[1].iBirthDate, 0) << "no user left in it: freed";
    // A game that does not name slot 2 is left as it was.
    EXPECT_EQ(pHeaders[2].iBirthDate, 3);
    EXPECT_EQ(pHeaders[2].iHomeUserInx, 1);
}

}  // namespace
