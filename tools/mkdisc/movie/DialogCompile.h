#pragma once
// The dialog compiler of the sample disc: the dialog sources (tools/mkdisc/movies/dialogs/*.dlg,
// syntax in tools/mkdisc/movies/README.md) to the two files of DMVBIN\DIALOGS.DIR, "dialogs.bin"
// and "tickers.bin", in the layout src/movie/DialogFile.h reads. Sources are read in name order,
// so the same sources always give the same bytes.

#include <cstdint>
#include <string>
#include <vector>

struct MkDialog_tResult
{
    std::vector<uint8_t> dialogs;  // "dialogs.bin"; both empty on failure
    std::vector<uint8_t> tickers;  // "tickers.bin"
    std::string sError;            // "file:line: what" on failure
};

// Compiles sources given as {file name, text} pairs, in the order given.
MkDialog_tResult MkDialog_Compile(const std::vector<std::pair<std::string, std::string>>& sources);
// Compiles every *.dlg of a folder, in name order.
MkDialog_tResult MkDialog_CompileFolder(const std::string& sFolder);
// The sample disc's dialog sources: tools/mkdisc/movies/dialogs of this checkout.
std::string MkDialog_SampleFolder();
