// Seeds of the audio fuzzers: a captions manifest, a sample-bank header and a music header from the
// disc tool.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/Seeds.h"
#include "tools/mkdisc/audio/MkAudio.h"
#include "tools/mkdisc/audio/MkCommentData.h"

// Builds the three seeds in memory before writing any, so a failed captions or music build leaves
// no partial corpus. Exits with 2 on wrong arguments and 1 on a failed build or write.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string sFolder = argv[1];
    std::vector<uint8_t> captions;
    std::string sError;
    // Two entries share one file name and the third has another, so the manifest covers both
    // cases.
    if (!MkAudio_WriteCaptions({{"\\AUDIO\\COMMENT.BIN;1", 7, 0, "Swung on."},
                                {"\\AUDIO\\COMMENT.BIN;1", 12, 1, "What a catch."},
                                {"\\AUDIO\\ORGANPA.BIN;1", 3, 2, "Now batting."}},
                               &captions, &sError))
    {
        std::fprintf(stderr, "seeds: %s\n", sError.c_str());
        return 1;
    }
    std::vector<uint8_t> msh, msb;
    // Only the header, msh, becomes a seed; the sample data in msb is dropped, as is mib below.
    MkAudio_WriteBank({{1, 22050, false, std::vector<int16_t>(100, 1000)},
                       {2, 24000, true, std::vector<int16_t>(56, -1000)}},
                      &msh, &msb);
    std::vector<uint8_t> mih, mib;
    if (!MkAudio_WriteMultiTrack(
            {std::vector<int16_t>(2000, 500), std::vector<int16_t>(2000, -500)}, 24000, 1024, true,
            {0}, &mih, &mib))
    {
        std::fprintf(stderr, "seeds: the music header cannot be written\n");
        return 1;
    }
    bool ok = seeds::Write(sFolder, "audio_captions", "captions.bin", captions);
    // The call stands before "&& ok", so a failed write does not stop the later ones. Both headers
    // go to one corpus because that target gives the same bytes to both header readers.
    ok = seeds::Write(sFolder, "audio_status", "bank.msh", msh) && ok;
    ok = seeds::Write(sFolder, "audio_status", "music.mih", mih) && ok;
    return ok ? 0 : 1;
}
