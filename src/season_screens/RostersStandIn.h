#pragma once
// What other subsystems call of the roster screens (stand-in until they are built).

// Marks the rosters as changed (after a roster load).
void Rosters_MakeDirty();
int Rosters_IsDirty();
