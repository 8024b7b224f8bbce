#pragma once

#include "Looks.h"
#include "MainComponents.h"
#include "PersonalData.h"

#include <array>
#include <optional>
#include <variant>

// The member that holds a component; its type says what kind of control it is.
using ComponentMember =
    std::variant<QPushButton * MainComponents::*, QToolButton * MainComponents::*, QLineEdit * MainComponents::*,
                 QComboBox * MainComponents::*, QLabel * MainComponents::*>;

struct ControlRow
{
    const char *name;
    ComponentMember member;
    int left;
    int top;
    int width;
    int height;
    const char *caption; // '&' marks the access key
    const char *hint;    // shown by the 24 buttons only
    Looks looks;
    int maxBytes;                       // code page 932 bytes that typing and pasting may fill; 0 for no limit
    std::optional<PersonalField> field; // the value that the input holds
    Glyph glyph;
    const char *spoken; // what a screen reader calls an input: its row and part; buttons speak their hint
};

inline constexpr int ControlCount = 42;

// Every control of the main window, in creation order, at its place in the client area.
extern const std::array<ControlRow, ControlCount> MainControls;

struct MenuItemRow
{
    const char *name;
    QAction *MainComponents::*member;
    const char *caption;
};

// The menu bar's three items; none has a drop-down.
extern const std::array<MenuItemRow, 3> MainMenuItems;

// Tab and Shift+Tab run through these inputs only, in this order, wrapping at both ends.
extern const std::array<const char *, 15> InputTabOrder;

inline constexpr int ClientWidth = 353;
inline constexpr int ClientHeight = 350;
inline constexpr int DropDownCount = 10;
