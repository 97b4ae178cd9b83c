#pragma once
// The wind: drawn once per game for the park and month, setting Game_game.vectorWindVelocity
// that the ball flight uses for the whole game; the displayed speed and direction wander around
// that draw between pitches. Angles in degrees, speeds in miles per hour.

struct Game_tSettings;

// One per program; cleared and drawn at every game's loading, kept after the game.
struct Wind_tInfo
{
    float fBaseAngle;
    float fAngle;
    float fTargetAngle;
    float fBaseSpeed;
    float fSpeed;
    float fTargetSpeed;
    float fTimer;  // seconds until the next target is drawn
};

// The months the park records cover (calendar months); other months are clamped into them.
constexpr int WIND_FIRST_MONTH = 3;
constexpr int WIND_LAST_MONTH = 10;

// Loading stage: draws the wind for settings.iStadium and settings.iMonth when settings.iWind is
// on and the park is open-air, and sets the game's wind velocity ((0, 0) without wind).
// The iteration is not read. Answers 0 (the stage is done).
int Wind_Init(int iIteration, const Game_tSettings* psettings);
// The displayed wind wanders toward targets drawn every 0.5..1.5 s; nothing without wind.
void Wind_Update(float dt);
// fSpeed when the shell's wind option is on, else 0.
float Wind_GetWindSpeed();
float Wind_GetWindDegrees();
// 1 while a batted ball in HITINAIR or HITONGROUND is at or above the mound point's height.
int Wind_IsInEffect();
// The same for a ball at height fZ, batted as well when boolBatHit is set (a path predicted from
// the bat before the game turns to the batted-ball states).
int Wind_IsInEffectAt(float fZ, int boolBatHit);
const Wind_tInfo* Wind_GetInfo();
