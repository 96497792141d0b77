/*
 * Builds the candidate paths for a terminal type as text alone, without looking whether the files
 * exist; a folder named twice is listed twice.
 */
#include "terminal/terminfo_places.h"

namespace {

constexpr std::string_view systemFolders[] = {"/etc/terminfo", "/lib/terminfo",
                                              "/usr/share/terminfo"};
constexpr std::string_view defaultFolder = "/usr/share/terminfo";
constexpr size_t longestType = 255;

// The type becomes part of a path, so a slash or a leading dot is refused.
bool plainName(std::string_view type) {
  return !type.empty() && type.size() <= longestType && type.front() != '.' &&
         type.find('/') == std::string_view::npos;
}

std::vector<std::string> folders(const TerminfoPlaces& places) {
  std::vector<std::string> list;
  if (!places.terminfo.empty()) list.push_back(places.terminfo);
  if (!places.home.empty()) list.push_back(places.home + "/.terminfo");
  std::string_view dirs = places.terminfoDirs;
  // Tests the whole variable, not what is left of it, so a closing colon still gives its empty
  // folder: "/a:" lists /a, then /usr/share/terminfo.
  while (!places.terminfoDirs.empty()) {
    size_t colon = dirs.find(':');
    std::string_view folder = dirs.substr(0, colon);
    list.emplace_back(folder.empty() ? defaultFolder : folder);
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  for (std::string_view folder : systemFolders) list.emplace_back(folder);
  return list;
}

}  // namespace

std::vector<std::string> terminfoFiles(std::string_view type, const TerminfoPlaces& places) {
  if (!plainName(type)) return {};
  std::vector<std::string> files;
  for (const std::string& folder : folders(places)) {
    // front() needs a non-empty type, which plainName has ensured.
    files.push_back(folder + "/" + type.front() + "/" + std::string(type));
  }
  return files;
}
