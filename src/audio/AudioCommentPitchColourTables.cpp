// The strike, strike-out, ball and walk colour's banks, laid out by groups of cells as the colour
// voice describes them: up and in, up, up and away, in, the middle, away, down and in, down,
// down and away (the strike cells), and the same around the zone for the balls.

#include <cstddef>
#include <initializer_list>

#include "src/audio/AudioCommentGuru.h"
#include "src/audio/AudioCommentPitchColour.h"

namespace
{

using Cells = std::initializer_list<int>;

// A remark the same for both hands, and one that differs.
constexpr AudioComment_tHands S(int iBank)
{
    // The casts are required: a braced list refuses to narrow an int parameter to int16_t. Bank
    // numbers in these tables must therefore stay at or below 32767.
    return {int16_t(iBank), int16_t(iBank)};
}
constexpr AudioComment_tHands P(int iDifferent, int iSame)
{
    // The different-sides bank comes first, in the order of the struct's fields. Swapped arguments
    // would still compile and pass the checks at the end.
    return {int16_t(iDifferent), int16_t(iSame)};
}

// Ball remarks: said always, or only when barely a ball.
constexpr AudioComment_tBallRemark A(int iBank)
{
    return {int16_t(iBank), false};
}
constexpr AudioComment_tBallRemark Barely(int iBank)
{
    // The flag makes AudioComment_ColorBall ask _DecideBarelyBall before it speaks.
    return {int16_t(iBank), true};
}

// Row is taken from the table argument alone, which is what lets the callers pass a bare braced
// list. A cell given twice keeps the later row, and a cell outside the table stops the compile,
// since the tables are built as constants.
template <typename Row>
constexpr void _Set(std::array<Row, AUDIOCOMMENT_CELLS>& a, Cells cells, const Row& row)
{
    for (const int iCell : cells)
    {
        a[std::size_t(iCell)] = row;
    }
}

// The ball cells' groups, in the tables' column order.
constexpr int kBallGroups = 8;
// The groups cover the sixteen edge cells once each and leave out the inner nine. A corner takes
// its neighbours along: cells 1 and 5 count as up and in with cell 0, while 2 alone is straight
// up. The order ties each group to a column of the ball banks and a row of the walk banks, so
// moving one here moves their meaning too.
constexpr Cells kBallCells[kBallGroups] = {{0, 1, 5}, {2},          {3, 4, 9}, {10},
                                           {14},      {15, 20, 21}, {22},      {19, 23, 24}};

// A called third strike's groups: up and in, up, up and away, in, the inner cells, away, down
// and in, down, down and away.
constexpr Cells kStrikeOutCells[9] = {
    {0},         {1, 2, 3}, {4},          {5, 10, 15}, {6, 7, 8, 11, 12, 13, 16, 17, 18},
    {9, 14, 19}, {20},      {21, 22, 23}, {24}};

}  // namespace

// ---- Strikes ----

constexpr std::array<AudioComment_tHandsByType, AUDIOCOMMENT_CELLS>
    AudioComment_aCalledStrikeColour = []
{
    // The nine groups below share out all 25 cells without overlap, so the order of the calls does
    // not matter. In each list the position is the pitch type: a curveball in cell 12 takes the
    // third entry of that group, 5131 for different sides and 5169 for the same side.
    std::array<AudioComment_tHandsByType, AUDIOCOMMENT_CELLS> a{};
    // Fastball, slider, curveball, changeup, screwball, knuckleball, sinker, splitter, cutter.
    _Set(a, {0, 6},
         {S(5258), P(5123, 5156), P(5135, 5170), S(5208), P(5144, 5182), S(5234), S(5194), S(5246),
          S(5222)});
    // Unlike the swinging table, this one folds inner cells into the edge groups: cell 7, just
    // above the centre, is described as up along with the top row.
    _Set(a, {1, 2, 3, 7},
         {S(5259), P(5124, 5157), P(5136, 5171), S(5209), P(5148, 5183), S(5235), S(5195), S(5247),
          S(5223)});
    _Set(a, {4, 8},
         {S(5260), P(5125, 5163), P(5137, 5172), S(5210), P(5149, 5184), S(5236), S(5196), S(5248),
          S(5224)});
    _Set(a, {5, 10, 11, 15},
         {S(5265), P(5130, 5168), P(5142, 5180), S(5220), P(5154, 5192), S(5241), S(5206), S(5253),
          S(5232)});
    // The centre cell stands alone, as the only one called the middle.
    _Set(a, {12},
         {S(5254), P(5122, 5155), P(5131, 5169), S(5207), P(5143, 5181), S(5233), S(5193), S(5245),
          S(5221)});
    _Set(a, {9, 13, 14, 19},
         {S(5261), P(5126, 5164), P(5138, 5176), S(5211), P(5150, 5185), S(5237), S(5197), S(5249),
          S(5225)});
    _Set(a, {16, 20},
         {S(5264), P(5129, 5167), P(5141, 5179), S(5219), P(5153, 5234), S(5240), S(5205), S(5252),
          S(5228)});
    _Set(a, {17, 21, 22, 23},
         {S(5263), P(5128, 5166), P(5140, 5178), S(5213), P(5152, 5190), S(5239), S(5204), S(5251),
          S(5227)});
    _Set(a, {18, 24},
         {S(5262), P(5127, 5165), P(5139, 5177), S(5212), P(5151, 5189), S(5238), S(5198), S(5250),
          S(5226)});
    return a;
}();

constexpr std::array<AudioComment_tHandsByType, AUDIOCOMMENT_CELLS>
    AudioComment_aSwingStrikeColour = []
{
    // Only the edge cells are filled. The inner nine keep their zeros because _ColorStrikeSwing
    // hands those to the swing critique before it reads this table.
    std::array<AudioComment_tHandsByType, AUDIOCOMMENT_CELLS> a{};
    // Each corner is a group of its own here, and the three cells between two corners form
    // another, so the groups are not those of the called strikes.
    _Set(a, {0},
         {S(5576), P(5458, 5488), P(5469, 5499), S(5533), P(5480, 5510), S(5554), S(5521), S(5565),
          S(5543)});
    _Set(a, {1, 2, 3},
         {S(5571), P(5456, 5486), P(5464, 5497), S(5533), P(5475, 5508), S(5552), S(5530), S(5565),
          S(5541)});
    _Set(a, {4},
         {S(5575), P(5457, 5487), P(5468, 5498), S(5530), P(5476, 5509), S(5553), S(5520), S(5564),
          S(5542)});
    _Set(a, {5, 10, 15},
         {S(5577), P(5459, 5492), P(5470, 5500), S(5531), P(5481, 5511), S(5555), S(5522), S(5566),
          S(5544)});
    // These are the cells with the aim test for a slider between different hands, so its 5460 is
    // heard less freely than the same-side 5493.
    _Set(a, {9, 14, 19},
         {S(5578), P(5460, 5493), P(5471, 5504), S(5534), P(5482, 5512), S(5556), S(5523), S(5567),
          S(5545)});
    _Set(a, {20},
         {S(5581), P(5463, 5496), P(5474, 5507), S(5540), P(5485, 5553), S(5559), S(5529), S(5570),
          S(5548)});
    _Set(a, {21, 22, 23},
         {S(5579), P(5461, 5494), P(5472, 5505), S(5534), P(5483, 5516), S(5557), S(5524), S(5568),
          S(5546)});
    _Set(a, {24},
         {S(5580), P(5462, 5495), P(5473, 5506), S(5532), P(5484, 5517), S(5558), S(5528), S(5569),
          S(5547)});
    return a;
}();

// The first column of the 9 x 9 grid is tested apart.
constexpr std::array<uint8_t, 8> AudioComment_aSliderAwayAimed = {8, 17, 26, 35, 44, 62, 71, 80};

// Rows follow the pitch types and columns AudioComment_eSwingFault, so a new fault needs an entry
// in every row at its enum position. A slider swung at too early, with no height fault, gives 5298
// for different sides and 5328 for the same side.
constexpr std::array<std::array<AudioComment_tHands, AudioComment_kSwingFaults>,
                     AUDIOCOMMENT_PITCH_TYPES>
    AudioComment_aSwingCritiqueColour = {{
        // Early and high, early and low, late and high, late and low, early, late, high, low.
        {S(5417), S(5418), S(5422), S(5423), S(5413), S(5421), S(5419), S(5420)},
        {P(5299, 5329), P(5300, 5330), P(5304, 5337), P(5305, 5338), P(5298, 5328), P(5303, 5336),
         P(5301, 5334), P(5302, 5335)},
        {P(5310, 5340), P(5311, 5341), P(5315, 5348), P(5316, 5349), P(5306, 5339), P(5314, 5347),
         P(5312, 5342), P(5313, 5346)},
        {S(5373), S(5374), S(5378), S(5382), S(5372), S(5377), S(5375), S(5376)},
        {P(5317, 5351), P(5322, 5352), P(5326, 5359), P(5327, 5360), P(5317, 5350), P(5325, 5358),
         P(5323, 5353), P(5324, 5354)},
        {S(5395), S(5396), S(5400), S(5401), S(5394), S(5399), S(5397), S(5398)},
        {S(5362), S(5363), S(5370), S(5371), S(5361), S(5366), S(5364), S(5365)},
        {S(5406), S(5395), S(5411), S(5412), S(5405), S(5410), S(5408), S(5409)},
        {S(5384), S(5385), S(5389), S(5390), S(5383), S(5388), S(5386), S(5387)},
    }};

// ---- Strike-outs ----

constexpr std::array<std::array<std::array<int16_t, 2>, 2>, 8> AudioComment_aStrikeOutPressure = []
{
    // Starts as zeros, and _kBasesEmpty is never set, so with nobody on base the strike-out passes
    // to the remark on how the batter went down.
    std::array<std::array<std::array<int16_t, 2>, 2>, 8> a{};
    // Innings 6-8 first and second out, then inning 9 on.
    auto set = [&a](_tSituationType e, int i1, int i2, int i3, int i4) {
        // The first pair lands in the row for innings 6 to 8 and the second in the row for the
        // ninth on, each with the first out before the second. Bases loaded in the ninth with the
        // strike-out making the second out reads [1][1], which is 8735.
        a[std::size_t(e)] = {{{int16_t(i1), int16_t(i2)}, {int16_t(i3), int16_t(i4)}}};
    };
    set(_kBasesLoaded, 8724, 8725, 8734, 8735);
    set(_kRunnersOnFirstAndSecond, 8724, 8725, 8734, 8735);
    set(_kRunnersOnFirstAndThird, 8724, 8725, 0, 0);
    set(_kRunnersOnSecondAndThird, 8720, 8721, 8730, 8731);
    set(_kRunnerOnThird, 8718, 8719, 8728, 8729);
    set(_kRunnerOnSecond, 8722, 8723, 8732, 8733);
    set(_kRunnerOnFirst, 8726, 8727, 8736, 8737);
    return a;
}();

// One entry stands for one mile per hour from 80 up. _SpeedBank takes its upper limit from the
// size of this array, so an added entry raises the top speed without a change there.
constexpr std::array<int32_t, 21> _KFastballSpeedComments = {
    8716,                                // 80 or less
    8715, 8715, 8715, 8715, 8715,        // 81-85
    8714, 8714, 8714, 8714,              // 86-89
    8713, 8713, 8713, 8713,              // 90-93
    8712, 8711, 8710, 8709, 8708, 8707,  // 94-99
    8706,                                // 100 or more
};

constexpr std::array<std::array<int16_t, AUDIOCOMMENT_CELLS>, AUDIOCOMMENT_PITCH_TYPES>
    AudioComment_aCalledStrikeOutColour = []
{
    // The columns are the groups of kStrikeOutCells, with the inner nine cells sharing the fifth.
    // A slider in cell 12 is row 1, column 4, and gives 6165.
    constexpr int kBanks[AUDIOCOMMENT_PITCH_TYPES][9] = {
        {6259, 6260, 6261, 6269, 6258, 6262, 6265, 6264, 6263},
        {6166, 6167, 6168, 6173, 6165, 6169, 6172, 6171, 6170},
        {6178, 6179, 6180, 6185, 6174, 6181, 6184, 6183, 6182},
        {6211, 6212, 6213, 6221, 6210, 6217, 6220, 6219, 6218},
        {6187, 6191, 6192, 6197, 6186, 6193, 6196, 6195, 6194},
        {6235, 6236, 6237, 6245, 6234, 6238, 6244, 6243, 6239},
        {6199, 6200, 6204, 6209, 6198, 6205, 6208, 6207, 6206},
        {6247, 6248, 6249, 6257, 6246, 6250, 6256, 6252, 6251},
        {6223, 6224, 6225, 6233, 6222, 6226, 6232, 6231, 6230},
    };
    std::array<std::array<int16_t, AUDIOCOMMENT_CELLS>, AUDIOCOMMENT_PITCH_TYPES> a{};
    // The banks are spread out to one entry per cell, so that the reader can index by cell and
    // need not know the groups.
    for (std::size_t t = 0; t < a.size(); ++t)
    {
        for (std::size_t g = 0; g < 9; ++g)
        {
            for (const int iCell : kStrikeOutCells[g])
            {
                a[t][std::size_t(iCell)] = int16_t(kBanks[t][g]);
            }
        }
    }
    return a;
}();

// Laid out as the zone itself, so cell 22 is the third entry of row 4, 6417, the one that also
// depends on the aim. Neither the pitch type nor the hands play a part.
constexpr std::array<int16_t, AUDIOCOMMENT_CELLS> AudioComment_aSwingStrikeOutLocation = {
    6409, 6409, 6413, 6414, 6414,  // row 0
    6409, 6401, 6402, 6403, 6414,  // row 1
    6419, 6408, 6400, 6404, 6415,  // row 2
    6418, 6407, 6406, 6405, 6416,  // row 3
    6418, 6418, 6417, 6416, 6416,  // row 4
};

// Both arrays are indexed by pitch type, and the choice between them rests on whether the strike
// location is -1.
constexpr std::array<int16_t, AUDIOCOMMENT_PITCH_TYPES> AudioComment_aSwingStrikeOutMissed = {
    6443, 6432, 6433, 6439, 6434, 6441, 6435, 6442, 6440};
// The leading 0 keeps the other types at their own index. The fastball's entry is not read, as the
// caller turns to the speed table first.
constexpr std::array<int16_t, AUDIOCOMMENT_PITCH_TYPES> AudioComment_aSwingStrikeOutCrossed = {
    0, 6420, 6421, 6427, 6422, 6429, 6426, 6430, 6428};

// ---- Balls and walks ----

constexpr std::array<std::array<AudioComment_tBallHands, AUDIOCOMMENT_PITCH_TYPES>,
                     AUDIOCOMMENT_CELLS>
    AudioComment_aBallColour = []
{
    // By pitch type, the groups of kBallCells; the slider and curveball by hands.
    constexpr AudioComment_tBallRemark kDifferent[AUDIOCOMMENT_PITCH_TYPES][kBallGroups] = {
        {A(5862), A(5857), A(5861), A(5863), A(5864), A(5867), Barely(5865), Barely(5866)},
        {A(5744), A(5742), A(5743), A(5745), A(5746), A(5749), A(5747), A(5748)},
        {A(5755), A(5750), A(5754), A(5756), A(5757), A(5760), A(5758), Barely(5759)},
        {A(5818), A(5816), A(5817), Barely(5819), A(5820), A(5826), A(5821), A(5822)},
        {A(5796), A(5794), A(5795), Barely(5797), Barely(5798), Barely(5804), A(5802), A(5803)},
        {A(5840), A(5838), A(5839), Barely(5841), A(5842), Barely(5845), A(5843), A(5844)},
        {A(5807), A(5805), A(5806), A(5808), A(5809), A(5815), A(5810), A(5814)},
        {A(5851), A(5849), A(5850), A(5852), A(5853), A(5856), A(5854), A(5855)},
        {A(5829), A(5827), A(5828), Barely(5830), A(5831), Barely(5834), A(5832), A(5833)},
    };
    // Slider and curveball alone have rows of their own for the same side. The condition can
    // differ along with the bank: down and in, the slider's 5749 is always said between different
    // sides, but its 5782 only when it barely missed.
    constexpr AudioComment_tBallRemark kSameSlider[kBallGroups] = {
        A(5774), A(5772), A(5773), A(5778), A(5779), Barely(5782), A(5780), A(5781)};
    constexpr AudioComment_tBallRemark kSameCurve[kBallGroups] = {
        A(5785), A(5783), A(5784), Barely(5786), A(5790), Barely(5793), A(5791), A(5792)};
    std::array<std::array<AudioComment_tBallHands, AUDIOCOMMENT_PITCH_TYPES>, AUDIOCOMMENT_CELLS>
        a{};
    // Inner cells are in none of the groups, so they keep bank 0 with no condition, which the
    // colour voice takes as silence.
    for (std::size_t g = 0; g < kBallGroups; ++g)
    {
        for (const int iCell : kBallCells[g])
        {
            for (std::size_t t = 0; t < AUDIOCOMMENT_PITCH_TYPES; ++t)
            {
                // The numbers 1 and 2 are the slider and the curveball, and must follow if the
                // pitch types are ever reordered. Other types use one row for both sides: a
                // changeup in cell 10 gets 5819, when barely missed, whatever the hands.
                const AudioComment_tBallRemark& same = t == 1   ? kSameSlider[g]
                                                       : t == 2 ? kSameCurve[g]
                                                                : kDifferent[t][g];
                a[std::size_t(iCell)][t] = {kDifferent[t][g], same};
            }
        }
    }
    return a;
}();

// On the 9 x 9 grid these are the border of the square in rows 2 to 6 and columns 2 to 6: 20 is
// row 2, column 2, and 60 is row 6, column 6. The square's inside is left out, as are the cells
// farther from the zone.
constexpr std::array<uint8_t, 16> AudioComment_aBarelyBallAimed = {20, 21, 22, 23, 24, 29, 33, 38,
                                                                   42, 47, 51, 56, 57, 58, 59, 60};

// Rows are pitch types. _ColorWalk tries the columns from left to right but puts the location's
// banks in between: four pitches before the full count, and any walk by location before any walk
// by pitch. No entry is 0, so for a known pitch type a step fails only when its bank is refused.
constexpr std::array<std::array<int16_t, AudioComment_kWalkByPitchColumns>,
                     AUDIOCOMMENT_PITCH_TYPES>
    AudioComment_aWalkByPitch = {{
        // Bases loaded, two runners, full count, any walk.
        {6956, 6932, 6885, 6864},
        {6948, 6924, 6877, 6853},
        {6949, 6925, 6878, 6854},
        {6952, 6928, 6881, 6860},
        {6950, 6926, 6879, 6858},
        {6954, 6930, 6883, 6862},
        {6951, 6927, 6880, 6859},
        {6955, 6931, 6884, 6863},
        {6953, 6929, 6882, 6861},
    }};

constexpr std::array<std::array<int16_t, 2>, AUDIOCOMMENT_CELLS> AudioComment_aWalkByLocation = []
{
    // Four pitches, any walk; by kBallCells' groups.
    constexpr int16_t kBanks[kBallGroups][2] = {{6903, 6847}, {6901, 6845}, {6902, 6846},
                                                {6904, 6848}, {6905, 6849}, {6908, 6852},
                                                {6906, 6850}, {6907, 6851}};
    std::array<std::array<int16_t, 2>, AUDIOCOMMENT_CELLS> a{};
    // Cell 5 belongs to the first group and so gets 6903 for a four-pitch walk and 6847 for any
    // walk. The inner cells stay at zero, and the walk then moves on to its banks by pitch type.
    for (std::size_t g = 0; g < kBallGroups; ++g)
    {
        for (const int iCell : kBallCells[g])
        {
            a[std::size_t(iCell)] = {kBanks[g][0], kBanks[g][1]};
        }
    }
    return a;
}();

// ---- Every table filled where it is read ----

namespace
{

// The compile-time counterpart of _InnerCell in the colour voice. The two must agree, or the
// checks below would vouch for other cells than the ones the swinging strike leaves to the
// critique.
constexpr bool _Inner(std::size_t iCell)
{
    const std::size_t iRow = iCell / 5;
    const std::size_t iColumn = iCell % 5;
    return iRow >= 1 && iRow <= 3 && iColumn >= 1 && iColumn <= 3;
}

// Every cell filled, or (bOuterOnly) exactly the cells around the inner nine.
template <typename Row, typename Filled>
constexpr bool _Filled(const std::array<Row, AUDIOCOMMENT_CELLS>& a, bool bOuterOnly, Filled filled)
{
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        // With bOuterOnly false the right side is true for every cell. With it true, cell 12 must
        // be unfilled and cell 0 filled, so a complete row put into an inner cell fails the check
        // as surely as a missing edge row.
        if (filled(a[i]) != (!bOuterOnly || !_Inner(i)))
        {
            return false;
        }
    }
    return true;
}

// A row counts as filled only when all nine pitch types have a bank for both hands.
constexpr bool _AllHands(const AudioComment_tHandsByType& row)
{
    for (const AudioComment_tHands& h : row)
    {
        if (h.iDifferent <= 0 || h.iSame <= 0)
        {
            return false;
        }
    }
    return true;
}

// Only the bank numbers are looked at; a remark that depends on a barely missed pitch counts as
// filled.
constexpr bool _AllBalls(const std::array<AudioComment_tBallHands, AUDIOCOMMENT_PITCH_TYPES>& row)
{
    for (const AudioComment_tBallHands& h : row)
    {
        if (h.different.iBank <= 0 || h.same.iBank <= 0)
        {
            return false;
        }
    }
    return true;
}

// Works for the int16_t and int32_t tables alike but looks at one dimension, so two-dimensional
// tables are passed row by row. Negative banks fail as well as zeros.
template <typename T, std::size_t N>
constexpr bool _NoZero(const std::array<T, N>& a)
{
    for (const T& v : a)
    {
        if (v <= 0)
        {
            return false;
        }
    }
    return true;
}

}  // namespace

static_assert(_Filled(AudioComment_aCalledStrikeColour, false, _AllHands));
// The inner cells must be empty here, in contrast to the called strikes above, which fill all 25.
static_assert(_Filled(AudioComment_aSwingStrikeColour, true, _AllHands));
// A gap here would leave that combination of pitch and swing fault without a remark.
static_assert(
    []
    {
        for (const auto& row : AudioComment_aSwingCritiqueColour)
        {
            for (const AudioComment_tHands& h : row)
            {
                if (h.iDifferent <= 0 || h.iSame <= 0)
                {
                    return false;
                }
            }
        }
        return true;
    }());
// Too short a list would leave zeros at its end, which the first test catches. The second pins 97
// mph (80 + 17) to 8709, so a shift of the entries before it is noticed.
static_assert(_NoZero(_KFastballSpeedComments) && _KFastballSpeedComments[17] == 8709);
static_assert(
    []
    {
        for (const auto& row : AudioComment_aCalledStrikeOutColour)
        {
            if (!_NoZero(row))
            {
                return false;
            }
        }
        return true;
    }());
static_assert(_NoZero(AudioComment_aSwingStrikeOutLocation));
static_assert(_NoZero(AudioComment_aSwingStrikeOutMissed));
// Holds the fastball's place at 0, the sign that its bank comes from the speed table.
static_assert(AudioComment_aSwingStrikeOutCrossed[0] == 0);
static_assert(_Filled(AudioComment_aBallColour, true, _AllBalls));
static_assert(
    []
    {
        for (const auto& row : AudioComment_aWalkByPitch)
        {
            if (!_NoZero(row))
            {
                return false;
            }
        }
        return true;
    }());
// Both columns must be filled for an edge cell, since the four-pitch step and the general step
// each read their own.
static_assert(_Filled(AudioComment_aWalkByLocation, true,
                      [](const std::array<int16_t, 2>& r) { return r[0] > 0 && r[1] > 0; }));
