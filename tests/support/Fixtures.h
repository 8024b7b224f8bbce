#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The bytes of a file in tests/data; empty when it cannot be read, which no fixture is.
QByteArray readFixture(const QString &name);

// The rows of a .tsv file in tests/data, each split at its tabs; comment lines ("#") and empty lines
// are left out. Empty when the file cannot be read.
QList<QStringList> readFixtureTable(const QString &name);
