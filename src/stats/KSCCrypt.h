#pragma once
// The award codes' cipher: the key exchange's numbers (modular power over GMP), the Blowfish
// block cipher (nettle) with this format's byte order, and the key-exchange and cipher front
// that enciphers a record under the value shared with the award service.

#include <cstdint>

#include <nettle/blowfish.h>

// A number kept as bytes, least significant first (68 bytes as the game stored it).
struct KEY
{
    uint8_t data[63];
    uint8_t size;  // bytes in use
    uint32_t vl;   // unused
};
static_assert(sizeof(KEY) == 68);

// An unsigned number of at most 16 words, least significant first; words at and above n read 0.
struct VLONG_VALUE
{
    uint32_t a[16];
    uint32_t z;      // 1
    uint32_t n;      // words in use; word n - 1 is non-zero, 0 for the value 0
    uint32_t share;  // 0
};

struct VLONG
{
    VLONG_VALUE value;
    int negative;
};

// The value x (one word), positive.
void Vlong_Init(VLONG* v, uint32_t x);
// The number whose bytes (whole words, least significant first) are buffer[0..size); bytes past
// the 64 a number holds are ignored.
void Vlong_SetFromBuffer(VLONG* v, const uint8_t* buffer, int size);
// The number's bytes: its words in memory order, n x 4 of them.
const uint8_t* Vlong_Buffer(const VLONG* v);
int Vlong_BufferSize(const VLONG* v);
// v = x^e mod m for m > 0 (0 when m is 0).
void Vlong_ModExp(VLONG* v, const VLONG* x, const VLONG* e, const VLONG* m);

struct BLOWFISH_CTX
{
    blowfish_ctx ctx;
};

// The published cipher keyed with keyLen (1..56) bytes, first byte most significant.
void Blowfish_Init(BLOWFISH_CTX* ctx, const uint8_t* key, int keyLen);
// One block as its two 32-bit halves, in place.
void Blowfish_Encrypt(const BLOWFISH_CTX* ctx, uint32_t* xl, uint32_t* xr);
void Blowfish_Decrypt(const BLOWFISH_CTX* ctx, uint32_t* xl, uint32_t* xr);

// Stores var least significant byte first at *data, advances *data by 4, answers 4.
int NetUtil_PackU32(uint8_t** data, uint32_t var);

// Copies size bytes (at most 63) into key when data and size are both non-zero.
void Crypt_InitKey(KEY* key, const uint8_t* data, int size);
void Crypt_SetPublicKey(const KEY* key);
void Crypt_SetPrivateKey(const KEY* key);
void Crypt_SetQ(const KEY* key);
// The program's key pair: x = rand() mod (the low byte of q) + 1, public = a^x mod q.
void Crypt_CreateKeyPair(KEY* new_public, KEY* new_private, const KEY* a, const KEY* q);
// Keys the cipher with the value shared with key_remote: key_remote ^ private mod q.
void Crypt_InitBlowfish(const KEY* key_remote);
// Enciphers in_len bytes block by block (the last block padded with rand() & 255) into out,
// which holds in_len rounded up to 8; answers that padded length.
int Crypt_BlowfishEncrypt(const uint8_t* in, int in_len, uint8_t* out);
// Keys the cipher for key and enciphers; with embed_size the 16-bit length goes first. Answers
// the bytes written.
int Crypt_Encrypt(const KEY* key, const uint8_t* in, int in_size, uint8_t* out, int embed_size);
