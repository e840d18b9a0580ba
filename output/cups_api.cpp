// SPDX-License-Identifier: MIT
#include "output/cups_api.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "canvas/canvas.h"

namespace tolvane::print {

namespace {

// The library of libcups2, the ABI our declarations come from.
constexpr const char* kCupsLibrary = "libcups.so.2";

// Looks the name up in the library and stores it cast to the member's pointer type. The result
// tells whether the symbol was found.
template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

// Nothing when the library or one of its functions is missing.
std::optional<CupsApi> loadCups() {
  // Never closed: the process keeps the library once it has printed to a queue.
  void* library = ::dlopen(kCupsLibrary, RTLD_NOW | RTLD_LOCAL);
  // No library: nothing is kept of dlopen's reason, and cupsApi's message names only the file.
  if (library == nullptr) return std::nullopt;
  // Every member starts null, and each one is filled in the order of the lookups below.
  CupsApi api;
  // && stops at the first missing name and leaves the later members null. A partly filled api is
  // thrown away, so callers see all members set or no api at all.
  const bool complete =
      resolve(library, "cupsAddOption", api.cupsAddOption) &&
      resolve(library, "cupsCopyDestInfo", api.cupsCopyDestInfo) &&
      resolve(library, "cupsCreateDestJob", api.cupsCreateDestJob) &&
      resolve(library, "cupsDoRequest", api.cupsDoRequest) && resolve(library, "cupsEncryption", api.cupsEncryption) &&
      resolve(library, "cupsFindDestDefault", api.cupsFindDestDefault) &&
      resolve(library, "cupsFinishDestDocument", api.cupsFinishDestDocument) &&
      resolve(library, "cupsFreeDestInfo", api.cupsFreeDestInfo) &&
      resolve(library, "cupsFreeDests", api.cupsFreeDests) &&
      resolve(library, "cupsFreeOptions", api.cupsFreeOptions) &&
      resolve(library, "cupsGetDestMediaByName", api.cupsGetDestMediaByName) &&
      resolve(library, "cupsGetDests2", api.cupsGetDests2) &&
      resolve(library, "cupsGetNamedDest", api.cupsGetNamedDest) &&
      resolve(library, "cupsGetOption", api.cupsGetOption) && resolve(library, "cupsLastError", api.cupsLastError) &&
      resolve(library, "cupsLastErrorString", api.cupsLastErrorString) &&
      resolve(library, "cupsServer", api.cupsServer) &&
      resolve(library, "cupsStartDestDocument", api.cupsStartDestDocument) &&
      resolve(library, "cupsUser", api.cupsUser) &&
      resolve(library, "cupsWriteRequestData", api.cupsWriteRequestData) &&
      resolve(library, "httpClose", api.httpClose) && resolve(library, "httpConnect2", api.httpConnect2) &&
      resolve(library, "httpError", api.httpError) && resolve(library, "httpGetFd", api.httpGetFd) &&
      resolve(library, "httpSetTimeout", api.httpSetTimeout) && resolve(library, "ippAddInteger", api.ippAddInteger) &&
      resolve(library, "ippAddString", api.ippAddString) && resolve(library, "ippAddStrings", api.ippAddStrings) &&
      resolve(library, "ippDelete", api.ippDelete) && resolve(library, "ippErrorString", api.ippErrorString) &&
      resolve(library, "ippFindAttribute", api.ippFindAttribute) &&
      resolve(library, "ippGetBoolean", api.ippGetBoolean) && resolve(library, "ippGetCount", api.ippGetCount) &&
      resolve(library, "ippGetInteger", api.ippGetInteger) &&
      resolve(library, "ippGetStatusCode", api.ippGetStatusCode) &&
      resolve(library, "ippGetString", api.ippGetString) && resolve(library, "ippNewRequest", api.ippNewRequest) &&
      resolve(library, "ippPort", api.ippPort) && resolve(library, "pwgMediaForLegacy", api.pwgMediaForLegacy) &&
      resolve(library, "pwgMediaForPPD", api.pwgMediaForPPD) &&
      resolve(library, "pwgMediaForPWG", api.pwgMediaForPWG) &&
      resolve(library, "pwgMediaForSize", api.pwgMediaForSize);
  // A library lacking any one of these functions is treated like a missing library.
  if (!complete) return std::nullopt;
  return api;
}

}  // namespace

// The static is initialized on the first call, once even with concurrent callers. A failed load is
// kept too, so later calls throw again without another dlopen.
const CupsApi& cupsApi() {
  static const std::optional<CupsApi> api = loadCups();
  // The Japanese message names the library file that could not be loaded.
  if (!api) throw PrintError("印刷の仕組み CUPS のライブラリ（" + std::string(kCupsLibrary) + "）を読み込めません。");
  return *api;
}

}  // namespace tolvane::print
