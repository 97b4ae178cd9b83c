#pragma once
// The rendering subsystem's kit plugins, attached at start-up among the kit's plugins.
#include "platform/rw/RwTypes.h"

// The skin plugin: registers its atomic and geometry data (and the skinned-mesh geometry data)
// and the atomic callbacks that hand a skinned atomic to the skin renderer. Non-zero on success.
RwBool RpSkinPluginAttach();

struct RpAtomic;
struct RpHAnimHierarchy;
// Hands the skinned atomic the hierarchy whose matrices it is drawn with (stand-in: nothing yet).
RpAtomic* RpSkinAtomicSetHAnimHierarchy(RpAtomic* atomic, RpHAnimHierarchy* hierarchy);
