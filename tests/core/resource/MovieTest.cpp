/*
 * Checks movie loading at two levels. The MovieStream tests cut a small texture dictionary into
 * pieces, pass them to StreamRwTexDictionaryFromMemChunk and compare the result with a whole read
 * by the kit's own reader, then do the same with damaged files. The MovieLoad tests poll
 * loadMovieAsync against the archives on the test disc and look at the binary, the dictionary and
 * the heap. Both levels count the engine's live dictionaries to find any that a failed load leaves
 * behind. The cut dictionary that the disc's LOADING archive needs is made here as well.
 */
#include <cstring>
#include <string>

#include "platform/rw/RwRaster.h"
#include "src/core/resource/MovieStream.h"
#include "src/stream/StreamTextures.h"
#include "tests/core/resource/ResourceFixture.h"
#include "tools/mkdisc/resources/Resources.h"

namespace
{

// A small dictionary of units of mixed sizes: 16 x 16, 64 x 64 (the largest, 16 KiB of pixels),
// 8 x 8 and 32 x 32.
std::vector<uint8_t> SmallDictionary(std::vector<size_t>* pUnitEnds)
{
    std::vector<std::vector<uint8_t>> units = {
        MkRes_TextureUnit(MkRes_PlainTexture("t0", 16, 16, 0x102030)),
        MkRes_TextureUnit(MkRes_PlainTexture("t1", 64, 64, 0x405060)),
        MkRes_TextureUnit(MkRes_PlainTexture("t2", 8, 8, 0x708090)),
        MkRes_TextureUnit(MkRes_PlainTexture("t3", 32, 32, 0xA0B0C0)),
    };
    // The dictionary's header and struct come first: 12 + 12 + 4 bytes.
    size_t uEnd = 28;
    // An entry is the offset just past its unit, so t0 spans 28 to ends[0] and t1 starts at
    // ends[0]. The tests use these offsets to place the borders of pieces and to damage chosen
    // header fields.
    for (const auto& u : units)
        pUnitEnds->push_back(uEnd += u.size());
    return MkRes_Dictionary(units);
}

// RenderWare ends the walk when a callback returns null, so the dictionary is returned to keep it
// going.
RwTexDictionary* CountDictionary(RwTexDictionary* pDict, void* pCount)
{
    ++*static_cast<int*>(pCount);
    return pDict;
}

// Counts the dictionaries of the whole engine, so callers compare with an earlier count and not
// with zero.
int LiveDictionaries()
{
    int n = 0;
    RwTexDictionaryForAllTexDictionaries(CountDictionary, &n);
    return n;
}

// Feeds the file in pieces (the first of uFirst bytes, then of uPiece); answers the dictionary
// and the piece that completed it (-1 when none did).
RwTexDictionary* Feed(std::vector<uint8_t> bytes, size_t uFirst, size_t uPiece, int* pPiece)
{
    *pPiece = -1;
    RwTexDictionary* pDone = nullptr;
    size_t uAt = 0;
    for (int i = 0; uAt < bytes.size(); ++i)
    {
        // The last piece shrinks to what is left: a file of 6000 bytes with uFirst 1000 and uPiece
        // 3000 goes out as 1000, 3000 and 2000. uPiece must not be 0, or the loop would never
        // advance.
        const size_t uSize = std::min(i == 0 ? uFirst : uPiece, bytes.size() - uAt);
        std::vector<uint8_t> piece(bytes.begin() + long(uAt), bytes.begin() + long(uAt + uSize));
        RwTexDictionary* p = StreamRwTexDictionaryFromMemChunk(piece.data(), int(uSize), i == 0,
                                                               uint32_t(bytes.size()));
        std::memset(piece.data(), 0xCD, piece.size());  // pieces do not outlive their call
        if (p != nullptr)
        {
            // Feeding goes on after the dictionary is complete, so a second one handed out for the
            // same file is noticed here.
            EXPECT_EQ(pDone, nullptr);
            pDone = p;
            *pPiece = i;
        }
        uAt += uSize;
    }
    return pDone;
}

class MovieStream : public ResourceFixture
{
};

TEST_F(MovieStream, PiecesGiveTheDictionaryAWholeReadGives)
{
    std::vector<size_t> ends;
    const std::vector<uint8_t> file = SmallDictionary(&ends);
    // The reference: the whole file through the kit's dictionary reader.
    std::vector<uint8_t> copy = file;
    // The stream reads straight from copy, which must therefore stay alive until the stream is
    // closed.
    RwMemory mem{copy.data(), RwUInt32(copy.size())};
    RwStream* pStream = RwStreamOpen(rwSTREAMMEMORY, rwSTREAMREAD, &mem);
    // Leaves the stream just past the dictionary's chunk header, where the reader below expects
    // it.
    ASSERT_TRUE(RwStreamFindChunk(pStream, rwID_TEXDICTIONARY, nullptr, nullptr));
    RwTexDictionary* pWhole = RwTexDictionaryStreamRead(pStream);
    RwStreamClose(pStream, nullptr);
    ASSERT_NE(pWhole, nullptr);

    struct Case
    {
        const char* pszWhat;
        size_t uFirst, uPiece;
    };
    // The sum comes down to ends[1] - 21, so the first piece breaks off 21 bytes before t1 ends.
    const size_t uExtHeader = ends[0] + (ends[1] - ends[0]) - 16 - 5;  // inside t1's extension
    // The sizes are set against a chunk header of 12 bytes. A first piece of ends[0] + 5 holds 5
    // bytes of t1's header and leaves 7 for the next. In pieces of 1000, the 16384 bytes of t1's
    // pixels touch at least 17 pieces. The last case stops its first piece right after the 28
    // leading bytes, and its pieces of 7 are too short to hold a later header whole.
    const Case cases[] = {
        {"one piece", file.size(), file.size()},
        {"a piece ends exactly where a texture ends", ends[1], file.size()},
        {"a chunk header split across two pieces", ends[0] + 5, 3000},
        {"an extension header split across two pieces", uExtHeader, 3000},
        {"a texture larger than a piece", 1000, 1000},
        {"tiny pieces", 28, 7},
    };
    // Taken while pWhole is alive, so it is part of the count that each case must come back to.
    const int iLive = LiveDictionaries();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        int iPiece = 0;
        RwTexDictionary* pDict = Feed(file, c.uFirst, c.uPiece, &iPiece);
        ASSERT_NE(pDict, nullptr);
        EXPECT_FALSE(MovieStream_InProgress());
        EXPECT_EQ(RwTexDictionaryCount(pDict), RwTexDictionaryCount(pWhole));
        for (const char* pszName : {"t0", "t1", "t2", "t3"})
        {
            const RwTexture* a = RwTexDictionaryFindNamedTexture(pDict, pszName);
            const RwTexture* b = RwTexDictionaryFindNamedTexture(pWhole, pszName);
            ASSERT_NE(a, nullptr);
            // The sizes are asserted first because the comparison reads b's size from both blocks.
            ASSERT_EQ(a->raster->sky.pixelSize, b->raster->sky.pixelSize);
            EXPECT_EQ(
                std::memcmp(a->raster->pixelBlock, b->raster->pixelBlock, b->raster->sky.pixelSize),
                0)
                << pszName;
        }
        RwTexDictionaryDestroy(pDict);
        EXPECT_EQ(LiveDictionaries(), iLive);
    }
    RwTexDictionaryDestroy(pWhole);
}

TEST_F(MovieStream, BrokenFilesGiveNoDictionaryAndLeaveNothing)
{
    std::vector<size_t> ends;
    const std::vector<uint8_t> file = SmallDictionary(&ends);
    const int iLive = LiveDictionaries();
    int iPiece = 0;

    // Cut short: never complete; abandoning it leaves no dictionary behind.
    std::vector<uint8_t> cut(file.begin(), file.end() - 100);
    // The headers still promise the full length, so after the last piece the stream is waiting for
    // 100 more bytes. That is why it counts as in progress until it is abandoned.
    for (size_t u = 0; u < cut.size(); u += 1000)
    {
        std::vector<uint8_t> piece(cut.begin() + long(u),
                                   cut.begin() + long(std::min(cut.size(), u + 1000)));
        EXPECT_EQ(StreamRwTexDictionaryFromMemChunk(piece.data(), int(piece.size()), u == 0,
                                                    uint32_t(cut.size())),
                  nullptr);
    }
    EXPECT_TRUE(MovieStream_InProgress());
    MovieStream_Abandon();
    EXPECT_EQ(LiveDictionaries(), iLive);

    // A texture count the file cannot hold is refused before anything is made.
    std::vector<uint8_t> count = file;
    const uint32_t uHuge = 1000000;
    // Offset 24 lies past the dictionary's 12-byte header and the 12-byte header of its struct.
    std::memcpy(count.data() + 24, &uHuge, 4);
    EXPECT_EQ(Feed(count, count.size(), count.size(), &iPiece), nullptr);
    EXPECT_FALSE(MovieStream_InProgress());

    // A unit that is not a texture chunk, and a chunk size beyond the file.
    std::vector<uint8_t> type = file;
    // This is the first byte of t2's chunk type. t0 and t1 come before it intact, so the refusal
    // also has to clear away a dictionary already begun, which the count below checks.
    type[ends[1]] = 0x07;
    EXPECT_EQ(Feed(type, 3000, 3000, &iPiece), nullptr);
    std::vector<uint8_t> size = file;
    const uint32_t uBig = 0x7FFFFFF0;
    // The size field follows the 4-byte type in t1's header. The value is still positive as a
    // signed 32-bit number, but adding 16 to it would overflow. The first piece reaches 4 bytes
    // past that header, so the bad size is there to be read at once.
    std::memcpy(size.data() + ends[0] + 4, &uBig, 4);
    EXPECT_EQ(Feed(size, ends[0] + 16, 3000, &iPiece), nullptr);
    EXPECT_FALSE(MovieStream_InProgress());
    EXPECT_EQ(LiveDictionaries(), iLive);

    // A later piece with no dictionary under way is ignored; the next first piece starts afresh.
    EXPECT_EQ(StreamRwTexDictionaryFromMemChunk(cut.data(), 100, 0), nullptr);
    // The intact file loads after all these failures, so none of them left state that blocks a new
    // start.
    RwTexDictionary* pDict = Feed(file, 1000, 1000, &iPiece);
    ASSERT_NE(pDict, nullptr);
    RwTexDictionaryDestroy(pDict);
}

class MovieLoad : public ResourceFixture
{
protected:
    // Polls until loadMovieAsync answers something other than 0 and returns the number of calls,
    // or -1 after 100000. The load may have ended in failure, so callers must look at the data and
    // the dictionary themselves.
    int Load(const char* pszName, int iMovie)
    {
        for (int i = 1; i <= 100000; ++i)
            if (res->loadMovieAsync(pszName, iMovie) != 0)
                return i;
        return -1;
    }
};

// The binary stays in memory with the movie, so only the end of the heap and the marks must return
// to their old values; the start moves up.
TEST_F(MovieLoad, TheAttractMovieStreamsThroughOneBufferAndTheHeapComesBack)
{
    const Mem_tHeapStartEnd before = HeapNow();
    const int iMarks = heap.s8StackIndex;
    EXPECT_GT(Load("DMVBIN\\ATTRACT.BIN", RESOURCE_MOVIE_ATTRACT), 2);
    ASSERT_NE(res->getMovieData(RESOURCE_MOVIE_ATTRACT), nullptr);
    // Comparing 8 bytes takes in the terminating zero, so a longer name would not pass.
    EXPECT_EQ(std::memcmp(res->getMovieData(RESOURCE_MOVIE_ATTRACT) + 4, "ATTRACT", 8), 0);
    RwTexDictionary* pDict = res->getMovieDictionary(RESOURCE_MOVIE_ATTRACT);
    ASSERT_NE(pDict, nullptr);
    // The dictionary is generated again just for its names. The arguments must match those used
    // for the disc, or the count and the last name will not agree.
    std::vector<std::string> names;
    (void)MkRes_MovieDictionary("a", MKRES_ATTRACT_TXD_BYTES, &names);
    EXPECT_EQ(RwTexDictionaryCount(pDict), int(names.size()));
    EXPECT_NE(RwTexDictionaryFindNamedTexture(pDict, names.back().c_str()), nullptr);
    // The binary stays at the start of the heap; the stream buffer and its mark are gone.
    EXPECT_GT(HeapNow().u32Start, before.u32Start);
    EXPECT_EQ(HeapNow().u32End, before.u32End);
    EXPECT_EQ(heap.s8StackIndex, iMarks);
    EXPECT_EQ(ClRwFileSys::isDirFileOpen("DMVBIN\\ATTRACT.BIN"), -1);
    res->freeMovie(RESOURCE_MOVIE_ATTRACT);
    EXPECT_EQ(res->getMovieDictionary(RESOURCE_MOVIE_ATTRACT), nullptr);
}

// A failed load must still end, and it keeps the binary if that was read. The movie is not freed
// between cases, so the null data expected for the last archive also shows that the binary of the
// case before is not left in place.
TEST_F(MovieLoad, ABrokenOrMissingDictionaryOrArchiveEndsTheLoad)
{
    const int iLive = LiveDictionaries();
    struct Case
    {
        const char* pszArchive;
        bool bData;
    };
    const Case cases[] = {
        {"DMVBIN\\LOADING.BIN", true},   // its dictionary is cut short
        {"DMVBIN\\INGAME.BIN", true},    // it has no dictionary
        {"DMVBIN\\DIALOGS.BIN", false},  // not a movie archive
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszArchive);
        // Measured anew for each case, and only at the heap's end, since a binary that was read
        // may stay at the start.
        const uintptr_t uEnd = HeapNow().u32End;
        const int iMarks = heap.s8StackIndex;
        ASSERT_GT(Load(c.pszArchive, RESOURCE_MOVIE_LOADING), 0);
        EXPECT_EQ(res->getMovieData(RESOURCE_MOVIE_LOADING) != nullptr, c.bData);
        EXPECT_EQ(res->getMovieDictionary(RESOURCE_MOVIE_LOADING), nullptr);
        EXPECT_EQ(HeapNow().u32End, uEnd);
        EXPECT_EQ(heap.s8StackIndex, iMarks);
        EXPECT_FALSE(MovieStream_InProgress());
        EXPECT_EQ(LiveDictionaries(), iLive);
    }
}

}  // namespace

// Stands outside the unnamed namespace because the disc setup in LoaderTest.cpp calls it. The last
// 100 bytes are dropped but the headers keep their sizes, so a reader runs out of data before the
// dictionary is complete.
std::vector<uint8_t> MovieTest_TruncatedDictionary()
{
    std::vector<size_t> ends;
    std::vector<uint8_t> file = SmallDictionary(&ends);
    file.resize(file.size() - 100);
    return file;
}
