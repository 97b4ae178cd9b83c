#include "src/stream/AssetStreams.h"

#include "src/stream/StreamAnims.h"
#include "src/stream/StreamExtensions.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamTextures.h"

RwBool StreamAssets_Attach()
{
    // The mesh extension goes first: a sector's native data is read after its meshes.
    return _rpMeshStreamAttach() && _rpNativeDataStreamAttach() && _rpSkyTextureStreamAttach() &&
           _rpCollisionStreamAttach() && _rpUserDataStreamAttach() && _rpMatFXStreamAttach() &&
           _rpHAnimStreamAttach() && _rpDMorphStreamAttach() && _rpWorldBSPAttach();
}
