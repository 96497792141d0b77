#pragma once

#include <cups/cups.h>

// The libcups functions the spooler calls. They are resolved from libcups.so.2 when the first
// hard copy begins, so the program is never linked against the library: most runs print nothing
// and should not pay for loading it. <cups/cups.h> serves only for the declarations.
struct CupsLibrary {
  decltype(&::cupsServer) server = nullptr;
  decltype(&::ippPort) ippPort = nullptr;
  decltype(&::httpConnect2) httpConnect2 = nullptr;
  decltype(&::httpClose) httpClose = nullptr;
  decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
  decltype(&::cupsFreeDests) freeDests = nullptr;
  decltype(&::cupsGetOption) getOption = nullptr;
  decltype(&::cupsCopyDestInfo) copyDestInfo = nullptr;
  decltype(&::cupsFreeDestInfo) freeDestInfo = nullptr;
  decltype(&::cupsCreateDestJob) createDestJob = nullptr;
  decltype(&::cupsStartDestDocument) startDestDocument = nullptr;
  decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
  decltype(&::cupsFinishDestDocument) finishDestDocument = nullptr;
  decltype(&::cupsCheckDestSupported) checkDestSupported = nullptr;
  decltype(&::cupsCancelDestJob) cancelDestJob = nullptr;
  decltype(&::cupsUser) user = nullptr;
  decltype(&::cupsDoRequest) doRequest = nullptr;
  decltype(&::ippNewRequest) newRequest = nullptr;
  decltype(&::ippAddString) addString = nullptr;
  decltype(&::ippAddStrings) addStrings = nullptr;
  decltype(&::ippAddInteger) addInteger = nullptr;
  decltype(&::ippFindAttribute) findAttribute = nullptr;
  decltype(&::ippGetInteger) getInteger = nullptr;
  decltype(&::ippGetString) getString = nullptr;
  decltype(&::ippDelete) deleteMessage = nullptr;
};

// Opens libcups.so.2 and resolves every function of `library`; false when the library or any of
// the functions cannot be found. The library stays loaded for the rest of the run.
bool loadCupsLibrary(CupsLibrary& library);
