// The texts of the coaches' reports.

#include "src/season/CoachReportsTables.h"

// Holds the wording of the coaches' report pages as plain data: titles, option names, fixed lines,
// position names and pools of sentences. Titles and option rows share one page index, 0 to 3, so
// both must keep the same order. Each pool stores its count beside its sentences, and text to be
// completed carries "%s" marks in printf style, so an edit must keep count, marks and arguments in
// step. The option rows are the only data here that is not const.
const char* const CoachReports_aPageTitles[COACH_REPORT_PAGE_CNT] = {
    "Manager", "Batting Coach", "Pitching Coach", "Minors Manager"};

// "Advice" stands last, so "Trades" and "Promotions" keep indexes 0 and 1 in both lists and only
// the count tells whether index 2 exists. The unlisted entries of the ten are null.
const CoachReports_tOptions CoachReports_ManagerFinanceOn = {3, {"Trades", "Promotions", "Advice"}};
const CoachReports_tOptions CoachReports_ManagerFinanceOff = {2, {"Trades", "Promotions"}};

// The manager's row is replaced by one of the two lists above when the reports open.
CoachReports_tOptions CoachReports_aCoachOptions[COACH_REPORT_PAGE_CNT] = {
    {3, {"Trades", "Promotions", "Advice"}},
    {2, {"Coachability", "Progress"}},
    {2, {"Coachability", "Progress"}},
    {1, {"Potential"}},
};

// The mark follows "your" in mid-sentence, so the word put in must be a lower-case noun without an
// article.
const char* const CoachReports_pFixRosterText =
    "Why don't you fix up your %s so I can get a good look at what we have and help you decide "
    "what to do.";
const char* const CoachReports_pPastDeadlineText =
    "It's past the trading deadline.  Let's make some moves after the season.";
const char* const CoachReports_pTradeIdeasText =
    "If you're interested, I'll try suggesting a few trade ideas for you...you'll have to work "
    "out the details, though.";
const char* const CoachReports_pNoMovesText = "I can't see any good moves right now.";
const char* const CoachReports_pNoPotentialNewsText =
    "I have no news on players' potentials for you right now.";

// Indexed by position minus 1: position 6 is entry 5, "shortstop". The names are lower case and
// begin with consonants because the sentences place them after "a", as in "a good %s"; a name
// beginning with a vowel would read wrongly there.
const char* const CoachReports_apPositionNames[9] = {
    "pitcher",   "catcher",      "first baseman",  "second baseman", "third baseman",
    "shortstop", "left fielder", "center fielder", "right fielder",
};

// The count must equal the sentences listed and can be at most 5, the size of apText. Here entries
// 3 and 4 are null, so a count of 4 would hand out a null pointer.
const CoachReports_tSentences CoachReports_aCoachabilityText = {
    3,
    {"%s is a quick learner.", "%s picks up very quickly on anything I try to teach him.",
     "I like this kid %s.  He's a hard worker."}};

const CoachReports_tSentences CoachReports_aImprovingText = {
    3,
    {"%s is continually improving. ",
     "I think %s is gonna get quite a bit better over the next couple years.",
     "Look for %s to improve significantly over the next few years."}};

const CoachReports_tSentences CoachReports_aDecliningText = {
    3,
    {"It looks like %s is past his prime.", "I don't think %s has too many years left in him.",
     "%s probably won't get any better than he is now."}};

const CoachReports_tSentences CoachReports_aSteadyText = {
    3,
    {"%s may have reached his peak ability-wise.",
     "%s should perform about like he is now...for the next couple seasons, anyway.",
     "There's no reason not to expect usual numbers from %s this year."}};

// Adjacent literals join into one string, so commas and not source lines separate the entries:
// five lines of text make four sentences here. A lost comma would merge two sentences and leave a
// null entry within the count.
const CoachReports_tSentences CoachReports_aPoorPotentialText = {
    4,
    {"We should probably just keep %s in the Minors indefinitely.  I don't think he's major "
     "league material.",
     "Keeping %s around probably isn't worth it.",
     "I don't know what we're going to do with %s.  He's a career minor leaguer at best.",
     "The outlook for %s is not very good."}};

const CoachReports_tSentences CoachReports_aGreatPotentialText = {
    4,
    {"We should hold onto %s.  He's got great talent.", "%s is one of our top prospects.",
     "It's only a matter of time before %s is playing in the majors.",
     "I really like %s.  He's got good talent and a great outlook."}};

// Entries 0 and 1 take only the player's name; 2 to 4 take the name and then his position.
// Printf-style formatting ignores surplus arguments, so passing both in that order suits all five,
// while passing the name alone would not.
const CoachReports_tSentences CoachReports_aProspectText = {
    5,
    {"I'd like to see what %s can do.", "%s could be useful to the team.",
     "%s could be useful at %s.",
     "We should bring up %s to the big leagues; as a %s, he'd probably see a decent amount of "
     "playing time.",
     "%s, a %s on our AAA club, is probably as good as what we've got up here."}};

// Entries 0 and 1 have no mark and 2 and 3 have one, for a position and not a player.
const CoachReports_tSentences CoachReports_aManagerFinancePostDeadlineText = {
    4,
    {"We need better players next year.", "We need to work on improving the roster this winter.",
     "We should try to sign a star %s before next season.",
     "We should sign a good %s this offseason."}};

const CoachReports_tSentences CoachReports_aManagerFinancePostDeadlineCantAffordText = {
    5,
    {"We need better players next year, but we probably can't afford it.",
     "If there's room in the budget, we should improve the roster this winter.",
     "We should try to sign a star %s before next year if the budget allows it.",
     "If we can free up some room in the budget, we should sign a good %s this offseason.",
     "We need to get rid of our expensive contracts if we're going to sign a good %s during the "
     "offseason."}};

// No sentence here has a mark, so this pool needs no position.
const CoachReports_tSentences CoachReports_aManagerFinancePreDeadlineContentText = {
    5,
    {"We've got a good team, but a quality batboy might put us over the top.",
     "If our third-base coach stays effective, we've got a good shot at the pennant.",
     "Our team is good enough.", "We have everyone we need.",
     "This team is rock-solid.  We don't need to make any moves."}};

// Entry 2 is the only one without a mark, so a position has to be ready whichever sentence is
// taken.
const CoachReports_tSentences CoachReports_aManagerFinancePreDeadlineBuyHelpText = {
    5,
    {"We're in the race.  A good %s could make the difference down the stretch.",
     "We have the money to add a %s before the deadline.  Let's use it.",
     "One more bat or arm and we're a real contender.",
     "We can afford some help.  I'd look for a %s.",
     "Spending a little now on a %s could pay off in October."}};

const CoachReports_tSentences CoachReports_aManagerFinancePreDeadlineCantBuyText = {
    5,
    {"We're close, but the budget won't stretch to another %s.",
     "We'll have to make do with what we've got; there's no money for a %s.",
     "If we could free up some money, a %s would help us a lot.",
     "We're in the hunt, but we can't afford to add salary right now.",
     "A trade that doesn't add salary is our only way to get a %s."}};

const CoachReports_tSentences CoachReports_aManagerFinancePreDeadlineNeedHelpBadlyText = {
    5,
    {"We need help badly, starting with a %s.",
     "We have the money; we should spend it on a %s before it's too late.",
     "This club won't turn around without a better %s.",
     "We can afford to make some moves, and we'd better make them soon.",
     "Let's put some of that budget into a %s and see if we can climb back."}};

// Four sentences, not five as in the other lists for before the deadline; only entries 1 and 2
// name a position.
const CoachReports_tSentences CoachReports_aManagerFinancePreDeadlineLostCauseText = {
    4,
    {"This season is slipping away, and there's no money to fix it.",
     "We can't afford a %s now.  Let's look at our young players instead.",
     "Without room in the budget, we'll have to wait until next year for a %s.",
     "Let's play the kids and save our money for the winter."}};
