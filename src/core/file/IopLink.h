#pragma once
// Module loading on the I/O processor, as the disc layer uses it. Declared here only until the
// I/O-processor stand-in provides it; same signature.

// Loads a module from the disc; answers its id (>= 0) or a negative code.
int sceSifLoadModule(const char* pModule, int iArgLength, const char* pArgs);
