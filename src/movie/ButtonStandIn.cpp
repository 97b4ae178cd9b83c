// Least form of the buttons' record reading: until pad navigation is built a button score shows
// nothing and never takes the focus.

#include "src/movie/DMVRuntime.h"

void PSWF_ParseSpecial(DMV_structScore*, const uint8_t*) {}
