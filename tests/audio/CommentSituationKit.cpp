/*
 * Acts out baseball situations for the commentary by setting the game's globals and publishing the
 * matching events, without running the game itself. SetUp loads a generated league, builds two
 * sides of nine from the batting orders and starts the comment archive. Tests then move play on
 * with Half, Up, Hit, Touch, Out and EndPlay, or with Reach, Homer and Score, which are made of
 * them. A man's place is kept both in his iRole and in Player_applayer, and the two have to be
 * changed together. Commentary play requests are collected in s_requests through a watch hook.
 */
#include "tests/audio/CommentSituationKit.h"

#include "src/anim/Char.h"
#include "src/audio/AudioEventSounds.h"
#include "src/core/main/Rand.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/GameState.h"
#include "src/shell/HudState.h"
#include "src/shell/Lineup.h"
#include "src/stats/GStats.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamDB.h"
#include "tools/mkdisc/league/League.h"

// Static because the watch hook is a plain function and has no fixture to write to.
std::vector<AudioComment_tPlayRequest> CommentSituationTest::s_requests;

namespace
{

// The generated sample league, made once for the program and loaded afresh for every test.
std::vector<uint8_t> _playerFile;
std::vector<uint8_t> _leagueRegion;
// Stats_pTeamDB points into this buffer, so it must keep its storage while a test runs.
std::vector<uint8_t> _teamImage;

void _LoadSampleLeague()
{
    if (_playerFile.empty())
    {
        const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
        _teamImage = MkLeague_TeamFile(league);
        _playerFile = MkLeague_PlayerFile(league);
        // The region is larger than the file by the career pool, which needs room of its own.
        _leagueRegion.resize(_playerFile.size() + STATS_CAREER_POOL_SIZE);
    }
    // Loads from the untouched file image into the region again, so changes a test made to the
    // loaded players do not reach the next one.
    Stats_Reset();
    ASSERT_TRUE(Stats_LoadFromMemory(_playerFile.data(), uint32_t(_playerFile.size()),
                                     _leagueRegion.data(), uint32_t(_leagueRegion.size())));
    Stats_pTeamDB = reinterpret_cast<Stats_tTeamDBForm*>(_teamImage.data() + STATS_DB_HEADER_SIZE);
}

void _Record(const AudioComment_tPlayRequest& request)
{
    CommentSituationTest::s_requests.push_back(request);
}

}  // namespace

void CommentSituationTest::SetUp()
{
    CommentTest::SetUp();
    // Saved before anything below replaces them; TearDown puts them back.
    savedTeamDB_ = Stats_pTeamDB;
    savedOffense_ = Team_pteamOffense;
    savedDefense_ = Team_pteamDefense;
    _LoadSampleLeague();
    Stats_GTDB_Close(0);
    Stats_GTDB_Clear();
    Stats_GTDB_Open(kAwayClub, kHomeClub);
    // Needs the league loaded above, and the batting orders read below come from it.
    Lineup_Init(kAwayClub, kHomeClub, 0);
    // The sides: the nine of each batting order (the pitcher bats), in batting order.
    for (int iSide = 0; iSide < 2; ++iSide)
    {
        Team_tTeam& team = sides_[iSide];
        team = Team_tTeam{};
        // Index 0 is the away side and 1 the home side in all the per-side arrays, so the index
        // doubles as the flag.
        team.boolHomeTeam = iSide;
        for (int iSlot = 0; iSlot < 9; ++iSlot)
        {
            Stats_tDBForm* pStats = Lineup_GetPlayerFromBattingOrder(iSide, iSlot);
            ASSERT_NE(pStats, nullptr) << "side " << iSide << " slot " << iSlot;
            Player_tPlayer& p = players_[iSide][iSlot];
            p = Player_tPlayer{};
            p.pteam = &team;
            p.iRosterID = iSlot;
            p.pstats = pStats;
            p.iRole = PLAYER_ROLE_NULL;
            p.iPosition = Lineup_GetPositionFromPlayer(iSide, pStats);
            p.pbaserunner = &runnerRecords_[iSide][iSlot];
            p.pcharacter = &characters_[iSide][iSlot];
            p.pbatter = &batters_[iSide][iSlot];
            p.pfielder = &fielders_[iSide][iSlot];
            runnerRecords_[iSide][iSlot] = BaseRunner_tBaseRunner{};
            characters_[iSide][iSlot] = Char_tCharacter{};
            characters_[iSide][iSlot].iState = CHAR_STATE_LEADOFF;
            batters_[iSide][iSlot] = Batter_tBatter{};
            // Only 'L' counts as left-handed; any other letter gives 0.
            batters_[iSide][iSlot].boolLeftHanded = pStats->cGEN_BATS == 'L' ? 1 : 0;
            fielders_[iSide][iSlot] = Fielder_tFielder{};
            fielders_[iSide][iSlot].boolLeftHanded = pStats->cGEN_THROWS == 'L' ? 1 : 0;
            team.applayerRoster[iSlot] = &p;
        }
        team.iRosterSize = 9;
    }
    Team_pteamAway = &sides_[0];
    Team_pteamHome = &sides_[1];
    CommentArchive archive;
    // Each bank up to 9999 gets a single entry equal to its own number, so a request can be traced
    // to its bank. Furnish runs afterwards and can replace these.
    for (int iBank = iFirstBank_; iBank < 10000; ++iBank)
    {
        archive.banks[size_t(iBank)] = {int16_t(iBank)};
    }
    Furnish(&archive);
    Start(archive);
    NewGame();
    Ball_ballGame.pplayer = nullptr;
    Ball_ballGame.vectorPosition = {0.0f, 0.0f, 0.0f};
    AudioComment_pfnWatchRequest = _Record;
    Half(1, 0);
    // Comes last because Half has just published an inning event, and the test should start
    // without its effects.
    Clear();
}

void CommentSituationTest::TearDown()
{
    // The hook goes first, so nothing done during the rest of the teardown is recorded.
    AudioComment_pfnWatchRequest = nullptr;
    Rand_SetScript(nullptr, 0);
    CommentTest::TearDown();
    // The box score's subscription goes with the bus.
    Event_Init();
    GStats_ClearGame();
    Stats_GTDB_Close(0);
    Stats_pTeamDB = savedTeamDB_;
    Team_pteamOffense = savedOffense_;
    Team_pteamDefense = savedDefense_;
}

void CommentSituationTest::NewGame()
{
    // The box score's subscription cannot be taken back alone: the bus starts afresh with the
    // router first, as a game's start subscribes them.
    Event_Init();
    StartRouter();
    GStats_ClearGame();
    GStats_Init(0, 1, 9);
    GStats_SetLineups();
    // The HUD's record is cleared at every game's loading: the player of the game is chosen anew.
    _hudDisplayInfo.pPlayerOfGame = nullptr;
    // Both orders start from the leadoff man again. Half leaves these counters alone, so a side
    // resumes where it stopped.
    aiNextSlot_[0] = aiNextSlot_[1] = 0;
}

// Worked out from the offense pointer, so it follows Half at once. The answer also indexes
// players_ and aiNextSlot_.
int CommentSituationTest::Side() const
{
    return Team_pteamOffense == &sides_[1] ? GEvt_HomeTeam : GEvt_VisitTeam;
}

Player_tPlayer* CommentSituationTest::Batting(int iSlot)
{
    return &players_[Side()][iSlot];
}

// iHalf 0 is the top, with the away side batting; anything else is the bottom. Count, outs and
// bases are cleared, but not the score.
void CommentSituationTest::Half(int iInning, int iHalf)
{
    Game_game.iInning = iInning;
    Game_game.iHalfInning = iHalf;
    Game_game.iOuts = 0;
    Game_game.iBalls = Game_game.iStrikes = 0;
    Game_game.iState = GAME_STATE_STARTNEWPLAY;
    Team_pteamOffense = &sides_[iHalf != 0 ? 1 : 0];
    Team_pteamDefense = &sides_[iHalf != 0 ? 0 : 1];
    for (int iRole = PLAYER_ROLE_BATTER; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        Player_applayer[iRole] = nullptr;
    }
    // Both sides are cleared, since the men who held roles belong to the side that was batting
    // before.
    for (auto& side : players_)
    {
        for (Player_tPlayer& p : side)
        {
            p.iRole = PLAYER_ROLE_NULL;
        }
    }
    // Published after the sides have changed, so Side() and the listeners see the new half.
    Event_Publish(EVENT_TYPE_inning, Side(), iInning);
}

Player_tPlayer* CommentSituationTest::Up()
{
    // The next in the order who is not on base.
    int& iSlot = aiNextSlot_[Side()];
    Player_tPlayer* p = Batting(iSlot);
    // Passes over men on base and gives up after nine tries. With slot 0 next but on first, slot 1
    // bats and slot 2 is next.
    for (int i = 0; i < 9 && p->iRole >= PLAYER_ROLE_RUNNERONFIRST; ++i)
    {
        iSlot = (iSlot + 1) % 9;
        p = Batting(iSlot);
    }
    iSlot = (iSlot + 1) % 9;
    *p->pbaserunner = BaseRunner_tBaseRunner{};
    p->iRole = PLAYER_ROLE_BATTER;
    Player_applayer[PLAYER_ROLE_BATTER] = p;
    Game_game.iBalls = Game_game.iStrikes = 0;
    Game_game.iState = GAME_STATE_STARTNEWPLAY;
    Event_Publish(EVENT_TYPE_play, Side(), p->iPosition);
    return p;
}

void CommentSituationTest::OnMound()
{
    Event_Publish(EVENT_TYPE_BallHandedToPitcher, 0, 0);
}

// Each state is set before its event is published, so a listener that reads the game state finds
// the one that fits. The ball always lands fair.
void CommentSituationTest::Hit(int iHitType, int iLocation)
{
    Game_game.iState = GAME_STATE_PITCH;
    Event_Publish(EVENT_TYPE_pitch, 0, 90);
    Game_game.iState = GAME_STATE_HITINAIR;
    Event_Publish(EVENT_TYPE_hit, iHitType, iLocation);
    Game_game.iState = GAME_STATE_HITONGROUND;
    Event_Publish(EVENT_TYPE_land, GEvt_kBFair, 0);
}

// Only tells the listeners: the player's role and base stay as they are until Aboard is called.
void CommentSituationTest::Touch(Player_tPlayer* pPlayer, int iBase)
{
    Event_Publish(EVENT_TYPE_touchBase, pPlayer->iPosition, iBase);
    if (iBase == 4)
    {
        // The game tells the audio a few frames later; nothing happens in between here.
        Event_Publish(EVENT_TYPE_AudiotouchBase, pPlayer->iPosition, iBase);
    }
}

// The out is marked and counted before the event goes out. A third out does not end the half; the
// test calls Half for that.
void CommentSituationTest::Out(Player_tPlayer* pPlayer, int iType)
{
    pPlayer->pbaserunner->boolOut = 1;
    Game_game.iOuts += 1;
    Event_Publish(EVENT_TYPE_gotOut, pPlayer->iPosition, iType);
}

void CommentSituationTest::EndPlay()
{
    // Goes out while the state is still that of the play; only then is the next play opened.
    Event_Publish(EVENT_TYPE_endOfPlay, 0, 0);
    Game_game.iState = GAME_STATE_STARTNEWPLAY;
}

// Puts men on base without any events, so the box score knows nothing of how they got there.
void CommentSituationTest::Runners(const Player_tPlayer* pBatter, std::initializer_list<int> bases)
{
    for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
    {
        if (Player_applayer[iRole] != nullptr)
        {
            Player_applayer[iRole]->iRole = PLAYER_ROLE_NULL;
            Player_applayer[iRole] = nullptr;
        }
    }
    // Takes men from the end of the order, stepping over pBatter. Bases {1, 3} get slots 8 and 7,
    // or 7 and 6 if slot 8 is batting.
    int iSlot = 8;
    for (const int iBase : bases)
    {
        Player_tPlayer* p = Batting(iSlot--);
        if (p == pBatter)
        {
            p = Batting(iSlot--);
        }
        *p->pbaserunner = BaseRunner_tBaseRunner{};
        Aboard(p, iBase);
        p->pbaserunner->eOnBase = Base_enumBase(iBase);
    }
}

void CommentSituationTest::Aboard(Player_tPlayer* pPlayer, int iBase)
{
    // The runner roles follow the batter's in base order, so base 1 gives the runner on first.
    // iBase must be 1 to 3.
    const Player_enumRole eRole = Player_enumRole(PLAYER_ROLE_BATTER + iBase);
    pPlayer->iRole = eRole;
    Player_applayer[eRole] = pPlayer;
    pPlayer->pbaserunner->boolOut = 0;
    pPlayer->pbaserunner->ePreviousBase = Base_enumBase(iBase);
    // A batter who gets aboard gives up the batter's place, otherwise he would hold two roles at
    // once.
    if (Player_applayer[PLAYER_ROLE_BATTER] == pPlayer)
    {
        Player_applayer[PLAYER_ROLE_BATTER] = nullptr;
    }
}

Player_tPlayer* CommentSituationTest::Reach(int iBase)
{
    Player_tPlayer* p = Up();
    Hit();
    // A triple touches first, second and third in turn. The man is put on his base only after the
    // play has ended.
    for (int i = 1; i <= iBase; ++i)
    {
        Touch(p, i);
    }
    EndPlay();
    Aboard(p, iBase);
    return p;
}

// Only the batter goes round; runners already aboard are not moved, so each call brings in one
// run.
void CommentSituationTest::Homer()
{
    Player_tPlayer* p = Up();
    Hit();
    for (int iBase = 1; iBase <= 4; ++iBase)
    {
        Touch(p, iBase);
    }
    EndPlay();
}

// Earns the runs by playing solo homers in the first inning, so the box score does its own
// counting. Needs a game still at 0-0, as the checks compare totals. The orders move on too: ten
// runs leave slot 1 up next.
void CommentSituationTest::Score(int iAwayRuns, int iHomeRuns, int iInning, int iHalf)
{
    Half(1, 0);
    for (int i = 0; i < iAwayRuns; ++i)
    {
        Homer();
    }
    Half(1, 1);
    for (int i = 0; i < iHomeRuns; ++i)
    {
        Homer();
    }
    Half(iInning, iHalf);
    ASSERT_EQ(GStats_GetTheScore(GEvt_VisitTeam), iAwayRuns);
    ASSERT_EQ(GStats_GetTheScore(GEvt_HomeTeam), iHomeRuns);
}

// Searches for a seed whose first draws satisfy the wanted tests in order, one draw each. An empty
// list settles for seed 1.
void NextAudioDraws(const std::vector<std::function<bool(int)>>& wanted)
{
    for (uint32_t uSeed = 1; uSeed < 200000; ++uSeed)
    {
        _AudioSrand(uSeed);
        bool bAll = true;
        for (const auto& fn : wanted)
        {
            bAll = bAll && fn(_AudioRand());
        }
        if (bAll)
        {
            // The search has used up draws, so the seed is set again and the code under test gets
            // the sequence from its start.
            _AudioSrand(uSeed);
            return;
        }
    }
    FAIL() << "no seed gives the draws wanted";
}
