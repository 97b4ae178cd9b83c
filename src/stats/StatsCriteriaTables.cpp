// The named criteria lists, in their initial state. Large table: kept apart from the matcher.

#include "src/stats/StatsKeys.h"

// Holds the named filters that pick records out of the statistics data, each an array of key and
// value pairs. Aggregate initialization zeroes the entries left unwritten, and every array here
// keeps at least one; no length is stored beside the pairs, so a new condition needs a larger
// bound once only one zeroed entry is left. The arrays are writable globals: a value stored into
// one stays for its next user until it is overwritten. Code that stores by index also depends on
// the order of the pairs.
Stats_tAccessInfo SearchCriteria_ID[2] = {{Stats_kPlayer_ID_Key, 0}};
// Two of the five entries are set and three are zeroed, so two more conditions can be stored at
// run time and still leave a zeroed entry at the end.
Stats_tAccessInfo SearchCriteria_DefaultSearchCriteria[5] = {{Stats_kPlayer_Team_Key, 0},
                                                             {Stats_kPlayer_MajorMinor_Key, 0}};
Stats_tAccessInfo SearchCriteria_PlayerStatsSearchCriteria[3] = {{Stats_kPlayer_Team_Key, 0},
                                                                 {Stats_kHitterStats_Key, 0}};
// Selects by side where the list above selects by club. It starts with the same conditions as
// SearchCriteria_MajorsonSide, but its five entries leave room for two more, while that one is
// full.
Stats_tAccessInfo SearchCriteria_InGameSearchCriteria[5] = {{Stats_kPlayer_Side_Key, 0},
                                                            {Stats_kPlayer_MajorMinor_Key, 0}};
// Position 1 is the pitcher in baseball's standard numbering, so NotPos with 1 keeps everyone but
// pitchers, and Pos with 1 in the lists below keeps pitchers alone.
Stats_tAccessInfo SearchCriteria_InGameNoPitcher[4] = {
    {Stats_kPlayer_Side_Key, 0}, {Stats_kPlayer_MajorMinor_Key, 0}, {Stats_kPlayer_NotPos_Key, 1}};
Stats_tAccessInfo SearchCriteria_MajorsonSide[3] = {{Stats_kPlayer_Side_Key, 0},
                                                    {Stats_kPlayer_MajorMinor_Key, 0}};
// Full at four conditions plus the zeroed entry. NotPos sits at index 3 here but at index 2 in
// SearchCriteria_NotAPitcherSearchCriteria2, which has no MajorMinor condition, so the two can't
// share code that stores by index.
Stats_tAccessInfo SearchCriteria_NotAPitcherSearchCriteria[5] = {{Stats_kPlayer_Team_Key, 0},
                                                                 {Stats_kPlayer_MajorMinor_Key, 0},
                                                                 {Stats_kIsNotInGame_key, 0},
                                                                 {Stats_kPlayer_NotPos_Key, 1}};
// Differs from SearchCriteria_NotInLineup only in the key of the last entry. A condition added to
// one belongs in the other too if they are to go on splitting the same group of players.
Stats_tAccessInfo SearchCriteria_InLineup[4] = {
    {Stats_kPlayer_Side_Key, 0}, {Stats_kPlayer_MajorMinor_Key, 0}, {Stats_kIsInLineup_Key, 0}};
Stats_tAccessInfo SearchCriteria_NotInLineup[4] = {
    {Stats_kPlayer_Side_Key, 0}, {Stats_kPlayer_MajorMinor_Key, 0}, {Stats_kIsNotInLineup_Key, 0}};
Stats_tAccessInfo SearchCriteria_NotAPitcherSearchCriteria2[4] = {
    {Stats_kPlayer_Side_Key, 0}, {Stats_kIsNotInGame_key, 0}, {Stats_kPlayer_NotPos_Key, 1}};
// Counterpart of the next list: the first three conditions are equal and only the bullpen key at
// index 3 is reversed. Neither tests MajorMinor, unlike most of the lists by side.
Stats_tAccessInfo SearchCriteria_PitcherNotInBullpenSearchCriteria[5] = {
    {Stats_kPlayer_Side_Key, 0},
    {Stats_kIsNotInGame_key, 0},
    {Stats_kPlayer_Pos_Key, 1},
    {Stats_kIsNotInBullpen, 0}};
Stats_tAccessInfo SearchCriteria_PitcherInBullpenSearchCriteria[5] = {{Stats_kPlayer_Side_Key, 0},
                                                                      {Stats_kIsNotInGame_key, 0},
                                                                      {Stats_kPlayer_Pos_Key, 1},
                                                                      {Stats_kIsInBullpen, 0}};
// Bench and bullpen share three conditions and differ at index 2, NotPos 1 against Pos 1, so a
// player outside the lineup falls into one or the other by whether he is a pitcher. MajorMinor
// comes last here, not at index 1 as in the lineup lists.
Stats_tAccessInfo SearchCriteria_InGameBench[5] = {{Stats_kPlayer_Side_Key, 0},
                                                   {Stats_kIsNotInLineup_Key, 0},
                                                   {Stats_kPlayer_NotPos_Key, 1},
                                                   {Stats_kPlayer_MajorMinor_Key, 0}};
Stats_tAccessInfo SearchCriteria_InGameBullpen[5] = {{Stats_kPlayer_Side_Key, 0},
                                                     {Stats_kIsNotInLineup_Key, 0},
                                                     {Stats_kPlayer_Pos_Key, 1},
                                                     {Stats_kPlayer_MajorMinor_Key, 0}};
Stats_tAccessInfo SearchCriteria_MajorPitcherSearchCriteria[4] = {
    {Stats_kPlayer_Team_Key, 0}, {Stats_kPlayer_MajorMinor_Key, 0}, {Stats_kPlayer_Pos_Key, 1}};
// PitcherStats takes the entry that MajorMinor has in SearchCriteria_MajorPitcherSearchCriteria,
// so this list doesn't restrict players by MajorMinor value.
Stats_tAccessInfo SearchCriteria_PitcherStatsSearchCriteria[4] = {
    {Stats_kPlayer_Team_Key, 0}, {Stats_kPitcherStats_Key, 0}, {Stats_kPlayer_Pos_Key, 1}};
Stats_tAccessInfo SearchCriteria_MajorNonPitcher[4] = {
    {Stats_kPlayer_Team_Key, 0}, {Stats_kPlayer_MajorMinor_Key, 0}, {Stats_kPlayer_NotPos_Key, 1}};
Stats_tAccessInfo SearchCriteria_HitterStatsSearchCriteria[4] = {
    {Stats_kPlayer_Team_Key, 0}, {Stats_kHitterStats_Key, 0}, {Stats_kPlayer_NotPos_Key, 1}};
// MajorMinor is 1 in the minor league lists and 0 in the major league ones; apart from that value
// this equals SearchCriteria_MajorPitcherSearchCriteria.
Stats_tAccessInfo SearchCriteria_MinorPitcherSearchCriteria[4] = {
    {Stats_kPlayer_Team_Key, 0}, {Stats_kPlayer_MajorMinor_Key, 1}, {Stats_kPlayer_Pos_Key, 1}};
Stats_tAccessInfo SearchCriteria_MinorLeagueSearchCriteria[3] = {{Stats_kPlayer_Team_Key, 0},
                                                                 {Stats_kPlayer_MajorMinor_Key, 1}};
// The cast turns -1 into 4294967295, the club value shared by the free agent lists. A comparison
// must treat the club as the same 32-bit pattern, or a signed -1 widened to 64 bits would not
// equal it.
Stats_tAccessInfo SearchCriteria_FreeSearchCriteria[3] = {{Stats_kPlayer_Team_Key, uint32_t(-1)},
                                                          {Stats_kPlayer_Pos_Key, 1}};
// Starts with the same contents as SearchCriteria_FreeSearchCriteria but has its own storage, so a
// key or value changed here leaves that list alone.
Stats_tAccessInfo SearchCriteria_FreePitchersOrNonPitchers[3] = {
    {Stats_kPlayer_Team_Key, uint32_t(-1)}, {Stats_kPlayer_Pos_Key, 1}};
// Tests the Pitcher key, whose values 1, 2 and 3 stand for starter, reliever and closer in the
// lists below. The 1 is therefore narrower than the 1 of a Pos condition, which takes pitchers of
// any role.
Stats_tAccessInfo SearchCriteria_FreePitchers[3] = {{Stats_kPlayer_Team_Key, uint32_t(-1)},
                                                    {Stats_kPlayer_Pitcher_Key, 1}};
Stats_tAccessInfo SearchCriteria_FreeMinors[5] = {{Stats_kPlayer_Team_Key, uint32_t(-1)},
                                                  {Stats_kPlayer_MajorMinor_Key, 1}};
Stats_tAccessInfo SearchCriteria_FreeSearchCriteria3[4] = {{Stats_kPlayer_Team_Key, uint32_t(-1)},
                                                           {Stats_kAll_Key, 0}};
Stats_tAccessInfo SearchCriteria_LeaguePosSearchCriteria[4] = {
    {Stats_kLeague_Key, 0}, {Stats_kPlayer_Pos_Key, 0}, {Stats_kPlayer_MajorMinor_Key, 0}};
// Same layout as SearchCriteria_LeaguePosSearchCriteria, with league at index 0 and position at
// index 1, but the position is read through the AllStarPos key.
Stats_tAccessInfo SearchCriteria_LeagueAllStarPosSearchCriteria[4] = {
    {Stats_kLeague_Key, 0}, {Stats_kPlayer_AllStarPos_Key, 0}, {Stats_kPlayer_MajorMinor_Key, 0}};
// The Pitcher value starts at 0, which is none of the roles 1 to 3 used by the fixed lists. In the
// non-pitcher list that follows, the same index holds a fixed NotPos 1.
Stats_tAccessInfo SearchCriteria_LeagueLeaderPitchersSearchCriteria[4] = {
    {Stats_kLeague_Key, 0}, {Stats_kPlayer_MajorMinor_Key, 0}, {Stats_kPlayer_Pitcher_Key, 0}};
Stats_tAccessInfo SearchCriteria_LeagueLeaderNonPitchersSearchCriteria[4] = {
    {Stats_kLeague_Key, 0}, {Stats_kPlayer_MajorMinor_Key, 0}, {Stats_kPlayer_NotPos_Key, 1}};
Stats_tAccessInfo SearchCriteria_LeagueLeadersSearchCriteria[2] = {{Stats_kLeague_Key, 0}};
Stats_tAccessInfo SearchCriteria_TeamStandingsAccess[2] = {{Stats_kDivision_Key, 0}};
Stats_tAccessInfo SearchCriteria_MajorLeagueSearchCriteria[2] = {{Stats_kPlayer_MajorMinor_Key, 0}};
Stats_tAccessInfo SearchCriteria_MajorNotPitcherSearchCriteria[3] = {
    {Stats_kPlayer_MajorMinor_Key, 0}, {Stats_kPlayer_NotPos_Key, 1}};
Stats_tAccessInfo SearchCriteria_InjuredSearchCriteria[3] = {{Stats_kPlayer_Team_Key, 0},
                                                             {Stats_kPlayerInjury_Key, 1}};
// The third MajorMinor value: 0 is used for the majors, 1 for the minors and 2 here for the
// disabled list. A player on it therefore fails the lists that ask for 0 or 1.
Stats_tAccessInfo SearchCriteria_AllDLSearchCriteria[2] = {{Stats_kPlayer_MajorMinor_Key, 2}};
Stats_tAccessInfo SearchCriteria_AllInjuredSearchCriteria[2] = {{Stats_kPlayerInjury_Key, 1}};
// The two user lists differ only in the UserActive value, 1 for an empty place and 2 for a human,
// so one user can't match both.
Stats_tAccessInfo SearchCriteria_EmptyUserCriteria[2] = {{Stats_kUserActive, 1}};
Stats_tAccessInfo SearchCriteria_HumanUserCriteria[2] = {{Stats_kUserActive, 2}};
Stats_tAccessInfo SearchCriteria_MajorSearchCriteria[2] = {{Stats_kPlayer_MajorMinor_Key, 0}};
// The position mask is at index 1 here and in SearchCriteria_MinorSearchCriteria, but MajorMinor
// is at index 3 here and at index 2 there, because only this list has the IsNotInGame condition
// between them.
Stats_tAccessInfo SearchCriteria_MajorSearchCriteria1[5] = {{Stats_kPlayer_Team_Key, 0},
                                                            {Stats_kPlayer_PosByMask_Key, 0},
                                                            {Stats_kIsNotInGame_key, 0},
                                                            {Stats_kPlayer_MajorMinor_Key, 0}};
Stats_tAccessInfo SearchCriteria_MajorsOnTeam[3] = {{Stats_kPlayer_Team_Key, 0},
                                                    {Stats_kPlayer_MajorMinor_Key, 0}};
// Only the club is set, with no MajorMinor condition, so as it starts this list does not tell
// majors from minors. SearchCriteria_MinorSearchCriteria4 starts identical to it.
Stats_tAccessInfo SearchCriteria_MajorSearchCriteria4[4] = {{Stats_kPlayer_Team_Key, 0}};
// Side and club are separate conditions, at index 0 and 1, and both need a fitting value. With the
// DH key and MajorMinor the list is full.
Stats_tAccessInfo SearchCriteria_LineupInGame[5] = {{Stats_kPlayer_Side_Key, 0},
                                                    {Stats_kPlayer_Team_Key, 0},
                                                    {Stats_kPlayer_RHP_DH_Key, 0},
                                                    {Stats_kPlayer_MajorMinor_Key, 0}};
Stats_tAccessInfo SearchCriteria_MinorSearchCriteria[4] = {{Stats_kPlayer_Team_Key, 0},
                                                           {Stats_kPlayer_PosByMask_Key, 0},
                                                           {Stats_kPlayer_MajorMinor_Key, 1}};
Stats_tAccessInfo SearchCriteria_MinorSearchCriteria2[3] = {{Stats_kPlayer_Team_Key, 0},
                                                            {Stats_kPlayer_MajorMinor_Key, 1}};
Stats_tAccessInfo SearchCriteria_MinorSearchCriteria4[4] = {{Stats_kPlayer_Team_Key, 0}};
Stats_tAccessInfo SearchCriteria_DraftSearchCriteria[3] = {{Stats_kPlayer_Team_Key, uint32_t(-1)}};
Stats_tAccessInfo SearchCriteria_AllStarDraftSearchCriteria[5] = {{Stats_kLeague_Key, 0}};
Stats_tAccessInfo SearchCriteria_LeagueSearchCriteria[2] = {{Stats_kLeague_Key, 0}};
Stats_tAccessInfo SearchCriteria_DivisionSearchCriteria[2] = {{Stats_kDivision_Key, 0}};
Stats_tAccessInfo SearchCriteria_TeamSearchCriteria[2] = {{Stats_kPlayer_Team_Key, 0}};
// The lineup key is RHP here and RHP_DH in SearchCriteria_LineupInGame. Injury 0 keeps healthy
// players, the reverse of the 1 in the injured lists.
Stats_tAccessInfo SearchCriteria_Lineups[5] = {{Stats_kPlayer_Team_Key, 0},
                                               {Stats_kPlayer_RHP_Key, 0},
                                               {Stats_kPlayer_MajorMinor_Key, 0},
                                               {Stats_kPlayerInjury_Key, 0}};
Stats_tAccessInfo SearchCriteria_MajorsonTeam[4] = {
    {Stats_kPlayer_Team_Key, 0}, {Stats_kPlayer_Side_Key, 0}, {Stats_kPlayer_MajorMinor_Key, 0}};
Stats_tAccessInfo SearchCriteria_HealthyPlayers[5] = {{Stats_kPlayer_Team_Key, 0},
                                                      {Stats_kPlayer_Side_Key, 0},
                                                      {Stats_kPlayer_MajorMinor_Key, 0},
                                                      {Stats_kPlayerInjury_Key, 0}};
// Has no side condition, so MajorMinor is at index 1, one place earlier than in
// SearchCriteria_HealthyPlayers.
Stats_tAccessInfo SearchCriteria_HealthyHitters[5] = {{Stats_kPlayer_Team_Key, 0},
                                                      {Stats_kPlayer_MajorMinor_Key, 0},
                                                      {Stats_kPlayer_NotPos_Key, 1},
                                                      {Stats_kPlayerInjury_Key, 0}};
Stats_tAccessInfo SearchCriteria_PlayersonTeam[2] = {{Stats_kPlayer_Team_Key, 0}};
Stats_tAccessInfo SearchCriteria_PitcherRotation[4] = {{Stats_kPlayer_Team_Key, 0},
                                                       {Stats_kPlayer_Rotation_Key, 0},
                                                       {Stats_kPlayer_MajorMinor_Key, 0}};
// The rotation list above with a side condition put in front, which moves each shared condition up
// by one: the rotation value is at index 2 here and at index 1 there.
Stats_tAccessInfo SearchCriteria_InGamePitcherRotation[5] = {{Stats_kPlayer_Side_Key, 0},
                                                             {Stats_kPlayer_Team_Key, 0},
                                                             {Stats_kPlayer_Rotation_Key, 0},
                                                             {Stats_kPlayer_MajorMinor_Key, 0}};
// Equal to SearchCriteria_HealthyRelievers except for the role, 1 against 2. Closers have role 3,
// so neither list returns them.
Stats_tAccessInfo SearchCriteria_HealthySP[6] = {{Stats_kPlayer_Team_Key, 0},
                                                 {Stats_kPlayer_Side_Key, 0},
                                                 {Stats_kPlayer_Pitcher_Key, 1},
                                                 {Stats_kPlayer_MajorMinor_Key, 0},
                                                 {Stats_kPlayerInjury_Key, 0}};
Stats_tAccessInfo SearchCriteria_HealthyRelievers[6] = {{Stats_kPlayer_Team_Key, 0},
                                                        {Stats_kPlayer_Side_Key, 0},
                                                        {Stats_kPlayer_Pitcher_Key, 2},
                                                        {Stats_kPlayer_MajorMinor_Key, 0},
                                                        {Stats_kPlayerInjury_Key, 0}};
Stats_tAccessInfo SearchCriteria_ReliefPitcherSearchCriteria[4] = {
    {Stats_kPlayer_Team_Key, 0}, {Stats_kPlayer_Pitcher_Key, 2}, {Stats_kPlayer_MajorMinor_Key, 0}};
Stats_tAccessInfo SearchCriteria_CloserSearchCriteria[4] = {
    {Stats_kPlayer_Team_Key, 0}, {Stats_kPlayer_Pitcher_Key, 3}, {Stats_kPlayer_MajorMinor_Key, 0}};
// Like SearchCriteria_HealthySP without the side condition; the role is at index 1 instead of 2.
Stats_tAccessInfo SearchCriteria_StartingPitcher[5] = {{Stats_kPlayer_Team_Key, 0},
                                                       {Stats_kPlayer_Pitcher_Key, 1},
                                                       {Stats_kPlayer_MajorMinor_Key, 0},
                                                       {Stats_kPlayerInjury_Key, 0}};
Stats_tAccessInfo SearchCriteria_PosTeamSearchCriteria[3] = {{Stats_kPlayer_Team_Key, 0},
                                                             {Stats_kPlayer_Pos_Key, 0}};
Stats_tAccessInfo SearchCriteria_MajorPosTeam[4] = {
    {Stats_kPlayer_Team_Key, 0}, {Stats_kPlayer_Pos_Key, 0}, {Stats_kPlayer_MajorMinor_Key, 0}};
Stats_tAccessInfo SearchCriteria_AllofPosSearchCriteria[2] = {{Stats_kPlayer_Pos_Key, 0}};
Stats_tAccessInfo SearchCriteria_PitcherTypeSearchCriteria[2] = {{Stats_kPlayer_Pitcher_Key, 0}};
Stats_tAccessInfo SearchCriteria_MinorStartingPitcher[4] = {
    {Stats_kPlayer_Team_Key, 0}, {Stats_kPlayer_Pitcher_Key, 1}, {Stats_kPlayer_MajorMinor_Key, 1}};
// Club -3, stored as 4294967293, marks a group apart from the free agents at -1 and the created
// players at -2. SearchCriteria_NewRookies uses the same -3 and narrows it with MajorMinor 1.
Stats_tAccessInfo SearchCriteria_NonPlayer[2] = {{Stats_kPlayer_Team_Key, uint32_t(-3)}};
Stats_tAccessInfo SearchCriteria_NewRookies[5] = {{Stats_kPlayer_Team_Key, uint32_t(-3)},
                                                  {Stats_kPlayer_MajorMinor_Key, 1}};
Stats_tAccessInfo SearchCriteria_AllFreeAgents[2] = {{Stats_kPlayer_Team_Key, uint32_t(-1)}};
Stats_tAccessInfo SearchCriteria_CreateAPlayers[2] = {{Stats_kPlayer_Team_Key, uint32_t(-2)}};
// Coaches have a club key of their own, but -1 again means no club. The Scout condition is what
// separates this list from SearchCriteria_FreeCoaches2, which takes coaches whatever their Scout
// value.
Stats_tAccessInfo SearchCriteria_FreeCoaches[3] = {{Stats_kCoachTeamInx_Key, uint32_t(-1)},
                                                   {Stats_kCoachScout_Key, 0}};
Stats_tAccessInfo SearchCriteria_FreeCoaches2[2] = {{Stats_kCoachTeamInx_Key, uint32_t(-1)}};
Stats_tAccessInfo SearchCriteria_CoachonTeam[3] = {{Stats_kCoachTeamInx_Key, 0},
                                                   {Stats_kCoachScout_Key, 0}};
Stats_tAccessInfo SearchCriteria_AllCoachesonTeam[2] = {{Stats_kCoachTeamInx_Key, 0}};
// Both entries start zeroed: one can take any single key and value at run time, and the second
// must stay zeroed behind it.
Stats_tAccessInfo SearchCriteria_Single[2] = {};
Stats_tAccessInfo SearchCriteria_TeamPositionSearchCriteria[3] = {{Stats_kPlayer_Team_Key, 0},
                                                                  {Stats_kPlayer_Pos_Key, 0}};
Stats_tAccessInfo SearchCriteria_TeamStartingPitchersSearchCriteria[3] = {
    {Stats_kPlayer_Team_Key, 0}, {Stats_kPlayer_Pitcher_Key, 1}};
Stats_tAccessInfo SearchCriteria_TeamReliefPitchersSearchCriteria[3] = {
    {Stats_kPlayer_Team_Key, 0}, {Stats_kPlayer_Pitcher_Key, 2}};
Stats_tAccessInfo SearchCriteria_TeamClosersSearchCriteria[3] = {{Stats_kPlayer_Team_Key, 0},
                                                                 {Stats_kPlayer_Pitcher_Key, 3}};
// NotPos 1 here and Pos 1 in SearchCriteria_TeamPitchersSearchCriteria divide a club between them.
// Neither tests MajorMinor, so minor leaguers are included.
Stats_tAccessInfo SearchCriteria_TeamFieldersSearchCriteria[3] = {{Stats_kPlayer_Team_Key, 0},
                                                                  {Stats_kPlayer_NotPos_Key, 1}};
Stats_tAccessInfo SearchCriteria_TeamPitchersSearchCriteria[3] = {{Stats_kPlayer_Team_Key, 0},
                                                                  {Stats_kPlayer_Pos_Key, 1}};
Stats_tAccessInfo SearchCriteria_TeamFreeAgentSearchCriteria[4] = {
    {Stats_kPlayer_Team_Key, 0}, {Stats_kPlayer_Contract_Key, 0}, {Stats_kAll_Key, 0}};
Stats_tAccessInfo SearchCriteria_MinorLeaguerSearchCriteria[2] = {
    {Stats_kPlayer_MajorMinor_Key, 1}};
// NotPos appears twice, with 1 and 2, to leave out pitchers and catchers. That works only if both
// conditions must hold: as alternatives they would let everyone through, since nobody plays both
// positions. Code that looks up an entry by its key would find just one of the two.
Stats_tAccessInfo SearchCriteria_BattingSubs[7] = {
    {Stats_kPlayer_Side_Key, 0},   {Stats_kIsNotInGame_key, 0},
    {Stats_kPlayerInjury_Key, 0},  {Stats_kPlayer_MajorMinor_Key, 0},
    {Stats_kPlayer_NotPos_Key, 1}, {Stats_kPlayer_NotPos_Key, 2}};
// Leaves out pitchers but keeps catchers, as it lacks the NotPos 2 of SearchCriteria_BattingSubs.
// The first four conditions are the same and in the same order in all three substitution lists.
Stats_tAccessInfo SearchCriteria_NonPitchingSubs[6] = {{Stats_kPlayer_Side_Key, 0},
                                                       {Stats_kIsNotInGame_key, 0},
                                                       {Stats_kPlayerInjury_Key, 0},
                                                       {Stats_kPlayer_MajorMinor_Key, 0},
                                                       {Stats_kPlayer_NotPos_Key, 1}};
Stats_tAccessInfo SearchCriteria_PitchingSubs[6] = {{Stats_kPlayer_Side_Key, 0},
                                                    {Stats_kIsNotInGame_key, 0},
                                                    {Stats_kPlayerInjury_Key, 0},
                                                    {Stats_kPlayer_MajorMinor_Key, 0},
                                                    {Stats_kPlayer_Pos_Key, 1}};
// No condition at all, just the zeroed entry, so nothing is filtered out. With a bound of 1 there
// is no room to store a condition; SearchCriteria_Single has that room.
Stats_tAccessInfo SearchCriteria_AllSearchCriteria[1] = {};
