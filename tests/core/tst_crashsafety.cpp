#include "SettingsFile.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

PersonalData crashRecord(int which);

// A program killed in the middle of a save must leave either the whole old file or the whole new
// one: never a mix of the two records, never a truncated file.
class TestCrashSafety : public QObject
{
    Q_OBJECT

private slots:
    void killedWhileSaving();
};

void TestCrashSafety::killedWhileSaving()
{
#ifndef Q_OS_UNIX
    QSKIP("SIGKILL is a Unix matter");
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Setting.ini"));
    QVERIFY(writeSettingsTemplate(path));
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    // Each save rewrites the same key lines, so the file only ever takes these three forms.
    const QByteArray first = updatedSettings(before, crashRecord(0));
    const QByteArray second = updatedSettings(first, crashRecord(1));
    QCOMPARE(updatedSettings(second, crashRecord(0)), first);
    const QSet<QByteArray> whole = {before, first, second};

    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("random seed %u", seed);
    QRandomGenerator random(seed);
    constexpr int Kills = 300;
    QSet<QByteArray> seen;
    for (int i = 0; i < Kills; ++i) {
        QProcess saver;
        saver.start(QStringLiteral(SAVE_LOOP_PATH), {path});
        QVERIFY(saver.waitForStarted());
        QVERIFY(saver.waitForReadyRead(10000));
        // The moment of the kill is what this test varies.
        QThread::usleep(random.bounded(30000));
        saver.kill();
        QVERIFY(saver.waitForFinished());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray now = file.readAll();
        if (!whole.contains(now))
            QFAIL(qPrintable(
                QStringLiteral("kill %1 left a file of %2 bytes that is no whole version").arg(i).arg(now.size())));
        seen.insert(now);
    }
    qInfo("versions seen after %d kills: %lld", Kills, qlonglong(seen.size()));
    QVERIFY2(seen.size() >= 2, "the saver never got a save done before it was killed");
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
