#include "platform/x11/KeyPlan.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace KeyPlan;

Q_DECLARE_METATYPE(std::optional<KeyPlan::Keysym>)

namespace {

// A small US keyboard as the core protocol tells it, two symbols a key from keycode 8 on: letters a
// to c, the digits 1 and 2, space and minus, a modifier (Shift) and three keys without any symbol.
Keymap smallKeyboard()
{
    Keymap keymap;
    keymap.firstKeycode = 8;
    keymap.perKeycode = 2;
    keymap.keysyms = {
        'a',      'A',      // 8
        'b',      'B',      // 9
        'c',      'C',      // 10
        '1',      '!',      // 11
        '2',      '@',      // 12
        ' ',      NoSymbol, // 13
        '-',      '_',      // 14
        0xffe1,   NoSymbol, // 15 Shift_L
        NoSymbol, NoSymbol, // 16 spare
        NoSymbol, NoSymbol, // 17 a modifier without symbols: never spare
        NoSymbol, NoSymbol, // 18 spare
        NoSymbol, NoSymbol, // 19 spare
    };
    keymap.modifiers = {15, 17};
    return keymap;
}

// The symbols the strokes type, reading each lent key as its chunk sets it.
QList<Keysym> typed(const Keymap &keymap, const std::vector<Chunk> &chunks)
{
    QList<Keysym> symbols;
    Keymap now = keymap;
    for (const Chunk &chunk : chunks) {
        for (const Remap &remap : chunk.remaps)
            now.keysyms[size_t(remap.keycode - now.firstKeycode) * size_t(now.perKeycode)] = remap.keysym;
        for (const Stroke &stroke : chunk.strokes)
            symbols << now.at(stroke.keycode - now.firstKeycode, stroke.shift ? 1 : 0);
    }
    return symbols;
}

QList<Keysym> expectedSymbols(const QString &text)
{
    QList<Keysym> symbols;
    for (const char32_t c : text.toUcs4())
        symbols << *keysymFor(c);
    return symbols;
}

} // namespace

// Which keys type a text on an X11 keyboard: the keys it has, with or without Shift, and spare keys
// lent a symbol for the characters it lacks, in chunks when there are more of those than spare keys.
class TestKeyPlan : public QObject
{
    Q_OBJECT

private slots:
    void keysyms_data();
    void keysyms();
    void spareKeys();
    void plans_data();
    void plans();
    void untypable_data();
    void untypable();
};

void TestKeyPlan::keysyms_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<std::optional<Keysym>>("keysym");
    QTest::newRow("space") << 0x20u << std::optional<Keysym>(0x20);
    QTest::newRow("tilde") << uint('~') << std::optional<Keysym>(0x7E);
    QTest::newRow("no-break space") << 0xA0u << std::optional<Keysym>(0xA0);
    QTest::newRow("yen sign, Latin-1") << 0xA5u << std::optional<Keysym>(0xA5);
    QTest::newRow("y with diaeresis, the last of Latin-1") << 0xFFu << std::optional<Keysym>(0xFF);
    QTest::newRow("OE, beyond Latin-1") << 0x152u << std::optional<Keysym>(0x1000152);
    QTest::newRow("kanji") << 0x6771u << std::optional<Keysym>(0x1006771);
    QTest::newRow("katakana long vowel mark") << 0x30FCu << std::optional<Keysym>(0x10030FC);
    QTest::newRow("beyond the BMP") << 0x20BB7u << std::optional<Keysym>(0x1020BB7);
    QTest::newRow("tab") << 0x09u << std::optional<Keysym>();
    QTest::newRow("line feed") << 0x0Au << std::optional<Keysym>();
    QTest::newRow("delete") << 0x7Fu << std::optional<Keysym>();
    QTest::newRow("C1 control") << 0x85u << std::optional<Keysym>();
}

void TestKeyPlan::keysyms()
{
    QFETCH(uint, character);
    QFETCH(std::optional<Keysym>, keysym);
    QCOMPARE(keysymFor(char32_t(character)), keysym);
}

void TestKeyPlan::spareKeys()
{
    QCOMPARE(spareKeycodes(smallKeyboard()), (std::vector<Keycode>{16, 18, 19}));
}

void TestKeyPlan::plans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chunks");
    QTest::addColumn<int>("lent");
    QTest::addColumn<int>("shifted");
    QTest::newRow("empty") << QString() << 0 << 0 << 0;
    QTest::newRow("keys it has") << u"abc 12-"_s << 1 << 0 << 0;
    QTest::newRow("with Shift") << u"Ab!"_s << 1 << 0 << 2;
    QTest::newRow("a character lent a key once") << u"山a山"_s << 1 << 1 << 0;
    QTest::newRow("three lacking, three spare") << u"山田1-1東"_s << 1 << 3 << 0;
    // Four characters the keyboard lacks for three spare keys: a second chunk lends a key again.
    QTest::newRow("more lacking than spare") << u"東京都千代田区1-1"_s << 3 << 7 << 0;
    QTest::newRow("Latin-1 it lacks") << u"abé"_s << 1 << 1 << 0;
    QTest::newRow("beyond the BMP") << u"𠮷田"_s << 1 << 2 << 0;
}

void TestKeyPlan::plans()
{
    QFETCH(QString, text);
    QFETCH(int, chunks);
    QFETCH(int, lent);
    QFETCH(int, shifted);
    const Keymap keymap = smallKeyboard();
    const std::optional<std::vector<Chunk>> plan = KeyPlan::plan(keymap, text);
    QVERIFY(plan);
    QCOMPARE(int(plan->size()), chunks);
    int remaps = 0;
    int shifts = 0;
    for (const Chunk &chunk : *plan) {
        remaps += int(chunk.remaps.size());
        QSet<Keycode> keys;
        for (const Remap &remap : chunk.remaps) {
            // Only spare keys are lent, each once a chunk.
            QVERIFY(remap.keycode == 16 || remap.keycode == 18 || remap.keycode == 19);
            QVERIFY(!keys.contains(remap.keycode));
            keys << remap.keycode;
        }
        for (const Stroke &stroke : chunk.strokes)
            shifts += stroke.shift;
    }
    QCOMPARE(remaps, lent);
    QCOMPARE(shifts, shifted);
    // Exactly the text, character by character.
    QCOMPARE(typed(keymap, *plan), expectedSymbols(text));
}

void TestKeyPlan::untypable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("spareKeys");
    QTest::newRow("a tab") << u"a\tb"_s << true;
    QTest::newRow("a line break") << u"a\r\n"_s << true;
    QTest::newRow("a character lacking, no spare key") << u"ab山"_s << false;
}

void TestKeyPlan::untypable()
{
    QFETCH(QString, text);
    QFETCH(bool, spareKeys);
    Keymap keymap = smallKeyboard();
    if (!spareKeys) {
        for (const Keycode keycode : spareKeycodes(keymap))
            keymap.keysyms[size_t(keycode - keymap.firstKeycode) * size_t(keymap.perKeycode)] = 0xffbe; // F1
    }
    QVERIFY(!KeyPlan::plan(keymap, text));
    // What the keyboard has is still typed without spare keys.
    if (!spareKeys)
        QVERIFY(KeyPlan::plan(keymap, u"ab"_s));
}

QTEST_APPLESS_MAIN(TestKeyPlan)
#include "tst_keyplan.moc"
