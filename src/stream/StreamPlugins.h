#pragma once
// The plugins the game attaches at rendering-kit initialise and the stream registrations that
// result. Each attach registers its data block (id and size) on every object kind it lives
// on; formats whose readers exist register their stream callbacks too, the others are added
// later through the per-kind Rp...RegisterPluginStream calls (until then their sub-chunks
// are skipped). Start-up calls the attach functions in this order (rendering-kit initialise):
//   RpPDSPluginAttach(7) and seven RpPDSRegisterPipe, RtAnimInitialize (platform/rw
//   RpToolkits.h), RpWorldPluginAttach, RpHAnimPluginAttach, RpSkinPluginAttach,
//   RpCollisionPluginAttach, RpUserDataPluginAttach, RpMatFXPluginAttach,
//   matProp_PluginAttach, RpDMorphPluginAttach, RpPTankPluginAttach (platform/rw),
//   ZUDTexturePluginAttach;
// and reports each row of Stream_aPlugins with StreamPlugins_IsAttached.

#include <array>
#include <cstddef>

#include "platform/rw/RwEngine.h"
#include "platform/rw/RwPlugin.h"
#include "platform/rw/RpCollision.h"
#include "platform/rw/RwTypes.h"

constexpr RwUInt32 rwID_MESHPLUGIN = 0x50E;
constexpr RwUInt32 rwID_SKYMESHCACHEPLUGIN = 0x50F;
constexpr RwUInt32 rwID_NATIVEDATAPLUGIN = 0x510;
constexpr RwUInt32 rwID_SKINPLUGIN = 0x116;
constexpr RwUInt32 rwID_HANIMPLUGIN = 0x11E;
constexpr RwUInt32 rwID_USERDATAPLUGIN = 0x11F;
constexpr RwUInt32 rwID_MATERIALEFFECTSPLUGIN = 0x120;
constexpr RwUInt32 rwID_DMORPHPLUGIN = 0x122;
constexpr RwUInt32 rwID_MATPROPPLUGIN = 0x027A3E00;
constexpr RwUInt32 rwID_SKINNEDMESHPLUGIN = 0x027A3EAD;
constexpr RwUInt32 rwID_ZUDTEXTUREPLUGIN = 0x02EE1399;

constexpr RwUInt32 StreamPlugins_Kind(RwPluginObjectKind kind)
{
    return 1u << static_cast<RwUInt32>(kind);
}

// One stream plugin: the kinds whose extension chunks carry it, and the kinds with always
// and rights callbacks.
struct Stream_tPluginInfo
{
    RwUInt32 uPluginID;
    const char* szName;
    RwUInt32 uStreamKinds;  // StreamPlugins_Kind bits
    RwUInt32 uAlwaysKinds;
    RwUInt32 uRightsKinds;
};

constexpr RwInt32 STREAM_PLUGIN_COUNT = 14;
extern const std::array<Stream_tPluginInfo, STREAM_PLUGIN_COUNT> Stream_aPlugins;

// True when every kind of the row has the plugin registered.
bool StreamPlugins_IsAttached(const Stream_tPluginInfo& info);
const Stream_tPluginInfo* StreamPlugins_Find(RwUInt32 pluginID);
// One console line for a row, e.g. "plugin 0x00000116 skin: attached"; answers buffer.
char* StreamPlugins_FormatReport(const Stream_tPluginInfo& info, char* buffer, size_t size);

// The kit's plugins with stream data. Each answers 1 on success, 0 when a registration fails
// (for the world plugin any negative registration answer).
RwBool RpWorldPluginAttach();
RwBool RpHAnimPluginAttach();
RwBool RpCollisionPluginAttach();
RwBool RpUserDataPluginAttach();
RwBool RpMatFXPluginAttach();
RwBool RpDMorphPluginAttach();
// The game's own plugins: RpSkinPluginAttach and matProp_PluginAttach are the rendering
// subsystem's (src/render/Skin.h, src/render/MatProp.h).
RwBool ZUDTexturePluginAttach();

// Registers data of size bytes for pluginID on every kind in kinds (already registered kinds
// are left as they are); false when one fails.
bool StreamPlugins_RegisterData(RwUInt32 pluginID, RwUInt32 kinds, RwInt32 size);
