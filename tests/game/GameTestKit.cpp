#include "tests/game/GameTestKit.h"

#include "src/anim/AnimationMemory.h"
#include "src/anim/Char.h"
#include "src/core/input/Con.h"
#include "src/core/main/AppDir.h"
#include "src/game/GameInit.h"
#include "src/replay/ReplayGame.h"
#include "src/shell/Lineup.h"
#include "src/shell/ShellGame.h"
#include "src/stats/StatsDB.h"
#include "src/stats/StatsGTDB.h"
#include "src/stats/StatsTeamDB.h"
#include "tools/mkdisc/league/League.h"
#include "src/stats/GStatsQueries.h"

std::vector<GameTestKit_tEvent> GameTest::s_events;

namespace
{
Event_tSubscriberData _recorder;
Event_enumType _aeAll[EVENT_TYPES];

// The generated sample league, generated once for the program.
std::vector<uint8_t> _playerFile;
std::vector<uint8_t> _leagueRegion;
std::vector<uint8_t> _teamImage;

// Loaded anew for every game: an earlier test may have loaded another league (the program's cold
// start reads the disc's) or changed the records.
void _LoadSampleLeague()
{
    if (_playerFile.empty())
    {
        const MkLeague_tLeague league = MkLeague_Generate(MKLEAGUE_DEFAULT_SEED);
        _teamImage = MkLeague_TeamFile(league);
        _playerFile = MkLeague_PlayerFile(league);
        _leagueRegion.resize(_playerFile.size() + STATS_CAREER_POOL_SIZE);
    }
    Stats_Reset();
    ASSERT_TRUE(Stats_LoadFromMemory(_playerFile.data(), static_cast<uint32_t>(_playerFile.size()),
                                     _leagueRegion.data(),
                                     static_cast<uint32_t>(_leagueRegion.size())));
}

int _Record(Event_structEvent* pevent)
{
    GameTest::s_events.push_back(
        {pevent->nID, pevent->anParameter[0], pevent->anParameter[1], Game_game.iGameFrame});
    return 0;
}
}  // namespace

void GameTest::SetUp()
{
    Event_Init();
    for (int i = 1; i < EVENT_TYPES; ++i)
    {
        _aeAll[i - 1] = static_cast<Event_enumType>(i);
    }
    _aeAll[EVENT_TYPES - 1] = EVENT_TYPE_Null;
    s_events.clear();
    for (Con_tController& c : Con_acontroller)
    {
        c.inputsRemapped = Con_tInputs{};
    }
    Cut_cutscene = Cut_tCutScene{};
    ActionReplay_cutscene = ActionReplay_tCutscene{};
    Preg_CopyDefaultToCurr();
    Preg_ShellGameSettings.nGameType = Preg_Exhibition_GameType;
    m_settings.iMode = PRDB_GAMEMODE_EXHIBITION;
    m_settings.iGameLength = 9;
    m_settings.iMonth = 6;
    m_options.auseroptions[0] = {};
    m_options.auseroptions[1] = {};
    m_options.auseroptions[0].eUserType = 0;  // entry 0 (home): human on port 0
    m_options.auseroptions[0].iControl = 0;
    m_options.auseroptions[1].eUserType = 1;  // entry 1 (away): computer
    m_options.auseroptions[1].iControl = 4;
    // Two clubs of the sample league with their line-up cards, as the game set-up leaves them.
    _LoadSampleLeague();
    Stats_pTeamDB = reinterpret_cast<Stats_tTeamDBForm*>(_teamImage.data() + STATS_DB_HEADER_SIZE);
    Stats_GTDB_Close(0);
    Stats_GTDB_Clear();
    Stats_GTDB_Open(GameTest::kVisitingClub, GameTest::kHomeClub);
    Lineup_Init(GameTest::kVisitingClub, GameTest::kHomeClub, m_settings.iDesignatedHitter);
    // Each game gets its animation heaps anew, as the game's loading gives them (a test may set
    // up again without tearing down).
    Char_InitCharacterList();
    m_pSampleAnims.reset();
    if (AnimationMemory_pMemHeapInGame == nullptr)
    {
        m_pSampleAnims = std::make_unique<AnimTest_SampleGame>();
        ASSERT_TRUE(m_pSampleAnims->Ok());
    }
    GameInit_InitGameAtOnce(&m_settings, &m_options);
    // The recorder subscribes after the game's own subscriber.
    Event_Subscribe(&_recorder, "test recorder", _Record, _aeAll);
}

void GameTest::TearDown()
{
    // The settings and options die with the fixture: later tests must not reach them.
    Game_game.psettings = nullptr;
    Game_game.poptions = nullptr;
    Stats_GTDB_Close(0);
    Event_Init();
    AppDir_appdir.RequestMode(APPDIR_MODE_NULL);
    // The characters' sequences go with the game's animation memory.
    Char_InitCharacterList();
    m_pSampleAnims.reset();
}

void GameTest::Frames(int n)
{
    for (int i = 0; i < n; ++i)
    {
        Game_Update(static_cast<unsigned>(Game_game.iGameFrame), GAME_FRAME_TIME);
    }
}

bool GameTest::RunUntilState(Game_enumState eState, int iLimit)
{
    for (int i = 0; i < iLimit && Game_game.iState != eState; ++i)
    {
        Frames(1);
    }
    return Game_game.iState == eState;
}

void GameTest::SetRuns(GEvt_tSide eSide, int iRuns)
{
    GStats_tTeamStatGatherInfo* p = GStats_GetTeamStatsPtr(eSide);
    for (GStats_tInningStats& inning : p->aInnings)
    {
        inning.nRuns = 0;
    }
    p->aInnings[0].nRuns = static_cast<uint8_t>(iRuns);
}

std::vector<GameTestKit_tEvent> GameTest::Of(Event_enumType eType) const
{
    std::vector<GameTestKit_tEvent> out;
    for (const GameTestKit_tEvent& e : s_events)
    {
        if (e.iType == eType)
        {
            out.push_back(e);
        }
    }
    return out;
}
