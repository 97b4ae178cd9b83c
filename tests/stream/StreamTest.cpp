/*
 * Tests the stream layer that chunks are read and written through, over memory, files and custom
 * callbacks: version stamps, the search for a chunk, nested limits, short reads, growing memory
 * blocks and the reuse of stream records. Input is mostly built with the MkStream writer and held
 * by MemStream, which keeps the bytes alive and closes the stream. Failures are often checked in
 * two steps, first the call's result and then the recorded error, so LastError has to follow the
 * failing call directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "src/stream/Stream.h"
#include "tests/platform/rw/RwTestEngine.h"
#include "tools/mkdisc/stream/ChunkWriter.h"

namespace
{

using Streams = RwEngineFixture;

// Some tests call this and drop the answer before a step, so that the code they see afterwards
// comes from that step.
RwInt32 LastError()
{
    RwError e;
    RwErrorGet(&e);
    return e.errorCode;
}

// A read stream over bytes the test keeps alive.
struct MemStream
{
    // mem points into this vector, so it must not grow or be replaced while s is open.
    std::vector<uint8_t> bytes;
    RwMemory mem{};
    RwStream* s = nullptr;
    explicit MemStream(std::vector<uint8_t> b) : bytes(std::move(b))
    {
        // By now bytes has taken over b, so data() is the address the stream will read from.
        mem = {bytes.data(), static_cast<RwUInt32>(bytes.size())};
        s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    }
    ~MemStream()
    {
        if (s != nullptr)
            RwStreamClose(s, nullptr);
    }
};

// The process id in the name keeps test runs side by side from using the same file.
std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr ? dir : "/tmp") + "/kit_stream_" +
           std::to_string(::getpid()) + "_" + name;
}

}  // namespace

TEST(StreamStamp, PacksAndUnpacksVersions)
{
    struct Case
    {
        RwUInt32 stamp, version, build;
    };
    // Old style stamps have nothing in their high half. They are the version without its last two
    // hex digits, so 0x310 means 0x31000, and they carry no build. The others keep the build in
    // the low 16 bits: 0x1004FFFF gives 0xFFFF.
    const Case cases[] = {
        {0x1004FFFF, 0x34004, 0xFFFF},
        {0x00000310, 0x31000, 0},  // old style
        {0x10050000, 0x34005, 0},
        {0x00000300, 0x30000, 0},
        {MkStream_PackStamp(0x33001, 7), 0x33001, 7},
    };
    for (const Case& c : cases)
    {
        RwUInt32 v, b;
        _rwStreamUnpackLibraryStamp(c.stamp, &v, &b);
        EXPECT_EQ(v, c.version) << std::hex << c.stamp;
        EXPECT_EQ(b, c.build) << std::hex << c.stamp;
        // Old style stamps are only read, so they are left out of the way back.
        if ((c.stamp & 0xFFFF0000u) != 0)
        {
            EXPECT_EQ(_rwStreamPackLibraryStamp(v, b), c.stamp);
        }
    }
    EXPECT_EQ(_rwStreamPackLibraryStamp(rwLIBRARYCURRENTVERSION, rwLIBRARYCURRENTBUILD),
              0x1004FFFFu);
    // Both ends of the range are accepted, and one step outside either end is refused.
    EXPECT_TRUE(_rwStreamVersionAccepted(0x31000));
    EXPECT_TRUE(_rwStreamVersionAccepted(0x34004));
    EXPECT_FALSE(_rwStreamVersionAccepted(0x34005));
    EXPECT_FALSE(_rwStreamVersionAccepted(0x30FFF));
}

// The search goes from header to header and skips a chunk that does not match together with its
// payload, so it never looks inside the dictionary.
TEST_F(Streams, FindChunkSkipsWholePayloadsAtTheCurrentLevel)
{
    MkStream_tWriter w;
    MkStream_BeginChunk(w, rwID_TEXDICTIONARY);
    MkStream_Chunk(w, rwID_CLUMP, {1, 2, 3, 4});  // nested: never found
    MkStream_EndChunk(w);
    // Length and version differ from the nested clump's, so the values returned tell which of the
    // two was found.
    MkStream_Chunk(w, rwID_CLUMP, {9, 8, 7, 6, 5, 4, 3, 2}, 0x33001);
    MemStream m(w.aBytes);
    RwUInt32 len = 0, ver = 0;
    ASSERT_TRUE(RwStreamFindChunk(m.s, rwID_CLUMP, &len, &ver));
    EXPECT_EQ(len, 8u);
    EXPECT_EQ(ver, 0x33001u);
    // A match leaves the stream at the first payload byte, here 9; the nested clump would give 1.
    uint8_t first;
    ASSERT_EQ(RwStreamRead(m.s, &first, 1), 1u);
    EXPECT_EQ(first, 9);
    // The search starts where the stream stands. Only 7 bytes are left, too few for a 12-byte
    // header.
    EXPECT_FALSE(RwStreamFindChunk(m.s, rwID_CLUMP, nullptr, nullptr));  // nothing further
}

TEST_F(Streams, FoundChunkOutsideTheVersionRangeFails)
{
    // These unpack to 0x34005, just above the accepted range, and 0x30000, below it.
    for (RwUInt32 stamp : {0x10050000u, 0x00000300u})
    {
        MkStream_tWriter w;
        MkStream_RawHeader(w, rwID_CLUMP, 4, stamp);
        MkStream_U32(w, 0);
        MkStream_Chunk(w, rwID_CLUMP, {0, 0, 0, 0});  // a good one after: not reached
        MemStream m(w.aBytes);
        LastError();
        EXPECT_FALSE(RwStreamFindChunk(m.s, rwID_CLUMP, nullptr, nullptr)) << std::hex << stamp;
        EXPECT_EQ(LastError(), E_RW_BADVERSION);
        EXPECT_EQ(m.s->Type.memory.position, 12u);  // just after the header
    }
}

// A chunk's claimed length is checked against what encloses it: the pushed limit if there is one,
// otherwise the end of the stream.
TEST_F(Streams, ChunkRunningPastItsParentOrTheStreamIsRefused)
{
    {
        MkStream_tWriter w;
        MkStream_RawHeader(w, rwID_CLUMP, 100, MkStream_PackStamp(0x34004, 0xFFFF));
        MkStream_Zeros(w, 20);
        MemStream m(w.aBytes);
        EXPECT_FALSE(RwStreamFindChunk(m.s, rwID_CLUMP, nullptr, nullptr));
        EXPECT_EQ(LastError(), E_RW_READ);
    }
    {
        // A child claims more than its parent holds, though the stream has the bytes.
        MkStream_tWriter w;
        // The parent's 16 bytes are the child's 12-byte header and 4 bytes more, while the child
        // claims 40.
        MkStream_RawHeader(w, rwID_CLUMP, 16, MkStream_PackStamp(0x34004, 0xFFFF));
        MkStream_RawHeader(w, rwID_STRUCT, 40, MkStream_PackStamp(0x34004, 0xFFFF));
        MkStream_Zeros(w, 40);
        MemStream m(w.aBytes);
        RwUInt32 len;
        ASSERT_TRUE(RwStreamFindChunk(m.s, rwID_CLUMP, &len, nullptr));
        // The limit counts from the current position, so it has to be pushed right after the
        // clump's header is read.
        ASSERT_TRUE(_rwStreamPushLimit(m.s, len));
        EXPECT_FALSE(RwStreamFindChunk(m.s, rwID_STRUCT, nullptr, nullptr));
        // Reads stop at the parent's end too.
        uint8_t buf[8];
        // The failed search has used up the child's header, so 16 - 12 = 4 bytes are left under
        // the limit.
        EXPECT_EQ(RwStreamRead(m.s, buf, 8), 4u);
        EXPECT_EQ(LastError(), E_RW_ENDOFSTREAM);
        _rwStreamPopLimit(m.s);
        // With the limit gone the other 36 zeros can be read again, so all 8 bytes arrive.
        EXPECT_EQ(RwStreamRead(m.s, buf, 8), 8u);
    }
    {
        // A non-matching chunk too big to skip ends the search.
        MkStream_tWriter w;
        MkStream_RawHeader(w, rwID_STRUCT, 0xFFFFFFF0u, MkStream_PackStamp(0x34004, 0xFFFF));
        MemStream m(w.aBytes);
        EXPECT_FALSE(RwStreamFindChunk(m.s, rwID_CLUMP, nullptr, nullptr));
    }
}

// A short read is not all or nothing: the bytes up to the end are delivered, the result says how
// many, and the error is recorded as well.
TEST_F(Streams, ShortMemoryReadCopiesWhatIsLeft)
{
    MemStream m({1, 2, 3, 4, 5});
    uint8_t buf[12] = {};
    EXPECT_EQ(RwStreamRead(m.s, buf, 12), 5u);
    EXPECT_EQ(buf[4], 5);
    EXPECT_EQ(LastError(), E_RW_ENDOFSTREAM);
    EXPECT_EQ(RwStreamRead(m.s, buf, 12), 0u);
    EXPECT_EQ(RwStreamSkip(m.s, 0), m.s);  // skipping nothing succeeds even at the end
    EXPECT_EQ(RwStreamSkip(m.s, 1), nullptr);
    EXPECT_EQ(LastError(), E_RW_ENDOFSTREAM);
}

// A failed skip does not go back to where it began: from position 2 of 6, skipping 10 leaves the
// stream at 6.
TEST_F(Streams, SkipPastTheEndStopsThereAndFails)
{
    MemStream m({1, 2, 3, 4, 5, 6});
    ASSERT_EQ(RwStreamSkip(m.s, 2), m.s);
    EXPECT_EQ(RwStreamSkip(m.s, 10), nullptr);
    EXPECT_EQ(m.s->Type.memory.position, 6u);
    EXPECT_EQ(LastError(), E_RW_ENDOFSTREAM);
}

// Unlike RwStreamRead, the typed reads answer null when they cannot get the full length, and they
// record E_RW_READ instead of E_RW_ENDOFSTREAM.
TEST_F(Streams, PartialIntegerOrRealReadFails)
{
    MkStream_tWriter w;
    MkStream_U32(w, 0x12345678);
    MkStream_F32(w, 2.5f);
    MkStream_U16(w, 7);  // half a word
    MemStream m(w.aBytes);
    RwInt32 i[2] = {};
    RwReal r = 0;
    ASSERT_NE(RwStreamReadInt32(m.s, i, 4), nullptr);
    EXPECT_EQ(i[0], 0x12345678);
    ASSERT_NE(RwStreamReadReal(m.s, &r, 4), nullptr);
    EXPECT_EQ(r, 2.5f);
    EXPECT_EQ(RwStreamReadInt32(m.s, i, 4), nullptr);
    EXPECT_EQ(LastError(), E_RW_READ);
    // Six bytes would hold one whole real, but a request for two must still fail.
    MemStream m2({1, 2, 3, 4, 5, 6});
    RwReal two[2];
    EXPECT_EQ(RwStreamReadReal(m2.s, two, 8), nullptr);
}

// A block that is too small grows by 512 bytes or by the length of the write, whichever is larger.
TEST_F(Streams, MemoryWriteGrowsByTheRuleAndHandsTheBlockOver)
{
    std::vector<uint8_t> big(600, 0xCD);
    RwMemory empty = {nullptr, 0};
    RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, &empty);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(RwStreamWrite(s, "abc", 3), nullptr);
    EXPECT_EQ(s->Type.memory.nSize, 512u);
    ASSERT_NE(RwStreamWrite(s, big.data(), 600), nullptr);
    // 3 + 600 bytes do not fit in 512, and the write is longer than the 512 step, so the block
    // becomes 512 + 600 = 1112.
    EXPECT_EQ(s->Type.memory.nSize, 1112u);
    RwMemory out = {nullptr, 0};
    ASSERT_TRUE(RwStreamClose(s, &out));
    // The length handed over counts the bytes written, not the 1112 allocated.
    EXPECT_EQ(out.length, 603u);
    EXPECT_EQ(std::memcmp(out.start, "abc", 3), 0);
    EXPECT_EQ(out.start[3], 0xCD);

    // Appending to that block: a write below 512 bytes that does not fit grows it by 512.
    s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMAPPEND, &out);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(RwStreamWrite(s, big.data(), 100), nullptr);
    // The append stream knows only out.length, 603, as its size. Adding 100 bytes does not fit, so
    // it grows to 1115.
    EXPECT_EQ(s->Type.memory.nSize, 603u + 512u);
    ASSERT_TRUE(RwStreamClose(s, &out));
    EXPECT_EQ(out.length, 703u);
    // After the close the block belongs to the caller.
    RwFree(out.start);
}

namespace
{
// How many reallocations may still succeed. Counting down from -1 moves away from 0, so at that
// value none fails here.
int _failAfter = -1;
// Counts down only when it lets a call through. Once at 0 it stays there, and calls keep failing
// until a test sets it again.
void* _FailingRealloc(void* p, size_t n)
{
    if (_failAfter == 0)
        return nullptr;
    --_failAfter;
    return std::realloc(p, n);
}
}  // namespace

// Does without the fixture, because the engine has to be started with these memory functions.
TEST(StreamMemory, WriteOutOfMemoryRecordsTheError)
{
    RwMemoryFunctions m = {std::malloc, std::free, _FailingRealloc, std::calloc};
    ASSERT_TRUE(RwEngineInit(&m, 1, 0));
    ASSERT_TRUE(RwEngineOpen(nullptr));
    RwMemory empty = {nullptr, 0};
    RwStream* s = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMWRITE, &empty);
    ASSERT_NE(s, nullptr);
    std::vector<uint8_t> big(1000, 1);
    // Set only after the open, so that the engine's start and the stream's first block are not
    // affected.
    _failAfter = 0;
    RwError e;
    RwErrorGet(&e);
    EXPECT_EQ(RwStreamWrite(s, big.data(), 1000), nullptr);
    // The stream already holds a 512-byte block and asks for 1000 more, so 1512 is the size that
    // could not be had.
    EXPECT_EQ(_rwErrorGetLastSize(), 1512u);
    RwErrorGet(&e);
    EXPECT_EQ(e.errorCode, E_RW_NOMEM);
    _failAfter = -1;
    RwStreamClose(s, nullptr);
    RwEngineClose();
    RwEngineTerm();
}

TEST_F(Streams, FileNameStreamsAndBadOpens)
{
    const std::string path = TempPath("chunks.bin");
    RwStream* w = RwStreamOpen(rwSTREAMFILENAME, rwSTREAMWRITE, path.c_str());
    ASSERT_NE(w, nullptr);
    const RwInt32 ints[3] = {1, -2, 3};
    const RwReal reals[2] = {0.5f, -7.25f};
    // The length is the payload alone: three integers and two reals, 12 + 8 = 20 bytes.
    ASSERT_NE(RwStreamWriteChunkHeader(w, rwID_STRUCT, 20), nullptr);
    ASSERT_NE(RwStreamWriteInt32(w, ints, sizeof(ints)), nullptr);
    ASSERT_NE(RwStreamWriteReal(w, reals, sizeof(reals)), nullptr);
    ASSERT_TRUE(RwStreamClose(w, nullptr));

    RwStream* r = RwStreamOpen(rwSTREAMFILENAME, rwSTREAMREAD, path.c_str());
    ASSERT_NE(r, nullptr);
    RwUInt32 len;
    ASSERT_TRUE(RwStreamFindChunk(r, rwID_STRUCT, &len, nullptr));
    EXPECT_EQ(len, 20u);
    RwInt32 gotInts[3];
    RwReal gotReals[2];
    ASSERT_NE(RwStreamReadInt32(r, gotInts, sizeof(gotInts)), nullptr);
    ASSERT_NE(RwStreamReadReal(r, gotReals, sizeof(gotReals)), nullptr);
    EXPECT_EQ(gotInts[1], -2);
    EXPECT_EQ(gotReals[1], -7.25f);
    uint8_t b;
    EXPECT_EQ(RwStreamRead(r, &b, 1), 0u);
    EXPECT_EQ(LastError(), E_RW_ENDOFSTREAM);
    EXPECT_EQ(RwStreamSkip(r, 4), nullptr);  // a seek past the end is not believed
    ASSERT_TRUE(RwStreamClose(r, nullptr));
    std::remove(path.c_str());

    LastError();
    EXPECT_EQ(RwStreamOpen(rwSTREAMFILENAME, rwNASTREAMACCESS, path.c_str()), nullptr);
    // Index 0 is the newest error and 1 the one before it, so this open records E_RW_BADOPEN first
    // and E_RW_NOFILE after it.
    EXPECT_EQ(_rwErrorGetRecent(1).errorCode, E_RW_BADOPEN);
    EXPECT_EQ(_rwErrorGetRecent(0).errorCode, E_RW_NOFILE);
    EXPECT_EQ(RwStreamOpen(rwSTREAMFILENAME, rwSTREAMREAD, "/nonexistent/dir/file"), nullptr);
    EXPECT_EQ(LastError(), E_RW_NOFILE);
    // The file is gone by now too, yet the error must name the unknown stream type.
    EXPECT_EQ(RwStreamOpen(static_cast<RwStreamType>(9), rwSTREAMREAD, path.c_str()), nullptr);
    EXPECT_EQ(LastError(), E_RW_BADSTREAMTYPE);
}

// With rwSTREAMFILE the caller keeps the handle and has to close it, whereas rwSTREAMFILENAME
// opens a file of its own.
TEST_F(Streams, FileStreamOverAnOpenHandleLeavesItOpen)
{
    const std::string path = TempPath("handle.bin");
    MkStream_tWriter w;
    MkStream_Chunk(w, rwID_STRUCT, {1, 2, 3, 4});
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(w.aBytes.data(), 1, w.aBytes.size(), f);
    std::fclose(f);
    f = std::fopen(path.c_str(), "rb");
    RwStream* s = RwStreamOpen(rwSTREAMFILE, rwSTREAMREAD, f);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(RwStreamFindChunk(s, rwID_STRUCT, nullptr, nullptr));
    EXPECT_TRUE(RwStreamClose(s, nullptr));
    EXPECT_EQ(std::fgetc(f), 1);  // still open, at the payload
    std::fclose(f);
    std::remove(path.c_str());
}

namespace
{
struct CustomData
{
    std::vector<uint8_t> bytes;
    // Shared by read and skip. It must not pass bytes.size(), because _CRead subtracts it in
    // unsigned arithmetic.
    size_t pos = 0;
    bool closed = false;
};
// Asked for more than is left, it gives what there is and answers that count, down to 0 at the
// end.
RwUInt32 _CRead(void* d, void* buf, RwUInt32 len)
{
    auto* c = static_cast<CustomData*>(d);
    const RwUInt32 n = static_cast<RwUInt32>(std::min<size_t>(len, c->bytes.size() - c->pos));
    std::memcpy(buf, c->bytes.data() + c->pos, n);
    c->pos += n;
    return n;
}
// All or nothing: a skip past the end leaves pos alone, unlike the memory stream, which moves to
// its end.
RwBool _CSkip(void* d, RwUInt32 off)
{
    auto* c = static_cast<CustomData*>(d);
    if (c->pos + off > c->bytes.size())
        return 0;
    c->pos += off;
    return 1;
}
void _CClose(void* d)
{
    static_cast<CustomData*>(d)->closed = true;
}
}  // namespace

TEST_F(Streams, CustomStreamUsesItsCallbacks)
{
    MkStream_tWriter w;
    MkStream_Chunk(w, rwID_STRING, {'a', 0, 0, 0});
    MkStream_Chunk(w, rwID_STRUCT, {5, 0, 0, 0});
    CustomData data{w.aBytes};
    // The slots are close, read, write, skip and the data pointer handed to each callback. Write
    // stays null, so RwStreamWrite has to fail below.
    RwStreamCustom custom = {_CClose, _CRead, nullptr, _CSkip, &data};
    RwStream* s = RwStreamOpen(rwSTREAMCUSTOM, rwSTREAMREAD, &custom);
    ASSERT_NE(s, nullptr);
    // The string chunk in front has to be passed with the callbacks alone.
    ASSERT_TRUE(RwStreamFindChunk(s, rwID_STRUCT, nullptr, nullptr));
    RwInt32 v;
    ASSERT_NE(RwStreamReadInt32(s, &v, 4), nullptr);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(RwStreamWrite(s, &v, 4), nullptr);  // no write function
    EXPECT_TRUE(RwStreamClose(s, nullptr));
    EXPECT_TRUE(data.closed);
}

TEST_F(Streams, FreeListRecordsAreReused)
{
    std::vector<RwStream*> open;
    RwMemory mem = {nullptr, 0};
    for (int i = 0; i < 20; ++i)  // more than one block of 16
    {
        open.push_back(RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem));
        ASSERT_NE(open.back(), nullptr);
        // rwOwned marks a record that the library took from its free list, as against one the
        // caller supplies.
        EXPECT_TRUE(open.back()->rwOwned);
    }
    for (RwStream* s : open)
        RwStreamClose(s, nullptr);
    // The next open takes a freed record back from the list, not a new block.
    RwStream* reused = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    ASSERT_NE(reused, nullptr);
    // The closed pointers are only compared here, never followed.
    EXPECT_NE(std::find(open.begin(), open.end(), reused), open.end());
    RwStreamClose(reused, nullptr);
    // All records are back by now, so at least one block can be released. The next open shows that
    // the list still works after that.
    EXPECT_GE(RwFreeListPurgeAllFreeLists(), 1);
    RwStream* again = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    ASSERT_NE(again, nullptr);
    RwStreamClose(again, nullptr);

    // A record on the stack. It is not marked as owned, so the close must leave its memory to the
    // caller.
    RwStream local;
    ASSERT_EQ(_rwStreamInitialize(&local, 0, rwSTREAMMEMORY, rwSTREAMREAD, &mem), &local);
    EXPECT_FALSE(local.rwOwned);
    EXPECT_TRUE(RwStreamClose(&local, nullptr));
}

TEST_F(Streams, CountsAreCheckedAgainstTheBytesLeft)
{
    MemStream m(std::vector<uint8_t>(40, 0));
    // Forty bytes hold exactly 10 items of 4; 11 would need 44.
    EXPECT_TRUE(_rwStreamCountFits(m.s, 10, 4));
    EXPECT_FALSE(_rwStreamCountFits(m.s, 11, 4));
    // Times 4 this is 0x100000004, which cut to 32 bits would be 4 and seem to fit.
    EXPECT_FALSE(_rwStreamCountFits(m.s, 0x40000001ull, 4));
    ASSERT_TRUE(_rwStreamPushLimit(m.s, 8));
    EXPECT_EQ(_rwStreamBytesLeft(m.s), 8u);
    // An inner limit may not reach beyond the one around it, here 8 bytes.
    EXPECT_FALSE(_rwStreamPushLimit(m.s, 9));
    // The refused push left nothing behind, so a single pop brings back the full 40 bytes.
    _rwStreamPopLimit(m.s);
    EXPECT_EQ(_rwStreamBytesLeft(m.s), 40u);
}
