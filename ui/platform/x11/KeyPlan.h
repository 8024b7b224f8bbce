#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// Which key presses type a text on an X11 keyboard: each character by a key that already gives it,
// unshifted or with Shift, else by a spare key (one without any symbol) that is given the character's
// symbol for the time of the typing, as xdotool does. No X11 call here, so that it can be tested alone.
namespace KeyPlan {

using Keysym = quint32;
using Keycode = quint8;

inline constexpr Keysym NoSymbol = 0;

// The keyboard as the core protocol tells it: for each keycode from firstKeycode on, perKeycode
// symbols (the first two of them: without and with Shift, in the first group), and the keycodes
// that are modifiers, which are never spare.
struct Keymap
{
    Keycode firstKeycode = 8;
    int perKeycode = 0;
    std::vector<Keysym> keysyms;
    std::vector<Keycode> modifiers;

    int keycodeCount() const { return perKeycode > 0 ? int(keysyms.size()) / perKeycode : 0; }
    Keysym at(int index, int column) const { return keysyms[size_t(index) * size_t(perKeycode) + size_t(column)]; }
};

// The symbol that types the character: Latin-1 is its own code, the rest of Unicode 0x01000000 plus
// the code point. None for control characters, which act as keys rather than type.
std::optional<Keysym> keysymFor(char32_t character);

struct Stroke
{
    Keycode keycode;
    bool shift;
};

struct Remap
{
    Keycode keycode;
    Keysym keysym;
};

// Keys to give their symbols, then the presses that use them. The remapped keys of one chunk must
// keep their symbols until the window has read every press of it.
struct Chunk
{
    std::vector<Remap> remaps;
    std::vector<Stroke> strokes;
};

// The text in chunks, as few as the spare keys allow; none for an empty text. Nullopt when a
// character cannot be typed: a control character, or one the keyboard lacks while no key is spare.
std::optional<std::vector<Chunk>> plan(const Keymap &keymap, const QString &text);

// The keycodes that have no symbol and are no modifier, in order.
std::vector<Keycode> spareKeycodes(const Keymap &keymap);

} // namespace KeyPlan
