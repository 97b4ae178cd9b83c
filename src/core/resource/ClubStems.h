#pragma once
// The clubs as file stems, in the order of the game settings' club enumeration: the team
// dictionaries of "teams.dir" are "<stem><uniform letter>.txd" and the team textures inside them
// carry the stem as their prefix. Rows 0-29 are the league's clubs (their abbreviations in lower
// case), 30 and 31 its two all-star sides, 32 its legends side, 33 the generic side of the
// shell. Header-only: the sample-disc generator writes its files from the same rows.

#include <array>

constexpr int RESOURCE_CLUB_STEMS = 34;
constexpr int RESOURCE_GENERIC_CLUB = 33;
constexpr int RESOURCE_UNIFORMS = 6;

inline constexpr std::array<const char*, RESOURCE_CLUB_STEMS> Resource_aClubStems = {{
    "vel", "cal", "ash", "bri", "dun", "emb", "fal", "gre", "har", "iro", "jun", "kes",
    "lan", "mar", "nor", "oah", "pel", "qui", "red", "sal", "tho", "umb", "van", "wes",
    "yar", "zep", "cop", "sil", "dus", "gli", "not", "ata", "her", "gen",
}};

// Uniform letters by Game_eUniformType: home, away, alternate, classic, classic II, classic III.
inline constexpr char Resource_acUniformLetters[RESOURCE_UNIFORMS + 1] = "halcde";
