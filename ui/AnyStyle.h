#pragma once

#include <QProxyStyle>

class QComboBox;
class QLineEdit;

// What keeps the designed window whole under whichever style the desktop chose (Fusion, Adwaita,
// a qt6ct style) and at any resolution, without moving or resizing a control.

// Styles pad their edits for taller inputs than the designed 20 pixels; in these the padding cuts
// off the tops of 千代田区 and the descenders of example.jp. The edit keeps its frame and gives
// the text all the room inside it, again after every change of style or font.
void fitTextInside(QLineEdit *edit);

// Styles with popup-mode lists (Fusion) open a drop-down list as tall as the screen, whatever its
// number of visible items; this one opens as a scrolling list of its maxVisibleItems rows.
void openAsScrollingList(QComboBox *list);

// Draws the buttons in the application's style, and the default button, which Enter presses, with
// a frame of the window's text colour around it: not every style shows the default button, and
// Fusion's hint of it is too faint to find.
class DefaultFrameStyle : public QProxyStyle
{
public:
    DefaultFrameStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

// From now on, where the palette is dark, the input (an edit or a drop-down list) gets a line around
// it: in inputFrameColour, since the dark styles draw its frame hardly apart from the window (1.1 to
// 1.4 : 1) and an empty input could not be found, and in focusFrameColour where the style shows its
// focus, as faintly. A light palette stays exactly as the style draws it. The line is drawn by an
// event filter named inputFrame, so that the input keeps the application's style itself rather than
// a second instance of it, which holds animation states (Adwaita's) of its own.
void frameInDarkPalettes(QWidget *input);
