#pragma once
// What the roster rules and minor leagues ask of scouting (Scout.h), free agency (FreeAgency.h)
// and finances (Finance.h).

struct Stats_tDBForm;
struct Stats_tTeamDBForm;

#include "src/season/Finance.h"
#include "src/season/FreeAgency.h"
#include "src/season/Scout.h"
