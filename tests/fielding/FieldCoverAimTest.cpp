// Throw aim: the error chance by distance band, accuracy, steal and error setting (the first
// draw scripted either side of it), the kinds of miss for force and tag plays, the glove point
// with its sideways and height offsets, and the bag with nobody covering.

#include <cmath>

#include "src/fielding/FielderCoverInternal.h"
#include "tests/fielding/CoverTestKit.h"

namespace
{
class FieldCoverAimTest : public CoverTest
{
protected:
    void SetUp() override
    {
        CoverTest::SetUp();
        m_pcover = Cover(PLAYER_ROLE_FIRSTBASE, BASE_FIRST, Base_avectorBasePositions[BASE_FIRST]);
        m_pthrower = Player_applayer[PLAYER_ROLE_CENTERFIELD];
        Ball_ballGame.pplayer = m_pthrower;
        Ball_ballGame.eState = BALL_STATE_HELD;
    }
    // The thrower with the ball about the feet given from first, out toward right field level
    // with the receiver's stand point, so the glove point lies along +x from it.
    void ThrowFrom(float fFeet)
    {
        Vector3_tVector stand;
        _GetStandPosition(m_pcover, &stand);
        const Vector3_tVector at = {Base_avectorBasePositions[BASE_FIRST].fX + fFeet, stand.fY,
                                    5.0f};
        Char_Reposition(m_pthrower->pcharacter, at.fX, at.fY, 0.0f, 0.0f);
        Ball(at, {0.0f, 0.0f, 0.0f});
    }
    // Aims with the draws given first; answers the off-line flag.
    int Aim(std::initializer_list<int> draws, Vector3_tVector* pout = nullptr)
    {
        m_adraws.assign(draws.begin(), draws.end());
        Rand_SetScript(m_adraws.data(), static_cast<int>(m_adraws.size()));
        Vector3_tVector target{};
        int32_t bOffline = 7;
        FieldCover_GetThrowTarget(BASE_FIRST, &target, &bOffline);
        if (pout != nullptr)
        {
            *pout = target;
        }
        return bOffline;
    }
    // The raw draw whose uniform value is u.
    static int U(double u)
    {
        return static_cast<int>(u * 2147483648.0);
    }
    Vector3_tVector Centre() const
    {
        Vector3_tVector stand;
        _GetStandPosition(m_pcover, &stand);
        return {stand.fX + 2.0f, stand.fY, 4.0f};  // two feet toward the ball
    }
    Player_tPlayer* m_pcover = nullptr;
    Player_tPlayer* m_pthrower = nullptr;
    std::vector<int> m_adraws;
};

TEST_F(FieldCoverAimTest, TheErrorChanceFollowsBandAccuracyStealAndSetting)
{
    Player_tPlayer* pstealer = Runner(PLAYER_ROLE_RUNNERONSECOND, 2.5f, CHAR_STATE_BASERUN);
    struct
    {
        const char* pszName;
        float fFeet, fAccuracy;
        bool bSteal;
        int eErrors;
        double p;  // the chance, 0 for none
    } const acase[] = {
        {"100 to 150 ft, perfect arm", 120, 1, false, FIELDER_ERRORRATE_NORMAL, 0.04},
        {"150 to 225 ft", 200, 1, false, FIELDER_ERRORRATE_NORMAL, 0.08},
        {"225 ft on", 300, 1, false, FIELDER_ERRORRATE_NORMAL, 0.16},
        {"a steal doubles the near band", 120, 1, true, FIELDER_ERRORRATE_NORMAL, 0.08},
        {"but not the far ones", 200, 1, true, FIELDER_ERRORRATE_NORMAL, 0.08},
        {"no accuracy", 120, 0, false, FIELDER_ERRORRATE_NORMAL, 0.12},
        {"MANY doubles", 300, 0, false, FIELDER_ERRORRATE_MANY, 0.96},
        {"FEW halves", 200, 0.5f, false, FIELDER_ERRORRATE_FEW, 0.08},
        {"OFF", 300, 0, false, FIELDER_ERRORRATE_OFF, 0.0},
        {"within 100 ft never", 99, 0, true, FIELDER_ERRORRATE_MANY, 0.0},
    };
    for (const auto& c : acase)
    {
        SCOPED_TRACE(c.pszName);
        ThrowFrom(c.fFeet);
        m_pthrower->pfielder->fThrowAccuracy = c.fAccuracy;
        pstealer->pbaserunner->boolStealing = c.bSteal ? 1 : 0;
        Team_pteamDefense->poptions->eErrors = static_cast<uint8_t>(c.eErrors);
        // A tag play: an error pulls him off (second draw below 0.75) or makes him jump; no
        // error gives the height-only miss (a draw modulo 6).
        if (c.p > 0.0)
        {
            EXPECT_EQ(Aim({U(c.p - 0.0005), U(0.5), U(0.2), U(0.2)}), 1);
            EXPECT_EQ(Aim({U(c.p - 0.0005), U(0.8)}), 1);
        }
        EXPECT_EQ(Aim({U(c.p + 0.0005), 1}), 0);
        EXPECT_EQ(Aim({0, 1}), c.p > 0.0 ? 1 : 0);
    }
}

TEST_F(FieldCoverAimTest, TheKindOfMissMovesTheGlovePoint)
{
    ThrowFrom(120.0f);
    m_pthrower->pfielder->fThrowAccuracy = 0.0f;  // chance 0.12
    const Vector3_tVector c = Centre();
    struct
    {
        const char* pszName;
        std::initializer_list<int> draws;
        bool bForce;
        float fSide, fUp;  // to the receiver's right of the throw line (here -y), and up
        int bOffline;
    } const acase[] = {
        {"tag play, no error: up 3", {U(0.5), 0}, false, 0, 3, 0},
        {"tag play, no error: up 0.5", {U(0.5), 3}, false, 0, 0.5f, 0},
        {"tag play, no error: down 3", {U(0.5), 5}, false, 0, -3, 0},
        {"pulled off to the left, low", {U(0.1), U(0.7), U(0.2), U(0.29)}, false, -7, -3, 1},
        {"pulled off to the right, level", {U(0.1), U(0.7), U(0.6), U(0.69)}, false, 7, 0, 1},
        {"pulled off, high", {U(0.1), U(0.7), U(0.6), U(0.71)}, false, 7, 3, 1},
        {"a jump", {U(0.1), U(0.75)}, false, 0, 6, 1},
        {"force, no error: dead centre", {U(0.5), U(0.49)}, true, 0, 0, 0},
        {"force, no error: scatter 0", {U(0.5), U(0.5), 0}, true, -2, 2.5f, 0},
        {"force, no error: scatter 4", {U(0.5), U(0.5), 4}, true, 2, 0, 0},
        {"force, no error: scatter 6", {U(0.5), U(0.5), 6}, true, 0, -2.5f, 0},
        {"force, error", {U(0.1), U(0.8)}, true, 0, 6, 1},
    };
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    for (const auto& k : acase)
    {
        SCOPED_TRACE(k.pszName);
        Char_ChangeState(pbatter->pcharacter, CHAR_STATE_BASERUN);
        pbatter->pbaserunner->eForcedBase = k.bForce ? BASE_FIRST : BASE_NULL;
        // The stand point moves onto the bag for a force only once his machine runs; keep it.
        m_pcover->pfielder->cover.boolStandOnBase = 0;
        Vector3_tVector t{};
        m_adraws.assign(k.draws.begin(), k.draws.end());
        Rand_SetScript(m_adraws.data(), static_cast<int>(m_adraws.size()));
        int32_t bOffline = 0;
        FieldCover_GetThrowTarget(BASE_FIRST, &t, &bOffline);
        EXPECT_EQ(bOffline, k.bOffline);
        EXPECT_NEAR(t.fX, c.fX, 1e-4f);
        EXPECT_NEAR(t.fY, c.fY - k.fSide, 1e-4f);
        EXPECT_NEAR(t.fZ, c.fZ + k.fUp, 1e-4f);
        EXPECT_EQ(Rand_ScriptLeft(), 0);
    }
    // A left-handed receiver takes the sideways miss on his other side.
    pbatter->pbaserunner->eForcedBase = BASE_NULL;
    m_pcover->pfielder->boolLeftHanded = 1;
    Vector3_tVector t{};
    EXPECT_EQ(Aim({U(0.1), U(0.7), U(0.2), U(0.5)}, &t), 1);
    EXPECT_NEAR(t.fY, c.fY - 7.0f, 1e-4f);
}

TEST_F(FieldCoverAimTest, ShortThrowsOffBaseReceiversAndEmptyBases)
{
    m_pthrower->pfielder->fThrowAccuracy = 0.0f;
    Team_pteamDefense->poptions->eErrors = FIELDER_ERRORRATE_MANY;
    Vector3_tVector t{};
    // Within 50 ft: dead centre with no draw at all beyond the chance's.
    ThrowFrom(49.0f);
    EXPECT_EQ(Aim({0}, &t), 0);
    EXPECT_NEAR(t.fX, Centre().fX, 1e-4f);
    EXPECT_NEAR(t.fZ, 4.0f, 1e-4f);
    // A receiver more than 10 ft off the bag is never missed wide.
    ThrowFrom(300.0f);
    const Vector3_tVector off = From(BASE_FIRST, 10.5f, 90.0f);
    Char_Reposition(m_pcover->pcharacter, off.fX, off.fY, 0.0f, 0.0f);
    EXPECT_EQ(Aim({0, 1}), 0);
    // Nobody covering: the bag, 3 ft up, and the flag cleared.
    Fielder_SetAssignment(m_pcover, FIELDER_ASSIGNMENT_HOLD_POSITION);
    EXPECT_EQ(Aim({0, 0, 0, 0}, &t), 0);
    const Vector3_tVector& first = Base_avectorBasePositions[BASE_FIRST];
    EXPECT_FLOAT_EQ(t.fX, first.fX);
    EXPECT_FLOAT_EQ(t.fY, first.fY);
    EXPECT_FLOAT_EQ(t.fZ, 3.0f);
}

TEST_F(FieldCoverAimTest, ADoublePlayRelayToSecondGoesToTheBag)
{
    Runner(PLAYER_ROLE_RUNNERONFIRST, 1.4f, CHAR_STATE_BASERUN);
    Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
    Char_ChangeState(pbatter->pcharacter, CHAR_STATE_BASERUN);
    Game_game.iState = GAME_STATE_HITONGROUND;
    ASSERT_EQ(FielderAI_IsDoublePlaySituation(), 1);
    const Vector3_tVector& second = Base_avectorBasePositions[BASE_SECOND];
    Cover(PLAYER_ROLE_SHORTSTOP, BASE_SECOND, From(BASE_SECOND, 3.0f, 200.0f));
    ThrowFrom(200.0f);
    m_pthrower->pfielder->fThrowAccuracy = 0.0f;
    Vector3_tVector t{};
    int32_t bOffline = 1;
    FieldCover_GetThrowTarget(BASE_SECOND, &t, &bOffline);
    EXPECT_EQ(bOffline, 0);
    EXPECT_FLOAT_EQ(t.fX, second.fX);
    EXPECT_FLOAT_EQ(t.fY, second.fY);
    EXPECT_FLOAT_EQ(t.fZ, 3.0f);
}
}  // namespace
