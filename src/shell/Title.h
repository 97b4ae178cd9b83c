#pragma once
// The title mode's handlers (stand-in until the shell is built).

#include <cstdint>

// Clears the event bus.
void Title_ModeTitleOnEntry();
// Advances the title movie and runs one step of the cold start; when the cold start completes
// it requests the attract shell.
void Title_ModeTitleUpdate(uint32_t uiFrame, float fStep);
// Closes the movie and frees the resource manager's game set.
void Title_ModeTitleOnExit();

// One step of the resumable cold start; answers 1 once it has completed.
int Title_InitTitleColdStartInits();
