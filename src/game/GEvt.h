#pragma once
// The game-event vocabulary's small codes: sides, bases and the three grids in which pitches are
// recorded. Events carry these as plain integers; the box score, commentary and HUD read them.

#include <cstdint>

// Side of a game: who bats in the top half is side 0.
enum GEvt_tSide : int8_t
{
    GEvt_VisitTeam = 0,
    GEvt_HomeTeam = 1,
};

// Bases as events number them (a runner's base of the same number, see Base.h).
enum GEvt_tBase : uint8_t
{
    GEvt_kAtBat = 0,
    GEvt_k1stBase = 1,
    GEvt_k2ndBase = 2,
    GEvt_k3rdBase = 3,
    GEvt_kHomePlate = 4,
    GEvt_kBaseCnt = 5,
};

// The kind of a fielding error, carried by EVENT_TYPE_error after the fielder's position.
enum GEvt_tErrorType : uint8_t
{
    GEvt_kETPopFlyGather = 1,
    GEvt_kETNonPopFlyGather = 2,
    GEvt_kETThrowReceive = 3,
    GEvt_kETCollisionAtHome = 4,
    GEvt_kETWildPitch = 5,
    GEvt_kETPassedBall = 6,
};

// 5 x 5 grid around the strike zone, row by row from the top, each row from the third-base
// side (across < -1) to the first-base side. S cells (the inner 3 x 3) are strikes.
enum GEvt_enumPitchLocation : uint8_t
{
    GEvt_kPitchLoc1B = 0,
    GEvt_kPitchLoc2B = 1,
    GEvt_kPitchLoc3B = 2,
    GEvt_kPitchLoc4B = 3,
    GEvt_kPitchLoc5B = 4,
    GEvt_kPitchLoc6B = 5,
    GEvt_kPitchLoc7S = 6,
    GEvt_kPitchLoc8S = 7,
    GEvt_kPitchLoc9S = 8,
    GEvt_kPitchLoc10B = 9,
    GEvt_kPitchLoc11B = 10,
    GEvt_kPitchLoc12S = 11,
    GEvt_kPitchLoc13S = 12,
    GEvt_kPitchLoc14S = 13,
    GEvt_kPitchLoc15B = 14,
    GEvt_kPitchLoc16B = 15,
    GEvt_kPitchLoc17S = 16,
    GEvt_kPitchLoc18S = 17,
    GEvt_kPitchLoc19S = 18,
    GEvt_kPitchLoc20B = 19,
    GEvt_kPitchLoc21B = 20,
    GEvt_kPitchLoc22B = 21,
    GEvt_kPitchLoc23B = 22,
    GEvt_kPitchLoc24B = 23,
    GEvt_kPitchLoc25B = 24,
    GEvt_kPitchLocCnt = 25,
};

// The same idea on a 9 x 9 grid; the strike cells are 30..32, 39..41 and 48..50.
enum GEvt_enumPitchLocation2 : uint8_t
{
    GEvt_kPitchLoc2_1B = 0,
    GEvt_kPitchLoc2_2B = 1,
    GEvt_kPitchLoc2_3B = 2,
    GEvt_kPitchLoc2_4B = 3,
    GEvt_kPitchLoc2_5B = 4,
    GEvt_kPitchLoc2_6B = 5,
    GEvt_kPitchLoc2_7B = 6,
    GEvt_kPitchLoc2_8B = 7,
    GEvt_kPitchLoc2_9B = 8,
    GEvt_kPitchLoc2_10B = 9,
    GEvt_kPitchLoc2_11B = 10,
    GEvt_kPitchLoc2_12B = 11,
    GEvt_kPitchLoc2_13B = 12,
    GEvt_kPitchLoc2_14B = 13,
    GEvt_kPitchLoc2_15B = 14,
    GEvt_kPitchLoc2_16B = 15,
    GEvt_kPitchLoc2_17B = 16,
    GEvt_kPitchLoc2_18B = 17,
    GEvt_kPitchLoc2_19B = 18,
    GEvt_kPitchLoc2_20B = 19,
    GEvt_kPitchLoc2_21B = 20,
    GEvt_kPitchLoc2_22B = 21,
    GEvt_kPitchLoc2_23B = 22,
    GEvt_kPitchLoc2_24B = 23,
    GEvt_kPitchLoc2_25B = 24,
    GEvt_kPitchLoc2_26B = 25,
    GEvt_kPitchLoc2_27B = 26,
    GEvt_kPitchLoc2_28B = 27,
    GEvt_kPitchLoc2_29B = 28,
    GEvt_kPitchLoc2_30B = 29,
    GEvt_kPitchLoc2_31S = 30,
    GEvt_kPitchLoc2_32S = 31,
    GEvt_kPitchLoc2_33S = 32,
    GEvt_kPitchLoc2_34B = 33,
    GEvt_kPitchLoc2_35B = 34,
    GEvt_kPitchLoc2_36B = 35,
    GEvt_kPitchLoc2_37B = 36,
    GEvt_kPitchLoc2_38B = 37,
    GEvt_kPitchLoc2_39B = 38,
    GEvt_kPitchLoc2_40S = 39,
    GEvt_kPitchLoc2_41S = 40,
    GEvt_kPitchLoc2_42S = 41,
    GEvt_kPitchLoc2_43B = 42,
    GEvt_kPitchLoc2_44B = 43,
    GEvt_kPitchLoc2_45B = 44,
    GEvt_kPitchLoc2_46B = 45,
    GEvt_kPitchLoc2_47B = 46,
    GEvt_kPitchLoc2_48B = 47,
    GEvt_kPitchLoc2_49S = 48,
    GEvt_kPitchLoc2_50S = 49,
    GEvt_kPitchLoc2_51S = 50,
    GEvt_kPitchLoc2_52B = 51,
    GEvt_kPitchLoc2_53B = 52,
    GEvt_kPitchLoc2_54B = 53,
    GEvt_kPitchLoc2_55B = 54,
    GEvt_kPitchLoc2_56B = 55,
    GEvt_kPitchLoc2_57B = 56,
    GEvt_kPitchLoc2_58B = 57,
    GEvt_kPitchLoc2_59B = 58,
    GEvt_kPitchLoc2_60B = 59,
    GEvt_kPitchLoc2_61B = 60,
    GEvt_kPitchLoc2_62B = 61,
    GEvt_kPitchLoc2_63B = 62,
    GEvt_kPitchLoc2_64B = 63,
    GEvt_kPitchLoc2_65B = 64,
    GEvt_kPitchLoc2_66B = 65,
    GEvt_kPitchLoc2_67B = 66,
    GEvt_kPitchLoc2_68B = 67,
    GEvt_kPitchLoc2_69B = 68,
    GEvt_kPitchLoc2_70B = 69,
    GEvt_kPitchLoc2_71B = 70,
    GEvt_kPitchLoc2_72B = 71,
    GEvt_kPitchLoc2_73B = 72,
    GEvt_kPitchLoc2_74B = 73,
    GEvt_kPitchLoc2_75B = 74,
    GEvt_kPitchLoc2_76B = 75,
    GEvt_kPitchLoc2_77B = 76,
    GEvt_kPitchLoc2_78B = 77,
    GEvt_kPitchLoc2_79B = 78,
    GEvt_kPitchLoc2_80B = 79,
    GEvt_kPitchLoc2_81B = 80,
    GEvt_kPitchLoc2Cnt = 81,
};

// 5 x 5 grid of the strike zone itself; -1 outside it.
enum GEvt_enumStrikeLocation : int8_t
{
    GEvt_kStrikeLocNull = -1,
    GEvt_kStrikeLoc_1S = 0,
    GEvt_kStrikeLoc_2S = 1,
    GEvt_kStrikeLoc_3S = 2,
    GEvt_kStrikeLoc_4S = 3,
    GEvt_kStrikeLoc_5S = 4,
    GEvt_kStrikeLoc_6S = 5,
    GEvt_kStrikeLoc_7S = 6,
    GEvt_kStrikeLoc_8S = 7,
    GEvt_kStrikeLoc_9S = 8,
    GEvt_kStrikeLoc_10S = 9,
    GEvt_kStrikeLoc_11S = 10,
    GEvt_kStrikeLoc_12S = 11,
    GEvt_kStrikeLoc_13S = 12,
    GEvt_kStrikeLoc_14S = 13,
    GEvt_kStrikeLoc_15S = 14,
    GEvt_kStrikeLoc_16S = 15,
    GEvt_kStrikeLoc_17S = 16,
    GEvt_kStrikeLoc_18S = 17,
    GEvt_kStrikeLoc_19S = 18,
    GEvt_kStrikeLoc_20S = 19,
    GEvt_kStrikeLoc_21S = 20,
    GEvt_kStrikeLoc_22S = 21,
    GEvt_kStrikeLoc_23S = 22,
    GEvt_kStrikeLoc_24S = 23,
    GEvt_kStrikeLoc_25S = 24,
    GEvt_kStrikeLocCnt = 25,
};

// Type and field location of a batted ball (their values are set by batted-ball
// classification); the game only stores them.
using GEvt_tHitType = uint8_t;
using GEvt_tFieldLocation = uint8_t;

// Field locations in scorer's notation (fielding-position digits and letters); the values of
// GEvt_tFieldLocation.
enum : uint8_t
{
    GEvt_FP_NULL = 0,
    GEvt_FP_2 = 1,
    GEvt_FP_2A = 2,
    GEvt_FP_2B = 3,
    GEvt_FP_2C = 4,
    GEvt_FP_2S = 5,
    GEvt_FP_1S = 6,
    GEvt_FP_1SA = 7,
    GEvt_FP_1SB = 8,
    GEvt_FP_1SC = 9,
    GEvt_FP_23 = 10,
    GEvt_FP_5S = 11,
    GEvt_FP_56S = 12,
    GEvt_FP_15 = 13,
    GEvt_FP_1 = 14,
    GEvt_FP_6S = 15,
    GEvt_FP_6M = 16,
    GEvt_FP_13 = 17,
    GEvt_FP_4M = 18,
    GEvt_FP_4S = 19,
    GEvt_FP_34S = 20,
    GEvt_FP_3S = 21,
    GEvt_FP_5 = 22,
    GEvt_FP_56 = 23,
    GEvt_FP_6 = 24,
    GEvt_FP_6MS = 25,
    GEvt_FP_4MS = 26,
    GEvt_FP_4 = 27,
    GEvt_FP_34 = 28,
    GEvt_FP_3 = 29,
    GEvt_FP_5D = 30,
    GEvt_FP_56D = 31,
    GEvt_FP_6D = 32,
    GEvt_FP_6MD = 33,
    GEvt_FP_4MD = 34,
    GEvt_FP_4D = 35,
    GEvt_FP_34D = 36,
    GEvt_FP_3D = 37,
    GEvt_FP_7LS = 38,
    GEvt_FP_7S = 39,
    GEvt_FP_78S = 40,
    GEvt_FP_8SA = 41,
    GEvt_FP_8SB = 42,
    GEvt_FP_89S = 43,
    GEvt_FP_9S = 44,
    GEvt_FP_9LS = 45,
    GEvt_FP_7L = 46,
    GEvt_FP_7 = 47,
    GEvt_FP_78 = 48,
    GEvt_FP_8A = 49,
    GEvt_FP_8B = 50,
    GEvt_FP_89 = 51,
    GEvt_FP_9 = 52,
    GEvt_FP_9L = 53,
    GEvt_FP_7LD = 54,
    GEvt_FP_7D = 55,
    GEvt_FP_78D = 56,
    GEvt_FP_8DA = 57,
    GEvt_FP_8DB = 58,
    GEvt_FP_89D = 59,
    GEvt_FP_9D = 60,
    GEvt_FP_9LD = 61,
    GEvt_FP_78XD = 62,
    GEvt_FP_8XDA = 63,
    GEvt_FP_8XDB = 64,
    GEvt_FP_89XD = 65,
    GEvt_FP_2F = 66,
    GEvt_FP_2FS = 67,
    GEvt_FP_25F = 68,
    GEvt_FP_25FS = 69,
    GEvt_FP_23F = 70,
    GEvt_FP_23FS = 71,
    GEvt_FP_5F = 72,
    GEvt_FP_5FS = 73,
    GEvt_FP_3F = 74,
    GEvt_FP_3FS = 75,
    GEvt_FP_5DF = 76,
    GEvt_FP_5DFS = 77,
    GEvt_FP_3DF = 78,
    GEvt_FP_3DFS = 79,
    GEvt_FP_7LSF = 80,
    GEvt_FP_7LSFS = 81,
    GEvt_FP_9LSF = 82,
    GEvt_FP_9LSFS = 83,
    GEvt_FP_7LF = 84,
    GEvt_FP_7LFS = 85,
    GEvt_FP_9LF = 86,
    GEvt_FP_3LFS = 87,
    GEvt_FP_7LDF = 88,
    GEvt_FP_9LDF = 89,
    GEvt_FP_5FO = 90,
    GEvt_FP_5DFO = 91,
    GEvt_FP_7LSFO = 92,
    GEvt_FP_7LFO = 93,
    GEvt_FP_7LDFO = 94,
    GEvt_FP_3FO = 95,
    GEvt_FP_3DFO = 96,
    GEvt_FP_9LSFO = 97,
    GEvt_FP_9LFO = 98,
    GEvt_FP_9LDFO = 99,
    GEvt_FP_9LH = 100,
    GEvt_FP_9H = 101,
    GEvt_FP_89H = 102,
    GEvt_FP_8H = 103,
    GEvt_FP_78H = 104,
    GEvt_FP_7H = 105,
    GEvt_FP_7LHA = 106,
    GEvt_FP_7LHB = 107,
    GEvt_FP_9LHOA = 108,
    GEvt_FP_9LHOB = 109,
    GEvt_FP_9HO = 110,
    GEvt_FP_89HO = 111,
    GEvt_FP_8HO = 112,
    GEvt_FP_78HO = 113,
    GEvt_FP_7HO = 114,
    GEvt_FP_7LHOA = 115,
    GEvt_FP_7LHOB = 116,
    GEvt_FP_9LHMA = 117,
    GEvt_FP_9LHMB = 118,
    GEvt_FP_9HM = 119,
    GEvt_FP_89HM = 120,
    GEvt_FP_8HM = 121,
    GEvt_FP_78HM = 122,
    GEvt_FP_7HM = 123,
    GEvt_FP_7LHM = 124,
    GEvt_FP_7LHMA = 125,
    GEvt_FP_7LHMB = 126,
    GEvt_FP_NUM_FIELDPOSITIONS = 127,
};

// Hit types; the values of GEvt_tHitType.
enum : uint8_t
{
    GEvt_kHTBunt = 0,
    GEvt_kHTDribbler = 1,
    GEvt_kHTFlare = 2,
    GEvt_kHTFlyball = 3,
    GEvt_kHTPopFly = 4,
    GEvt_kHTGrounder = 5,
    GEvt_kHTLiner = 6,
    GEvt_kHTChopper = 7,
    GEvt_kHTBleeder = 8,
    GEvt_kHTSlice = 9,
    GEvt_kHTTowering = 10,
    GEvt_kHTSmash = 11,
    GEvt_kHTBloop = 12,
};

// How a batted ball came down: p0 of the land event.
enum GEvt_tBallLanding : int
{
    GEvt_kBFair = 0,
    GEvt_kBFoul = 1,
    GEvt_kBHomeRun = 2,
};

// A player's fielding position code as events carry it (low byte of an event integer); also the
// index of a lineup card's entries.
using GEvt_tPlayerID = uint8_t;
constexpr GEvt_tPlayerID GEvt_kNullID = 0;
constexpr GEvt_tPlayerID GEvt_kPitcher = 1;
constexpr GEvt_tPlayerID GEvt_kCatcher = 2;
constexpr GEvt_tPlayerID GEvt_k1Baseman = 3;
constexpr GEvt_tPlayerID GEvt_k2Baseman = 4;
constexpr GEvt_tPlayerID GEvt_k3Baseman = 5;
constexpr GEvt_tPlayerID GEvt_kShortStop = 6;
constexpr GEvt_tPlayerID GEvt_kLeftFielder = 7;
constexpr GEvt_tPlayerID GEvt_kCenterFielder = 8;
constexpr GEvt_tPlayerID GEvt_kRightFielder = 9;
constexpr GEvt_tPlayerID GEvt_kDHitter = 10;

// A player's hand as the hot zones and commentary read it.
enum GEvt_tHandedness : int
{
    GEvt_kRightHanded = 0,
    Getv_kLeftHanded = 1,
};
