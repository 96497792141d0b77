/*
 * Opens the CUPS client library at run time and fills a table of function pointers from it by
 * name. A missing library or a missing function gives false. After success the handle stays open,
 * because the pointers lead into the library.
 */
#include "console/cups/cups_library.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool resolve(void* handle, const char* name, Function*& slot) {
  slot = reinterpret_cast<Function*>(dlsym(handle, name));
  return slot != nullptr;
}

}  // namespace

bool loadCupsLibrary(CupsLibrary& library) {
  void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  CupsLibrary& l = library;
  // The chain stops at the first name not found, leaving the slots after it untouched.
  bool complete = resolve(handle, "cupsServer", l.server) &&
                  resolve(handle, "ippPort", l.ippPort) &&
                  resolve(handle, "httpConnect2", l.httpConnect2) &&
                  resolve(handle, "httpClose", l.httpClose) &&
                  resolve(handle, "cupsGetNamedDest", l.getNamedDest) &&
                  resolve(handle, "cupsFreeDests", l.freeDests) &&
                  resolve(handle, "cupsGetOption", l.getOption) &&
                  resolve(handle, "cupsCopyDestInfo", l.copyDestInfo) &&
                  resolve(handle, "cupsFreeDestInfo", l.freeDestInfo) &&
                  resolve(handle, "cupsCreateDestJob", l.createDestJob) &&
                  resolve(handle, "cupsStartDestDocument", l.startDestDocument) &&
                  resolve(handle, "cupsWriteRequestData", l.writeRequestData) &&
                  resolve(handle, "cupsFinishDestDocument", l.finishDestDocument);
  if (!complete) {
    dlclose(handle);
    // The slots filled before the missing name would point into the library just closed.
    library = CupsLibrary{};
  }
  return complete;
}
