#pragma once

#include <QObject>
#include <QString>

// The object of type T named name below parent, found as the end-to-end tests and screen readers find
// a control: by its object name. One that is missing ends the test run, rather than every check after
// it reading through a null pointer.
template<typename T>
T *namedChild(const QObject &parent, const char *name)
{
    T *child = parent.findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return child;
}
