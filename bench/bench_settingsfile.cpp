// Load and save of a large, hand-edited Setting.ini against the floor of reading the file and
// splitting it into lines: both load and save should touch the file once.
#include "SettingsFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Our section at the top of the file lets a load stop early; at the bottom every line is read.
enum Placement { SectionFirst, SectionLast };

struct LargeFile
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Setting.ini"));

    explicit LargeFile(Placement placement)
    {
        // 20 000 lines of the user's own in sections of their own: about 1 MB.
        QByteArray own;
        for (int i = 0; i < 20000; ++i) {
            if (i % 1000 == 0)
                own += "[Notes" + QByteArray::number(i / 1000) + "]\r\n";
            own += "memo" + QByteArray::number(i) + "=\x83\x81\x83\x82 " + QByteArray(30, 'x') + "\r\n";
        }
        const QByteArray bytes = placement == SectionFirst ? settingsTemplate() + own : own + settingsTemplate();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the benchmark file");
    }
};

LargeFile &largeFile(int placement = SectionLast)
{
    static LargeFile first(SectionFirst);
    static LargeFile last(SectionLast);
    return placement == SectionFirst ? first : last;
}

void BM_ReadAndSplit(benchmark::State &state)
{
    const QString &path = largeFile().path;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.split('\n'));
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_ReadAndSplit)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State &state)
{
    const QString &path = largeFile(static_cast<int>(state.range(0))).path;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadPersonalData(path));
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_Load)->ArgName("sectionLast")->Arg(SectionFirst)->Arg(SectionLast)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State &state)
{
    const QString &path = largeFile(static_cast<int>(state.range(0))).path;
    PersonalData data = loadPersonalData(path);
    data.familyName = QStringLiteral("山田");
    data.addressLine1 = QStringLiteral("千代田区千代田1-1");
    for (auto _ : state)
        savePersonalData(path, data);
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_Save)->ArgName("sectionLast")->Arg(SectionFirst)->Arg(SectionLast)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
