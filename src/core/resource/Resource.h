#pragma once
// The resource manager: the least of it that start-up and the title call (stand-in until the
// resource manager is built; it loads nothing yet).

#include <cstdint>

class ClResource final
{
public:
    // Rendering-kit initialise: sets up the manager and loads the loading movie; answers 1 on
    // success, 0 on failure.
    int initialize();
    // Resumable loader of the system set, driven by the title's cold start one call per tick:
    // answers 0 while it has work left and 1 on the call that finishes (the next call starts a
    // new load). Until the asset loaders exist it opens the system archive through the archive
    // reader, reports what the archive holds and closes it again.
    int initSystem();
    // Frees the system set (and everything above it with bAll).
    void freeSystem(bool bAll);
    // Frees the game set.
    void freeGame();

    bool isInitialized() const
    {
        return m_bInitialized;
    }
    // Members found in the system archive by the last load; -1 when it could not be opened.
    int systemArchiveMembers() const
    {
        return m_iSystemMembers;
    }

private:
    bool m_bInitialized = false;
    int m_iSystemStage = 0;
    int m_hSystemDirFile = 0;  // archive handle while the system set loads, 0 when closed
    int m_iSystemMembers = -1;
};
