// The settings file read and written back, over arbitrary file bytes, in a
// UTF-8 locale:
// - a document not changed gives back the bytes it was made of;
// - after one save, the file is stable: reading it gives the settings that
//   were saved, and saving them again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/profile_file.h"
#include "settings/settings_file.h"

namespace {

std::string Saved(const hollowtype::WindowSettings& settings, std::string_view bytes) {
  hollowtype::ProfileDocument document = hollowtype::ProfileDocument::Parse(bytes);
  hollowtype::StoreWindowSettings(settings, document);
  return document.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("LC_ALL", "C.UTF-8", 1);  // the settings file's character set follows the locale
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using hollowtype::ProfileDocument;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (ProfileDocument::Parse(bytes).Bytes() != bytes) __builtin_trap();

  const hollowtype::WindowSettings loaded = hollowtype::ReadWindowSettings(ProfileDocument::Parse(bytes));
  const std::string once = Saved(loaded, bytes);
  const hollowtype::WindowSettings reloaded = hollowtype::ReadWindowSettings(ProfileDocument::Parse(once));
  if (!(reloaded == loaded)) __builtin_trap();
  if (Saved(reloaded, once) != once) __builtin_trap();
  return 0;
}
