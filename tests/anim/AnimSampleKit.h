#pragma once
// The sample disc's animations for tests that play characters: the title's load of the body and
// bat lists (with their codebooks), done once for the program on a heap of its own, and on top
// of it, for as long as an AnimTest_SampleGame lives, the in-game animation memory of one game
// as the game's loading sets it up. The on-demand animations stay on the disc: starting one
// is refused, as for any animation that is not resident.

// Drops the title's load (as a test of the program's own cold start needs); the next
// AnimTest_SampleGame loads it again.
void AnimTest_SampleForget();

class AnimTest_SampleGame
{
public:
    AnimTest_SampleGame();
    ~AnimTest_SampleGame();
    AnimTest_SampleGame(const AnimTest_SampleGame&) = delete;
    AnimTest_SampleGame& operator=(const AnimTest_SampleGame&) = delete;

    bool Ok() const
    {
        return m_bOk;
    }

private:
    bool m_bOk = false;
    int m_iMark = -1;
};
