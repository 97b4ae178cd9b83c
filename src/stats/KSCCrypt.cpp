/*
 * Enciphers short records with Blowfish under a key agreed by modular exponentiation. Numbers
 * change between two forms: KEY, bytes with a size, and VLONG, 32-bit words with a count, on which
 * GMP does the arithmetic while nettle supplies the block cipher. The private key and Q must be
 * set before Crypt_Encrypt, which raises the remote public key to the private one modulo Q, keys
 * the cipher with the result and then writes the blocks. Keys and cipher live in one shared state,
 * so each encryption replaces the cipher key of the one before.
 */
#include "src/stats/KSCCrypt.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <gmp.h>

#include "platform/kernel/LittleEndian.h"
#include "src/core/main/Rand.h"

// The bytes of a number are its words in memory order, least significant first.
static_assert(std::endian::native == std::endian::little);

namespace
{
// Cipher front state: the keys last set and the cipher keyed by Crypt_InitBlowfish.
struct _tCrypt
{
    // Replaced by each Crypt_InitBlowfish; the vl_ members are the number forms of the keys,
    // refreshed by the same setters.
    BLOWFISH_CTX ctx;
    KEY key_public, key_private, key_q;
    VLONG vl_public, vl_private, vl_q;
};
_tCrypt _crypt;

// Drops zero words at the top, so that zero has a count of 0. Vlong_ModExp relies on this to
// recognise a zero modulus.
void _Normalise(VLONG_VALUE* vv)
{
    while (vv->n > 0 && vv->a[vv->n - 1] == 0)
    {
        --vv->n;
    }
}

void _ToMpz(mpz_t z, const VLONG* v)
{
    // The first -1 means least significant word first; the zeros mean native byte order and no
    // unused bits.
    mpz_import(z, v->value.n, -1, sizeof(uint32_t), 0, 0, v->value.a);
}

void _FromKey(VLONG* v, const KEY* key)
{
    Vlong_SetFromBuffer(v, key->data, key->size);
}

// nettle reads and writes each half most significant byte first.
void _StoreBE(uint8_t* p, uint32_t x)
{
    p[0] = uint8_t(x >> 24);
    p[1] = uint8_t(x >> 16);
    p[2] = uint8_t(x >> 8);
    p[3] = uint8_t(x);
}
uint32_t _LoadBE(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
}  // namespace

void Vlong_Init(VLONG* v, uint32_t x)
{
    *v = VLONG{};
    v->value.z = 1;
    v->value.a[0] = x;
    v->value.n = x != 0 ? 1 : 0;
}

// Input too long for the number is cut. Five bytes give (5 + 3) / 4 = 2 words, and the rest of the
// second is 0 because Vlong_Init cleared it.
void Vlong_SetFromBuffer(VLONG* v, const uint8_t* buffer, int size)
{
    Vlong_Init(v, 0);
    size = std::clamp(size, 0, int(sizeof(v->value.a)));
    std::memcpy(v->value.a, buffer, size_t(size));
    v->value.n = uint32_t(size + 3) / 4;
    _Normalise(&v->value);
}

const uint8_t* Vlong_Buffer(const VLONG* v)
{
    return reinterpret_cast<const uint8_t*>(v->value.a);
}

// Counts whole words, so the value 5 has 4 bytes. The high zero bytes thus become part of a cipher
// key made from it.
int Vlong_BufferSize(const VLONG* v)
{
    return int(v->value.n * 4);
}

void Vlong_ModExp(VLONG* v, const VLONG* x, const VLONG* e, const VLONG* m)
{
    // GMP would stop the program with a division by zero here; the answer is 0 instead.
    if (m->value.n == 0)
    {
        Vlong_Init(v, 0);
        return;
    }
    mpz_t zx, ze, zm, zr;
    mpz_inits(zx, ze, zm, zr, nullptr);
    _ToMpz(zx, x);
    _ToMpz(ze, e);
    _ToMpz(zm, m);
    mpz_powm(zr, zx, ze, zm);
    Vlong_Init(v, 0);  // v may be one of the operands
    // The result is below m, so it has no more words than m.
    size_t count = 0;
    // A result of 0 exports no words and leaves count at 0, which is the form of zero used here.
    mpz_export(v->value.a, &count, -1, sizeof(uint32_t), 0, 0, zr);
    v->value.n = uint32_t(count);
    _Normalise(&v->value);
    mpz_clears(zx, ze, zm, zr, nullptr);
}

// A shared value of 0 has no bytes, so the lower limit of 1 makes the key one byte of the zeroed
// array.
void Blowfish_Init(BLOWFISH_CTX* ctx, const uint8_t* key, int keyLen)
{
    // The weak-key answer is not used: the codes' scheme has no rule for it.
    (void)blowfish_set_key(&ctx->ctx, size_t(std::clamp(keyLen, 1, BLOWFISH_MAX_KEY_SIZE)), key);
}

// The halves pass through a byte block in the cipher's order: 0x01020304 goes in as 1, 2, 3, 4.
// Both are replaced by the result.
void Blowfish_Encrypt(const BLOWFISH_CTX* ctx, uint32_t* xl, uint32_t* xr)
{
    uint8_t b[8];
    _StoreBE(b, *xl);
    _StoreBE(b + 4, *xr);
    blowfish_encrypt(&ctx->ctx, sizeof(b), b, b);
    *xl = _LoadBE(b);
    *xr = _LoadBE(b + 4);
}

void Blowfish_Decrypt(const BLOWFISH_CTX* ctx, uint32_t* xl, uint32_t* xr)
{
    uint8_t b[8];
    _StoreBE(b, *xl);
    _StoreBE(b + 4, *xr);
    blowfish_decrypt(&ctx->ctx, sizeof(b), b, b);
    *xl = _LoadBE(b);
    *xr = _LoadBE(b + 4);
}

// Moves the caller's pointer on, so successive calls write one word after another.
int NetUtil_PackU32(uint8_t** data, uint32_t var)
{
    Le_Write32(*data, var);
    *data += 4;
    return 4;
}

// Empty input leaves the key as it was, size included, so a caller wanting a clean key must zero
// it first.
void Crypt_InitKey(KEY* key, const uint8_t* data, int size)
{
    if (data != nullptr && size != 0)
    {
        size = std::clamp(size, 0, int(sizeof(key->data)));
        std::memcpy(key->data, data, size_t(size));
        key->size = uint8_t(size);
    }
}

void Crypt_SetPublicKey(const KEY* key)
{
    _crypt.key_public = *key;
    _FromKey(&_crypt.vl_public, key);
}

void Crypt_SetPrivateKey(const KEY* key)
{
    _crypt.key_private = *key;
    _FromKey(&_crypt.vl_private, key);
}

void Crypt_SetQ(const KEY* key)
{
    _crypt.key_q = *key;
    _FromKey(&_crypt.vl_q, key);
}

void Crypt_CreateKeyPair(KEY* new_public, KEY* new_private, const KEY* a, const KEY* q)
{
    // A modulus whose low byte is 0 would divide by zero; the scheme's Q has a non-zero one.
    const int iRange = q->size > 0 && q->data[0] != 0 ? q->data[0] : 1;
    VLONG x, va, vq, pub;
    // Adding 1 keeps the exponent from being 0. With a low byte of 23 it lies between 1 and 23.
    Vlong_Init(&x, uint32_t(Rand_rand() % iRange + 1));
    _FromKey(&va, a);
    _FromKey(&vq, q);
    Vlong_ModExp(&pub, &va, &x, &vq);
    *new_private = KEY{};
    *new_public = KEY{};
    Crypt_InitKey(new_private, Vlong_Buffer(&x), Vlong_BufferSize(&x));
    Crypt_InitKey(new_public, Vlong_Buffer(&pub), Vlong_BufferSize(&pub));
}

// The other side reaches the same number from its own private key and our public one. The private
// key and Q must already be set.
void Crypt_InitBlowfish(const KEY* key_remote)
{
    VLONG remote, shared;
    _FromKey(&remote, key_remote);
    Vlong_ModExp(&shared, &remote, &_crypt.vl_private, &_crypt.vl_q);
    Blowfish_Init(&_crypt.ctx, Vlong_Buffer(&shared), Vlong_BufferSize(&shared));
}

// Rounds the length up to whole blocks and fills the gap with random bytes: 11 bytes become 16,
// the last 5 random. Zero or negative lengths write nothing.
int Crypt_BlowfishEncrypt(const uint8_t* in, int in_len, uint8_t* out)
{
    const int padded = (std::max(in_len, 0) + 7) & ~7;
    for (int i = 0; i < padded; i += 8)
    {
        uint8_t block[8];
        for (int j = 0; j < 8; ++j)
        {
            block[j] = i + j < in_len ? in[i + j] : uint8_t(Rand_rand() & 255);
        }
        // Reading low byte first while Blowfish_Encrypt stores high byte first reverses each half:
        // bytes 1, 2, 3, 4 reach the cipher as 4, 3, 2, 1. Deciphering has to mirror this.
        uint32_t xl = Le_Read32(block), xr = Le_Read32(block + 4);
        Blowfish_Encrypt(&_crypt.ctx, &xl, &xr);
        NetUtil_PackU32(&out, xl);
        NetUtil_PackU32(&out, xr);
    }
    return padded;
}

int Crypt_Encrypt(const KEY* key, const uint8_t* in, int in_size, uint8_t* out, int embed_size)
{
    Crypt_InitBlowfish(key);
    int n = 0;
    if (embed_size)
    {
        // The true length goes in front unenciphered, low byte first, so that the padding can be
        // removed later. For 24 bytes it is 24, 0, and the answer is 2 + 24 = 26.
        out[n++] = uint8_t(in_size);
        out[n++] = uint8_t(in_size >> 8);
    }
    return n + Crypt_BlowfishEncrypt(in, in_size, out + n);
}
