#pragma once
// The parks' files beside their worlds in "stadiums.dir": each park's night-light text, day and
// night dictionaries and models, the lighting INI shared by the parks, and (for the loading
// tests' parks) placeholder nested archives with skies and dynamic objects.

#include <string>
#include <vector>

struct MkDisc_tContent;

// Sky counts of the nested archives: "day01".."day19"; nights 01, 03 and 07.
inline constexpr int MKRES_DAY_SKIES = 19;
inline constexpr int MKRES_NIGHT_SKIES[3] = {1, 3, 7};
// The parks' texture dictionaries "<stem>d.txd" and "<stem>n.txd": the field's grass and dirt as
// compressed 256 x 256 "P_" textures, then in the park's own colours the lightmap, padding,
// facings, roof, bases, batter's eye, scoreboard, towers and lamps, its crowd and flag frames and
// its dynamic objects' textures.
inline constexpr int MKRES_PARK_FIELD_TEXTURE_SIZE = 256;
inline constexpr int MKRES_PARK_TEXTURES = 13;  // grass, dirt and the park's own before the frames
[[nodiscard]] bool MkRes_ParkDictionary(int iPark, bool bNight, std::vector<uint8_t>* pOut);
// The first park's by day.
[[nodiscard]] bool MkRes_ParkDictionary(std::vector<uint8_t>* pOut);
// A club's abbreviation as the league files hold it ("" for no club).
std::string MkRes_ClubAbbreviation(int iClub);
// Registers every park's dictionaries and models under "STADIUMS.DIR".
void MkRes_RegisterParkModels(MkDisc_tContent* pContent);

// The park's night lights: its tower banks (or roof lamps), the small lamps and the flares.
std::string MkRes_NightLightText(int iPark);
std::string MkRes_LightParamsIni();
std::string MkRes_DynamicObjectsIni();
// The shared lighting INI; with bPlaceholderObjects also the first park's night lights under the
// stem and a nested archive of placeholder skies and objects (the loading tests' parks; the
// disc's parks get theirs from MkRes_RegisterParkModels and MkRes_RegisterDynamicObjects).
void MkRes_RegisterPark(MkDisc_tContent* pContent, const std::string& sStem,
                        bool bPlaceholderObjects = true);
