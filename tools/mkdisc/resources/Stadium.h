#pragma once
// The first park's files beside its world and dictionary in "stadiums.dir", enough for the
// stadium loading to read: the night-light text, the lighting INI shared by the parks, and the
// day and night nested archives with their skies and dynamic objects.

#include <string>
#include <vector>

struct MkDisc_tContent;

// Sky counts of the nested archives: "day01".."day19"; nights 01, 03 and 07.
inline constexpr int MKRES_DAY_SKIES = 19;
inline constexpr int MKRES_NIGHT_SKIES[3] = {1, 3, 7};
// Light towers, feet: height above the field (the park models' towers, ParkModel.h).
inline constexpr float MKRES_TOWER_HEIGHT_FT = 120.0f;
// The parks' texture dictionaries "<stem>d.txd" and "<stem>n.txd": the field's grass and dirt as
// compressed 256 x 256 "P_" textures, the lightmap, walls, crowd, poles, towers and lamps.
inline constexpr int MKRES_PARK_FIELD_TEXTURE_SIZE = 256;
[[nodiscard]] bool MkRes_ParkDictionary(std::vector<uint8_t>* pOut);
// Registers every park's dictionaries and models under "STADIUMS.DIR".
void MkRes_RegisterParkModels(MkDisc_tContent* pContent);

std::string MkRes_NightLightText();
std::string MkRes_LightParamsIni();
std::string MkRes_DynamicObjectsIni();
// The park's night lights and the shared lighting INI; with bPlaceholderObjects also a nested
// archive of two skies' worth of placeholder sky and objects (the loading tests' parks; the
// disc's parks get theirs from MkRes_RegisterDynamicObjects).
void MkRes_RegisterPark(MkDisc_tContent* pContent, const std::string& sStem,
                        bool bPlaceholderObjects = true);
