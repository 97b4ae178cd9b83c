// The created-player pool and its rules over a small league: defaults of empty slots, delete,
// import, derived ratings, the drawn ratings in their order, and the style tables against the
// appearance rules' choices.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/ai/BattingAI.h"
#include "src/ai/PitchingAI.h"
#include "src/anim/Motion.h"
#include "src/core/main/Rand.h"
#include "src/shell/CreatePlayer.h"
#include "src/shell/RuleS.h"
#include "src/stats_screens/StDisp.h"
#include "tests/movie/SampleDialogs.h"
#include "src/stats/StatsAttributes.h"
#include "tests/stats/StatsFixture.h"

namespace
{

// Asks a dialog callback for its text as the dialog system would. The buffer starts empty, so a
// callback that writes nothing gives "" instead of leftover stack bytes.
std::string _Text(void (*pfCallback)(dmvSymbolType, dmvSymbolType, dialog_Messages, int, char*))
{
    char aText[DIALOG_TEXT_MAX] = "";
    pfCallback(dmvsym_Null, dmvsym_Null, Dialog_kMessage_NeedText, 0, aText);
    return aText;
}

// Plays the player's answer to a dialog: 1 is yes and 2 is no in these tests. No text buffer goes
// with this message, so a callback must not write text on exit.
void _Exit(void (*pfCallback)(dmvSymbolType, dmvSymbolType, dialog_Messages, int, char*),
           int iChoice)
{
    pfCallback(dmvsym_Null, dmvsym_Null, Dialog_kMessage_Exit, iChoice, nullptr);
}

// The tests share one global, _createPlayerGuru, with the code they exercise: it holds the current
// player, the working copy and the selected pitches. It is therefore cleared on both sides of each
// test.
class CreatePlayerTest : public StatsTest
{
public:
    void SetUp() override
    {
        StatsTest::SetUp();
        // A fixed seed makes draws repeat from run to run in the tests that set no script of their
        // own.
        Rand_srand(1);
        _createPlayerGuru = {};
    }

    void TearDown() override
    {
        // The script goes first, so nothing after it draws from values a test left over. The guru
        // is cleared next because its pCurrentPlayer may still point at a record local to the
        // finished test.
        Rand_SetScript(nullptr, 0);
        _createPlayerGuru = {};
        CreatePlayer_InitPlayerPool();
        StatsTest::TearDown();
    }

    // A few league players (ids 100..) and nFree free created-player records (club -2).
    void LoadLeague(int nFree, std::vector<Stats_tDBForm> aExtra = {})
    {
        std::vector<Stats_tDBForm> a;
        for (int i = 0; i < 6; ++i)
        {
            // Ids 100 to 105, clubs 0 and 1 in turn, positions 2 to 7.
            Stats_tDBForm p = MakePlayer(100 + i, i % 2, 2 + i);
            // Zones run from -2 to 3, different for each of the six, so a zone copied into a new
            // player tells which league player it came from.
            p.s8HITTING_ZONE_00 = int8_t(i - 2);
            a.push_back(p);
        }
        for (int i = 0; i < nFree; ++i)
        {
            // The name differs from "New Player", so a pool slot that merely copied this record
            // would be noticed. The speed of 55 below is the same number the empty-slot test
            // expects as aggressiveness.
            Stats_tDBForm p = MakePlayer(200 + i, STATS_TEAM_CREATED, 2, "Template");
            p.cIS_BUILD_A_PLAYER_SLOT = 'Y';
            p.s8RUNNING_SPEED = 55;
            a.push_back(p);
        }
        a.insert(a.end(), aExtra.begin(), aExtra.end());
        // A failed ASSERT leaves only this helper, not the test that called it; the test then runs
        // on with the failure recorded.
        ASSERT_TRUE(Load(a));
        Stats_InitNormalizers();
    }

    // A created pitcher: fastball and the pitches of aSelected with control and movement.
    static Stats_tDBForm Pitcher(int iStamina)
    {
        // Position 1 is the pitcher. No pitch is selected here, not even the fastball: callers add
        // each one with SetPitch.
        Stats_tDBForm p = MakePlayer(1, STATS_TEAM_FREE_AGENT, 1);
        p.s8PITCH_STAMINA = int8_t(iStamina);
        p.s8PITCH_AGAINST_LHB = p.s8PITCH_AGAINST_RHB = 60;
        return p;
    }

    // _aPitchTypes has three entries per pitch, control first and movement second, so pitch 8 uses
    // entries 24 and 25; the third is left alone. The selection is stored in the shared guru and
    // not in the record, so it carries over to the next record unless it is cleared.
    static void SetPitch(Stats_tDBForm* p, int iPitch, int iControl, int iMovement)
    {
        *CreatePlayer_Field(p, _aPitchTypes[3 * iPitch].s16Field) = int8_t(iControl);
        *CreatePlayer_Field(p, _aPitchTypes[3 * iPitch + 1].s16Field) = int8_t(iMovement);
        _createPlayerGuru.aPitchesSelected[iPitch] = 1;
    }
};

TEST_F(CreatePlayerTest, EmptySlotsAreTheTemplateWithTheDefaultsOfANewPlayer)
{
    // Two free records, so the id check below can tell the first (200) from the second (201).
    LoadLeague(2);
    CreatePlayer_InitPlayerPool();
    for (int i = 0; i < CreatePlayer_kPoolCnt; ++i)
    {
        const Stats_tDBForm& s = CreatePlayer_GetPlayerPool()[i];
        EXPECT_STREQ(s.aGEN_NAME, "New Player");
        EXPECT_EQ(s.s8GEN_TEAMINX, STATS_TEAM_CREATED);
        EXPECT_EQ(s.cIS_BUILD_A_PLAYER_SLOT, 'Y');
        EXPECT_EQ(s.s16GENERAL_ID, 200);  // the first record of club -2
        EXPECT_EQ(s.s8GEN_POSITION, 2);
        EXPECT_EQ(s.s8GEN_AGE, 25);
        EXPECT_EQ(s.s8RUNNING_AGRESSIVENESS, 55);
        // Only the bounds are fixed, 70 to 84, so the test does not depend on the seed.
        EXPECT_GE(s.s8PITCH_STAMINA, 70);
        EXPECT_LE(s.s8PITCH_STAMINA, 84);
        EXPECT_EQ(s.s8GEN_HEALTH_RATING, 100);
        EXPECT_EQ(s.s16GEN_BACKUP_VS_RHP_DH, -1);
        // A speed of 0 is how a record says that it lacks the pitch.
        EXPECT_EQ(s.s8PITCH_SLIDER_SPEED, 0);
        EXPECT_EQ(s.s8STYLE_STANCE, 49);
    }
    // The pool has 25 slots, 0 to 24. An index on either side of that answers null, so callers
    // must check before using the slot.
    EXPECT_EQ(_GetBuildAPlayerSlot(24), &CreatePlayer_GetPlayerPool()[24]);
    EXPECT_EQ(_GetBuildAPlayerSlot(25), nullptr);
    EXPECT_EQ(_GetBuildAPlayerSlot(-1), nullptr);

    // Filling the pool leaves the generator and a seeded run's seeds where they were.
    psSetRandomSeedOverride(true, 31);
    Rand_srand(42);
    CreatePlayer_InitPlayerPool();
    // Taken after the pool was filled; the next run repeats the same seeds without filling it. If
    // filling used up a draw or a seed, the two runs would differ.
    const int iDraw = Rand_rand();
    const uint32_t uSeed = psGetRandomSeed();
    psSetRandomSeedOverride(true, 31);
    Rand_srand(42);
    EXPECT_EQ(Rand_rand(), iDraw);
    EXPECT_EQ(psGetRandomSeed(), uSeed);
    // The override is global and TearDown does not clear it, so it has to be switched off here for
    // later tests.
    psSetRandomSeedOverride(false, 0);

    // Without a league the slots are still empty created-player records.
    Stats_Reset();
    CreatePlayer_InitPlayerPool();
    EXPECT_EQ(CreatePlayer_GetPlayerPool()[3].s8GEN_TEAMINX, STATS_TEAM_CREATED);
    EXPECT_EQ(CreatePlayer_GetPlayerPool()[3].cIS_BUILD_A_PLAYER_SLOT, 'Y');
    EXPECT_STREQ(CreatePlayer_GetPlayerPool()[3].aGEN_NAME, "New Player");
}

TEST_F(CreatePlayerTest, DeletingMovesLaterSlotsUpAndEndsWithANewPlayer)
{
    LoadLeague(1);
    // Makes a full pool in which each slot can be told by its name. The free agent club marks a
    // slot as used; an empty one has the created club. Each part below refills the pool because a
    // deletion shifts it.
    auto fill = []
    {
        CreatePlayer_InitPlayerPool();
        for (int i = 0; i < CreatePlayer_kPoolCnt; ++i)
        {
            Stats_tDBForm& s = CreatePlayer_GetPlayerPool()[i];
            std::snprintf(s.aGEN_NAME, sizeof(s.aGEN_NAME), "Made %d", i);
            s.s8GEN_TEAMINX = STATS_TEAM_FREE_AGENT;
        }
    };
    EXPECT_EQ(_Text(_DeletePlayer_DialogCallback), "Do you want to delete this player?");

    // The last of a full pool: the 24 before it stay as they were.
    fill();
    // A copy by value, since the deletion works on the pool in place.
    std::vector<Stats_tDBForm> before(CreatePlayer_GetPlayerPool(),
                                      CreatePlayer_GetPlayerPool() + CreatePlayer_kPoolCnt);
    // The dialog's answer carries no slot number: the record to delete is the one pCurrentPlayer
    // points at.
    _createPlayerGuru.pCurrentPlayer = _GetBuildAPlayerSlot(24);
    _Exit(_DeletePlayer_DialogCallback, 2);  // no
    EXPECT_STREQ(CreatePlayer_GetPlayerPool()[24].aGEN_NAME, "Made 24");
    _Exit(_DeletePlayer_DialogCallback, 1);
    // Nothing lies after slot 24 to move up, so the other 24 records must match byte for byte; one
    // move too many would read past the pool's end.
    EXPECT_EQ(std::memcmp(CreatePlayer_GetPlayerPool(), before.data(), 24 * sizeof(Stats_tDBForm)),
              0);
    EXPECT_STREQ(CreatePlayer_GetPlayerPool()[24].aGEN_NAME, "New Player");
    EXPECT_EQ(CreatePlayer_GetPlayerPool()[24].s8GEN_TEAMINX, STATS_TEAM_CREATED);
    EXPECT_EQ(_createPlayerGuru.bCreatedAPlayer, 1);
    // After a deletion the current player must still be a usable slot and the working copy must
    // match it, or the pages would go on editing the deleted player.
    ASSERT_NE(_createPlayerGuru.pCurrentPlayer, nullptr);
    EXPECT_EQ(std::memcmp(&_createPlayerGuru.tTempPlayer, _createPlayerGuru.pCurrentPlayer,
                          sizeof(Stats_tDBForm)),
              0);

    // One in the middle: each later slot moves up by one.
    fill();
    _createPlayerGuru.pCurrentPlayer = _GetBuildAPlayerSlot(7);
    _Exit(_DeletePlayer_DialogCallback, 1);
    // Slot 6 lies before the gap and stays; 8 moves to 7 and so on up to 24 moving to 23, which
    // frees the last slot.
    EXPECT_STREQ(CreatePlayer_GetPlayerPool()[6].aGEN_NAME, "Made 6");
    EXPECT_STREQ(CreatePlayer_GetPlayerPool()[7].aGEN_NAME, "Made 8");
    EXPECT_STREQ(CreatePlayer_GetPlayerPool()[23].aGEN_NAME, "Made 24");
    EXPECT_STREQ(CreatePlayer_GetPlayerPool()[24].aGEN_NAME, "New Player");

    // A current record outside the pool (a league player being edited) deletes nothing.
    fill();
    // This record's address lies outside the pool. Had any slot been removed, the last would now
    // read "New Player" instead of "Made 24".
    Stats_tDBForm league = MakePlayer(5, 0, 2);
    _createPlayerGuru.pCurrentPlayer = &league;
    _Exit(_DeletePlayer_DialogCallback, 1);
    EXPECT_STREQ(CreatePlayer_GetPlayerPool()[24].aGEN_NAME, "Made 24");
}

TEST_F(CreatePlayerTest, APlayerImportedTwiceTakesTwoRecordsAndTwoIds)
{
    // Id 7200 is taken already: the first import gets 7201.
    LoadLeague(3, {MakePlayer(7200, 4, 3)});
    CreatePlayer_InitPlayerPool();
    Stats_tDBForm* pSlot = _GetBuildAPlayerSlot(0);
    std::snprintf(pSlot->aGEN_NAME, sizeof(pSlot->aGEN_NAME), "Orrin Vale");
    pSlot->s8GEN_TEAMINX = STATS_TEAM_FREE_AGENT;
    // Importing copies the slot into the league, so this snapshot is compared afterwards to show
    // that the slot itself was not changed.
    const Stats_tDBForm slotBefore = *pSlot;
    _createPlayerGuru.pCurrentPlayer = pSlot;

    EXPECT_EQ(_Text(_ImportPlayer_DialogCallback),
              "Would you like to add this player to the league?");
    // Each import uses up one of the three free club -2 records, and the slot may be imported
    // again. Ids are searched upwards past those taken: 7200 is in use, then 7201 is, which leaves
    // 7202 for the second.
    Stats_tDBForm* pFirst = CreatePlayer_ImportPlayer();
    Stats_tDBForm* pSecond = CreatePlayer_ImportPlayer();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(pFirst->s16GENERAL_ID, 7201);
    EXPECT_EQ(pSecond->s16GENERAL_ID, 7202);
    for (Stats_tDBForm* p : {pFirst, pSecond})
    {
        EXPECT_STREQ(p->aGEN_NAME, "Orrin Vale");
        EXPECT_EQ(p->s8GEN_TEAMINX, STATS_TEAM_FREE_AGENT);
    }
    EXPECT_EQ(std::memcmp(pSlot, &slotBefore, sizeof(Stats_tDBForm)), 0);  // the pool keeps it
    EXPECT_EQ(_Text(_Added_DialogCallback), "Orrin Vale is now a free agent in the league!");

    // The third free record, then none: the league is left as it is.
    ASSERT_NE(CreatePlayer_ImportPlayer(), nullptr);
    // The ids are noted before the import that must fail, so a record half taken by it would show
    // up.
    const std::vector<int> ids = ViewIDs();
    EXPECT_EQ(CreatePlayer_ImportPlayer(), nullptr);
    EXPECT_EQ(ViewIDs(), ids);
    EXPECT_EQ(_Text(_NoSlotsLeft_DialogCallback),
              "You have reached the limit of created players in this mode (25)");
    EXPECT_EQ(_Text(_ImportEmpty_DialogCallback), "No player found in this slot!");
}

TEST_F(CreatePlayerTest, TheAddedTextStopsAtTheNameField)
{
    Stats_tDBForm p = {};
    std::memset(p.aGEN_NAME, 'A', sizeof(p.aGEN_NAME));  // a card's record without a terminator
    // A 'B' in the text would show that the read ran on past the name into another field.
    p.aGEN_INITIAL_[0] = 'B';
    _createPlayerGuru.pCurrentPlayer = &p;
    EXPECT_EQ(_Text(_Added_DialogCallback),
              std::string(sizeof(p.aGEN_NAME), 'A') + " is now a free agent in the league!");
}

TEST_F(CreatePlayerTest, PitchLikelihoodsAddUpTo100WithTheFastballTakingTheRest)
{
    LoadLeague(0);
    struct Pitch
    {
        int iPitch, iControl, iMovement;
    };
    struct Case
    {
        std::vector<Pitch> pitches;
        std::vector<int> aExpected;  // likelihoods in pitch order
    };
    // A pitch's weight is its control plus movement, and its share of 100 is rounded down; the
    // fastball gets 100 less the other shares. In the last case the weights are 10, 11, 14, 10 and
    // 2, in all 47: 1100/47 gives 23, 1400/47 gives 29 (from 29.8), 1000/47 gives 21 and 200/47
    // gives 4. These make 77, so the fastball takes 23 where its own share would be 21.
    const Case aCases[] = {
        // 1/3 each: the shares round down and the fastball takes the two points left.
        {{{0, 50, 50}, {1, 50, 50}, {2, 50, 50}}, {34, 33, 33, 0, 0, 0, 0, 0, 0}},
        {{{0, 10, 10}, {8, 30, 30}}, {25, 0, 0, 0, 0, 0, 0, 0, 75}},
        {{{0, 70, 60}}, {100, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Nothing to share by: no division, the fastball takes all.
        {{{0, 0, 0}, {3, 0, 0}}, {100, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{}, {100, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{{0, 7, 3}, {1, 9, 2}, {4, 13, 1}, {6, 5, 5}, {7, 1, 1}}, {23, 23, 0, 0, 29, 0, 21, 4, 0}},
    };
    for (const Case& c : aCases)
    {
        Stats_tDBForm p = Pitcher(60);
        // SetPitch only ever sets flags, so the previous case's pitches would otherwise count in
        // this one.
        std::memset(_createPlayerGuru.aPitchesSelected, 0,
                    sizeof(_createPlayerGuru.aPitchesSelected));
        // A stale likelihood of an unselected pitch must not survive.
        *CreatePlayer_Field(&p, _aPitchLikelihoods[5]) = 40;
        for (const Pitch& q : c.pitches)
            SetPitch(&p, q.iPitch, q.iControl, q.iMovement);
        _SetCalculatedRatings(&p);
        int iSum = 0;
        std::vector<int> got;
        for (int16_t s16Field : _aPitchLikelihoods)
        {
            got.push_back(*CreatePlayer_Field(&p, s16Field));
            iSum += got.back();
        }
        EXPECT_EQ(iSum, 100);
        EXPECT_EQ(got, c.aExpected);
    }
}

TEST_F(CreatePlayerTest, StaminaOf81MakesAStarterAndBelowTheRatingChoosesTheRole)
{
    LoadLeague(0);
    // A spread of levels, so that the rating worked out below falls in different bands of the role
    // choice.
    for (int iLevel : {20, 45, 65, 80, 95})
    {
        Stats_tDBForm p = Pitcher(81);
        p.s8PITCH_AGAINST_LHB = p.s8PITCH_AGAINST_RHB = int8_t(iLevel);
        p.s8PITCHING_BB = p.s8PITCHING_SO = int8_t(iLevel);
        SetPitch(&p, 0, iLevel, iLevel);
        _SetCalculatedRatings(&p);
        EXPECT_EQ(p.cPITCH_ROLE, 'S') << iLevel;
        EXPECT_EQ(p.cPITCH_SUGGESTED_ROLE, 'S') << iLevel;

        // One point under the starter's limit, with the rest of the record unchanged, so the role
        // now depends on the rating alone.
        p.s8PITCH_STAMINA = 80;
        _SetCalculatedRatings(&p);
        const int r = p.s8GEN_RATING;
        // The expected role is worked out from the rating just calculated, so the test holds if
        // the rating formula changes. The limits are inclusive: 81 gives 'C', 80 gives 'U', 61
        // gives 'M' and 60 gives 'L'.
        const char cWanted = r >= 81 ? 'C' : r >= 71 ? 'U' : r >= 61 ? 'M' : 'L';
        EXPECT_EQ(p.cPITCH_ROLE, cWanted) << r;
        EXPECT_EQ(p.cPITCH_SUGGESTED_ROLE, cWanted) << r;
        EXPECT_EQ(p.s8GEN_ARCHTYPE, 30);
    }
    // A position player: out-by shares add to 100 and the archetype follows his position.
    Stats_tDBForm b = MakePlayer(2, STATS_TEAM_FREE_AGENT, 6);
    b.s8HITTING_SO = 45;
    b.s8HITTING_BUNTING_FOR_HIT = 33;
    _SetCalculatedRatings(&b);
    EXPECT_EQ(b.s8GEN_ARCHTYPE, 16);
    EXPECT_EQ(b.s8HITTING_BUNTING_LIKELIHOOD, 33);
    // Only the sum is checked: the three are shares of one whole, whatever the split.
    EXPECT_EQ(b.s8PITCH_OUT_BY_KO + b.s8PITCH_OUT_BY_GROUND + b.s8PITCH_OUT_BY_FLY, 100);
}

TEST_F(CreatePlayerTest, FieldingAbilitiesLieIn2To24And100AtHisOwnPosition)
{
    // The smallest and largest draws give 2 and 24.
    static const int aDraws[8] = {0, RAND_MAX_VALUE, 0, RAND_MAX_VALUE, 0, RAND_MAX_VALUE, 0, 0};
    for (int iPos = 1; iPos <= 9; ++iPos)
    {
        Rand_SetScript(aDraws, 8);
        Stats_tDBForm p = MakePlayer(1, STATS_TEAM_CREATED, iPos);
        _SetFieldingAttributes(&p);
        // All eight draws are used for every position, so the player's own position costs a draw
        // too although its result is replaced by 100. Skipping it would shift each later draw.
        EXPECT_EQ(Rand_ScriptLeft(), 0);
        for (int k = 0; k < 8; ++k)
        {
            const int v = *CreatePlayer_Field(&p, _aFieldingAttribs[k]);
            // Entry k belongs to position k + 2, so a shortstop (6) has his 100 at entry 4. For a
            // pitcher iPos - 2 is -1, which matches no entry, and all eight keep their drawn
            // values.
            if (k == iPos - 2)
                EXPECT_EQ(v, 100) << iPos;
            else
                EXPECT_EQ(v, aDraws[k] == 0 ? 2 : 24) << iPos << " " << k;
        }
    }
}

TEST_F(CreatePlayerTest, HiddenRatingsAreDrawnInTheirOrder)
{
    // No free records, so the league counts exactly six players; the hot-zone skip wraps round by
    // that number.
    LoadLeague(0);
    // Injury 1 + 29 x 0.5, serious injury 1, peak 1 = 28 + 5, peak 2 drawn again while below it
    // (30 + 1, then 30 + 6), two profile draws, the hot-zone skip 1550 x 0.5 = 775 (past the
    // six players, so it counts round to 775 mod 6 = 1), then 50 - (30 + 20) and 250 - 250.
    const int aDraws[] = {1 << 30, 0, 5, 1, 6, 17, 23, (1 << 30) + 4096, 20, 500};
    // A draw of 1 << 30 is half the generator's range, which gives 15.5 for the injury rating, cut
    // to 15. The 4096 added for the hot-zone skip lifts 1550 x 0.5 to about 775.003, so cutting
    // the fraction cannot give 774.
    Rand_SetScript(aDraws, int(std::size(aDraws)));
    Stats_tDBForm p = MakePlayer(1, STATS_TEAM_FREE_AGENT, 2);
    // The rating enters the experience sum, so it has to be set before the call.
    p.s8GEN_RATING = 50;
    // Not zero, so that the check below proves it is reset.
    p.s8GEN_TIME_INJURED = 9;
    _SetCreatedPlayerRatings(&p);
    // Ten draws in all, one of them the second try for peak 2: 31 lies below peak 1's 33 and is
    // thrown away, then 36 is kept.
    EXPECT_EQ(Rand_ScriptLeft(), 0);
    EXPECT_EQ(p.s8GEN_TIME_INJURED, 0);
    EXPECT_EQ(p.s8GEN_INJURY_RATING, 15);
    EXPECT_EQ(p.s8GEN_SERIOUS_INJURY_RATING, 1);
    EXPECT_EQ(p.s8GEN_PEAK1, 33);
    EXPECT_EQ(p.s8GEN_PEAK2, 36);
    // Without profiles (none loaded) both are 0, with their draws made all the same.
    const int nBat = BattingAI_GetNumProfiles(), nPitch = PitchingAI_GetNumProfiles();
    // The guard also keeps this test from a remainder by zero when no profiles are loaded.
    EXPECT_EQ(p.s8GEN_BATTING_PROFILE, nBat > 0 ? 17 % nBat : 0);
    EXPECT_EQ(p.s8GEN_PITCHING_PROFILE, nPitch > 0 ? 23 % nPitch : 0);
    // Zones differ between all six players, so a skip that is off by one would copy another value.
    EXPECT_EQ(p.s8HITTING_ZONE_00, ViewOrder()[1]->s8HITTING_ZONE_00);
    // The thousands are 50 - (30 + 20) = 0, leaving 500 - 250 = 250.
    EXPECT_EQ(p.s16GEN_EXPERIENCE, 0 * 1000 + 500 - 250);
}

TEST_F(CreatePlayerTest, StyleTablesMatchTheAppearanceChoices)
{
    // Each table has one entry per choice (the wind-up's first choice is the stretch alone), and
    // a choice the list hides is exactly an entry that repeats an earlier one.
    struct Case
    {
        const char* pszName;
        RuleS_tRule* pRule;
        const int* pTable;
        int nCount;
        int iFirstChoice;  // the choice of entry 0
    };
    const Case aCases[] = {
        {"windup", &WINDUP_ANIMRule, aiWindupAnimations, CreatePlayer_kWindupCnt, 1},
        {"stretch", &STRETCH_ANIMRule, aiStretchAnimations, CreatePlayer_kStretchCnt, 0},
        {"stance", &BATTING_STANCERule, aiBattingMotions, CreatePlayer_kBattingMotionCnt, 0},
    };
    for (const Case& c : aCases)
    {
        // The wind-up list has one choice more than its table, so its table entry 0 is choice 1;
        // the other two lists start level with theirs.
        ASSERT_EQ(Rules_GetChoiceCount(c.pRule), c.nCount + c.iFirstChoice) << c.pszName;
        for (int i = 0; i < c.nCount; ++i)
        {
            // The first text of a rule is not a choice, hence the 1 added: wind-up entry 0 is
            // choice 1 and stands at text 2.
            const bool bHidden =
                std::strcmp(c.pRule->paRulesText[1 + c.iFirstChoice + i], "NULL") == 0;
            // The lookup gives the first index holding the same value as entry i, so an answer
            // other than i means that the entry repeats an earlier one.
            EXPECT_EQ(_GetFirstIndexOfIntInArray(c.pTable, i, c.nCount) != i, bHidden)
                << c.pszName << " " << i;
        }
    }
    // Entry 4 is such a repeat in both tables, so the hidden case is really met.
    EXPECT_EQ(aiWindupAnimations[4], aiWindupAnimations[0]);
    EXPECT_EQ(aiStretchAnimations[4], aiStretchAnimations[0]);
    EXPECT_EQ(aiWindupAnimations[20], Motion_eAnimGetSigWindupAnim(20));
    EXPECT_EQ(aiStretchAnimations[20], Motion_eAnimGetSigStretchDeliveryAnim(20));
    EXPECT_EQ(aiBattingMotions[40], Motion_eAnimGetSigBattingAnim(40));
    // A damaged record's style outside a table takes entry 0.
    EXPECT_EQ(_GetFirstIndexOfIntInArray(aiBattingMotions, 120, CreatePlayer_kBattingMotionCnt), 0);
    EXPECT_EQ(_GetFirstIndexOfIntInArray(aiWindupAnimations, -1, CreatePlayer_kWindupCnt), 0);
    // The getters apply the same rule, so a style read from a record may be passed to them
    // unchecked. For batting, 96 is the last index inside the table and 97 already falls back to
    // entry 0.
    EXPECT_EQ(CreatePlayer_GetWindupAnim(-1), aiWindupAnimations[0]);
    EXPECT_EQ(CreatePlayer_GetStretchAnim(48), aiStretchAnimations[0]);
    EXPECT_EQ(CreatePlayer_GetBattingMotion(97), aiBattingMotions[0]);
    EXPECT_EQ(CreatePlayer_GetBattingMotion(96), aiBattingMotions[96]);

    const unsigned char aGloves[] = "ABCDEFGHIJMN";
    // The list leaves out K and L, so M is at 10 and not 12. Unlike the style lookup, a miss gives
    // -1 and not 0, so the answer must be checked before it is used as an index.
    EXPECT_EQ(_GetIndexOfCharInArray(aGloves, 'M'), 10);
    EXPECT_EQ(_GetIndexOfCharInArray(aGloves, 'K'), -1);
}

TEST_F(CreatePlayerTest, TheImportScreenAsksAboutTheHighlightedPlayer)
{
    LoadLeague(2);
    // Advancing on this screen opens dialogs, so they must be installed before any message is
    // sent.
    SampleDialogs_Install();
    CreatePlayer_InitPlayerPool();
    for (int i = 0; i < 2; ++i)
        CreatePlayer_GetPlayerPool()[i].s8GEN_TEAMINX = STATS_TEAM_FREE_AGENT;
    // The handler looks at subSectionID to decide whether a message is its own, so each one sent
    // here names the import screen.
    auto send = [](dmvSymbolType action, dmvSymbolType field)
    {
        DMV_CallBackInfo info = {};
        info.action = action;
        info.field = field;
        info.subSectionID = dmvsym_Season_PlayerImport_Menu;
        return _HandleImportScreen(&info);
    };
    EXPECT_EQ(send(dmvsym_startOfScreen, dmvsym_Season_PlayerImport_Menu), nullptr);
    EXPECT_EQ(StDisp_GetScreen(2), dmvsym_Season_PlayerImport_Menu);
    // Of the 25 slots only the two marked as free agents are listed; the rest still have the
    // created club.
    EXPECT_EQ(StDisp_GetDisplayRecordCnt(0), 2);
    // Left and right are refused; another screen's messages are not this handler's.
    EXPECT_EQ(send(dmvsym_leftButton, dmvsym_Null), DMV_AnswerVeto());
    DMV_CallBackInfo other = {};
    other.action = dmvsym_advanceButton;
    other.subSectionID = dmvsym_Rosters_CreatePlayer_Menu;
    EXPECT_EQ(_HandleImportScreen(&other), nullptr);

    StDisp_SetRow(0, 1);
    // Advance is vetoed as well: the screen stays up and the question opens over it.
    EXPECT_EQ(send(dmvsym_advanceButton, dmvsym_Null), DMV_AnswerVeto());
    EXPECT_EQ(_createPlayerGuru.pCurrentPlayer, _GetBuildAPlayerSlot(1));
    EXPECT_EQ(dialog_getCurrentDialog(), dmvsym_TradeVerify_Dialog);
    EXPECT_EQ(dialog_GetCallback(), &_ImportPlayer_DialogCallback);
    // Yes: the league's first free record takes him, and the added dialog follows.
    _Exit(_ImportPlayer_DialogCallback, 1);
    // The league has no imported player yet, so he gets the first import id.
    EXPECT_EQ(Stats_GetPlayerByID(CreatePlayer_kFirstImportID)->s8GEN_TEAMINX,
              STATS_TEAM_FREE_AGENT);
    EXPECT_EQ(dialog_GetCallback(), &_Added_DialogCallback);
    // A row past the pool's players is an empty slot.
    StDisp_SetRow(0, 2);
    send(dmvsym_advanceButton, dmvsym_Null);
    EXPECT_EQ(dialog_GetCallback(), &_ImportEmpty_DialogCallback);
    // The last dialog is still open and the fixture does not close it, so it would stay up into
    // the next test.
    dialog_RudelyKill(0);
}

TEST_F(CreatePlayerTest, LeavingWithChangesAsksAndShutsDownOnYes)
{
    EXPECT_EQ(_Text(_LostChangesDialogCallback), "You will lose your changes.  Continue anyway?");
    // SetUp cleared the flag, so the 0 below shows that "no" left it alone.
    _Exit(_LostChangesDialogCallback, 2);
    EXPECT_EQ(_createPlayerGuru.bAmShuttingDown, 0);
    _Exit(_LostChangesDialogCallback, 1);
    EXPECT_EQ(_createPlayerGuru.bAmShuttingDown, 1);
}

TEST_F(CreatePlayerTest, SetPlayerEditsACopyOfALeaguePlayer)
{
    Stats_tDBForm p = MakePlayer(9, 3, 4, "Corwin Hale");
    CreatePlayer_SetPlayer(&p);
    EXPECT_EQ(_createPlayerGuru.pCurrentPlayer, &p);
    EXPECT_STREQ(_createPlayerGuru.tTempPlayer.aGEN_NAME, "Corwin Hale");
    // A null player is ignored and the earlier one stays current, so this call cannot be used to
    // clear the selection.
    CreatePlayer_SetPlayer(nullptr);
    EXPECT_EQ(_createPlayerGuru.pCurrentPlayer, &p);
}

}  // namespace
