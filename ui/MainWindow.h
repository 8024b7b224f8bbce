#pragma once

#include "ClipboardSink.h"
#include "CopyCommand.h"
#include "MainComponents.h"
#include "PersonalData.h"
#include "PersonalInputs.h"
#include "SettingsLocation.h"

#include <QMainWindow>

#include <array>

class QAbstractButton;
class QStyle;

// The main window: one row of inputs and copy buttons per piece of contact data. The values
// live only in the inputs; every command reads them from there when it runs. Its components are
// the members of MainComponents, where their names are explained.
class TMainF : public QMainWindow, public MainComponents, public ClipboardSink, public PersonalInputs
{
    Q_OBJECT

public:
    // executablePath decides where the settings file is (SettingsLocation.h).
    explicit TMainF(const QString &executablePath);
    ~TMainF() override;

    void NameBitBtnClick(QObject *Sender);
    void FormCreate(QObject *Sender);
    void SaveBtnClick(QObject *Sender);
    void AboutMClick(QObject *Sender);
    void CloseBitBtnClick(QObject *Sender);

    // Makes the text the clipboard's whole content, also when it is empty.
    void CopyToClipboard(const QString &text);
    // Every copy, from a click or from a right-click menu, leaves through here.
    void putText(const QString &text) override { CopyToClipboard(text); }

    PersonalData currentData() const override;
    void setAddress(qint32 prefecture, const QString &address) override;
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
