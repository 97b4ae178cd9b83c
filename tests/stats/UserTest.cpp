// User records: loading, index walks, streaks, sorting, the pitch pool and profiles, and what a
// finished game adds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "src/core/util/Event.h"
#include "src/movie/Dialog.h"
#include "src/shell/ShellGame.h"
#include "src/stats/GStats.h"
#include "tools/gstatsscript/GStatsScript.h"
#include "src/stats/StatsDB.h"
#include "src/stats/User.h"
#include "tests/stats/UserFile.h"
#include "tools/mkdisc/league/League.h"

namespace
{
// Each test loads its own user block through Load, and TearDown calls Stats_Reset afterwards so
// that the next test does not start from these records.
class UserTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Stats_Reset();
    }
    void Load(const std::vector<uint8_t>& f)
    {
        // A failed ASSERT returns from Load alone; the calling test carries on with its next line.
        ASSERT_TRUE(User_InitFromMemory(f.data(), static_cast<uint32_t>(f.size())));
    }
};

TEST_F(UserTest, SampleDiscUsersLoadIntoTheBlock)
{
    // The fixed seed gives the same league on each run, but the checks below take the user count
    // from the loaded block instead of assuming it.
    const std::vector<uint8_t> f = MkLeague_UserFile(MkLeague_Generate(MKLEAGUE_DEFAULT_SEED));
    Load(f);
    const int n = User_GetTotalUserCnt();
    ASSERT_GT(n, 0);
    int size = 0;
    ASSERT_NE(User_GetUserDataBaseLoc(&size), nullptr);
    // The block is 184 bytes a user plus a fixed 8448, so a block with one user would be 8632
    // bytes.
    EXPECT_EQ(size, 184 * n + 8448);
    EXPECT_EQ(User_GetUserByInx(0)->s16INDEX, 0);
    // The two negative indexes are valid lookups with names of their own; the lookup turns null
    // one step beyond them at -3, and at n + 1 on the other side.
    EXPECT_STREQ(User_GetUserByInx(-2)->aGEN_NAME, "USER");
    EXPECT_STREQ(User_GetUserByInx(-1)->aGEN_NAME, "CPU");
    EXPECT_EQ(User_GetUserByInx(n + 1), nullptr);
    EXPECT_EQ(User_GetUserByInx(-3), nullptr);
    // A file whose size disagrees with its count is refused.
    std::vector<uint8_t> bad = f;
    // Dropping the last byte leaves the stored count alone, so the size no longer fits it.
    bad.pop_back();
    EXPECT_FALSE(User_InitFromMemory(bad.data(), static_cast<uint32_t>(bad.size())));
    // The refused load also removes the users loaded before it: the count is 0, not the old n.
    EXPECT_EQ(User_GetTotalUserCnt(), 0);
}

TEST_F(UserTest, IndexesOutsideTheSlotsAreRefused)
{
    // A slot's index must be -2..n: another would leave a finished game no records to add to.
    for (int iBad : {3, 100, -3, -32768})
    {
        // With two slots n is 2, so 3 and -3 are the nearest indexes outside the range, while 100
        // and -32768 lie far out.
        const std::vector<uint8_t> f = StatsTest_UserFile({{1, "ANN"}, {iBad, "BEA"}});
        EXPECT_FALSE(User_InitFromMemory(f.data(), static_cast<uint32_t>(f.size()))) << iBad;
        EXPECT_EQ(User_GetTotalUserCnt(), 0) << iBad;
    }
    // The lower bound -2 itself is accepted, even in the last slot.
    Load(StatsTest_UserFile({{1, "ANN"}, {2, "BEA"}, {-2, "CAL"}}));
    EXPECT_EQ(User_GetTotalUserCnt(), 3);
}

TEST_F(UserTest, IndexWalksWrap)
{
    std::vector<std::pair<int, const char*>> users;
    for (int i = 1; i <= 10; ++i)
    {
        // Slot 4 is the gap that the walks below have to step over.
        users.push_back({i == 4 ? USER_INDEX_EMPTY : i, "U"});
    }
    Load(StatsTest_UserFile(users));
    EXPECT_EQ(User_NextUserIndex(10, 1, 0), 0);
    // The last argument decides where a walk past slot 10 lands: on 0 without it, on -1 with it.
    EXPECT_EQ(User_NextUserIndex(10, 1, 1), -1);
    EXPECT_EQ(User_NextUserIndex(3, 1, 0), 5);  // skips the empty slot
    EXPECT_EQ(User_NextUserIndex(0, -1, 0), 10);
    // The human walk leaves out 0 and goes from the last slot straight to 1.
    EXPECT_EQ(User_NextHumanUserIndex(10, 1), 1);
    const int taken[] = {5, 6};
    // From 3 the walk passes 4 because it is empty and 5 and 6 because they are in the taken list,
    // whose length is the fourth argument.
    EXPECT_EQ(User_NextAvailableUserIndex(3, 1, taken, 2, 0), 7);
    // A remembered index holds only while the slot still has the same ID: 77 keeps index 2, and 78
    // falls back to 0.
    User_KSC_GetUserByInx(2)->u32USER_ID = 77;
    EXPECT_EQ(User_RefreshUserInx(2, 77), 2);
    EXPECT_EQ(User_RefreshUserInx(2, 78), 0);
    // The empty slot falls back to 0 as well, whereas the negative index -1 is handed back
    // unchanged.
    EXPECT_EQ(User_RefreshUserInx(4, 0), 0);
    EXPECT_EQ(User_RefreshUserInx(-1, 0), -1);
}

TEST_F(UserTest, StreaksAndLastTen)
{
    struct
    {
        // One bit a game, the newest in bit 0 and a set bit for a win: 0b1000 with one win and
        // three losses is three losses since the win, a streak of -3.
        uint32_t last32;
        // Wins plus losses limit how many bits count. A zero word is no streak with no games but
        // -4 with a 2-2 record, and 40 wins give 32, the width of the word.
        int w, l, streak, last10;
    } const aCases[] = {
        {0b1000, 1, 3, -3, 1}, {0b0111, 3, 0, 3, 3},         {0, 0, 0, 0, 0},
        {0, 2, 2, -4, 0},      {0xFFFFFFFFu, 40, 0, 32, 10},
    };
    for (const auto& c : aCases)
    {
        User_tDBForm u = {};
        // The cast keeps the bit pattern, so 0xFFFFFFFF is stored as -1 with its 32 bits set.
        u.s32STAT_LAST32 = static_cast<int32_t>(c.last32);
        u.s16STAT_W = static_cast<int16_t>(c.w);
        u.s16STAT_L = static_cast<int16_t>(c.l);
        EXPECT_EQ(User_GetStreak(&u), c.streak) << c.last32;
        EXPECT_EQ(User_GetWinsInLast10(&u), c.last10) << c.last32;
    }
}

TEST_F(UserTest, SortByNameAndWins)
{
    // The names are loaded out of order in both directions, so neither sort can pass by leaving
    // the slots as they are.
    Load(StatsTest_UserFile({{1, "MILO"}, {2, "ADA"}, {3, "ZED"}, {4, "KIT"}, {5, "BO"}}));
    User_GetUserByInx(1)->s16STAT_W = 5;
    User_GetUserByInx(4)->s16STAT_W = 9;
    auto names = []
    {
        std::string s;
        // User_GetSorted returns null past the last user, which ends the walk without a separate
        // count.
        for (int i = 0; User_GetSorted(i); ++i)
        {
            s += std::string(User_GetSorted(i)->aGEN_NAME) + " ";
        }
        return s;
    };
    // The reverse sort is the one that runs from A to Z; User_SortByKey puts the largest value
    // first, for names as for wins.
    User_SortByKeyReverse(Stats_kUserName_Key);
    EXPECT_EQ(names(), "ADA BO KIT MILO ZED ");
    User_SortByKey(Stats_kUserName_Key);
    EXPECT_EQ(names(), "ZED MILO KIT BO ADA ");
    User_SortByKey(Stats_kUser_W_Key);
    // The first two places are checked because the other three users tie at 0 wins.
    EXPECT_EQ(std::string(User_GetSorted(0)->aGEN_NAME), "KIT");
    EXPECT_EQ(std::string(User_GetSorted(1)->aGEN_NAME), "MILO");
}

// A real game of N innings in which every batter strikes out.
std::string StrikeoutGame(int innings)
{
    std::string t = "@length " + std::to_string(innings) + "\n";
    for (int i = 1; i <= innings; ++i)
    {
        for (int side = 0; side < 2; ++side)
        {
            const std::string s = std::to_string(side);
            t += "inning " + s + " " + std::to_string(i) + "\n";
            // Three strikeouts end the half inning, so the same three batters come up in each one.
            // At one pitch a batter, nine innings make 9 x 2 x 3 = 54 pitches.
            for (int pid = 2; pid <= 4; ++pid)
            {
                const std::string p = std::to_string(pid);
                // The pitch is type 1 at location 12, the two values that the profile check in the
                // pool test looks for.
                t += "play " + s + " " + p + "\npitch 1 12\nswing 1 0\nstrike 0 0\ngotOut " + p +
                     " 3\nendOfPlay 0 0\n";
            }
            t += "endOfInning 0 0\n";
        }
    }
    return t + "endOfGame 0 0\n";
}

TEST_F(UserTest, PitchPoolWrapsAndClearsOverwrittenGames)
{
    Load(StatsTest_UserFile({{1, "ANN"}, {2, "BEA"}}));
    GStatsScript_tScript s;
    std::string err;
    ASSERT_TRUE(GStatsScript_Parse(StrikeoutGame(9), &s, &err)) << err;
    // 54 records a game: the 76th game no longer fits and starts again at the pool start.
    for (int g = 0; g < 76; ++g)
    {
        // The script is parsed once and replayed. 75 games take 75 x 54 = 4050 records; a 76th
        // would need 4104.
        ASSERT_TRUE(GStatsScript_Play(s));
        GStats_ApplyGameStatsToUsers(1, 2);
    }
    const User_tPitchHistoryHeader* h = User_GetPitchHistoryHeaders();
    int newest = 0;
    for (int i = 0; i < USER_PITCH_HEADERS; ++i)
    {
        // Birth dates count the games from 1, so the largest marks the newest game wherever its
        // header stands; 0 marks an unused header.
        if (h[i].iBirthDate > h[newest].iBirthDate)
        {
            newest = i;
        }
        // No surviving game shares a record with the newest one.
        if (h[i].iBirthDate != 0 && h[i].iBirthDate != 76)
        {
            // The newest game took records 0 to 53, so a header still pointing into that range
            // would describe pitches that have been overwritten.
            EXPECT_GT(h[i].pFirstRecord, 53) << i;
        }
    }
    EXPECT_EQ(h[newest].iBirthDate, 76);
    EXPECT_EQ(h[newest].pFirstRecord, 0);
    EXPECT_EQ(h[newest].pLastRecord, 53);
    // The second argument of GStats_ApplyGameStatsToUsers is the home side's user.
    EXPECT_EQ(h[newest].iHomeUserInx, 2);
    // Batting profile of the visitors' user: every at-bat a strikeout on a curveball, middle cell.
    User_SetCurrentUser(1);
    User_SetCurrentPitchType(-1);
    const User_tBattingProfileData* p = User_CreateProfile(1);
    // At-bats must be present first, or the average of 0 below would also pass for an empty
    // profile.
    EXPECT_GT(p->iAB, 0);
    EXPECT_EQ(p->iBAVG, 0);
    // Without a hit there is no best pitch to name, which reads as -1, while the worst is still
    // found.
    EXPECT_EQ(p->iBestPitchType, -1);
    EXPECT_EQ(p->iWorstPitchType, 1);
    EXPECT_EQ(p->iWorstPitchLoc, 12);
    EXPECT_EQ(User_GetUserByInx(1)->s16STAT_L, 0);  // every game a 0-0 tie
}

TEST_F(UserTest, ATieLeavesTheStreakAsItWas)
{
    Load(StatsTest_UserFile({{1, "ANN"}, {2, "BEA"}}));
    User_tDBForm* u = User_GetUserByInx(1);
    u->s16STAT_W = 3;
    // The wins must agree with the bits, since the streak is limited by the games in the record.
    u->s32STAT_LAST32 = 0x7;  // three wins in a row
    GStatsScript_tScript s;
    std::string err;
    ASSERT_TRUE(GStatsScript_Parse(StrikeoutGame(1), &s, &err)) << err;
    ASSERT_TRUE(GStatsScript_Play(s));  // a 0-0 tie
    GStats_ApplyGameStatsToUsers(1, 2);
    EXPECT_EQ(u->s16STAT_L, 0);
    // Had the tie been shifted in as a non-win, the bits would be 0b1110 and the streak -1. The
    // last-ten count would still be 3, so it alone would not show the change.
    EXPECT_EQ(User_GetStreak(u), 3);
    EXPECT_EQ(User_GetWinsInLast10(u), 3);
}

TEST_F(UserTest, PitchPoolCarriesOnAfterTheBlockIsLoadedAgain)
{
    const std::vector<uint8_t> f = StatsTest_UserFile({{1, "ANN"}, {2, "BEA"}});
    Load(f);
    GStatsScript_tScript s;
    std::string err;
    ASSERT_TRUE(GStatsScript_Parse(StrikeoutGame(9), &s, &err)) << err;
    for (int g = 0; g < 2; ++g)
    {
        ASSERT_TRUE(GStatsScript_Play(s));
        GStats_ApplyGameStatsToUsers(1, 2);
    }
    // The next start reads the disc's file, then the autoload puts the saved block back.
    int size = 0;
    const uint8_t* pBlock = User_GetUserDataBaseLoc(&size);
    // The block is copied out before Load replaces its contents.
    const std::vector<uint8_t> saved(pBlock, pBlock + size);
    Load(f);
    // The copy goes straight into the block, past User_InitFromMemory, so the third game must find
    // its place after the two restored ones. The sizes match because both loads use the same file.
    std::memcpy(User_GetUserDataBaseLoc(nullptr), saved.data(), saved.size());
    ASSERT_TRUE(GStatsScript_Play(s));
    GStats_ApplyGameStatsToUsers(1, 2);
    const User_tPitchHistoryHeader* h = User_GetPitchHistoryHeaders();
    std::vector<int> births;
    for (int i = 0; i < USER_PITCH_HEADERS; ++i)
    {
        // The earlier games hold records 0 to 107, so this one starts at 108. If no header had
        // birth date 3 this check would not run; the list compared at the end catches that.
        if (h[i].iBirthDate == 3)
        {
            EXPECT_EQ(h[i].pFirstRecord, 2 * 54) << "after the two earlier games";
        }
        if (h[i].iBirthDate != 0)
        {
            births.push_back(h[i].iBirthDate);
        }
    }
    // Sorting makes the comparison independent of which header each game was given.
    std::sort(births.begin(), births.end());
    EXPECT_EQ(births, (std::vector<int>{1, 2, 3})) << "no game overwrote another";
}

TEST_F(UserTest, EmptyProfileNamesNoPitch)
{
    Load(StatsTest_UserFile({{1, "ANN"}}));
    // For text keys the integer returned is the address of a string, hence the cast.
    EXPECT_STREQ(reinterpret_cast<const char*>(
                     User_GetIntFieldByKey(User_GetUserByInx(1), Stats_kUser_FavoritePitch)),
                 "?");
    EXPECT_STREQ(reinterpret_cast<const char*>(
                     User_GetIntFieldByKey(User_GetUserByInx(1), Stats_kUser_WorstLocation)),
                 "?");
    // With no at-bats the average reads 0.
    EXPECT_EQ(User_GetIntFieldByKey(User_GetUserByInx(1), Stats_kUser_Avg_Key), 0);
}

TEST_F(UserTest, ChallengeRecordTakesSacrificesOnce)
{
    Load(StatsTest_UserFile({{1, "ANN"}, {2, "BEA"}}));
    // The challenge game type stays set while the game is played and applied, and is put back
    // before the results are checked.
    Preg_ShellGameSettings.nGameType = Preg_KSC_GameType;
    // The visitors' first batter triples and scores on the next one's caught fly, then two
    // strikeouts end the half. The home side strikes out three times, so the visitors win 1-0
    // without allowing a hit.
    const std::string text =
        "@length 1\ninning 0 1\n"
        "play 0 2\npitch 0 12\nswing 1 0\nhit 1 7\nland 0 0\ntouchBase 2 1\ntouchBase 2 "
        "2\ntouchBase 2 3\nendOfPlay 0 0\n"
        "play 0 3\npitch 0 12\nswing 1 0\nhit 3 8\ncatch 8 0\ngotOut 3 0\ntouchBase 2 4\nendOfPlay "
        "0 0\n"
        "play 0 4\npitch 0 12\nswing 1 0\nstrike 0 0\ngotOut 4 3\nendOfPlay 0 0\n"
        "play 0 5\npitch 0 12\nswing 1 0\nstrike 0 0\ngotOut 5 3\nendOfPlay 0 0\nendOfInning 0 0\n"
        "inning 1 1\n"
        "play 1 2\npitch 0 12\nswing 1 0\nstrike 0 0\ngotOut 2 3\nendOfPlay 0 0\n"
        "play 1 3\npitch 0 12\nswing 1 0\nstrike 0 0\ngotOut 3 3\nendOfPlay 0 0\n"
        "play 1 4\npitch 0 12\nswing 1 0\nstrike 0 0\ngotOut 4 3\nendOfPlay 0 0\nendOfInning 0 "
        "0\nendOfGame 0 0\n";
    GStatsScript_tScript s;
    std::string err;
    ASSERT_TRUE(GStatsScript_Parse(text, &s, &err)) << err;
    ASSERT_TRUE(GStatsScript_Play(s));
    GStats_ApplyGameStatsToUsers(1, 2);
    Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
    const User_tDBFormKSC* a = User_KSC_GetUserByInx(1);
    // One sacrifice among four batters leaves three at-bats, so the on-base figure below divides
    // by 3 + 1; counting it twice would make that 1 / 5.
    EXPECT_EQ(a->s16STAT_SAC, 1);
    EXPECT_EQ(a->s16PSTAT_W, 1);
    EXPECT_EQ(a->s16STAT_H, 1);
    EXPECT_EQ(a->s16STAT_3B, 1);
    EXPECT_EQ(a->s16STAT_R, 1);
    EXPECT_EQ(a->s16PSTAT_SHO, 1);
    EXPECT_EQ(a->s16PSTAT_NH, 1);
    EXPECT_EQ(a->s16PSTAT_SO, 3);
    EXPECT_EQ(a->s16PSTAT_IP, 1);
    EXPECT_EQ(a->best_STAT_H.iStat, 1);
    EXPECT_EQ(User_KSC_GetUserByInx(2)->s16PSTAT_L, 1);
    EXPECT_EQ(User_GetIntFieldByKey(User_GetUserByInx(1), Stats_kUser_KSC_SAC), 1);
    // Challenge on-base: (H + BB + HBP) / (AB + BB + HBP + SAC) = 1 / 4.
    EXPECT_EQ(User_GetIntFieldByKey(User_GetUserByInx(1), Stats_kUser_KSC_OBP_Key), 250);
}

TEST_F(UserTest, NextUserByCriteria)
{
    // The slots cover the three kinds the criteria tell apart: named users, an empty slot and
    // index 0.
    Load(StatsTest_UserFile({{1, "ANN"}, {USER_INDEX_EMPTY, ""}, {3, "CAL"}, {0, "USER"}}));
    struct
    {
        Stats_tAccessKey eKey;
        // For Stats_kUserActive, 3 is not 1 and 2 combined: it adds index 0 to the named users but
        // still leaves out the empty slot.
        uint32_t nValue;
        std::vector<std::string> names;
    } const aCases[] = {
        {Stats_kUserActive, 1, {""}},
        {Stats_kUserActive, 2, {"ANN", "CAL"}},
        {Stats_kUserActive, 3, {"ANN", "CAL", "USER"}},
        {Stats_kUser_W_Key, 1, {"ANN", "", "CAL", "USER"}},  // other keys match everything
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nValue);
        // The list of criteria ends at the entry with Stats_kNull_Key.
        const Stats_tAccessInfo criteria[2] = {{c.eKey, c.nValue}, {Stats_kNull_Key, 0}};
        std::vector<std::string> got;
        // Null starts the search, and passing back the last result continues after it.
        for (User_tDBForm** pp = User_GetNextUser(nullptr, criteria, 0); pp;
             pp = User_GetNextUser(pp, criteria, 0))
        {
            got.push_back((*pp)->aGEN_NAME);
        }
        EXPECT_EQ(got, c.names);
    }
    // Skipping matches, and the human-user list of the screens.
    User_tDBForm** pp = User_GetNextUser(nullptr, SearchCriteria_HumanUserCriteria, 1);
    // Skipping one match passes ANN and gives CAL; skipping two runs out of users and gives null.
    ASSERT_NE(pp, nullptr);
    EXPECT_STREQ((*pp)->aGEN_NAME, "CAL");
    EXPECT_EQ(User_GetNextUser(nullptr, SearchCriteria_HumanUserCriteria, 2), nullptr);
    EXPECT_EQ(User_GetNextUser(nullptr, nullptr, 0), nullptr);
}

TEST_F(UserTest, NameEntryRefusesANameInUse)
{
    Load(StatsTest_UserFile({{1, "ANN"}, {2, "BEA"}, {USER_INDEX_EMPTY, "OLD"}}));
    User_SetCurrentUser(2);
    struct
    {
        const char* pszName;
        int iAccepted;
    } const aCases[] = {
        {"ANN", 0},  // another user's
        {"BEA", 1},  // the current user's own
        {"OLD", 1},  // an empty slot's leftover
        {"ANNE", 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The dialog and the dirty flag are cleared before each name, so a refusal cannot be
        // mistaken for the state an earlier case left.
        dialog_RudelyKill(0);
        User_SetDirty(0);
        EXPECT_EQ(User_ValidationCallback(c.pszName), c.iAccepted);
        EXPECT_EQ(User_IsDirty(), c.iAccepted);
        // A refused name leaves a dialog open and the user clean; an accepted one does the
        // opposite.
        EXPECT_EQ(1 - dialog_IsDialogClosed(), 1 - c.iAccepted);
    }
    // The last case above was accepted, so a refusal is needed again to have a dialog to look at.
    User_ValidationCallback("ANN");
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_Season_Custom_Dialog);
    EXPECT_STREQ(dialog_GetText(), "That name already exists.  Please enter another.");
    EXPECT_TRUE(dialog_IsCloseButton(dmvsym_AButton));
    EXPECT_TRUE(dialog_IsCloseButton(dmvsym_SButton));
    dialog_RudelyKill(0);
}

TEST_F(UserTest, ChallengeSetUpAndCodeTexts)
{
    Preg_CopyDefaultToCurr();
    Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
    Preg_ShellGameSettings.iWind = 0;
    // A length other than 9 shows that the challenge set-up really overwrites it.
    Preg_ShellGameSettings.iGameLength = 5;
    User_KSCSetSettings();
    EXPECT_TRUE(User_IsChallengeGame());
    EXPECT_EQ(Preg_ShellGameSettings.iGameLength, 9);
    EXPECT_EQ(Preg_ShellGameSettings.GameOptions.iThrowStrikes, 40);
    for (const Game_tUserOptions& u : Preg_ShellGameSettings.GameOptions.auseroptions)
    {
        EXPECT_EQ(u.eDifficulty, 2);
        EXPECT_EQ(u.boolFieldLock, 1);
        EXPECT_EQ(u.boolVisibleStrikeZone, 0);
    }
    Preg_CopyDefaultToCurr();
    Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;

    Load(StatsTest_UserFile({{1, "ANN"}}));
    User_tDBForm* u = User_GetUserByInx(1);
    User_tDBFormKSC* k = User_KSC_GetUserByInx(1);
    auto text = [&](int key)
    { return std::string(reinterpret_cast<const char*>(User_GetIntFieldByKey(u, key))); };
    // Wins and losses both count as completed games: 3 + 1 is one short of the five needed, and
    // the second loss reaches it.
    k->s16PSTAT_W = 3;
    k->s16PSTAT_L = 1;
    EXPECT_EQ(text(Stats_kUser_KSC_AverageCode_Key), "You must complete 5 games to get a code!");
    k->s16PSTAT_L = 2;
    EXPECT_NE(text(Stats_kUser_KSC_AverageCode_Key), "You must complete 5 games to get a code!");
    EXPECT_EQ(text(Stats_kUser_KSC_BestCode_HR_Key), "");  // no best game yet
    User_KSC_UpdateBest(&k->best_STAT_SB, 4, 1, 2);
    EXPECT_EQ(User_GetIntFieldByKey(u, Stats_kUser_KSC_BestValue_SB_Key), 4);
}

TEST_F(UserTest, ChallengeDifficultyFollowsTheTeamRatings)
{
    struct
    {
        // The points are 50 plus the opponent's rating minus one's own, held to 0..100: 40 against
        // 55 gives 65, 20 against 90 would give 120 and is cut to 100, and 70 against 20 lands
        // exactly on 0.
        int iOwn, iOpponent, iPoints;
    } const aCases[] = {{0, 0, 50},  {40, 55, 65}, {20, 90, 100}, {90, 20, 0},
                        {70, 20, 0}, {60, 10, 0},  {10, 60, 100}};
    for (const auto& c : aCases)
    {
        EXPECT_EQ(GStats_KSCDifficulty(c.iOwn, c.iOpponent), c.iPoints)
            << c.iOwn << " vs " << c.iOpponent;
    }

    // A strong home starter makes the game harder for the visitors' user and easier for the home one.
    Load(StatsTest_UserFile({{1, "ANN"}, {2, "BEA"}}));
    Preg_ShellGameSettings.nGameType = Preg_KSC_GameType;
    GStatsScript_tScript s;
    std::string err;
    ASSERT_TRUE(GStatsScript_Parse(
        "@length 1\ninning 0 1\nplay 0 2\npitch 0 1\nswing 1 0\nstrike 0 0\ngotOut 2 3\n"
        "endOfPlay 0 0\nendOfInning 0 0\nendOfGame 0 0\n",
        &s, &err))
        << err;
    // The game is run in separate steps here because the starter's ratings have to be changed
    // after the players are set up and before the lineups are taken.
    ASSERT_TRUE(GStatsScript_SetUpGame(s));
    // The home side's players follow the visitors' GSTATSSCRIPT_PER_SIDE entries, so this index is
    // the first of them.
    Stats_tDBForm* homeStarter = Stats_GetPlayerByIndex(GSTATSSCRIPT_PER_SIDE);
    homeStarter->s8PITCH_AGAINST_LHB = 80;
    homeStarter->s8PITCH_AGAINST_RHB = 80;
    Event_Init();
    GStats_SetLineups();
    GStatsScript_Run(s, 0, s.aEvents.size());
    const int iVisit = GStats_GetKSCTeamRating(GEvt_VisitTeam);
    const int iHome = GStats_GetKSCTeamRating(GEvt_HomeTeam);
    EXPECT_GE(iHome - iVisit, 28);  // 0.35 x 80 from the starter alone
    GStats_ApplyGameStatsToUsers(1, 2);
    Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
    // A rating gap of 28 would give the visitors' user 78 and the home user 22. As the home side
    // is rated higher, one bound is enough for each.
    EXPECT_EQ(User_KSC_GetUserByInx(1)->s16STAT_DIFFICULTY, std::min(100, 50 + iHome - iVisit));
    EXPECT_EQ(User_KSC_GetUserByInx(2)->s16STAT_DIFFICULTY, std::max(0, 50 - iHome + iVisit));
}
}  // namespace
