// The crowd's envelope tables and its baseline tables.

#include <algorithm>

#include "src/audio/CrowdAudioModel.h"

namespace
{

// Each table here closes with a {0.0f, 0} entry. CrowdAud_apADSRTables holds bare pointers and no
// lengths, so that entry is the only mark of where a table ends, and a new table needs it too. The
// second numbers stay within 0 to 255.
constexpr CrowdAud_tSegment iADSRLargeCheerOver100Percent[] = {
    {0.5f, 255}, {18.0f, 178}, {13.0f, 1}, {0.0f, 0}};
constexpr CrowdAud_tSegment iADSRLargeCheer[] = {{0.5f, 255}, {9.5f, 153}, {12.0f, 1}, {0.0f, 0}};
constexpr CrowdAud_tSegment iADSRMediumCheer[] = {{0.5f, 255}, {8.5f, 102}, {6.0f, 1}, {0.0f, 0}};
constexpr CrowdAud_tSegment iADSRSmallCheer[] = {{0.7f, 128}, {6.5f, 89}, {5.5f, 1}, {0.0f, 0}};
constexpr CrowdAud_tSegment iADSRAww[] = {{1.5f, 102}, {4.8f, 64}, {3.0f, 1}, {0.0f, 0}};
constexpr CrowdAud_tSegment iADSRBoo[] = {{1.5f, 128}, {4.8f, 64}, {3.0f, 1}, {0.0f, 0}};
constexpr CrowdAud_tSegment iADSRDipCheer[] = {
    {0.6f, 128}, {0.6f, 255}, {5.0f, 166}, {7.5f, 1}, {0.0f, 0}};
constexpr CrowdAud_tSegment iADSRLinearCheer[] = {{4.0f, 255}, {7.5f, 1}, {0.0f, 0}};
// Unlike the other tables, this one does not come down to 1 before its closing entry: its last
// real segment ends at 179.
constexpr CrowdAud_tSegment iADSRPitcherHasBall[] = {{4.0f, 179}, {0.0f, 0}};
constexpr CrowdAud_tSegment iADSRPitchReleased[] = {{0.5f, 77}, {2.0f, 1}, {0.0f, 0}};

}  // namespace

// Indexed by enumADSRState, so the order must be the order of the enumerators. The size comes from
// ADSRStates: if a state were added without its table, the array would still compile and its last
// pointer would be null.
const std::array<const CrowdAud_tSegment*, ADSRStates> CrowdAud_apADSRTables = {
    iADSRLargeCheerOver100Percent,
    iADSRLargeCheer,
    iADSRMediumCheer,
    iADSRSmallCheer,
    iADSRAww,
    iADSRBoo,
    iADSRDipCheer,
    iADSRLinearCheer,
    iADSRPitcherHasBall,
    iADSRPitchReleased};
// This pins only the two ends of the enumeration. Two states swapped in the middle would still
// pass and would play each other's envelope.
static_assert(ADSRStateExcessLargeCheer == 0 && ADSRStatePitchReleased == ADSRStates - 1);

// Rows of leads +10 to +20 fall in equal steps over innings 1 to 7; the +17 row's third inning
// takes its place in that progression.
const float f16Crowdbaseline[CROWD_BASELINE_ROWS][CROWD_BASELINE_COLUMNS] = {
    {-20.0f, -23.0f, -26.7f, -30.0f, -31.7f, -33.3f, -35.0f, -37.5f, -40.0f},  // -10
    {-18.3f, -20.6f, -22.8f, -25.0f, -26.1f, -27.2f, -28.3f, -30.8f, -33.3f},  // -9
    {-16.7f, -17.8f, -18.9f, -20.0f, -20.6f, -21.1f, -21.7f, -24.2f, -26.7f},  // -8
    {-15.0f, -15.0f, -15.0f, -15.0f, -15.0f, -15.0f, -15.0f, -17.5f, -20.0f},  // -7
    {-12.5f, -13.3f, -14.2f, -15.0f, -14.2f, -13.3f, -12.5f, -10.0f, -7.5f},   // -6
    {-10.0f, -11.7f, -13.3f, -15.0f, -13.3f, -11.7f, -10.0f, -2.5f, 5.0f},     // -5
    {-5.0f, -6.7f, -8.3f, -10.0f, -5.0f, 0.0f, 5.0f, 12.5f, 20.0f},            // -4
    {-3.0f, -4.0f, -5.0f, -6.0f, -4.0f, -2.0f, 0.0f, 15.0f, 30.0f},            // -3
    {-2.0f, -2.7f, -3.3f, -4.0f, -2.7f, -1.3f, 0.0f, 17.5f, 35.0f},            // -2
    {-1.0f, -1.3f, -1.7f, -2.0f, 0.3f, 2.7f, 5.0f, 20.0f, 35.0f},              // -1
    {0.0f, 0.0f, 0.0f, 0.0f, 5.0f, 10.0f, 15.0f, 25.0f, 35.0f},                // 0
    {2.0f, 1.7f, 1.3f, 1.0f, 2.3f, 3.7f, 5.0f, 20.0f, 35.0f},                  // +1
    {4.0f, 3.3f, 2.7f, 2.0f, 3.7f, 5.3f, 7.0f, 23.5f, 40.0f},                  // +2
    {6.0f, 5.0f, 4.0f, 3.0f, 5.0f, 7.0f, 9.0f, 24.5f, 40.0f},                  // +3
    {8.0f, 7.0f, 6.0f, 5.0f, 8.3f, 11.7f, 15.0f, 27.5f, 40.0f},                // +4
    {15.0f, 13.3f, 11.7f, 10.0f, 13.3f, 16.7f, 20.0f, 27.5f, 35.0f},           // +5
    {16.0f, 14.5f, 13.0f, 11.5f, 14.3f, 17.2f, 20.0f, 21.3f, 22.5f},           // +6
    {17.0f, 15.7f, 14.3f, 13.0f, 15.3f, 17.7f, 20.0f, 15.0f, 10.0f},           // +7
    {18.0f, 16.6f, 15.1f, 13.7f, 14.7f, 15.7f, 16.7f, 8.3f, 0.0f},             // +8
    {19.0f, 17.4f, 15.9f, 14.3f, 14.0f, 13.7f, 13.3f, 1.7f, -10.0f},           // +9
    {20.0f, 18.3f, 16.7f, 15.0f, 13.3f, 11.7f, 10.0f, -5.0f, -20.0f},          // +10
    {16.0f, 14.3f, 12.7f, 11.0f, 9.3f, 7.7f, 6.0f, -8.0f, -22.0f},             // +11
    {12.0f, 10.3f, 8.7f, 7.0f, 5.3f, 3.7f, 2.0f, -11.0f, -24.0f},              // +12
    {8.0f, 6.3f, 4.7f, 3.0f, 1.3f, -0.3f, -2.0f, -14.0f, -26.0f},              // +13
    {4.0f, 2.3f, 0.7f, -1.0f, -2.7f, -4.3f, -6.0f, -17.0f, -28.0f},            // +14
    {0.0f, -1.7f, -3.3f, -5.0f, -6.7f, -8.3f, -10.0f, -20.0f, -30.0f},         // +15
    {-4.0f, -5.7f, -7.3f, -9.0f, -10.7f, -12.3f, -14.0f, -23.0f, -32.0f},      // +16
    {-8.0f, -9.7f, -11.3f, -13.0f, -14.7f, -16.3f, -18.0f, -26.0f, -34.0f},    // +17
    {-12.0f, -13.7f, -15.3f, -17.0f, -18.7f, -20.3f, -22.0f, -29.0f, -36.0f},  // +18
    {-16.0f, -17.7f, -19.3f, -21.0f, -22.7f, -24.3f, -26.0f, -32.0f, -38.0f},  // +19
    {-20.0f, -21.7f, -23.3f, -25.0f, -26.7f, -28.3f, -30.0f, -35.0f, -40.0f},  // +20
};
// The row index is the clamped lead minus CROWD_BASELINE_MIN_LEAD, here 20 - (-10) = 30 at the
// most, so 31 rows are needed. A wider range of leads without new rows would index past the table.
static_assert(CROWD_BASELINE_MAX_LEAD - CROWD_BASELINE_MIN_LEAD + 1 == CROWD_BASELINE_ROWS);

// In hundredths, like the table above, and indexed by the count of runners from 0 to 4. A count of
// 4 gives no more than 3 does.
const float f16BaseRunnerBaseLine[5] = {0.0f, 15.0f, 20.0f, 25.0f, 25.0f};

// Turns the table's hundredths into a fraction. A home lead of 17 in the third inning reads row 17
// + 10 = 27 and column 2, which is -11.3, and returns -0.113.
float CrowdAud_LookupBaseline(int iHomeLead, int iInning)
{
    const int iRow = std::clamp(iHomeLead, CROWD_BASELINE_MIN_LEAD, CROWD_BASELINE_MAX_LEAD) -
                     CROWD_BASELINE_MIN_LEAD;
    // Innings count from 1 and columns from 0. Extra innings keep using the last column, and an
    // inning of 0 falls back to the first.
    const int iColumn = std::clamp(iInning - 1, 0, CROWD_BASELINE_COLUMNS - 1);
    return f16Crowdbaseline[iRow][iColumn] / 100.0f;
}

float CrowdAud_LookupRunnerBaseline(int iRunners)
{
    return 0.01f * f16BaseRunnerBaseLine[std::clamp(iRunners, 0, 4)];
}
