// Sets the printer-state-reasons of a queue on the scheduler that CUPS_SERVER names, the way a
// printer's backend reports "media-empty-error" or "offline-report", for the printer tests.
//   cups_state_reasons QUEUE KEYWORD[,KEYWORD...]

#include <cups/cups.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> keywords(const std::string& list) {
  std::vector<std::string> result;
  size_t start = 0;
  // Each pass takes the text before a comma; "a,b" gives "a" here and leaves start at 2 for the
  // last keyword.
  for (size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1) {
    result.push_back(list.substr(start, comma - start));
  }
  result.push_back(list.substr(start));
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s QUEUE KEYWORD[,KEYWORD...]\n", argv[0]);
    return 2;
  }
  char uri[HTTP_MAX_URI];
  // The host here is only part of the queue's name; the connection below is CUPS_HTTP_DEFAULT,
  // which follows CUPS_SERVER.
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", argv[1]);
  std::vector<std::string> reasons = keywords(argv[2]);
  std::vector<const char*> values;
  values.reserve(reasons.size());
  // These pointers lead into the strings of reasons, which must stay unchanged until the request
  // has been filled.
  for (const std::string& reason : reasons) values.push_back(reason.c_str());

  ipp_t* request = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddStrings(request, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "printer-state-reasons",
                static_cast<int>(values.size()), nullptr, values.data());
  // cupsDoRequest frees the request itself, so only the response is left to delete.
  ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
  // Success codes run up to this one, so an answer with ignored or conflicting attributes still
  // counts as done.
  if (cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
    std::fprintf(stderr, "%s: %s\n", argv[0], cupsLastErrorString());
    return 1;
  }
  return 0;
}
