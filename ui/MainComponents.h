#pragma once

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolButton;

// The main window's 46 components in their designed order. TMainF holds them as its own members;
// the layout table (MainLayout.h) creates each one through its member here.
//
// A name is the value that the component serves plus a suffix for its kind:
//   BitBtn  captioned button that copies the whole row (SaveBtn: the Save button)
//   SB      speed button: a small picture button that copies one part of the row
//   ESB     speed button that copies two parts joined (AddCBESB, AddEESB)
//   E       edit (the postal code's two are ANE and ANE2)
//   CB      drop-down list (AddCB, the prefecture)
//   M       menu item (MainM is the menu bar)
// A 2 marks the second value of a pair: Name2E, ANE2.
// Mind the readings: R marks the hiragana reading and RE the katakana one, and most edits are their
// key plus E. So the key NameRE (katakana) is bound to the edit NameREE, while the edit NameRE holds
// the key NameR (hiragana).
struct MainComponents
{
    // clang-format off
    QPushButton *NameBitBtn = nullptr;
    QPushButton *AddNoBitBtn = nullptr;
    QPushButton *AddBitBtn = nullptr;
    QPushButton *TelBitBtn = nullptr;
    QPushButton *FAXBitBtn = nullptr;
    QPushButton *EMailBitBtn = nullptr;
    QLineEdit *NameE = nullptr;
    QLineEdit *ANE = nullptr;
    QLineEdit *TelE = nullptr;
    QLineEdit *FaxE = nullptr;
    QLineEdit *MailE = nullptr;
    QPushButton *SaveBtn = nullptr;
    QPushButton *CloseBitBtn = nullptr;
    QLineEdit *AddE = nullptr;
    QLineEdit *ANE2 = nullptr;
    QLabel *Label1 = nullptr;
    QToolButton *AddNoSB = nullptr;
    QToolButton *AddNo2SB = nullptr;
    QLineEdit *Add2E = nullptr;
    QLineEdit *NameRE = nullptr;
    QToolButton *Name2SB = nullptr;
    QToolButton *NameR2SB = nullptr;
    QPushButton *NameRBitBtn = nullptr;
    QLineEdit *Name2E = nullptr;
    QLineEdit *NameR2E = nullptr;
    QToolButton *NameSB = nullptr;
    QToolButton *NameRSB = nullptr;
    QToolButton *AddSB = nullptr;
    QToolButton *Add2SB = nullptr;
    QPushButton *EMail2BitBtn = nullptr;
    QLineEdit *Mail2E = nullptr;
    QMenuBar *MainM = nullptr;
    QAction *SaveM = nullptr;
    QAction *AboutM = nullptr;
    QAction *CloseM = nullptr;
    QToolButton *AddCBSB = nullptr;
    QPushButton *NameREBitBtn = nullptr;
    QLineEdit *NameREE = nullptr;
    QLineEdit *NameRE2E = nullptr;
    QToolButton *NameRESB = nullptr;
    QToolButton *NameRE2SB = nullptr;
    QComboBox *AddCB = nullptr;
    QToolButton *AddCBESB = nullptr;
    QToolButton *AddEESB = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    // clang-format on
};
