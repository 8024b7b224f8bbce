/*
 * Turns an executable path into the program's title, and gives error messages their closing full
 * stop.
 */
#include "ApplicationTitle.h"

QString applicationTitle(const QString &executablePath)
{
    // lastIndexOf gives -1 when the path has no separator, so slash + 1 is 0 and the whole path is
    // kept.
    const qsizetype slash = qMax(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\'));
    QString name = executablePath.sliced(slash + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.first(1) + name.sliced(1).toLower();
    return name;
}

QString defaultErrorText(const QString &message)
{
    if (message.isEmpty() || message.back() <= u'.')
        return message;
    return message + u'.';
}
