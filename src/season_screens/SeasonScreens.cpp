/*
 * Holds the storage for the news item count, starting at zero.
 */
#include "src/season_screens/SeasonScreens.h"

int _iNewsRecordCnt = 0;
