#pragma once
// Seed-corpus writers' one helper: writes FOLDER/corpus_<target>/<name>. The writers are run by
// the build (game_fuzz_seeds), so a seed that cannot be written fails the build.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace seeds
{

inline bool Write(const std::string& sFolder, const char* pszTarget, const char* pszName,
                  const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path dir =
        std::filesystem::path(sFolder) / ("corpus_" + std::string(pszTarget));
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(dir / pszName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
        std::fprintf(stderr, "seeds: cannot write %s\n", (dir / pszName).c_str());
        return false;
    }
    return true;
}

inline bool Write(const std::string& sFolder, const char* pszTarget, const char* pszName,
                  const std::string& text)
{
    return Write(sFolder, pszTarget, pszName, std::vector<uint8_t>(text.begin(), text.end()));
}

// Reads a host file (a source-tree example) into bytes; empty when missing.
inline std::vector<uint8_t> ReadFile(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace seeds
