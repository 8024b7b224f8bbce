/*
 * Reads fixture files from the folder named by TEGARU_TEST_DATA, as raw bytes or as tab-separated
 * rows.
 */
#include "Fixtures.h"

#include <QFile>

QByteArray readFixture(const QString &name)
{
    QFile file(QStringLiteral(TEGARU_TEST_DATA "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QStringList> readFixtureTable(const QString &name)
{
    QList<QStringList> rows;
    // Only '\n' splits rows, so a file with CRLF line ends keeps '\r' at the end of each row's
    // last cell.
    const QStringList lines = QString::fromUtf8(readFixture(name)).split(u'\n');
    for (const QString &line : lines) {
        if (!line.isEmpty() && !line.startsWith(u'#'))
            rows << line.split(u'\t');
    }
    return rows;
}
