#pragma once
// The cut-scene compiler: scene sources (one opcode a line, README.md) become the word streams the
// game runs (0xCDC0DE00 + opcode, integer or 16.16 arguments), and all 487 of them one generated
// C++ source linked into the game. Refusals name the file and line and compile nothing.

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t MKSCENE_OPCODE_BASE = static_cast<int32_t>(0xCDC0DE00u);
constexpr int MKSCENE_SCRIPTS = 487;
constexpr int MKSCENE_CHARACTERS = 19;  // 0..18
constexpr int MKSCENE_ROLES = 13;       // 0..12

// Compiles one source. strFile names it in errors ("file:line: why"). Answers true with the
// stream in *pwords, or false with the reason in *pstrError.
bool MkScene_Compile(const std::string& strSource, const std::string& strFile,
                     std::vector<int32_t>* pwords, std::string* pstrError);

// The stream of a scene not written yet: class 0, a camera on the plate, a 90-frame wait, end.
std::vector<int32_t> MkScene_MinimalStream();

// The catalogue "id name" lines: 487 names in id order, or false with the reason.
bool MkScene_ReadCatalogue(const std::string& strText, std::vector<std::string>* pnames,
                           std::string* pstrError);

// The generated source: one array Cut_as32<name> per scene and the table of streams with their
// lengths (CutScripts.h). streams[i] empty means scene i takes the minimal stream.
std::string MkScene_GenerateSource(const std::vector<std::string>& names,
                                   const std::vector<std::vector<int32_t>>& streams);

// Frames a stream plays: the sum of its waits.
int MkScene_Frames(const std::vector<int32_t>& words);
