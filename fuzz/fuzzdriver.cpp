// A small stand-in for the libFuzzer driver, for compilers without
// -fsanitize=fuzzer: runs the files given, then random variations of them
// (byte changes, cuts, insertions, copies of pieces) from a fixed seed until
// the number of runs or the time limit is reached (without either it runs
// until stopped). Options as libFuzzer spells them: -seed=N, -runs=N,
// -max_total_time=S, -artifact_prefix=P; other arguments are input files or
// folders.
//
// An input that fails (the target aborts, or a sanitizer stops the program)
// is written to <prefix>fout-<seed>-<pid>.bin, and that file is named on
// stderr, so that the failure can be replayed by passing the file.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <csignal>
#include <optional>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Optional, as with libFuzzer: a target's own start (one that needs a
// graphical application makes it here).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));
// Present when the program is built with a sanitizer.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

// The input being run and the file it goes to when it fails; read by the
// failure handlers, which may only use async-signal-safe calls.
const char* g_invoer = nullptr;
size_t g_invoerGrootte = 0;
char g_foutBestand[4096] = {};
volatile std::sig_atomic_t g_bewaard = 0;

void BewaarFouteInvoer()
{
    if (g_bewaard || !g_invoer) return;
    g_bewaard = 1;
    const int fd = ::open(g_foutBestand, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    auto meld = [](const char* t) { (void)!::write(STDERR_FILENO, t, std::strlen(t)); };
    if (fd < 0) {
        meld("Invoer die faalt kon niet worden bewaard in ");
        meld(g_foutBestand);
        meld("\n");
        return;
    }
    size_t klaar = 0;
    while (klaar < g_invoerGrootte) {
        const ssize_t n = ::write(fd, g_invoer + klaar, g_invoerGrootte - klaar);
        if (n <= 0) break;
        klaar += static_cast<size_t>(n);
    }
    ::close(fd);
    meld("Invoer die faalt bewaard in ");
    meld(g_foutBestand);
    meld("\n");
}

void BijSignaal(int signaal)
{
    BewaarFouteInvoer();
    std::signal(signaal, SIG_DFL);
    std::raise(signaal);
}

void Voer(const QByteArray& b)
{
    g_invoer = b.constData();
    g_invoerGrootte = static_cast<size_t>(b.size());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(b.constData()), static_cast<size_t>(b.size()));
    g_invoer = nullptr;
}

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
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::optional<QCoreApplication> app;
    if (!QCoreApplication::instance()) app.emplace(argc, argv);
    unsigned seed = 1;
    long long maxTijd = 0;  // 0: no time limit
    long long maxRuns = -1;
    std::string voorvoegsel = "./";
    std::vector<QByteArray> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("-seed=", 0) == 0)
            seed = static_cast<unsigned>(std::stoul(a.substr(6)));
        else if (a.rfind("-artifact_prefix=", 0) == 0)
            voorvoegsel = a.substr(17);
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
    std::snprintf(g_foutBestand, sizeof g_foutBestand, "%sfout-%u-%ld.bin", voorvoegsel.c_str(), seed,
                  static_cast<long>(::getpid()));
    std::signal(SIGABRT, BijSignaal);
    std::signal(SIGSEGV, BijSignaal);
    std::signal(SIGBUS, BijSignaal);
    std::signal(SIGFPE, BijSignaal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(BewaarFouteInvoer);

    if (corpus.empty()) corpus.push_back(QByteArray(1, '\0'));
    for (const auto& c : corpus) Voer(c);

    std::mt19937 rng(seed);
    const auto eind = std::chrono::steady_clock::now() + std::chrono::seconds(maxTijd);
    long long runs = 0;
    while ((maxRuns < 0 || runs < maxRuns) && (maxTijd <= 0 || std::chrono::steady_clock::now() < eind)) {
        Voer(Varieer(corpus[rng() % corpus.size()], rng));
        ++runs;
    }
    std::printf("Done %lld runs (seed %u)\n", runs, seed);
    return 0;
}
