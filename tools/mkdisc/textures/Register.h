#pragma once
// The compressed textures of the sample disc: BTC textures (a sample and the title screen's
// badge) and a palettised DDS texture in the system archive, found by name along the image path.
#include "tools/mkdisc/disc/Content.h"

void MkDisc_Register_textures(MkDisc_tContent* pContent);
