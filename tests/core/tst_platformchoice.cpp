/*
 * Checks how the program picks a Qt platform plugin before its application starts, through two
 * functions that take the argument list and a lookup of environment variables instead of reading
 * the process's own. choice covers preferredPlatform, which is expected to name xcb only when a
 * Wayland socket and an X display are both present and the user has chosen nothing. tried covers
 * platformsToTry, the ordered list of plugins to be attempted. environmentOf turns each row's
 * NAME=value strings into that lookup, so no row touches the real environment.
 */
#include "PlatformChoice.h"

#include <QHash>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void tried_data();
    void tried();
};

namespace {

// Splits each pair at its first '=', so a value may itself hold '='; a repeated name keeps its
// last value, since insert replaces the earlier one.
std::function<QByteArray(const char *)> environmentOf(const QStringList &pairs)
{
    QHash<QByteArray, QByteArray> variables;
    for (const QString &pair : pairs) {
        const qsizetype eq = pair.indexOf(u'=');
        variables.insert(pair.first(eq).toUtf8(), pair.sliced(eq + 1).toUtf8());
    }
    // The hash is captured by copy, so the returned lookup outlives pairs; a name that is not set
    // gives a default-constructed, empty QByteArray.
    return [variables](const char *name) { return variables.value(name); };
}

} // namespace

void TestPlatformChoice::choice_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value pairs
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("platform");

    // Only the program name, so no -platform option is given.
    const QStringList args{u"tegaru-copy"_s};
    QTest::newRow("Wayland session with XWayland")
        << QStringList{u"XDG_SESSION_TYPE=wayland"_s, u"WAYLAND_DISPLAY=wayland-0"_s, u"DISPLAY=:0"_s} << args
        << QByteArray("xcb");
    QTest::newRow("Wayland socket alone is enough")
        << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"DISPLAY=:1"_s} << args << QByteArray("xcb");
    // An empty result means no plugin is forced: without DISPLAY there is no X server for xcb to
    // reach.
    QTest::newRow("Wayland without XWayland")
        << QStringList{u"XDG_SESSION_TYPE=wayland"_s, u"WAYLAND_DISPLAY=w"_s} << args << QByteArray();
    QTest::newRow("X11 session") << QStringList{u"XDG_SESSION_TYPE=x11"_s, u"DISPLAY=:0"_s} << args << QByteArray();
    // Any choice by the user, through QT_QPA_PLATFORM or either form of -platform, leaves the
    // choice alone even where xcb would otherwise be picked.
    QTest::newRow("user's variable wins")
        << QStringList{u"WAYLAND_DISPLAY=w"_s, u"DISPLAY=:0"_s, u"QT_QPA_PLATFORM=wayland"_s} << args << QByteArray();
    QTest::newRow("user's -platform wins")
        << QStringList{u"WAYLAND_DISPLAY=w"_s, u"DISPLAY=:0"_s}
        << QStringList{u"tegaru-copy"_s, u"-platform"_s, u"wayland"_s} << QByteArray();
    QTest::newRow("user's -platform= wins") << QStringList{u"WAYLAND_DISPLAY=w"_s, u"DISPLAY=:0"_s}
                                            << QStringList{u"tegaru-copy"_s, u"-platform=wayland"_s} << QByteArray();
    QTest::newRow("nothing set") << QStringList() << args << QByteArray();
}

void TestPlatformChoice::choice()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, platform);
    QCOMPARE(preferredPlatform(arguments, environmentOf(environment)), platform);
}

// The plugins QApplication tries, in its order, so that the program can tell before it whether any
// will connect.
void TestPlatformChoice::tried_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArrayList>("platforms");

    const QStringList args{u"tegaru-copy"_s};
    QTest::newRow("nothing set: X11") << QStringList() << args << QByteArrayList{"xcb"};
    QTest::newRow("X11 session") << QStringList{u"DISPLAY=:0"_s} << args << QByteArrayList{"xcb"};
    QTest::newRow("Wayland first, then X11")
        << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"DISPLAY=:0"_s} << args << QByteArrayList{"wayland", "xcb"};
    QTest::newRow("Wayland session without its socket named")
        << QStringList{u"XDG_SESSION_TYPE=wayland"_s} << args << QByteArrayList{"wayland", "xcb"};
    QTest::newRow("the variable, with options") << QStringList{u"QT_QPA_PLATFORM=offscreen:fontengine=freetype"_s}
                                                << args << QByteArrayList{"offscreen:fontengine=freetype"};
    // Entries are separated by ';' and the empty entry after the trailing ';' is dropped.
    QTest::newRow("the variable's list") << QStringList{u"QT_QPA_PLATFORM=wayland;xcb;"_s} << args
                                         << QByteArrayList{"wayland", "xcb"};
    QTest::newRow("-platform over the variable")
        << QStringList{u"QT_QPA_PLATFORM=xcb"_s} << QStringList{u"tegaru-copy"_s, u"-platform"_s, u"offscreen"_s}
        << QByteArrayList{"offscreen"};
    // Both one and two dashes are read, and when the option repeats, its last value is taken.
    QTest::newRow("--platform, the last one")
        << QStringList() << QStringList{u"tegaru-copy"_s, u"--platform"_s, u"vnc"_s, u"-platform"_s, u"minimal"_s}
        << QByteArrayList{"minimal"};
    // A -platform with no value after it is ignored, so the variable still decides.
    QTest::newRow("-platform without its name")
        << QStringList{u"QT_QPA_PLATFORM=offscreen"_s} << QStringList{u"tegaru-copy"_s, u"-platform"_s}
        << QByteArrayList{"offscreen"};
}

void TestPlatformChoice::tried()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArrayList, platforms);
    QCOMPARE(platformsToTry(arguments, environmentOf(environment)), platforms);
}

// No QApplication is constructed, so the functions run without any platform plugin being loaded.
QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
