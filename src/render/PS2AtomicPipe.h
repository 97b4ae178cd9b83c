#pragma once
// The program's own atomic pipeline (stand-in: it only prepares compressed-texture decoding).

// Creates the atomic pipeline and its material pipelines; called once during rendering-kit
// initialise; its result is not used.
int PS2AtomicPipe_Open();
