#pragma once

#include "CopyCommand.h"
#include "TextForms.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ClipboardSink;
class PersonalInputs;
class PostalDictionary;
class QAbstractButton;
class QLineEdit;
class QMenu;
class QPoint;
class QWidget;

// The right-click menus (the menu key opens them too) of copy buttons and postal-code inputs (the
// window's 22 copy buttons, ANE and ANE2): copies in the width or kana a form demands, and the address
// looked up from the postal code. They only add: a left click copies as it always did, and nothing is
// saved.
class CopyMenus : public QObject
{
    Q_OBJECT

public:
    // A child of owner, which also owns the menus and message boxes. Copies leave through sink; the
    // values come from inputs, and the address lookup fills them. A dictionary beside executablePath
    // is preferred to the installed one.
    CopyMenus(QWidget *owner, ClipboardSink &sink, PersonalInputs &inputs, const QString &executablePath);
    ~CopyMenus() override;

    // The copy button gets a menu of its command's text in other forms.
    void addCopyButton(QAbstractButton *button, CopyCommand command);
    // The postal-code input gets its edit menu with the address lookup added.
    void addPostalCodeInput(QLineEdit *edit);

    // The menu that a right click on the widget opens, built afresh; null for a widget not added.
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

    QWidget *m_owner;
    ClipboardSink &m_sink;
    PersonalInputs &m_inputs;
    QString m_executablePath;
    QHash<const QWidget *, CopyCommand> m_copyButtons;
    QList<const QWidget *> m_postalCodeInputs;
    std::optional<QString> m_dictionaryPath;
    // Made on the first lookup and kept, so that the file is read once per run.
    std::unique_ptr<PostalDictionary> m_dictionary;
    AddressChooser m_chooser;
};
