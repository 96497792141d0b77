#include "console/curses/key_bindings.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "console/curses/terminfo.h"

namespace {

// The keys every terminal description names with ncurses' fixed codes.
const KeyTable fixedKeys = {
    {KEY_UP, specialKey(scan::up)},
    {KEY_DOWN, specialKey(scan::down)},
    {KEY_LEFT, specialKey(scan::left)},
    {KEY_RIGHT, specialKey(scan::right)},
    {KEY_HOME, specialKey(scan::home)},
    {KEY_END, specialKey(scan::end)},
    {KEY_PPAGE, specialKey(scan::pageUp)},
    {KEY_NPAGE, specialKey(scan::pageDown)},
    {KEY_IC, specialKey(scan::insert)},
    {KEY_DC, specialKey(scan::del)},
    {KEY_BTAB, specialKey(scan::shiftTab)},
    {KEY_BACKSPACE, charKey(keycode::backspace)},
    {KEY_ENTER, charKey(keycode::enter)},
    // The keypad's corners, and the VT220's Find and Select where Home and End sit.
    {KEY_A1, specialKey(scan::home)},
    {KEY_A3, specialKey(scan::pageUp)},
    {KEY_C1, specialKey(scan::end)},
    {KEY_C3, specialKey(scan::pageDown)},
    {KEY_FIND, specialKey(scan::home)},
    {KEY_SELECT, specialKey(scan::end)},
    // With Shift the PC's grey keys give their plain codes.
    {KEY_SLEFT, specialKey(scan::left)},
    {KEY_SRIGHT, specialKey(scan::right)},
    {KEY_SHOME, specialKey(scan::home)},
    {KEY_SEND, specialKey(scan::end)},
    {KEY_SIC, specialKey(scan::insert)},
    {KEY_SDC, specialKey(scan::del)},
};

// Sequences terminals send for fixed-code keys that their descriptions may not list.
struct Variant {
  int code;
  const char* sequence;
};
const Variant variants[] = {
    {KEY_HOME, "\033[1~"},   {KEY_HOME, "\033[7~"},   {KEY_HOME, "\033[H"},
    {KEY_HOME, "\033OH"},    {KEY_END, "\033[4~"},    {KEY_END, "\033[8~"},
    {KEY_END, "\033[F"},     {KEY_END, "\033OF"},     {KEY_UP, "\033[A"},
    {KEY_DOWN, "\033[B"},    {KEY_RIGHT, "\033[C"},   {KEY_LEFT, "\033[D"},
    {KEY_UP, "\033OA"},      {KEY_DOWN, "\033OB"},    {KEY_RIGHT, "\033OC"},
    {KEY_LEFT, "\033OD"},    {KEY_IC, "\033[2~"},     {KEY_DC, "\033[3~"},
    {KEY_PPAGE, "\033[5~"},  {KEY_NPAGE, "\033[6~"},  {KEY_BTAB, "\033[Z"},
    {KEY_F(1), "\033OP"},    {KEY_F(2), "\033OQ"},    {KEY_F(3), "\033OR"},
    {KEY_F(4), "\033OS"},    {KEY_F(1), "\033[11~"},  {KEY_F(2), "\033[12~"},
    {KEY_F(3), "\033[13~"},  {KEY_F(4), "\033[14~"},  {KEY_F(1), "\033[[A"},
    {KEY_F(2), "\033[[B"},   {KEY_F(3), "\033[[C"},   {KEY_F(4), "\033[[D"},
    {KEY_F(5), "\033[[E"},   {KEY_F(5), "\033[15~"},  {KEY_F(6), "\033[17~"},
    {KEY_F(7), "\033[18~"},  {KEY_F(8), "\033[19~"},  {KEY_F(9), "\033[20~"},
    {KEY_F(10), "\033[21~"}, {KEY_F(11), "\033[23~"}, {KEY_F(12), "\033[24~"},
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

// The PC's scan codes of F1..F12.
constexpr std::array<uint8_t, 12> functionKeyScans = {59, 60, 61, 62, 63,        64,
                                                      65, 66, 67, 68, scan::f11, scan::f12};

// A function-key code that neither ncurses nor this table uses yet.
int freeKeyCode() {
  for (int code = KEY_MAX + 1;; ++code) {
    char* sequence = keybound(code, 0);  // a copy for the caller to free
    if (sequence == nullptr) return code;
    std::free(sequence);
  }
}

bool isBound(const KeyTable& table, int code) {
  auto same = [code](const KeyBinding& binding) { return binding.code == code; };
  return std::any_of(table.begin(), table.end(), same);
}

void bind(KeyTable& table, int code, Key key) {
  if (!isBound(table, code)) table.push_back({code, key});
}

// A sequence some description ties to a code of no use here is taken over as well.
void teachVariants(const KeyTable& table) {
  for (const Variant& variant : variants) {
    int existing = key_defined(variant.sequence);
    if (existing < 0 || (existing > 0 && isBound(table, existing))) continue;
    define_key(variant.sequence, variant.code);
  }
}

// Binds one Ctrl key: the code its capability has, or a new code for its usual sequences.
void bindCtrlKey(const CtrlKey& ctrl, KeyTable& table) {
  const char* named = terminfoString(ctrl.capability);
  int code = named ? key_defined(named) : 0;
  if (code > 0) bind(table, code, ctrl.key);
  for (const char* sequence : ctrl.sequences) {
    int existing = key_defined(sequence);
    if (existing > 0) bind(table, existing, ctrl.key);
    if (existing != 0) continue;  // already a key, or in the way of one
    if (code <= 0) code = freeKeyCode();
    define_key(sequence, code);
    bind(table, code, ctrl.key);
  }
}

// Left and Right in the two cursor-key modes: the normal one (CSI) and the application one (SS3).
struct ArrowPair {
  const char* left;
  const char* right;
};
constexpr ArrowPair csiArrows{"\033[D", "\033[C"};
constexpr ArrowPair ss3Arrows{"\033OD", "\033OC"};

bool describes(const char* capability, const char* sequence) {
  const char* named = terminfoString(capability);
  return named != nullptr && std::string_view(named) == sequence;
}

// Where the description's Left and Right are one mode's arrows, the other mode's get codes of
// their own, which the decoder tells apart from Left and Right.
void bindOtherModeArrows(KeyTable& table) {
  const ArrowPair* other = nullptr;
  if (describes("kcub1", ss3Arrows.left) && describes("kcuf1", ss3Arrows.right)) other = &csiArrows;
  if (describes("kcub1", csiArrows.left) && describes("kcuf1", csiArrows.right)) other = &ss3Arrows;
  if (other == nullptr) return;
  for (KeyBinding& binding : table) {
    if (binding.code == KEY_LEFT || binding.code == KEY_RIGHT) binding.arrowMode = ArrowMode::set;
  }
  const std::pair<const char*, Key> arrows[] = {{other->left, specialKey(scan::left)},
                                                {other->right, specialKey(scan::right)}};
  for (const auto& [sequence, key] : arrows) {
    if (key_defined(sequence) != 0) continue;  // the description gives it a meaning of its own
    int code = freeKeyCode();
    define_key(sequence, code);
    table.push_back({code, key, ArrowMode::other});
  }
}

}  // namespace

KeyTable bindTerminalKeys() {
  KeyTable table = fixedKeys;
  for (int n = 1; n <= 12; ++n) table.push_back({KEY_F(n), specialKey(functionKeyScans[n - 1])});
  bindOtherModeArrows(table);
  teachVariants(table);
  for (const CtrlKey& ctrl : ctrlKeys) bindCtrlKey(ctrl, table);
  return table;
}
