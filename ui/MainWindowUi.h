#pragma once

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolButton;

// The main window's controls. An input is named after the value it holds, a copy button after the
// command it runs (CopyCommand::FullName: fullNameCopyButton). The layout table (MainLayout.cpp) makes
// each one, and its row gives the object name by which end-to-end tests and screen readers know it.
struct MainWindowUi
{
    // Captioned buttons: the copy of a whole row, and saving and closing.
    QPushButton *fullNameCopyButton = nullptr;
    QPushButton *fullNameHiraganaCopyButton = nullptr;
    QPushButton *fullNameKatakanaCopyButton = nullptr;
    QPushButton *postalCodeCopyButton = nullptr;
    QPushButton *fullAddressCopyButton = nullptr;
    QPushButton *telephoneCopyButton = nullptr;
    QPushButton *faxCopyButton = nullptr;
    QPushButton *email1CopyButton = nullptr;
    QPushButton *email2CopyButton = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *closeButton = nullptr;

    // Picture buttons beside the inputs: the copy of one value, or of two joined.
    QToolButton *familyNameCopyButton = nullptr;
    QToolButton *givenNameCopyButton = nullptr;
    QToolButton *familyNameHiraganaCopyButton = nullptr;
    QToolButton *givenNameHiraganaCopyButton = nullptr;
    QToolButton *familyNameKatakanaCopyButton = nullptr;
    QToolButton *givenNameKatakanaCopyButton = nullptr;
    QToolButton *postalCodeFirstCopyButton = nullptr;
    QToolButton *postalCodeLastCopyButton = nullptr;
    QToolButton *prefectureCopyButton = nullptr;
    QToolButton *prefectureAndLine1CopyButton = nullptr;
    QToolButton *addressLine1CopyButton = nullptr;
    QToolButton *addressLinesCopyButton = nullptr;
    QToolButton *addressLine2CopyButton = nullptr;

    // The inputs, one per value of PersonalData.
    QLineEdit *familyNameEdit = nullptr;
    QLineEdit *givenNameEdit = nullptr;
    QLineEdit *familyNameHiraganaEdit = nullptr;
    QLineEdit *givenNameHiraganaEdit = nullptr;
    QLineEdit *familyNameKatakanaEdit = nullptr;
    QLineEdit *givenNameKatakanaEdit = nullptr;
    QLineEdit *postalCodeFirstEdit = nullptr;
    QLineEdit *postalCodeLastEdit = nullptr;
    QComboBox *prefectureList = nullptr;
    QLineEdit *addressLine1Edit = nullptr;
    QLineEdit *addressLine2Edit = nullptr;
    QLineEdit *telephoneEdit = nullptr;
    QLineEdit *faxEdit = nullptr;
    QLineEdit *email1Edit = nullptr;
    QLineEdit *email2Edit = nullptr;

    // The hyphen between the postal code's two inputs, and the red captions of the address lines.
    QLabel *postalCodeHyphenLabel = nullptr;
    QLabel *addressLine1Label = nullptr;
    QLabel *addressLine2Label = nullptr;

    QMenuBar *menuBar = nullptr;
    QAction *saveAction = nullptr;
    QAction *aboutAction = nullptr;
    QAction *closeAction = nullptr;
};
