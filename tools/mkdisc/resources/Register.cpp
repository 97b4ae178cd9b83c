/*
 * Lists the members of the disc's resource archives and how the bytes of each are made. A member
 * is an archive, a name and a function that fills a byte vector and returns false on failure;
 * small factories turn the model, pose and texture makers into such functions. Movies, dialogs and
 * the head plan are made once during registration and shared by the functions that need them,
 * while other members' makers run when their function is called. The order of registration counts
 * in the portrait and movie archives, whose members are also known by number.
 */
#include "tools/mkdisc/resources/Register.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "src/core/resource/ClubStems.h"
#include "src/movie/PPix.h"
#include "tools/mkdisc/disc/Content.h"
#include "tools/mkdisc/movie/DialogCompile.h"
#include "tools/mkdisc/movie/MovieCompile.h"
#include "tools/mkdisc/movie/MovieFonts.h"
#include "tools/mkdisc/resources/Bodies.h"
#include "tools/mkdisc/resources/Crowd.h"
#include "tools/mkdisc/resources/Heads.h"
#include "tools/mkdisc/resources/Markers.h"
#include "tools/mkdisc/resources/Pictures.h"
#include "tools/mkdisc/resources/Resources.h"
#include "tools/mkdisc/resources/ShadowGround.h"
#include "tools/mkdisc/resources/DynamicObjects.h"
#include "tools/mkdisc/resources/Stadium.h"

namespace
{

// Nodes of the placeholder hierarchies: as many as the bodies' joint maps name (a player or
// umpire 32, a hand 18, the bat 4).
constexpr int kBodyNodes = MKRES_BODY_NODES;
constexpr int kHandNodes = MKRES_HAND_NODES;
constexpr int kBatNodes = MKRES_BAT_NODES;
// Shared by the six face animations, so they agree on the number of targets.
constexpr int kFaceTargets = 4;

// For makers that take no arguments and have no way to report failure. Only the function pointer
// is captured; the maker itself runs when the member's bytes are asked for.
MkDisc_FileFn _Bytes(std::vector<uint8_t> (*pfMake)())
{
    return [pfMake](std::vector<uint8_t>* pOut)
    {
        *pOut = pfMake();
        return true;
    };
}

// The sizes are captured by value, since the arguments are gone by the time the function runs.
// Both boxes registered below have 0 nodes and leave bSkinned false.
MkDisc_FileFn _Box(float w, float h, float d, int iNodes, bool bSkinned = false)
{
    return [=](std::vector<uint8_t>* pOut)
    {
        *pOut = MkRes_BoxModel(w, h, d, iNodes, bSkinned);
        return true;
    };
}

// Unlike the box, a body can fail: an empty model is passed on as false, so it is not taken for a
// valid member.
MkDisc_FileFn _Body(MkBody_eModel eModel)
{
    return [=](std::vector<uint8_t>* pOut)
    {
        *pOut = MkBody_Model(eModel);
        return !pOut->empty();
    };
}

// The node count has to be that of the hierarchy the pose is played on, hence the constants above
// rather than loose numbers.
MkDisc_FileFn _Pose(int iNodes)
{
    return [=](std::vector<uint8_t>* pOut)
    {
        *pOut = MkRes_BindPose(iNodes);
        return true;
    };
}

// Compiles one movie and registers its two members in an archive of its own. The compile and the
// dictionary are done here, at registration, but a compile error is held in the result and only
// reported when mvdata.bin is asked for.
void _Movie(MkDisc_tContent* pContent, const char* pszArchive, const std::string& sMovie,
            uint32_t uiTxdBytes)
{
    // Compiled once: the binary names the font atlases and pictures the dictionary carries.
    const auto movie =
        std::make_shared<MkMovie_tResult>(MkMovie_CompileFile(MkMovie_SamplePath(sMovie)));
    // Handed to MkRes_MovieDictionary empty; nothing is read back from it here.
    std::vector<std::string> names;
    std::vector<MkAssets_tNativeTexture> textures;
    for (const std::string& sTexture : movie->textureNames)
    {
        // rfind with position 0 tests the prefix only. Names without it get no atlas.
        if (sTexture.rfind("fnt0", 0) != 0)
            continue;
        // "fnt0NAME": the font's atlas, white with its coverage as alpha (0x80 opaque).
        const MkFont_tFont& font = MkFont_Make(sTexture.substr(4));
        // The height is at least 8, even for a font whose atlas is lower or empty. The texture has
        // four bytes a texel, against one a texel in the font's coverage.
        MkAssets_tNativeTexture t =
            MkRes_PlainTexture(sTexture, font.iAtlasWidth, std::max(8, font.iAtlasHeight), 0);
        for (size_t i = 0; i < font.coverage.size(); ++i)
        {
            std::memset(&t.aPixels[4 * i], 0xFF, 3);
            // Adding 127 before the division rounds to the nearest: 255 gives 128, 128 gives 64
            // and 0 stays 0.
            t.aPixels[4 * i + 3] = uint8_t((font.coverage[i] * 128 + 127) / 255);
        }
        textures.push_back(t);
    }
    for (const MkMovie_tImage& image : movie->images)
    {
        // The movie's own pictures, after the font atlases (alpha 0x80 opaque).
        MkAssets_tNativeTexture t = MkRes_PlainTexture(image.sName, image.iWidth, image.iHeight, 0);
        // Steps a whole texel at a time and stops at the end of the shorter buffer, so a picture
        // whose data does not match its stated size is never read or written past its end.
        for (size_t i = 0; i + 4 <= image.rgba.size() && i + 4 <= t.aPixels.size(); i += 4)
        {
            // The colour bytes are copied as they are; only alpha changes scale.
            std::memcpy(&t.aPixels[i], &image.rgba[i], 3);
            t.aPixels[i + 3] = uint8_t((image.rgba[i + 3] * 128 + 127) / 255);
        }
        textures.push_back(t);
    }
    // Held by a shared pointer, so copies of the member's function share one buffer instead of
    // each carrying the dictionary.
    const auto txd = std::make_shared<std::vector<uint8_t>>(
        MkRes_MovieDictionary(sMovie + "_", uiTxdBytes, &names, textures));
    // The binary first: the dictionary is the archive's member 1.
    MkDisc_RegisterMember(pContent, pszArchive, "mvdata.bin",
                          [sMovie, movie](std::vector<uint8_t>* pOut)
                          {
                              // Returning false here is what makes a movie that did not compile
                              // fail. The message names the movie, as the same code serves all
                              // three.
                              if (!movie->sError.empty())
                              {
                                  std::fprintf(stderr, "mkdisc: movie %s: %s\n", sMovie.c_str(),
                                               movie->sError.c_str());
                                  return false;
                              }
                              std::printf("mkdisc: movie %s: %d names\n", sMovie.c_str(),
                                          movie->iNames);
                              // A count equal to the budget still passes. The check comes before
                              // the bytes are handed over, so a movie over the budget leaves the
                              // output untouched.
                              if (movie->iNames > MKMOVIE_NAME_BUDGET)
                              {
                                  std::fprintf(stderr,
                                               "mkdisc: movie %s: %d names, above the %d the "
                                               "sample movies may take\n",
                                               sMovie.c_str(), movie->iNames, MKMOVIE_NAME_BUDGET);
                                  return false;
                              }
                              *pOut = movie->bytes;
                              return true;
                          });
    // Does not look at the compile error; mvdata.bin reports it, so it is printed once and not for
    // both members.
    MkDisc_RegisterMember(pContent, pszArchive, "mvtex.txd",
                          [txd](std::vector<uint8_t>* pOut)
                          {
                              *pOut = *txd;
                              return true;
                          });
}

// Registers the head models with their textures, then the portrait archive: the format member, the
// players, the screens' pictures and last the head data. Names come from one head plan, so the
// head data and the members registered here agree.
void _Heads(MkDisc_tContent* pContent)
{
    // Made once, from the same league the statistics archive carries.
    auto pPlan =
        std::make_shared<MkRes_tHeadPlan>(MkRes_HeadPlan(MkLeague_Generate(MKLEAGUE_DEFAULT_SEED)));
    // A head is two members with one stem, the model and its face texture; the skin letter affects
    // only the texture. The inner functions copy stem and letter because they outlive this call.
    auto head = [pContent](const std::string& sStem, char cSkin)
    {
        MkDisc_RegisterMember(pContent, "HEADS.DIR", sStem + ".dff",
                              [sStem](std::vector<uint8_t>* pOut)
                              {
                                  *pOut = MkBody_HeadModel(sStem);
                                  // No model for this stem counts as a failure.
                                  return !pOut->empty();
                              });
        MkDisc_RegisterMember(pContent, "HEADS.DIR", sStem + ".nat",
                              [sStem, cSkin](std::vector<uint8_t>* pOut)
                              {
                                  *pOut = MkRes_TextureUnit(MkRes_FaceTexture(sStem, cSkin));
                                  return true;
                              });
    };
    // These heads bring their own skin letter, as pairs of stem and letter.
    for (const auto& c : pPlan->create)
        head(c.first, c.second);
    // Picked by the player's number modulo 4, so a player gets the same letter on every run:
    // number 6 gives 'L'.
    constexpr char kSkins[4] = {'W', 'B', 'L', 'A'};
    // A player with an empty head name has no head members of his own, but still gets a portrait
    // below.
    for (const MkRes_tPlayerRow& r : pPlan->players)
        if (!r.sHead.empty())
            head(r.sHead, kSkins[size_t(r.iId) % 4]);
    // Member 0 sets the ring's raster format and the size of its reads: its texture name is as
    // long as a member's name may be (20 characters before ".nat"), so that every picture, whose
    // file grows with its name, fits the reads.
    MkDisc_RegisterMember(pContent, "PORTRAIT.DIR", "ring.nat",
                          [](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkRes_TextureUnit(MkRes_PortraitTexture(
                                  "ring_portrait_format", 0x404040, MKRES_RING_SIZE));
                              return true;
                          });
    // Must stay after ring.nat, which has to be member 0.
    for (const MkRes_tPlayerRow& r : pPlan->players)
    {
        const std::string sStem = r.sPortrait;
        // Gives each portrait a colour from the player's number. The mask holds each byte to 0x7F
        // at most, so adding 0x30 cannot carry into the next one. Number 0 gives 0x303030 and
        // number 1 gives 0x3B3D37.
        const uint32_t uColour = 0x303030u + (uint32_t(r.iId) * 0x0B0D07u & 0x7F7F7Fu);
        MkDisc_RegisterMember(pContent, "PORTRAIT.DIR", sStem + ".nat",
                              [sStem, uColour](std::vector<uint8_t>* pOut)
                              {
                                  *pOut = MkRes_TextureUnit(
                                      MkRes_PortraitTexture(sStem, uColour, MKRES_RING_SIZE));
                                  return true;
                              });
    }
    // The screens' pictures: each club's logo halves and shield, the save kinds, the pad.
    auto picture = [pContent](const std::string& sName, std::function<MkPix_tImage()> draw)
    {
        // The drawing is stored as a function and run only when the member is written, so
        // registering the pictures draws none of them.
        MkDisc_RegisterMember(pContent, "PORTRAIT.DIR", sName + ".nat",
                              [sName, draw](std::vector<uint8_t>* pOut)
                              {
                                  *pOut = MkRes_TextureUnit(MkPix_Texture(sName, draw()));
                                  return true;
                              });
    };
    // Three pictures a club. The lambdas copy iTeam, as the loop variable is gone when they run. A
    // number the drawing code does not accept still gives a member, with a transparent picture.
    for (int iTeam = 0; iTeam < PPix_kTeams; ++iTeam)
    {
        const std::string sStem = Resource_aClubStems[size_t(iTeam)];
        picture(sStem + "_L", [iTeam] { return MkPix_LogoHalf(iTeam, 0); });
        picture(sStem + "_R", [iTeam] { return MkPix_LogoHalf(iTeam, 1); });
        picture(sStem + "_S", [iTeam] { return MkPix_Shield(iTeam); });
    }
    // i picks both the member's name and the picture, so PPix_aSaveGameImages and the table in
    // MkPix_SaveImage must keep the same order.
    for (int i = 0; i < PPix_kSaveImages; ++i)
        picture(PPix_aSaveGameImages[size_t(i)], [i] { return MkPix_SaveImage(i); });
    // The same pairing: the names must run row by row, as the tiles do.
    for (int i = 0; i < PPix_kControllerTiles; ++i)
        picture(PPix_aControllerImageNames[size_t(i)], [i] { return MkPix_ControllerTile(i); });
    // The captured pointer keeps the plan alive after this function returns.
    MkDisc_RegisterMember(pContent, "PORTRAIT.DIR", RESOURCE_HEADDATA_NAME,
                          [pPlan](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkRes_HeadData(*pPlan);
                              return true;
                          });
}

}  // namespace

// Goes through the archives one after another. Within an archive the order of the calls sets the
// member numbers, so a new member belongs after those that are reached by number.
void MkDisc_Register_resources(MkDisc_tContent* pContent)
{
    // ---- system.dir ----
    MkDisc_RegisterMember(pContent, "SYSTEM.DIR", "system.txd", &MkRes_SystemDictionary);
    // The names are string literals and stay valid after the loop; the model passes through _Body,
    // whose function keeps its own copy.
    for (const auto& [pszName, eModel] :
         {std::pair{"player_d00.dff", MKBODY_PLAYER_D00},
          std::pair{"player_d05.dff", MKBODY_PLAYER_D05},
          std::pair{"player_d07.dff", MKBODY_PLAYER_D07},
          std::pair{"righthand.dff", MKBODY_RIGHTHAND}, std::pair{"lefthand.dff", MKBODY_LEFTHAND},
          std::pair{"bat.dff", MKBODY_BAT}})
        MkDisc_RegisterMember(pContent, "SYSTEM.DIR", pszName, _Body(eModel));
    // Home plate's 17 inches across, a base 15 inches square.
    MkDisc_RegisterMember(pContent, "SYSTEM.DIR", "base.dff", _Box(38, 8, 38, 0));
    // A plain cube, 100 along each side and without nodes.
    MkDisc_RegisterMember(pContent, "SYSTEM.DIR", "environment.dff", _Box(100, 100, 100, 0));
    // The three player models have one pose between them, under the first one's name, while each
    // hand has its own member.
    MkDisc_RegisterMember(pContent, "SYSTEM.DIR", "player_d00.anm", _Pose(kBodyNodes));
    MkDisc_RegisterMember(pContent, "SYSTEM.DIR", "righthand.anm", _Pose(kHandNodes));
    MkDisc_RegisterMember(pContent, "SYSTEM.DIR", "lefthand.anm", _Pose(kHandNodes));
    MkDisc_RegisterMember(pContent, "SYSTEM.DIR", "bat.anm", _Pose(kBatNodes));
    // Six names with the same content: the function does not look at the name, so "null.dma" holds
    // the same animation as the others.
    for (const char* pszFace :
         {"base.dma", "chew.dma", "look_around.dma", "look_left.dma", "look_right.dma", "null.dma"})
    {
        MkDisc_RegisterMember(pContent, "SYSTEM.DIR", pszFace,
                              [](std::vector<uint8_t>* pOut)
                              {
                                  *pOut = MkRes_FaceAnimation(kFaceTargets);
                                  return true;
                              });
    }

    // ---- game.dir ----
    MkDisc_RegisterMember(pContent, "GAME.DIR", "game.txd", _Bytes(&MkRes_GameDictionary));
    MkDisc_RegisterMember(pContent, "GAME.DIR", "ump_d00.dff", _Body(MKBODY_UMPIRE));
    // The enum counts up from 0 without gaps and ends in the count, so each i is a valid model. A
    // model added before MKMARKERS_MODEL_COUNT is registered here without further change, but
    // needs a file name and a shape.
    for (int i = 0; i < MKMARKERS_MODEL_COUNT; ++i)
    {
        const auto eModel = static_cast<MkMarkers_eModel>(i);
        MkDisc_RegisterMember(pContent, "GAME.DIR", MkMarkers_FileName(eModel),
                              [eModel](std::vector<uint8_t>* pOut)
                              {
                                  *pOut = MkMarkers_Model(eModel);
                                  return !pOut->empty();
                              });
    }
    // Has a function of its own because _Bytes would return true for an empty model.
    MkDisc_RegisterMember(pContent, "GAME.DIR", "swipe3.dff",
                          [](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkMarkers_SwipeModel();
                              return !pOut->empty();
                          });
    MkDisc_RegisterMember(pContent, "GAME.DIR", "swipe3.anm", _Bytes(&MkMarkers_SwipeAnimation));
    MkDisc_RegisterMember(pContent, "GAME.DIR", "shadowg.dff", _Bytes(&MkRes_ShadowGround));

    // ---- teams.dir ----
    MkDisc_RegisterMember(pContent, "TEAMS.DIR", "genH.txd",
                          [](std::vector<uint8_t>* pOut)
                          {
                              *pOut = MkRes_TeamDictionary("gen", 'H');
                              return true;
                          });
    // One dictionary for each pair of club and uniform letter, named stem, letter, ".txd".
    for (const char* pszStem : Resource_aClubStems)
    {
        for (int u = 0; u < RESOURCE_UNIFORMS; ++u)
        {
            // A std::string is needed for the name: adding a char to the bare pointer would move
            // the pointer instead of appending the letter.
            const std::string sStem = pszStem;
            const char c = Resource_acUniformLetters[u];
            if (sStem == "gen" && c == 'h')
                continue;  // "genH.txd" above (names match regardless of case)
            MkDisc_RegisterMember(pContent, "TEAMS.DIR", sStem + c + ".txd",
                                  [sStem, c](std::vector<uint8_t>* pOut)
                                  {
                                      *pOut = MkRes_TeamDictionary(sStem, c);
                                      return true;
                                  });
        }
    }

    // ---- heads and portraits ----
    _Heads(pContent);

    // ---- the first park's lights, skies and dynamic objects ----
    MkRes_RegisterPark(pContent, "PARK01", false);
    MkRes_RegisterDynamicObjects(pContent);
    MkRes_RegisterParkModels(pContent);
    MkCrowd_Register(pContent);

    // ---- movies ----
    _Movie(pContent, "DMVBIN\\LOADING.BIN", "LOADING", 64 * 1024);
    // Each movie has its own archive, so in all three the binary is member 0 and the dictionary
    // member 1.
    _Movie(pContent, "DMVBIN\\ATTRACT.BIN", "ATTRACT", MKRES_ATTRACT_TXD_BYTES);
    _Movie(pContent, "DMVBIN\\INGAME.BIN", "INGAME", 256 * 1024);

    // ---- dialogs and tickers ----
    const auto dialogs =
        std::make_shared<MkDialog_tResult>(MkDialog_CompileFolder(MkDialog_SampleFolder()));
    // Both members come from the one compile above, kept alive by the shared pointer each function
    // holds. The name decides which half is written, compared by its text; anything but
    // "dialogs.bin" gets the tickers.
    for (const char* pszMember : {"dialogs.bin", "tickers.bin"})
        MkDisc_RegisterMember(
            pContent, "DMVBIN\\DIALOGS.DIR", pszMember,
            [dialogs, pszMember](std::vector<uint8_t>* pOut)
            {
                // An error anywhere in the folder fails both members, so neither is written from a
                // partial result, and the message appears for each one that is asked for.
                if (!dialogs->sError.empty())
                {
                    std::fprintf(stderr, "mkdisc: dialogs: %s\n", dialogs->sError.c_str());
                    return false;
                }
                *pOut = std::strcmp(pszMember, "dialogs.bin") == 0 ? dialogs->dialogs
                                                                   : dialogs->tickers;
                return true;
            });
}
