#pragma once
// The movie file: its chain of named blocks, the main block's tables, markers and names, and
// the mapping of the movie's names onto the program's symbols. A loaded file is read in place
// and never written: the main block's table fields stay file offsets, checked once when the
// movie is opened and added to the buffer's address on access.

#include <cstddef>
#include <cstdint>

#include "src/movie/DMVSymbols.h"

// A movie holds at most this many names (name number 0 stands for no name).
constexpr int DMV_kMaxMovieNames = 2047;

// [u32 blockSize][char blockName[32]][data]; blockSize counts the header.
struct DMV_MovieBlockHeader
{
    uint32_t blockSize;
    char blockName[32];
};
static_assert(sizeof(DMV_MovieBlockHeader) == 36);

// Field offsets of the main block: eight u32 file offsets.
enum DMV_eMovieTable : int
{
    DMV_TABLE_markerTable = 0,
    DMV_TABLE_movieRLE,
    DMV_TABLE_RLEAddressTable,
    DMV_TABLE_textureIndex,
    DMV_TABLE_fontTable,
    DMV_TABLE_symbolTable,
    DMV_TABLE_symbolKeyTable,
    DMV_TABLE_stringTable,
    DMV_TABLE_Count
};

// A marker record (6 bytes): a timeline's frame label.
struct markerTableRecord
{
    int16_t frameNumber;  // 1-based
    int16_t name;         // the movie's name number, 1-based; 0 ends the table
    int16_t iScoreTag;    // character id of the timeline; 0 the main one
};

// A name's key row (8 bytes); key 0 ends the table.
struct symbolKeyDataRecord
{
    uint32_t key;
    uint32_t offset;  // of the name from the start of the symbol table
};

// A texture slot of "TEXTURE RECORDS" (20 bytes).
struct DMV_DCTextureRecord
{
    int16_t iMaterialSet;
    int16_t textureID;
    float uLoc, vLoc;    // top-left texture coordinate
    float uSize, vSize;  // extent in texture coordinates
};
static_assert(sizeof(DMV_DCTextureRecord) == 20);

// An opened movie file. Filled by DMV_OpenMovieFile; valid while its buffer is. The symbol
// map is filled by DMV_ResolveSymbols at each movie start.
struct DMV_tMovieFile
{
    const uint8_t* pBuffer;              // the loaded file
    uint32_t uiSize;                     // its bytes
    uint32_t uiMain;                     // offset of the main block's data
    uint32_t auiTable[DMV_TABLE_Count];  // the main block's fields: offsets inside the file
    int scoreCount;                      // characters, the main timeline (id 0) included
    int markerCount;                     // markers, from record 1
    int iNameCount;                      // names read (at most DMV_kMaxMovieNames)
    int iExternalSymbolCount;
    uint16_t aSymbolMap[DMV_kMaxMovieNames + 1];     // name number -> symbol; entry 0 is 0
    uint32_t auiNameOffset[DMV_kMaxMovieNames + 1];  // name number -> offset in the name table
};

// The symbol key of a name (length, byte sum and first two characters packed in 32 bits).
uint32_t DMV_SymbolKey(const char* pName);

// The data of the first block named pName in the chain of the uiSize bytes at pBuffer, or null
// (also when the chain ends first: a size of 0, under 36 or past the buffer). pBlockBytes, when
// not null, gets the data's length.
const uint8_t* DMV_FindMovieBlock(const char* pName, const uint8_t* pBuffer, size_t uiSize,
                                  uint32_t* pBlockBytes = nullptr);
// The number of names in "TEXTURE NAMES" (0 when the block is missing) and, when asked, the
// first. Names cut by the block's end are not counted.
int DMV_GetTextureNames(const uint8_t* pBuffer, size_t uiSize, const char** pNameList);
// The n-th name (0-based) of "TEXTURE NAMES", or null.
const char* DMV_GetTextureName(const uint8_t* pBuffer, size_t uiSize, int n);
// Adds uiBase to uiCount consecutive entries; with a count of 0, to the first and to every one
// after it up to the first 0 entry. Never touches an entry at or past pEnd. Answers the number
// changed.
int DMV_ResolveAddresses(uint32_t* pOffsetList, uint32_t uiBase, int uiCount, const uint32_t* pEnd);

// Opens the movie named pName in a loaded file: finds its main block, checks that every table
// field and character entry lies inside the file and counts characters and markers. Answers 1,
// or 0 with a line for a file that is not a movie of that name (pMovie is then emptied). The
// buffer is left as it was, so a file may be opened any number of times.
int DMV_OpenMovieFile(DMV_tMovieFile* pMovie, const char* pName, const uint8_t* pBuffer,
                      size_t uiSize);

// The movie the null-movie forms of the operations below mean (null: none).
void DMV_SetCurrentMovieFile(DMV_tMovieFile* pMovie);
DMV_tMovieFile* DMV_GetCurrentMovieFile();

// A table's first byte in the buffer (null for no movie).
const uint8_t* DMV_TableAddress(const DMV_tMovieFile* pMovie, DMV_eMovieTable table);
// The record defining character iTagID, null when the id is not in the table.
const uint8_t* DMV_GetRLEFromTagID(DMV_tMovieFile* pMovie, int iTagID);
// Marker record i (1..markerCount), or false.
bool DMV_GetMarker(const DMV_tMovieFile* pMovie, int i, markerTableRecord* pRecord);
// The frame of the first marker whose name resolves to nameValue on timeline iScoreTag; 0 when
// none.
int DMV_MarkerToFrame(DMV_tMovieFile* pMovie, int nameValue, int iScoreTag);
// The symbol of the first marker on that frame of that timeline, or 0.
int DMV_FrameLabel(DMV_tMovieFile* pMovie, int frame, int iScoreTag);

// The movie's name number i (1..iNameCount), or null.
const char* DMV_MovieName(const DMV_tMovieFile* pMovie, int i);
// Maps the movie's names onto symbols: a name the program knows gets its value, any other the
// next value from dmvSymTableLength in name order. Names past DMV_kMaxMovieNames get 0, with a
// line.
void DMV_ResolveSymbols(DMV_tMovieFile* pMovie);
// The symbol of the movie's name number iSymbInx, 0 outside the names.
int DMV_IDToSymValue(DMV_tMovieFile* pMovie, int iSymbInx);
// A name's symbol in the program's own table only; 0 (dmvsym_Null) when it lacks the name.
int DMV_ResolveSymbol2(const char* pText);
// A name of the current movie first, then one the program knows; 0 when neither has it.
int DMV_StringToSymbol(const char* pText);
