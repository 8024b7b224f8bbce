// Postal code lookups in the installed dictionary (about 120 000 codes, 4 MB of EUC-JP). The first
// lookup reads and indexes the file; later ones search the index and decode only what they return.
// Beside them, the floor of reading the file and what decoding all of it up front would add.
#include "PostalDictionary.h"

#include <QFile>
#include <QStringDecoder>
#include <benchmark/benchmark.h>

namespace {

const QString DictionaryPath = QString::fromLatin1(DebianPostalDictionaryPath);

bool skippedWithoutDictionary(benchmark::State &state)
{
    if (QFile::exists(DictionaryPath))
        return false;
    state.SkipWithError("no /usr/share/skk/SKK-JISYO.zipcode: install the package skkdic-extra");
    return true;
}

QByteArray dictionaryBytes()
{
    QFile file(DictionaryPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_ReadFile(benchmark::State &state)
{
    if (skippedWithoutDictionary(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(dictionaryBytes());
    state.SetBytesProcessed(state.iterations() * QFile(DictionaryPath).size());
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);

void BM_DecodeWholeFile(benchmark::State &state)
{
    if (skippedWithoutDictionary(state))
        return;
    const QByteArray bytes = dictionaryBytes();
    for (auto _ : state) {
        QStringDecoder decoder("EUC-JP");
        const QString text = decoder(bytes);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeWholeFile)->Unit(benchmark::kMillisecond);

void BM_FirstLookup(benchmark::State &state)
{
    if (skippedWithoutDictionary(state))
        return;
    for (auto _ : state) {
        PostalDictionary dictionary(DictionaryPath);
        benchmark::DoNotOptimize(dictionary.lookup(u"1000005"));
    }
    state.SetBytesProcessed(state.iterations() * QFile(DictionaryPath).size());
}
BENCHMARK(BM_FirstLookup)->Unit(benchmark::kMillisecond);

// One address, the most addresses any code has (66), and a code that is not there.
constexpr const char16_t *LaterCodes[] = {u"1000005", u"4520961", u"5555555"};

void BM_LaterLookup(benchmark::State &state)
{
    if (skippedWithoutDictionary(state))
        return;
    static PostalDictionary dictionary(DictionaryPath);
    const QStringView code(LaterCodes[state.range(0)]);
    dictionary.lookup(code);
    for (auto _ : state)
        benchmark::DoNotOptimize(dictionary.lookup(code));
    state.SetLabel(QString::number(dictionary.lookup(code).size()).toStdString() + " addresses");
}
BENCHMARK(BM_LaterLookup)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
