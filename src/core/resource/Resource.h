#pragma once
// The resource manager: the least of it that start-up and the title call (stand-in until the
// resource manager is built; it owns nothing yet).

class ClResource final
{
public:
    // Rendering-kit initialise: sets up the manager and loads the loading movie; answers 1 on
    // success, 0 on failure.
    int initialize();
    // Frees the system set (and everything above it with bAll).
    void freeSystem(bool bAll);
    // Frees the game set.
    void freeGame();

    bool isInitialized() const { return m_bInitialized; }

private:
    bool m_bInitialized = false;
};
