/*
 * Tests the program's own PasteOnClick option, kept in a [tegaru-copy] section of the same
 * Setting.ini that holds the personal-data keys. Each test starts in an empty temporary directory
 * made by init, puts exact bytes in place with write, calls loadProgramOptions or
 * saveProgramOptions, and reads the result back with bytes. Most checks compare bytes, so a save
 * is shown to touch only its own section while the keys and their values read back unchanged. The
 * last tests tie saving the option to savePersonalData and to the SettingsVersion a window last
 * saw, and check that a folder standing where the file should be is left in place.
 */
#include "AppError.h"
#include "ProgramOptions.h"
#include "SettingsFile.h"
#include "WorkedExample.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestProgramOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void load_data();
    void load();
    void missingFile();
    void saveLeavesTheKeysAlone_data();
    void saveLeavesTheKeysAlone();
    void saveRewritesItsOwnLine();
    void savePersonalDataKeepsTheOptions();
    void seenVersionFollowsTheSave_data();
    void seenVersionFollowsTheSave();
    void unreadableFileIsNotReplaced();

private:
    // Valid only after init has made the directory for the current test function.
    QString path() const { return m_dir->filePath(u"Setting.ini"_s); }
    void write(const QByteArray &bytes) const;
    QByteArray bytes() const;

    // Replaced by init before every test function, so the previous directory is deleted with its
    // files and no test sees another's Setting.ini.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestProgramOptions::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Replaces the file with exactly these bytes. A failed open or short write marks the test failed
// but returns only from this helper.
void TestProgramOptions::write(const QByteArray &bytes) const
{
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as an empty array here, the same as an empty file.
QByteArray TestProgramOptions::bytes() const
{
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestProgramOptions::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("pasteOnClick");
    // The worked example's bytes. The rows put the option section after them or, in one row,
    // before them, so the section is found in either order.
    const QByteArray keys = workedExampleFile();
    QTest::newRow("the Windows program's file") << keys << false;
    QTest::newRow("on") << keys + "[tegaru-copy]\r\nPasteOnClick=1\r\n" << true;
    QTest::newRow("off") << keys + "[tegaru-copy]\r\nPasteOnClick=0\r\n" << false;
    // Bare LF line ends, with the section ahead of [Setting].
    QTest::newRow("section before the keys, LF only") << "[tegaru-copy]\nPasteOnClick=1\n" + keys << true;
    QTest::newRow("names in any case, blanks and quotes") << keys + "[TEGARU-COPY]\r\n  pasteonclick = \"1\" \r\n"
                                                          << true;
    // Only what was asked for turns the mode on.
    QTest::newRow("yes is not 1") << keys + "[tegaru-copy]\r\nPasteOnClick=yes\r\n" << false;
    QTest::newRow("empty") << keys + "[tegaru-copy]\r\nPasteOnClick=\r\n" << false;
    // No worked example here: the key counts only inside its own section, so under [Setting] it
    // leaves the mode off.
    QTest::newRow("in the keys' section") << "[Setting]\r\nPasteOnClick=1\r\n"_ba << false;
    QTest::newRow("commented out") << keys + "[tegaru-copy]\r\n;PasteOnClick=1\r\n" << false;
    // With two lines for the key, the first one, holding 0, decides.
    QTest::newRow("the first line of the key counts") << keys + "[tegaru-copy]\r\nPasteOnClick=0\r\nPasteOnClick=1\r\n"
                                                      << false;
}

void TestProgramOptions::load()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, pasteOnClick);
    write(file);
    // The mode must come out the same when read back from the file on disk.
    QCOMPARE(loadProgramOptions(path()).pasteOnClick, pasteOnClick);
    // The values are read as before, whatever the section holds.
    if (file.startsWith(workedExampleFile()))
        QCOMPARE(loadPersonalData(path()), workedExample());
}

void TestProgramOptions::missingFile()
{
    // With no file the defaults come back rather than an error.
    QCOMPARE(loadProgramOptions(path()), ProgramOptions());
    // A folder at the file's own path: the second load must also fall back to the defaults.
    QVERIFY(QDir().mkdir(path()));
    QCOMPARE(loadProgramOptions(path()), ProgramOptions());
}

void TestProgramOptions::saveLeavesTheKeysAlone_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("worked example") << workedExampleFile();
    QTest::newRow("template") << settingsTemplate();
    // A value that no longer decodes, and no line end at the end: neither may change.
    QTest::newRow("odd bytes") << "[Setting]\r\nName=\x82\xA0\x81\r\n[Other]\r\nKey=1"_ba;
}

void TestProgramOptions::saveLeavesTheKeysAlone()
{
    QFETCH(QByteArray, before);
    write(before);
    // Only the field named in the designated initializer is set, so every other option keeps its
    // default.
    saveProgramOptions(path(), {.pasteOnClick = true});
    const QByteArray after = bytes();
    // Added at the end, in the file's own line ends: every byte before stays.
    QVERIFY2(after.startsWith(before), after.constData());
    // What the save appended after the untouched old bytes.
    const QByteArray added = after.sliced(before.size());
    // The second form is for the odd-bytes row, whose last line has no line end: the save ends
    // that line with CR LF before adding its section.
    QVERIFY2(added == "[tegaru-copy]\r\nPasteOnClick=1\r\n" || added == "\r\n[tegaru-copy]\r\nPasteOnClick=1\r\n",
             added.constData());
    // Both sides are parsed from bytes in memory, so the personal data read is compared without
    // touching the file.
    QCOMPARE(readPersonalData(after), readPersonalData(before));
    QVERIFY(loadProgramOptions(path()).pasteOnClick);
}

void TestProgramOptions::saveRewritesItsOwnLine()
{
    // A comment line, blanks around '=', a trailing comment and a second key in the section.
    const QByteArray before = workedExampleFile() + "; mine\r\n[tegaru-copy]\r\nPasteOnClick = 1 ; why\r\nOther=x\r\n";
    write(before);
    saveProgramOptions(path(), {.pasteOnClick = false});
    // Only the value is rewritten. The blanks before '=' stay, the trailing comment on that line
    // goes, and every other line is kept.
    QCOMPARE(bytes(), workedExampleFile() + "; mine\r\n[tegaru-copy]\r\nPasteOnClick = 0\r\nOther=x\r\n");
    QCOMPARE(loadProgramOptions(path()).pasteOnClick, false);
    saveProgramOptions(path(), {.pasteOnClick = true});
    // Saving again on its own rewritten line changes just the digit.
    QCOMPARE(bytes(), workedExampleFile() + "; mine\r\n[tegaru-copy]\r\nPasteOnClick = 1\r\nOther=x\r\n");
}

void TestProgramOptions::savePersonalDataKeepsTheOptions()
{
    // The template followed by the option section with the mode on.
    write(settingsTemplate() + "[tegaru-copy]\r\nPasteOnClick=1\r\n");
    // Saving the personal data must keep the [tegaru-copy] section, so the mode stays on.
    savePersonalData(path(), workedExample());
    QVERIFY(loadProgramOptions(path()).pasteOnClick);
    QCOMPARE(loadPersonalData(path()), workedExample());
}

void TestProgramOptions::seenVersionFollowsTheSave_data()
{
    QTest::addColumn<bool>("changedByAnother");
    QTest::newRow("the window's own file") << false;
    QTest::newRow("changed by another since the window read it") << true;
}

// Switching the mode must not make the next save of the values ask about a change nobody else made,
// nor hide one that somebody did.
void TestProgramOptions::seenVersionFollowsTheSave()
{
    QFETCH(bool, changedByAnother);
    write(workedExampleFile());
    // The version as the window read it, before any change by another.
    SettingsVersion seen = loadSettings(path()).version;
    if (changedByAnother)
        write(workedExampleFile() + "; an editor's line\r\n");
    // The pointer lets the option save update what the window has seen. With no change by another,
    // the following savePersonalData must accept the file. With a change by another, seen must not
    // come to cover that change, so the next save is still refused.
    saveProgramOptions(path(), {.pasteOnClick = true}, &seen);
    if (changedByAnother)
        QVERIFY_THROWS_EXCEPTION(SettingsChanged, savePersonalData(path(), workedExample(), seen));
    else
        QCOMPARE(savePersonalData(path(), workedExample(), seen), settingsVersion(path()));
    // In both cases the option written by the first save is still on.
    QVERIFY(loadProgramOptions(path()).pasteOnClick);
}

void TestProgramOptions::unreadableFileIsNotReplaced()
{
    // A folder where the file should be: a save must refuse, not put a file in its place.
    QVERIFY(QDir().mkdir(path()));
    // The save throws instead of writing.
    QVERIFY_THROWS_EXCEPTION(AppError, saveProgramOptions(path(), {.pasteOnClick = true}));
    // The folder is still there afterwards.
    QVERIFY(QFileInfo(path()).isDir());
}

QTEST_GUILESS_MAIN(TestProgramOptions)
#include "tst_programoptions.moc"
