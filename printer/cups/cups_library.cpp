/*
 * Opens the library at run time and fills a table of function pointers, looking each one up by
 * name. If a name is missing, the library is closed again and the table emptied, so no pointer
 * into unloaded code is left behind.
 */
#include "printer/cups/cups_library.h"

#include <dlfcn.h>

namespace {

// Function is deduced from the slot, so the pointer takes the type declared in the CUPS header;
// dlsym itself knows only the name.
template <typename Function>
bool resolve(void* handle, const char* name, Function*& slot) {
  slot = reinterpret_cast<Function*>(dlsym(handle, name));
  return slot != nullptr;
}

}  // namespace

bool loadCupsLibrary(CupsLibrary& library) {
  // RTLD_NOW makes a library with unresolved symbols fail here rather than in a later call.
  void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  bool complete = true;
  auto need = [&](const char* name, auto& slot) {
    // After the first missing name && skips the remaining lookups, and complete stays false.
    complete = complete && resolve(handle, name, slot);
  };
  need("cupsServer", library.server);
  need("ippPort", library.ippPort);
  need("httpConnect2", library.httpConnect2);
  need("httpClose", library.httpClose);
  need("cupsGetNamedDest", library.getNamedDest);
  need("cupsFreeDests", library.freeDests);
  need("cupsGetOption", library.getOption);
  need("cupsCopyDestInfo", library.copyDestInfo);
  need("cupsFreeDestInfo", library.freeDestInfo);
  need("cupsCreateDestJob", library.createDestJob);
  need("cupsStartDestDocument", library.startDestDocument);
  need("cupsWriteRequestData", library.writeRequestData);
  need("cupsFinishDestDocument", library.finishDestDocument);
  need("cupsCheckDestSupported", library.checkDestSupported);
  need("cupsCancelDestJob", library.cancelDestJob);
  need("cupsUser", library.user);
  need("cupsDoRequest", library.doRequest);
  need("ippNewRequest", library.newRequest);
  need("ippAddString", library.addString);
  need("ippAddStrings", library.addStrings);
  need("ippAddInteger", library.addInteger);
  need("ippFindAttribute", library.findAttribute);
  need("ippGetInteger", library.getInteger);
  need("ippGetString", library.getString);
  need("ippDelete", library.deleteMessage);
  if (!complete) {
    dlclose(handle);
    library = CupsLibrary{};
  }
  return complete;
}
