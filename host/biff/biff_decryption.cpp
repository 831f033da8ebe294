#include "host/biff/biff_decryption.h"

#include <nettle/arcfour.h>
#include <nettle/md5.h>
#include <nettle/memops.h>
#include <nettle/sha1.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "host/password_search.h"
#include "host/workbook.h"

namespace gridwright::host::biff {
namespace {

// A block number as the key derivations hash it: four bytes, little-endian.
std::array<std::uint8_t, 4> BlockBytes(std::uint32_t block) {
  return {static_cast<std::uint8_t>(block), static_cast<std::uint8_t>(block >> 8), static_cast<std::uint8_t>(block >> 16),
          static_cast<std::uint8_t>(block >> 24)};
}

constexpr std::size_t kBlockSize = 1024;

[[noreturn]] void Fail(ReadErrorKind kind, const std::string& message) { throw WorkbookReadError(kind, message); }

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | (static_cast<std::uint32_t>(U16(p + 2)) << 16); }

using SecretBytes = Utf16Password;

// One encryption method, once its password is known.
class Cipher {
 public:
  virtual ~Cipher() = default;
  // Checks a password against the file's verifier and takes it on when it fits.
  virtual bool TryPassword(const SecretBytes& password) = 0;
  // Applies the key stream to the `size` bytes at stream position `position` (decrypting
  // them, or only passing over them when `decrypt` is false) inside a record of `recordSize`.
  virtual void Apply(std::uint8_t* stream, std::size_t position, std::size_t size, std::size_t recordSize,
                     bool decrypt) = 0;
  // A copy with the same key, for decrypting another part of the stream at the same time
  // (nothing when the method is too cheap for that to pay).
  virtual std::unique_ptr<Cipher> Clone() const { return nullptr; }
};

// --- XOR obfuscation (method 1)

constexpr std::array<std::uint8_t, 15> kPad{0xBB, 0xFF, 0xFF, 0xBA, 0xFF, 0xFF, 0xB9, 0x80,
                                            0x00, 0xBE, 0x0F, 0x00, 0xBF, 0x0F, 0x00};
constexpr std::array<std::uint16_t, 15> kInitialCode{0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E,
                                                     0x1872, 0xE139, 0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};
constexpr std::array<std::uint16_t, 105> kXorMatrix{
    0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09, 0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF, 0x2BBF,
    0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0, 0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750, 0x6EA0, 0xDD40,
    0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5, 0x6F45, 0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A,
    0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9, 0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0,
    0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC, 0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10,
    0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168, 0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C,
    0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD, 0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC,
    0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4};

std::uint8_t RotateRight(std::uint8_t value, int bits) {
  return static_cast<std::uint8_t>((value >> bits) | (value << (8 - bits)));
}

class XorObfuscation final : public Cipher {
 public:
  XorObfuscation(std::uint16_t key, std::uint16_t verifier) : key_(key), verifier_(verifier) {}
  ~XorObfuscation() override { WipeSecret(array_.data(), array_.size()); }

  bool TryPassword(const SecretBytes& password) override {
    // One byte per character, as Excel kept them: the low byte, or the high one when it is 0.
    std::array<std::uint8_t, 15> bytes{};
    const std::vector<std::uint8_t>& utf16 = password.bytes();
    const std::size_t length = std::min<std::size_t>(utf16.size() / 2, 15);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = utf16[2 * i] != 0 ? utf16[2 * i] : utf16[2 * i + 1];
    const bool fits = length > 0 && Key(bytes.data(), length) == key_ && Verifier(bytes.data(), length) == verifier_;
    if (fits) MakeArray(bytes.data(), length);
    WipeSecret(bytes.data(), bytes.size());
    return fits;
  }

  void Apply(std::uint8_t* stream, std::size_t position, std::size_t size, std::size_t recordSize, bool decrypt) override {
    if (!decrypt) return;
    for (std::size_t i = 0; i < size; ++i) {
      std::uint8_t& byte = stream[position + i];
      byte = RotateRight(static_cast<std::uint8_t>(byte ^ array_[(position + i + recordSize) % 16]), 5);
    }
  }

 private:
  static std::uint16_t Key(const std::uint8_t* password, std::size_t length) {
    std::uint16_t key = kInitialCode[length - 1];
    std::size_t element = kXorMatrix.size() - 1;
    for (std::size_t i = length; i-- > 0;) {
      std::uint8_t c = password[i];
      for (int bit = 0; bit < 7; ++bit, --element) {
        if ((c & 0x40) != 0) key ^= kXorMatrix[element];
        c = static_cast<std::uint8_t>(c << 1);
      }
    }
    return key;
  }

  static std::uint16_t Verifier(const std::uint8_t* password, std::size_t length) {
    std::uint16_t verifier = 0;
    const auto step = [&verifier](std::uint8_t byte) {
      const std::uint16_t carry = (verifier & 0x4000) != 0 ? 1 : 0;
      verifier = static_cast<std::uint16_t>((((verifier << 1) & 0x7FFF) | carry) ^ byte);
    };
    for (std::size_t i = length; i-- > 0;) step(password[i]);
    step(static_cast<std::uint8_t>(length));
    return static_cast<std::uint16_t>(verifier ^ 0xCE4B);
  }

  void MakeArray(const std::uint8_t* password, std::size_t length) {
    const auto high = static_cast<std::uint8_t>(key_ >> 8);
    const auto low = static_cast<std::uint8_t>(key_ & 0xFF);
    const auto xorRor = [](std::uint8_t a, std::uint8_t b) { return RotateRight(static_cast<std::uint8_t>(a ^ b), 1); };
    std::size_t index = length;
    if (length % 2 == 1) {
      array_[index] = xorRor(kPad[0], high);
      --index;
      array_[index] = xorRor(password[length - 1], low);
    }
    while (index > 0) {
      --index;
      array_[index] = xorRor(password[index], high);
      --index;
      array_[index] = xorRor(password[index], low);
    }
    // The rest of the array from the pad, two bytes at a time.
    int at = 15;
    for (int pad = 15 - static_cast<int>(length); pad > 0; pad -= 2, at -= 2) {
      array_[static_cast<std::size_t>(at)] = xorRor(kPad[static_cast<std::size_t>(pad)], high);
      array_[static_cast<std::size_t>(at - 1)] = xorRor(kPad[static_cast<std::size_t>(pad - 1)], low);
    }
  }

  std::uint16_t key_;
  std::uint16_t verifier_;
  std::array<std::uint8_t, 16> array_{};
};

// --- RC4, with a new key for every block of 1,024 bytes

class Rc4Blocks : public Cipher {
 public:
  ~Rc4Blocks() override {
    WipeSecret(keystream_.data(), keystream_.size());
    WipeSecret(base_.data(), base_.size());
  }

  // Each block's key stream is made once, whole; what stays in the clear just leaves its part
  // of it unused.
  void Apply(std::uint8_t* stream, std::size_t position, std::size_t size, std::size_t, bool decrypt) override {
    if (!decrypt) return;
    while (size > 0) {
      const std::size_t block = position / kBlockSize;
      if (block != block_) MakeKeystream(block);
      const std::size_t offset = position % kBlockSize;
      const std::size_t here = std::min(size, kBlockSize - offset);
      std::uint8_t* data = stream + position;
      const std::uint8_t* key = keystream_.data() + offset;
      for (std::size_t i = 0; i < here; ++i) data[i] ^= key[i];
      position += here;
      size -= here;
    }
  }

 protected:
  // The RC4 key of a block, from the key material the password gave.
  virtual void BlockKey(std::uint32_t block, std::uint8_t* key, std::size_t& keySize) const = 0;

  // Decrypts the verifier and its hash with block 0's key; the password fits when the hash
  // of the one is the other.
  template <typename HashContext, std::size_t kDigest>
  bool VerifierFits(const std::uint8_t* encryptedVerifier, const std::uint8_t* encryptedHash,
                    void (*init)(HashContext*), void (*update)(HashContext*, std::size_t, const std::uint8_t*),
                    void (*digest)(HashContext*, std::size_t, std::uint8_t*)) {
    MakeKeystream(0);
    std::uint8_t verifier[16];
    std::uint8_t hash[kDigest];
    std::uint8_t expected[kDigest];
    for (std::size_t i = 0; i < sizeof verifier; ++i) verifier[i] = encryptedVerifier[i] ^ keystream_[i];
    for (std::size_t i = 0; i < sizeof hash; ++i) hash[i] = encryptedHash[i] ^ keystream_[sizeof verifier + i];
    HashContext context;
    init(&context);
    update(&context, sizeof verifier, verifier);
    digest(&context, sizeof expected, expected);
    const bool fits = memeql_sec(hash, expected, sizeof hash) != 0;
    WipeSecret(verifier, sizeof verifier);
    WipeSecret(&context, sizeof context);
    block_ = kNoBlock;
    return fits;
  }

  std::array<std::uint8_t, 20> base_{};  // the password's hash the block keys come from

 private:
  static constexpr std::size_t kNoBlock = static_cast<std::size_t>(-1);

  void MakeKeystream(std::size_t block) {
    std::uint8_t key[20];
    std::size_t keySize = 16;
    BlockKey(static_cast<std::uint32_t>(block), key, keySize);
    arcfour_ctx rc4;
    arcfour_set_key(&rc4, keySize, key);
    static const std::array<std::uint8_t, kBlockSize> kZeros{};
    arcfour_crypt(&rc4, keystream_.size(), keystream_.data(), kZeros.data());
    WipeSecret(key, sizeof key);
    WipeSecret(&rc4, sizeof rc4);
    block_ = block;
  }

  std::array<std::uint8_t, kBlockSize> keystream_{};
  std::size_t block_ = kNoBlock;
};

// RC4 with MD5 (Excel 97-2000, "Office 97/2000 compatible").
class Rc4Md5 final : public Rc4Blocks {
 public:
  explicit Rc4Md5(const std::uint8_t* info) { std::memcpy(info_.data(), info, info_.size()); }
  std::unique_ptr<Cipher> Clone() const override { return std::make_unique<Rc4Md5>(*this); }

  bool TryPassword(const SecretBytes& password) override {
    const std::vector<std::uint8_t>& utf16 = password.bytes();
    md5_ctx md5;
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_init(&md5);
    md5_update(&md5, utf16.size(), utf16.data());
    md5_digest(&md5, sizeof digest, digest);
    md5_init(&md5);
    for (int i = 0; i < 16; ++i) {
      md5_update(&md5, 5, digest);
      md5_update(&md5, 16, info_.data());  // the salt
    }
    md5_digest(&md5, sizeof digest, digest);
    std::memcpy(base_.data(), digest, 5);
    WipeSecret(digest, sizeof digest);
    return VerifierFits<md5_ctx, MD5_DIGEST_SIZE>(info_.data() + 16, info_.data() + 32, md5_init, md5_update,
                                                  md5_digest);
  }

 private:
  void BlockKey(std::uint32_t block, std::uint8_t* key, std::size_t& keySize) const override {
    md5_ctx md5;
    md5_init(&md5);
    md5_update(&md5, 5, base_.data());
    md5_update(&md5, 4, BlockBytes(block).data());
    md5_digest(&md5, MD5_DIGEST_SIZE, key);
    keySize = 16;
  }

  std::array<std::uint8_t, 48> info_{};  // salt, encrypted verifier, encrypted verifier hash
};

// RC4 with the CryptoAPI's SHA-1 key derivation (Excel 2002-2003).
class Rc4CryptoApi final : public Rc4Blocks {
 public:
  Rc4CryptoApi(const std::uint8_t* salt, const std::uint8_t* verifier, const std::uint8_t* verifierHash,
               std::uint32_t keyBits)
      : keyBytes_(keyBits == 0 ? 5 : std::min<std::size_t>(keyBits / 8, 16)) {
    std::memcpy(salt_.data(), salt, 16);
    std::memcpy(verifier_.data(), verifier, 16);
    std::memcpy(verifierHash_.data(), verifierHash, 20);
  }
  std::unique_ptr<Cipher> Clone() const override { return std::make_unique<Rc4CryptoApi>(*this); }

  bool TryPassword(const SecretBytes& password) override {
    const std::vector<std::uint8_t>& utf16 = password.bytes();
    sha1_ctx sha;
    sha1_init(&sha);
    sha1_update(&sha, salt_.size(), salt_.data());
    sha1_update(&sha, utf16.size(), utf16.data());
    sha1_digest(&sha, SHA1_DIGEST_SIZE, base_.data());
    return VerifierFits<sha1_ctx, SHA1_DIGEST_SIZE>(verifier_.data(), verifierHash_.data(), sha1_init, sha1_update,
                                                    sha1_digest);
  }

 private:
  void BlockKey(std::uint32_t block, std::uint8_t* key, std::size_t& keySize) const override {
    sha1_ctx sha;
    sha1_init(&sha);
    sha1_update(&sha, SHA1_DIGEST_SIZE, base_.data());
    sha1_update(&sha, 4, BlockBytes(block).data());
    sha1_digest(&sha, SHA1_DIGEST_SIZE, key);
    // A 40-bit key is used as 16 bytes, the last 11 of them zero.
    if (keyBytes_ == 5) std::memset(key + 5, 0, 11);
    keySize = keyBytes_ == 5 ? 16 : keyBytes_;
  }

  std::size_t keyBytes_;
  std::array<std::uint8_t, 16> salt_{};
  std::array<std::uint8_t, 16> verifier_{};
  std::array<std::uint8_t, 20> verifierHash_{};
};

[[noreturn]] void FailShort() { Fail(ReadErrorKind::Corrupt, "the workbook is corrupt: its FILEPASS record is cut short"); }

std::unique_ptr<Cipher> CipherOf(const std::uint8_t* data, std::size_t size, BiffVersion version) {
  if (version < BiffVersion::Biff8) {
    // Excel 5/95 knew only the XOR obfuscation, without a method number.
    if (size < 4) FailShort();
    return std::make_unique<XorObfuscation>(U16(data), U16(data + 2));
  }
  if (size < 2) FailShort();
  const std::uint16_t method = U16(data);
  if (method == 0) {
    if (size < 6) FailShort();
    return std::make_unique<XorObfuscation>(U16(data + 2), U16(data + 4));
  }
  if (method != 1 || size < 6)
    Fail(ReadErrorKind::Encrypted, "the workbook is encrypted with a method this reader does not know");
  const std::uint16_t major = U16(data + 2);
  const std::uint16_t minor = U16(data + 4);
  if (major == 1 && minor == 1) {
    if (size < 6 + 48) FailShort();
    return std::make_unique<Rc4Md5>(data + 6);
  }
  if (major >= 2 && major <= 4 && minor == 2) {
    // Flags, then the size of the EncryptionHeader, the header, and the EncryptionVerifier.
    if (size < 14) FailShort();
    const std::uint32_t headerSize = U32(data + 10);
    if (headerSize < 32 || headerSize > size - 14) FailShort();
    const std::uint8_t* header = data + 14;
    const std::uint32_t algorithm = U32(header + 8);
    const std::uint32_t keyBits = U32(header + 16);
    if (algorithm != 0 && algorithm != 0x6801)  // RC4
      Fail(ReadErrorKind::Encrypted, "the workbook is encrypted with a cipher this reader does not know");
    const std::size_t verifierAt = 14 + headerSize;
    if (size < verifierAt + 4 + 16 + 16 + 4 + 20) FailShort();
    const std::uint8_t* verifier = data + verifierAt;
    if (U32(verifier) != 16) FailShort();
    return std::make_unique<Rc4CryptoApi>(verifier + 4, verifier + 20, verifier + 40, keyBits);
  }
  Fail(ReadErrorKind::Encrypted, "the workbook is encrypted with a version of RC4 encryption this reader does not know");
}

bool StaysInClear(std::uint16_t type) {
  switch (type) {
    case rt::kBof: case rt::kBof2: case rt::kBof3: case rt::kBof4: case rt::kFilePass: case rt::kUsrExcl:
    case rt::kFileLock: case rt::kInterfaceHdr: case rt::kRrdInfo: case rt::kRrdHead:
      return true;
    default: return false;
  }
}

// Decrypts the records from `position` to the end of the stream, where they lie in
// [from, to): the record walk is cheap, so that parts of the stream can be decrypted apart.
void DecryptRecords(Cipher& cipher, std::uint8_t* data, std::size_t size, std::size_t position, std::size_t from,
                    std::size_t to) {
  while (size - position >= 4 && position < to) {
    const std::uint16_t type = U16(data + position);
    const std::size_t length = std::min<std::size_t>(U16(data + position + 2), size - position - 4);
    position += 4;
    const std::size_t clear =
        StaysInClear(type) ? length : type == rt::kBoundSheet ? std::min<std::size_t>(4, length) : 0;
    const std::size_t begin = std::max(position + clear, from);
    const std::size_t end = std::min(position + length, to);
    if (begin < end) cipher.Apply(data, begin, end - begin, length, true);
    position += length;
  }
}

}  // namespace

void DecryptAfterFilePass(std::vector<std::uint8_t>& stream, std::size_t filePassOffset, BiffVersion version,
                          const PasswordSource& passwords) {
  if (stream.size() - filePassOffset < 4) FailShort();
  const std::size_t filePassSize = U16(stream.data() + filePassOffset + 2);
  if (stream.size() - filePassOffset - 4 < filePassSize) FailShort();
  std::unique_ptr<Cipher> cipher = CipherOf(stream.data() + filePassOffset + 4, filePassSize, version);
  FindPassword([&cipher](std::string_view password) { return cipher->TryPassword(SecretBytes(password)); }, passwords);

  const std::size_t start = filePassOffset + 4 + filePassSize;
  // RC4 makes a new key for every block of 1,024 bytes, so that a large stream can be
  // decrypted in two halves at once, each a run of whole blocks: the key schedules and key
  // streams are most of the cost of opening an encrypted workbook.
  constexpr std::size_t kPartsFrom = 1 << 20;
  const unsigned processors = std::min(2u, std::thread::hardware_concurrency());
  std::unique_ptr<Cipher> probe = cipher->Clone();
  const std::size_t length = stream.size() - start;
  if (probe == nullptr || processors == 1 || length < kPartsFrom) {
    DecryptRecords(*cipher, stream.data(), stream.size(), start, 0, stream.size());
    return;
  }
  const std::size_t part = (length / processors + kBlockSize - 1) / kBlockSize * kBlockSize;
  std::vector<std::unique_ptr<Cipher>> ciphers;
  ciphers.push_back(std::move(cipher));
  ciphers.push_back(std::move(probe));
  while (ciphers.size() < processors) ciphers.push_back(ciphers.front()->Clone());
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < processors; ++i) {
    const std::size_t from = (start / kBlockSize) * kBlockSize + i * part;
    const std::size_t to = i + 1 == processors ? stream.size() : from + part;
    workers.emplace_back(DecryptRecords, std::ref(*ciphers[i]), stream.data(), stream.size(), start, from, to);
  }
  for (std::thread& worker : workers) worker.join();
}

}  // namespace gridwright::host::biff
