#pragma once

#include <string>
#include <string_view>
#include <vector>

// A card as text: a comment line saying where the card comes from, a line naming the columns,
// then one line for each answer, in the order asked, its fields parted by TABs. Read back, each
// answer is the very line that was typed.

// The columns' names, parted by TABs, as the listing's first line that is not a comment.
constexpr std::string_view listingColumns = "number\trace\thorse\tquestion\tanswer";

// One answer as listed. Texts in code page 437, as the console holds them. `race` and `horse` are
// where the answer belongs: empty for the track and the date, `horse` empty for the race's own
// questions.
struct ListedAnswer {
  std::string race;
  std::string horse;
  std::string question;
  std::string line;
  std::vector<std::string> comments;  // written before it, one comment line each
};

// The listing: `about` (UTF-8, one line) as its comment, then `notes` (one comment line each),
// the columns and the answers, in UTF-8, numbered from 1, each after its comments. The answer is
// in double quotes, a double quote in it doubled.
std::string writeListing(std::string_view about, const std::vector<ListedAnswer>& answers,
                         const std::vector<std::string>& notes = {});

// An answer read from a listing: the file's line it stands on, its question and its line (code
// page 437).
struct FileAnswer {
  int lineNumber = 0;
  std::string question;
  std::string line;
};

// What a listing holds, or why it is not one. `refusal` names the file's line:
// "line 7: ...". Lines starting with '#' and empty lines are passed over; an answer not in double
// quotes is taken as it stands.
struct ReadListing {
  std::vector<FileAnswer> answers;
  std::string refusal;  // empty: read
};

ReadListing readListing(std::string_view bytes);
