// Reading the recent working folders from a settings file that holds 64,000 of them, in the form
// QSettings writes (keys in its order: "1", "10", "100", ...): the configuration window's list.
#include "shell/DirectoriosRecientes.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecientes = 64000;

void BM_LeerRecientes(benchmark::State& state)
{
    for (auto _ : state) {
        const QStringList recientes = DirectoriosRecientes::Leer();
        if (recientes.size() != kRecientes ||
            recientes.constLast() != QStringLiteral("/trabajo/carpeta%1/").arg(kRecientes)) {
            state.SkipWithError("the list read differs");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecientes);
}
BENCHMARK(BM_LeerRecientes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("QUORVAN_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    {
        QSettings ajustes(home.filePath(QStringLiteral("Quorvan.ini")), QSettings::IniFormat);
        for (int i = 1; i <= kRecientes; ++i)
            ajustes.setValue(QStringLiteral("LastTarsk/%1").arg(i), QStringLiteral("/trabajo/carpeta%1/").arg(i));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
