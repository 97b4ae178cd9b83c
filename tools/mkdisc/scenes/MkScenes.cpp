// mkscenes OUT CATALOGUE SCENE...: compiles the scene sources (each file named after its id,
// "0004_Start_Of_Game_Left_01.scene") into the generated source OUT; every id without a source
// gets the minimal stream. Prints the count written and the average length; a refused source
// prints "file:line: why" and exits 1 without writing OUT.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/mkdisc/scenes/SceneCompiler.h"

namespace
{

// Leaves *ptext untouched when the file cannot be opened. Binary mode keeps the bytes as they are
// on disk.
bool _Read(const std::string& path, std::string* ptext)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    *ptext = s.str();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: mkscenes OUT CATALOGUE [SCENE...]\n");
        return 2;
    }
    std::string text;
    std::string error;
    std::vector<std::string> names;
    // A failed _Read skips the parse and leaves error empty, which is how the message below tells
    // an unreadable file from a malformed catalogue.
    if (!_Read(argv[2], &text) || !MkScene_ReadCatalogue(text, &names, &error))
    {
        std::fprintf(stderr, "mkscenes: %s: %s\n", argv[2],
                     error.empty() ? "cannot read" : error.c_str());
        return 1;
    }
    // An accepted catalogue has exactly MKSCENE_SCRIPTS names, so any id below that indexes this
    // safely.
    std::vector<std::vector<int32_t>> streams(names.size());
    int iWritten = 0;
    long lFrames = 0;
    for (int i = 3; i < argc; ++i)
    {
        const std::string path = argv[i];
        // Without a slash, npos + 1 wraps to 0 and the whole path is the base name.
        const std::string base = path.substr(path.find_last_of('/') + 1);
        // atoi stops at the first non-digit, so "0004_Start.scene" gives 4. It also gives 0 for a
        // name without a number, hence the separate check of the first character.
        const int id = std::atoi(base.c_str());
        if (base.empty() || base[0] < '0' || base[0] > '9' || id < 0 || id >= MKSCENE_SCRIPTS)
        {
            std::fprintf(stderr, "%s:1: the file name does not begin with a scene id 0-486\n",
                         path.c_str());
            return 1;
        }
        // A compiled stream holds at least class and end, so a non-empty slot means the id is
        // taken.
        if (!streams[static_cast<size_t>(id)].empty())
        {
            std::fprintf(stderr, "%s:1: scene %d is written twice\n", path.c_str(), id);
            return 1;
        }
        if (!_Read(path, &text))
        {
            std::fprintf(stderr, "%s:1: cannot read\n", path.c_str());
            return 1;
        }
        std::vector<int32_t> words;
        if (!MkScene_Compile(text, path, &words, &error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        // Counted before the move below empties words.
        lFrames += MkScene_Frames(words);
        streams[static_cast<size_t>(id)] = std::move(words);
        ++iWritten;
    }
    // Reached only once every source has compiled, so a refusal leaves an existing OUT intact.
    const std::string source = MkScene_GenerateSource(names, streams);
    std::ofstream out(argv[1], std::ios::binary);
    out << source;
    // Flushing here reveals a failed open as well as a failed write.
    if (!out.flush())
    {
        std::fprintf(stderr, "mkscenes: cannot write %s\n", argv[1]);
        return 1;
    }
    // Minimal streams stay out of the average, which truncates: 250 frames over 3 scenes print 83.
    std::printf("mkscenes: %d of %d scenes written, %ld frames on average; the rest minimal\n",
                iWritten, MKSCENE_SCRIPTS, iWritten > 0 ? lFrames / iWritten : 0L);
    return 0;
}
