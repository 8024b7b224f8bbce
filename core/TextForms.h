#pragma once

#include <QString>

// The forms a Japanese form may demand of a text. Each changes only the characters that have the
// other form: kanji, and whatever has no such counterpart, always stay as they are.
enum class TextForm {
    FullWidth, // ASCII, spaces and half-width katakana become full width
    HalfWidth, // full-width ASCII, the ideographic space and katakana become half width; hiragana has none
    Hiragana,  // katakana of either width become hiragana
    Katakana,  // hiragana become full-width katakana
};

// The text in that form. Throws AppError when the platform's converter is missing.
QString convertTextForm(const QString &text, TextForm form);
