#pragma once

#include <QString>

// The program sets no title of its own, so message boxes and the task bar show one made from
// the executable's file name: no directory, nothing from the first '.', all but the first
// character in lower case ("C:\\Tools\\TegaruCopy.exe" gives "Tegarucopy").
QString applicationTitle(const QString &executablePath);

// The text of the default error display: the message with a full stop, unless it is empty or
// already ends in a character that sorts at or before '.'.
QString defaultErrorText(const QString &message);
