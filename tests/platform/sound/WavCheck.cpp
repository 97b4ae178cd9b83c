// Reads WAV files back: prints "<frames> frames at <rate> Hz, <channels> channels" for the first
// and "; identical" when every further file has the same bytes. Exit code 1 on a bad file.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sound/Wav.h"

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: wav_check FILE [SAME_FILE...]\n");
        return 2;
    }
    Wav_tFile wav;
    std::string sWhy;
    if (!Wav_Read(argv[1], &wav, &sWhy))
    {
        std::fprintf(stderr, "wav_check: %s: %s\n", argv[1], sWhy.c_str());
        return 1;
    }
    auto bytes = [](const char* pszPath)
    {
        std::ifstream in(pszPath, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>());
    };
    bool bSame = true;
    for (int i = 2; i < argc; ++i)
    {
        bSame = bSame && bytes(argv[1]) == bytes(argv[i]);
    }
    std::printf("%zu frames at %d Hz, %d channels%s\n", wav.samples.size() / size_t(wav.iChannels),
                wav.iRate, wav.iChannels, argc > 2 ? (bSame ? "; identical" : "; different") : "");
    return 0;
}
