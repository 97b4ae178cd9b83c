// The program's symbol table and the symbols' printable names.

#include "src/movie/DMVSymbols.h"

#include <array>
#include <cstring>

#define DMV_SYMBOL_ROW(name) {0, #name, dmvsym_##name},
DMV_DmvSymbolTabFrm _aDMVInternalSymbolTable[dmvSymTableLength + 1] = {
    DMV_SYMBOL_LIST(DMV_SYMBOL_ROW){0, nullptr, dmvsym_Null}};
#undef DMV_SYMBOL_ROW

namespace
{

constexpr std::array<const char*, dmvSymTableLength> _aPrefixedNames = {
#define DMV_SYMBOL_NAME(name) "dmvsym_" #name,
    DMV_SYMBOL_LIST(DMV_SYMBOL_NAME)
#undef DMV_SYMBOL_NAME
};

// sizeof counts the terminating zero, so 8 - 1 leaves the 7 characters of the prefix.
constexpr size_t _kPrefix = sizeof("dmvsym_") - 1;

}  // namespace

const char* DMV_SymbolName(dmvSymbolType sym)
{
    // The enumeration is signed, so a negative value must be turned away before the cast to size_t
    // would make it a huge index.
    return sym >= 0 && sym < dmvSymTableLength ? _aPrefixedNames[size_t(sym)] : "dmvsym_?";
}

dmvSymbolType DMV_SymbolFromName(const char* pName)
{
    if (pName == nullptr)
        return dmvsym_Null;
    if (std::strncmp(pName, "dmvsym_", _kPrefix) == 0)
        pName += _kPrefix;
    // The bound stops before the closing row, whose null strName must not reach strcmp.
    for (int i = 0; i < dmvSymTableLength; ++i)
        if (std::strcmp(_aDMVInternalSymbolTable[i].strName, pName) == 0)
            return dmvSymbolType(i);
    return dmvsym_Null;
}
