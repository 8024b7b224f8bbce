#pragma once

#include "CopyCommand.h"
#include "TextForms.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class PostalDictionary;
class QMenu;
class QPoint;
class QWidget;
class TMainF;

// The right-click menus (the menu key opens them too) of the 22 copy buttons and of the postal-code
// inputs ANE and ANE2: copies in the width or kana a form demands, and the address looked up from
// the postal code. They only add: a left click copies as it always did, and nothing is saved.
class CopyMenus : public QObject
{
    Q_OBJECT

public:
    // A child of the window. A dictionary beside executablePath is preferred to the installed one.
    CopyMenus(TMainF *window, const QString &executablePath);
    ~CopyMenus() override;

    // The menu that a right click on the widget opens, built afresh; null for a widget without one.
    std::unique_ptr<QMenu> menuFor(QWidget *widget);

    // What the menu entries run.
    void copyInForm(CopyCommand command, TextForm form);
    void fillAddressFromPostalCode();

    // Uses this dictionary file instead of looking for one; a path where no file is means none.
    void setDictionaryPath(const QString &path);

    // Picks one of the addresses filed under one code; nullopt when the user cancels.
    using AddressChooser = std::function<std::optional<QString>(const QStringList &addresses)>;
    void setAddressChooser(AddressChooser chooser);

private:
    void showMenu(QWidget *widget, const QPoint &position);
    void addFillAction(QMenu *menu);
    QString dictionaryPath() const;
    std::optional<QString> chooseAddress(const QStringList &addresses);

    TMainF *m_window;
    QString m_executablePath;
    std::optional<QString> m_dictionaryPath;
    // Made on the first lookup and kept, so that the file is read once per run.
    std::unique_ptr<PostalDictionary> m_dictionary;
    AddressChooser m_chooser;
};
