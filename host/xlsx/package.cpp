/*
 * Opens a ZIP archive held in memory through libgsf and hands out its parts as bounded,
 * forward-only readers. The constructor prepares the library, wraps the caller's bytes and opens
 * the archive. Has and Open then share Impl::Find, which walks a part name folder by folder. Open
 * checks the declared size before it builds a reader, and the reader counts down from that same
 * size, so it does not ask libgsf for more than was approved.
 */
#include "host/xlsx/package.h"

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <mutex>
#include <strings.h>
#include <vector>

#include "host/workbook.h"

namespace gridwright::host::xlsx {
namespace {

[[noreturn]] void Corrupt(const std::string& message) {
  throw WorkbookReadError(ReadErrorKind::Corrupt, "the workbook package is damaged: " + message);
}

void InitialiseGsf() {
  // The flag is shared by the whole process, so packages built on several threads still set up
  // libgsf and its log handlers once.
  static std::once_flag initialised;
  std::call_once(initialised, [] {
    gsf_init();
    // A damaged package is reported through WorkbookReadError; libgsf's own complaints
    // about it would only clutter standard error.
    const auto quiet = [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {};
    for (const char* domain : {"libgsf", "libgsf:zip", "libgsf:utils"})
      g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), quiet, nullptr);
    // The ZIP reader warns without a domain of its own ("incorrect zip header").
    g_log_set_handler(nullptr, static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE), quiet, nullptr);
  });
}

// Gives back one GObject reference, so an Owned must be built from a call that hands a reference
// to its caller.
template <typename T>
struct Unref {
  void operator()(T* object) const {
    if (object != nullptr) g_object_unref(object);
  }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref<T>>;

// The child of `folder` named `name`: the exact name first, else the first that differs
// only in case.
GsfInput* Child(GsfInfile* folder, const std::string& name) {
  // Both look-ups return a new reference, which the caller has to release; Find wraps it in an
  // Owned at once.
  if (GsfInput* exact = gsf_infile_child_by_name(folder, name.c_str())) return exact;
  const int count = gsf_infile_num_children(folder);
  for (int i = 0; i < count; ++i) {
    const char* childName = gsf_infile_name_by_index(folder, i);
    if (childName != nullptr && strcasecmp(childName, name.c_str()) == 0) return gsf_infile_child_by_index(folder, i);
  }
  return nullptr;
}

class GsfPartInput final : public PartInput {
 public:
  GsfPartInput(Owned<GsfInput> input, std::string name, std::uint64_t size)
      : input_(std::move(input)), name_(std::move(name)), remaining_(size) {}

  std::size_t Read(std::uint8_t* buffer, std::size_t capacity) override {
    // The request is capped at the bytes left because gsf_input_read returns null, not a short
    // block, when asked to go past the end. A null below therefore means damaged data.
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, remaining_));
    if (count == 0) return 0;
    if (gsf_input_read(input_.get(), count, buffer) == nullptr)
      Corrupt("the part " + name_ + " is truncated or cannot be inflated");
    remaining_ -= count;
    return count;
  }
  const std::string& name() const override { return name_; }

 private:
  Owned<GsfInput> input_;
  std::string name_;
  std::uint64_t remaining_;
};

}  // namespace

struct Package::Impl {
  Owned<GsfInput> source;
  Owned<GsfInfile> zip;
  std::size_t size = 0;

  // The entry of a part name, null when there is none. Folders are not parts.
  Owned<GsfInput> Find(std::string_view partName) const {
    std::vector<std::string> steps;
    std::size_t start = 0;
    // Empty steps are dropped, so "/xl//workbook.xml" finds the same part as "xl/workbook.xml".
    // After the last step start lies one past the end, which ends the loop.
    while (start <= partName.size()) {
      const std::size_t slash = std::min(partName.find('/', start), partName.size());
      if (slash > start) steps.emplace_back(partName.substr(start, slash - start));
      start = slash + 1;
    }
    if (steps.empty()) return nullptr;
    Owned<GsfInput> current;
    GsfInfile* folder = zip.get();
    for (std::size_t i = 0; i < steps.size(); ++i) {
      Owned<GsfInput> next(Child(folder, steps[i]));
      if (!next) return nullptr;
      // folder borrows from current, and this move releases the previous folder. The child must
      // therefore be fetched before it, and folder set again after it.
      current = std::move(next);
      const bool last = i + 1 == steps.size();
      // libgsf represents ordinary ZIP entries as GsfInfile objects too; a child count of zero or
      // more is what marks a folder.
      const bool isFolder = GSF_IS_INFILE(current.get()) && gsf_infile_num_children(GSF_INFILE(current.get())) >= 0;
      if (last) return isFolder ? nullptr : std::move(current);
      if (!isFolder) return nullptr;
      folder = GSF_INFILE(current.get());
    }
    return nullptr;
  }
};

Package::Package(const void* data, std::size_t size) : impl_(std::make_unique<Impl>()) {
  InitialiseGsf();
  impl_->size = size;
  // FALSE leaves the bytes with the caller: libgsf neither copies nor frees them.
  impl_->source.reset(gsf_input_memory_new(static_cast<const guint8*>(data), static_cast<gsf_off_t>(size), FALSE));
  if (!impl_->source) Corrupt("its ZIP container cannot be read");
  GError* error = nullptr;
  impl_->zip.reset(gsf_infile_zip_new(impl_->source.get(), &error));
  if (!impl_->zip) {
    // The message is copied out before the GError that holds it is freed.
    const std::string reason = error != nullptr && error->message != nullptr ? error->message : "unknown reason";
    if (error != nullptr) g_error_free(error);
    Corrupt("its ZIP container cannot be read (" + reason + ")");
  }
}

Package::~Package() = default;

bool Package::Has(std::string_view partName) const { return impl_->Find(partName) != nullptr; }

std::unique_ptr<PartInput> Package::Open(std::string_view partName) const {
  Owned<GsfInput> entry = impl_->Find(partName);
  const std::string name(partName);
  if (!entry) Corrupt("the part " + name + " is missing");
  const gsf_off_t size = gsf_input_size(entry.get());
  if (size < 0) Corrupt("the part " + name + " has no size");
  const auto declared = static_cast<std::uint64_t>(size);
  // The larger bound applies: a package of 50,000 bytes may hold parts up to 16 MiB, since 200
  // times its size is only 10,000,000. From about 10.7 MB upwards the fixed 2 GiB limit is the one
  // that counts.
  const std::uint64_t ratioBound = std::max<std::uint64_t>(kPartBytesAlwaysAllowed, kMaxPartRatio * impl_->size);
  if (declared > kMaxPartBytes || declared > ratioBound)
    Corrupt("the part " + name + " claims " + std::to_string(declared) + " bytes from a package of " +
            std::to_string(impl_->size) + " (a zip bomb?)");
  return std::make_unique<GsfPartInput>(std::move(entry), name, declared);
}

}  // namespace gridwright::host::xlsx
