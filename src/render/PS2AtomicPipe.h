#pragma once
// The program's own atomic pipeline (stand-in: nothing to create yet).

// Creates the atomic pipeline and its material pipelines; called once during rendering-kit
// initialise; its result is not used.
int PS2AtomicPipe_Open();
