// Writes the seed corpora of the stream fuzz targets with the chunk writers:
//   stream_fuzz_corpus <chunks dir> <extension dir>
// Each seed's first byte selects what the target does with the rest.

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/stream/CorpusFile.h"
#include "tools/mkdisc/stream/ChunkWriter.h"

namespace
{

// Nests a frame list with one frame inside a clump chunk. Each begin needs its end in reverse
// order, or the chunks would enclose the wrong bytes.
std::vector<uint8_t> _Clump()
{
    MkStream_tWriter w;
    MkStream_BeginChunk(w, 0x10);
    MkStream_Struct(w, MkStream_Words({1, 0, 0}));
    MkStream_BeginChunk(w, 0x0E);
    // One frame: 0x3F800000 is 1.0 as a float, so the nine words after the count are an identity
    // matrix. Three zeros give the position, and 0xFFFFFFFF is -1, meaning no parent.
    MkStream_Struct(w, MkStream_Words({1, 0x3F800000, 0, 0, 0, 0x3F800000, 0, 0, 0, 0x3F800000, 0,
                                       0, 0, 0xFFFFFFFF, 0}));
    MkStream_BeginExtension(w);
    MkStream_PluginChunk(w, 0x11E, MkStream_Words({0x100, 5, 0}));
    MkStream_EndExtension(w);
    MkStream_EndChunk(w);
    MkStream_EmptyExtension(w);
    MkStream_EndChunk(w);
    return w.aBytes;
}

// Builds a dictionary of one texture, with a string chunk in front of it.
std::vector<uint8_t> _Dictionary()
{
    MkStream_tWriter w;
    // Stands before the dictionary so that the search for type 0x16 has to step over a chunk
    // first.
    MkStream_Chunk(w, 0x02, {'s', 'k', 'y', 0});
    MkStream_BeginChunk(w, 0x16);
    MkStream_Struct(w, MkStream_Words({1}));
    MkStream_BeginChunk(w, 0x15);
    MkStream_Struct(w, {'P', 'S', '2', 0, 2, 0x11, 0, 0});
    // Names are zero-filled to a multiple of four bytes: "grass" takes 8, and the empty name below
    // still takes 4.
    MkStream_Chunk(w, 0x02, {'g', 'r', 'a', 's', 's', 0, 0, 0});
    MkStream_Chunk(w, 0x02, {0, 0, 0, 0});
    MkStream_BeginExtension(w);
    MkStream_PluginChunk(w, 0x110, MkStream_Words({0xFC0}));
    MkStream_EndExtension(w);
    MkStream_EndChunk(w);
    MkStream_EmptyExtension(w);
    MkStream_EndChunk(w);
    return w.aBytes;
}

// Writes three chunks in a row whose headers carry version stamps in different styles.
std::vector<uint8_t> _OldAndNewStamps()
{
    MkStream_tWriter w;
    // A raw header states its length by hand, so exactly one 4-byte word has to follow it.
    MkStream_RawHeader(w, 0x10, 4, MkStream_OldStyleStamp(0x31000));
    MkStream_U32(w, 7);
    MkStream_RawHeader(w, 0x10, 4, MkStream_PackStamp(0x34005, 0));
    MkStream_U32(w, 8);
    MkStream_Chunk(w, 0x0B, MkStream_Words({1, 2}), 0x33001);
    return w.aBytes;
}

// Builds an extension mixing known, unknown and rights chunks; the flag only changes the rights
// chunk.
std::vector<uint8_t> _Extension(bool rightsWithExtra)
{
    MkStream_tWriter w;
    MkStream_Struct(w, MkStream_Words({3}));
    MkStream_BeginExtension(w);
    // Four bytes, exactly what _WordRead takes. The "blob" payload below is also 4 bytes, well
    // within the 32 that _BlobRead allows.
    MkStream_PluginChunk(w, 0x7001, MkStream_Words({0x12345678}));
    MkStream_PluginChunk(w, 0x7003, {'b', 'l', 'o', 'b'});
    MkStream_PluginChunk(w, 0x11F, MkStream_Words({1, 2}));
    // _AttachMore registers no reader for this id, so its 20 bytes have to be passed over to reach
    // the next chunk.
    MkStream_PluginChunk(w, 0x7FFF, std::vector<uint8_t>(20, 0xEE));
    MkStream_RightToRender(w, 0x116, rightsWithExtra, 4);
    MkStream_EndExtension(w);
    return w.aBytes;
}

// One plugin's chunk twice in one extension: refused, nothing of the first may leak.
std::vector<uint8_t> _DuplicateChunk()
{
    MkStream_tWriter w;
    MkStream_Struct(w, MkStream_Words({3}));
    MkStream_BeginExtension(w);
    // Both payloads have the right size for _WordRead, which leaves the repeated id as the only
    // reason to refuse them.
    MkStream_PluginChunk(w, 0x7001, MkStream_Words({1}));
    MkStream_PluginChunk(w, 0x7001, MkStream_Words({2}));
    MkStream_EndExtension(w);
    return w.aBytes;
}
}  // namespace

// Both folders must exist beforehand. The exit status is 0 only when every seed was written.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "%s:%d: usage: stream_fuzz_corpus CHUNKS_DIR EXTENSION_DIR\n",
                     __FILE__, __LINE__);
        return 1;
    }
    const std::string chunks = argv[1];
    const std::string ext = argv[2];
    MkStream_tWriter empty;
    MkStream_EmptyExtension(empty);
    // In the chunk seeds the first byte is the type to search for, such as 0x16 for the
    // dictionary. In the extension seeds it is the object kind: the duplicate uses 2, a texture,
    // because _AttachMore registers 0x7001 for textures but not for frames.
    const bool ok = Corpus_Write(chunks, "clump", 0x10, _Clump()) &&
                    Corpus_Write(chunks, "dictionary", 0x16, _Dictionary()) &&
                    Corpus_Write(chunks, "stamps", 0x10, _OldAndNewStamps()) &&
                    Corpus_Write(ext, "geometry", 0, _Extension(false)) &&
                    Corpus_Write(ext, "atomic", 1, _Extension(true)) &&
                    Corpus_Write(ext, "texture", 2, _Extension(false)) &&
                    Corpus_Write(ext, "empty", 3, empty.aBytes) &&
                    Corpus_Write(ext, "duplicate", 2, _DuplicateChunk());
    return ok ? 0 : 1;
}
