#include "src/core/file/IopLink.h"

// Stand-in until the I/O-processor stand-in is linked: the modules are in-process, so loading
// succeeds. Weak, so the real one replaces it.
[[gnu::weak]] int sceSifLoadModule(const char*, int, const char*) { return 0; }
