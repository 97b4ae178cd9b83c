#pragma once
// The audio client's per-frame update (stand-in until the audio client is built).

// Advances streams, voices and the crowd by dt seconds; called by every game frame and by long
// computations so the streams keep flowing.
void Audio_Update(float dt);
