/*
 * Starts MainWindow as if from several program locations inside a scratch folder, with
 * XDG_CONFIG_HOME and the working directory redirected there. It checks which settings path the
 * window picks, what it loads, which message boxes it shows, and that a save writes that one file
 * and no other. init points the message-box recorder at m_boxes and cleanup detaches it, so each
 * test sees only its own window's boxes. filesUnder takes sorted snapshots of the scratch tree,
 * and comparing the snapshot from before the window with the one after exposes any stray write.
 * place runs once per place_data row; withoutHome and configFolderCannotBeMade cover a missing
 * HOME and a blocked config folder.
 */
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "NamedChild.h"
#include "RecordedBoxes.h"
#include "SettingsFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Someone else's file, in the working directory and in the folder that an undecodable name stands for.
const QByteArray Decoy = "[Setting]\r\nName=someone else\r\n";

// Qt's decoding of the bytes 83 5C 95 5C, a folder named ソ表 in Shift-JIS.
const QString ShiftJisFolder = u"\uFFFD\\\uFFFD\\"_s;

// Every warning about an unusable settings place is checked to end with this text.
const QString ProblemSuffix = u"設定を読み込むことも保存することもできません"_s;

} // namespace

// The window, started from each kind of place, reads and writes the settings file where its copy
// keeps it, and nowhere else.
class TestSettingsPlaces : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void place_data();
    void place();
    void withoutHome();
    void configFolderCannotBeMade();

private:
    // Lists every file below folder, hidden and system ones included, as sorted paths relative to
    // folder.
    QStringList filesUnder(const QString &folder) const;

    // Filled in the order the window shows its boxes; tests read each box's caption and text.
    QList<ShownBox> m_boxes;
};

void TestSettingsPlaces::init()
{
    // Emptied before recording starts, so boxes from an earlier test function do not count here.
    m_boxes.clear();
    recordMessageBoxes(&m_boxes);
}

void TestSettingsPlaces::cleanup()
{
    // Undoes init's recording by setting an empty recorder.
    MessageBoxes::setRecorder({});
}

QStringList TestSettingsPlaces::filesUnder(const QString &folder) const
{
    QStringList files;
    // Only files are listed, so a config folder the window makes, even an empty one, never shows
    // in a snapshot.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // Sorting makes snapshots comparable whatever order the iterator visits entries in.
    files.sort();
    return files;
}

void TestSettingsPlaces::place_data()
{
    // Paths relative to a scratch folder that holds config/ (the user's config folder), work/ (the
    // working directory) and the program's folder.
    QTest::addColumn<QString>("program");
    // oldFile is written before the window starts, or left empty for none; settings is the
    // expected settingsPath, empty when no place is usable; loads says whether NameE starts as
    // "old".
    QTest::addColumn<QString>("oldFile");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("loads");

    // clang-format off
    QTest::newRow("portable copy")
        << u"portable/tegaru-copy"_s << QString() << u"portable/Setting.ini"_s << false;
    QTest::newRow("installed copy")
        << u"usr/bin/tegaru-copy"_s << QString() << u"config/tegaru-copy/Setting.ini"_s << false;
    QTest::newRow("installed copy with an older install's file")
        << u"usr/bin/tegaru-copy"_s << u"usr/bin/Setting.ini"_s << u"usr/bin/Setting.ini"_s << true;
    QTest::newRow("installed copy under an undecodable folder")
        << ShiftJisFolder + u"/bin/tegaru-copy"_s << QString() << u"config/tegaru-copy/Setting.ini"_s << false;
    // An empty program reaches MainWindow as a null QString.
    QTest::newRow("unknown program") << QString() << QString() << QString() << false;
    QTest::newRow("undecodable folder")
        << ShiftJisFolder + u"/tegaru-copy"_s << QString() << QString() << false;
    // clang-format on
}

void TestSettingsPlaces::place()
{
    QFETCH(QString, program);
    QFETCH(QString, oldFile);
    QFETCH(QString, settings);
    QFETCH(bool, loads);

    QTemporaryDir scratch;
    const QDir dir(scratch.path());
    for (const QString &folder : {u"work"_s, u"portable"_s, u"usr/bin"_s, ShiftJisFolder + u"/bin"_s})
        QVERIFY(dir.mkpath(folder));
    // The decoys exist in the working directory and the undecodable folder; the loop at the end
    // proves the window neither read them into NameE nor rewrote them.
    for (const QString &decoy : {u"work/Setting.ini"_s, ShiftJisFolder + u"/Setting.ini"_s}) {
        QFile file(dir.filePath(decoy));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Decoy);
    }
    if (!oldFile.isEmpty()) {
        QFile file(dir.filePath(oldFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Setting]\r\nName=old\r\n");
    }
    // Taken after the decoys and old file exist, so only files the window makes can differ
    // afterwards.
    const QStringList before = filesUnder(scratch.path());

    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // working is captured when the guard is built, before setCurrent below, so an early QVERIFY
    // return still restores the original directory.
    const auto restore = qScopeGuard([&, working = QDir::currentPath()] {
        QDir::setCurrent(working);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(u"config"_s)));
    QVERIFY(QDir::setCurrent(dir.filePath(u"work"_s)));

    MainWindow window(program.isEmpty() ? QString() : dir.filePath(program));
    QCOMPARE(window.settingsPath(), settings.isEmpty() ? QString() : dir.filePath(settings));
    QCOMPARE(namedChild<QLineEdit>(window, "NameE")->text(), loads ? u"old"_s : QString());
    namedChild<QLineEdit>(window, "NameE")->setText(u"新しい名前"_s);
    namedChild<QPushButton>(window, "SaveBtn")->click();

    QStringList after = before;
    if (settings.isEmpty()) {
        // Said at the start, and again at the save, which refuses.
        QCOMPARE(m_boxes.size(), 2);
        QCOMPARE(m_boxes[0].caption, u"警告"_s);
        QVERIFY2(m_boxes[0].text.endsWith(ProblemSuffix), qPrintable(m_boxes[0].text));
        // The save's box repeats the start's warning with a period appended.
        QCOMPARE(m_boxes[1].text, m_boxes[0].text + u'.');
        // For the undecodable row the warning must start with the scratch path plus
        // ShiftJisFolder, in native separators.
        if (!program.isEmpty())
            QVERIFY(m_boxes[0].text.startsWith(QDir::toNativeSeparators(QFileInfo(dir.filePath(program)).path())));
    } else {
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, u"設定を保存しました"_s);
        QCOMPARE(loadPersonalData(window.settingsPath()).familyName, u"新しい名前"_s);
        // In the row with an older install's file, settings is already in the snapshot, so it is
        // not added twice.
        if (!after.contains(settings))
            after << settings;
        after.sort();
    }
    QCOMPARE(filesUnder(scratch.path()), after);
    for (const QString &decoy : {u"work/Setting.ini"_s, ShiftJisFolder + u"/Setting.ini"_s}) {
        QFile file(dir.filePath(decoy));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), Decoy);
    }
    // The made config folder must have every group and other permission bit clear.
    if (settings.startsWith(u"config/")) {
        constexpr QFile::Permissions GroupOrOther = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(dir.filePath(u"config/tegaru-copy"_s)) & GroupOrOther, QFile::Permissions());
    }
}

// Started without $HOME (env -i, a service, some cron jobs): an installed copy has no config folder.
// It writes nothing, least of all into /.config, and says which folder it could not use.
void TestSettingsPlaces::withoutHome()
{
    QTemporaryDir scratch;
    QVERIFY(QDir(scratch.path()).mkpath(u"usr/bin"_s));
    const QString rootConfig = QDir::rootPath() + u".config/tegaru-copy"_s;
    // Recorded first because a folder that existed before the test cannot show whether this window
    // made it.
    const bool rootConfigThere = QFileInfo::exists(rootConfig);
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    // With both variables unset, no config folder can be derived.
    qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");

    MainWindow window(scratch.filePath(u"usr/bin/tegaru-copy"_s));
    namedChild<QLineEdit>(window, "NameE")->setText(u"新しい名前"_s);
    namedChild<QPushButton>(window, "SaveBtn")->click();

    QCOMPARE(window.settingsPath(), QString());
    QCOMPARE(m_boxes.size(), 2);
    QVERIFY2(m_boxes[0].text.startsWith(u"~/.config/tegaru-copy\n"_s), qPrintable(m_boxes[0].text));
    QVERIFY2(m_boxes[0].text.contains(u"HOME"_s), qPrintable(m_boxes[0].text));
    QVERIFY2(m_boxes[0].text.endsWith(ProblemSuffix), qPrintable(m_boxes[0].text));
    QCOMPARE(m_boxes[1].text, m_boxes[0].text + u'.');
    // Not even usr/bin gets a file.
    QCOMPARE(filesUnder(scratch.path()), QStringList());
    if (!rootConfigThere)
        QVERIFY(!QFileInfo::exists(rootConfig));
}

// The config folder cannot be made (a file stands in the way): the warning names the folder.
void TestSettingsPlaces::configFolderCannotBeMade()
{
    QTemporaryDir scratch;
    QVERIFY(QDir(scratch.path()).mkpath(u"usr/bin"_s));
    // An empty file named config sits where XDG_CONFIG_HOME points, so config/tegaru-copy cannot
    // be created under it.
    QFile blocker(scratch.filePath(u"config"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", oldConfig); });
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(u"config"_s)));

    MainWindow window(scratch.filePath(u"usr/bin/tegaru-copy"_s));
    // The warning shows the folder with native separators.
    const QString folder = QDir::toNativeSeparators(scratch.filePath(u"config/tegaru-copy"_s));
    // Only the start-up warning is expected, since nothing here clicks SaveBtn.
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].caption, u"警告"_s);
    QCOMPARE(m_boxes[0].text, u"INIファイルが作成出来ませんません\n%1\nこのフォルダーを作成できません"_s.arg(folder));
}

QTEST_MAIN(TestSettingsPlaces)
#include "tst_settingsplaces.moc"
