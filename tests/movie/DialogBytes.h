/*
 * Builds dialog and ticker files as byte vectors, so a test can write a record as a list of tokens
 * and hand the result to the loader. The token helpers return short byte runs that Dialog joins
 * into a record, Ticker writes its entries directly, and File puts the records behind a header and
 * offset table and appends the names. Name arguments are one-based positions in the list given to
 * File. Nothing is checked, which lets tests build broken records too.
 */
#pragma once
// Hand-made dialog and ticker files for the tests.

#include <cstdint>
#include <string>
#include <vector>

namespace dlg
{

// Low byte first, and only the lowest 16 bits are kept: 300 is stored as 2C 01.
inline void Put16(std::vector<uint8_t>* b, int v)
{
    b->push_back(uint8_t(v));
    b->push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>* b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b->push_back(uint8_t(v >> (8 * i)));
}

// Dialog tokens.
inline std::vector<uint8_t> Cmd(char letter)
{
    return {0x01, uint8_t(letter)};
}
inline std::vector<uint8_t> Font(int iName)
{
    return {0x02, uint8_t(iName), uint8_t(iName >> 8)};
}
inline std::vector<uint8_t> Align(int iName)
{
    return {0x03, uint8_t(iName), uint8_t(iName >> 8)};
}
inline std::vector<uint8_t> Text(const std::string& s)
{
    std::vector<uint8_t> b = {0x04};
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
    return b;
}
// A dialog record: name and type numbers, the tokens and 0x7F.
inline std::vector<uint8_t>
Dialog(int iName, int iType, const std::vector<std::vector<uint8_t>>& tokens, bool bEnd = true)
{
    std::vector<uint8_t> b;
    Put16(&b, iName);
    Put16(&b, iType);
    for (const std::vector<uint8_t>& t : tokens)
        b.insert(b.end(), t.begin(), t.end());
    if (bEnd)
        b.push_back(0x7F);
    return b;
}
// A ticker record: its screen's name number and entries {letter, text}.
inline std::vector<uint8_t> Ticker(int iName,
                                   const std::vector<std::pair<char, std::string>>& entries)
{
    std::vector<uint8_t> b;
    Put16(&b, iName);
    Put16(&b, 0);
    for (const auto& [letter, text] : entries)
    {
        // Unlike in a dialog, no 0x04 stands before the text; it follows the letter and a zero
        // byte.
        b.insert(b.end(), {0x01, uint8_t(letter), 0});
        b.insert(b.end(), text.begin(), text.end());
        b.push_back(0);
    }
    b.push_back(0x7F);
    return b;
}
// A whole file: header, record offsets, the records, then the name list.
inline std::vector<uint8_t> File(const std::vector<std::string>& names,
                                 const std::vector<std::vector<uint8_t>>& records)
{
    std::vector<uint8_t> body;
    std::vector<uint32_t> offsets;
    // Offsets count from the start of the file: 12 header bytes plus 4 per record, so with two
    // records the first lies at 20.
    const uint32_t start = uint32_t(12 + 4 * records.size());
    for (const std::vector<uint8_t>& r : records)
    {
        offsets.push_back(start + uint32_t(body.size()));
        body.insert(body.end(), r.begin(), r.end());
    }
    std::vector<uint8_t> b;
    Put32(&b, 0x474C4444);  // "DDLG"
    Put32(&b, uint32_t(records.size()));
    Put32(&b, start + uint32_t(body.size()));
    for (uint32_t o : offsets)
        Put32(&b, o);
    b.insert(b.end(), body.begin(), body.end());
    for (const std::string& n : names)
    {
        b.insert(b.end(), n.begin(), n.end());
        b.push_back(0);
    }
    // An empty name closes the list.
    b.push_back(0);
    return b;
}

}  // namespace dlg
