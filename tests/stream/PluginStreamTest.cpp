/*
 * Tests how a plugin registry writes, reads, skips and refuses the extension chunk that carries
 * plugin data. Small test plugins put a word, a pair of reals and a blob on geometry, and their
 * callbacks talk to the test bodies through the global g, so a test sets its switches there before
 * it reads or writes. Expected bytes are built with the MkStream writer instead of the registry
 * being tested. The last two tests do the same with atomics and the right-to-render chunk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/rw/RpGeometry.h"
#include "platform/rw/RpWorld.h"
#include "src/stream/PluginStream.h"
#include "tests/platform/rw/RwTestEngine.h"
#include "tools/mkdisc/stream/ChunkWriter.h"

namespace
{

constexpr RwUInt32 kIdWord = 0x7001;  // one u32
constexpr RwUInt32 kIdPair = 0x7002;  // two reals
constexpr RwUInt32 kIdBlob = 0x7003;  // 0..16 bytes, length-prefixed in the object
constexpr RwUInt32 kIdUser = 0x11F;   // counts its reads, takes any payload
// Registered on atomics, unlike the ids above; the right-to-render tests name it as the plugin
// whose rights callback is to run.
constexpr RwUInt32 kIdSkin = 0x116;

// The object side of the blob plugin. The stream carries only the bytes in use and no separate
// size, because the chunk's own length gives it: a 5-byte payload reads back as size 5.
struct Blob
{
    // Must stay within 0..16, since _BlobWrite and _BlobSize use it unchecked against the array
    // below.
    RwUInt32 size;
    RwUInt8 bytes[16];
};

// Per-test observations.
struct Seen
{
    int userReads = 0;
    int alwaysCalls = 0;
    // Makes _Always report failure, which has to fail the whole extension read.
    bool alwaysFails = false;
    int shortBy = 0;               // the word reader consumes this many bytes fewer
    int writeExtra = 0;            // the word writer writes this many extra bytes
    std::vector<RwUInt32> rights;  // extra data of each rights call
};
// The callbacks are plain functions, so this global is how they report to a test and how a test
// steers them.
Seen g;

// Takes 4 bytes whatever len says, unless shortBy is set. A longer chunk is therefore left partly
// unread and a shorter one makes it reach past its payload; the malformed cases count on both.
RwStream* _WordRead(RwStream* s, RwInt32 len, void* obj, RwInt32 off, RwInt32)
{
    RwInt32 v = 0;
    // With len 4 and shortBy 1 this takes 3 bytes and still returns the stream. The callback
    // claims success, so only the registry can notice the missing byte.
    if (g.shortBy > 0)
    {
        // Room for 4 bytes, so a test that sets shortBy must keep len minus shortBy at 4 or less.
        RwUInt8 b[4];
        return RwStreamRead(s, b, static_cast<RwUInt32>(len - g.shortBy)) ==
                       static_cast<RwUInt32>(len - g.shortBy)
                   ? s
                   : nullptr;
    }
    // Reading into v first means a failed read leaves the object's word as it was.
    if (RwStreamReadInt32(s, &v, 4) == nullptr)
        return nullptr;
    *RwPluginData<RwInt32>(obj, off) = v;
    return s;
}
// Writes the 4 bytes that _WordSize announces, and then the extra ones a test asks for, so that
// the announced and the written length can be made to differ.
RwStream* _WordWrite(RwStream* s, RwInt32, const void* obj, RwInt32 off, RwInt32)
{
    if (RwStreamWriteInt32(s, RwPluginData<RwInt32>(obj, off), 4) == nullptr)
        return nullptr;
    // One byte per pass: writeExtra 2 gives 6 bytes in all against the 4 announced.
    for (int i = 0; i < g.writeExtra; ++i)
        if (RwStreamWrite(s, "", 1) == nullptr)
            return nullptr;
    return s;
}
// A zero word answers 0, which keeps this plugin's chunk out of the extension altogether.
RwInt32 _WordSize(const void* obj, RwInt32 off, RwInt32)
{
    return *RwPluginData<RwInt32>(obj, off) != 0 ? 4 : 0;
}

// Checks the length before touching the stream, so a payload that is not two reals fails without a
// byte being read.
RwStream* _PairRead(RwStream* s, RwInt32 len, void* obj, RwInt32 off, RwInt32)
{
    return len == 8 ? RwStreamReadReal(s, RwPluginData<RwReal>(obj, off), 8) : nullptr;
}
RwStream* _PairWrite(RwStream* s, RwInt32, const void* obj, RwInt32 off, RwInt32)
{
    return RwStreamWriteReal(s, RwPluginData<RwReal>(obj, off), 8);
}
// Does not depend on the object, so a geometry gets this chunk even when both reals are zero.
RwInt32 _PairSize(const void*, RwInt32, RwInt32)
{
    return 8;
}

RwStream* _BlobRead(RwStream* s, RwInt32 len, void* obj, RwInt32 off, RwInt32)
{
    Blob* b = RwPluginData<Blob>(obj, off);
    // The length test has to come first: a payload over 16 bytes must be refused before anything
    // lands in the array.
    if (len > 16 ||
        RwStreamRead(s, b->bytes, static_cast<RwUInt32>(len)) != static_cast<RwUInt32>(len))
        return nullptr;
    // Set only when the whole payload has arrived, so size does not change on a failed read.
    b->size = static_cast<RwUInt32>(len);
    return s;
}
RwStream* _BlobWrite(RwStream* s, RwInt32, const void* obj, RwInt32 off, RwInt32)
{
    const Blob* b = RwPluginData<Blob>(obj, off);
    return RwStreamWrite(s, b->bytes, b->size);
}
// An empty blob answers 0 and, like a zero word, gets no chunk.
RwInt32 _BlobSize(const void* obj, RwInt32 off, RwInt32)
{
    return static_cast<RwInt32>(RwPluginData<Blob>(obj, off)->size);
}

// Skips exactly len bytes, which leaves the stream at the end of the payload as the registry
// expects of a read callback. The count goes up before the skip, so a failed skip is counted too.
RwStream* _UserRead(RwStream* s, RwInt32 len, void*, RwInt32, RwInt32)
{
    ++g.userReads;
    return RwStreamSkip(s, static_cast<RwUInt32>(len));
}

// Counts the call even when it then reports failure.
RwBool _Always(void*, RwInt32, RwInt32)
{
    ++g.alwaysCalls;
    return g.alwaysFails ? 0 : 1;
}

// Keeps the extra word of each call in order, so a test can check both how often it ran and with
// what.
RwBool _SkinRights(void*, RwInt32, RwInt32, RwUInt32 extra)
{
    g.rights.push_back(extra);
    return 1;
}

// Registering a plugin is refused once objects exist, so all of it happens in AttachPlugins and
// the test bodies create their geometries and atomics afterwards.
class PluginStreams : public RwEngineFixture
{
protected:
    void AttachPlugins() override
    {
        // Drops counts and switches that an earlier test left behind.
        g = Seen{};
        // Attach order: word, pair, blob on geometry; user data only reads.
        ASSERT_GE(RpGeometryRegisterPlugin(4, kIdWord, nullptr, nullptr, nullptr), 0);
        ASSERT_GE(RpGeometryRegisterPlugin(8, kIdPair, nullptr, nullptr, nullptr), 0);
        ASSERT_GE(RpGeometryRegisterPlugin(sizeof(Blob), kIdBlob, nullptr, nullptr, nullptr), 0);
        // Size 0: this plugin keeps nothing on the geometry, but it needs its registration before
        // it can have a read callback.
        ASSERT_GE(RpGeometryRegisterPlugin(0, kIdUser, nullptr, nullptr, nullptr), 0);
        ASSERT_GE(RpGeometryRegisterPluginStream(kIdWord, _WordRead, _WordWrite, _WordSize), 0);
        ASSERT_GE(RpGeometryRegisterPluginStream(kIdPair, _PairRead, _PairWrite, _PairSize), 0);
        ASSERT_GE(RpGeometryRegisterPluginStream(kIdBlob, _BlobRead, _BlobWrite, _BlobSize), 0);
        // With no write and size callbacks it adds no chunk on writing, which is why the expected
        // sizes below leave it out.
        ASSERT_GE(RpGeometryRegisterPluginStream(kIdUser, _UserRead, nullptr, nullptr), 0);
        // Hung on the pair plugin, yet it has to run on an extension read even when no pair chunk
        // turns up.
        ASSERT_GE(_rwPluginRegistryAddPlgnStrmlwysCB(Registry(), kIdPair, _Always), 0);
        // Stream callbacks need the plugin's data first.
        EXPECT_EQ(RpGeometryRegisterPluginStream(0x7777, _UserRead, nullptr, nullptr), -1);

        ASSERT_GE(RpAtomicRegisterPlugin(4, kIdSkin, nullptr, nullptr, nullptr), 0);
        ASSERT_GE(RpAtomicSetStreamRightsCallBack(kIdSkin, _SkinRights), 0);
        ASSERT_TRUE(_rpRightToRenderAttach());
    }
    static RwPluginRegistry* Registry()
    {
        return _rwPluginRegistryOf(rwPLUGINKIND_GEOMETRY);
    }

    // Reads an extension from bytes into geometry; answers success.
    static bool Read(const std::vector<uint8_t>& bytes, RpGeometry* geom,
                     RwUInt32* leftOver = nullptr)
    {
        // RwMemory takes a pointer to mutable bytes, so the stream runs over a copy. The copy
        // outlives the stream, which is closed before the return.
        std::vector<uint8_t> copy = bytes;
        RwMemory mem = {copy.data(), static_cast<RwUInt32>(copy.size())};
        RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
        const bool ok = _rwPluginRegistryReadDataChunks(Registry(), s, geom) != nullptr;
        // Has to be taken before the close, which gives the stream record back.
        if (leftOver != nullptr)
            *leftOver = s->Type.memory.nSize - s->Type.memory.position;
        RwStreamClose(s, nullptr);
        return ok;
    }
};

}  // namespace

// Writes three plugins from one geometry, compares the bytes with hand-built ones, then reads them
// into a second geometry. The byte comparison is what pins the order to word, pair, blob.
TEST_F(PluginStreams, SeveralPluginsRoundTripInAttachOrder)
{
    RpGeometry* src = RpGeometryCreate(0, 0, 0);
    ASSERT_NE(src, nullptr);
    *RwPluginData<RwInt32>(src, RpGeometryGetPluginOffset(kIdWord)) = 0x11223344;
    RwReal* pair = RwPluginData<RwReal>(src, RpGeometryGetPluginOffset(kIdPair));
    pair[0] = 1.5f;
    pair[1] = -3.0f;
    Blob* blob = RwPluginData<Blob>(src, RpGeometryGetPluginOffset(kIdBlob));
    // Only 5 of the 16 bytes are in use, so the chunk must hold 5 bytes and not the whole array.
    blob->size = 5;
    std::memcpy(blob->bytes, "hello", 5);

    // Each chunk costs a 12-byte header plus its payload, here 16 + 20 + 17 = 53. The extension's
    // own header is not part of this size.
    EXPECT_EQ(_rwPluginRegistryGetSize(Registry(), src), (12 + 4) + (12 + 8) + (12 + 5));
    // A write stream over an empty RwMemory allocates its own block, and the close hands that
    // block to the caller through out.
    RwMemory none = {nullptr, 0};
    RwStream* w = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, &none);
    ASSERT_NE(_rwPluginRegistryWriteDataChunks(Registry(), w, src), nullptr);
    RwMemory out;
    RwStreamClose(w, &out);
    std::vector<uint8_t> bytes(out.start, out.start + out.length);
    RwFree(out.start);

    // Same bytes as the independent writer makes.
    MkStream_tWriter ref;
    MkStream_BeginExtension(ref);
    MkStream_PluginChunk(ref, kIdWord, MkStream_Words({0x11223344}));
    std::vector<uint8_t> reals(8);
    // Copied as the floats lie in memory, so the comparison expects the stream to hold reals in
    // the machine's own byte order.
    std::memcpy(reals.data(), pair, 8);
    MkStream_PluginChunk(ref, kIdPair, reals);
    MkStream_PluginChunk(ref, kIdBlob, {'h', 'e', 'l', 'l', 'o'});
    MkStream_EndExtension(ref);
    EXPECT_EQ(bytes, ref.aBytes);

    RpGeometry* dst = RpGeometryCreate(0, 0, 0);
    ASSERT_TRUE(Read(bytes, dst));
    EXPECT_EQ(*RwPluginData<RwInt32>(dst, RpGeometryGetPluginOffset(kIdWord)), 0x11223344);
    EXPECT_EQ(RwPluginData<RwReal>(dst, RpGeometryGetPluginOffset(kIdPair))[1], -3.0f);
    EXPECT_EQ(RwPluginData<Blob>(dst, RpGeometryGetPluginOffset(kIdBlob))->size, 5u);
    EXPECT_EQ(
        std::memcmp(RwPluginData<Blob>(dst, RpGeometryGetPluginOffset(kIdBlob))->bytes, "hello", 5),
        0);
    RpGeometryDestroy(src);
    RpGeometryDestroy(dst);
}

// Puts the user data ahead of the word, against the order of registration, with an id that no
// plugin owns between them.
TEST_F(PluginStreams, ReaderAcceptsAnyOrderAndSkipsUnknownIds)
{
    MkStream_tWriter w;
    MkStream_BeginExtension(w);
    MkStream_PluginChunk(w, kIdUser, std::vector<uint8_t>(8, 1));
    // All 20 bytes must be skipped, or the search for the next header would start inside this
    // payload.
    MkStream_PluginChunk(w, 0x7FFF, std::vector<uint8_t>(20, 2));
    MkStream_PluginChunk(w, kIdWord, MkStream_Words({42}));
    MkStream_EndExtension(w);
    MkStream_Chunk(w, rwID_STRUCT, {});  // what follows is left alone
    RpGeometry* geom = RpGeometryCreate(0, 0, 0);
    RwUInt32 left = 0;
    ASSERT_TRUE(Read(w.aBytes, geom, &left));
    EXPECT_EQ(g.userReads, 1);
    EXPECT_EQ(*RwPluginData<RwInt32>(geom, RpGeometryGetPluginOffset(kIdWord)), 42);
    // One empty chunk, a bare 12-byte header, is what must remain.
    EXPECT_EQ(left, 12u);
    RpGeometryDestroy(geom);
}

TEST_F(PluginStreams, EmptyExtensionStillRunsAlwaysCallbacks)
{
    MkStream_tWriter w;
    MkStream_Chunk(w, rwID_STRUCT, {1, 2, 3, 4});  // passed over on the way to the extension
    MkStream_EmptyExtension(w);
    RpGeometry* geom = RpGeometryCreate(0, 0, 0);
    ASSERT_TRUE(Read(w.aBytes, geom));
    EXPECT_EQ(g.alwaysCalls, 1);
    // The second read uses the same bytes, so this switch alone makes it fail.
    g.alwaysFails = true;
    EXPECT_FALSE(Read(w.aBytes, geom));
    RpGeometryDestroy(geom);
}

// Each case is a small stream with one defect, and Read must answer false for it. The cases share
// one geometry, so none may count on fresh plugin data.
TEST_F(PluginStreams, MalformedExtensionsAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        // Copied to g.shortBy before the read. It is nonzero only where the callback and not the
        // data is at fault.
        int shortBy;
    };
    std::vector<Case> cases;
    {
        MkStream_tWriter w;
        MkStream_Chunk(w, rwID_STRUCT, {});
        cases.push_back({"no extension chunk", w.aBytes, 0});
    }
    {
        MkStream_tWriter w;
        MkStream_BeginExtension(w);
        // Claims 9 bytes while the extension holds only the 4 of the word after this header.
        MkStream_RawHeader(w, kIdWord, 9,
                           MkStream_PackStamp(0x34004, 0xFFFF));  // runs past the extension
        MkStream_U32(w, 1);
        MkStream_EndExtension(w);
        // These bytes lie behind the extension, so the stream itself could supply all 9. The
        // refusal must come from the parent's length and not from the end of the stream.
        MkStream_Zeros(w, 16);
        cases.push_back({"sub-chunk past its parent", w.aBytes, 0});
    }
    {
        MkStream_tWriter w;
        MkStream_RawHeader(w, rwID_EXTENSION, 6, MkStream_PackStamp(0x34004, 0xFFFF));
        MkStream_Zeros(w, 6);  // no room for a sub-chunk header
        cases.push_back({"partial sub-chunk header", w.aBytes, 0});
    }
    {
        MkStream_tWriter w;
        MkStream_BeginExtension(w);
        MkStream_PluginChunk(w, kIdWord, MkStream_Words({1, 2}));  // 8 bytes, reader takes 4
        MkStream_EndExtension(w);
        cases.push_back({"read callback consumes too little", w.aBytes, 0});
    }
    {
        MkStream_tWriter w;
        MkStream_BeginExtension(w);
        // A well-formed chunk: the shortBy of 1 below makes the reader take 3 of its 4 bytes.
        MkStream_PluginChunk(w, kIdWord, MkStream_Words({1}));
        MkStream_EndExtension(w);
        cases.push_back({"read callback stops short", w.aBytes, 1});
    }
    {
        MkStream_tWriter w;
        MkStream_BeginExtension(w);
        MkStream_PluginChunk(w, kIdWord, {1, 2});  // 2 bytes: the word reader wants 4
        // Gives the word reader bytes to run into. Without a limit at the end of its own chunk it
        // would fill the word from this header and succeed.
        MkStream_PluginChunk(w, kIdPair, std::vector<uint8_t>(8, 0));
        MkStream_EndExtension(w);
        cases.push_back({"read callback reaches past its payload", w.aBytes, 0});
    }
    {
        // A second chunk of one plugin would be read over the first (and leak what it made).
        MkStream_tWriter w;
        MkStream_BeginExtension(w);
        MkStream_PluginChunk(w, kIdWord, MkStream_Words({1}));
        MkStream_PluginChunk(w, kIdWord, MkStream_Words({2}));
        MkStream_EndExtension(w);
        cases.push_back({"one plugin's chunk twice", w.aBytes, 0});
    }
    {
        MkStream_tWriter w;
        // One step above 0x34004, the newest version the stream layer accepts.
        MkStream_BeginChunk(w, rwID_EXTENSION, 0x34005);
        MkStream_EndChunk(w);
        cases.push_back({"extension version too new", w.aBytes, 0});
    }
    RpGeometry* geom = RpGeometryCreate(0, 0, 0);
    for (const Case& c : cases)
    {
        // Set for each case, so that a nonzero value does not carry over into the next.
        g.shortBy = c.shortBy;
        EXPECT_FALSE(Read(c.bytes, geom)) << c.what;
    }
    RpGeometryDestroy(geom);
}

TEST_F(PluginStreams, SkipPassesOverTheExtensionWithoutCallbacks)
{
    MkStream_tWriter w;
    MkStream_BeginExtension(w);
    MkStream_PluginChunk(w, kIdUser, std::vector<uint8_t>(8, 1));
    MkStream_PluginChunk(w, kIdWord, MkStream_Words({7}));
    MkStream_EndExtension(w);
    // A marker right behind the extension: reading it back shows that the skip ended exactly on
    // the extension's last byte.
    MkStream_U32(w, 0xABCD);
    RwMemory mem = {w.aBytes.data(), static_cast<RwUInt32>(w.aBytes.size())};
    RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    ASSERT_NE(_rwPluginRegistrySkipDataChunks(Registry(), s), nullptr);
    EXPECT_EQ(g.userReads, 0);
    EXPECT_EQ(g.alwaysCalls, 0);
    RwInt32 tail;
    ASSERT_NE(RwStreamReadInt32(s, &tail, 4), nullptr);
    EXPECT_EQ(tail, 0xABCD);
    RwStreamClose(s, nullptr);
}

// A size of 0 does not mean that nothing is written. The bare extension header still goes out, and
// a reader needs it, since a stream with no extension chunk is refused.
TEST_F(PluginStreams, NothingToWriteGivesAnEmptyExtension)
{
    // Only the pair plugin always writes; drop it by clearing its callbacks.
    ASSERT_GE(RpGeometryRegisterPluginStream(kIdPair, nullptr, nullptr, nullptr), 0);
    RpGeometry* geom = RpGeometryCreate(0, 0, 0);  // word 0, blob 0: both answer 0
    EXPECT_EQ(_rwPluginRegistryGetSize(Registry(), geom), 0);
    RwMemory none = {nullptr, 0};
    RwStream* w = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, &none);
    ASSERT_NE(_rwPluginRegistryWriteDataChunks(Registry(), w, geom), nullptr);
    RwMemory out;
    RwStreamClose(w, &out);
    MkStream_tWriter ref;
    MkStream_EmptyExtension(ref);
    EXPECT_EQ(std::vector<uint8_t>(out.start, out.start + out.length), ref.aBytes);
    RwFree(out.start);
    RpGeometryDestroy(geom);
}

// The word 1 makes _WordSize announce 4 bytes while _WordWrite puts out 6. A chunk whose length
// disagrees with its payload would put a reader out of step, so the write has to fail.
TEST_F(PluginStreams, WriteCallbackMustWriteWhatItAnnounced)
{
    RpGeometry* geom = RpGeometryCreate(0, 0, 0);
    *RwPluginData<RwInt32>(geom, RpGeometryGetPluginOffset(kIdWord)) = 1;
    g.writeExtra = 2;
    RwMemory none = {nullptr, 0};
    RwStream* w = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, &none);
    EXPECT_EQ(_rwPluginRegistryWriteDataChunks(Registry(), w, geom), nullptr);
    RwStreamClose(w, nullptr);
    RpGeometryDestroy(geom);
}

// The order for each atomic is clear, read, apply, all for the same kind of object. After it the
// skin plugin's rights callback must have run exactly once, with the chunk's extra word.
TEST_F(PluginStreams, RightToRenderCallsTheNamedPluginsRightsCallback)
{
    RwPluginRegistry* atomics = _rwPluginRegistryOf(rwPLUGINKIND_ATOMIC);
    struct Case
    {
        // A chunk without the extra word must still reach the callback, with 0 as its extra.
        bool withExtra;
        RwUInt32 extra;
    };
    for (const Case c : {Case{false, 0}, Case{true, 0x55}})
    {
        MkStream_tWriter w;
        MkStream_BeginExtension(w);
        MkStream_RightToRender(w, kIdSkin, c.withExtra, c.extra);
        MkStream_EndExtension(w);
        RwMemory mem = {w.aBytes.data(), static_cast<RwUInt32>(w.aBytes.size())};
        RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
        RpAtomic* atomic = RpAtomicCreate();
        // Each pass has to see only its own call.
        g.rights.clear();
        _rpRightToRenderClear(rpRIGHTSKIND_ATOMIC);
        ASSERT_NE(_rwPluginRegistryReadDataChunks(atomics, s, atomic), nullptr);
        _rpRightToRenderApply(rpRIGHTSKIND_ATOMIC, atomics, atomic);
        // The braces make a vector with c.extra as its one element, not one with c.extra elements.
        EXPECT_EQ(g.rights, std::vector<RwUInt32>{c.extra});
        RwStreamClose(s, nullptr);
        RpAtomicDestroy(atomic);
    }
    // No atomic plugin has this id, so there is no callback to run and the answer must be null.
    EXPECT_EQ(_rwPluginRegistryInvokeRights(atomics, 0x9999, nullptr, 0), nullptr);

    // A right-to-render payload of any other size fails the read.
    MkStream_tWriter bad;
    MkStream_BeginExtension(bad);
    MkStream_PluginChunk(bad, rwID_RIGHTTORENDER, MkStream_Words({1, 2, 3}));
    MkStream_EndExtension(bad);
    RwMemory mem = {bad.aBytes.data(), static_cast<RwUInt32>(bad.aBytes.size())};
    RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    RpAtomic* atomic = RpAtomicCreate();
    EXPECT_EQ(_rwPluginRegistryReadDataChunks(atomics, s, atomic), nullptr);
    RwStreamClose(s, nullptr);
    RpAtomicDestroy(atomic);
}

TEST_F(PluginStreams, RightToRenderWritesThePipelineOfTheObject)
{
    RwPluginRegistry* atomics = _rwPluginRegistryOf(rwPLUGINKIND_ATOMIC);
    RpAtomic* atomic = RpAtomicCreate();
    EXPECT_EQ(_rwPluginRegistryGetSize(atomics, atomic), 0);  // default pipeline: nothing
    // The chunk is made from these two fields: the plugin id and its extra word.
    atomic->pipelinePluginID = kIdSkin;
    atomic->pipelineData = 3;
    // A 12-byte header plus two 4-byte words.
    EXPECT_EQ(_rwPluginRegistryGetSize(atomics, atomic), 20);
    RwMemory none = {nullptr, 0};
    RwStream* w = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, &none);
    ASSERT_NE(_rwPluginRegistryWriteDataChunks(atomics, w, atomic), nullptr);
    RwMemory out;
    RwStreamClose(w, &out);
    MkStream_tWriter ref;
    MkStream_BeginExtension(ref);
    MkStream_RightToRender(ref, kIdSkin, true, 3);
    MkStream_EndExtension(ref);
    EXPECT_EQ(std::vector<uint8_t>(out.start, out.start + out.length), ref.aBytes);
    RwFree(out.start);
    RpAtomicDestroy(atomic);
}
