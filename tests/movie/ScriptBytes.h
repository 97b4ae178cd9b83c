#pragma once
// Action records for the script tests: pushes, calls, declarations and jumps as bytes.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/movie/MovieBytes.h"

// One Push value.
struct ScriptValue
{
    uint8_t type;
    std::vector<uint8_t> data;
};

inline ScriptValue SvStr(const std::string& s)
{
    std::vector<uint8_t> d(s.begin(), s.end());
    d.push_back(0);
    return {0, d};
}
inline ScriptValue SvInt(int32_t i)
{
    std::vector<uint8_t> d;
    MoviePut32(&d, uint32_t(i));
    return {7, d};
}
// High 32-bit half first, each half little-endian.
inline ScriptValue SvDouble(double x)
{
    uint64_t u;
    std::memcpy(&u, &x, 8);
    std::vector<uint8_t> d;
    MoviePut32(&d, uint32_t(u >> 32));
    MoviePut32(&d, uint32_t(u));
    return {6, d};
}
inline ScriptValue SvPool(uint8_t i)
{
    return {8, {i}};
}

// An action with a length field (codes 0x80 and above).
inline std::vector<uint8_t> ScAction(uint8_t code, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> r = {code};
    MoviePut16(&r, uint32_t(payload.size()));
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}
inline std::vector<uint8_t> ScPush(const std::vector<ScriptValue>& values)
{
    std::vector<uint8_t> p;
    for (const ScriptValue& v : values)
    {
        p.push_back(v.type);
        p.insert(p.end(), v.data.begin(), v.data.end());
    }
    return ScAction(0x96, p);
}
inline std::vector<uint8_t> ScPool(const std::vector<std::string>& strings)
{
    std::vector<uint8_t> p;
    MoviePut16(&p, uint32_t(strings.size()));
    for (const std::string& s : strings)
    {
        p.insert(p.end(), s.begin(), s.end());
        p.push_back(0);
    }
    return ScAction(0x88, p);
}
// DefineFunction with named parameters and a body of uiBody bytes (which follow the action).
inline std::vector<uint8_t> ScDeclare(const std::string& sName,
                                      const std::vector<std::string>& params, uint16_t uiBody = 0)
{
    std::vector<uint8_t> p(sName.begin(), sName.end());
    p.push_back(0);
    MoviePut16(&p, uint32_t(params.size()));
    for (const std::string& s : params)
    {
        p.insert(p.end(), s.begin(), s.end());
        p.push_back(0);
    }
    MoviePut16(&p, uiBody);
    return ScAction(0x9B, p);
}
// A call with arguments pushed last-first, so the first given is the first parameter.
inline std::vector<uint8_t> ScCall(const std::string& sName, const std::vector<ScriptValue>& args)
{
    std::vector<ScriptValue> v(args.rbegin(), args.rend());
    v.push_back(SvInt(int32_t(args.size())));
    v.push_back(SvStr(sName));
    std::vector<uint8_t> r = ScPush(v);
    r.push_back(0x3D);
    return r;
}
inline std::vector<uint8_t> ScGotoFrame(int frame)
{
    std::vector<uint8_t> p;
    MoviePut16(&p, uint32_t(frame));
    return ScAction(0x81, p);
}
// GotoFrame2 of the popped frame: play bit, and a bias when iBias >= 0.
inline std::vector<uint8_t> ScGotoFrame2(bool bPlay, int iBias = -1)
{
    std::vector<uint8_t> p = {uint8_t((bPlay ? 1 : 0) | (iBias >= 0 ? 2 : 0))};
    if (iBias >= 0)
        MoviePut16(&p, uint32_t(iBias));
    return ScAction(0x9F, p);
}
// A DoAction record of the actions and the closing 0.
inline std::vector<uint8_t> MvDoAction(const std::vector<uint8_t>& actions)
{
    std::vector<uint8_t> r = {12};
    MoviePut16(&r, uint32_t(actions.size() + 1));
    r.insert(r.end(), actions.begin(), actions.end());
    r.push_back(0);
    return r;
}
