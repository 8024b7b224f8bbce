#include "KeyPlan.h"

#include <QList>

#include <algorithm>
#include <map>

namespace KeyPlan {

namespace {

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// A key that gives the symbol without modifiers, else one that gives it with Shift.
std::optional<Stroke> existingStroke(const Keymap &keymap, Keysym keysym)
{
    const int levels = std::min(keymap.perKeycode, 2);
    for (int level = 0; level < levels; ++level) {
        for (int i = 0; i < keymap.keycodeCount(); ++i) {
            if (keymap.at(i, level) == keysym)
                return Stroke{Keycode(keymap.firstKeycode + i), level == 1};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Keysym> keysymFor(char32_t character)
{
    if (isControl(character) || character > 0x10FFFF)
        return std::nullopt;
    if (character <= 0xFF)
        return Keysym(character);
    return Keysym(0x01000000 + character);
}

std::vector<Keycode> spareKeycodes(const Keymap &keymap)
{
    std::vector<Keycode> spare;
    for (int i = 0; i < keymap.keycodeCount(); ++i) {
        const Keycode keycode = Keycode(keymap.firstKeycode + i);
        bool empty = true;
        for (int column = 0; column < keymap.perKeycode && empty; ++column)
            empty = keymap.at(i, column) == NoSymbol;
        if (empty && std::ranges::find(keymap.modifiers, keycode) == keymap.modifiers.end())
            spare.push_back(keycode);
    }
    return spare;
}

std::optional<std::vector<Chunk>> plan(const Keymap &keymap, const QString &text)
{
    const std::vector<Keycode> spare = spareKeycodes(keymap);
    std::vector<Chunk> chunks;
    // The symbols that the spare keys of the current chunk give.
    std::map<Keysym, Keycode> lent;
    for (const char32_t character : text.toUcs4()) {
        const std::optional<Keysym> keysym = keysymFor(character);
        if (!keysym)
            return std::nullopt;
        if (chunks.empty())
            chunks.emplace_back();
        if (const std::optional<Stroke> stroke = existingStroke(keymap, *keysym)) {
            chunks.back().strokes.push_back(*stroke);
            continue;
        }
        if (const auto found = lent.find(*keysym); found != lent.end()) {
            chunks.back().strokes.push_back({found->second, false});
            continue;
        }
        if (spare.empty())
            return std::nullopt;
        if (lent.size() == spare.size()) {
            chunks.emplace_back();
            lent.clear();
        }
        const Keycode keycode = spare[lent.size()];
        lent.emplace(*keysym, keycode);
        chunks.back().remaps.push_back({keycode, *keysym});
        chunks.back().strokes.push_back({keycode, false});
    }
    return chunks;
}

} // namespace KeyPlan
