#pragma once
// Attaches the stream side of every object reader: run once after the kit's plugin attaches
// (rendering-kit initialise) and before any object is read. Registers each plugin's data
// where it is missing, the destructors that free what the readers allocate, and the read,
// write and size callbacks; registers the world partition record and animation scheme 1.

#include "platform/rw/RwTypes.h"

RwBool StreamAssets_Attach();
