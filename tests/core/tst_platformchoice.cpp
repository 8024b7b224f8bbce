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
};

void TestPlatformChoice::choice_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value pairs
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("platform");

    const QStringList args{u"tegaru-copy"_s};
    QTest::newRow("Wayland session with XWayland")
        << QStringList{u"XDG_SESSION_TYPE=wayland"_s, u"WAYLAND_DISPLAY=wayland-0"_s, u"DISPLAY=:0"_s} << args
        << QByteArray("xcb");
    QTest::newRow("Wayland socket alone is enough")
        << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"DISPLAY=:1"_s} << args << QByteArray("xcb");
    QTest::newRow("Wayland without XWayland")
        << QStringList{u"XDG_SESSION_TYPE=wayland"_s, u"WAYLAND_DISPLAY=w"_s} << args << QByteArray();
    QTest::newRow("X11 session") << QStringList{u"XDG_SESSION_TYPE=x11"_s, u"DISPLAY=:0"_s} << args << QByteArray();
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
    QHash<QByteArray, QByteArray> variables;
    for (const QString &pair : environment) {
        const qsizetype eq = pair.indexOf(u'=');
        variables.insert(pair.first(eq).toUtf8(), pair.sliced(eq + 1).toUtf8());
    }
    const auto lookup = [&variables](const char *name) { return variables.value(name); };
    QCOMPARE(preferredPlatform(arguments, lookup), platform);
}

QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
