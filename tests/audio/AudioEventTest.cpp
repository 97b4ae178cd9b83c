// The audio event router with recorders in its handler table: every event of both modes with
// the calls, effects and volumes it makes in order, the pitch record, base touches and outs,
// and the bat, swing and glove sounds.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "src/anim/Char.h"
#include "src/anim/MotionEnums.h"
#include "src/audio/AudioEvent.h"
#include "src/audio/AudioEventSounds.h"
#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/CollHitLocation.h"
#include "src/game/Game.h"
#include "src/game/GameRules.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"
#include "src/game/Team.h"
#include "src/render/Camera.h"
#include "src/shell/ShellGame.h"
#include "tests/audio/EffectsProbe.h"

namespace
{

// ---- The log: handler calls, effects started and the router's own events, in order ----

std::vector<std::string> _log;
std::map<std::string, int> _answers;  // what an int handler answers (0 when not set)
// The dispatcher hears events ahead of the other handlers and would head the log of one event
// after another, so its calls are written down just when a test sets this.
bool _bLogDispatch = false;
// Whether a slot was in use at the last look. An effect start shows as a change from free to in
// use, so code that resets the effect slots has to reset this with them.
std::vector<bool> _slotsSeen;

// Effects started since the last entry, as "effect <sample> <volume asked>".
void _FlushEffects()
{
    // Effects do not pass through the handler table, so starts are found by comparing the slots
    // with the last look. Several starts between two looks are logged in slot order, and a slot
    // freed and taken again in between goes unnoticed.
    const Aud_EffectsGuruType* pGuru = Audio_EffectsGuru();
    _slotsSeen.resize(sfk_numEffects);
    for (int i = 0; i < sfk_numEffects; ++i)
    {
        const Aud_structEffectType& slot = pGuru->aEffect[i];
        if (slot.iInUse && !_slotsSeen[i])
        {
            // The slot holds the volume with the boost applied, and dividing by it gives back the
            // number asked for: with a boost of 1.4, a stored 0.665 is logged as 0.475.
            char ac[48];
            std::snprintf(ac, sizeof ac, "effect %d %.3f", slot.m_iClipIndex,
                          slot.fVolume / AUDIO_VOLUME_BOOST);
            _log.emplace_back(ac);
        }
        // A slot found free is forgotten, so its next use is logged as a new start.
        _slotsSeen[i] = slot.iInUse != 0;
    }
}

void _Log(const std::string& s)
{
    // Effects started before this call have to be written first, or the log would show them after
    // a handler that ran later.
    _FlushEffects();
    _log.push_back(s);
}

// The _Arg overloads turn one handler argument into log text. Name lookup inside _Recorder finds
// the overloads declared above it, so one for a new argument type has to stand here, before that
// template.
std::string _Arg(int i)
{
    return std::to_string(i);
}
std::string _Arg(float f)
{
    char ac[16];
    std::snprintf(ac, sizeof ac, "%.2f", f);
    return ac;
}
// A pointer argument is read as a pair, so it must lead to at least two ints, as an event's
// anParameter does.
std::string _Arg(int* p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]);
}
std::string _Arg(Event_structEvent* pEvent)
{
    return std::to_string(int(pEvent->nID));
}
// Players are named by side and fielding position: O4 bats for the offense, D6 fields.
std::string _Arg(Player_tPlayer* pPlayer)
{
    // Null is an expected argument: with no batter set, Aud_PABatterIntro is still called and its
    // entry reads null.
    if (pPlayer == nullptr)
    {
        return "null";
    }
    // The side is judged by Team_pteamOffense at the moment of the call, and a player whose team
    // is not that one reads as D. Swapping the sides therefore swaps the letters in the log.
    return (pPlayer->pteam == Team_pteamOffense ? "O" : "D") + std::to_string(pPlayer->iPosition);
}
template <typename E>
requires std::is_enum_v<E> std::string _Arg(E e)
{
    return std::to_string(int(e));
}
std::string _Arg(uint8_t u)
{
    return std::to_string(int(u));
}

// Carries a string literal as a template argument, which a pointer to a literal cannot be. The
// array is public because a class used this way may have no private members, and the N characters
// copied include the closing zero.
template <size_t N>
struct _Name
{
    char s[N];
    constexpr _Name(const char (&a)[N])
    {
        std::copy_n(a, N, s);
    }
};

// One plain function is made per handler name, since the table holds bare function pointers that
// cannot carry a name along. It logs the name with its arguments, as in CrowdAud_RunScores(1,0),
// and then hands back the answer a test has set.
template <_Name N, typename R, typename... A>
R _Recorder(A... args)
{
    if (_bLogDispatch || std::string(N.s) != "AudioCommentDispatchEvent")
    {
        std::string s = std::string(N.s) + "(";
        bool bFirst = true;
        ((s += (bFirst ? "" : ",") + _Arg(args), bFirst = false), ...);
        _Log(s + ")");
    }
    if constexpr (!std::is_void_v<R>)
    {
        // The lookup adds a missing name with the value 0, so a handler without an answer set
        // returns 0 converted to its own type.
        return R(_answers[N.s]);
    }
}

// Taking the table entry by reference lets the compiler read the return and argument types from
// it, so a recorder has the same signature as the handler it stands in for.
template <_Name N, typename R, typename... A>
void _Record(R (*&slot)(A...))
{
    slot = &_Recorder<N, R, A...>;
}

// Builds a table with a recorder in each entry listed. The macro uses the member's name both as
// the field and as the text, so the two cannot drift apart, and odd spellings have to stay as the
// table has them. An entry missing from the list keeps its initial value and is not logged, so a
// new handler needs a line here.
AudioEvent_tHandlers _Recorders()
{
    AudioEvent_tHandlers h{};
#define AUDIO_RECORD(name) _Record<#name>(h.name)
    AUDIO_RECORD(AudioCommentDispatchEvent);
    AUDIO_RECORD(AudioComment_CutsceneEnd);
    AUDIO_RECORD(AudioComment_Substitute);
    AUDIO_RECORD(Aud_CommentaryRecordEjection);
    AUDIO_RECORD(Aud_CommentaryRecordInjury);
    AUDIO_RECORD(AudioComment_PlayQueuedColor);
    AUDIO_RECORD(AudioComment_pbpRun);
    AUDIO_RECORD(Aud_ClearBaseHit);
    AUDIO_RECORD(Aud_ClearDoublePlay);
    AUDIO_RECORD(Aud_CommentaryGroundRuleDouble);
    AUDIO_RECORD(Aud_CommentaryLastPlay);
    AUDIO_RECORD(AudioCOmment_CheckforFirstTwoBattersOut);
    AUDIO_RECORD(AudioComment_colorRunScored);
    AUDIO_RECORD(AudioComment_GetLastPlayType);
    AUDIO_RECORD(AudioComment_colorBaseRunnerOnBase);
    AUDIO_RECORD(AudioComment_PlayerHoldBall);
    AUDIO_RECORD(AudioComment_colorLastPlay);
    AUDIO_RECORD(AudioComment_pbpSetHit);
    AUDIO_RECORD(AudioComment_pbpHit);
    AUDIO_RECORD(AudioComment_pbpBaseHit);
    AUDIO_RECORD(Aud_CommentaryHR);
    AUDIO_RECORD(AudioCommment_ColorHomeRun);
    AUDIO_RECORD(AudioComment_GetBallThrow);
    AUDIO_RECORD(AudioComment_GetInSteal);
    AUDIO_RECORD(AudioComment_pbpStealAttemptBaseRunnerSafe);
    AUDIO_RECORD(AudioComment_pbpStealAttemptStart);
    AUDIO_RECORD(AudioComment_pbpTagOut);
    AUDIO_RECORD(AudioComment_pbpThrowTo);
    AUDIO_RECORD(Aud_CommentBaseRunnerFirst);
    AUDIO_RECORD(Aud_CommentForceOutNoThrow);
    AUDIO_RECORD(Aud_CommentForceOut);
    AUDIO_RECORD(Audio_pbpAvoidHitByPitch);
    AUDIO_RECORD(Aud_CommentaryHitByPitch);
    AUDIO_RECORD(Aud_CommentaryError);
    AUDIO_RECORD(AudioComment_PitcherInningStart);
    AUDIO_RECORD(AudioComment_colorDiving);
    AUDIO_RECORD(AudioComment_pbpCaughtOut);
    AUDIO_RECORD(AudioComment_pbpGather);
    AUDIO_RECORD(AudioComment_colorDefensivePlay);
    AUDIO_RECORD(AudioComment_colorPastBall);
    AUDIO_RECORD(AudioComment_colorchargeAtHome);
    AUDIO_RECORD(AudioComment_Pitch);
    AUDIO_RECORD(AudioComment_StandOnMound);
    AUDIO_RECORD(AudioComment_StartPitchSequence);
    AUDIO_RECORD(_Count);
    AUDIO_RECORD(Aud_CommentaryBall);
    AUDIO_RECORD(Aud_CommentaryStike);
    AUDIO_RECORD(AudioComment_ColorStrike);
    AUDIO_RECORD(AudioComment_ColorBall);
    AUDIO_RECORD(Aud_CommentStartOfGame);
    AUDIO_RECORD(Aud_CommentaryEndOfGame);
    AUDIO_RECORD(Aud_CommentaryUpToBat);
    AUDIO_RECORD(Aud_CommentaryEndOfInning);
    AUDIO_RECORD(Aud_CommentaryShowDefense);
    AUDIO_RECORD(CrowdAud_Init);
    AUDIO_RECORD(CrowdAud_SetState);
    AUDIO_RECORD(CrowdAud_SetADSRState);
    AUDIO_RECORD(CrowdAud_QueueCrowdEffectHit);
    AUDIO_RECORD(CrowdAud_SetballPathValid);
    AUDIO_RECORD(CrowdAud_RecordCatch);
    AUDIO_RECORD(CrowdAud_RecordRun);
    AUDIO_RECORD(CrowdAud_RunScores);
    AUDIO_RECORD(CrowdAud_Error);
    AUDIO_RECORD(CrowdAud_SetThrowToBase);
    AUDIO_RECORD(CrowdAud_ReactToPitcherOnMound);
    AUDIO_RECORD(CrowdAud_PlayCrowdEffectHitByPitch);
    AUDIO_RECORD(CrowdAud_PlayCrowdEffectAvoidHitByPitch);
    AUDIO_RECORD(CrowdAud_PlayCrowdEffectStealAttempt);
    AUDIO_RECORD(CrowdAud_PlayCrowdEffectStrike);
    AUDIO_RECORD(CrowdAud_PlayCrowdEffectBall);
    AUDIO_RECORD(CrowdAud_PlayCrowdEffectBallLands);
    AUDIO_RECORD(CrowdAud_IsBaseTouchPickOff);
    AUDIO_RECORD(CrowdAud_IsBaseTouchSteal);
    AUDIO_RECORD(CrowdAud_ReactToTouchbase);
    AUDIO_RECORD(CrowdAud_IsTagOutPickOff);
    AUDIO_RECORD(CrowdAud_IsTagOutSteal);
    AUDIO_RECORD(CrowdAud_EndOfInning);
    AUDIO_RECORD(CrowdAud_ReactToOut);
    AUDIO_RECORD(Aud_PAStartOfFirst);
    AUDIO_RECORD(Aud_PADecideOrgan);
    AUDIO_RECORD(Aud_PADecideInningOrgan);
    AUDIO_RECORD(Aud_PABatterIntro);
    AUDIO_RECORD(Aud_PACrowdBatterReset);
    AUDIO_RECORD(Aud_PAFirstPitch);
    AUDIO_RECORD(Aud_PACrowdBatterIntro);
    AUDIO_RECORD(Aud_PACrowdStrike);
    AUDIO_RECORD(Aud_PADelay);
    AUDIO_RECORD(AudioPA_HomeRun);
    AUDIO_RECORD(Aud_UmpStrike);
    AUDIO_RECORD(Aud_UmpBall);
    AUDIO_RECORD(Aud_UmpFoul);
    AUDIO_RECORD(Aud_UmpOut);
    AUDIO_RECORD(Aud_HRDCommentaryUpToBat);
    AUDIO_RECORD(Aud_HRDCommentSetHit);
    AUDIO_RECORD(Aud_HRDCommentaryHit);
    AUDIO_RECORD(Aud_HRDCommentStrike);
    AUDIO_RECORD(Aud_HRDCommentaryHRHit);
    AUDIO_RECORD(Aud_HRDCommentSetLand);
    AUDIO_RECORD(Aud_HRDCommentClearLand);
    AUDIO_RECORD(Aud_HRDCommentEndOfGame);
    AUDIO_RECORD(Aud_HRDCommentEndOfInning);
    AUDIO_RECORD(Aud_HRDCommentStartOfGame);
#undef AUDIO_RECORD
    return h;
}

// The router's own events as the log shows them.
int _OnRouterEvent(Event_structEvent* pEvent)
{
    // The subscription covers two event types, so whatever is not catchSoundPlayed must be
    // actionreplayHit. A third type in kRouterEvents would need its own name here.
    const char* pszName =
        pEvent->nID == EVENT_TYPE_catchSoundPlayed ? "catchSoundPlayed" : "actionreplayHit";
    _Log(std::string("event ") + pszName + " " + _Arg(pEvent->anParameter));
    return 1;
}

// A seed whose first rand() is below (bBelow) or at least 0x3FFFFFFF.
uint32_t _SeedWithFirstDraw(bool bBelow)
{
    // Tries seeds from 1 upward until the first draw falls on the wanted side. The generator has
    // then already given that draw away, so the caller has to seed it again with the result.
    for (uint32_t u = 1;; ++u)
    {
        _AudioSrand(u);
        if ((_AudioRand() < 0x3FFFFFFF) == bBelow)
        {
            return u;
        }
    }
}

// ---- The field: two sides, their players and characters, the camera and the ball ----

class AudioRouter : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The globals are saved before the set-up changes them, because TearDown puts them back,
        // and the table tests run the pair once more for each row.
        savedOptions_ = Preg_ShellGameSettings.GameOptions;
        Preg_ShellGameSettings.GameOptions.fGameFXVol = 0.5f;
        savedGame_ = std::make_unique<Game_tGame>(Game_game);
        std::copy_n(Player_applayer, PLAYER_ROLES, savedRoles_);
        savedOffense_ = Team_pteamOffense;
        savedDefense_ = Team_pteamDefense;
        savedBall_ = std::make_unique<Ball_tBall>(Ball_ballGame);
        savedPath_ = std::make_unique<Ball_tPathAnnotated>(Ball_PathData);

        // Slots and their seen marks are reset together; a leftover mark would hide the first
        // effect started in that slot.
        EffectsProbe_Init();
        _slotsSeen.assign(sfk_numEffects, false);
        _log.clear();
        _answers.clear();
        _bLogDispatch = false;
        tPitchRecord = tPitchRecorderType{};
        Aud_tCommentary = Aud_tCommentaryType{};
        Aud_tCommentary.iState2 = Aud_kNULL;
        Aud_tCrowd = Aud_tCrowdType{};

        // Roster index i holds fielding position i + 1 on both sides. The defenders also fill
        // roles 0 to 8, so role 5 is position 6, the shortstop.
        for (int i = 0; i < 9; ++i)
        {
            _SetUpPlayer(&offensePlayers_[i], &offenseChars_[i], &offense_, i, i + 1);
            _SetUpPlayer(&defensePlayers_[i], &defenseChars_[i], &defense_, i, i + 1);
            offense_.applayerRoster[i] = &offensePlayers_[i];
            defense_.applayerRoster[i] = &defensePlayers_[i];
            Player_applayer[i] = &defensePlayers_[i];
            // With the camera at the origin this puts a fielder 20 ft away, inside the near range
            // of the catch sounds.
            defenseChars_[i].vectorPosition = {0.0f, 20.0f, 0.0f};
        }
        offense_.iRosterSize = defense_.iRosterSize = 9;
        Team_pteamOffense = &offense_;
        Team_pteamDefense = &defense_;
        // The batter and the runners come from the offense by position, which is how events name
        // them: 3 bats, 4 is on first, 5 on second and 6 on third.
        Player_applayer[PLAYER_ROLE_BATTER] = Offense(3);
        Player_applayer[PLAYER_ROLE_RUNNERONFIRST] = Offense(4);
        Player_applayer[PLAYER_ROLE_RUNNERONSECOND] = Offense(5);
        Player_applayer[PLAYER_ROLE_RUNNERONTHIRD] = Offense(6);

        Game_game.psettings = &settings_;
        Game_game.renderGame.pCam = &camera_;
        Game_game.iState = GAME_STATE_PITCH;
        Game_game.iInning = 1;
        Game_game.iHalfInning = 0;
        Game_game.iOuts = Game_game.iBalls = Game_game.iStrikes = 0;
        camera_.vectorFrom = {0.0f, 0.0f, 0.0f};
        Ball_ballGame.pplayer = nullptr;
        // At 20 mph a fielder's catch takes the low sample, 13, whatever the random draw is, so
        // the catch rows expect one fixed sound.
        Ball_ballGame.fCaughtSpeedMPH = 20.0f;

        // The event system is set up before the router is started and the test subscribes. The
        // recorders go in last, so none of the earlier set-up can overwrite them.
        Event_Init();
        AudioEvent_Init();
        Event_Subscribe(&routerEvents_, "Router events", _OnRouterEvent, kRouterEvents);
        AudioEvent_handlers = _Recorders();
    }

    void TearDown() override
    {
        // Restoring has to happen while the fixture still exists, since Game_game, Player_applayer
        // and the team pointers lead to its members until then.
        AudioEvent_handlers = AudioEvent_kGameHandlers;
        Event_Init();
        Preg_ShellGameSettings.GameOptions = savedOptions_;
        Game_game = *savedGame_;
        std::copy_n(savedRoles_, PLAYER_ROLES, Player_applayer);
        Team_pteamOffense = savedOffense_;
        Team_pteamDefense = savedDefense_;
        Ball_ballGame = *savedBall_;
        Ball_PathData = *savedPath_;
    }

    Player_tPlayer* Offense(int iPosition)
    {
        // Positions count from 1 and are not checked, so 1 to 9 are the valid arguments.
        return &offensePlayers_[iPosition - 1];
    }
    Player_tPlayer* Defense(int iPosition)
    {
        return &defensePlayers_[iPosition - 1];
    }

    // The first event of the game fixes the mode: a neutral one that reaches no handler.
    void StartGame(int iMode)
    {
        // The mode has to be in the settings before the first event, because the router takes it
        // then and ignores later changes until AudioEvent_Init.
        settings_.iMode = iMode;
        Event_Publish(EVENT_TYPE_pause, 0, 0);
        _log.clear();
    }

    // The log of one event, entries joined by "; ".
    std::string Publish(Event_enumType eType, int p0 = 0, int p1 = 0)
    {
        // Handlers run inside Event_Publish, so their calls are in the log when it returns.
        // Effects started after the last logged call are not, and the flush that follows picks
        // those up. An event that leads to nothing gives an empty string.
        _log.clear();
        Event_Publish(eType, p0, p1);
        _FlushEffects();
        std::string s;
        for (const std::string& entry : _log)
        {
            s += (s.empty() ? "" : "; ") + entry;
        }
        return s;
    }

    static void _SetUpPlayer(Player_tPlayer* pPlayer, Char_tCharacter* pChar, Team_tTeam* pteam,
                             int iRoster, int iPosition)
    {
        *pPlayer = Player_tPlayer{};
        *pChar = Char_tCharacter{};
        // The links are set on objects just reset in full, so a character moved or a position
        // changed by an earlier row does not carry over.
        pPlayer->pteam = pteam;
        pPlayer->iRosterID = iRoster;
        pPlayer->iPosition = iPosition;
        pPlayer->pcharacter = pChar;
        pPlayer->iRole = Player_enumRole(iPosition - 1);
    }

    static constexpr Event_enumType kRouterEvents[] = {EVENT_TYPE_catchSoundPlayed,
                                                       EVENT_TYPE_actionreplayHit, EVENT_TYPE_Null};

    Team_tTeam offense_{}, defense_{};
    Player_tPlayer offensePlayers_[9]{}, defensePlayers_[9]{};
    Char_tCharacter offenseChars_[9]{}, defenseChars_[9]{};
    Game_tSettings settings_{};
    Camera_tCamera camera_{};
    Event_tSubscriberData routerEvents_{};

private:
    Game_tOptions savedOptions_{};
    std::unique_ptr<Game_tGame> savedGame_;
    Player_tPlayer* savedRoles_[PLAYER_ROLES]{};
    Team_tTeam* savedOffense_ = nullptr;
    Team_tTeam* savedDefense_ = nullptr;
    std::unique_ptr<Ball_tBall> savedBall_;
    std::unique_ptr<Ball_tPathAnnotated> savedPath_;
};

// One event in one mode: the world as set up, then what it leads to.
struct RouterCase
{
    const char* pszName;
    int iMode;  // 0 a regular game, 3 the home-run challenge
    // Runs after StartGame, so it changes the world that the event under test meets, not the one
    // in which the mode was fixed.
    std::function<void(AudioRouter&)> fnSetUp;
    Event_enumType eType;
    // The meaning depends on the event: for runner events the first is the player's position and
    // the second the base.
    int p0, p1;
    // Null marks a result that has to be worked out at run time by the test. An empty string is
    // different: the event must leave the log empty.
    const char* pszExpected;
};

constexpr int kRegular = 0;
constexpr int kDerby = PRDB_GAMEMODE_HOMERUNDERBY;

void _Nothing(AudioRouter&) {}
void _InSteal(AudioRouter&)
{
    // While this state holds, balls, hit batsmen and strikes short of the third lose their usual
    // commentary, and a base touch can bring a safe call.
    Aud_tCommentary.iState2 = Aud_kCommentarySteal;
}
// The count is the game's after the strike, so 3 is a strikeout: the commentary is then heard even
// in a steal, and Aud_PACrowdStrike joins in. The row with two strikes in a steal leaves just the
// crowd and the umpire, and the one with a hit batsman drops the crowd's part.
std::function<void(AudioRouter&)> _Strikes(int iStrikes, bool bSteal = false, bool bHbp = false)
{
    return [=](AudioRouter&)
    {
        Game_game.iStrikes = iStrikes;
        Aud_tCommentary.iState2 = bSteal ? Aud_kCommentarySteal : Aud_kNULL;
        Aud_tCommentary.iHitByPitch = bHbp ? 1 : 0;
    };
}
// Sets what one recorder returns, which steers the router's next step: a 1 from
// CrowdAud_IsBaseTouchPickOff, for example, ends the handling of that base touch. The name is kept
// as a pointer, so it has to be a string that lives as long as the table.
std::function<void(AudioRouter&)> _Answer(const char* pszName, int iAnswer)
{
    return [=](AudioRouter&) { _answers[pszName] = iAnswer; };
}
// The state tells apart events that look alike: catching a ball hit on the ground is called as a
// gather, while catching a thrown ball brings neither a gather nor an out call.
std::function<void(AudioRouter&)> _State(int iState)
{
    return [=](AudioRouter&) { Game_game.iState = uint8_t(iState); };
}

// fx is 0.5: 0.05 + 0.85 fx = 0.475, fx + 0.05 = 0.55, 0.05 + 0.55 fx = 0.325, 0.05 + 0.6 fx =
// 0.35. Effects 52 and 53 sound samples 23 and 22. Every fielder stands 20 ft from the camera.
const RouterCase kRouterCases[] = {
    {"pick-off state", kRegular, _Nothing, EVENT_TYPE_GameState, GAME_STATE_PICKOFF, 0,
     "CrowdAud_SetState(2)"},
    {"other state", kRegular, _Nothing, EVENT_TYPE_GameState, GAME_STATE_SET, 0, ""},
    {"first inning", kRegular, _Nothing, EVENT_TYPE_inning, 1, 0,
     "Aud_PADecideInningOrgan(); AudioComment_PitcherInningStart()"},
    {"later inning", kRegular, _Nothing, EVENT_TYPE_inning, 2, 0,
     "AudioComment_PitcherInningStart()"},
    {"new batter", kRegular, _Nothing, EVENT_TYPE_play, 0, 3,
     "Aud_ClearDoublePlay(); Aud_ClearBaseHit(); CrowdAud_SetState(9)"},
    {"substitution", kRegular, _Nothing, EVENT_TYPE_substitution, 4, 1,
     "AudioComment_Substitute(1,4)"},
    {"error", kRegular, _Nothing, EVENT_TYPE_error, 5, 2,
     "Aud_CommentaryError(O5,2); CrowdAud_Error(5,2)"},
    {"error by nobody", kRegular, _Nothing, EVENT_TYPE_error, 10, 2, "CrowdAud_Error(10,2)"},
    {"batter introduction", kRegular, _Nothing, EVENT_TYPE_BatterIntroCutscene, 0, 0,
     "AudioComment_StartPitchSequence(); Aud_PADecideOrgan(); Aud_PABatterIntro(O3); "
     "Aud_PACrowdBatterReset()"},
    {"introduction without a batter", kRegular,
     [](AudioRouter&) { Player_applayer[PLAYER_ROLE_BATTER] = nullptr; },
     EVENT_TYPE_BatterIntroCutscene, 0, 0,
     "AudioComment_StartPitchSequence(); Aud_PADecideOrgan(); Aud_PABatterIntro(null); "
     "Aud_PACrowdBatterReset()"},
    {"ball to the pitcher", kRegular, _Nothing, EVENT_TYPE_BallHandedToPitcher, 0, 0,
     "CrowdAud_ReactToPitcherOnMound(0,0); AudioComment_StartPitchSequence(); "
     "AudioComment_StandOnMound(); Aud_PAFirstPitch()"},
    {"start of the first inning", kRegular, _Nothing, EVENT_TYPE_startOf1stInning, 0, 0,
     "CrowdAud_Init(); Aud_CommentStartOfGame(); Aud_PAStartOfFirst()"},
    {"start of a pitch", kRegular, _Nothing, EVENT_TYPE_startOfPitch, 0, 0,
     "Aud_PACrowdBatterIntro(); AudioComment_Pitch()"},
    {"pitch", kRegular, _Nothing, EVENT_TYPE_pitch, 3, 88,
     "CrowdAud_SetState(1); CrowdAud_SetADSRState(9,0.00); Aud_ClearDoublePlay(); "
     "effect 18 0.475"},
    {"strike", kRegular, _Strikes(1), EVENT_TYPE_strike, 12, 1,
     "Aud_CommentaryStike(12,1); _Count(); AudioComment_ColorStrike(12,1); "
     "CrowdAud_PlayCrowdEffectStrike(1); Aud_UmpStrike(1)"},
    {"third strike", kRegular, _Strikes(3), EVENT_TYPE_strike, 12, 2,
     "Aud_CommentaryStike(12,2); _Count(); AudioComment_ColorStrike(12,2); Aud_PACrowdStrike(); "
     "CrowdAud_PlayCrowdEffectStrike(2); Aud_UmpStrike(3)"},
    {"strike in a steal", kRegular, _Strikes(2, true), EVENT_TYPE_strike, 12, 1,
     "CrowdAud_PlayCrowdEffectStrike(1); Aud_UmpStrike(2)"},
    {"third strike in a steal", kRegular, _Strikes(3, true), EVENT_TYPE_strike, 12, 1,
     "Aud_CommentaryStike(12,1); _Count(); AudioComment_ColorStrike(12,1); Aud_PACrowdStrike(); "
     "CrowdAud_PlayCrowdEffectStrike(1); Aud_UmpStrike(3)"},
    {"strike on a hit batsman", kRegular, _Strikes(1, false, true), EVENT_TYPE_strike, 12, 1,
     "Aud_CommentaryStike(12,1); _Count(); AudioComment_ColorStrike(12,1); Aud_UmpStrike(1)"},
    {"ball", kRegular, [](AudioRouter&) { Game_game.iBalls = 2; }, EVENT_TYPE_ball, 4, 0,
     "Aud_CommentaryBall(4,0); _Count(); AudioComment_ColorBall(4,0); Aud_UmpBall(2); "
     "CrowdAud_PlayCrowdEffectBall(0)"},
    {"ball in a steal", kRegular,
     [](AudioRouter& r)
     {
         // Steal and count together: the umpire still calls ball 1, while the commentary calls and
         // _Count are left out.
         _InSteal(r);
         Game_game.iBalls = 1;
     },
     EVENT_TYPE_ball, 4, 0, "Aud_UmpBall(1); CrowdAud_PlayCrowdEffectBall(0)"},
    {"ball on a hit batsman", kRegular, [](AudioRouter&) { Aud_tCommentary.iHitByPitch = 1; },
     EVENT_TYPE_ball, 4, 0, ""},
    {"fly ball hit", kRegular, _Nothing, EVENT_TYPE_hit, GEvt_kHTFlyball, 44,
     "CrowdAud_QueueCrowdEffectHit(3,44); effect 22 0.475; Aud_ClearDoublePlay(); "
     "AudioComment_pbpSetHit(3,44)"},
    {"dribbler hit", kRegular, _Nothing, EVENT_TYPE_hit, GEvt_kHTDribbler, 12,
     "CrowdAud_QueueCrowdEffectHit(1,12); Aud_ClearDoublePlay(); AudioComment_pbpSetHit(1,12)"},
    {"path known", kRegular,
     [](AudioRouter&) { Ball_PathData.tEvents[BALL_PATHEVENT_APEX].vectorBallPosition.fZ = 57.9f; },
     EVENT_TYPE_hitBallPathCalculated, 6, 31, nullptr},
    {"foul lands", kRegular, _Nothing, EVENT_TYPE_land, GEvt_kBFoul, 0,
     "CrowdAud_PlayCrowdEffectBallLands(1,0); Aud_UmpFoul(); effect 21 0.325"},
    {"visitors' home run", kRegular, _Nothing, EVENT_TYPE_land, GEvt_kBHomeRun, 7,
     "CrowdAud_PlayCrowdEffectBallLands(2,7); Aud_CommentaryHR()"},
    {"home side's home run", kRegular, [](AudioRouter&) { Game_game.iHalfInning = 1; },
     EVENT_TYPE_land, GEvt_kBHomeRun, 2,
     "CrowdAud_PlayCrowdEffectBallLands(2,2); Aud_CommentaryHR(); AudioPA_HomeRun(); "
     "effect 20 0.325"},
    {"fair on hard dirt", kRegular, _Nothing, EVENT_TYPE_land, GEvt_kBFair, 1,
     "CrowdAud_PlayCrowdEffectBallLands(0,1); AudioComment_pbpBaseHit(); effect 19 0.325"},
    {"fair on grass", kRegular, _Nothing, EVENT_TYPE_land, GEvt_kBFair, 5,
     "CrowdAud_PlayCrowdEffectBallLands(0,5); AudioComment_pbpBaseHit(); effect 20 0.325"},
    {"fair on a silent surface", kRegular, _Nothing, EVENT_TYPE_land, GEvt_kBFair, 4,
     "CrowdAud_PlayCrowdEffectBallLands(0,4); AudioComment_pbpBaseHit()"},
    {"ground-rule double", kRegular, _Nothing, EVENT_TYPE_groundRuleDouble, 0, 0,
     "Aud_CommentaryGroundRuleDouble()"},
    {"fly caught", kRegular,
     [](AudioRouter& r) { r.Defense(6)->pctCatchType = PLAYER_CATCHTYPE_FLYOUT; }, EVENT_TYPE_catch,
     6, 0,
     "effect 13 0.450; event catchSoundPlayed 13,80; AudioComment_PlayerHoldBall(5); "
     "AudioComment_pbpCaughtOut(5); CrowdAud_RecordCatch(6,0)"},
    {"grounder gathered", kRegular, _State(GAME_STATE_HITONGROUND), EVENT_TYPE_catch, 6, 0,
     "effect 13 0.450; event catchSoundPlayed 13,80; AudioComment_PlayerHoldBall(5); "
     "AudioComment_pbpGather(5); CrowdAud_RecordCatch(6,0)"},
    {"throw caught", kRegular, _State(GAME_STATE_THROWN), EVENT_TYPE_catch, 6, 0,
     "effect 13 0.450; event catchSoundPlayed 13,80; AudioComment_PlayerHoldBall(5); "
     "CrowdAud_RecordCatch(6,0)"},
    {"catch at no position", kRegular, _Nothing, EVENT_TYPE_catch, 0, 0, ""},
    {"catch past the right fielder", kRegular, _Nothing, EVENT_TYPE_catch, 10, 0, ""},
    {"throw", kRegular, _Nothing, EVENT_TYPE_throw, 2, 5,
     "AudioComment_pbpThrowTo(2,5); CrowdAud_SetThrowToBase(2)"},
    {"steal start", kRegular, _State(GAME_STATE_DELIVER), EVENT_TYPE_runTo, 4, 2,
     "AudioComment_pbpStealAttemptStart(O4,2); CrowdAud_PlayCrowdEffectStealAttempt(4,2)"},
    {"run in play", kRegular, _State(GAME_STATE_HITONGROUND), EVENT_TYPE_runTo, 4, 2,
     "CrowdAud_RecordRun(4,2)"},
    {"base touched", kRegular, _Nothing, EVENT_TYPE_touchBase, 4, 2,
     "CrowdAud_IsBaseTouchPickOff(4,2); CrowdAud_IsBaseTouchSteal(4,2); "
     "CrowdAud_ReactToTouchbase(4,2)"},
    {"base touched in a pick-off", kRegular, _Answer("CrowdAud_IsBaseTouchPickOff", 1),
     EVENT_TYPE_touchBase, 4, 1, "CrowdAud_IsBaseTouchPickOff(4,1)"},
    {"fly out", kRegular, _Nothing, EVENT_TYPE_flyOut, 8, 0,
     "CrowdAud_IsTagOutPickOff(8,0); CrowdAud_IsTagOutSteal(8,0); CrowdAud_ReactToOut(8,0); "
     "AudioCOmment_CheckforFirstTwoBattersOut()"},
    {"third out", kRegular, [](AudioRouter&) { Game_game.iOuts = 3; }, EVENT_TYPE_strikeOut, 3, 3,
     "CrowdAud_IsTagOutPickOff(3,3); CrowdAud_IsTagOutSteal(3,3); CrowdAud_EndOfInning(3,3); "
     "CrowdAud_ReactToOut(3,3); AudioCOmment_CheckforFirstTwoBattersOut()"},
    {"tag out in a steal", kRegular, _Answer("CrowdAud_IsTagOutSteal", 1), EVENT_TYPE_tagOut, 4, 2,
     "CrowdAud_IsTagOutPickOff(4,2); CrowdAud_IsTagOutSteal(4,2); Aud_UmpOut(); "
     "AudioComment_pbpTagOut(O4); AudioCOmment_CheckforFirstTwoBattersOut()"},
    {"tag out of nobody", kRegular, _Nothing, EVENT_TYPE_gotOut, 10, 2,
     "CrowdAud_IsTagOutPickOff(10,2); CrowdAud_IsTagOutSteal(10,2); CrowdAud_ReactToOut(10,2); "
     "Aud_UmpOut(); AudioCOmment_CheckforFirstTwoBattersOut()"},
    {"force out after a throw", kRegular,
     [](AudioRouter&) { Aud_tCommentary.eBallThrownToBase = GEvt_k2ndBase; }, EVENT_TYPE_forceOut,
     4, 1,
     "CrowdAud_IsTagOutPickOff(4,1); CrowdAud_IsTagOutSteal(4,1); CrowdAud_ReactToOut(4,1); "
     "Aud_UmpOut(); Aud_CommentForceOut(2,1,O4); AudioCOmment_CheckforFirstTwoBattersOut()"},
    {"force out, the shortstop at second", kRegular,
     [](AudioRouter& r)
     {
         // The expected base 2 comes from where the holder of the ball stands. With nobody holding
         // it, the next row expects 0.
         r.Defense(6)->pcharacter->vectorPosition = {88.0f, 92.0f, 0.0f};
         Ball_ballGame.pplayer = r.Defense(6);
     },
     EVENT_TYPE_forceOut, 4, 1,
     "CrowdAud_IsTagOutPickOff(4,1); CrowdAud_IsTagOutSteal(4,1); CrowdAud_ReactToOut(4,1); "
     "Aud_UmpOut(); AudioComment_GetBallThrow(); Aud_CommentForceOutNoThrow(O4,2); "
     "AudioCOmment_CheckforFirstTwoBattersOut()"},
    {"force out, nobody holds the ball", kRegular, _Nothing, EVENT_TYPE_forceOut, 4, 1,
     "CrowdAud_IsTagOutPickOff(4,1); CrowdAud_IsTagOutSteal(4,1); CrowdAud_ReactToOut(4,1); "
     "Aud_UmpOut(); AudioComment_GetBallThrow(); Aud_CommentForceOutNoThrow(O4,0); "
     "AudioCOmment_CheckforFirstTwoBattersOut()"},
    {"force out after a throw the commentary saw", kRegular,
     _Answer("AudioComment_GetBallThrow", 1), EVENT_TYPE_forceOut, 4, 1,
     "CrowdAud_IsTagOutPickOff(4,1); CrowdAud_IsTagOutSteal(4,1); CrowdAud_ReactToOut(4,1); "
     "Aud_UmpOut(); AudioComment_GetBallThrow(); Aud_CommentForceOut(0,1,O4); "
     "AudioCOmment_CheckforFirstTwoBattersOut()"},
    {"runs scored", kRegular, _Nothing, EVENT_TYPE_runsScored, 1, 0, "CrowdAud_RunScores(1,0)"},
    {"hit by pitch", kRegular, _Nothing, EVENT_TYPE_hitByPitchComment, 0, 0,
     "Aud_CommentaryHitByPitch(); effect 11 0.350; CrowdAud_PlayCrowdEffectHitByPitch()"},
    {"hit by pitch in a steal", kRegular, _InSteal, EVENT_TYPE_hitByPitchComment, 0, 0,
     "effect 11 0.350; CrowdAud_PlayCrowdEffectHitByPitch()"},
    {"pitch avoided", kRegular, _Nothing, EVENT_TYPE_avoidHitByPitch, 0, 0,
     "Audio_pbpAvoidHitByPitch(); CrowdAud_PlayCrowdEffectAvoidHitByPitch()"},
    {"last play's statistics", kRegular, _Nothing, EVENT_TYPE_sayLastPlayStats, 0, 0,
     "Aud_CommentaryUpToBat(O3)"},
    {"statistics without a batter", kRegular,
     [](AudioRouter&) { Player_applayer[PLAYER_ROLE_BATTER] = nullptr; },
     EVENT_TYPE_sayLastPlayStats, 0, 0, ""},
    {"end of a plain play", kRegular, _Nothing, EVENT_TYPE_endOfPlay, 0, 0,
     "Aud_CommentaryLastPlay()"},
    {"end of a play worth a replay", kRegular, _Answer("Aud_CommentaryLastPlay", 1),
     EVENT_TYPE_endOfPlay, 0, 0, "Aud_CommentaryLastPlay(); event actionreplayHit 0,0"},
    {"end of game", kRegular, _Nothing, EVENT_TYPE_endOfGame, 0, 0, "Aud_CommentaryEndOfGame()"},
    {"runner on base scene", kRegular, _Nothing, EVENT_TYPE_CutSceneStart, 0, 55,
     "AudioComment_colorBaseRunnerOnBase()"},
    {"run scored scene", kRegular, _Nothing, EVENT_TYPE_CutSceneStart, 0, 59,
     "AudioComment_colorRunScored(0,1)"},
    {"between-plays scene 9", kRegular, _Nothing, EVENT_TYPE_CutSceneStart, 0, 9,
     "AudioComment_colorLastPlay()"},
    {"between-plays scene 47", kRegular, _Nothing, EVENT_TYPE_CutSceneStart, 0, 47,
     "AudioComment_colorLastPlay()"},
    {"scene 48", kRegular, _Nothing, EVENT_TYPE_CutSceneStart, 0, 48, ""},
    {"end-of-inning scene", kRegular, _Nothing, EVENT_TYPE_CutSceneStart, 0, 6,
     "Aud_CommentaryEndOfInning()"},
    {"defence scene", kRegular, _Nothing, EVENT_TYPE_CutSceneStart, 0, 53,
     "Aud_CommentaryShowDefense()"},
    {"injury scene", kRegular, _Nothing, EVENT_TYPE_CutSceneStart, 0, 52,
     "Aud_CommentaryRecordInjury()"},
    {"ejection 392", kRegular, _Nothing, EVENT_TYPE_CutSceneStart, 392, 58,
     "Aud_CommentaryRecordEjection()"},
    {"ejection 399", kRegular, _Nothing, EVENT_TYPE_CutSceneStart, 399, 58,
     "Aud_CommentaryRecordEjection()"},
    {"scene 58 with 391", kRegular, _Nothing, EVENT_TYPE_CutSceneStart, 391, 58, ""},
    {"scene 58 with 400", kRegular, _Nothing, EVENT_TYPE_CutSceneStart, 400, 58, ""},
    {"queued colour replay", kRegular, _Nothing, EVENT_TYPE_ActionReplayStart, 13, 0,
     "AudioComment_PlayQueuedColor()"},
    {"diving replay", kRegular, _Nothing, EVENT_TYPE_ActionReplayStart, 7, 0,
     "AudioComment_colorDiving()"},
    {"defensive replay 2", kRegular, _Nothing, EVENT_TYPE_ActionReplayStart, 2, 4,
     "AudioComment_colorDefensivePlay(2,4)"},
    {"defensive replay 20", kRegular, _Nothing, EVENT_TYPE_ActionReplayStart, 20, 0,
     "AudioComment_colorDefensivePlay(20,0)"},
    {"run scored replay", kRegular, _Answer("AudioComment_GetLastPlayType", 5),
     EVENT_TYPE_ActionReplayStart, 15, 0,
     "AudioComment_GetLastPlayType(); AudioComment_colorRunScored(5,1)"},
    {"home run replay, nothing said", kRegular, _Nothing, EVENT_TYPE_ActionReplayStart, 12, 0,
     "AudioCommment_ColorHomeRun(); AudioComment_colorRunScored(0,1)"},
    {"home run replay, colour said", kRegular, _Answer("AudioCommment_ColorHomeRun", 1),
     EVENT_TYPE_ActionReplayStart, 12, 0, "AudioCommment_ColorHomeRun()"},
    {"charge at home replay", kRegular, _Nothing, EVENT_TYPE_ActionReplayStart, 6, 0,
     "AudioComment_colorchargeAtHome(6,0)"},
    {"passed ball replay", kRegular, _Nothing, EVENT_TYPE_ActionReplayStart, 19, 0,
     "AudioComment_colorPastBall(19,0)"},
    {"other replay", kRegular, _Nothing, EVENT_TYPE_ActionReplayStart, 5, 0, ""},
    {"scene cut short", kRegular, _Nothing, EVENT_TYPE_CutSceneEndEarly, 3, 0,
     "AudioComment_CutsceneEnd(3)"},
    {"replay cut short", kRegular, _Nothing, EVENT_TYPE_ActionReplayEndEarly, 4, 0,
     "AudioComment_CutsceneEnd(4)"},
    {"wild pitch", kRegular, _Nothing, EVENT_TYPE_wildPitch, 0, 0, ""},
    {"challenge round ends in a game", kRegular, _Nothing, EVENT_TYPE_HRDendOfRound, 0, 0, ""},
    {"clip complete", kRegular, _Nothing, EVENT_TYPE_AudioClipComplete, 3, 0, ""},

    {"challenge: scene cut short", kDerby, _Nothing, EVENT_TYPE_CutSceneEndEarly, 3, 0,
     "AudioComment_CutsceneEnd(3)"},
    {"challenge: batter introduction", kDerby, _Nothing, EVENT_TYPE_BatterIntroCutscene, 0, 0,
     "Aud_HRDCommentaryUpToBat(0)"},
    {"challenge: smash", kDerby, _Nothing, EVENT_TYPE_hit, GEvt_kHTSmash, 40,
     "effect 23 0.550; Aud_HRDCommentSetHit(11,40); AudioComment_pbpSetHit(11,40); "
     "CrowdAud_QueueCrowdEffectHit(11,40)"},
    {"challenge: path known", kDerby,
     [](AudioRouter&) { Ball_PathData.tEvents[BALL_PATHEVENT_APEX].vectorBallPosition.fZ = 57.9f; },
     EVENT_TYPE_hitBallPathCalculated, 11, 40, nullptr},
    {"challenge: strike", kDerby, _Nothing, EVENT_TYPE_strike, 12, 2,
     "CrowdAud_PlayCrowdEffectStrike(12); Aud_HRDCommentStrike(12,2)"},
    {"challenge: ball", kDerby, _Nothing, EVENT_TYPE_ball, 12, 0, ""},
    {"challenge: home run lands", kDerby, _Nothing, EVENT_TYPE_land, GEvt_kBHomeRun, 7,
     "CrowdAud_PlayCrowdEffectBallLands(2,7); Aud_HRDCommentaryHRHit(2,7); "
     "Aud_HRDCommentSetLand()"},
    {"challenge: fair ball lands", kDerby, _Nothing, EVENT_TYPE_land, GEvt_kBFair, 1,
     "CrowdAud_PlayCrowdEffectBallLands(0,1); Aud_HRDCommentSetLand()"},
    {"challenge: pitch", kDerby, _Nothing, EVENT_TYPE_pitch, 1, 80,
     "effect 18 0.475; Aud_HRDCommentClearLand()"},
    {"challenge: catch", kDerby, _Nothing, EVENT_TYPE_catch, 8, 0,
     "effect 13 0.450; event catchSoundPlayed 13,80"},
    {"challenge: runs scored", kDerby, _Nothing, EVENT_TYPE_runsScored, 1, 0,
     "CrowdAud_RunScores(1,0)"},
    {"challenge: fly out", kDerby, _Nothing, EVENT_TYPE_flyOut, 8, 0, "CrowdAud_RunScores(8,0)"},
    {"challenge: out", kDerby, _Nothing, EVENT_TYPE_gotOut, 8, 1, "CrowdAud_RunScores(8,1)"},
    {"challenge: end of round", kDerby, _Nothing, EVENT_TYPE_HRDendOfRound, 0, 0,
     "Aud_HRDCommentEndOfGame()"},
    {"challenge: end of inning", kDerby, _Nothing, EVENT_TYPE_HRDendOfInning, 0, 0,
     "Aud_HRDCommentEndOfInning(); Aud_HRDCommentaryUpToBat(0)"},
    {"challenge: scene 1", kDerby, _Nothing, EVENT_TYPE_CutSceneStart, 0, 1,
     "Aud_HRDCommentStartOfGame()"},
    {"challenge: scene 8", kDerby, _Nothing, EVENT_TYPE_CutSceneStart, 0, 8,
     "Aud_HRDCommentEndOfInning()"},
    {"challenge: scene 3", kDerby, _Nothing, EVENT_TYPE_CutSceneStart, 0, 3,
     "Aud_HRDCommentaryUpToBat(1)"},
    {"challenge: scene 9", kDerby, _Nothing, EVENT_TYPE_CutSceneStart, 0, 9, ""},
    {"challenge: first inning", kDerby, _Nothing, EVENT_TYPE_startOf1stInning, 0, 0, ""},
    {"challenge: error", kDerby, _Nothing, EVENT_TYPE_error, 5, 2, ""},
};

// Compares the whole log of an event as one string, so a missing, extra or reordered call fails
// the row.
TEST_F(AudioRouter, EachEventInEachModeCallsItsHandlersInOrder)
{
    for (const RouterCase& c : kRouterCases)
    {
        SCOPED_TRACE(c.pszName);
        // Gives the row a fresh world. The framework has already run SetUp once and will run
        // TearDown after the last row, so calling the pair in this order keeps saves and restores
        // matched.
        TearDown();
        SetUp();
        StartGame(c.iMode);
        c.fnSetUp(*this);
        std::string sExpected = c.pszExpected != nullptr ? c.pszExpected : "";
        if (c.pszExpected == nullptr)
        {
            // The path's landing location and its top (57.9 ft: 57).
            const std::string sWho =
                c.iMode == kDerby ? "Aud_HRDCommentaryHit" : "AudioComment_pbpHit";
            // Coll_GetHitLocation is asked before the event is published, with the path data the
            // row has set up, so the expected text follows whatever landing place that path gives.
            sExpected = sWho + "(" + std::to_string(c.p0) + "," + std::to_string(c.p1) + "," +
                        std::to_string(int(Coll_GetHitLocation())) +
                        ",57); CrowdAud_SetballPathValid()";
        }
        EXPECT_EQ(Publish(c.eType, c.p0, c.p1), sExpected);
    }
}

// Follows the mode from idle to fixed. Once the challenge has been taken from the settings,
// switching them to a regular game has no effect, so the end of a game reaches the dispatcher and
// no handler of the regular game.
TEST_F(AudioRouter, TheFirstEventFixesTheModeAndTheDispatcherHearsEveryEventFirst)
{
    EXPECT_EQ(AudioEvent_getMode(), emIdle);
    // With dispatcher calls logged, its entry has to stand ahead of the handler's; the number in
    // it is the event's type.
    _bLogDispatch = true;
    settings_.iMode = kDerby;
    EXPECT_EQ(Publish(EVENT_TYPE_HRDendOfRound),
              "AudioCommentDispatchEvent(61); Aud_HRDCommentEndOfGame()");
    EXPECT_EQ(AudioEvent_getMode(), emHomeRunDerby);
    settings_.iMode = kRegular;
    EXPECT_EQ(Publish(EVENT_TYPE_endOfGame), "AudioCommentDispatchEvent(19)");
    EXPECT_EQ(AudioEvent_getMode(), emHomeRunDerby);

    // The next game starts idle again; a game without settings is a regular one.
    AudioEvent_Init();
    EXPECT_EQ(AudioEvent_getMode(), emIdle);
    Game_game.psettings = nullptr;
    EXPECT_EQ(Publish(EVENT_TYPE_endOfGame),
              "AudioCommentDispatchEvent(19); Aud_CommentaryEndOfGame()");
    EXPECT_EQ(AudioEvent_getMode(), emRegularGame);
    // Every type of the list reaches the dispatcher, and no other.
    EXPECT_EQ(Publish(EVENT_TYPE_AudioClipComplete), "AudioCommentDispatchEvent(75)");
    // Dispatcher calls are still being logged here, so an empty string shows that this type does
    // not reach even the dispatcher.
    EXPECT_EQ(Publish(EVENT_TYPE_baseOnBalls), "");
}

// Takes one long at-bat through the pitch record. The steps share a single game and their counts
// add up, so moving or adding an event changes the totals checked later.
TEST_F(AudioRouter, ThePitchRecordFollowsTheAtBat)
{
    StartGame(kRegular);
    Publish(EVENT_TYPE_play);
    EXPECT_EQ(Aud_tCommentary.iState2, Aud_kNULL);
    EXPECT_EQ(Aud_tCommentary.iFramesDecrement, -1);
    // Two strikes, then a foul with two strikes leaves the count at 2.
    for (int iStrike = 1; iStrike <= 2; ++iStrike)
    {
        // This is the event that counts a pitch; the pitch event brings type and speed, swing adds
        // to the swings, and strike stores the result.
        Publish(EVENT_TYPE_startOfPitch);
        Publish(EVENT_TYPE_pitch, 2, 85);
        EXPECT_EQ(Aud_tCrowd.iState, Aud_kStatePitch);
        Publish(EVENT_TYPE_swing);
        Game_game.iStrikes = iStrike;
        Publish(EVENT_TYPE_strike, 7, iStrike);
    }
    Publish(EVENT_TYPE_startOfPitch);
    Publish(EVENT_TYPE_land, GEvt_kBFoul, 0);
    EXPECT_EQ(tPitchRecord.iNumStrikes, 2);
    // Still the first parameter of the last strike event; the foul in between does not replace it.
    EXPECT_EQ(Aud_tCommentary.iLastHit, 7);
    Game_game.iBalls = 1;
    Publish(EVENT_TYPE_startOfPitch);
    Publish(EVENT_TYPE_ball, 3, 0);
    Publish(EVENT_TYPE_GameState, GAME_STATE_PICKOFF);
    // Two strikes, the foul and the ball make 4 pitches; the pick-off has its own counter and is
    // no pitch.
    EXPECT_EQ(tPitchRecord.iNumPitchs, 4);
    EXPECT_EQ(tPitchRecord.iNumSwings, 2);
    EXPECT_EQ(tPitchRecord.iNumBalls, 1);
    EXPECT_EQ(tPitchRecord.iNumPicks, 1);
    // Results are stored from index 1: the first pitch is at 1 and the second at 2, here with the
    // values 1 and 2 from the two strike events.
    EXPECT_EQ(tPitchRecord.iPitchResults[1], 1);
    EXPECT_EQ(tPitchRecord.iPitchResults[2], 2);
    EXPECT_EQ(Aud_tCommentary.iLastPitchType, 2);
    EXPECT_EQ(Aud_tCommentary.iLastPitchSpeed, 85);

    // A long at-bat of fouls: results past the twentieth pitch are not kept, the count goes on.
    for (int i = 0; i < 30; ++i)
    {
        Publish(EVENT_TYPE_startOfPitch);
        Publish(EVENT_TYPE_strike, 9, 2);
    }
    // 4 pitches came before the loop and 30 in it. The last index of the array keeps the 2 of a
    // strike made in the loop, while the counter runs on past the array's size.
    EXPECT_EQ(tPitchRecord.iNumPitchs, 34);
    EXPECT_EQ(tPitchRecord.iPitchResults[AUDIO_PITCH_RESULTS - 1], 2);

    // A cut-scene or replay takes the ball count from the game.
    Game_game.iBalls = 3;
    // Scene 48 calls no handler, so the new ball count is taken on the event itself and does not
    // depend on commentary being played.
    Publish(EVENT_TYPE_CutSceneStart, 0, 48);
    EXPECT_EQ(tPitchRecord.iNumBalls, 3);

    Publish(EVENT_TYPE_play);
    EXPECT_EQ(tPitchRecord.iNumPitchs, 0);
    EXPECT_EQ(tPitchRecord.iNumStrikes, 0);
    EXPECT_EQ(tPitchRecord.iPitchResults[1], 0);
}

// A runTo before the ball is in play opens a steal, and the next audio base touch closes it,
// whether or not a safe call is made.
TEST_F(AudioRouter, AStealRunsFromItsStartToTheSafeCall)
{
    StartGame(kRegular);
    Publish(EVENT_TYPE_play);
    Game_game.iState = GAME_STATE_SET;
    Publish(EVENT_TYPE_runTo, 4, 2);
    EXPECT_EQ(Aud_tCommentary.iState2, Aud_kCommentarySteal);
    EXPECT_EQ(Aud_tCommentary.iStolenBaseAttempt, 2);
    EXPECT_EQ(Aud_tCommentary.iFramesDecrement, 3);
    // The runner on first (position 4) reaches second: safe, and the steal is over.
    Aud_tCommentary.eBallThrownToBase = GEvt_k2ndBase;
    // The safe call names the base and the runner. The touch also forgets the throw, so
    // eBallThrownToBase is back at GEvt_kAtBat afterwards.
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 4, 2),
              "AudioComment_pbpStealAttemptBaseRunnerSafe(2,O4); Aud_ClearDoublePlay()");
    EXPECT_EQ(Aud_tCommentary.iState2, Aud_kNULL);
    EXPECT_EQ(Aud_tCommentary.eBallThrownToBase, GEvt_kAtBat);

    // The runner on second touching second again is no safe call, but still ends the steal.
    _InSteal(*this);
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 5, 2), "Aud_ClearDoublePlay()");
    _InSteal(*this);
    // Home counts as base 4, so the runner from third has gained one base, just as first to second
    // does, and the safe call comes.
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 6, 4),
              "AudioComment_pbpStealAttemptBaseRunnerSafe(4,O6); Aud_ClearDoublePlay()");
}

// Goes through the reasons a touch is passed over, one at a time in one game. Each obstacle is
// removed before the next is tried, or a later silence would have two possible causes.
TEST_F(AudioRouter, AudioBaseTouchesNeedOneRunnerOfTheSideThatTouchedLast)
{
    StartGame(kRegular);
    Publish(EVENT_TYPE_play);
    Game_game.iState = GAME_STATE_HITINAIR;
    // In the air the commentary is asked whether a steal is on.
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 4, 4),
              "AudioComment_pbpRun(O4); AudioComment_GetInSteal()");
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 4, 3), "AudioComment_GetInSteal()");
    // With a thrown ball the commentary is not asked about a steal; the runner is named straight
    // away, with the base he touched.
    Game_game.iState = GAME_STATE_THROWN;
    Aud_tCommentary.eBallThrownToBase = GEvt_k3rdBase;
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 4, 3), "Aud_CommentBaseRunnerFirst(3,O4)");
    // A 1 here mutes the runner's call, so it has to go back to 0 for the checks that follow.
    Aud_tCommentary.iBaseRunnerState = 1;
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 4, 3), "");
    Aud_tCommentary.iBaseRunnerState = 0;
    // A runner going back to first, or standing, says nothing.
    Offense(4)->pcharacter->eMotion = Mot_motion_BR_ReturnToFirst;
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 4, 3), "");
    Offense(4)->pcharacter->eMotion = Mot_motion_BR_StandLoop;
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 4, 3), "");
    Offense(4)->pcharacter->eMotion = Motion_eMotion(0);
    // Outside a live ball the commentary's steal sequence decides.
    Game_game.iState = GAME_STATE_PITCH;
    // The answer makes the difference to the earlier touch of base 3, where the same question was
    // answered with 0 and nothing followed.
    _answers["AudioComment_GetInSteal"] = 1;
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 4, 3),
              "AudioComment_GetInSteal(); Aud_CommentBaseRunnerFirst(3,O4)");
    _answers.clear();
    // Two roster players at one position: nobody to name.
    Offense(7)->iPosition = 4;
    Game_game.iState = GAME_STATE_THROWN;
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 4, 3), "");
    // No roster player has position 11, so the search finds none instead of two; either way nobody
    // is named.
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 11, 3), "");
    Offense(7)->iPosition = 7;
    // The last base touch was the other side's.
    Publish(EVENT_TYPE_touchBase, 1, 1);
    // The defense has a player at position 4 too, so there is still a single match for the runner.
    // The silence comes from the side having changed since the last touchBase.
    Team_pteamOffense = &defense_;
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 4, 3), "");
    Team_pteamOffense = &offense_;
    EXPECT_EQ(Publish(EVENT_TYPE_AudiotouchBase, 4, 3), "Aud_CommentBaseRunnerFirst(3,O4)");
}

// Step-outs are counted, and at the third a random draw decides whether the announcer's delay is
// asked for. Both outcomes are forced through the choice of seed.
TEST_F(AudioRouter, StepOutsAskForTheAnnouncersDelayAtEveryThirdHalfTheTime)
{
    StartGame(kRegular);
    for (const bool bBelow : {true, false})
    {
        SCOPED_TRACE(bBelow);
        Publish(EVENT_TYPE_throw, 1, 0);  // count 0
        EXPECT_EQ(Publish(EVENT_TYPE_stepOut), "");
        EXPECT_EQ(Publish(EVENT_TYPE_stepOut), "");
        // A seed whose first draw is below 2^30 (or not).
        uint32_t u = 1;
        // The limit here is 2^30, one above the 0x3FFFFFFF that _SeedWithFirstDraw tests, so that
        // helper would sort a draw of exactly 0x3FFFFFFF to the other side.
        for (;; ++u)
        {
            _AudioSrand(u);
            if ((_AudioRand() < (1 << 30)) == bBelow)
            {
                break;
            }
        }
        // The search used up the first draw; seeding again makes the router's next draw that same
        // number.
        _AudioSrand(u);
        EXPECT_EQ(Publish(EVENT_TYPE_stepOut), bBelow ? "Aud_PADelay()" : "");
        // Reset by the delay: three more to the next; else the sixth is the next chance.
        EXPECT_EQ(Publish(EVENT_TYPE_stepOut), "");
    }
}

// ---- Bat, swing and glove sounds ----

struct HitSoundCase
{
    // The kind as the hit event carries it. The table also tries the bare numbers 13 and -1, which
    // have to be silent.
    int iKind;
    const char* pszLive;  // "" when silent
};

TEST_F(AudioRouter, EachKindOfBattedBallSoundsAndItsReplayRepeatsTheLastThatDid)
{
    StartGame(kRegular);
    // Bunt, smash and bloop are asked for at 0.5 + 0.05 = 0.55, the other sounding kinds at 0.05 +
    // 0.85 x 0.5 = 0.475.
    const HitSoundCase kCases[] = {
        {GEvt_kHTBunt, "effect 26 0.550"},
        {GEvt_kHTDribbler, ""},
        {GEvt_kHTFlare, ""},
        {GEvt_kHTFlyball, "effect 22 0.475"},
        {GEvt_kHTPopFly, "effect 22 0.475"},
        {GEvt_kHTGrounder, "effect 23 0.475"},
        {GEvt_kHTLiner, "effect 23 0.475"},
        {GEvt_kHTChopper, ""},
        {GEvt_kHTBleeder, ""},
        {GEvt_kHTSlice, ""},
        {GEvt_kHTTowering, ""},
        {GEvt_kHTSmash, "effect 23 0.550"},
        {GEvt_kHTBloop, "effect 22 0.550"},
        {13, ""},
        {-1, ""},
    };
    std::string sLastSound;
    for (const HitSoundCase& c : kCases)
    {
        SCOPED_TRACE(c.iKind);
        // The sound routine is called directly with a hand-made event, so the log holds the sound
        // alone, without the crowd and commentary calls that a published hit brings.
        Event_structEvent e{EVENT_TYPE_hit, {c.iKind, 0}};
        // Frees the slots and their marks for this row. The sound remembered for the replay has to
        // survive this, and the check at the end of the loop relies on that.
        EffectsProbe_Init();
        _slotsSeen.assign(sfk_numEffects, false);
        _log.clear();
        EXPECT_EQ(_PlayHitSound(&e, 0), *c.pszLive != 0 ? 1 : 0);
        _FlushEffects();
        EXPECT_EQ(_log.empty() ? "" : _log[0], c.pszLive);
        // Silent kinds leave the remembered sound as it was: after the liner, the chopper's replay
        // still gives effect 23.
        sLastSound = *c.pszLive != 0 ? c.pszLive : sLastSound;
        // The replay plays the last sound made, whatever this kind was.
        EXPECT_EQ(Publish(EVENT_TYPE_Replay_kHit), sLastSound);
    }
}

// Both samples have the same volume, so the draw decides the sample alone: below 0x3FFFFFFF it is
// 24, otherwise 25. The seed is set right before the event, with no other draw in between.
TEST_F(AudioRouter, TheSwingPlaysOneOfTwoWhooshes)
{
    StartGame(kRegular);
    _AudioSrand(_SeedWithFirstDraw(true));
    EXPECT_EQ(Publish(EVENT_TYPE_swing), "effect 24 0.550");
    _AudioSrand(_SeedWithFirstDraw(false));
    EXPECT_EQ(Publish(EVENT_TYPE_swing), "effect 25 0.550");
}

// One catch: who makes it, how far from the camera and how fast the ball is. Rows sit on both
// sides of the limits: 84 and 85 mph for the catcher's soft and hard samples, 29 and 30 ft for a
// fielder's volume, and 3 mph, which gives the drag sound, against 5 mph, which does not.
struct CatchCase
{
    const char* pszName;
    int iPosition;
    float fFeet;  // from the camera
    float fMph;
    // Matters where two samples share a catch, as with the catcher's and the hard glove sounds;
    // the low and drag rows expect one sample whatever the draw.
    bool bFirstDraw;  // rand() below 0x3FFFFFFF
    int iEffect;
    // The level times fx, plus 0.05: 0.8 x 0.5 + 0.05 = 0.45.
    const char* pszVolume;
    // Expected as the second number of the catchSoundPlayed event, which therefore carries the
    // level without the volume setting applied.
    int iLevel;  // 100 x level
};

// fx 0.5: level 0.8 gives 0.450, 0.75 0.425, 0.6 0.350, 0.4 0.250, 0.35 0.225, 0.2 0.150.
const CatchCase kCatchCases[] = {
    {"catcher, 84 mph", 2, 10.0f, 84.0f, true, sfk_catcher_catch_soft1, "0.450", 80},
    {"catcher, 84 mph, other sample", 2, 10.0f, 84.0f, false, sfk_catcher_catch_soft2, "0.450", 80},
    {"catcher, 85 mph", 2, 10.0f, 85.0f, true, sfk_catcher_catch_hard1, "0.450", 80},
    {"catcher, 85 mph, other sample", 2, 10.0f, 85.0f, false, sfk_catcher_catch_hard2, "0.450", 80},
    {"catcher far away", 2, 250.0f, 90.0f, true, sfk_catcher_catch_hard1, "0.450", 80},
    {"catcher, 3 mph", 2, 10.0f, 3.0f, true, sfk_glove_drag_ground1, "0.250", 40},
    {"fielder near", 6, 29.0f, 40.0f, true, sfk_glove_catch_hard1, "0.450", 80},
    {"fielder at 30 ft", 6, 30.0f, 40.0f, false, sfk_glove_catch_hard2, "0.425", 75},
    {"fielder at 199 ft", 8, 199.0f, 40.0f, true, sfk_glove_catch_hard1, "0.425", 75},
    {"fielder at 250 ft", 8, 250.0f, 40.0f, true, sfk_glove_catch_hard1, "0.350", 60},
    {"slow ball", 4, 100.0f, 29.0f, false, sfk_player_catch_low1, "0.425", 75},
    {"3 mph at 100 ft", 4, 100.0f, 3.0f, true, sfk_glove_drag_ground1, "0.225", 35},
    {"3 mph at 250 ft", 9, 250.0f, 3.0f, true, sfk_glove_drag_ground1, "0.150", 20},
    {"5 mph is no drag", 9, 10.0f, 5.0f, true, sfk_player_catch_low1, "0.450", 80},
};

TEST_F(AudioRouter, CatchSoundsByFielderDistanceAndBallSpeed)
{
    for (const CatchCase& c : kCatchCases)
    {
        SCOPED_TRACE(c.pszName);
        TearDown();
        SetUp();
        // In the challenge a catch gives just the sound and its event; a regular game would add
        // commentary and crowd calls to the log.
        StartGame(kDerby);
        // The camera stands at the origin, so a character moved along one axis is exactly fFeet
        // away.
        Defense(c.iPosition)->pcharacter->vectorPosition = {0.0f, c.fFeet, 0.0f};
        Ball_ballGame.fCaughtSpeedMPH = c.fMph;
        _AudioSrand(_SeedWithFirstDraw(c.bFirstDraw));
        EXPECT_EQ(Publish(EVENT_TYPE_catch, c.iPosition, 0),
                  "effect " + std::to_string(c.iEffect) + " " + c.pszVolume +
                      "; event catchSoundPlayed " + std::to_string(c.iEffect) + "," +
                      std::to_string(c.iLevel));
    }
}

TEST_F(AudioRouter, AMissingFielderCharacterOrCameraIsFarAway)
{
    StartGame(kDerby);
    const std::string kFar = "effect 13 0.350; event catchSoundPlayed 13,60";
    Player_applayer[5] = nullptr;
    EXPECT_EQ(Publish(EVENT_TYPE_catch, 6, 0), kFar);
    Player_applayer[5] = Defense(6);
    Defense(6)->pcharacter = nullptr;
    EXPECT_EQ(Publish(EVENT_TYPE_catch, 6, 0), kFar);
    Defense(6)->pcharacter = &defenseChars_[5];
    Game_game.renderGame.pCam = nullptr;
    EXPECT_EQ(Publish(EVENT_TYPE_catch, 6, 0), kFar);
    Game_game.renderGame.pCam = &camera_;
    // With everything in place again the distance is the 20 ft from SetUp, which shows that the
    // far results above came from the missing links.
    EXPECT_FLOAT_EQ(_GetPlayerDistanceFromCam(5), 20.0f);
    // These two values lie just outside the role table on either side, so they have to be turned
    // down before it is read.
    for (const int iRole : {-1, int(PLAYER_ROLES)})
    {
        EXPECT_GT(_GetPlayerDistanceFromCam(iRole), 200.0f);
    }
}

// The height is cut toward zero, so 57.9 gives 57 and -3.5 gives -3. 10000 still passes, while
// 10000.5 and -20000 give 0, as do infinity and NaN, whose direct conversion to int is undefined
// in C++.
TEST_F(AudioRouter, TheHitHeightIsTheWholeFeetOfASanePath)
{
    const struct
    {
        float fZ;
        int iHeight;
    } kCases[] = {
        {57.9f, 57},
        {-3.5f, -3},
        {10000.0f, 10000},
        {10000.5f, 0},
        {-20000.0f, 0},
        {std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.fZ);
        Ball_PathData.tEvents[BALL_PATHEVENT_APEX].vectorBallPosition.fZ = c.fZ;
        EXPECT_EQ(_iGetHitHeight(), c.iHeight);
    }
}

}  // namespace
