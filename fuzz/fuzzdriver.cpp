// A small stand-in for the libFuzzer driver, for compilers without
// -fsanitize=fuzzer: runs the files given, then random variations of them
// (byte changes, cuts, insertions, copies of pieces) from a fixed seed until
// the time limit. Options as libFuzzer spells them: -seed=N,
// -max_total_time=S, -runs=N; other arguments are input files or folders.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Voer(const QByteArray& b) { LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(b.constData()), static_cast<size_t>(b.size())); }

QByteArray Varieer(QByteArray b, std::mt19937& rng)
{
    auto getal = [&](int tot) { return tot <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(tot)); };
    const int stappen = 1 + getal(4);
    for (int i = 0; i < stappen; ++i) {
        switch (getal(5)) {
        case 0:
            if (!b.isEmpty()) b[getal(static_cast<int>(b.size()))] = static_cast<char>(rng());
            break;
        case 1: b.truncate(getal(static_cast<int>(b.size()) + 1)); break;
        case 2: b.insert(getal(static_cast<int>(b.size()) + 1), QByteArray(1 + getal(8), static_cast<char>(rng()))); break;
        case 3:
            if (b.size() > 1) {
                const int van = getal(static_cast<int>(b.size()));
                b.insert(getal(static_cast<int>(b.size())), b.mid(van, 1 + getal(16)));
            }
            break;
        default: {
            // A 32-bit value somewhere, as item headers and lengths are.
            QByteArray w(4, '\0');
            const uint32_t waarde = getal(2) ? rng() : static_cast<uint32_t>(getal(2000));
            for (int k = 0; k < 4; ++k) w[k] = static_cast<char>((waarde >> (8 * k)) & 0xFF);
            if (b.size() >= 4) b.replace(getal(static_cast<int>(b.size()) - 3), 4, w);
            break;
        }
        }
    }
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    unsigned seed = 1;
    long long maxTijd = 10;
    long long maxRuns = -1;
    std::vector<QByteArray> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("-seed=", 0) == 0)
            seed = static_cast<unsigned>(std::stoul(a.substr(6)));
        else if (a.rfind("-max_total_time=", 0) == 0)
            maxTijd = std::stoll(a.substr(16));
        else if (a.rfind("-runs=", 0) == 0)
            maxRuns = std::stoll(a.substr(6));
        else if (a.rfind("-", 0) == 0)
            continue;
        else if (QFileInfo(QString::fromLocal8Bit(argv[i])).isDir()) {
            QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files);
            while (it.hasNext()) {
                QFile f(it.next());
                if (f.open(QIODevice::ReadOnly)) corpus.push_back(f.readAll());
            }
        } else {
            QFile f(QString::fromLocal8Bit(argv[i]));
            if (f.open(QIODevice::ReadOnly)) corpus.push_back(f.readAll());
        }
    }
    if (corpus.empty()) corpus.push_back(QByteArray(1, '\0'));
    for (const auto& c : corpus) Voer(c);

    std::mt19937 rng(seed);
    const auto eind = std::chrono::steady_clock::now() + std::chrono::seconds(maxTijd);
    long long runs = 0;
    while ((maxRuns < 0 || runs < maxRuns) && std::chrono::steady_clock::now() < eind) {
        Voer(Varieer(corpus[rng() % corpus.size()], rng));
        ++runs;
    }
    std::printf("Done %lld runs (seed %u)\n", runs, seed);
    return 0;
}
