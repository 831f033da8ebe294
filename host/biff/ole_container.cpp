/*
 * Finds the bytes that hold the workbook in a file given in memory. The leading signature decides
 * the path: without it only a bare old BIFF stream is accepted, and with it libgsf opens the
 * compound file and its top-level streams are searched by name. An encrypted package is looked for
 * only after both workbook names have failed. libgsf objects are held in Owned, so they are
 * released on the throwing paths as well.
 */
#include "host/biff/ole_container.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <array>
#include <cstring>
#include <mutex>
#include <string>
#include <strings.h>

#include "host/workbook.h"

namespace gridwright::host {
namespace {

constexpr std::array<std::uint8_t, 8> kOleSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Releases a GObject at the end of a scope.
template <typename T>
struct Owned {
  // Holds one reference and gives it up once. An Owned must not be copied, as both copies would
  // release the same reference.
  T* object = nullptr;
  ~Owned() {
    if (object != nullptr) g_object_unref(object);
  }
};

// A file of Excel 2.x to 4.0 is a bare BIFF stream that starts with its BOF record.
bool IsBareOldBiff(const std::uint8_t* bytes, std::size_t size) {
  if (size < 4) return false;
  // The type is stored low byte first: the bytes 09 04 give 0x0409. The BOF type of BIFF5 and
  // later, 0x0809, is not accepted, as those streams come inside a container.
  const unsigned type = bytes[0] | (bytes[1] << 8);
  return type == 0x0009 || type == 0x0209 || type == 0x0409;
}

// An encrypted .xlsx is a compound file holding the encryption's description and the
// encrypted ZIP package.
bool HoldsEncryptedPackage(GsfInfile* container) {
  bool info = false, package = false;
  const int children = gsf_infile_num_children(container);
  for (int i = 0; i < children; ++i) {
    const char* name = gsf_infile_name_by_index(container, i);
    // strcasecmp needs a real string, so an entry without a name is passed over.
    if (name == nullptr) continue;
    info = info || strcasecmp(name, "EncryptionInfo") == 0;
    package = package || strcasecmp(name, "EncryptedPackage") == 0;
  }
  // Either stream alone is not enough; such a file ends up reported as having no workbook stream.
  return info && package;
}

// The bytes of the container's stream of that name.
std::vector<std::uint8_t> ReadChild(GsfInfile* container, const char* name, std::size_t fileSize) {
  Owned<GsfInput> stream{gsf_infile_child_by_name(container, name)};
  if (stream.object == nullptr) throw WorkbookReadError(ReadErrorKind::Corrupt, std::string("the stream ") + name + " cannot be opened");
  const gsf_off_t streamSize = gsf_input_size(stream.object);
  // A stream's sectors are the file's own: a stream larger than the file is a damaged directory.
  if (streamSize < 0 || static_cast<std::uint64_t>(streamSize) > fileSize)
    throw WorkbookReadError(ReadErrorKind::Corrupt, std::string("the stream ") + name + " is larger than the file");
  // Allocated only after the size check, so a damaged directory cannot ask for more memory than
  // the file's own size. An empty stream skips the read and gives an empty vector.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(streamSize));
  if (!out.empty() && gsf_input_read(stream.object, out.size(), out.data()) == nullptr)
    throw WorkbookReadError(ReadErrorKind::Corrupt, std::string("the stream ") + name + " is truncated or its sectors are damaged");
  return out;
}

}  // namespace

std::vector<std::uint8_t> ReadWorkbookStream(const void* data, std::size_t size, EncryptedPackageStreams& encrypted) {
  // gsf_init and the log handlers act on the whole process, so they are set up once even when
  // several threads get here together.
  static std::once_flag initialised;
  std::call_once(initialised, [] {
    gsf_init();
    // A damaged container is reported through WorkbookReadError; libgsf's own complaints
    // about it would only clutter standard error.
    const auto quiet = [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {};
    for (const char* domain : {"libgsf", "libgsf:msole", "libgsf:utils"})
      g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), quiet, nullptr);
  });

  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // The size is tested first, so memcmp does not read past a file shorter than the signature.
  const bool signature = size >= kOleSignature.size() && std::memcmp(bytes, kOleSignature.data(), kOleSignature.size()) == 0;
  if (!signature) {
    if (IsBareOldBiff(bytes, size)) return std::vector<std::uint8_t>(bytes, bytes + size);
    throw WorkbookReadError(ReadErrorKind::NotCompoundFile,
                            "not an Excel workbook: the file is neither an OLE2 compound file (.xls), a ZIP "
                            "package (.xlsx) nor one of Excel 2.x-4.0 (a text or another kind of file?)");
  }

  // FALSE leaves the bytes with the caller: libgsf neither copies nor frees them, and they must
  // stay valid until `input` is released on return.
  Owned<GsfInput> input{gsf_input_memory_new(bytes, static_cast<gsf_off_t>(size), FALSE)};
  if (input.object == nullptr) throw WorkbookReadError(ReadErrorKind::Corrupt, "the compound file cannot be read");
  GError* error = nullptr;
  // Declared after `input`, and therefore released before it.
  Owned<GsfInfile> container{gsf_infile_msole_new(input.object, &error)};
  if (container.object == nullptr) {
    // Copied into a string before g_error_free releases the message.
    std::string reason = error != nullptr && error->message != nullptr ? error->message : "unknown reason";
    if (error != nullptr) g_error_free(error);
    throw WorkbookReadError(ReadErrorKind::Corrupt, "the compound file is damaged (" + reason + ")");
  }

  // Two passes make "Workbook" win whatever the order: with "Book" at index 0 and "Workbook" at 1,
  // the first pass sets `found` to 1 and the second does not run.
  int found = -1;
  const int children = gsf_infile_num_children(container.object);
  for (int i = 0; i < children && found < 0; ++i) {
    const char* name = gsf_infile_name_by_index(container.object, i);
    if (name != nullptr && strcasecmp(name, "Workbook") == 0) found = i;
  }
  for (int i = 0; i < children && found < 0; ++i) {
    const char* name = gsf_infile_name_by_index(container.object, i);
    if (name != nullptr && strcasecmp(name, "Book") == 0) found = i;
  }
  if (found < 0 && HoldsEncryptedPackage(container.object)) {
    encrypted.encryptionInfo = ReadChild(container.object, "EncryptionInfo", size);
    encrypted.encryptedPackage = ReadChild(container.object, "EncryptedPackage", size);
    // The empty result tells the caller to look in `encrypted`.
    return {};
  }
  if (found < 0)
    throw WorkbookReadError(ReadErrorKind::NoWorkbookStream,
                            "the compound file holds no Workbook stream: it is not an Excel workbook (a Word "
                            "document or another Office file?)");

  // Asks by the name as the container spells it, because the search above ignored case.
  return ReadChild(container.object, gsf_infile_name_by_index(container.object, found), size);
}

}  // namespace gridwright::host
