#pragma once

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
