// fieldlab's scorer.

#include "tools/fieldlab/Scorer.h"

#include "src/core/util/Event.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/GameState.h"
#include "src/game/Player.h"

namespace
{
// Positions charged with an error, in order, as the game publishes them.
std::vector<int> _aiErrors;
// Kept at file level because the event bus is given its address, which must stay valid beyond any
// one scorer object.
Event_tSubscriberData _subscriber;
constexpr Event_enumType _aeTypes[] = {EVENT_TYPE_error, EVENT_TYPE_Null};

// The callback gets no scorer pointer, so errors go into the file-level list that Result reads.
// Scorer objects therefore share one list, and Start empties it.
int _OnEvent(Event_structEvent* pevent)
{
    _aiErrors.push_back(pevent->anParameter[0]);
    return 0;
}

const char* const _apszBase[] = {"home", "first", "second", "third", "home"};
}  // namespace

// Call before the first Frame and while the batter and runners still hold their roles: their
// pointers are captured here, and Player_applayer may name other men once the next play is set up.
void FieldLab_cScorer::Start(int iOuts)
{
    *this = FieldLab_cScorer{};
    m_iOutsBefore = iOuts;
    _aiErrors.clear();
    Event_Subscribe(&_subscriber, "fieldlab scorer", _OnEvent, _aeTypes);
    for (int i = 0; i < 4; ++i)
    {
        m_aprunner[i] = Player_applayer[PLAYER_ROLE_BATTER + i];
    }
}

void FieldLab_cScorer::Frame(int iFrame)
{
    const Ball_tBall& ball = Ball_ballGame;
    if (ball.eState == BALL_STATE_HELD && ball.pplayer != nullptr &&
        ball.pplayer->iRole >= PLAYER_ROLE_PITCHER && ball.pplayer->iRole <= PLAYER_ROLE_RIGHTFIELD)
    {
        // Roles count from 0 and scoring positions from 1, so the pitcher is 1 and the right
        // fielder 9.
        const int iPosition = ball.pplayer->iRole + 1;
        // A catch on the fly needs the first fielder to hold the ball before it lands. The state
        // is tested as well as m_bLanded because that flag is updated further down, too late for a
        // ball that lands and is gathered within one frame.
        if (m_aiHandled.empty() && !m_bLanded && Game_game.iState != GAME_STATE_HITONGROUND)
        {
            m_bCaughtOnFly = true;
        }
        // A fielder holding the ball for many frames is entered once: 6, 6, 6, 3 becomes 6-3. If
        // it comes back to him later he is entered again.
        if (m_aiHandled.empty() || m_aiHandled.back() != iPosition)
        {
            m_aiHandled.push_back(iPosition);
        }
    }
    // Once a fielder has held the ball, its touching the ground no longer matters here.
    if (Game_game.iState == GAME_STATE_HITONGROUND && m_aiHandled.empty())
    {
        m_bLanded = true;
    }
    if (Game_game.iState == GAME_STATE_HOMERUN)
    {
        m_bHomeRun = true;
    }
    if (Game_game.iState == GAME_STATE_FOUL)
    {
        m_bFoul = true;
    }
    for (int i = 0; i < 4; ++i)
    {
        const Player_tPlayer* p = m_aprunner[i];
        // A man already out is skipped, so his out is recorded once.
        if (p == nullptr || p->pbaserunner == nullptr || m_abOut[i])
        {
            continue;
        }
        if (p->pbaserunner->boolOut)
        {
            m_abOut[i] = true;
            m_aout.push_back({iFrame, PLAYER_ROLE_BATTER + i});
            // Taken after this frame's holder was added, so the fielder completing the out is
            // included. Each later out moves the mark forward.
            m_nHandledAtOut = m_aiHandled.size();
        }
        else if (i == 0)
        {
            // The base only rises, and values past home are refused, which also keeps it a valid
            // index for the hit names in Result.
            const int b = p->pbaserunner->ePreviousBase;
            if (b > m_iBatterBase && b <= BASE_HOME)
            {
                m_iBatterBase = b;
            }
        }
    }
}

// The order of the tests decides the result: a home run comes first, then a foul without an out. A
// foul that is caught for an out goes on to be written as a fly.
std::string FieldLab_cScorer::Result() const
{
    const int iOuts = static_cast<int>(m_aout.size());
    std::string s;
    if (m_bHomeRun)
    {
        return "HR";
    }
    if (m_bFoul && m_aout.empty())
    {
        return "foul";
    }
    // With an error charged and no out recorded, the play is not written as a fly out.
    if (m_bCaughtOnFly && !m_aiHandled.empty() && (iOuts > 0 || _aiErrors.empty()))
    {
        s = "F" + std::to_string(m_aiHandled.front());
    }
    else if (iOuts > 0)
    {
        // Throws after the last out are not part of the play.
        for (size_t i = 0; i < m_nHandledAtOut; ++i)
        {
            // Positions 4, 6, 3 with two outs give "4-6-3", and " DP" is added below.
            s += (i > 0 ? "-" : "") + std::to_string(m_aiHandled[i]);
        }
        // One fielder made the out unassisted: the first baseman alone gives "3U".
        if (m_nHandledAtOut == 1)
        {
            s += "U";
        }
    }
    if (iOuts == 2)
    {
        s += " DP";
    }
    else if (iOuts == 3)
    {
        s += " TP";
    }
    for (int iPosition : _aiErrors)
    {
        s += (s.empty() ? "E" : " E") + std::to_string(iPosition);
    }
    // Reached with no out, catch or error written, so the batter has a hit. Base 0 also reads as a
    // single, for a batter not yet recorded at first.
    if (s.empty())
    {
        static const char* const apszHit[] = {"1B", "1B", "2B", "3B", "HR"};
        s = apszHit[m_iBatterBase];
    }
    return s;
}

void FieldLab_cScorer::Print(std::FILE* pf) const
{
    std::fprintf(pf, "result %s\n", Result().c_str());
    for (const FieldLab_tOut& o : m_aout)
    {
        if (o.iRole == PLAYER_ROLE_BATTER)
        {
            std::fprintf(pf, "out: batter at frame %d\n", o.iFrame);
        }
        else
        {
            std::fprintf(pf, "out: runner from %s at frame %d\n",
                         _apszBase[o.iRole - PLAYER_ROLE_BATTER], o.iFrame);
        }
    }
    std::fprintf(pf, "outs %d; runners on", m_iOutsBefore + static_cast<int>(m_aout.size()));
    bool bAny = false;
    // With three outs the side is retired, so nobody is listed. Otherwise the players now in the
    // runner roles are examined, not the men captured by Start.
    if (m_iOutsBefore + static_cast<int>(m_aout.size()) < 3)
    {
        for (int iRole = PLAYER_ROLE_RUNNERONFIRST; iRole <= PLAYER_ROLE_RUNNERONTHIRD; ++iRole)
        {
            if (Player_GetState(Player_applayer[iRole]) != 0)
            {
                std::fprintf(pf, " %s", _apszBase[iRole - PLAYER_ROLE_BATTER]);
                bAny = true;
            }
        }
    }
    std::fprintf(pf, "%s\n", bAny ? "" : " none");
}
