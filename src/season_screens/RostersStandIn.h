#pragma once
// What other subsystems call of the roster screens (stand-in until they are built).

// Marks the rosters as changed (after a roster load).
void Rosters_MakeDirty();
int Rosters_IsDirty();
// Whether the rosters were changed since the databases were last loaded, and the mark cleared
// after a reload.
int Rosters_ChangedRoster();
void Rosters_MakeClean();
// Whether a statistics screen is one of the roster editor's, where true ratings show (stand-in:
// none is, until the editor is built).
int Rosters_IsRosterScreen(int nScreen);
