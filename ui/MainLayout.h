#pragma once

#include "CopyCommand.h"
#include "Looks.h"
#include "MainWindowUi.h"
#include "PersonalData.h"

#include <array>
#include <optional>
#include <variant>

class QWidget;

// The member that holds a control; its type says what kind of control it is.
using ControlMember = std::variant<QPushButton * MainWindowUi::*, QToolButton * MainWindowUi::*,
                                   QLineEdit * MainWindowUi::*, QComboBox * MainWindowUi::*, QLabel * MainWindowUi::*>;

// Everything about one control of the main window: the window makes, places, wires and names it from
// its row alone.
struct ControlRow
{
    ControlMember member;
    const char *objectName; // the handle of the end-to-end tests and the id in the accessible tree
    int left;
    int top;
    int width;
    int height;
    const char *caption; // '&' marks the access key
    const char *hint;    // shown by the 24 buttons only
    Looks looks;
    int maxBytes;                       // code page 932 bytes that typing and pasting may fill; 0 for no limit
    std::optional<PersonalField> value; // the value that an input holds
    std::optional<CopyCommand> command; // the copy that a button runs when clicked
    Glyph glyph;
    const char *spoken; // what a screen reader calls an input: its row and part; buttons speak their hint
};

inline constexpr int ControlCount = 42;

// Every control of the main window, in creation order, at its place in the client area. Tab and
// Shift+Tab run through the inputs in the order of their rows, wrapping at both ends.
extern const std::array<ControlRow, ControlCount> MainControls;

// The row of the button that runs the command: every command has exactly one.
const ControlRow &copyButtonRow(CopyCommand command);

// The row of the input that holds the value: every value has exactly one.
const ControlRow &inputRow(const PersonalField &value);

// The control that the row made in ui.
QWidget *control(const MainWindowUi &ui, const ControlRow &row);

struct MenuItemRow
{
    QAction *MainWindowUi::*member;
    const char *objectName;
    const char *caption;
};

// The menu bar's three items; none has a drop-down.
extern const std::array<MenuItemRow, 3> MainMenuItems;

inline constexpr int ClientWidth = 353;
inline constexpr int ClientHeight = 350;
inline constexpr int DropDownCount = 10;
