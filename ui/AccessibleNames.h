#pragma once

struct MainWindowUi;

// Gives the main window's controls what screen readers announce. An input is named after its row and
// part (「なまえ（姓）」, 「〒（上3桁）」), and a limited one describes its limit. A captioned button is
// named by its caption and described by its hint; a picture button, which shows no text, is named by
// its hint and described by the inputs it copies from. Labels and menu items keep their texts.
void nameForScreenReaders(const MainWindowUi &ui);
