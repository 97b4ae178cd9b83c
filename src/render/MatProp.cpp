/*
 * Attaches a small record to every material through the kit's plugin mechanism and moves it to and
 * from model streams. matProp_PluginAttach registers the callbacks and stores the offset through
 * which matProp_getProps later finds the record. It has to run before the first material is
 * created, since the kit reserves the space at creation.
 */
#include "src/render/MatProp.h"

#include <algorithm>
#include <cstring>

#include "platform/rw/RpGeometry.h"
#include "src/stream/Stream.h"

RwInt32 sMatPropExtensionOffset = -1;

namespace
{
// Fifteen letters and the terminator fill mName exactly.
constexpr char _kNewName[16] = "abcdefghijklmno";

matProp* _Props(void* object, RwInt32 offset)
{
    return reinterpret_cast<matProp*>(static_cast<uint8_t*>(object) + offset);
}

// Called when the kit clones a material: the copy takes over name, index and alpha.
void* _Copy(void* dst, const void* src, RwInt32 offset, RwInt32)
{
    std::memcpy(_Props(dst, offset), _Props(const_cast<void*>(src), offset), sizeof(matProp));
    return dst;
}
}  // namespace

RwInt32 matProp_PluginAttach()
{
    sMatPropExtensionOffset = RpMaterialRegisterPlugin(
        sizeof(matProp), MATPROP_PLUGIN_ID, matProp_Constructor, matProp_Destructor, _Copy);
    if (sMatPropExtensionOffset < 0 ||
        RpMaterialRegisterPluginStream(MATPROP_PLUGIN_ID, matProp_StreamRead, matProp_StreamWrite,
                                       matProp_StreamGetSize) < 0)
    {
        return -1;
    }
    return sMatPropExtensionOffset;
}

matProp* matProp_getProps(RpMaterial* pMaterial)
{
    // Before the attachment the offset is -1 and would point in front of the material.
    if (pMaterial == nullptr || sMatPropExtensionOffset < 0)
    {
        return nullptr;
    }
    return _Props(pMaterial, sMatPropExtensionOffset);
}

void* matProp_Constructor(void* object, RwInt32 offset, RwInt32)
{
    matProp* p = _Props(object, offset);
    std::memcpy(p->mName, _kNewName, sizeof p->mName);
    p->mIndex = 0;
    p->mAlpha = 1.0f;
    return object;
}

void* matProp_Destructor(void* object, RwInt32 offset, RwInt32)
{
    matProp* p = _Props(object, offset);
    std::memset(p->mName, 0, sizeof p->mName);
    p->mIndex = 0xFFFFFFFFu;
    return object;
}

RwStream* matProp_StreamRead(RwStream* pStream, RwInt32 len, void* pData, RwInt32 offset, RwInt32)
{
    if (len < 0)
    {
        return nullptr;
    }
    // A payload of 40 bytes gives 24 read and 16 skipped. One of 20 replaces name and index, while
    // mAlpha keeps the constructor's 1.0.
    const RwUInt32 take = static_cast<RwUInt32>(std::min<RwInt32>(len, sizeof(matProp)));
    uint8_t bytes[sizeof(matProp)];
    // Read into a local buffer first, so a stream that ends early leaves the record unchanged.
    if (RwStreamRead(pStream, bytes, take) != take)
    {
        return nullptr;
    }
    std::memcpy(_Props(pData, offset), bytes, take);
    const RwUInt32 rest = static_cast<RwUInt32>(len) - take;
    return rest > 0 ? RwStreamSkip(pStream, rest) : pStream;
}

RwStream* matProp_StreamWrite(RwStream* pStream, RwInt32, const void* pData, RwInt32 offset,
                              RwInt32)
{
    return RwStreamWrite(pStream, _Props(const_cast<void*>(pData), offset), sizeof(matProp));
}

RwInt32 matProp_StreamGetSize(const void*, RwInt32, RwInt32)
{
    // Must equal what matProp_StreamWrite writes, because the kit puts this size in the chunk
    // header.
    return sizeof(matProp);
}
