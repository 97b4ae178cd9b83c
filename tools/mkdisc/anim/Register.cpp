/*
 * Registers the animation files of the disc with the content list: the body and bat lists, a
 * codebook file for each skeleton node, the histogram and one file for each on-demand animation.
 * Registering stores a name and a callback; the bytes come from the shared sample content when a
 * callback runs. _From adapts a function of that content to the callback's form, so the lambdas
 * below need not handle missing content.
 */
#include "tools/mkdisc/anim/Register.h"

#include <cstdio>
#include <string>

#include "src/anim/MotionTables.h"
#include "tools/mkdisc/anim/AnimContent.h"
#include "tools/mkdisc/disc/Content.h"

namespace
{

// The returned callback holds its own copy of fn, so it stays valid after registration ends.
// Without sample content it returns false and leaves the output untouched.
MkDisc_FileFn _From(std::function<std::vector<uint8_t>(const MkAnim_tContent&)> fn)
{
    return [fn](std::vector<uint8_t>* pOut)
    {
        const MkAnim_tContent* c = MkAnim_SampleContent();
        if (c == nullptr)
        {
            return false;
        }
        *pOut = fn(*c);
        return true;
    };
}

// Prints totals for the build log. It is called from the callback of animbodylist.bin, so the line
// appears when that file is produced, not at registration.
void _Report(const MkAnim_tContent& c)
{
    size_t uBody = 0;
    for (int i = 0; i < MKANIM_BODY_ANIMS; ++i)
    {
        uBody += MkAnim_IsOnDemand(i) ? 0 : 1;
    }
    size_t uOnDemand = 0;
    for (const std::vector<uint8_t>& f : c.onDemandFiles)
    {
        uOnDemand += f.size();
    }
    size_t uCodebooks = 0, uWords = 0;
    for (const std::vector<uint32_t>& cb : c.encoded.aGlobalCodebooks)
    {
        // Empty codebooks are left out of the count, so it can be lower than the number of slots.
        uCodebooks += cb.empty() ? 0 : 1;
        uWords += cb.size();
    }
    std::printf("mkdisc: animations: %zu of %d body in animbodylist.bin (%zu bytes), %d bat in "
                "animbatlist.bin (%zu bytes), %zu on demand in ANIMLOAD.DIR (%zu bytes), %zu "
                "codebooks (%zu words), histogram of %zu\n",
                uBody, MKANIM_BODY_ANIMS, c.bodyList.size(), MKANIM_BAT_ANIMS, c.batList.size(),
                c.onDemandFiles.size(), uOnDemand, uCodebooks, uWords,
                c.encoded.au32Histogram.size());
}

}  // namespace

void MkDisc_Register_anim(MkDisc_tContent* pContent)
{
    MkDisc_RegisterMember(pContent, "ANIMDATA\\ANIMDATA.DIR", "animbodylist.bin",
                          _From(
                              [](const MkAnim_tContent& c)
                              {
                                  _Report(c);
                                  return c.bodyList;
                              }));
    MkDisc_RegisterMember(pContent, "ANIMDATA\\ANIMDATA.DIR", "animbatlist.bin",
                          _From([](const MkAnim_tContent& c) { return c.batList; }));
    // Joints 61 to 64 (jaw and eyes) are not animated and have no codebook file.
    for (int j = 0; j < PLAYERSKELETON_NUM_NODES; ++j)
    {
        char name[32];
        // Two digits with a leading zero: node 7 becomes bone_id_07.gc.
        std::snprintf(name, sizeof(name), "bone_id_%02d.gc", j);
        MkDisc_RegisterMember(
            pContent, "ANIMDATA\\CADATA.DIR", name,
            _From([j](const MkAnim_tContent& c) { return MkAnim_CodebookFile(c, j); }));
    }
    MkDisc_RegisterMember(pContent, "ANIMDATA\\CADATA.DIR", "animcompress.th",
                          _From([](const MkAnim_tContent& c) { return MkAnim_HistogramFile(c); }));
    // The on-demand files, by name; the list of names is fixed by the vocabulary.
    for (int i = 0; i < MKANIM_BODY_ANIMS; ++i)
    {
        if (!MkAnim_IsOnDemand(i))
        {
            continue;
        }
        const std::string name = std::string(_aanimspec[static_cast<size_t>(i)].strName) + ".bin";
        // The file is looked up by name because its position in the on-demand lists differs from
        // the animation's index i. Entry k of the names belongs to entry k of the files, and the
        // stored names must carry the .bin ending to match. A name without a match gives an empty
        // file, which _From still reports as success.
        MkDisc_RegisterMember(pContent, "ANIMDATA\\ANIMLOAD.DIR", name,
                              _From(
                                  [name](const MkAnim_tContent& c)
                                  {
                                      for (size_t k = 0; k < c.onDemandNames.size(); ++k)
                                      {
                                          if (c.onDemandNames[k] == name)
                                          {
                                              return c.onDemandFiles[k];
                                          }
                                      }
                                      return std::vector<uint8_t>{};
                                  }));
    }
}
