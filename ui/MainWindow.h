#pragma once

#include "ClipboardSink.h"
#include "CopyCommand.h"
#include "PersonalData.h"
#include "SettingsLocation.h"

#include <QMainWindow>

#include <array>

class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolButton;
class QStyle;

// The main window: one row of inputs and copy buttons per piece of contact data. The values
// live only in the inputs; every command reads them from there when it runs.
class TMainF : public QMainWindow, public ClipboardSink
{
    Q_OBJECT

public:
    // executablePath decides where the settings file is (SettingsLocation.h).
    explicit TMainF(const QString &executablePath);
    ~TMainF() override;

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

    void NameBitBtnClick(QObject *Sender);
    void FormCreate(QObject *Sender);
    void SaveBtnClick(QObject *Sender);
    void AboutMClick(QObject *Sender);
    void CloseBitBtnClick(QObject *Sender);

    // Makes the text the clipboard's whole content, also when it is empty.
    void CopyToClipboard(const QString &text);
    void PutText(const QString &text) override { CopyToClipboard(text); }

    // The values as the inputs hold them now, unsaved edits included.
    PersonalData CurrentData() const;
    QString settingPath() const { return SettingPath; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createComponents();
    void createMenu();
    void setUpKeyboard();
    void showValues(const PersonalData &data);
    bool isCaptionedButton(QObject *object) const;

    QString SettingPath;
    SettingsLocation m_settingsLocation;
    QString m_executablePath;
    QStyle *m_hintStyle = nullptr;
    // In the order of CopyCommands, which is the order in which a sender is compared.
    std::array<QAbstractButton *, CopyCommandCount> m_copyButtons{};
};

// The one main window, set as soon as its construction begins.
extern TMainF *MainF;
