#pragma once
// The franchise's end-of-season books: the medallions of the year's best and worst clubs, the
// user's career medallions and manager rating, and the loyalty of players to their clubs and
// team-mates. The season engine calls them when the postseason starts and when a season is
// created; the award screens after the postseason. Each does nothing without a franchise.

// Rows of the franchise's medallion tables.
enum Franchise_tMedallion : int
{
    Franchise_kMedallion_BattingChamps = 0,
    Franchise_kMedallion_PitchingAces,
    Franchise_kMedallion_GreatGloves,
    Franchise_kMedallion_SuperSluggers,
    Franchise_kMedallion_SpeedDemons,
    Franchise_kMedallion_StrikeoutKings,
    Franchise_kMedallion_BlackAndBlue,
    Franchise_kMedallion_DominantTeam,
    Franchise_kMedallion_CellarDweller,
    Franchise_kMedallion_BigSpenders,
    Franchise_kMedallion_Tightwad,
    Franchise_kMedallion_Thrifty,
    Franchise_kMedallion_ManagerOfTheYear,
    Franchise_kMedallion_SalesmanOfTheYear,
    Franchise_kMedallion_ExecutiveOfTheYear,
    Franchise_kMedallion_ALChampions,
    Franchise_kMedallion_NLChampions,
    Franchise_kMedallion_WorldSeriesChamps,
    Franchise_kMedallion_Cnt,
};

// End of the regular season: the user's wins and losses and manager rating, every club's
// medallions of rows 0 to 14 (rows 15 to 17 cleared), and the user's career medallions. Leaves
// the club list sorted by the last key it ranked; rebuilds the line-ups of the computer clubs it
// rates for the most improved.
void Franchise_UpdateCareerRecord();
// After the postseason, once: the pennants and the championship (rows 15 to 17).
void Franchise_PostSeasonAwards();
// After the postseason: every club's players' loyalty by how far it went.
void Franchise_PostSeasonLoyalty();
// End of the regular season: loyalty by the club's record and payroll, then each major
// leaguer's by his playing time, performance and years with the club. Draws from the program's
// generator for the clubs with a small payroll.
void Franchise_RegularSeasonLoyalty();
// Adds to the manager rating of this year, which stays at most 100.
void Franchise_IncreaseManagerRanking(int iAmount);
// Folds this year's manager rating into the highest, lowest, total and average.
void Franchise_UpdateManagerRatings();
// Each club's overall rating at the season's start, kept in the season for the most improved.
void Franchise_SetInitialTeamRatings();
// Each club's wins of the season just played.
void Franchise_StoreTeamRecords();
