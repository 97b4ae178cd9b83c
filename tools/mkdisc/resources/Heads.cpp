#include "tools/mkdisc/resources/Heads.h"

#include <algorithm>
#include <cstring>

#include "tools/mkdisc/resources/Resources.h"

namespace
{

constexpr const char* kGeneric[4] = {"generic_asian", "generic_black", "generic_latino",
                                     "generic_white"};
constexpr char kGenericSkin[4] = {'A', 'B', 'L', 'W'};
constexpr char kSkins[4] = {'W', 'B', 'L', 'A'};

uint32_t _Hash(const std::string& s)
{
    uint32_t h = 2166136261u;
    for (char c : s)
        h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

// Invented skin tones, r | g << 8 | b << 16.
uint32_t _Tone(char cSkin)
{
    switch (cSkin)
    {
    case 'B': return 0x30486E;
    case 'L': return 0x5A88B8;
    case 'A': return 0x7AB0D8;
    default: return 0x96B8E6;
    }
}

void _Put(std::vector<uint8_t>& out, uint32_t u)
{
    for (int k = 0; k < 4; ++k)
        out.push_back(uint8_t(u >> (8 * k)));
}

void _Stem(std::vector<uint8_t>& out, const std::string& s)
{
    char ac[RESOURCE_HEADDATA_STEM] = {};
    std::memcpy(ac, s.data(), std::min<size_t>(s.size(), RESOURCE_HEADDATA_STEM - 1));
    out.insert(out.end(), ac, ac + RESOURCE_HEADDATA_STEM);
}

}  // namespace

MkRes_tHeadPlan MkRes_HeadPlan(const MkLeague_tLeague& league)
{
    MkRes_tHeadPlan plan;
    // The major leaguers: the first 25 of each club's block in the league's file order.
    std::vector<const Stats_tDBForm*> majors;
    const size_t uBlock = MKLEAGUE_MAJORS_PER_CLUB + MKLEAGUE_MINORS_MADE;
    for (size_t t = 0; t < MKLEAGUE_CLUB_CNT; ++t)
        for (size_t i = 0; i < MKLEAGUE_MAJORS_PER_CLUB && t * uBlock + i < league.aPlayers.size();
             ++i)
            majors.push_back(&league.aPlayers[t * uBlock + i]);
    std::vector<const Stats_tDBForm*> best = majors;
    std::stable_sort(best.begin(), best.end(),
                     [](const Stats_tDBForm* a, const Stats_tDBForm* b)
                     { return a->s8GEN_RATING > b->s8GEN_RATING; });
    best.resize(std::min<size_t>(best.size(), MKRES_HEADED_PLAYERS));
    for (const Stats_tDBForm* p : majors)
    {
        const int32_t iId = p->s16GENERAL_ID;
        MkRes_tPlayerRow row{iId, "pt" + std::to_string(iId), ""};
        if (std::find(best.begin(), best.end(), p) != best.end())
            row.sHead = "hd" + std::to_string(iId);
        plan.players.push_back(row);
    }
    std::sort(plan.players.begin(), plan.players.end(),
              [](const MkRes_tPlayerRow& a, const MkRes_tPlayerRow& b) { return a.iId < b.iId; });
    for (int i = 0; i < RESOURCE_CREATE_HEADS; ++i)
    {
        const int g = i - 11;
        if (g >= 0 && g < 4)
            plan.create.emplace_back(kGeneric[g], kGenericSkin[g]);
        else
            plan.create.emplace_back("face" + std::to_string(i), kSkins[size_t(i) % 4]);
    }
    return plan;
}

std::vector<uint8_t> MkRes_HeadData(const MkRes_tHeadPlan& plan)
{
    std::vector<uint8_t> out = {'H', 'D', 'A', 'T'};
    _Put(out, 1);
    _Put(out, uint32_t(plan.players.size()));
    _Put(out, uint32_t(plan.create.size()));
    for (const MkRes_tPlayerRow& r : plan.players)
    {
        _Put(out, uint32_t(r.iId));
        _Stem(out, r.sPortrait);
        _Stem(out, r.sHead);
    }
    for (const auto& c : plan.create)
    {
        _Stem(out, c.first);
        out.push_back(uint8_t(c.second));
        out.insert(out.end(), 3, 0);
    }
    return out;
}

MkAssets_tNativeTexture MkRes_FaceTexture(const std::string& sStem, char cSkin)
{
    MkAssets_tNativeTexture t = MkRes_PortraitTexture(sStem, _Tone(cSkin));
    const uint32_t h = _Hash(sStem);
    // An oval face on the ground, eyes and a mouth placed from the stem.
    const int iEyeY = 24 + int(h % 5), iMouthY = 42 + int((h >> 3) % 4),
              iEyeGap = 9 + int((h >> 6) % 4);
    for (int y = 0; y < MKRES_PORTRAIT_SIZE; ++y)
        for (int x = 0; x < MKRES_PORTRAIT_SIZE; ++x)
        {
            const int dx = x - 32, dy = y - 32;
            uint8_t c =
                (dx * dx * 100 / (22 * 22) + dy * dy * 100 / (28 * 28)) < 100 ? uint8_t(200) : 0;
            const bool bEye =
                (y - iEyeY) * (y - iEyeY) + (std::abs(dx) - iEyeGap) * (std::abs(dx) - iEyeGap) < 9;
            const bool bMouth = y == iMouthY && std::abs(dx) < 7;
            if (c != 0 && (bEye || bMouth))
                c = 60;
            t.aPixels[size_t(y * MKRES_PORTRAIT_SIZE + x)] = c;
        }
    return t;
}
