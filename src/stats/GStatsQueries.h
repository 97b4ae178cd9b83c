#pragma once
// The box score's queries live with the box score.
#include "src/stats/GStats.h"
