#include "ProgramLocation.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using namespace Qt::StringLiterals;

class TestProgramLocation : public QObject
{
    Q_OBJECT

private slots:
    void runningExecutable();
    void undecodableFolder();
    void faithful_data();
    void faithful();
};

void TestProgramLocation::runningExecutable()
{
    QCOMPARE(runningExecutablePath(), QCoreApplication::applicationFilePath());
}

// A Windows archive unpacked with Shift-JIS names puts the program in a folder whose name is not
// UTF-8. Qt then knows no path at all; ours keeps the folder, with U+FFFD where it cannot be read.
void TestProgramLocation::undecodableFolder()
{
    if (QSysInfo::kernelType() == u"winnt"_s)
        QSKIP("Windows names files in UTF-16: no folder name is undecodable there");
    if (!QFile::exists(u"/proc/self/exe"_s))
        QSKIP("only where the system names the running program in /proc");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // ソ表 in Shift-JIS; the tool is reached through a link, as no QString can name the folder.
    const std::filesystem::path folder =
        std::filesystem::path(QFile::encodeName(dir.path()).toStdString()) / std::string("\x83\x5c\x95\x5c");
    const std::filesystem::path copy = folder / "program_path";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(PROGRAM_PATH_TOOL, copy);
    const QString link = dir.filePath(u"link"_s);
    std::filesystem::create_symlink(copy, QFile::encodeName(link).toStdString());

    QProcess tool;
    tool.start(link, {});
    QVERIFY(tool.waitForFinished());
    const QString path = QString::fromUtf8(tool.readAllStandardOutput());
    QCOMPARE(path, dir.path() + u"/\uFFFD\\\uFFFD\\/program_path"_s);
    QVERIFY(!isReadableName(path));
    QVERIFY(!isFaithfulAbsolutePath(path));
}

void TestProgramLocation::faithful_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("faithful");
    QTest::newRow("absolute") << u"/opt/tegaru/tegaru-copy"_s << true;
    QTest::newRow("Japanese names") << u"/home/山田/コピー帳/tegaru-copy"_s << true;
    QTest::newRow("empty: the working directory") << QString() << false;
    QTest::newRow("relative") << u"tegaru-copy"_s << false;
    QTest::newRow("an undecodable folder") << u"/home/\uFFFD\\\uFFFD\\/tegaru-copy"_s << false;
    QTest::newRow("an undecodable file name") << u"/opt/\uFFFD"_s << false;
}

void TestProgramLocation::faithful()
{
    QFETCH(QString, path);
    QFETCH(bool, faithful);
    QCOMPARE(isFaithfulAbsolutePath(path), faithful);
}

QTEST_GUILESS_MAIN(TestProgramLocation)
#include "tst_programlocation.moc"
