/*
 * Opens HarfBuzz at run time and fills a table of function pointers from it. The header's one list
 * of names drives both the table's members and the lookups here, so a function added there is also
 * looked up.
 */
#include "fonts/harfbuzz_library.h"

#include <dlfcn.h>

#include <string>

#include "fonts/glyph_canvas.h"
#include "text/messages.h"

namespace hollowtype {
namespace {

// The library's name as Debian's libharfbuzz0b installs it.
constexpr char kLibraryName[] = "libharfbuzz.so.0";

[[noreturn]] void ThrowMissing(const std::string& why) {
  throw FontError(Format(Tr("文字組み (カーニング、縦書き) に使う HarfBuzz を読み込めません ({1})。"
                            "パッケージ libharfbuzz0b をインストールしてください。"),
                         {why}));
}

HarfBuzzLibrary Load() {
  // The handle is never closed, since the pointers in the table stay valid only while the library
  // is loaded.
  void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) ThrowMissing(::dlerror());
  HarfBuzzLibrary functions;
#define HOLLOWTYPE_HARFBUZZ_LOOKUP(name)                                                \
  functions.name = reinterpret_cast<decltype(functions.name)>(::dlsym(library, #name)); \
  if (functions.name == nullptr) ThrowMissing(#name);
  HOLLOWTYPE_HARFBUZZ_FUNCTIONS(HOLLOWTYPE_HARFBUZZ_LOOKUP)
#undef HOLLOWTYPE_HARFBUZZ_LOOKUP
  return functions;
}

}  // namespace

const HarfBuzzLibrary& LoadedHarfBuzz() {
  // If Load throws, the static stays uninitialised and the next call tries again.
  static const HarfBuzzLibrary library = Load();
  return library;
}

}  // namespace hollowtype
