#include "AccessibleNames.h"

#include "CopyCommand.h"
#include "EntryValidator.h"
#include "MainLayout.h"

#include <QStringList>
#include <QWidget>

namespace {

// The name of the input that holds what the part copies.
QString sourceName(const CopyPart &part)
{
    const PersonalField value =
        part.kind == CopyPart::Kind::Prefecture ? PersonalField(&PersonalData::prefecture) : PersonalField(part.field);
    return QString::fromUtf8(inputRow(value).spoken);
}

// 「コピー元: じゅーしょ（都道府県）、じゅーしょ（市町村・番地）」
QString copySources(CopyCommand command)
{
    QStringList sources;
    for (const CopyPart &part : copyCommandInfo(command).parts) {
        if (part.kind == CopyPart::Kind::Field || part.kind == CopyPart::Kind::Prefecture)
            sources << sourceName(part);
    }
    return QStringLiteral("コピー元: ") + sources.join(u'、');
}

// "閉じる(&C)" is read as 閉じる: the access key is no word. A scan rather than a QRegularExpression,
// which would bring PCRE2's compiler into memory at start-up, half a megabyte, for a few captions.
QString withoutAccessKey(const char *caption)
{
    QString text = QString::fromUtf8(caption);
    for (qsizetype at = text.indexOf(u'&'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'&', at)) {
        if (at > 0 && text[at - 1] == u'(' && at + 2 < text.size() && text[at + 2] == u')')
            text.remove(--at, 4);
        else
            text.remove(at, 1);
    }
    return text;
}

} // namespace

void nameForScreenReaders(const MainWindowUi &ui)
{
    for (const ControlRow &row : MainControls) {
        QWidget *widget = control(ui, row);
        if (row.value) {
            widget->setAccessibleName(QString::fromUtf8(row.spoken));
            if (row.maxBytes > 0)
                widget->setAccessibleDescription(EntryValidator::limitHint(row.maxBytes));
            // On Linux Qt names a drop-down list by its chosen item, so the description says what it is.
            if (std::holds_alternative<QComboBox * MainWindowUi::*>(row.member))
                widget->setAccessibleDescription(QString::fromUtf8(row.spoken));
        } else if (std::holds_alternative<QToolButton * MainWindowUi::*>(row.member)) {
            widget->setAccessibleName(QString::fromUtf8(row.hint));
            widget->setAccessibleDescription(copySources(*row.command));
        } else if (std::holds_alternative<QPushButton * MainWindowUi::*>(row.member)) {
            widget->setAccessibleName(withoutAccessKey(row.caption));
            widget->setAccessibleDescription(QString::fromUtf8(row.hint));
        }
    }
}
