#pragma once
// INI text files (stadium light parameters, dynamic objects), read-only.
//
// Text: lines end in LF or CR LF; "[name]" starts a section; "key=value" is a pair; ';' and
// '#' start a comment to the end of the line, at the start of a line or after a value. Spaces
// around '=' belong to the key and the value ("x = 5" has the key "x "). Keys and section names
// match case-sensitively and exactly. Pairs before the first section are ignored.
//
// The whole text is read into the active heap and cut in place into zero-terminated pieces;
// all blocks are named "IniFile" and are released with the heap's mark. Main thread only.

#include <cstdint>

struct tINIFileSectionNode
{
    char* sectionName;  // into the text
    uint32_t sectionNameLength;
    int32_t sectionKeyValueStartIndex;  // the section's pairs are start .. end inclusive;
    int32_t sectionKeyValueEndIndex;    // both -1 when it has none
};

struct tINIFileKeyValueNode
{
    char* keyString;  // into the text
    uint32_t keyStringLength;
    char* valueString;  // into the text
    uint32_t valueStringLength;
};

struct tINIFile
{
    char fileName[256];
    uint32_t numSections;  // array sizes after the counting pass; entries used after the parse
    uint32_t numKeyValuePairs;
    tINIFileSectionNode* sections;
    tINIFileKeyValueNode* keyValuePairs;
    uint32_t dataLength;  // bytes of text
    char* data;           // dataLength bytes of text plus one terminator byte; cut by the parse
};

// INIFile_OpenFileFromDIRFile, which reads an archive member, lives beside the archive reader
// (src/core/file/INIFileDir.h).

// Parses size bytes of INI text (for example an archive member read into memory). The text is
// copied; the caller's buffer is not changed. Answers null when size is 0 or the active heap
// cannot hold the file.
[[nodiscard]] tINIFile* INIFile_OpenFileFromBuffer(const char* fileName, const void* text,
                                                   uint32_t size);

// For readers of other sources: a fresh record named after the file (null when the heap cannot
// hold it), and, once its data and dataLength are filled, the counting, allocation and parse of
// it (null when the heap cannot hold the arrays).
[[nodiscard]] tINIFile* INIFile_NewRecord(const char* fileName);
[[nodiscard]] tINIFile* INIFile_Index(tINIFile* file);

// Counting pass over file->data: sets numSections and numKeyValuePairs to bounds for the
// arrays (every '[' and every '=').
void INIFile_UpdateStatisticsUsingBuffer(tINIFile* file);
// Indexing pass: cuts file->data (which must have a writable byte at data[dataLength]) into
// pieces and fills the arrays, never beyond the counts of the counting pass; then sets the
// counts to the entries filled.
void INIFile_ParseINIFile(tINIFile* file);

// Copies the value (or the default when the key is missing) into out, at most outSize - 1
// characters, terminates it and removes trailing spaces (never the first character). Answers
// out. Nothing is written when outSize is 0.
char* INIFile_GetString(const tINIFile* file, const char* section, const char* key,
                        const char* defaultValue, char* out, int outSize);
// The value's decimal conversion as the C library's atoi reads it (leading spaces and a sign,
// stops at the first non-digit, no digits give 0; out-of-range values saturate), or the default
// when the key is missing.
int INIFile_GetInt(const tINIFile* file, const char* section, const char* key, int defaultValue);
// The value as the C library's atof reads it, in single precision, or the default.
float INIFile_GetFloat(const tINIFile* file, const char* section, const char* key,
                       float defaultValue);
// Does nothing: the memory goes with the heap's mark.
void INIFile_CloseFile(tINIFile* file);
