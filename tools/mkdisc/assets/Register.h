#pragma once
// The models area of the sample disc: the sample ballpark's world and texture dictionary in
// "stadiums.dir" and the ball model in "system.dir".
#include "tools/mkdisc/disc/Content.h"

void MkDisc_Register_assets(MkDisc_tContent* pContent);
