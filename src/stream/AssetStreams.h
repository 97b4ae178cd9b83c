#pragma once
// Attaches the stream side of every object reader. The kit's plugin attaches (StreamPlugins.h)
// already do this for their plugins; this does it in one call for programs that attach only
// some of them (tools, tests). Run before any object exists. Registers each plugin's data
// where it is missing, the destructors that free what the readers allocate, and the read,
// write and size callbacks; registers the world partition record and animation scheme 1.

#include "platform/rw/RwTypes.h"

RwBool StreamAssets_Attach();
