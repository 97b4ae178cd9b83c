// Reading values by key, the criteria matcher and the criteria-list helpers.

#include "tests/stats/StatsFixture.h"

namespace
{
// The reader widens each value according to the type in its key's row, so negative bytes and
// halfwords must stay negative.
TEST_F(StatsTest, IntReadsFollowTheFieldType)
{
    Stats_tDBForm p = MakePlayer(1234, 3, 5, "Kel Torby");
    p.s8GEN_AGE = -3;      // s8: sign-extended
    // 0xC1 must come back as -63, not as 193.
    p.cGEN_BATS = 0xC1;    // character: read as s8
    p.s16GEN_WEIGHT = -2;  // s16: sign-extended
    p.s8STAT_H_RISP = 7;
    // A two-byte read at key 191's field would pick this byte up as well and, on a little-endian
    // machine, answer 7 + 100 * 256 = 25607 instead of 7.
    p.s8STAT_H_LOADED = 100;  // the byte after key 191's field
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_ID_Key), 1234);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_Age_Key), -3);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_BATS_Key), static_cast<int8_t>(0xC1));
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_Weight_Key), -2);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_H_RISP_Key), 7);
    // Text keys answer the address of the characters inside the record, so the returned integer
    // has to hold a pointer, and it is good only as long as the record lives.
    EXPECT_EQ(reinterpret_cast<const char*>(Stats_GetIntFieldByKey(&p, Stats_kPlayer_FullName_Key)),
              p.aGEN_NAME);
    EXPECT_EQ(reinterpret_cast<const char*>(Stats_GetIntFieldByKey(&p, Stats_kPlayer_Name_Key)),
              p.aGEN_INITIAL_);
}

TEST_F(StatsTest, AccessorsRecordTheKeyTheyServe)
{
    Stats_tDBForm p = MakePlayer(1, 0, 2);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kPlayer_DefAbility_Pitcher), 100);
    // The last key is shared state outside the record: the next read replaces it, even when that
    // read answers 0.
    EXPECT_EQ(Stats_GetLastAccessKey(), Stats_kPlayer_DefAbility_Pitcher);
    EXPECT_EQ(Stats_GetIntFieldByKey(&p, Stats_kDrawRank_Key), 0);
    EXPECT_EQ(Stats_GetLastAccessKey(), Stats_kDrawRank_Key);
}

TEST_F(StatsTest, KeysWithoutAnIntegerOrFloatValueAnswerZero)
{
    Stats_tDBForm p = MakePlayer(1, 0, 2);
    // Outside the player table, rows without a player value, and the wrong reader for the type.
    for (int iKey : {-1, 278, 377, 378, 40000, int(Stats_kNull_Key), int(Stats_kTeam_Abbrv_Key),
                     int(Stats_kGameOver500_Key), int(Stats_kPitcher_ERA_Key)})
    {
        // The ERA key does have a value, but a float one, so the integer reader answers 0 rather
        // than converting it.
        EXPECT_EQ(Stats_GetIntFieldByKey(&p, iKey), 0) << iKey;
    }
    // The reverse holds for the float reader: ID and full name are integer keys and are not
    // converted to float.
    for (int iKey : {-1, 278, int(Stats_kPlayer_ID_Key), int(Stats_kPlayer_FullName_Key),
                     int(Stats_kGameOver500_Key)})
    {
        EXPECT_EQ(Stats_GetFloatFieldByKey(&p, iKey), 0.0f) << iKey;
    }
    EXPECT_EQ(Stats_FieldIsAnInt(Stats_kPlayer_ID_Key), 1);
    // A name counts as an integer key because the integer reader delivers its address. Rows
    // without a player value count as neither kind, so a 0 here does not prove that a key is a
    // float.
    EXPECT_EQ(Stats_FieldIsAnInt(Stats_kPlayer_FullName_Key), 1);
    EXPECT_EQ(Stats_FieldIsAnInt(Stats_kPitcher_ERA_Key), 0);
    EXPECT_EQ(Stats_FieldIsAnInt(Stats_kWinPercent_Key), 0);
    EXPECT_EQ(Stats_FieldIsAnInt(Stats_kUserName_Key), 0);
}

// The kind of a row decides which of its members mean anything, and each kind is checked for the
// members its readers depend on.
TEST_F(StatsTest, AccessTableRowsAreTaggedFieldsOrAccessors)
{
    int nFields = 0;
    for (int iKey = 0; iKey < STATS_PLAYER_KEY_CNT; ++iKey)
    {
        const Stats_tAccessRow* pRow = Stats_GetAccessRow(iKey);
        ASSERT_NE(pRow, nullptr);
        switch (pRow->eKind)
        {
        case STATS_ACCESS_FIELD:
            ++nFields;
            // The field has to start inside the 392-byte record. No field row is a float; float
            // values come from accessor functions only.
            EXPECT_LT(pRow->nOffset, 392) << iKey;
            EXPECT_NE(pRow->nType, STATS_FT_F32) << iKey;
            break;
        case STATS_ACCESS_INT:
            EXPECT_NE(pRow->pfnInt, nullptr) << iKey;
            EXPECT_NE(pRow->nType, STATS_FT_F32) << iKey;
            break;
        case STATS_ACCESS_FLOAT:
            EXPECT_NE(pRow->pfnFloat, nullptr) << iKey;
            EXPECT_EQ(pRow->nType, STATS_FT_F32) << iKey;
            break;
        case STATS_ACCESS_NONE: EXPECT_EQ(pRow->pfnCompare, nullptr) << iKey; break;
        }
    }
    // Pins how many keys read a field directly. Adding such a row, or turning one into an
    // accessor, means changing this number.
    EXPECT_EQ(nFields, 80);
    EXPECT_EQ(Stats_GetAccessRow(278), nullptr);
    // Ties the table to the record layout, so that moving the field without its row is noticed.
    EXPECT_EQ(Stats_GetAccessRow(Stats_kPlayer_HR_Key)->nOffset,
              offsetof(Stats_tDBForm, s8STAT_HR));
    EXPECT_EQ(Stats_GetAccessRow(Stats_kPlayer_Fielding_OPP_Key)->eKind, STATS_ACCESS_INT);
}

// One criterion against one record.
struct CritCase
{
    const char* pszWhat;
    // Applied to a fresh major leaguer with ID 77, club 3 and position 2; it changes just what the
    // case is about.
    void (*pfnSetUp)(Stats_tDBForm&);
    Stats_tAccessKey nKey;
    uint32_t nValue;
    int iExpected;
};

// Leaves the record as it is, since MakePlayer already sets the major league designation.
void _Major(Stats_tDBForm&) {}
// The designation stays 1, so the time left on the DL alone must keep him out of the majors.
void _OnDL(Stats_tDBForm& p)
{
    p.s8GEN_TIME_LEFT_ON_DL = 4;
}
void _Minor(Stats_tDBForm& p)
{
    p.s8GEN_LEAGUE_DESIGNATION = 0;
}
void _MinorOnDL(Stats_tDBForm& p)
{
    p.s8GEN_LEAGUE_DESIGNATION = 0;
    p.s8GEN_TIME_LEFT_ON_DL = 2;
}
// Negative club indices mark players without a club: -1 a free agent, -2 a created player.
void _FreeAgent(Stats_tDBForm& p)
{
    p.s8GEN_TEAMINX = -1;
}
void _Created(Stats_tDBForm& p)
{
    p.s8GEN_TEAMINX = -2;
}
// Index 30 is the All-Star entry, which the league criterion must not take for a club.
void _AllStar(Stats_tDBForm& p)
{
    p.s8GEN_TEAMINX = 30;
}
void _ClubA(Stats_tDBForm& p)
{
    p.s8GEN_TEAMINX = 20;
}  // a club of the 'A' league
void _LeftField(Stats_tDBForm& p)
{
    p.s8GEN_POSITION = 7;
}
void _CentreField(Stats_tDBForm& p)
{
    p.s8GEN_POSITION = 8;
}
void _RightField(Stats_tDBForm& p)
{
    p.s8GEN_POSITION = 9;
}
void _FirstBase(Stats_tDBForm& p)
{
    p.s8GEN_POSITION = 3;
}
void _DH(Stats_tDBForm& p)
{
    p.s8GEN_POSITION = 10;
}
void _Starter(Stats_tDBForm& p)
{
    p.s8GEN_POSITION = 1;
    p.cPITCH_ROLE = 'S';
    p.cPITCH_SUGGESTED_ROLE = 'S';
}
void _Closer(Stats_tDBForm& p)
{
    p.s8GEN_POSITION = 1;
    p.cPITCH_ROLE = 'C';
    p.cPITCH_SUGGESTED_ROLE = 'C';
}
// The actual and the suggested role differ here: 'U' is what the pitcher criterion matches as
// value 2.
void _Setup(Stats_tDBForm& p)
{
    p.s8GEN_POSITION = 1;
    p.cPITCH_ROLE = 'U';
    p.cPITCH_SUGGESTED_ROLE = 'R';
}
void _Injured(Stats_tDBForm& p)
{
    p.s8GEN_TIME_INJURED = 5;
}
void _Old(Stats_tDBForm& p)
{
    p.s8GEN_AGE = 33;
}
// Compared as unsigned, -1 becomes 4294967295 and so passes as older than 30.
void _NegativeAge(Stats_tDBForm& p)
{
    p.s8GEN_AGE = -1;
}
// Both values sit exactly on the limits used in the table, which shows that the limits are
// inclusive: 900 passes a minimum of 900 and fails 901, a length of 2 passes a maximum of 2 and
// fails 1.
void _Rich(Stats_tDBForm& p)
{
    p.s16GEN_SALARY = 900;
    p.s8GEN_CONTRACT_LENGTH = 2;
}
void _HomeSide(Stats_tDBForm& p)
{
    p.s8GEN_SIDE_IN_GAME = 1;
}
// A batting slot in one line-up and a fielding position in another: the first line-up byte is not
// the one the position criterion reads, so a mix-up of the two would show.
void _InLineup(Stats_tDBForm& p)
{
    p.s8HITTING_LINEUP_VS_RHP_DH = 4;
    p.s8STARTING_POSITION_LHP_DH = 6;
}
// A pitcher by position who still qualifies for hitter statistics, because he has at-bats.
void _Batted(Stats_tDBForm& p)
{
    p.s8GEN_POSITION = 1;
    p.s16STAT_AB = 3;
}
// Innings pitched let a minor leaguer through the pitcher statistics criterion, which turns away
// the minor leaguer without them.
void _MinorPitcherWithInnings(Stats_tDBForm& p)
{
    p.s8GEN_POSITION = 1;
    p.s8GEN_LEAGUE_DESIGNATION = 0;
    p.s16PSTAT_IP_ = 2;
}

// What a value means depends on its key. Club, ID and position want equality, age wants strictly
// more, salary is a minimum and contract length a maximum. For the major/minor key 0 is a major
// and 1 a minor leaguer, both off the DL, 2 is anyone on it, and other values pass. For the league
// key 0 is 'N', 1 is 'A' and 2 any real club. For the pitcher key 0 is any pitcher, 1 the starter,
// 2 the set-up man and 3 the closer. Keys that do not concern players count as passed.
const CritCase _aCritCases[] = {
    {"team equal", _Major, Stats_kPlayer_Team_Key, 3, 1},
    {"team differs", _Major, Stats_kPlayer_Team_Key, 4, 0},
    {"team -1 is signed", _FreeAgent, Stats_kPlayer_Team_Key, uint32_t(-1), 1},
    {"side from the low byte", _HomeSide, Stats_kPlayer_Side_Key, 0x301, 1},
    {"side differs", _HomeSide, Stats_kPlayer_Side_Key, 0, 0},
    {"ID", _Major, Stats_kPlayer_ID_Key, 77, 1},
    {"major", _Major, Stats_kPlayer_MajorMinor_Key, 0, 1},
    {"major on the DL is no major", _OnDL, Stats_kPlayer_MajorMinor_Key, 0, 0},
    {"DL accepts him", _OnDL, Stats_kPlayer_MajorMinor_Key, 2, 1},
    {"DL rejects the healthy", _Major, Stats_kPlayer_MajorMinor_Key, 2, 0},
    {"minor", _Minor, Stats_kPlayer_MajorMinor_Key, 1, 1},
    {"minor on the DL", _MinorOnDL, Stats_kPlayer_MajorMinor_Key, 1, 0},
    {"major is no minor", _Major, Stats_kPlayer_MajorMinor_Key, 1, 0},
    {"other designation values pass", _OnDL, Stats_kPlayer_MajorMinor_Key, 7, 1},
    {"league 2 takes a club", _Major, Stats_kLeague_Key, 2, 1},
    {"league 2 rejects free agents", _FreeAgent, Stats_kLeague_Key, 2, 0},
    {"league 2 rejects created players", _Created, Stats_kLeague_Key, 2, 0},
    {"league 2 rejects the All-Stars", _AllStar, Stats_kLeague_Key, 2, 0},
    {"league 0 is N", _Major, Stats_kLeague_Key, 0, 1},
    {"league 1 is not N", _Major, Stats_kLeague_Key, 1, 0},
    {"league 1 takes an A club", _ClubA, Stats_kLeague_Key, 1, 1},
    {"All-Star 8 takes LF", _LeftField, Stats_kPlayer_AllStarPos_Key, 8, 1},
    {"All-Star 8 takes CF", _CentreField, Stats_kPlayer_AllStarPos_Key, 8, 1},
    {"All-Star 8 takes RF", _RightField, Stats_kPlayer_AllStarPos_Key, 8, 1},
    {"All-Star 8 rejects 1B", _FirstBase, Stats_kPlayer_AllStarPos_Key, 8, 0},
    {"All-Star 3 takes 1B", _FirstBase, Stats_kPlayer_AllStarPos_Key, 3, 1},
    {"All-Star 3 rejects LF", _LeftField, Stats_kPlayer_AllStarPos_Key, 3, 0},
    {"All-Star 10 takes DH", _DH, Stats_kPlayer_AllStarPos_Key, 10, 1},
    {"position", _FirstBase, Stats_kPlayer_Pos_Key, 3, 1},
    {"not position", _FirstBase, Stats_kPlayer_NotPos_Key, 3, 0},
    {"mask bit of the position", _FirstBase, Stats_kPlayer_PosByMask_Key, 1u << 3, 1},
    {"mask without it", _FirstBase, Stats_kPlayer_PosByMask_Key, (1u << 2) | (1u << 4), 0},
    {"pitcher 0 any", _Setup, Stats_kPlayer_Pitcher_Key, 0, 1},
    {"pitcher 0 no fielder", _Major, Stats_kPlayer_Pitcher_Key, 0, 0},
    {"pitcher 1 starter", _Starter, Stats_kPlayer_Pitcher_Key, 1, 1},
    {"pitcher 3 closer", _Closer, Stats_kPlayer_Pitcher_Key, 3, 1},
    {"pitcher 2 setup", _Setup, Stats_kPlayer_Pitcher_Key, 2, 1},
    {"pitcher 2 not closer", _Closer, Stats_kPlayer_Pitcher_Key, 2, 0},
    {"suggested 2 takes a closer", _Closer, Stats_kPlayer_SuggestedPitchRole_Key, 2, 1},
    {"suggested2 2 rejects a closer", _Closer, Stats_kPlayer_SuggestedPitchRole_Key2, 2, 0},
    {"suggested 9 passes", _Closer, Stats_kPlayer_SuggestedPitchRole_Key, 9, 1},
    {"healthy", _Major, Stats_kPlayerInjury_Key, 0, 1},
    {"injured is not healthy", _Injured, Stats_kPlayerInjury_Key, 0, 0},
    {"injured", _Injured, Stats_kPlayerInjury_Key, 1, 1},
    {"on the DL counts as injured", _OnDL, Stats_kPlayerInjury_Key, 1, 1},
    {"age greater", _Old, Stats_kPlayer_Age_Key, 30, 1},
    {"age not greater", _Old, Stats_kPlayer_Age_Key, 33, 0},
    {"age compared unsigned", _NegativeAge, Stats_kPlayer_Age_Key, 30, 1},
    {"contract at most", _Rich, Stats_kPlayer_Contract_Key, 2, 1},
    {"contract longer", _Rich, Stats_kPlayer_Contract_Key, 1, 0},
    {"salary at least", _Rich, Stats_kPlayer_MinSalary_Key, 900, 1},
    {"salary below", _Rich, Stats_kPlayer_MinSalary_Key, 901, 0},
    {"starting roster", _InLineup, Stats_kPlayer_StartingRoster_Key, 0, 1},
    {"not on the starting roster", _Major, Stats_kPlayer_StartingRoster_Key, 0, 0},
    {"line-up position byte", _InLineup, Stats_kPlayer_LHP_DH_Key, 6, 1},
    {"hitter stats of a major fielder", _Major, Stats_kHitterStats_Key, 0, 1},
    {"hitter stats of a pitcher who batted", _Batted, Stats_kHitterStats_Key, 0, 1},
    {"no hitter stats for a major pitcher", _Starter, Stats_kHitterStats_Key, 0, 0},
    {"pitcher stats of a minor with innings", _MinorPitcherWithInnings, Stats_kPitcherStats_Key, 0,
     1},
    {"no pitcher stats for a minor without", _Minor, Stats_kPitcherStats_Key, 0, 0},
    {"all", _FreeAgent, Stats_kAll_Key, 0, 1},
    {"not in a line-up", _Major, Stats_kIsNotInLineup_Key, 1, 1},
    {"not in the game", _Major, Stats_kIsNotInGame_key, 1, 1},
    {"user keys are skipped", _Major, Stats_kUserActive, 2, 1},
    {"coach keys are skipped", _Major, Stats_kCoachTeamInx_Key, uint32_t(-1), 1},
};

TEST_F(StatsTest, EachCriterionPassesExactlyWhenItsRuleHolds)
{
    LoadSampleLeague();  // team records for the league criterion: club 3 is 'N', club 20 'A'
    for (const CritCase& c : _aCritCases)
    {
        // Built anew for each case, so no change carries over into the next one.
        Stats_tDBForm p = MakePlayer(77, 3, 2);
        c.pfnSetUp(p);
        // The empty second entry is the terminator; the matcher has no length to go by.
        const Stats_tAccessInfo list[2] = {{c.nKey, c.nValue}, {}};
        EXPECT_EQ(Stats_PlayerMatchesCriteria(&p, list), c.iExpected) << c.pszWhat;
    }
}

// The fixture leaves the team records null. Value 2 needs just the player's club index, here 3,
// and still passes; value 0 has to look up the club's league and fails.
TEST_F(StatsTest, LeagueCriterionWithoutTeamRecordsOnlyTakesAnyLeague)
{
    Stats_tDBForm p = MakePlayer(1, 3, 2);
    const Stats_tAccessInfo any[2] = {{Stats_kLeague_Key, 2}, {}};
    const Stats_tAccessInfo n[2] = {{Stats_kLeague_Key, 0}, {}};
    EXPECT_EQ(Stats_PlayerMatchesCriteria(&p, any), 1);
    EXPECT_EQ(Stats_PlayerMatchesCriteria(&p, n), 0);
}

// Criteria are joined by "and" and tested front to back, but a bullpen key returns its own answer
// at once, so whatever stands behind it has no effect. Such a key belongs last in a list.
TEST_F(StatsTest, ListsAreTestedInOrderAndBullpenKeysDecideTheMatch)
{
    Stats_tDBForm p = MakePlayer(1, 3, 1);
    // The bullpen criterion ends the test: the failing team criterion after it is never read.
    const Stats_tAccessInfo notInPen[3] = {
        {Stats_kIsNotInBullpen, 0}, {Stats_kPlayer_Team_Key, 9}, {}};
    EXPECT_EQ(Stats_PlayerMatchesCriteria(&p, notInPen), 1);
    // He is in no bullpen, so the answer is 0 although the club criterion behind it would have
    // matched.
    const Stats_tAccessInfo inPen[3] = {{Stats_kIsInBullpen, 0}, {Stats_kPlayer_Team_Key, 3}, {}};
    EXPECT_EQ(Stats_PlayerMatchesCriteria(&p, inPen), 0);
    // Before it, a failing criterion still fails the list.
    const Stats_tAccessInfo teamFirst[3] = {
        {Stats_kPlayer_Team_Key, 9}, {Stats_kIsNotInBullpen, 0}, {}};
    EXPECT_EQ(Stats_PlayerMatchesCriteria(&p, teamFirst), 0);
    // An empty list, with the terminator in its first entry, matches everyone.
    EXPECT_EQ(Stats_PlayerMatchesCriteria(&p, SearchCriteria_AllSearchCriteria), 1);
    EXPECT_EQ(Stats_PlayerMatchesCriteria(&p, SearchCriteria_Single), 1);
}

TEST_F(StatsTest, CriteriaListHelpers)
{
    // The same key appears twice on purpose, to show which entry the helpers pick.
    Stats_tAccessInfo list[5] = {{Stats_kPlayer_Team_Key, 0},
                                 {Stats_kPlayer_MajorMinor_Key, 0},
                                 {Stats_kPlayer_NotPos_Key, 1},
                                 {Stats_kPlayer_NotPos_Key, 2},
                                 {}};
    Stats_SetAccessValueByKey(list, Stats_kPlayer_NotPos_Key, 8);
    EXPECT_EQ(list[2].nValue, 8u);  // the first entry with the key
    EXPECT_EQ(list[3].nValue, 2u);
    EXPECT_EQ(Stats_GetAccessRecordByKey(list, Stats_kPlayer_MajorMinor_Key), &list[1]);

    // A key that is not in the list, or a null list, must leave every entry untouched; the byte
    // copy proves it.
    Stats_tAccessInfo before[5];
    std::memcpy(before, list, sizeof(list));
    Stats_SetAccessValueByKey(list, Stats_kLeague_Key, 5);
    Stats_SetAccessValueByKey(nullptr, Stats_kLeague_Key, 5);
    EXPECT_EQ(0, std::memcmp(before, list, sizeof(list)));
    EXPECT_EQ(Stats_GetAccessRecordByKey(list, Stats_kLeague_Key), nullptr);
    EXPECT_EQ(Stats_GetAccessRecordByKey(nullptr, Stats_kPlayer_Team_Key), nullptr);

    Stats_tAccessInfo copy[6];
    // The fill pattern makes any stray write visible.
    std::memset(copy, 0xEE, sizeof(copy));
    // The capacity is counted in entries and includes the terminator: this list takes five, so it
    // fits in 6 and exactly in 5, but not in 4.
    EXPECT_TRUE(Stats_CopyAccessInfo(copy, 6, list));
    EXPECT_EQ(0, std::memcmp(copy, list, sizeof(list)));
    EXPECT_EQ(copy[5].nValue, 0xEEEEEEEEu);  // nothing past the terminator
    // A list that does not fit with its terminator is refused, the target left empty.
    std::memset(copy, 0xEE, sizeof(copy));
    // A refusal writes the terminator into entry 0 and copies nothing, so the target reads as an
    // empty list, which matches every player. Callers have to look at the result.
    EXPECT_FALSE(Stats_CopyAccessInfo(copy, 4, list));
    EXPECT_EQ(copy[0].nType, Stats_kNull_Key);
    EXPECT_EQ(copy[1].nValue, 0xEEEEEEEEu);
    EXPECT_TRUE(Stats_CopyAccessInfo(copy, 5, list));
}

// Code that changes a list by key or by index relies on the places checked here.
TEST_F(StatsTest, NamedListsHoldTheirInitialCriteria)
{
    // Setting this key by name reaches the first of the two entries only, so entry 4 can be
    // changed while entry 5 goes on excluding position 2.
    EXPECT_EQ(SearchCriteria_BattingSubs[4].nType, Stats_kPlayer_NotPos_Key);
    EXPECT_EQ(SearchCriteria_BattingSubs[5].nType, Stats_kPlayer_NotPos_Key);
    EXPECT_EQ(SearchCriteria_BattingSubs[5].nValue, 2u);
    EXPECT_EQ(SearchCriteria_BattingSubs[6].nType, Stats_kNull_Key);
    EXPECT_EQ(SearchCriteria_HealthyRelievers[2].nType, Stats_kPlayer_Pitcher_Key);
    EXPECT_EQ(SearchCriteria_HealthyRelievers[2].nValue, 2u);
    // The club index of created players, stored unsigned; the match still works because the
    // criterion treats the club as signed.
    EXPECT_EQ(SearchCriteria_CreateAPlayers[0].nValue, uint32_t(-2));
    EXPECT_EQ(SearchCriteria_AllSearchCriteria[0].nType, Stats_kNull_Key);
}
}  // namespace
