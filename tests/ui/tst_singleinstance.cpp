#include "BringToFront.h"
#include "MainWindow.h"
#include "RecordedBoxes.h"
#include "SettingsLocation.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>

using namespace Qt::StringLiterals;

// Two starts on one settings file make one window; on two files, two. Whatever a killed instance
// left behind, the next one starts.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sameFile_data();
    void sameFile();
    void leftBehind_data();
    void leftBehind();
    void bringsWindowForward();
    void bringsStartUpBoxForward();

private:
    QString runtimeFile(const QString &suffix) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_oldRuntime;
    // Why no link to a folder could be made (Wine makes none), or empty.
    QString m_linkError;
    QByteArray m_oldTemp;
    QByteArray m_oldTmp;
    QList<ShownBox> m_boxes;
};

void TestSingleInstance::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    m_oldTemp = qgetenv("TEMP");
    m_oldTmp = qgetenv("TMP");
    QVERIFY(QDir().mkdir(m_dir->filePath(u"runtime"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Where the guard keeps its lock: the runtime folder on Unix, the temporary folder on Windows.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->filePath(u"runtime"_s)));
    qputenv("TEMP", QFile::encodeName(QDir::toNativeSeparators(m_dir->filePath(u"runtime"_s))));
    qputenv("TMP", qgetenv("TEMP"));
    for (const QString &folder : {u"a"_s, u"b"_s})
        QVERIFY(QDir(m_dir->path()).mkdir(folder));
    // A link to a folder, as each system makes one (QFile::link makes a shortcut file on Windows).
    std::error_code error;
    std::filesystem::create_directory_symlink(QFile::encodeName(m_dir->filePath(u"a"_s)).toStdString(),
                                              QFile::encodeName(m_dir->filePath(u"link"_s)).toStdString(), error);
    m_linkError = error ? QString::fromStdString(error.message()) : QString();
}

void TestSingleInstance::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    qputenv("TEMP", m_oldTemp);
    qputenv("TMP", m_oldTmp);
    MessageBoxes::setRecorder({});
}

// The one file of the runtime folder that ends in suffix.
QString TestSingleInstance::runtimeFile(const QString &suffix) const
{
    const QStringList names = QDir(m_dir->filePath(u"runtime"_s)).entryList({u"tegaru-copy-*"_s + suffix});
    return names.size() == 1 ? m_dir->filePath(u"runtime/"_s + names[0]) : QString();
}

void TestSingleInstance::sameFile_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("same file") << u"a/Setting.ini"_s << u"a/Setting.ini"_s << true;
    QTest::newRow("file in another folder") << u"a/Setting.ini"_s << u"b/Setting.ini"_s << false;
    QTest::newRow("same file through a link to its folder") << u"a/Setting.ini"_s << u"link/Setting.ini"_s << true;
    // The config folder of an installed copy may not exist yet at the first start.
    QTest::newRow("file in a folder still to be made")
        << u"link/new/Setting.ini"_s << u"a/new/../new/Setting.ini"_s << true;
}

void TestSingleInstance::sameFile()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, handedOver);
    if ((first + second).contains(u"link/"_s) && !m_linkError.isEmpty())
        QSKIP(qPrintable(u"no link to a folder here: "_s + m_linkError));

    const SingleInstance running(m_dir->filePath(first));
    QVERIFY(!running.handedOver());
    QCOMPARE(SingleInstance(m_dir->filePath(second)).handedOver(), handedOver);
    // Nothing is shared when there is no file to share.
    QVERIFY(!SingleInstance(QString()).handedOver());
}

void TestSingleInstance::leftBehind_data()
{
    QTest::addColumn<QString>("lock");
    QTest::addColumn<bool>("socket");
    QTest::addColumn<bool>("guarded");
    QTest::newRow("lock and socket") << u"dead owner"_s << true << true;
    QTest::newRow("lock") << u"dead owner"_s << false << true;
    QTest::newRow("socket") << QString() << true << true;
    QTest::newRow("lock naming no owner") << u"empty"_s << false << true;
    // Nothing can be locked, and still every start runs.
    QTest::newRow("a folder in the lock's place") << u"folder"_s << true << false;
}

void TestSingleInstance::leftBehind()
{
    QFETCH(QString, lock);
    QFETCH(bool, socket);
    QFETCH(bool, guarded);

    const QString settings = m_dir->filePath(u"a/Setting.ini"_s);
    QString base;
    QByteArrayList lockLines;
    {
        const SingleInstance killed(settings);
        base = runtimeFile(u".lock"_s).chopped(5);
        QFile held(base + u".lock"_s);
        QVERIFY(held.open(QIODevice::ReadOnly));
        lockLines = held.readAll().split('\n');
    }
    QVERIFY(!base.isEmpty());
    QVERIFY(lockLines.size() >= 3);

    // What SIGKILL leaves: a lock naming a process that is gone, and a socket nobody listens on.
    if (lock == u"dead owner") {
        QProcess gone;
        gone.start(QCoreApplication::applicationFilePath(), {u"-functions"_s});
        QVERIFY(gone.waitForStarted());
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        // The lock as QLockFile wrote it (its host as each system names it), with the gone process's id.
        lockLines[0] = QByteArray::number(pid);
        QFile file(base + u".lock"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lockLines.join('\n'));
    } else if (lock == u"empty") {
        QVERIFY(QFile(base + u".lock"_s).open(QIODevice::WriteOnly));
    } else if (lock == u"folder") {
        QVERIFY(QDir().mkdir(base + u".lock"_s));
    }
    // A named pipe, Windows' local socket, goes with its process: there nothing is left to stage.
    if (socket && QSysInfo::kernelType() != u"winnt"_s) {
        // A server removes its socket when it closes; one that is killed cannot. Renamed, the socket
        // outlives its server.
        QLocalServer server;
        QVERIFY(server.listen(base + u".tmp"_s));
        QVERIFY(QFile::rename(base + u".tmp"_s, base));
        server.close();
        QVERIFY(QFileInfo(base).exists());
    }

    const SingleInstance next(settings);
    QVERIFY(!next.handedOver());
    QCOMPARE(SingleInstance(settings).handedOver(), guarded);
}

void TestSingleInstance::bringsWindowForward()
{
    recordMessageBoxes(&m_boxes);
    const QString program = m_dir->filePath(u"a/tegaru-copy"_s);
    const SingleInstance running(m_dir->filePath(u"a/Setting.ini"_s));
    MainWindow window(program);
    QObject::connect(&running, &SingleInstance::anotherInstanceStarted, &window,
                     [&window] { bringProgramToFront(&window); });
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    QVERIFY(window.isMinimized());
    QVERIFY(SingleInstance(window.settingsPath()).handedOver());
    QTRY_VERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
}

void TestSingleInstance::bringsStartUpBoxForward()
{
    // Wired as the entry point wires it, before the window is made; making it shows a warning here,
    // since the template cannot be written where no folder is.
    const QString program = m_dir->filePath(u"no-such-folder/tegaru-copy"_s);
    const SingleInstance running(locateSettings(program).path);
    QVERIFY(!running.handedOver());
    QPointer<QWidget> mainWindow;
    QObject::connect(&running, &SingleInstance::anotherInstanceStarted, &running,
                     [&mainWindow] { bringProgramToFront(mainWindow); });

    bool handedOver = false;
    bool boxCameForward = false;
    QTimer::singleShot(0, &running, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Whatever fails here, the box must go, or the window's making would never end.
        const auto closeBox = qScopeGuard([box] {
            if (box)
                box->reject();
        });
        QVERIFY(box);
        box->setWindowState(Qt::WindowMinimized);
        QVERIFY(box->isMinimized());
        handedOver = SingleInstance(locateSettings(program).path).handedOver();
        QTRY_VERIFY(!box->isMinimized());
        boxCameForward = box->isVisible();
    });
    MainWindow window(program);
    mainWindow = &window;
    QVERIFY(handedOver);
    QVERIFY(boxCameForward);
    // Only the box: the window is shown by the entry point once it is made.
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
