// parkview: a park of the sample disc seen through the broadcast game camera. The program starts
// on the disc as the game does and loads a game at the park asked for through the game's own
// loading; with the players the game stood at their places for the first pitch (fielders in the
// standard alignment, batter, base coaches, umpires) and a runner off first and an on-deck batter
// added, the camera is run through scripted plays (each pitch camera, a steal, pick-offs, a fly
// to left, a home run and a foul into the stands, the flights launched by the ball code) and the
// game's draw handler draws every frame, written as a PNG. --check compares the medium catcher
// view with a reference picture.
//
//   parkview --stadium N [--night] --out DIR [--check REFERENCE.png] [--disc IMAGE]

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gs/Gs.h"
#include "platform/gs/GsPng.h"
#include "src/core/input/Con.h"
#include "src/fielding/Fielder.h"
#include "src/game/Ball.h"
#include "src/game/Base.h"
#include "src/game/BaseRunner.h"
#include "src/game/Game.h"
#include "src/game/Stadium.h"
#include "src/game/Team.h"
#include "src/render/GameCam.h"
#include "tools/coldstart/ColdStart.h"
#include "tools/parkview/ParkGame.h"

namespace
{
constexpr float kDeg = 0.017453292f;
constexpr const char* kCheckedShot = "pitch_catcher_medium";
// The shortstop's throw to first, feet per second.
constexpr float kThrowFeetPerSecond = 120.0f;

struct Options
{
    int iStadium = 0;
    bool bNight = false;
    std::string sOut;
    std::string sCheck;
    const char* pszDisc = nullptr;
};

bool ParseArgs(int argc, char** argv, Options* po)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (a == "--stadium" && i + 1 < argc)
        {
            long n = 0;
            if (!ColdStart_Number(argv[++i], 0, STADIUMDB_MAX_RECORDS - 1, &n))
            {
                std::fprintf(stderr, "parkview: --stadium takes a stadium database index\n");
                return false;
            }
            po->iStadium = int(n);
        }
        else if (a == "--night")
            po->bNight = true;
        else if (a == "--out" && i + 1 < argc)
            po->sOut = argv[++i];
        else if (a == "--check" && i + 1 < argc)
            po->sCheck = argv[++i];
        else if (a == "--disc" && i + 1 < argc)
            po->pszDisc = argv[++i];
        else
        {
            std::fprintf(stderr, "parkview: unknown argument %s\n", a.c_str());
            return false;
        }
    }
    if (po->sOut.empty())
    {
        std::fprintf(stderr, "usage: parkview --stadium N [--night] --out DIR [--check "
                             "REFERENCE.png] [--disc IMAGE]\n");
        return false;
    }
    return true;
}

class ParkView
{
public:
    explicit ParkView(const Options& o) : m_options(o) {}

    ~ParkView()
    {
        ParkGame_Stop();
    }

    bool Start()
    {
        return ParkGame_Start("parkview", m_options.pszDisc, m_options.iStadium, m_options.bNight);
    }

    // Draws the camera's present view through the game's draw handler and writes it as
    // NAME.png.
    bool Shot(const char* pszName)
    {
        ParkGame_FollowCamera();
        // Two frames: the first fills the usage tables and shadow textures the second decides
        // by.
        if (!ParkGame_DrawFrame(nullptr) || !ParkGame_DrawFrame(&m_pixels))
            return false;
        const Gs_tDisplay& d = Gs_GetDisplay();
        const std::string path = m_options.sOut + "/" + pszName + ".png";
        if (!Gs_WritePng(path.c_str(), m_pixels.data(), d.width, d.height))
            return false;
        // Every body drawn stays whole around its character.
        const ParkGame_tBodyReach reach = ParkGame_BodyReach();
        m_iBodiesChecked += reach.iBodies;
        if (reach.iScattered > 0)
        {
            std::fprintf(stderr,
                         "parkview: %s: %d of %d bodies reach out of a player's box, character "
                         "%d by %.1f ft\n",
                         pszName, reach.iScattered, reach.iBodies, reach.iWorstCharacter,
                         double(reach.fWorstFeet));
            return false;
        }
        ++m_iShots;
        if (!m_options.sCheck.empty() && std::strcmp(pszName, kCheckedShot) == 0)
            m_bChecked = Compare();
        return true;
    }

    // The shot against the reference picture (the golden-picture rule of Gs_MatchesPng).
    bool Compare()
    {
        const Gs_tDisplay& d = Gs_GetDisplay();
        return Gs_MatchesPng(m_options.sCheck.c_str(), m_pixels.data(), d.width, d.height);
    }

    // Runs n camera updates.
    static void Run(int n)
    {
        for (int i = 0; i < n; ++i)
            GameCam_Update();
    }

    // Steps the game ball (its flight only) and the camera together for n frames, or until the
    // ball is down.
    static void Fly(int n)
    {
        for (int i = 0; i < n && Ball_ballGame.vectorPosition.fZ > 0.0f; ++i)
        {
            Ball_UpdateMotion(&Ball_ballGame, 0, 0, 0, 0, 1);
            Game_game.fStateTime += 1.0f / 60.0f;
            GameCam_Update();
        }
    }

    // The player holds the game ball in his throwing hand, as the ball's update puts it there.
    static void Hold(Player_tPlayer* pplayer)
    {
        if (pplayer == nullptr || pplayer->pcharacter == nullptr)
            return;
        Ball_Caught(&Ball_ballGame, pplayer);
        Char_UpdateRegistrationPoints(pplayer->pcharacter);
        Vector3_tVector hand{};
        Char_GetHeldBallPosition(pplayer->pcharacter, &hand);
        Ball_SetPosition(&Ball_ballGame, &hand);
    }

    // Steps the game ball and the camera together for n frames, the ball wherever it is.
    static void Carry(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            Ball_UpdateMotion(&Ball_ballGame, 0, 0, 0, 0, 0);
            Game_game.fStateTime += 1.0f / 60.0f;
            GameCam_Update();
        }
    }

    // A grounder to short gathered and thrown to first as the batter runs it out: the fielded
    // view, the throw and the close play at the bag. The three stand where they were after it.
    bool GroundOut()
    {
        Player_tPlayer* pshort = Player_applayer[PLAYER_ROLE_SHORTSTOP];
        Player_tPlayer* pfirst = Player_applayer[PLAYER_ROLE_FIRSTBASE];
        Player_tPlayer* pbatter = Player_applayer[PLAYER_ROLE_BATTER];
        if (pshort == nullptr || pfirst == nullptr || pbatter == nullptr)
            return true;
        Char_tCharacter* cshort = pshort->pcharacter;
        Char_tCharacter* cfirst = pfirst->pcharacter;
        Char_tCharacter* cbatter = pbatter->pcharacter;
        const Vector3_tVector shortWas = cshort->vectorPosition;
        const Vector3_tVector firstWas = cfirst->vectorPosition;
        const Vector3_tVector batterWas = cbatter->vectorPosition;
        const float fBatterWas = cbatter->fDirection;
        const Vector3_tVector& home = Base_avectorBasePositions[BASE_HOME];
        const Vector3_tVector& bag = Base_avectorBasePositions[BASE_FIRST];

        SetGameState(GAME_STATE_PITCH);
        GameCam_SetState(GAMECAM_STATE_PITCH);
        Run(1);
        Hit(95.0f, 60.0f, 2.0f);
        SetGameState(GAME_STATE_HITONGROUND);
        Carry(12);
        bool ok = Shot("groundout_hit");
        // The shortstop gathers it in front of his place and turns to first.
        const Vector3_tVector at = {62.0f, 108.0f, 0.0f};
        Char_Reposition(cshort, at.fX, at.fY, 0.0f, ParkGame_Facing(at, bag));
        Hold(pshort);
        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_SHORTSTOP;
        SetGameState(GAME_STATE_FIELDED);
        Run(70);
        ok = ok && Shot("groundout_fielded");
        // His throw: the camera turns to the base as the ball leaves the hand.
        Char_ChangeState(cshort, CHAR_STATE_THROW);
        Char_StartAnim(cshort, Mot_anim_fsofthrow0);
        GameCam_SetState(GAMECAM_STATE_STARTTHROW);
        // The first baseman takes the bag; the batter, forced there, is as far from it as the
        // throw will take (a runner's 26.8 ft a second): a close play.
        Char_Reposition(cfirst, bag.fX - 1.0f, bag.fY + 1.0f, 0.0f, ParkGame_Facing(bag, at));
        const float fThrowSeconds =
            std::hypot(bag.fX - at.fX, bag.fY - at.fY) / kThrowFeetPerSecond;
        const Vector3_tVector running = {bag.fX - 26.8f * fThrowSeconds, bag.fY - 1.5f, 0.0f};
        ParkGame_Stand(cbatter, running, bag, Mot_anim_fnruncyclefast);
        Base_enumBase eForcedWas = BASE_NULL;
        if (pbatter->pbaserunner != nullptr)
        {
            eForcedWas = pbatter->pbaserunner->eForcedBase;
            pbatter->pbaserunner->eForcedBase = BASE_FIRST;
        }
        Fielder_fielders.iThrowTargetBase = BASE_FIRST;
        Fielder_fielders.vectorThrowSource = at;
        const Vector3_tVector target = {bag.fX, bag.fY, 4.0f};
        const int iFrames = Ball_Throw(&Ball_ballGame, pshort, &target, kThrowFeetPerSecond);
        SetGameState(GAME_STATE_THROWN);
        Carry(6);

        ok = ok && Shot("groundout_throw");
        Carry(iFrames > 12 ? iFrames - 12 : 0);
        ok = ok && Shot("groundout_close_play");

        Fielder_fielders.iSelectedFielderRole = PLAYER_ROLE_NULL;
        Fielder_fielders.iThrowTargetBase = BASE_NULL;
        if (pbatter->pbaserunner != nullptr)
            pbatter->pbaserunner->eForcedBase = eForcedWas;
        Char_ChangeState(cshort, CHAR_STATE_STAND);
        Char_Reposition(cshort, shortWas.fX, shortWas.fY, shortWas.fZ,
                        ParkGame_Facing(shortWas, home));
        Char_Reposition(cfirst, firstWas.fX, firstWas.fY, firstWas.fZ,
                        ParkGame_Facing(firstWas, home));
        Char_ChangeState(cbatter, CHAR_STATE_STAND);
        Char_Reposition(cbatter, batterWas.fX, batterWas.fY, batterWas.fZ, fBatterWas);
        Hold(Player_applayer[PLAYER_ROLE_PITCHER]);
        return ok;
    }

    // Launches a batted ball from the plate and fills its predicted path.
    static void Hit(float fSpeed, float fYawDeg, float fPitchDeg)
    {
        const float fYaw = fYawDeg * kDeg, fPitch = fPitchDeg * kDeg;
        const Vector3_tVector contact = {1.0f, 1.0f, 3.0f};
        const Vector3_tVector dir = {std::cos(fPitch) * std::cos(fYaw),
                                     std::cos(fPitch) * std::sin(fYaw), std::sin(fPitch)};
        const Vector3_tVector axis = {0.0f, 0.0f, 1.0f};
        Ball_Init(&Ball_ballGame);
        Ball_Hit(&Ball_ballGame, &contact, fSpeed, fYaw, fPitch, &dir, 0.0f, &axis);
        for (int i = 0; i < 200; ++i)
            Ball_FillBallpath(nullptr, 0, 0, 0);
        SetGameState(GAME_STATE_HITINAIR);
    }

    static void SetGameState(uint8_t iState)
    {
        Game_game.iPreviousState = Game_game.iState;
        Game_game.iState = iState;
        Game_game.fStateTime = 0.0f;
    }

    bool Plays()
    {
        bool ok = true;
        Game_game.iOuts = 0;
        // Each pitch camera, as the signals are given.
        const struct
        {
            GameCam_ePitchCam e;
            const char* psz;
        } pitchcams[] = {{GAMECAM_PITCHCAM_CATCHERLOW, "pitch_catcher_low"},
                         {GAMECAM_PITCHCAM_CATCHERMEDIUM, kCheckedShot},
                         {GAMECAM_PITCHCAM_CATCHERHIGH, "pitch_catcher_high"},
                         {GAMECAM_PITCHCAM_PITCHER, "pitch_centre_field"}};
        for (const auto& c : pitchcams)
        {
            Team_pteamOffense->poptions->ePitchCam = c.e;
            SetGameState(GAME_STATE_SIGNALS);
            GameCam_SetState(GAMECAM_STATE_PITCH);
            Run(2);
            ok = ok && Shot(c.psz);
        }
        Team_pteamOffense->poptions->ePitchCam = GAMECAM_PITCHCAM_CATCHERMEDIUM;

        // A steal: the catcher holds the pitch.
        SetGameState(GAME_STATE_PITCHCATCH);
        GameCam_SetState(GAMECAM_STATE_PITCH);
        Run(1);
        SetGameState(GAME_STATE_FIELDED);
        Run(3);
        ok = ok && Shot("steal");

        // Pick-offs to each base, the start of the glide and its end.
        const struct
        {
            Base_enumBase e;
            const char* pszStart;
            const char* pszEnd;
            Player_enumRole eCover;
            Vector3_tVector lead;
        } pickoffs[] = {{BASE_FIRST, "pickoff_first_start", "pickoff_first", PLAYER_ROLE_FIRSTBASE,
                         PARKGAME_LEADOFFFIRST},
                        {BASE_SECOND,
                         "pickoff_second_start",
                         "pickoff_second",
                         PLAYER_ROLE_SHORTSTOP,
                         {79.0f, 92.0f, 0.0f}},
                        {BASE_THIRD,
                         "pickoff_third_start",
                         "pickoff_third",
                         PLAYER_ROLE_THIRDBASE,
                         {-3.0f, 79.0f, 0.0f}}};
        Player_tPlayer* prunner = ParkGame_Batting(8);
        for (const auto& p : pickoffs)
        {
            // The runner leads off the base and its fielder holds him on the bag.
            Player_tPlayer* pcover = Player_applayer[p.eCover];
            const Vector3_tVector& bag = Base_avectorBasePositions[p.e];
            Vector3_tVector coverWas{};
            if (prunner != nullptr && prunner->pcharacter != nullptr)
                ParkGame_Stand(prunner->pcharacter, p.lead, PARKGAME_MOUND, Mot_anim_rlleadoffloop);
            if (pcover != nullptr && pcover->pcharacter != nullptr)
            {
                coverWas = pcover->pcharacter->vectorPosition;
                Char_Reposition(pcover->pcharacter, bag.fX, bag.fY, 0.0f,
                                ParkGame_Facing(bag, PARKGAME_MOUND));
            }
            SetGameState(GAME_STATE_SIGNALS);
            GameCam_SetState(GAMECAM_STATE_PITCH);
            Run(1);
            SetGameState(GAME_STATE_THROWN);
            Fielder_fielders.iThrowTargetBase = p.e;
            Game_game.fStateTime = 0.2f;
            Run(2);
            ok = ok && Shot(p.pszStart);
            Run(80);
            ok = ok && Shot(p.pszEnd);
            if (pcover != nullptr && pcover->pcharacter != nullptr)
                Char_Reposition(pcover->pcharacter, coverWas.fX, coverWas.fY, coverWas.fZ,
                                ParkGame_Facing(coverWas, Base_avectorBasePositions[BASE_HOME]));
        }
        if (prunner != nullptr && prunner->pcharacter != nullptr)
            ParkGame_Stand(prunner->pcharacter, PARKGAME_LEADOFFFIRST, PARKGAME_MOUND,
                           Mot_anim_rlleadoffloop);
        Fielder_fielders.iThrowTargetBase = BASE_NULL;

        // A fly to left, followed from behind the plate.
        const struct
        {
            float fSpeed, fYaw, fPitch;
            const char* pszName;
            int aiShots[4];
        } flights[] = {
            {130.0f, 75.0f, 35.0f, "fly_left", {15, 45, 90, 150}},
            {165.0f, 40.0f, 32.0f, "home_run", {15, 60, 120, 200}},
            {110.0f, 100.0f, 55.0f, "foul_stands", {15, 60, 120, 180}},
            {80.0f, 45.0f, 8.0f, "grounder", {10, 25, 45, 70}},
        };
        for (const auto& f : flights)
        {
            SetGameState(GAME_STATE_PITCH);
            GameCam_SetState(GAMECAM_STATE_PITCH);
            Run(1);
            Hit(f.fSpeed, f.fYaw, f.fPitch);
            int iFrame = 0;
            for (int k = 0; k < 4; ++k)
            {
                Fly(f.aiShots[k] - iFrame);
                iFrame = f.aiShots[k];
                const std::string name = std::string(f.pszName) + "_" + std::to_string(k + 1);
                ok = ok && Shot(name.c_str());
            }
        }

        ok = ok && GroundOut();

        // The last-pitch orbit swung about the plate.
        SetGameState(GAME_STATE_SIGNALS);
        GameCam_SetState(GAMECAM_STATE_LASTPITCH);
        Run(1);
        // The fielding side's stick, on the first port for the swing.
        Game_tUserOptions* pdefense = Team_pteamDefense->poptions;
        const int iControl = pdefense->iControl;
        pdefense->iControl = 0;
        Con_acontroller[0].inputsNonRemapped.afAnalogPosition[0] = 1.0f;
        Run(60);
        Con_acontroller[0].inputsNonRemapped.afAnalogPosition[0] = 0.0f;
        pdefense->iControl = iControl;
        ok = ok && Shot("last_pitch_orbit");

        // The start view and a high overview from behind home.
        const struct
        {
            Vector3_tVector from, at;
            float fFov;
            const char* psz;
        } fixed[] = {{{-18.0f, -18.0f, 6.5f}, {42.0f, 42.0f, 5.5f}, 50.0f, "start_view"},
                     {{-200.0f, -200.0f, 290.0f}, {170.0f, 170.0f, 0.0f}, 50.0f, "overview"},
                     {{400.0f, 400.0f, 80.0f}, {0.0f, 0.0f, 0.0f}, 50.0f, "from_centre_field"}};
        GameCam_SetState(GAMECAM_STATE_NULL);
        for (const auto& f : fixed)
        {
            Cam_Set(GameCam_pcamera, &f.from, &f.at, 0.0f, f.fFov * kDeg);
            ok = ok && Shot(f.psz);
        }
        return ok;
    }

    int Shots() const
    {
        return m_iShots;
    }
    int BodiesChecked() const
    {
        return m_iBodiesChecked;
    }
    bool Checked() const
    {
        return m_bChecked;
    }

private:
    Options m_options;
    std::vector<uint32_t> m_pixels;
    int m_iShots = 0;
    int m_iBodiesChecked = 0;
    bool m_bChecked = false;
};
}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArgs(argc, argv, &options))
        return 2;
    // The folder is made as the game makes its --out folder.
    std::error_code error;
    std::filesystem::create_directories(options.sOut, error);
    if (error)
    {
        std::fprintf(stderr, "parkview: cannot make output folder %s: %s\n", options.sOut.c_str(),
                     error.message().c_str());
        return 1;
    }
    ParkView view(options);
    if (!view.Start())
    {
        std::fprintf(stderr, "parkview: park %d could not be set up\n", options.iStadium);
        return 1;
    }
    const bool ok = view.Plays();
    std::printf("parkview: park %d by %s, %d pictures in %s, %d bodies checked\n", options.iStadium,
                options.bNight ? "night" : "day", view.Shots(), options.sOut.c_str(),
                view.BodiesChecked());
    if (!ok)
    {
        std::fprintf(stderr, "parkview: a picture could not be drawn or written\n");
        return 1;
    }
    if (view.BodiesChecked() == 0)
    {
        std::fprintf(stderr, "parkview: no body's skin could be checked\n");
        return 1;
    }
    if (!options.sCheck.empty() && !view.Checked())
    {
        std::fprintf(stderr, "parkview: %s differs from %s\n", kCheckedShot,
                     options.sCheck.c_str());
        return 1;
    }
    return 0;
}
