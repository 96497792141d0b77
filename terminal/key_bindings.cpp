#include "terminal/key_bindings.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The capabilities that name a key with a PC key of its own.
struct NamedKey {
  const char* capability;
  Key key;
};
const NamedKey namedKeys[] = {
    {"kcuu1", specialKey(scan::up)},
    {"kcud1", specialKey(scan::down)},
    {"kcub1", specialKey(scan::left)},
    {"kcuf1", specialKey(scan::right)},
    {"khome", specialKey(scan::home)},
    {"kend", specialKey(scan::end)},
    {"kpp", specialKey(scan::pageUp)},
    {"knp", specialKey(scan::pageDown)},
    {"kich1", specialKey(scan::insert)},
    {"kdch1", specialKey(scan::del)},
    {"kcbt", specialKey(scan::shiftTab)},
    {"kbs", charKey(keycode::backspace)},
    {"kent", charKey(keycode::enter)},
    // The keypad's corners, and the VT220's Find and Select where Home and End sit.
    {"ka1", specialKey(scan::home)},
    {"ka3", specialKey(scan::pageUp)},
    {"kc1", specialKey(scan::end)},
    {"kc3", specialKey(scan::pageDown)},
    {"kfnd", specialKey(scan::home)},
    {"kslt", specialKey(scan::end)},
    // With Shift the PC's grey keys give their plain codes.
    {"kLFT", specialKey(scan::left)},
    {"kRIT", specialKey(scan::right)},
    {"kHOM", specialKey(scan::home)},
    {"kEND", specialKey(scan::end)},
    {"kIC", specialKey(scan::insert)},
    {"kDC", specialKey(scan::del)},
    {"kf1", specialKey(59)},
    {"kf2", specialKey(60)},
    {"kf3", specialKey(61)},
    {"kf4", specialKey(62)},
    {"kf5", specialKey(63)},
    {"kf6", specialKey(64)},
    {"kf7", specialKey(65)},
    {"kf8", specialKey(66)},
    {"kf9", specialKey(67)},
    {"kf10", specialKey(68)},
    {"kf11", specialKey(scan::f11)},
    {"kf12", specialKey(scan::f12)},
};

// Sequences terminals send for named keys that their descriptions may not list.
struct Variant {
  const char* capability;
  const char* sequence;
};
const Variant variants[] = {
    {"khome", "\033[1~"}, {"khome", "\033[7~"}, {"khome", "\033[H"}, {"khome", "\033OH"},
    {"kend", "\033[4~"},  {"kend", "\033[8~"},  {"kend", "\033[F"},  {"kend", "\033OF"},
    {"kcuu1", "\033[A"},  {"kcud1", "\033[B"},  {"kcuf1", "\033[C"}, {"kcub1", "\033[D"},
    {"kcuu1", "\033OA"},  {"kcud1", "\033OB"},  {"kcuf1", "\033OC"}, {"kcub1", "\033OD"},
    {"kich1", "\033[2~"}, {"kdch1", "\033[3~"}, {"kpp", "\033[5~"},  {"knp", "\033[6~"},
    {"kcbt", "\033[Z"},   {"kf1", "\033OP"},    {"kf2", "\033OQ"},   {"kf3", "\033OR"},
    {"kf4", "\033OS"},    {"kf1", "\033[11~"},  {"kf2", "\033[12~"}, {"kf3", "\033[13~"},
    {"kf4", "\033[14~"},  {"kf1", "\033[[A"},   {"kf2", "\033[[B"},  {"kf3", "\033[[C"},
    {"kf4", "\033[[D"},   {"kf5", "\033[[E"},   {"kf5", "\033[15~"}, {"kf6", "\033[17~"},
    {"kf7", "\033[18~"},  {"kf8", "\033[19~"},  {"kf9", "\033[20~"}, {"kf10", "\033[21~"},
    {"kf11", "\033[23~"}, {"kf12", "\033[24~"},
};

// Ctrl combinations: the terminfo capability that names the key, then the xterm and rxvt
// sequences for it.
struct CtrlKey {
  const char* capability;
  Key key;
  std::array<const char*, 2> sequences;
};
const CtrlKey ctrlKeys[] = {
    {"kLFT5", specialKey(scan::ctrlLeft), {"\033[1;5D", "\033Od"}},
    {"kRIT5", specialKey(scan::ctrlRight), {"\033[1;5C", "\033Oc"}},
    {"kHOM5", specialKey(scan::ctrlHome), {"\033[1;5H", "\033[7^"}},
    {"kEND5", specialKey(scan::ctrlEnd), {"\033[1;5F", "\033[8^"}},
    {"kPRV5", specialKey(scan::ctrlPageUp), {"\033[5;5~", "\033[5^"}},
    {"kNXT5", specialKey(scan::ctrlPageDown), {"\033[6;5~", "\033[6^"}},
};

// The codes of the key capabilities (a capability's code is its place among them, plus one),
// and those handed out for sequences no capability names.
struct Codes {
  std::vector<std::string_view> names;  // in order, each once
  int handedOut = 0;

  int of(std::string_view capability) const {
    auto found = std::lower_bound(names.begin(), names.end(), capability);
    if (found == names.end() || *found != capability) return 0;
    return static_cast<int>(found - names.begin()) + 1;
  }
  int unused() { return static_cast<int>(names.size()) + ++handedOut; }
};

// Every capability that names a key here: the description's and this program's tables'.
Codes keyCodes(const DescribedKeys& described) {
  Codes codes;
  for (const auto& [name, bytes] : described) codes.names.push_back(name);
  for (const NamedKey& named : namedKeys) codes.names.emplace_back(named.capability);
  for (const Variant& variant : variants) codes.names.emplace_back(variant.capability);
  for (const CtrlKey& ctrl : ctrlKeys) codes.names.emplace_back(ctrl.capability);
  std::sort(codes.names.begin(), codes.names.end());
  codes.names.erase(std::unique(codes.names.begin(), codes.names.end()), codes.names.end());
  return codes;
}

bool isBound(const KeyTable& table, int code) {
  auto same = [code](const KeyBinding& binding) { return binding.code == code; };
  return std::any_of(table.begin(), table.end(), same);
}

void bind(KeyTable& table, int code, Key key) {
  if (code > 0 && !isBound(table, code)) table.push_back({code, key});
}

// Every key the description names, the first of two that send the same bytes.
KeySequences describedSequences(const DescribedKeys& described, const Codes& codes) {
  KeySequences sequences;
  sequences.reserve(described.size());  // never moved: `taken` looks at their bytes
  std::set<std::string_view> taken;
  for (const auto& [name, bytes] : described) {
    if (bytes.empty()) continue;
    sequences.push_back({bytes, codes.of(name)});
    if (!taken.insert(sequences.back().bytes).second) sequences.pop_back();
  }
  return sequences;
}

// A sequence some description ties to a code of no use here is taken over as well.
void teachVariants(TerminalKeys& keys, const Codes& codes) {
  for (const Variant& variant : variants) {
    int existing = sequenceCode(keys.sequences, variant.sequence);
    if (existing < 0 || (existing > 0 && isBound(keys.table, existing))) continue;
    defineSequence(keys.sequences, variant.sequence, codes.of(variant.capability));
  }
}

// The bytes of the key the description names `capability`, if it names one.
const std::string* describedKey(const DescribedKeys& described, std::string_view capability) {
  for (const auto& [name, bytes] : described) {
    if (name == capability) return &bytes;
  }
  return nullptr;
}

// Binds one Ctrl key: the code its capability has, or a new code for its usual sequences.
void bindCtrlKey(const CtrlKey& ctrl, const DescribedKeys& described, TerminalKeys& keys,
                 Codes& codes) {
  const std::string* named = describedKey(described, ctrl.capability);
  int code = named ? sequenceCode(keys.sequences, *named) : 0;
  if (code > 0) bind(keys.table, code, ctrl.key);
  for (const char* sequence : ctrl.sequences) {
    int existing = sequenceCode(keys.sequences, sequence);
    if (existing > 0) bind(keys.table, existing, ctrl.key);
    if (existing != 0) continue;  // already a key, or in the way of one
    if (code <= 0) code = codes.unused();
    defineSequence(keys.sequences, sequence, code);
    bind(keys.table, code, ctrl.key);
  }
}

// Left and Right in the two cursor-key modes: the normal one (CSI) and the application one (SS3).
struct ArrowPair {
  const char* left;
  const char* right;
};
constexpr ArrowPair csiArrows{"\033[D", "\033[C"};
constexpr ArrowPair ss3Arrows{"\033OD", "\033OC"};

// Where the description's Left and Right are one mode's arrows, the other mode's get codes of
// their own, which the decoder tells apart from Left and Right.
void bindOtherModeArrows(const DescribedKeys& described, TerminalKeys& keys, Codes& codes) {
  auto describes = [&described](const char* capability, const char* sequence) {
    const std::string* named = describedKey(described, capability);
    return named != nullptr && *named == sequence;
  };
  const ArrowPair* other = nullptr;
  if (describes("kcub1", ss3Arrows.left) && describes("kcuf1", ss3Arrows.right)) other = &csiArrows;
  if (describes("kcub1", csiArrows.left) && describes("kcuf1", csiArrows.right)) other = &ss3Arrows;
  if (other == nullptr) return;
  for (KeyBinding& binding : keys.table) {
    if (binding.code == codes.of("kcub1") || binding.code == codes.of("kcuf1")) {
      binding.arrowMode = ArrowMode::set;
    }
  }
  const std::pair<const char*, Key> arrows[] = {{other->left, specialKey(scan::left)},
                                                {other->right, specialKey(scan::right)}};
  for (const auto& [sequence, key] : arrows) {
    // The description gives it a meaning of its own.
    if (sequenceCode(keys.sequences, sequence) != 0) continue;
    int code = codes.unused();
    defineSequence(keys.sequences, sequence, code);
    keys.table.push_back({code, key, ArrowMode::other});
  }
}

}  // namespace

TerminalKeys bindTerminalKeys(const TerminalCapabilities& can) {
  const DescribedKeys& described = can.keys;
  Codes codes = keyCodes(described);
  TerminalKeys keys;
  keys.sequences = describedSequences(described, codes);
  for (const NamedKey& named : namedKeys) bind(keys.table, codes.of(named.capability), named.key);
  bindOtherModeArrows(described, keys, codes);
  teachVariants(keys, codes);
  for (const CtrlKey& ctrl : ctrlKeys) bindCtrlKey(ctrl, described, keys, codes);
  return keys;
}
