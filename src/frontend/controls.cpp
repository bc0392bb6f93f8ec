// The player's controls: the bindings, their defaults, rebinding with swaps, and the names the
// Controls screen shows; and the volume levels' steps.
#include "frontend/frontend.h"

namespace {

// The platform's virtual-key codes the game names (see platform::virtualKeyFromSdl).
constexpr int32_t KeyBackspace = 0x08, KeyTab = 0x09, KeyReturn = 0x0D, KeyShift = 0x10,
                  KeyControl = 0x11, KeyAlt = 0x12, KeyEscape = 0x1B, KeySpace = 0x20,
                  KeyLeft = 0x25, KeyUp = 0x26, KeyRight = 0x27, KeyDown = 0x28, KeyF1 = 0x70,
                  KeyF3 = 0x72, KeyF12 = 0x7B;

// Indexed by Action's value.
constexpr const char* ActionNames[ActionCount] = {"ACCELERATE", "BRAKE / REVERSE", "STEER LEFT",
                                                  "STEER RIGHT", "RESET CAR", "PAUSE",
                                                  "SCREENSHOT"};
// Indexed by PadControl's value, PadControlCount entries.
constexpr const char* PadNames[PadControlCount] = {
    "-",     "A",     "B",     "X",     "Y",          "BACK",        "START", "LB",
    "RB",    "D-PAD UP", "D-PAD DOWN", "D-PAD LEFT", "D-PAD RIGHT", "LT",    "RT"};

// Letters, digits and F1..F12 name themselves; the rest of the keys the platform reports.
struct NamedKey {
    int32_t key;
    const char* name;
};
// Both bindableKey and keyName search this table, so a key added here becomes both bindable and
// named.
constexpr NamedKey NamedKeys[] = {
    {KeyBackspace, "BACKSPACE"}, {KeyTab, "TAB"},     {KeyReturn, "RETURN"},
    {KeyShift, "SHIFT"},         {KeyControl, "CTRL"}, {KeyAlt, "ALT"},
    {KeyEscape, "ESC"},          {KeySpace, "SPACE"}, {KeyLeft, "LEFT"},
    {KeyUp, "UP"},               {KeyRight, "RIGHT"}, {KeyDown, "DOWN"},
};
constexpr const char* FunctionKeyNames[12] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                              "F7", "F8", "F9", "F10", "F11", "F12"};
// "A".."Z" and "0".."9", two characters each.
constexpr char LetterNames[] = "A\0B\0C\0D\0E\0F\0G\0H\0I\0J\0K\0L\0M\0N\0O\0P\0Q\0R\0S\0T\0U\0V\0W\0X\0Y\0Z";
// The digits are split into separate literals because "\0" followed by a digit would be read as a
// single octal escape.
constexpr char DigitNames[] = "0\0" "1\0" "2\0" "3\0" "4\0" "5\0" "6\0" "7\0" "8\0" "9";

// Swaps the bindings of `action` and of the action that holds `value` (if another does), then
// gives `value` to `action`.
template <typename T>
void bind(T (&bindings)[ActionCount], Action action, T value) {
    // The loop also visits bindings[at], and every holder of `value` gets the action's old
    // binding: with ACCELERATE on UP and BRAKE on DOWN, binding BRAKE to UP puts DOWN on
    // ACCELERATE and UP on BRAKE.
    const int at = static_cast<int>(action);
    for (T& other : bindings) {
        if (other == value) other = bindings[at];
    }
    bindings[at] = value;
}

}  // namespace

// A muted level shows as 0, whatever level is stored.
int shownLevel(bool on, int32_t level) { return on ? level : 0; }

bool validPlayerName(const std::string& name) {
    // An empty name passes; otherwise only printable ASCII, space through tilde, is accepted.
    if (name.size() > size_t(PlayerNameMax)) return false;
    for (const char c : name)
        if (c < ' ' || c > '~') return false;
    return true;
}

Controls defaultControls() {
    // SCREENSHOT has no pad binding by default.
    return {{KeyUp, KeyDown, KeyLeft, KeyRight, KeySpace, KeyF3, KeyF12},
            {PadControl::RightTrigger, PadControl::LeftTrigger, PadControl::DpadLeft,
             PadControl::DpadRight, PadControl::South, PadControl::Start, PadControl::None}};
}

bool bindableKey(int32_t key) {
    // Escape is refused before the table lookup, even though NamedKeys names it.
    if (key == KeyEscape) return false;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return true;
    if (key >= KeyF1 && key <= KeyF12) return true;
    for (const NamedKey& k : NamedKeys) {
        if (k.key == key) return true;
    }
    return false;
}

bool validPadControl(int32_t control) { return control >= 0 && control < PadControlCount; }

void bindKey(Controls& controls, Action action, int32_t key) { bind(controls.keys, action, key); }

void bindPad(Controls& controls, Action action, PadControl control) {
    bind(controls.pads, action, control);
}

// Keys must be bindable and distinct, and pad controls in range and distinct. Only
// PadControl::None may appear on several actions; each pair is checked once, since b is always
// less than a.
bool validControls(const Controls& controls) {
    for (int a = 0; a < ActionCount; ++a) {
        if (!bindableKey(controls.keys[a])) return false;
        if (!validPadControl(static_cast<int32_t>(controls.pads[a]))) return false;
        for (int b = 0; b < a; ++b) {
            if (controls.keys[a] == controls.keys[b]) return false;
            if (controls.pads[a] != PadControl::None && controls.pads[a] == controls.pads[b])
                return false;
        }
    }
    return true;
}

const char* actionName(Action action) {
    const int at = static_cast<int>(action);
    return at >= 0 && at < ActionCount ? ActionNames[at] : "?";
}

const char* keyName(int32_t key) {
    // Each letter or digit is one character followed by a NUL, so 'C' starts at offset 4 and reads
    // "C".
    if (key >= 'A' && key <= 'Z') return LetterNames + 2 * (key - 'A');
    if (key >= '0' && key <= '9') return DigitNames + 2 * (key - '0');
    if (key >= KeyF1 && key <= KeyF12) return FunctionKeyNames[key - KeyF1];
    for (const NamedKey& k : NamedKeys) {
        if (k.key == key) return k.name;
    }
    // Unknown keys, and any code outside the named ranges, show as "?".
    return "?";
}

const char* padName(PadControl control) {
    const int at = static_cast<int>(control);
    return validPadControl(at) ? PadNames[at] : "?";
}
