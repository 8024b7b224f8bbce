#pragma once

#include "CopyCommand.h"
#include "PersonalData.h"
#include "PersonalInputs.h"
#include "TextForms.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ClipboardSink;
class CopyDelivery;
class PostalDictionary;
class QAbstractButton;
class QAction;
class QMenu;
class QPoint;
class QWidget;

// The menus of the copy buttons and the inputs, opened by a right click, the menu key or Shift+F10.
// A copy button's menu copies its text as it is or in the width or kana a form demands. An input's
// menu holds such a submenu for every copy that its value is part of, so that every copy can be made
// with the keyboard from the inputs that Tab goes through; an edit's own entries (undo, cut, copy,
// paste) follow. Every entry has an access key. 〒 and the postal-code inputs also offer the address
// looked up from the postal code. Given a CopyDelivery, every copy's menu also types any of its forms
// into the window the user came from, and switches the paste mode. The menus only add: a left click
// copies as it always did, and no value is saved. The lookup asks before it replaces an address line
// that holds text of the user's, and undo in the inputs it read or changed (Ctrl+Z, 元に戻す) takes
// back all it changed at once.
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
    // The input that holds field gets a menu of the copies that read it.
    void addInput(QWidget *input, const PersonalField &field);

    // The menu that the widget opens, built afresh; null for a widget not added.
    std::unique_ptr<QMenu> menuFor(QWidget *widget);

    void fillAddressFromPostalCode();
    // Takes the last lookup back, or makes it again, while the inputs it touched hold what it left
    // there (or what it found); false when they do not.
    bool stepAddressFill(PersonalInputs::Step step);

    // Uses this dictionary file instead of looking for one; a path where no file is means none.
    void setDictionaryPath(const QString &path);

    // Where copies go on from the clipboard: their confirmation, the paste mode, and typing into the
    // previous window, whose entries the menus then offer. Without it, the menus only copy.
    void setCopyDelivery(CopyDelivery *delivery);

    // Picks one of the addresses filed under one code; nullopt when the user cancels.
    using AddressChooser = std::function<std::optional<QString>(const QStringList &addresses)>;
    void setAddressChooser(AddressChooser chooser);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *widget);
    void showMenu(QWidget *widget, const QPoint &position);
    // The entries for a copy made from origin, the widget whose menu it is.
    void addCopyEntries(QMenu *menu, CopyCommand command, QWidget *origin);
    // Adds the address lookup before the action given, or at the end.
    void addFillAction(QMenu *menu, QAction *before = nullptr);
    // The text that a menu entry copies for a command.
    using Compose = QString (*)(CopyCommand command, const PersonalData &data);
    // What happens to a copy besides the clipboard: confirmed (and pasted in the paste mode), or typed.
    enum class Purpose { Copy, Type };
    void copy(CopyCommand command, Compose compose, QWidget *origin, Purpose purpose);
    QString dictionaryPath() const;
    std::optional<QString> chooseAddress(const QStringList &addresses);
    // Whether undo and redo in the widget reach the last lookup: the postal-code inputs and button, the
    // prefecture and address line 1.
    bool touchesAddressFill(const QObject *widget) const;
    bool canStepAddressFill(PersonalInputs::Step step) const;
    // An edit's menu: its paste under the input's rules, its undo and redo for the last lookup.
    void adjustEditEntries(QMenu *menu, QWidget *edit);

    // The inputs that the last lookup read and changed, before and after it.
    struct AddressFill
    {
        PersonalData before;
        PersonalData after;
        bool undone = false;
    };

    QWidget *m_owner;
    ClipboardSink &m_sink;
    PersonalInputs &m_inputs;
    QString m_executablePath;
    QHash<const QWidget *, CopyCommand> m_copyButtons;
    QHash<const QWidget *, PersonalField> m_inputFields;
    std::optional<QString> m_dictionaryPath;
    // Made on the first lookup and kept, so that the file is read once per run.
    std::unique_ptr<PostalDictionary> m_dictionary;
    AddressChooser m_chooser;
    CopyDelivery *m_delivery = nullptr;
    std::optional<AddressFill> m_addressFill;
};
