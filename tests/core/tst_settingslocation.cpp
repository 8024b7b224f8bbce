/*
 * Tests how the settings file is placed: chooseSettingsLocation takes the program path, whether
 * something named Setting.ini is beside it and the config home, and returns a kind, a path, a
 * problem message and a folder to create. settingsFacts gathers the second and third of those
 * inputs from the file system and from HOME and XDG_CONFIG_HOME, and createSettingsFolder makes
 * the folder that a location asks for. In these rows a program in a folder named exactly bin uses
 * the config folder unless a file is already beside it. A program in any other folder keeps the
 * file beside itself. Empty, relative or undecodable paths make the location unusable, with a
 * message.
 */
#include "SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Kind = SettingsLocation::Kind;

namespace {

// Expected problem for an empty or relative program path; rows compare against it word for word.
const QString UnknownProgram = u"プログラムの場所が分からないため、設定を読み込むことも保存することもできません"_s;
// Expected problem when the config home is empty or relative: the folder it would have used, a
// line break, then the reason.
const QString UnknownConfigFolder = u"~/.config/tegaru-copy\nホームフォルダーが分からない（環境変数 HOME "
                                    u"が設定されていない）ため、このフォルダーを使えず、設定を読み込むことも"
                                    u"保存することもできません"_s;

// Builds the expected problem for a folder name with no faithful decoding: the name as Qt decoded
// it, a line break, then a fixed reason. Rows pass the program's folder, or the config home itself
// rather than the tegaru-copy folder inside it.
QString unreadable(const QString &folder)
{
    return folder + u"\nこのフォルダーの名前を読み取れないため、設定を読み込むことも保存することもできません"_s;
}

// Qt's decoding of the bytes 83 5C 95 5C, a folder named ソ表 in Shift-JIS.
const QString ShiftJisFolder = u"\uFFFD\\\uFFFD\\"_s;

// Read, write and search for the owner alone, mode 0700; createFolder expects it on each folder
// createSettingsFolder makes.
constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The mode bits, without Qt's bits for the user who asks.
QFile::Permissions modeOf(const QString &path)
{
    // Keeping only the nine owner, group and other bits lets the result be compared directly with
    // OwnerOnly or another plain mode.
    constexpr QFile::Permissions ModeBits = OwnerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return QFile::permissions(path) & ModeBits;
}

} // namespace

class TestSettingsLocation : public QObject
{
    Q_OBJECT

private slots:
    void choose_data();
    void choose();
    void facts_data();
    void facts();
    void configHomeFromEnvironment_data();
    void configHomeFromEnvironment();
    void createFolder();
    void createFolderFails();
};

// Each row holds the three inputs of chooseSettingsLocation and the expected kind, path and
// problem; Unusable goes with an empty path, and every other kind with an empty problem.
void TestSettingsLocation::choose_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("problem");

    const QString config = u"/home/u/.config"_s;
    const QString configFile = u"/home/u/.config/tegaru-copy/Setting.ini"_s;

    // clang-format off
    QTest::newRow("portable folder")
        << u"/home/u/tegaru-copy-1.0.0-Linux/tegaru-copy"_s << false << config
        << Kind::BesideProgram << u"/home/u/tegaru-copy-1.0.0-Linux/Setting.ini"_s << QString();
    // Outside a bin folder the beside flag changes nothing: the result matches the row above.
    QTest::newRow("portable folder with its file")
        << u"/home/u/tegaru-copy-1.0.0-Linux/tegaru-copy"_s << true << config
        << Kind::BesideProgram << u"/home/u/tegaru-copy-1.0.0-Linux/Setting.ini"_s << QString();
    QTest::newRow("build tree")
        << u"/home/u/src/tegaru-copy/build/release/app/tegaru-copy"_s << false << config
        << Kind::BesideProgram << u"/home/u/src/tegaru-copy/build/release/app/Setting.ini"_s << QString();
    QTest::newRow("program copied alone")
        << u"/tmp/x/tegaru-copy"_s << false << config
        << Kind::BesideProgram << u"/tmp/x/Setting.ini"_s << QString();
    // In code page 932 these end in the byte 0x5C, which is no separator.
    QTest::newRow("表 and ソ in the folder")
        << u"/home/u/表ソ能/tegaru-copy"_s << false << config
        << Kind::BesideProgram << u"/home/u/表ソ能/Setting.ini"_s << QString();
    // Only a folder named bin counts as an install; "binaries" shares the prefix and still keeps
    // the file beside the program.
    QTest::newRow("a folder whose name only begins with bin")
        << u"/home/u/binaries/tegaru-copy"_s << false << config
        << Kind::BesideProgram << u"/home/u/binaries/Setting.ini"_s << QString();
    QTest::newRow("per-user install")
        << u"/home/u/.local/bin/tegaru-copy"_s << false << config
        << Kind::ConfigFolder << configFile << QString();
    // A file already beside an installed program wins over the config folder, so settings saved
    // there are still found.
    QTest::newRow("per-user install with the file of an older install")
        << u"/home/u/.local/bin/tegaru-copy"_s << true << config
        << Kind::BesideProgram << u"/home/u/.local/bin/Setting.ini"_s << QString();
    QTest::newRow("system install")
        << u"/usr/bin/tegaru-copy"_s << false << config
        << Kind::ConfigFolder << configFile << QString();
    QTest::newRow("system install started by root")
        << u"/usr/bin/tegaru-copy"_s << false << u"/root/.config"_s
        << Kind::ConfigFolder << u"/root/.config/tegaru-copy/Setting.ini"_s << QString();
    // The trailing slash is not doubled: "/data/u/conf/" gives
    // "/data/u/conf/tegaru-copy/Setting.ini".
    QTest::newRow("prefix under /opt, config folder elsewhere")
        << u"/opt/tegaru-copy/bin/tegaru-copy"_s << false << u"/data/u/conf/"_s
        << Kind::ConfigFolder << u"/data/u/conf/tegaru-copy/Setting.ini"_s << QString();
    // The undecodable name does no harm here, because the config folder is used and the program's
    // folder never has to be named.
    QTest::newRow("installed under an undecodable folder")
        << u"/home/u/"_s + ShiftJisFolder + u"/bin/tegaru-copy"_s << false << config
        << Kind::ConfigFolder << configFile << QString();
    QTest::newRow("empty program path")
        << QString() << false << config
        << Kind::Unusable << QString() << UnknownProgram;
    QTest::newRow("relative program path")
        << u"tegaru-copy"_s << false << config
        << Kind::Unusable << QString() << UnknownProgram;
    // The file would have to go inside a name that cannot be written back, so the location is
    // refused instead of guessed.
    QTest::newRow("undecodable folder")
        << u"/home/u/"_s + ShiftJisFolder + u"/tegaru-copy"_s << false << config
        << Kind::Unusable << QString() << unreadable(u"/home/u/"_s + ShiftJisFolder);
    // The stand-in name may be a real folder of someone else's, with a Setting.ini in it.
    QTest::newRow("undecodable folder, stand-in name holds a file")
        << u"/home/u/"_s + ShiftJisFolder + u"/tegaru-copy"_s << true << config
        << Kind::Unusable << QString() << unreadable(u"/home/u/"_s + ShiftJisFolder);
    // Unlike the row above, the beside flag is true, yet the config folder is chosen: under an
    // undecodable folder a file beside the program is not taken.
    QTest::newRow("undecodable bin folder, stand-in name holds a file")
        << u"/home/u/"_s + ShiftJisFolder + u"/bin/tegaru-copy"_s << true << config
        << Kind::ConfigFolder << configFile << QString();
    QTest::newRow("installed, undecodable config folder")
        << u"/usr/bin/tegaru-copy"_s << false << u"/home/"_s + ShiftJisFolder + u"/.config"_s
        << Kind::Unusable << QString() << unreadable(u"/home/"_s + ShiftJisFolder + u"/.config"_s);
    // An empty config home, as settingsFacts reports without a usable HOME, gives the message for
    // an unknown config folder.
    QTest::newRow("installed, no config folder")
        << u"/usr/bin/tegaru-copy"_s << false << QString()
        << Kind::Unusable << QString() << UnknownConfigFolder;
    QTest::newRow("installed, relative config folder")
        << u"/usr/bin/tegaru-copy"_s << false << u".config"_s
        << Kind::Unusable << QString() << UnknownConfigFolder;
    // clang-format on
}

void TestSettingsLocation::choose()
{
    QFETCH(QString, executable);
    QFETCH(bool, beside);
    QFETCH(QString, configHome);
    QFETCH(Kind, kind);
    QFETCH(QString, path);
    QFETCH(QString, problem);

    const SettingsLocation location = chooseSettingsLocation({executable, beside, configHome});
    QCOMPARE(location.kind, kind);
    QCOMPARE(location.path, path);
    QCOMPARE(location.problem, problem);
    // For ConfigFolder the folder to create is the parent of path, such as
    // "/home/u/.config/tegaru-copy"; for the other kinds it is empty, so nothing is made beside
    // the program.
    QCOMPARE(location.folderToCreate, kind == Kind::ConfigFolder ? QFileInfo(path).path() : QString());
}

// Whatever is named Setting.ini beside the program counts, even a folder or a link to nothing;
// only an empty spot gives false.
void TestSettingsLocation::facts_data()
{
    QTest::addColumn<QString>("beside");
    QTest::addColumn<bool>("found");
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("a file") << u"file"_s << true;
    QTest::newRow("a folder") << u"folder"_s << true;
    QTest::newRow("a link to nowhere") << u"dangling link"_s << true;
}

void TestSettingsLocation::facts()
{
    QFETCH(QString, beside);
    QFETCH(bool, found);

    QTemporaryDir dir;
    const QString bin = dir.filePath(u"bin"_s);
    QVERIFY(QDir().mkdir(bin));
    const QString settings = bin + u"/Setting.ini"_s;
    if (beside == u"file")
        QVERIFY(QFile(settings).open(QIODevice::WriteOnly));
    else if (beside == u"folder")
        QVERIFY(QDir().mkdir(settings));
    else if (beside == u"dangling link")
        QVERIFY(QFile::link(dir.filePath(u"gone"_s), settings));

    QCOMPARE(settingsFacts(bin + u"/tegaru-copy"_s).settingsBesideExecutable, found);
    // Nothing is looked for beside a program that cannot be named.
    QCOMPARE(settingsFacts(u"tegaru-copy"_s).settingsBesideExecutable, false);
    // A real folder under the name Qt decodes from the Shift-JIS bytes, holding a real
    // Setting.ini; it must still not count, matching the refusal in choose.
    const QString standIn = dir.filePath(ShiftJisFolder);
    QVERIFY(QDir().mkdir(standIn));
    QVERIFY(QFile(standIn + u"/Setting.ini"_s).open(QIODevice::WriteOnly));
    QCOMPARE(settingsFacts(standIn + u"/tegaru-copy"_s).settingsBesideExecutable, false);
}

void TestSettingsLocation::configHomeFromEnvironment_data()
{
    // A null QByteArray means the variable is unset, while an empty one, as in "empty HOME", means
    // it is set to nothing.
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("xdgConfigHome");
    QTest::addColumn<QString>("configHome");
    const QByteArray home = "/home/tester";
    QTest::newRow("set") << home << QByteArray("/srv/conf") << u"/srv/conf"_s;
    QTest::newRow("unset") << home << QByteArray() << u"/home/tester/.config"_s;
    // The XDG rules: a relative path is to be ignored.
    QTest::newRow("relative") << home << QByteArray("conf") << u"/home/tester/.config"_s;
    // Never /.config: started by cron, env -i or a service without a home, there is no config folder.
    QTest::newRow("no HOME") << QByteArray() << QByteArray() << QString();
    QTest::newRow("empty HOME") << QByteArray("") << QByteArray() << QString();
    QTest::newRow("HOME is the root folder") << QByteArray("/") << QByteArray() << QString();
    QTest::newRow("no HOME, relative config home") << QByteArray() << QByteArray("conf") << QString();
    // An absolute XDG_CONFIG_HOME is used even when HOME is missing.
    QTest::newRow("no HOME, config home given") << QByteArray() << QByteArray("/srv/conf") << u"/srv/conf"_s;
}

void TestSettingsLocation::configHomeFromEnvironment()
{
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QString, configHome);

    // The variables are put back before QCOMPARE, because a failed comparison returns at once and
    // would leave them changed for later tests.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    if (home.isNull())
        qunsetenv("HOME");
    else
        qputenv("HOME", home);
    if (xdgConfigHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdgConfigHome);
    // The program path only fills in the call; configHome is read from the environment as set
    // above.
    const SettingsFacts facts = settingsFacts(u"/usr/bin/tegaru-copy"_s);
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    QCOMPARE(facts.configHome, configHome);
}

void TestSettingsLocation::createFolder()
{
    QTemporaryDir dir;
    // A fresh account: neither ~/.config nor ours exists yet.
    const QString config = dir.filePath(u"home/.config"_s);
    const QString ours = config + u"/tegaru-copy"_s;
    QVERIFY(QDir().mkdir(dir.filePath(u"home"_s)));
    // Both missing levels are made, ~/.config as well as its tegaru-copy folder, and each gets
    // OwnerOnly.
    QVERIFY(createSettingsFolder(ours));
    QCOMPARE(modeOf(ours), OwnerOnly);
    QCOMPARE(modeOf(config), OwnerOnly);

    // A folder that is there already keeps the mode its owner gave it.
    const QString open = dir.filePath(u"open"_s);
    const QFile::Permissions openMode = OwnerOnly | QFile::ReadGroup | QFile::ExeGroup;
    // Mode 0750: the group may list and enter, which createSettingsFolder must leave as it is.
    QVERIFY(QDir().mkdir(open, openMode));
    QVERIFY(createSettingsFolder(open));
    QCOMPARE(modeOf(open), openMode);

    // A link to a folder will do.
    QVERIFY(QFile::link(ours, dir.filePath(u"link"_s)));
    QVERIFY(createSettingsFolder(dir.filePath(u"link"_s)));
}

void TestSettingsLocation::createFolderFails()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"file"_s);
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    // A regular file where the folder should be is a failure, and so is any path beneath it;
    // nothing is created there.
    QVERIFY(!createSettingsFolder(file));
    QVERIFY(!createSettingsFolder(file + u"/tegaru-copy"_s));
    QVERIFY(!QFileInfo::exists(file + u"/tegaru-copy"_s));
    // A copy beside its program has nothing to make.
    QVERIFY(createSettingsFolder(QString()));
}

QTEST_GUILESS_MAIN(TestSettingsLocation)
#include "tst_settingslocation.moc"
