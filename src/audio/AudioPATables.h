#pragma once
// The clip lists of the stadium announcer's clip file: the organ's and the walk-up music's tunes,
// the first-pitch times, the uniform numbers, the players never called by name, and the
// ballparks' own chatter: for each of the 36 ballparks (the game settings' stadium number), up to
// six clips that its fans call out, heard in this order, one per batter at most; -1 for none. The
// sample disc's generator speaks exactly the chatter clips, so the table and the disc cannot
// drift apart.

#include <algorithm>
#include <array>
#include <cstdint>

inline constexpr int AUDIOPA_STADIUMS = 36;
inline constexpr int AUDIOPA_STADIUM_COMMENTS = 6;

inline constexpr std::array<std::array<int, AUDIOPA_STADIUM_COMMENTS>, AUDIOPA_STADIUMS>
    _tStadiumSpecific = {{
        {{7443, 7444, 7445, 7446, -1, -1}},      // 0
        {{7455, 7456, 7457, -1, -1, -1}},        // 1
        {{7467, 7468, 7469, 7470, 7471, -1}},    // 2
        {{7479, 7480, -1, -1, -1, -1}},          // 3
        {{7491, 7492, 7493, 7494, 7495, 7496}},  // 4
        {{7503, 7504, 7505, -1, -1, -1}},        // 5
        {{-1, -1, -1, -1, -1, -1}},              // 6
        {{7515, 7516, 7517, 7518, -1, -1}},      // 7
        {{-1, -1, -1, -1, -1, -1}},              // 8
        {{7527, 7528, -1, -1, -1, -1}},          // 9
        {{7539, 7540, 7541, 7542, 7543, -1}},    // 10
        {{7551, 7552, 7553, -1, -1, -1}},        // 11
        {{7563, 7564, 7565, 7566, -1, -1}},      // 12
        {{7575, 7576, 7577, 7578, 7579, 7580}},  // 13
        {{7587, 7588, -1, -1, -1, -1}},          // 14
        {{7599, 7600, 7601, -1, -1, -1}},        // 15
        {{7611, 7612, 7613, 7614, 7615, -1}},    // 16
        {{7623, 7624, 7625, 7626, -1, -1}},      // 17
        {{7640, 7641, 7642, 7643, 7644, 7646}},  // 18
        {{7647, 7648, 7649, -1, -1, -1}},        // 19
        {{7657, 7658, 7659, 7660, -1, -1}},      // 20
        {{7667, 7668, 7669, 7670, 7671, 7672}},  // 21
        {{7677, 7678, -1, -1, -1, -1}},          // 22
        {{7687, 7688, 7689, 7690, 7691, -1}},    // 23
        {{7697, 7698, 7699, -1, -1, -1}},        // 24
        {{7707, 7708, 7709, 7710, -1, -1}},      // 25
        {{7717, 7718, 7719, 7720, 7721, 7722}},  // 26
        {{7727, 7728, 7729, -1, -1, -1}},        // 27
        {{-1, -1, -1, -1, -1, -1}},              // 28
        {{7737, 7738, -1, -1, -1, -1}},          // 29
        {{-1, -1, -1, -1, -1, -1}},              // 30
        {{-1, -1, -1, -1, -1, -1}},              // 31
        {{-1, -1, -1, -1, -1, -1}},              // 32
        {{-1, -1, -1, -1, -1, -1}},              // 33
        {{-1, -1, -1, -1, -1, -1}},              // 34
        {{-1, -1, -1, -1, -1, -1}},              // 35
    }};
static_assert(_tStadiumSpecific.size() == AUDIOPA_STADIUMS);

// The organ before a home batter, between innings, and the walk-up music (one entry per value of
// their shuffle counters, 0..maximum).
inline constexpr std::array<unsigned, 8> uiOrganPlayerClips = {8653, 8659, 8649, 8656,
                                                               8657, 8648, 8660, 8661};
inline constexpr std::array<unsigned, 32> uiOrganInningClips = {
    8646, 8647, 8650, 8651, 8652, 8654, 8658, 8655, 8727, 8728, 8731, 8732, 8733, 8735, 8739, 8736,
    8745, 8746, 8749, 8750, 8751, 8753, 8757, 8754, 8763, 8764, 8767, 8768, 8769, 8771, 8775, 8772};
inline constexpr std::array<unsigned, 19> uiHomePlayerMusicClips = {
    8625, 8635, 8637, 8638, 8639, 8640, 8641, 8642, 8643, 8626,
    8627, 8628, 8629, 8630, 8631, 8632, 8633, 8634, 8636};

// The first pitch of an exhibition game by day and by night.
inline constexpr std::array<int, 6> iExhibitionDayGames = {3943, 3946, 3947, 3948, 3949, 3950};
inline constexpr std::array<int, 8> iExhibitionNightGames = {3970, 3971, 3972, 3973,
                                                             3974, 3975, 3976, 3977};

// The first pitch of a season game by the game's local time: the first range holding the time
// (hours x 100 + minutes, both ends inclusive) gives one of its three clips. A start hour of -1
// ends the list.
struct _PAGameTimeRange
{
    int8_t cStartHour, cStartMinute, cEndHour, cEndMinute;
    int iComments[3];
};
inline constexpr int AUDIOPA_GAME_TIME_RANGES = 30;
inline constexpr std::array<_PAGameTimeRange, AUDIOPA_GAME_TIME_RANGES + 1> _SeasonGameTimeRanges =
    {{
        {0, 0, 11, 30, {3942, 3942, 3942}},   {11, 31, 12, 7, {3943, 3943, 3943}},
        {12, 8, 12, 12, {3944, 3944, 3944}},  {12, 12, 12, 20, {3945, 3945, 3945}},
        {12, 21, 12, 45, {3946, 3947, 3946}}, {12, 46, 13, 7, {3948, 3949, 3948}},
        {13, 8, 13, 12, {3951, 3951, 3951}},  {13, 13, 13, 17, {3952, 3952, 3952}},
        {13, 18, 13, 22, {3953, 3953, 3953}}, {13, 23, 13, 46, {3954, 3954, 3954}},
        {13, 47, 14, 2, {3955, 3955, 3955}},  {14, 3, 14, 9, {3956, 3956, 3956}},
        {14, 10, 14, 17, {3957, 3957, 3957}}, {14, 18, 14, 45, {3958, 3958, 3958}},
        {14, 46, 15, 7, {3959, 3959, 3959}},  {15, 8, 15, 12, {3960, 3960, 3960}},
        {15, 13, 15, 45, {3961, 3961, 3961}}, {15, 46, 16, 7, {3962, 3962, 3962}},
        {16, 8, 16, 45, {3963, 3963, 3963}},  {16, 46, 17, 7, {3964, 3964, 3964}},
        {17, 8, 17, 20, {3965, 3965, 3965}},  {17, 21, 17, 45, {3966, 3966, 3966}},
        {17, 46, 18, 7, {3967, 3967, 3967}},  {18, 8, 18, 25, {3968, 3968, 3968}},
        {18, 26, 18, 45, {3969, 3969, 3969}}, {18, 46, 19, 7, {3970, 3971, 3972}},
        {19, 8, 19, 12, {3973, 3973, 3973}},  {19, 13, 19, 25, {3974, 3974, 3974}},
        {19, 26, 19, 45, {3975, 3976, 3975}}, {19, 46, 23, 59, {3977, 3977, 3977}},
        {-1, 0, 0, 0, {-1, -1, -1}},
    }};

// Uniform number n (0..99) is entry n + 1; entry 0 is not used.
inline constexpr std::array<int, 101> _tHighNumbers = []
{
    std::array<int, 101> a{};
    for (int i = 0; i < 101; ++i)
    {
        a[size_t(i)] = 8521 + i;
    }
    return a;
}();

// The stands speak at pitch i of the at-bat with these cumulative chances (percent).
inline constexpr std::array<uint16_t, 6> u16PitchHeckleProbDistribution = {25, 50, 75, 90, 95, 100};

// Player ids (s16GENERAL_ID) the announcer calls by uniform number, never by name. Sorted.
inline constexpr std::array<int16_t, 98> _as16PANumberPlayers = {
    12,   20,   25,   26,   70,   74,   76,   84,   101,  105,  116,  130,  138,  142,
    144,  153,  154,  171,  194,  216,  224,  262,  284,  288,  304,  348,  395,  402,
    418,  428,  435,  436,  441,  449,  464,  475,  522,  528,  531,  541,  553,  557,
    567,  582,  632,  633,  635,  641,  648,  666,  701,  704,  721,  763,  766,  771,
    775,  791,  794,  813,  834,  860,  863,  877,  931,  933,  936,  945,  954,  955,
    957,  959,  964,  981,  1008, 1016, 1019, 1076, 1093, 1094, 1108, 1115, 1121, 1142,
    1173, 1177, 1181, 1220, 1235, 1244, 1251, 1260, 1264, 1289, 1296, 1298, 1564, 1835};
static_assert(std::is_sorted(_as16PANumberPlayers.begin(), _as16PANumberPlayers.end()));
