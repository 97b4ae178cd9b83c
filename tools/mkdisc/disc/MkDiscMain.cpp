// mkdisc: builds the sample disc image and the program's disc map source from it.
//   mkdisc --image build/disc/sample.iso --map build/disc/DiscMapData.cpp
//          [--sound-cache DIR] [--sound-jobs N]
// The image may not pass 400 MB: the build fails rather than ship a disc that outgrows its
// budget unnoticed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cdvd/CdvdIso.h"
#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/disc/DiscMapGen.h"
#include "tools/mkdisc/disc/IsoWriter.h"

// Each content area registers its files (see Content.h).
#include "tools/mkdisc/assets/Register.h"
#include "tools/mkdisc/textures/Register.h"
#include "tools/mkdisc/league/Register.h"
#include "tools/mkdisc/card/Register.h"
#include "tools/mkdisc/ai/Register.h"
#include "tools/mkdisc/game/Register.h"
#include "tools/mkdisc/resources/Register.h"
#include "tools/mkdisc/season/Register.h"
#include "tools/mkdisc/anim/Register.h"
#include "tools/mkdisc/audio/Register.h"

namespace
{
constexpr size_t kMaxImageBytes = 400u * 1000u * 1000u;
}  // namespace

int main(int argc, char** argv)
{
    std::string sImage, sMap, sSoundCache;
    int iSoundJobs = 0;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--image") == 0)
            sImage = argv[i + 1];
        else if (std::strcmp(argv[i], "--map") == 0)
            sMap = argv[i + 1];
        else if (std::strcmp(argv[i], "--sound-cache") == 0)
            sSoundCache = argv[i + 1];
        else if (std::strcmp(argv[i], "--sound-jobs") == 0)
            iSoundJobs = std::atoi(argv[i + 1]);
    }
    if (sImage.empty() || sMap.empty())
    {
        std::fprintf(stderr, "usage: mkdisc --image OUT.iso --map OUT.cpp\n");
        return 2;
    }
    MkAudio_SetSpeechOptions(sSoundCache, iSoundJobs);
    MkDisc_tContent content;
    MkDisc_Register_assets(&content);
    MkDisc_Register_textures(&content);
    MkDisc_Register_league(&content);
    MkDisc_Register_card(&content);
    MkDisc_Register_ai(&content);
    MkDisc_Register_game(&content);
    MkDisc_Register_resources(&content);
    MkDisc_Register_season(&content);
    MkDisc_Register_anim(&content);
    MkDisc_Register_audio(&content);

    std::vector<MkDisc_tIsoFile> files;
    std::vector<uint8_t> image;
    if (!MkDisc_BuildDiscFiles(content, &files) || !MkDisc_BuildIso(files, "SAMPLE_DISC", &image))
        return 1;
    if (image.size() > kMaxImageBytes)
    {
        std::fprintf(stderr, "mkdisc: the image would be %zu bytes, over its budget of %zu\n",
                     image.size(), kMaxImageBytes);
        return 1;
    }
    // The sectors' check codes go beside the image, as a pressed disc carries them.
    if (!MkDisc_WriteHostFile(sImage, image) ||
        !MkDisc_WriteHostFile(sImage + ".edc", CdvdIso_MakeEdc(image)))
        return 1;

    // The map comes from the image as written, so it always agrees with it.
    CdvdIso_tImage iso;
    std::vector<MkDisc_tMapRow> rows;
    if (!CdvdIso_Open(&iso, sImage.c_str()) || !MkDisc_ReadDiscMap(&iso, &rows))
        return 1;
    CdvdIso_Close(&iso);
    const std::string sSource = MkDisc_DiscMapSource(rows);
    if (!MkDisc_WriteHostFile(sMap, std::vector<uint8_t>(sSource.begin(), sSource.end())))
        return 1;
    std::printf("mkdisc: %s (%zu sectors), %s\n", sImage.c_str(), image.size() / CDVD_SECTOR_SIZE,
                sMap.c_str());
    return 0;
}
