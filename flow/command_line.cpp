/*
 * Turns the arguments into a CommandLine, or into one message of why they cannot be followed, and
 * builds the help and version texts. Each argument is split at its equals sign, looked up in the
 * table of options and applied to the fields; the first error ends the reading. The options are
 * checked against each other only after the whole line is read, so --back may come before
 * --resume. A caller must look at the error first, as fields set before it keep their values.
 */
#include "flow/command_line.h"

#include <charconv>
#include <optional>
#include <utility>

#include "results/results_csv.h"

namespace {

// apply has one case for each value and no default: a new option needs a case there, a row in the
// table below and its lines in usageText.
enum class Option {
  help,
  version,
  resume,
  back,
  change,
  answers,
  csv,
  card,
  batch,
  cards,
  discard,
  print,
  pp,
  race
};

// takesValue decides whether takeArgument looks for a value after an equals sign or in the next
// argument. --answers is marked false although --answers=N is allowed, as takeArgument handles
// that form itself.
struct OptionName {
  std::string_view name;
  Option option;
  bool takesValue;
};

constexpr OptionName options[] = {
    {"--help", Option::help, false},
    {"--version", Option::version, false},
    {"--resume", Option::resume, false},
    {"--back", Option::back, true},
    {"--change", Option::change, true},
    {"--answers", Option::answers, false},
    {"--csv", Option::csv, true},
    {"--card", Option::card, true},
    {"--batch", Option::batch, false},
    {"--cards", Option::cards, false},
    {"--discard", Option::discard, false},
    {"--print", Option::print, false},
    {"--pp", Option::pp, true},
    {"--race", Option::race, true},
};

const OptionName* findOption(std::string_view name) {
  for (const OptionName& known : options) {
    if (known.name == name) return &known;
  }
  return nullptr;
}

// Reads a whole number from 0 up, or gives nothing when a character is left over. from_chars skips
// no spaces and takes no plus sign; it does read a minus, hence the test for a negative value. So
// 12 gives 12, 12x stops after two characters and is refused, and 99999999999 is out of int's
// range.
std::optional<int> answerCount(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

// The value is empty for an option that takes none. An option given twice keeps its last value,
// and an error set here makes parseCommandLine stop before the next argument.
void apply(CommandLine& line, const OptionName& option, std::string_view value) {
  switch (option.option) {
    case Option::help:
      line.help = true;
      break;
    case Option::version:
      line.version = true;
      break;
    case Option::resume:
      line.resume = true;
      break;
    case Option::csv:
      // conflict takes an empty name to mean that --csv was not given, so an empty value has to be
      // refused here.
      if (value.empty()) line.error = "option '--csv' needs a file name";
      line.csv = std::string(value);
      break;
    case Option::answers:
      line.answers = true;
      break;
    case Option::cards:
      line.cards = true;
      break;
    case Option::discard:
      line.discard = true;
      break;
    case Option::card:
      if (value.empty()) line.error = "option '--card' needs a file name";
      line.card = std::string(value);
      line.cardGiven = true;
      break;
    case Option::batch:
      line.batch = true;
      break;
    case Option::print:
      line.print = true;
      break;
    case Option::pp:
      if (value.empty()) line.error = "option '--pp' needs a file name";
      line.pp = std::string(value);
      line.ppGiven = true;
      break;
    case Option::race:
      if (value.empty()) line.error = "option '--race' needs a list of races";
      line.races = std::string(value);
      break;
    case Option::change:
      line.changeGiven = true;
      if (std::optional<int> number = answerCount(value)) {
        line.change = *number;
      } else {
        line.error = "invalid answer number for --change: '" + std::string(value) + "'";
      }
      break;
    case Option::back:
      line.backGiven = true;
      if (std::optional<int> count = answerCount(value)) {
        line.back = *count;
      } else {
        line.error = "invalid number of answers for --back: '" + std::string(value) + "'";
      }
      break;
  }
}

// --answers=N: the Nth card --cards lists, from 1.
void takeCardNumber(CommandLine& line, std::string_view value) {
  std::optional<int> number = answerCount(value);
  // answerCount lets 0 through, but in answersCard 0 means that no card was named, so it is
  // refused here.
  if (number && *number > 0) {
    line.answersCard = *number;
  } else {
    line.error = "invalid card number for --answers: '" + std::string(value) + "'";
  }
}

// One argument, with the next one when it is the option's value; returns the arguments used.
std::size_t takeArgument(CommandLine& line, const std::vector<std::string_view>& arguments,
                         std::size_t at) {
  std::string_view argument = arguments[at];
  // Splits at the first equals sign: --back=2 gives the name --back and the value 2, and --csv=a=b
  // the value a=b. Without one, find returns npos and the name is the whole argument.
  std::size_t equals = argument.find('=');
  std::string_view name = argument.substr(0, equals);
  const OptionName* option =
      argument.size() > 2 && argument.substr(0, 2) == "--" ? findOption(name) : nullptr;
  if (option == nullptr) {
    bool looksLikeOption = argument.size() > 1 && argument.front() == '-';
    line.error = looksLikeOption ? "unrecognized option '" + std::string(argument) + "'"
                                 : "extra operand '" + std::string(argument) + "'";
    return 1;
  }
  // --answers takes a value only as "--answers=N".
  if (equals != std::string_view::npos && option->option == Option::answers) {
    apply(line, *option, {});
    takeCardNumber(line, argument.substr(equals + 1));
    return 1;
  }
  if (equals != std::string_view::npos && !option->takesValue) {
    line.error = "option '" + std::string(name) + "' doesn't allow an argument";
    return 1;
  }
  if (!option->takesValue) {
    apply(line, *option, {});
    return 1;
  }
  if (equals != std::string_view::npos) {
    apply(line, *option, argument.substr(equals + 1));
    return 1;
  }
  if (at + 1 >= arguments.size()) {
    line.error = "option '" + std::string(name) + "' requires an argument";
    return 1;
  }
  // The next argument is the value whatever it looks like, so the -1 of --back -1 is refused by
  // answerCount and not as an unknown option. Returning 2 makes the caller step over it.
  apply(line, *option, arguments[at + 1]);
  return 2;
}

// A card made from a past-performance file is neither a card file nor a journal's.
std::string pastPerformanceConflict(const CommandLine& line) {
  if (!line.ppGiven) return line.races.empty() ? "" : "option '--race' needs '--pp'";
  if (line.cardGiven) return "options '--pp' and '--card' cannot be given together";
  if (line.resume) return "options '--pp' and '--resume' cannot be given together";
  if (line.answers) return "options '--pp' and '--answers' cannot be given together";
  if (line.backGiven || line.changeGiven) {
    return "option '--pp' cannot be given with '--back' or '--change'";
  }
  if (!line.csv.empty() && !line.batch) return "option '--csv' with '--pp' needs '--batch'";
  return {};
}

// Options that cannot be followed together; the empty text when they can.
std::string conflict(const CommandLine& line) {
  // Asked first, so its messages win over those below. It does not look at --cards or --discard:
  // --pp F --cards passes it and is refused further down, where ppGiven counts as a run option.
  if (std::string why = pastPerformanceConflict(line); !why.empty()) return why;
  if (line.answers && (line.resume || line.backGiven || line.changeGiven || !line.csv.empty() ||
                       line.cardGiven || line.batch || line.cards || line.discard || line.print)) {
    return "option '--answers' must be given alone";
  }
  bool runOption = line.resume || line.backGiven || line.changeGiven || !line.csv.empty() ||
                   line.cardGiven || line.batch || line.print || line.ppGiven;
  bool twoAlone = int{line.answers} + int{line.cards} + int{line.discard} > 1;
  // --answers with either of these has already been refused above. With --cards and --discard both
  // given, the message names --cards, the first of the pair, in whatever order they were typed.
  for (auto [given, name] :
       {std::pair{line.cards, "--cards"}, std::pair{line.discard, "--discard"}}) {
    if (given && (runOption || twoAlone)) {
      return "option '" + std::string(name) + "' must be given alone";
    }
  }
  if (line.cardGiven && line.resume)
    return "options '--card' and '--resume' cannot be given together";
  if (line.batch && !line.cardGiven && !line.ppGiven) return "option '--batch' needs '--card'";
  if (line.print && !line.batch) return "option '--print' needs '--batch'";
  if (!line.resume && line.backGiven) return "option '--back' needs '--resume'";
  if (!line.resume && line.changeGiven) return "option '--change' needs '--resume'";
  // Reached only with --resume, since either option without it has been refused just above.
  if (line.backGiven && line.changeGiven) {
    return "options '--back' and '--change' cannot be given together";
  }
  return {};
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  // The loop's head has no step: takeArgument returns the number of arguments it used, 1 or 2. An
  // error ends the loop, so the first one is the one reported.
  for (std::size_t at = 0; at < arguments.size() && line.error.empty();) {
    // After -- even a known option name is an operand, and operands are refused; -- as the last
    // argument is allowed.
    if (arguments[at] == "--") {
      if (at + 1 < arguments.size()) {
        line.error = "extra operand '" + std::string(arguments[at + 1]) + "'";
      }
      break;
    }
    at += takeArgument(line, arguments, at);
  }
  if (line.error.empty()) line.error = conflict(line);
  return line;
}

namespace {

constexpr std::size_t usageWidth = 80;
constexpr std::string_view optionIndent = "                   ";

// The results file's header as the help shows it: its names, each followed by its comma.
std::vector<std::string> csvHeaderNames() {
  std::vector<std::string_view> names = resultsCsvColumnNames();
  std::vector<std::string> words(names.begin(), names.end());
  // Written as i + 1 < size so that an empty list does not wrap the unsigned size below zero; the
  // last name gets no comma.
  for (std::size_t i = 0; i + 1 < words.size(); ++i) words[i] += ',';
  return words;
}

// Words under an option's text, broken into lines of the usage's width.
std::string optionText(const std::vector<std::string>& words) {
  std::string text;
  std::string line(optionIndent);
  for (const std::string& word : words) {
    // A line stays within 79 columns: at 70, a word of 12 would make 82 and starts a new line. The
    // first test keeps a word too long for any line from leaving an empty one before it.
    if (line.size() > optionIndent.size() && line.size() + word.size() > usageWidth - 1) {
      text += line + "\n";
      line = optionIndent;
    }
    line += word;
  }
  return text + line + "\n";
}

}  // namespace

// Adjacent literals are joined at compile time, and the column names from the results code are put
// in between them, so the help follows a renamed column by itself. The first piece is made a
// std::string so that + can join the rest.
std::string usageText() {
  return std::string(
             "Usage: gallopometer [OPTION]...\n"
             "Rates the horses of a race from their past performances: form, ability from race\n"
             "times, and early speed. Runs in a terminal of at least 80 x 25.\n"
             "\n"
             "      --resume     take up the card of a run that did not end normally, from the\n"
             "                   newest key journal, at the place where that run stopped\n"
             "      --back N     with --resume: drop the last N answers, to type them again\n"
             "      --change N   with --resume: type answer N again; the later answers are\n"
             "                   replayed for as long as the same questions ask them\n"
             "      --answers    list the answers of the card --resume would take up (or else\n"
             "                   of the newest finished card), one a line, TAB-separated:\n"
             "                   number, race, horse, question, answer in double quotes;\n"
             "                   a card that holds no answer is never listed\n"
             "      --answers=N  list the answers of the Nth card --cards lists\n"
             "      --cards      list the cards kept, newest first, one a line: number,\n"
             "                   started, last written, unfinished, finished or discarded,\n"
             "                   races, answers, journal\n"
             "      --discard    move the card --resume would take up among the finished\n"
             "                   cards, marked discarded: never taken up, still listed\n"
             "      --card FILE  give the answers of FILE (a listing as --answers writes it,\n"
             "                   edited or not; - standard input) as if typed, for as long as\n"
             "                   each is asked by its question; then the keyboard takes over\n"
             "      --batch      with --card or --pp: no terminal; each race's results table\n"
             "                   is written to standard output; exit status 0 only when the\n"
             "                   file ran the card to its end; no hard copy is printed\n"
             "      --print      with --batch: print the hard copies answered y\n"
             "      --pp FILE    write the card of FILE, a day's past performances (the\n"
             "                   comma-delimited single file), as a listing --card reads, each\n"
             "                   answer after comments saying what of FILE gave it; with\n"
             "                   --batch rate it at once, as --card does\n"
             "      --race LIST  with --pp: only these races of FILE (3, or 1,4-6)\n"
             "      --csv FILE   add each race's results table to FILE as spreadsheet rows\n"
             "                   (CSV, UTF-8), with a header line when FILE is new or empty:\n") +
         optionText(csvHeaderNames()) +
         "      --help       display this help and exit\n"
         "      --version    output version information and exit\n"
         "\n"
         "Every key is kept in a journal in $XDG_STATE_HOME/gallopometer (by default\n"
         "~/.local/state/gallopometer); at a normal end it goes to finished/ there, where\n"
         "the newest 20 cards are kept for --answers.\n"
         "\n"
         "The manual page (man gallopometer) says more: the keys, a card as text,\n"
         "printing, the environment and the exit statuses.\n";
}

// GALLO_VERSION must be a macro holding a string literal, since it is joined with the literals
// around it at compile time.
std::string versionText() { return "gallopometer " GALLO_VERSION "\n"; }
