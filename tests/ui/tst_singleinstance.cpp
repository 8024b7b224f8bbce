#include "BringToFront.h"
#include "MainWindow.h"
#include "RecordedBoxes.h"
#include "ScratchMount.h"
#include "SettingsLocation.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The throwaway user that plays another user of the machine when the suite runs as root.
constexpr int OrdinaryUid = 65534;
constexpr int OtherUid = 1234;
constexpr int DeadlineMs = 30000;

} // namespace

// Two starts on one settings file make one window, whatever the path that reached the file and the
// environment of each start; on two files, two. A start of another user's neither rings ours nor
// answers for it, and whatever a killed instance leaves, the next one starts.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sameFile_data();
    void sameFile();
    void killedOwner();
    void ownerDoesNotAnswer_data();
    void ownerDoesNotAnswer();
    void otherUser_data();
    void otherUser();
    void bringsWindowForward();
    void bringsStartUpBoxForward();

private:
    // instance_tool with arguments, once it has said its first line; as the ordinary user if asked.
    std::unique_ptr<QProcess> startTool(const QStringList &arguments, bool asOrdinaryUser = false);
    static QString firstLine(QProcess &tool);
    // Empty when the tool can run as another user, else why not.
    QString whyNotOrdinaryUser() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QTemporaryDir m_toolDir;
    QString m_tool;
    QByteArray m_oldRuntime;
    QByteArray m_oldTemp;
    // Why no link to a folder could be made (Wine makes none), or empty.
    QString m_linkError;
    QList<ShownBox> m_boxes;
};

void TestSingleInstance::initTestCase()
{
    m_tool = QStringLiteral(INSTANCE_TOOL_PATH);
#ifdef Q_OS_UNIX
    if (runningAsRoot()) {
        m_tool = copyForOtherUsers(m_tool, m_toolDir);
        QVERIFY(!m_tool.isEmpty());
    }
#endif
}

void TestSingleInstance::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    m_oldTemp = qgetenv("TMPDIR");
    QVERIFY(QDir().mkdir(m_dir->filePath(u"runtime"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->filePath(u"runtime"_s)));
    for (const QString &folder : {u"a"_s, u"b"_s, u"bound"_s})
        QVERIFY(QDir(m_dir->path()).mkdir(folder));
    // A link to a folder, as each system makes one (QFile::link makes a shortcut file on Windows).
    std::error_code error;
    std::filesystem::create_directory_symlink(QFile::encodeName(m_dir->filePath(u"a"_s)).toStdString(),
                                              QFile::encodeName(m_dir->filePath(u"link"_s)).toStdString(), error);
    m_linkError = error ? QString::fromStdString(error.message()) : QString();
#ifdef Q_OS_UNIX
    // Other users reach the folders, as they would the folder of a program that all may start.
    for (const QString &folder : {QString(), u"a"_s})
        QCOMPARE(::chmod(QFile::encodeName(m_dir->filePath(folder)).constData(), 0755), 0);
#endif
}

void TestSingleInstance::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    if (m_oldTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTemp);
    MessageBoxes::setRecorder({});
}

QString TestSingleInstance::firstLine(QProcess &tool)
{
    QElapsedTimer waited;
    waited.start();
    while (!tool.canReadLine() && tool.state() != QProcess::NotRunning && waited.elapsed() < DeadlineMs)
        tool.waitForReadyRead(100);
    return QString::fromUtf8(tool.readLine()).trimmed();
}

std::unique_ptr<QProcess> TestSingleInstance::startTool(const QStringList &arguments, bool asOrdinaryUser)
{
    auto tool = std::make_unique<QProcess>();
    tool->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (asOrdinaryUser) {
        tool->start(
            QStandardPaths::findExecutable(u"setpriv"_s),
            QStringList{u"--reuid=%1"_s.arg(OrdinaryUid), u"--regid=%1"_s.arg(OrdinaryUid), u"--clear-groups"_s, m_tool}
                + arguments);
    } else {
        tool->start(m_tool, arguments);
    }
    return tool;
}

QString TestSingleInstance::whyNotOrdinaryUser() const
{
    if (!runningAsRoot())
        return u"playing another user needs root"_s;
    if (QStandardPaths::findExecutable(u"setpriv"_s).isEmpty())
        return u"running as root without setpriv"_s;
    return QString();
}

void TestSingleInstance::sameFile_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("handedOver");
    const QString none;
    // clang-format off
    QTest::newRow("same file") << u"a/Setting.ini"_s << u"a/Setting.ini"_s << none << true;
    QTest::newRow("file in another folder") << u"a/Setting.ini"_s << u"b/Setting.ini"_s << none << false;
    QTest::newRow("same file through a link to its folder") << u"a/Setting.ini"_s << u"link/Setting.ini"_s << none << true;
    // The config folder of an installed copy may not exist yet at the first start.
    QTest::newRow("file in a folder still to be made")
        << u"link/new/Setting.ini"_s << u"a/new/../new/Setting.ini"_s << u"folder to make"_s << true;
    // What the guard keyed on the path, or kept in the runtime folder, let through.
    QTest::newRow("same file through a bind mount of its folder")
        << u"a/Setting.ini"_s << u"bound/Setting.ini"_s << u"bind mount"_s << true;
    QTest::newRow("second start without XDG_RUNTIME_DIR")
        << u"a/Setting.ini"_s << u"a/Setting.ini"_s << u"second without runtime folder"_s << true;
    QTest::newRow("another user made /tmp/runtime-<user> first")
        << u"a/Setting.ini"_s << u"a/Setting.ini"_s << u"runtime folder of another user"_s << true;
    QTest::newRow("runtime folder with a path of over 100 characters")
        << u"a/Setting.ini"_s << u"a/Setting.ini"_s << u"long runtime folder"_s << true;
    QTest::newRow("an old lock names a live process of the same name")
        << u"a/Setting.ini"_s << u"a/Setting.ini"_s << u"old lock of a live process"_s << true;
    // clang-format on
}

void TestSingleInstance::sameFile()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, setting);
    QFETCH(bool, handedOver);
    if ((first + second).contains(u"link/"_s) && !m_linkError.isEmpty())
        QSKIP(qPrintable(u"no link to a folder here: "_s + m_linkError));

    std::unique_ptr<BindMount> bound;
    if (setting == u"bind mount") {
        bound = std::make_unique<BindMount>(m_dir->filePath(u"a"_s), m_dir->filePath(u"bound"_s));
        if (!bound->isMounted())
            QSKIP(qPrintable(bound->whyNot()));
    } else if (setting == u"runtime folder of another user") {
#ifdef Q_OS_UNIX
        // Without XDG_RUNTIME_DIR Qt falls back to $TMPDIR/runtime-<user>, which anyone may make first.
        if (!runningAsRoot())
            QSKIP("a folder of another user's is made as root");
        const passwd *user = ::getpwuid(::geteuid());
        QVERIFY(user);
        const QString temporary = m_dir->filePath(u"tmp"_s);
        const QString foreign = temporary + u"/runtime-"_s + QString::fromLocal8Bit(user->pw_name);
        QVERIFY(QDir().mkpath(foreign));
        QCOMPARE(::chown(QFile::encodeName(foreign).constData(), OtherUid, OtherUid), 0);
        QCOMPARE(::chmod(QFile::encodeName(foreign).constData(), 0700), 0);
        qputenv("TMPDIR", QFile::encodeName(temporary));
        qunsetenv("XDG_RUNTIME_DIR");
#else
        QSKIP("Qt's fallback runtime folder is a Unix matter");
#endif
    } else if (setting == u"long runtime folder") {
        const QString runtime = m_dir->filePath(QString(100, u'r'));
        QVERIFY(QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    } else if (setting == u"old lock of a live process") {
        // What the guard of old kept: a lock file named after the resolved path, naming a process that
        // lives and bears the program's name (this one).
        const QByteArray key =
            QCryptographicHash::hash(
                QFile::encodeName(QFileInfo(m_dir->filePath(u"a"_s)).canonicalFilePath() + u"/Setting.ini"_s),
                QCryptographicHash::Sha256)
                .toHex()
                .left(32);
        QFile lock(m_dir->filePath(u"runtime/tegaru-copy-"_s) + QString::fromLatin1(key) + u".lock"_s);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                   + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
    }
    const QString toMake = setting == u"folder to make" ? QFileInfo(m_dir->filePath(first)).path() : QString();

    const SingleInstance running(m_dir->filePath(first), toMake);
    QCOMPARE(running.outcome(), SingleInstance::Outcome::Alone);
    QSignalSpy rung(&running, &SingleInstance::anotherInstanceStarted);
    if (setting == u"second without runtime folder")
        qunsetenv("XDG_RUNTIME_DIR");
    const SingleInstance later(m_dir->filePath(second),
                               setting == u"folder to make" ? QFileInfo(m_dir->filePath(second)).path() : QString());
    QCOMPARE(later.handedOver(), handedOver);
    QCOMPARE(later.outcome(), handedOver ? SingleInstance::Outcome::HandedOver : SingleInstance::Outcome::Alone);
    if (handedOver)
        QTRY_COMPARE(rung.count(), 1);
    // Nothing is shared when there is no file to share.
    QCOMPARE(SingleInstance(QString()).outcome(), SingleInstance::Outcome::Alone);
}

// Killed with SIGKILL, an instance leaves nothing that keeps the next one out or makes it wait: the
// system let go of its lock, whatever process now bears its number.
void TestSingleInstance::killedOwner()
{
    const QString settings = m_dir->filePath(u"a/Setting.ini"_s);
    const std::unique_ptr<QProcess> owner = startTool({u"start"_s, settings});
    QCOMPARE(firstLine(*owner), u"alone"_s);
    QCOMPARE(SingleInstance(settings).outcome(), SingleInstance::Outcome::HandedOver);
    QCOMPARE(firstLine(*owner), u"rung"_s);
    owner->kill();
    QVERIFY(owner->waitForFinished());

    QElapsedTimer took;
    took.start();
    const SingleInstance next(settings);
    QCOMPARE(next.outcome(), SingleInstance::Outcome::Alone);
    QVERIFY2(took.elapsed() < 400, qPrintable(u"the next start waited %1 ms"_s.arg(took.elapsed())));
    QCOMPARE(SingleInstance(settings).outcome(), SingleInstance::Outcome::HandedOver);
    QCOMPARE(QDir(m_dir->filePath(u"runtime"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList());
}

void TestSingleInstance::ownerDoesNotAnswer_data()
{
    QTest::addColumn<QString>("how");
    // Hung, or a program that locks the folder for its own ends.
    QTest::newRow("the lock is held by a process that does not answer") << u"silent lock"_s;
    // The doorbell's name is free for anyone to take: another user took it before the owner.
    QTest::newRow("another user took the doorbell's name") << u"name taken"_s;
}

// The file is held, and nobody of ours answers: a second window would lose values, so the start says
// why and opens none.
void TestSingleInstance::ownerDoesNotAnswer()
{
    QFETCH(QString, how);
    const QString settings = m_dir->filePath(u"a/Setting.ini"_s);
    std::unique_ptr<QProcess> other;
    std::unique_ptr<SingleInstance> owner;
    if (how == u"silent lock") {
        other = startTool({u"lock"_s, m_dir->filePath(u"a"_s)});
        QCOMPARE(firstLine(*other), u"held"_s);
    } else {
        if (const QString whyNot = whyNotOrdinaryUser(); !whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
        QString name;
        {
            const SingleInstance first(settings);
            name = first.doorbellName();
        }
        QVERIFY(!name.isEmpty());
        other = startTool({u"squat"_s, name}, true);
        QCOMPARE(firstLine(*other), u"listening"_s);
        // The owner holds the file but cannot listen: it still runs, alone.
        owner = std::make_unique<SingleInstance>(settings);
        QCOMPARE(owner->outcome(), SingleInstance::Outcome::Alone);
        QCOMPARE(owner->doorbellName(), QString());
    }
    const auto stop = qScopeGuard([&other] {
        other->kill();
        other->waitForFinished();
    });

    QElapsedTimer took;
    took.start();
    const SingleInstance later(settings);
    QCOMPARE(later.outcome(), SingleInstance::Outcome::HeldElsewhere);
    QVERIFY2(took.elapsed() < 1500, qPrintable(u"the start took %1 ms"_s.arg(took.elapsed())));
    QVERIFY(later.problem().startsWith(QDir::toNativeSeparators(settings) + u'\n'));
    // The squatter heard nothing of ours.
    QVERIFY(!other->waitForReadyRead(200));
}

void TestSingleInstance::otherUser_data()
{
    QTest::addColumn<bool>("otherFirst");
    QTest::newRow("another user's window holds the file") << true;
    QTest::newRow("another user's start rings ours") << false;
}

// One window per file, also across users; but another user's start neither brings our window forward
// nor is taken for ours.
void TestSingleInstance::otherUser()
{
    QFETCH(bool, otherFirst);
    if (const QString whyNot = whyNotOrdinaryUser(); !whyNot.isEmpty())
        QSKIP(qPrintable(whyNot));
    const QString settings = m_dir->filePath(u"a/Setting.ini"_s);
    std::unique_ptr<QProcess> other;
    const auto stop = qScopeGuard([&other] {
        if (other) {
            other->kill();
            other->waitForFinished();
        }
    });
    if (otherFirst) {
        other = startTool({u"start"_s, settings}, true);
        QCOMPARE(firstLine(*other), u"alone"_s);
        const SingleInstance ours(settings);
        QCOMPARE(ours.outcome(), SingleInstance::Outcome::HeldElsewhere);
        QVERIFY(!ours.problem().isEmpty());
        QVERIFY(!other->waitForReadyRead(300));
    } else {
        const SingleInstance ours(settings);
        QCOMPARE(ours.outcome(), SingleInstance::Outcome::Alone);
        QSignalSpy rung(&ours, &SingleInstance::anotherInstanceStarted);
        other = startTool({u"start"_s, settings}, true);
        QCOMPARE(firstLine(*other), u"held elsewhere"_s);
        QVERIFY(other->waitForFinished(DeadlineMs));
        QTest::qWait(100);
        QCOMPARE(rung.count(), 0);
    }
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
    // since a folder stands at the place of Setting.ini.
    const QString program = m_dir->filePath(u"a/tegaru-copy"_s);
    QVERIFY(QDir(m_dir->filePath(u"a"_s)).mkdir(u"Setting.ini"_s));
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
