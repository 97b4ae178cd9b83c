#pragma once
// The memory-card area of the sample disc: the save icons.
#include "tools/mkdisc/disc/Content.h"

void MkDisc_Register_card(MkDisc_tContent* pContent);
