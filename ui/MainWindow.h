#pragma once

#include "CopyCommand.h"
#include "MainWindowInputs.h"
#include "MainWindowUi.h"
#include "PersonalData.h"
#include "SettingsFile.h"
#include "SettingsLocation.h"
#include "SystemClipboard.h"

#include <QList>
#include <QMainWindow>

class CopyDelivery;
class QStyle;

// The main window: one row of inputs and copy buttons per piece of contact data. The values live
// only in the inputs; every command reads them from there when it runs.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Makes the controls, then loads the settings file, or writes its template where there is none.
    // executablePath decides where the file is (SettingsLocation.h).
    explicit MainWindow(const QString &executablePath);
    ~MainWindow() override;

    // The values as the inputs hold them now, unsaved edits included.
    PersonalData currentData() const;
    // The settings file; empty when it cannot be named.
    QString settingsPath() const { return m_settingsPath; }

public slots:
    // Puts the command's text for the values in the inputs on the clipboard.
    void copy(CopyCommand command);
    // Writes the values in the inputs to the settings file and confirms it.
    void save();
    // Opens the About box and returns when it is closed.
    void showAbout();
    // Writes the program's own options to the settings file, and no value.
    void saveOptions();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createMenu();
    void setUpKeyboard();
    void readSettings();
    void writeTemplate();
    void reloadSettings();
    bool isCaptionedButton(QObject *object) const;

    MainWindowUi m_ui;
    MainWindowInputs m_inputs;
    SystemClipboard m_clipboard;
    CopyDelivery *m_delivery = nullptr;
    QString m_executablePath;
    SettingsLocation m_settingsLocation;
    QString m_settingsPath;
    // The file as this window last read or wrote it: a save over anything else asks first.
    SettingsVersion m_seenVersion;
    QStyle *m_hintStyle = nullptr;
    QList<QPushButton *> m_captionedButtons;
};
