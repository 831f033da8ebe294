/*
 * Decrypts a password-protected workbook package from its description and its encrypted bytes.
 * DecryptPackage chooses the agile or the standard scheme by version, reads the matching
 * description, and gives FindPassword a callback that tests one candidate. The callback stores the
 * package key only when the decrypted verifier matches its hash, so the search has to run before
 * the package is decrypted. Damaged descriptions are reported as Corrupt, unknown ciphers, hashes
 * or versions as Encrypted.
 */
#include "host/xlsx/package_decryption.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <nettle/aes.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/memops.h>
#include <nettle/nettle-meta.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "host/password_search.h"
#include "host/workbook.h"

namespace gridwright::host {
namespace {

constexpr std::size_t kSegment = 4096;  // agile: each segment has its own IV

[[noreturn]] void Fail(ReadErrorKind kind, const std::string& message) { throw WorkbookReadError(kind, message); }
[[noreturn]] void FailShort() { Fail(ReadErrorKind::Corrupt, "the encrypted workbook's description is damaged"); }

// Built byte by byte, so neither alignment nor the host's byte order matters: the bytes 10 27 give
// 0x2710.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | (static_cast<std::uint32_t>(U16(p + 2)) << 16); }

using Bytes = std::vector<std::uint8_t>;

// A key or key material, wiped when it goes.
struct Secret {
  Bytes bytes;
  Secret() = default;
  explicit Secret(Bytes b) : bytes(std::move(b)) {}
  // Declaring the moves removes the implicit copies, so a Secret changes hands without a second
  // buffer being made.
  Secret(Secret&& other) noexcept : bytes(std::move(other.bytes)) {}
  Secret& operator=(Secret&& other) noexcept {
    // The old key is wiped first, because the vector's move assignment may release its buffer
    // without clearing it.
    WipeSecret(bytes.data(), bytes.size());
    bytes = std::move(other.bytes);
    return *this;
  }
  ~Secret() { WipeSecret(bytes.data(), bytes.size()); }
};

Bytes Le32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

// A hash of the concatenated parts.
Bytes Hash(const nettle_hash& hash, std::initializer_list<const Bytes*> parts) {
  // The algorithm is chosen at run time, so its state is sized from the descriptor. It is wiped
  // below because it can still hold traces of a password or key.
  std::vector<std::uint8_t> context(hash.context_size);
  hash.init(context.data());
  for (const Bytes* part : parts) hash.update(context.data(), part->size(), part->data());
  Bytes digest(hash.digest_size);
  hash.digest(context.data(), digest.size(), digest.data());
  WipeSecret(context.data(), context.size());
  return digest;
}

// AES of any key size, decrypting.
class Aes {
 public:
  // The key's length alone picks the AES variant. Function and Context branch on the same size_,
  // so the cipher always gets the key schedule that was set here.
  explicit Aes(const Bytes& key) : size_(key.size()) {
    switch (size_) {
      case 16: aes128_set_decrypt_key(&a128_, key.data()); break;
      case 24: aes192_set_decrypt_key(&a192_, key.data()); break;
      case 32: aes256_set_decrypt_key(&a256_, key.data()); break;
      default: Fail(ReadErrorKind::Encrypted, "the encrypted workbook uses an AES key size this reader does not know");
    }
  }
  ~Aes() {
    WipeSecret(&a128_, sizeof a128_);
    WipeSecret(&a192_, sizeof a192_);
    WipeSecret(&a256_, sizeof a256_);
  }
  Aes(const Aes&) = delete;
  Aes& operator=(const Aes&) = delete;

  // Works in place and needs whole 16-byte blocks, which the callers arrange beforehand.
  void Ecb(std::uint8_t* data, std::size_t length) const { Function()(Context(), length, data, data); }
  // The IV is taken by value because cbc_decrypt overwrites it as it goes. The resize lets callers
  // pass a whole digest: of SHA-512's 64 bytes the first 16 are used.
  void Cbc(Bytes iv, std::uint8_t* data, std::size_t length) const {
    iv.resize(AES_BLOCK_SIZE);
    cbc_decrypt(Context(), Function(), AES_BLOCK_SIZE, iv.data(), length, data, data);
  }

 private:
  nettle_cipher_func* Function() const {
    return size_ == 16 ? reinterpret_cast<nettle_cipher_func*>(aes128_decrypt)
                       : size_ == 24 ? reinterpret_cast<nettle_cipher_func*>(aes192_decrypt)
                                     : reinterpret_cast<nettle_cipher_func*>(aes256_decrypt);
  }
  const void* Context() const { return size_ == 16 ? static_cast<const void*>(&a128_) : size_ == 24 ? static_cast<const void*>(&a192_) : static_cast<const void*>(&a256_); }

  std::size_t size_;
  aes128_ctx a128_{};
  aes192_ctx a192_{};
  aes256_ctx a256_{};
};

Bytes Base64(const xmlChar* text) {
  if (text == nullptr) FailShort();
  const std::size_t length = std::strlen(reinterpret_cast<const char*>(text));
  // This is the upper bound for the text's length; the vector is cut to the decoded size at the
  // end. The update call rejects foreign characters and the final call rejects text that stops in
  // the middle of a group.
  Bytes out(BASE64_DECODE_LENGTH(length));
  base64_decode_ctx context;
  base64_decode_init(&context);
  std::size_t written = out.size();
  if (base64_decode_update(&context, &written, out.data(), length, reinterpret_cast<const char*>(text)) == 0 ||
      base64_decode_final(&context) == 0)
    FailShort();
  out.resize(written);
  return out;
}

// The result refers to nettle's own static descriptor, so AgileKey can keep a plain pointer to it
// without owning anything.
const nettle_hash& HashNamed(const std::string& name) {
  if (name == "SHA512") return nettle_sha512;
  if (name == "SHA384") return nettle_sha384;
  if (name == "SHA256") return nettle_sha256;
  if (name == "SHA1" || name == "SHA-1") return nettle_sha1;
  if (name == "MD5") return nettle_md5;
  Fail(ReadErrorKind::Encrypted, "the encrypted workbook uses a hash this reader does not know (" + name + ")");
}

// --- agile encryption

struct AgileKey {
  const nettle_hash* hash = nullptr;
  std::size_t keyBytes = 0;
  std::size_t blockSize = 16;
  Bytes salt;
};

struct AgileDescription {
  AgileKey data;                  // keyData: the package's key and its IVs
  AgileKey password;              // the password's encryptedKey
  std::uint32_t spinCount = 0;
  Bytes verifierInput, verifierHash, keyValue;
};

std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  // A missing attribute reads as empty text, which the cipher, hash and number checks then refuse.
  std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

Bytes Base64Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) FailShort();
  Bytes bytes;
  // The libxml string has no C++ owner, so it must be freed by hand before the exception travels
  // on.
  try {
    bytes = Base64(value);
  } catch (...) {
    xmlFree(value);
    throw;
  }
  xmlFree(value);
  return bytes;
}

std::size_t Number(const std::string& text, std::size_t limit) {
  std::size_t value = 0;
  for (char c : text) {
    // Testing the limit before each further digit keeps long input from overflowing. With a limit
    // of 1024, "99999" fails at its fifth digit, when the value is already 9999.
    if (c < '0' || c > '9' || value > limit) FailShort();
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  if (text.empty() || value > limit) FailShort();
  return value;
}

AgileKey KeyOf(xmlNode* node) {
  if (Attribute(node, "cipherAlgorithm") != "AES" || Attribute(node, "cipherChaining") != "ChainingModeCBC")
    Fail(ReadErrorKind::Encrypted, "the encrypted workbook uses a cipher this reader does not know (" +
                                       Attribute(node, "cipherAlgorithm") + ")");
  AgileKey key;
  key.hash = &HashNamed(Attribute(node, "hashAlgorithm"));
  // Bits become bytes, so 256 gives 32. Sizes AES does not have pass here and are refused when an
  // Aes is built.
  key.keyBytes = Number(Attribute(node, "keyBits"), 1024) / 8;
  key.blockSize = Number(Attribute(node, "blockSize"), 64);
  key.salt = Base64Attribute(node, "saltValue");
  if (key.blockSize != AES_BLOCK_SIZE) FailShort();
  return key;
}

// Searches depth first in document order. libxml keeps a declared namespace prefix apart from the
// name, so "p:encryptedKey" is found as "encryptedKey".
xmlNode* Find(xmlNode* node, const char* name) {
  for (; node != nullptr; node = node->next) {
    if (node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0) return node;
    if (xmlNode* inner = Find(node->children, name)) return inner;
  }
  return nullptr;
}

AgileDescription ReadAgile(const std::uint8_t* xml, std::size_t size) {
  // The smart pointer frees the document on each way out, including the exceptions thrown while
  // attributes are read. Everything returned is a copy, so nothing points into the tree
  // afterwards.
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> document(
      xmlReadMemory(reinterpret_cast<const char*>(xml), static_cast<int>(size), nullptr, nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      xmlFreeDoc);
  if (document == nullptr) FailShort();
  xmlNode* root = xmlDocGetRootElement(document.get());
  xmlNode* keyData = Find(root, "keyData");
  xmlNode* encryptedKey = Find(root, "encryptedKey");
  if (keyData == nullptr || encryptedKey == nullptr)
    Fail(ReadErrorKind::Encrypted, "the encrypted workbook is not protected by a password (a certificate?)");
  AgileDescription d;
  d.data = KeyOf(keyData);
  d.password = KeyOf(encryptedKey);
  // The spin count comes from the file and is paid again for each candidate password, so the limit
  // bounds the work of one attempt.
  d.spinCount = static_cast<std::uint32_t>(Number(Attribute(encryptedKey, "spinCount"), 10000000));
  d.verifierInput = Base64Attribute(encryptedKey, "encryptedVerifierHashInput");
  d.verifierHash = Base64Attribute(encryptedKey, "encryptedVerifierHashValue");
  d.keyValue = Base64Attribute(encryptedKey, "encryptedKeyValue");
  return d;
}

// The password's hash, iterated: H(salt + password), then spinCount times H(iterator + hash).
Secret IteratedHash(const nettle_hash& hash, const Bytes& salt, const Utf16Password& password, std::uint32_t spinCount) {
  Secret h(Hash(hash, {&salt, &password.bytes()}));
  // One state and one block serve all rounds, which keeps allocation out of a loop that may run
  // millions of times.
  std::vector<std::uint8_t> context(hash.context_size);
  Bytes block(4 + hash.digest_size);
  for (std::uint32_t i = 0; i < spinCount; ++i) {
    // The round number goes in front of the hash in little-endian order: round 258 starts with the
    // bytes 02 01 00 00.
    block[0] = static_cast<std::uint8_t>(i);
    block[1] = static_cast<std::uint8_t>(i >> 8);
    block[2] = static_cast<std::uint8_t>(i >> 16);
    block[3] = static_cast<std::uint8_t>(i >> 24);
    std::memcpy(block.data() + 4, h.bytes.data(), hash.digest_size);
    hash.init(context.data());
    hash.update(context.data(), block.size(), block.data());
    // The digest overwrites the previous hash, which is allowed because block already holds a copy
    // of it.
    hash.digest(context.data(), hash.digest_size, h.bytes.data());
  }
  WipeSecret(block.data(), block.size());
  WipeSecret(context.data(), context.size());
  return h;
}

// A key from the iterated hash and a block key, cut or padded (0x36) to the key's size.
Secret AgileDerivedKey(const AgileKey& key, const Secret& iterated, std::initializer_list<std::uint8_t> blockKey) {
  const Bytes block(blockKey);
  Secret derived(Hash(*key.hash, {&iterated.bytes, &block}));
  // A 32-byte key is the first half of a SHA-512 digest, while a 20-byte SHA-1 digest gets twelve
  // bytes of padding.
  derived.bytes.resize(key.keyBytes, 0x36);
  return derived;
}

// The salt itself serves as the IV here, unlike in the package's segments. data is a copy, so the
// description stays intact for the next candidate.
Bytes AgileDecrypt(const AgileKey& key, const Secret& secret, Bytes data) {
  if (data.empty() || data.size() % AES_BLOCK_SIZE != 0) FailShort();
  Aes(secret.bytes).Cbc(key.salt, data.data(), data.size());
  return data;
}

// The package key, when the password is the right one.
bool AgileTry(const AgileDescription& d, std::string_view utf8, Secret& packageKey) {
  const Utf16Password password(utf8);
  // This is the costly step and runs once per candidate. The three block keys below derive
  // separate keys from its result, for the verifier, its hash and the package key.
  const Secret iterated = IteratedHash(*d.password.hash, d.password.salt, password, d.spinCount);
  Bytes input = AgileDecrypt(d.password, AgileDerivedKey(d.password, iterated, {0xfe, 0xa7, 0xd2, 0x76, 0x3b, 0x4b, 0x9e, 0x79}),
                             d.verifierInput);
  // Decryption yields whole blocks, but only as many bytes as the salt has belong to the verifier;
  // hashing the rest would spoil the match.
  input.resize(std::min(input.size(), d.password.salt.size()));
  Bytes expected = Hash(*d.password.hash, {&input});
  Bytes stored = AgileDecrypt(d.password, AgileDerivedKey(d.password, iterated, {0xd7, 0xaa, 0x0f, 0x6d, 0x30, 0x61, 0x34, 0x4e}),
                              d.verifierHash);
  // The stored hash may be longer than the digest, since 20 bytes of SHA-1 fill two blocks, so
  // only the digest's length is compared. memeql_sec takes the same time wherever the bytes
  // differ.
  const bool fits = stored.size() >= expected.size() && memeql_sec(stored.data(), expected.data(), expected.size()) != 0;
  WipeSecret(input.data(), input.size());
  if (!fits) return false;
  Secret key(AgileDecrypt(d.password, AgileDerivedKey(d.password, iterated, {0x14, 0x6e, 0x0b, 0xe7, 0xab, 0xac, 0xd0, 0xd6}),
                          d.keyValue));
  // The password is already confirmed here, so a short key means damaged data and throws instead
  // of counting as a wrong password.
  if (key.bytes.size() < d.data.keyBytes) FailShort();
  key.bytes.resize(d.data.keyBytes);
  packageKey = std::move(key);
  return true;
}

Bytes AgilePackage(const AgileDescription& d, const Secret& key, const Bytes& package) {
  // The first eight bytes are the plain size, unencrypted and little-endian. DecryptPackage has
  // checked that they exist.
  const std::uint64_t size = static_cast<std::uint64_t>(U32(package.data())) |
                             (static_cast<std::uint64_t>(U32(package.data() + 4)) << 32);
  Bytes out(package.begin() + 8, package.end());
  if (size > out.size()) FailShort();
  out.resize((out.size() / AES_BLOCK_SIZE) * AES_BLOCK_SIZE);
  const Aes aes(key.bytes);
  // With 5008 encrypted bytes and a plain size of 5000, segment 0 covers 4096 bytes and segment 1
  // the other 912; the final resize drops the 8 bytes of padding.
  for (std::size_t at = 0, segment = 0; at < out.size(); at += kSegment, ++segment) {
    // Each segment restarts the chain with an IV hashed from the salt and its number, so the
    // counter must advance together with the offset.
    const Bytes index = Le32(static_cast<std::uint32_t>(segment));
    aes.Cbc(Hash(*d.data.hash, {&d.data.salt, &index}), out.data() + at, std::min(kSegment, out.size() - at));
  }
  out.resize(static_cast<std::size_t>(size));
  return out;
}

// --- standard encryption

struct StandardDescription {
  std::size_t keyBytes = 16;
  Bytes salt, verifier, verifierHash;
};

StandardDescription ReadStandard(const Bytes& info) {
  if (info.size() < 12) FailShort();
  const std::uint32_t headerSize = U32(info.data() + 8);
  // The length test above keeps the subtraction from wrapping. The minimum of 32 covers the header
  // fields read below, and the maximum keeps the verifier's offset inside the buffer.
  if (headerSize < 32 || headerSize > info.size() - 12) FailShort();
  const std::uint8_t* header = info.data() + 12;
  const std::uint32_t algorithm = U32(header + 8);
  if (algorithm != 0x660E && algorithm != 0x660F && algorithm != 0x6610)
    Fail(ReadErrorKind::Encrypted, "the encrypted workbook uses a cipher this reader does not know");
  StandardDescription d;
  // The key size comes from its own field, not from the algorithm number; StandardTry and Aes
  // check it later.
  d.keyBytes = U32(header + 16) / 8;
  const std::size_t at = 12 + headerSize;
  if (info.size() < at + 4 + 16 + 16 + 4 + 32) FailShort();
  const std::uint8_t* verifier = info.data() + at;
  if (U32(verifier) != 16) FailShort();
  // The 72 bytes tested above are the salt's length (4), the salt (16), the encrypted verifier
  // (16), a field that is skipped (4) and the verifier's encrypted hash (32).
  d.salt.assign(verifier + 4, verifier + 20);
  d.verifier.assign(verifier + 20, verifier + 36);
  d.verifierHash.assign(verifier + 40, verifier + 72);
  return d;
}

bool StandardTry(const StandardDescription& d, std::string_view utf8, Secret& packageKey) {
  const Utf16Password password(utf8);
  // SHA-1 and the 50000 rounds are fixed in this scheme, so unlike the agile one nothing is read
  // from the file for them.
  const Secret iterated = IteratedHash(nettle_sha1, d.salt, password, 50000);
  const Bytes block = Le32(0);
  const Secret final(Hash(nettle_sha1, {&iterated.bytes, &block}));
  // The 20 hash bytes are mixed into the front of each 64-byte pad, and the other 44 keep the pad
  // value. The two SHA-1 digests joined give 40 bytes, from which the key is cut.
  Bytes inner(64, 0x36), outer(64, 0x5c);
  for (std::size_t i = 0; i < final.bytes.size(); ++i) {
    inner[i] ^= final.bytes[i];
    outer[i] ^= final.bytes[i];
  }
  Secret x1(Hash(nettle_sha1, {&inner})), x2(Hash(nettle_sha1, {&outer}));
  WipeSecret(inner.data(), inner.size());
  WipeSecret(outer.data(), outer.size());
  Secret key;
  key.bytes = x1.bytes;
  key.bytes.insert(key.bytes.end(), x2.bytes.begin(), x2.bytes.end());
  if (d.keyBytes == 0 || d.keyBytes > key.bytes.size()) FailShort();
  key.bytes.resize(d.keyBytes);
  const Aes aes(key.bytes);
  // Ecb decrypts in place, so it works on copies; the description is needed again for the next
  // candidate.
  Bytes verifier = d.verifier, hash = d.verifierHash;
  aes.Ecb(verifier.data(), verifier.size());
  aes.Ecb(hash.data(), hash.size());
  const Bytes expected = Hash(nettle_sha1, {&verifier});
  // The hash field decrypts to 32 bytes, but a SHA-1 digest has 20, so the last 12 are left out of
  // the comparison.
  const bool fits = memeql_sec(hash.data(), expected.data(), expected.size()) != 0;
  WipeSecret(verifier.data(), verifier.size());
  if (fits) packageKey = std::move(key);
  return fits;
}

Bytes StandardPackage(const Secret& key, const Bytes& package) {
  const std::uint64_t size = static_cast<std::uint64_t>(U32(package.data())) |
                             (static_cast<std::uint64_t>(U32(package.data() + 4)) << 32);
  Bytes out(package.begin() + 8, package.end());
  if (size > out.size()) FailShort();
  out.resize((out.size() / AES_BLOCK_SIZE) * AES_BLOCK_SIZE);
  // ECB has no IV and no chaining, so the whole package goes through in one call, without
  // segments.
  Aes(key.bytes).Ecb(out.data(), out.size());
  out.resize(static_cast<std::size_t>(size));
  return out;
}

}  // namespace

std::vector<std::uint8_t> DecryptPackage(const std::vector<std::uint8_t>& encryptionInfo,
                                         const std::vector<std::uint8_t>& encryptedPackage,
                                         const PasswordSource& passwords) {
  // Both buffers need eight bytes: the description for its version and the start of the agile XML,
  // the package for its size field.
  if (encryptionInfo.size() < 8 || encryptedPackage.size() < 8) FailShort();
  const std::uint16_t major = U16(encryptionInfo.data());
  const std::uint16_t minor = U16(encryptionInfo.data() + 2);
  // The callbacks capture this by reference, and the successful attempt fills it.
  Secret key;
  if (major == 4 && minor == 4) {
    const AgileDescription d = ReadAgile(encryptionInfo.data() + 8, encryptionInfo.size() - 8);
    FindPassword([&](std::string_view password) { return AgileTry(d, password, key); }, passwords);
    return AgilePackage(d, key, encryptedPackage);
  }
  if ((major == 3 || major == 4) && minor == 2) {
    // ReadStandard gets the whole buffer because its offsets count from the start, whereas
    // ReadAgile is given only the XML after byte 8.
    const StandardDescription d = ReadStandard(encryptionInfo);
    FindPassword([&](std::string_view password) { return StandardTry(d, password, key); }, passwords);
    return StandardPackage(key, encryptedPackage);
  }
  Fail(ReadErrorKind::Encrypted, "the workbook is encrypted in a way this reader does not know (version " +
                                     std::to_string(major) + "." + std::to_string(minor) + ")");
}

}  // namespace gridwright::host
