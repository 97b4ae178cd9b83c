#pragma once
// fieldlab's scorer: watches a play frame by frame and writes it as a scorer would: the
// fielders who handled the ball by position number ("6-3", "4-6-3 DP"), a catch on the fly
// ("F8"), an error ("E6"), the hit the batter made ("1B" .. "HR"), or "foul".

#include <cstdio>
#include <string>
#include <vector>

struct Player_tPlayer;

struct FieldLab_tOut
{
    int iFrame;
    int iRole;  // the runner's role when he was put out (9 batter .. 12)
};

class FieldLab_cScorer
{
public:
    // Starts listening (the game's event bus must be set up); iOuts are the outs before the play.
    void Start(int iOuts);
    // After every game frame of the play; iFrame counts from the hit.
    void Frame(int iFrame);
    // The play as a scorer writes it.
    std::string Result() const;
    // The result, each out with its frame, and the runners' bases once the next play has set
    // them up.
    void Print(std::FILE* pf) const;

private:
    std::vector<int> m_aiHandled;  // positions 1..9 in the order they held the ball
    size_t m_nHandledAtOut = 0;    // how many had handled it when the last out was made
    std::vector<FieldLab_tOut> m_aout;
    int m_iOutsBefore = 0;
    bool m_bCaughtOnFly = false;
    bool m_bLanded = false;
    bool m_bHomeRun = false;
    bool m_bFoul = false;
    bool m_abOut[4] = {};
    int m_iBatterBase = 0;               // the furthest base the batter reached
    Player_tPlayer* m_aprunner[4] = {};  // the batter and the runners as the ball was hit
};
