// The loader's per-type callbacks and the direct loaders: bytes in memory turned into kit objects
// through the chunk-stream readers.

#include <cstring>

#include "platform/kernel/Diag.h"
#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "platform/rw/RtAnim.h"
#include "platform/rw/RwTexture.h"
#include "src/anim/ClAccessory.h"
#include "src/core/file/RwFileSys.h"
#include "src/core/memory/Mem.h"
#include "src/core/resource/Loader.h"
#include "src/core/resource/Resource.h"
#include "src/render/PS2AtomicPipe.h"
#include "src/stream/PluginStream.h"
#include "src/stream/Stream.h"
#include "src/stream/StreamAnims.h"
#include "src/stream/StreamObjects.h"
#include "src/stream/StreamTextures.h"
#include "src/texture/TexUpload.h"

namespace
{

// A read-only memory stream over the bytes, closed when it goes out of scope.
class _tMemStream
{
public:
    // Null or empty input opens no stream. Find and Get then answer null, which the callbacks
    // report as an unreadable object, so they need no check of their own.
    _tMemStream(void* pBytes, int iSize)
    {
        if (pBytes != nullptr && iSize > 0)
        {
            // The stream reads the caller's bytes in place, so the buffer must outlive this
            // object.
            m_mem = RwMemory{static_cast<RwUInt8*>(pBytes), RwUInt32(iSize)};
            m_pStream = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &m_mem);
        }
    }
    ~_tMemStream()
    {
        if (m_pStream != nullptr)
        {
            RwStreamClose(m_pStream, nullptr);
        }
    }
    // A copy would hold the same stream pointer and close it a second time.
    _tMemStream(const _tMemStream&) = delete;
    _tMemStream& operator=(const _tMemStream&) = delete;

    // The stream at the payload of the first chunk of the type, or null.
    RwStream* Find(RwUInt32 uType)
    {
        // The search moves the stream forward, so a second call looks only at what follows the
        // first chunk found.
        return m_pStream != nullptr && RwStreamFindChunk(m_pStream, uType, nullptr, nullptr)
                   ? m_pStream
                   : nullptr;
    }
    RwStream* Get() const
    {
        return m_pStream;
    }

private:
    RwMemory m_mem{};
    RwStream* m_pStream = nullptr;
};

RpAtomic* _RenderOnly(RpAtomic* pAtomic, void*)
{
    // Drawn only: the stadium's collision is tested against its world, not its clumps.
    RpAtomicSetFlags(pAtomic, rpATOMICRENDER);
    // A null answer would stop RpClumpForAllAtomics, leaving the remaining atomics unchanged.
    return pAtomic;
}

RpAtomic* _EnablePipe(RpAtomic* pAtomic, void*)
{
    PS2AtomicPipe_Enable(pAtomic);
    return pAtomic;
}

// The stream is closed on return, and the clump then belongs to the caller. Missing bytes, a
// missing clump chunk and a failed read all come out as null.
RpClump* _ReadClump(void* pBytes, int iSize)
{
    _tMemStream s(pBytes, iSize);
    RwStream* pStream = s.Find(rwID_CLUMP);
    return pStream != nullptr ? RpClumpStreamRead(pStream) : nullptr;
}

// A native texture at the start of the stream with its extension chunks; null (nothing left
// behind) on failure.
RwTexture* _ReadNativeTexture(RwStream* pStream)
{
    RwUInt32 uiLength = 0;
    RwTexture* pTexture = nullptr;
    // The order of the tests matters: RwStreamFindChunk fills uiLength, which the native reader is
    // then given as the size of its data.
    if (pStream == nullptr || !RwStreamFindChunk(pStream, rwID_TEXTURENATIVE, &uiLength, nullptr) ||
        !SkyNativeTextureRead(pStream, &pTexture, RwInt32(uiLength)) || pTexture == nullptr)
    {
        return nullptr;
    }
    // The extension chunks follow the native data in the stream, so they can be read only now. If
    // they fail, the finished texture has to be destroyed here because no one else holds it yet.
    if (_rwPluginRegistryReadDataChunks(_rwPluginRegistryOf(rwPLUGINKIND_TEXTURE), pStream,
                                        pTexture) == nullptr)
    {
        RwTextureDestroy(pTexture);
        return nullptr;
    }
    return pTexture;
}

// Writes the slot even on failure: a failed read for index 3 leaves slot 3 null and answers -1.
// The old pointer is overwritten without being released, so the slot's former object must be dealt
// with beforehand. The destination must really be an array of T pointers, as the cast cannot check
// it.
template <typename T>
int _Store(void* ResourceBuffer, int ResBufIndex, T* pObject)
{
    static_cast<T**>(ResourceBuffer)[ResBufIndex] = pObject;
    return pObject != nullptr ? 0 : -1;
}

}  // namespace

int loadRWModelCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer, int ResBufIndex)
{
    RpClump* pClump = _ReadClump(pBufferLoaded, bufferSize);
    if (pClump != nullptr)
    {
        RpClumpForAllAtomics(pClump, _RenderOnly, nullptr);
        ClAccessory::attachToClump(pClump);
    }
    return _Store(ResourceBuffer, ResBufIndex, pClump);
}

// A head's face material without its texture (the face missing from the disc) takes the generic
// face; counts the materials mended.
RpAtomic* _GenericFace(RpAtomic* pAtomic, void* pData)
{
    const RpGeometry* pGeometry = RpAtomicGetGeometry(pAtomic);
    // The geometry test sits in the loop condition, so an atomic without geometry passes through
    // untouched.
    for (RwInt32 i = 0; pGeometry != nullptr && i < RpGeometryGetNumMaterials(pGeometry); ++i)
    {
        RpMaterial* pMaterial = RpGeometryGetMaterial(pGeometry, i);
        if (pMaterial == nullptr || RpMaterialGetTexture(pMaterial) != nullptr)
        {
            continue;
        }
        RwTexture* pTexture = RwTextureRead(RESOURCE_GENERIC_FACE, nullptr);
        if (pTexture != nullptr)
        {
            // The material takes its own reference.
            RpMaterialSetTexture(pMaterial, pTexture);
            // Drops the reference that RwTextureRead gave. For a freshly read texture the count
            // goes from 1 to 2 with the material and back to 1, leaving the material as its
            // holder.
            RwTextureDestroy(pTexture);
            ++*static_cast<int*>(pData);
        }
    }
    return pAtomic;
}

// The destination is a single ClHead record, so the index is ignored. Its mName must be filled in
// before the read, since the diagnostic prints it.
int loadHeadModelCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer, int)
{
    RpClump* pClump = _ReadClump(pBufferLoaded, bufferSize);
    if (pClump != nullptr)
    {
        RpClumpForAllAtomics(pClump, _RenderOnly, nullptr);
        // Summed over all atomics so that a head with several bare materials gives one message. If
        // the generic face cannot be read either, the count stays 0 and nothing is reported here.
        int iMended = 0;
        RpClumpForAllAtomics(pClump, _GenericFace, &iMended);
        if (iMended > 0)
        {
            DIAG("resource: head %s has no face texture; it wears %s",
                 static_cast<ClResource::ClHead*>(ResourceBuffer)->mName, RESOURCE_GENERIC_FACE);
        }
    }
    static_cast<ClResource::ClHead*>(ResourceBuffer)->mpModel = pClump;
    return pClump != nullptr ? 0 : -1;
}

// Does the model callback's work, then adds two more walks over the atomics: one enables the PS2
// pipe, the other locks the textures. All of it is skipped for a null clump, which is still
// stored.
int loadRWStadiumClumpCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer,
                               int ResBufIndex)
{
    RpClump* pClump = _ReadClump(pBufferLoaded, bufferSize);
    if (pClump != nullptr)
    {
        RpClumpForAllAtomics(pClump, _RenderOnly, nullptr);
        ClAccessory::attachToClump(pClump);
        RpClumpForAllAtomics(pClump, _EnablePipe, nullptr);
        // The park's textures stay in the texture cache for the whole game.
        int iLock = 1;
        RpClumpForAllAtomics(pClump, PS2TexUpload_LockAtomicTextures, &iLock);
    }
    return _Store(ResourceBuffer, ResBufIndex, pClump);
}

// The destination is one clump pointer, not an array. Unlike the model callbacks this leaves the
// atomics' flags as the file set them, so an atomic marked for collision tests keeps that mark.
int loadDOClumpCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer, int)
{
    RpClump* pClump = _ReadClump(pBufferLoaded, bufferSize);
    if (pClump != nullptr)
    {
        RpClumpForAllAtomics(pClump, _EnablePipe, nullptr);
    }
    *static_cast<RpClump**>(ResourceBuffer) = pClump;
    return pClump != nullptr ? 0 : -1;
}

int loadRWAnimCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer, int ResBufIndex)
{
    _tMemStream s(pBufferLoaded, bufferSize);
    RwStream* pStream = s.Find(rwID_ANIMANIMATION);
    return _Store(ResourceBuffer, ResBufIndex,
                  pStream != nullptr ? RtAnimAnimationStreamRead(pStream) : nullptr);
}

// Reads the same chunk type as loadRWAnimCallback but stores through a single pointer, so the
// index has no effect.
int loadDOHanimCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer, int)
{
    _tMemStream s(pBufferLoaded, bufferSize);
    RwStream* pStream = s.Find(rwID_ANIMANIMATION);
    RtAnimAnimation* pAnim = pStream != nullptr ? RtAnimAnimationStreamRead(pStream) : nullptr;
    *static_cast<RtAnimAnimation**>(ResourceBuffer) = pAnim;
    return pAnim != nullptr ? 0 : -1;
}

// Face animations are morph animations with a chunk type and reader of their own; a file with only
// an ordinary animation chunk yields null here.
int loadRWFaceAnimCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer,
                           int ResBufIndex)
{
    _tMemStream s(pBufferLoaded, bufferSize);
    RwStream* pStream = s.Find(rwID_DMORPHANIMATION);
    return _Store(ResourceBuffer, ResBufIndex,
                  pStream != nullptr ? RpDMorphAnimationStreamRead(pStream) : nullptr);
}

// Fills the slot that loadRWTextureCallback later adds to. Items are processed in the order they
// were added, so a dictionary must be queued before the textures meant for it.
int loadRWTextureDicCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer,
                             int ResBufIndex)
{
    _tMemStream s(pBufferLoaded, bufferSize);
    RwStream* pStream = s.Find(rwID_TEXDICTIONARY);
    return _Store(ResourceBuffer, ResBufIndex,
                  pStream != nullptr ? RwTexDictionaryStreamRead(pStream) : nullptr);
}

int loadRWStadiumWorldCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer, int)
{
    _tMemStream s(pBufferLoaded, bufferSize);
    RwStream* pStream = s.Find(rwID_WORLD);
    RpWorld* pWorld = pStream != nullptr ? RpWorldStreamRead(pStream) : nullptr;
    *static_cast<RpWorld**>(ResourceBuffer) = pWorld;
    return pWorld != nullptr ? 0 : -1;
}

int loadRWTextureCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer,
                          int ResBufIndex)
{
    // The slot is an input here: it must already hold the dictionary that receives the texture.
    // Without one the bytes are not even parsed.
    RwTexDictionary* pDictionary = static_cast<RwTexDictionary**>(ResourceBuffer)[ResBufIndex];
    if (pDictionary == nullptr)
    {
        return -1;
    }
    _tMemStream s(pBufferLoaded, bufferSize);
    // Get is used instead of Find because _ReadNativeTexture searches for the chunk itself and
    // needs its length.
    RwTexture* pTexture = _ReadNativeTexture(s.Get());
    if (pTexture == nullptr)
    {
        return -1;
    }
    // From here the dictionary owns the texture and destroys it along with itself.
    RwTexDictionaryAddTexture(pDictionary, pTexture);
    return 0;
}

int loadRWNatTextureCallback(void* pBufferLoaded, int bufferSize, void* ResourceBuffer,
                             int ResBufIndex)
{
    _tMemStream s(pBufferLoaded, bufferSize);
    RwTexture* pTexture = _ReadNativeTexture(s.Get());
    if (pTexture == nullptr)
    {
        return -1;  // the slot keeps what it held
    }
    // Written only on success, unlike _Store, so a texture already in the slot survives a failed
    // read. On success the old pointer is replaced without being released.
    static_cast<RwTexture**>(ResourceBuffer)[ResBufIndex] = pTexture;
    return 0;
}

// Identifies the slot by comparing function addresses. A new callback needs a line here, or its
// failures are reported as "buffer", the answer for a null callback. loadRWTextureCallback counts
// as "dictionary" because that is what its slot holds.
const char* Loader_SlotKind(ClLoaderCallback callback)
{
    if (callback == loadRWModelCallback || callback == loadRWStadiumClumpCallback)
        return "model";
    if (callback == loadHeadModelCallback)
        return "head";
    if (callback == loadDOClumpCallback)
        return "dynamic-object model";
    if (callback == loadRWAnimCallback)
        return "animation";
    if (callback == loadDOHanimCallback)
        return "dynamic-object animation";
    if (callback == loadRWFaceAnimCallback)
        return "face animation";
    if (callback == loadRWTextureDicCallback || callback == loadRWTextureCallback)
        return "dictionary";
    if (callback == loadRWStadiumWorldCallback)
        return "world";
    if (callback == loadRWNatTextureCallback)
        return "texture";
    return "buffer";
}

// Nothing is stored: the caller receives the clump and has to destroy it. The bytes are needed
// only during the call.
RpClump* loadModelFromMemory(char* pMem, int size)
{
    RpClump* pClump = _ReadClump(pMem, size);
    if (pClump != nullptr)
    {
        RpClumpForAllAtomics(pClump, _RenderOnly, nullptr);
    }
    return pClump;
}

RwTexture* loadNatFromMemory(char* pMem, int size)
{
    _tMemStream s(pMem, size);
    return _ReadNativeTexture(s.Get());
}

RwTexture* loadNatFromDirfile(const char* pName, int hDirFile)
{
    // Pushed before the read so that the pop below returns what the read took from the active
    // heap. The finished texture must therefore not live in that heap.
    const int iMark = Mem_PushHeapFunc();
    RwTexture* pTexture = nullptr;
    // Asked for separately because the read answers only a pointer, while the memory stream needs
    // a length. This is the file's own size, not a rounded one.
    const uint32_t uiSize = ClRwFileSys::getFileInDirSize(hDirFile, pName);
    if (auto* pBytes =
            static_cast<char*>(ClRwFileSys::readAllocFileDir(hDirFile, pName, "natload"));
        pBytes != nullptr)
    {
        pTexture = loadNatFromMemory(pBytes, int(uiSize));
    }
    // If no mark could be saved, a pop would take one that belongs to an outer caller, so none is
    // made.
    if (iMark >= 0)
    {
        Mem_PopHeapFunc(iMark);
    }
    return pTexture;
}
