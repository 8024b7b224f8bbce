#include "SystemClipboard.h"

#include "AppError.h"

#include <QClipboard>
#include <QGuiApplication>

void SystemClipboard::putText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // An empty copy must still replace what the clipboard held, so it is an empty text, not none.
    const QString content = text.isNull() ? QStringLiteral("") : text;
    clipboard->setText(content, QClipboard::Clipboard);
    // Qt reports no failure; if another program kept the clipboard, it does not hold our text.
    if (clipboard->text(QClipboard::Clipboard) != content)
        throw AppError(QStringLiteral("クリップボードを開くことができません"));
}
