// Print engine: ten pages of marked-up print lines laid out and written to a
// PDF file; an RTF letter of many paragraphs (with the page number in its
// header) turned into a PDF; a letter whose header holds many page numbers
// turned into a PDF and laid out as the editor shows it; a letter of one
// long paragraph read; an RTF text with many tab stops and paragraphs read
// and written again, turned into a PDF and laid out as the editor shows it;
// paragraphs of many tabs and a paragraph of 1 MB turned into a PDF.
#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "print/rtfschrijver.h"
#include "print/rtfweergave.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

void ZorgVoorGrafischeOmgeving()
{
    static int argc = 1;
    static char naam[] = "ib_bench";
    static char* argv[] = {naam, nullptr};
    // Kept until the process ends: Qt cannot take the application down
    // from the exit handlers.
    static QGuiApplication* app = nullptr;
    if (!QCoreApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app = new QGuiApplication(argc, argv);
    }
    benchmark::DoNotOptimize(app);
}

void TienPaginasNaarPdf(benchmark::State& state)
{
    ZorgVoorGrafischeOmgeving();
    QTemporaryDir map;
    InitAfdrukStaat();
    TAfdrukStaat& s = AfdrukStaat();
    s.UitvoerSoort = TUitvoerSoort::Pdf;
    s.UitvoerBestand = map.filePath("bench.pdf");
    s.AfdrukValutaTeken = '\x80';
    s.ValutatekenAfdrukken = true;
    WisPaginaKop();
    VoegKopRegelToe("Specificatie inkomstenbelasting 2021_Blad ###");
    VoegKopRegelToe(MaakScheidingsLijn());
    int paginas = 0;
    for (auto _ : state) {
        QFile::remove(s.UitvoerBestand);
        DrukAf([] {
            for (int blok = 0; blok < 56; ++blok) {
                SchrijfTussenKop("Onderdeel " + QByteArray::number(blok + 1));
                SchrijfLabelBedrag("Loon_uit dienstbetrekking", 43, 45000 + blok);
                SchrijfLabel2Bedragen("Pensioen", 43, 1234567, -blok);
                SchrijfKolomRegel("Toevoeging~Afname", "R43-53R55-65");
                SchrijfLabelTekst("Fiscale partner", MaakJaNeeVeld(blok % 2 == 0), 43);
                SchrijfPlusStreep(43);
                SchrijfLabelGearceerdBedrag("Totaal", 43, 1279567);
                SchrijfTotaalStreep(43);
                LeegRegelBuffer();
            }
        });
        paginas = s.PaginaNummer;
    }
    state.counters["paginas"] = paginas;
}
BENCHMARK(TienPaginasNaarPdf)->Unit(benchmark::kMillisecond);

void RtfNaarPdf(benchmark::State& state)
{
    ZorgVoorGrafischeOmgeving();
    QStringList regels{QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"),
                       QStringLiteral("{\\header Blad {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}")};
    for (int i = 0; i < state.range(0); ++i) regels << QStringLiteral("Alinea %1 van de brief\\par").arg(i);
    regels << QStringLiteral("}");
    QByteArray pdf;
    for (auto _ : state) Rtf2Pdf(regels, pdf, 0, QString());
    state.counters["kB"] = static_cast<double>(pdf.size()) / 1024;
}
BENCHMARK(RtfNaarPdf)->Arg(8 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond)->Iterations(1);

// A letter of about 95 kB at 2,000: its header holds the given number of
// page numbers, its text 400 paragraphs (some ten pages).
QByteArray BriefMetPaginaVelden(int velden)
{
    QString kop = QStringLiteral("{\\header\\pard Blad ");
    for (int i = 0; i < velden; ++i) kop += QStringLiteral("{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} ");
    QStringList regels{QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"), kop + QStringLiteral("\\par}")};
    for (int i = 0; i < 400; ++i) regels << QStringLiteral("Alinea %1 van de brief met wat tekst\\par").arg(i);
    regels << QStringLiteral("}");
    return RtfRegelsNaarBytes(regels);
}

// Drawn into a PDF as Rtf2Pdf does, with the number of pages.
int NaarPdf(const QByteArray& rtf)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter schrijver(&buffer);
    schrijver.setResolution(600);
    return TekenRtf(rtf, schrijver);
}

// Read and laid out at a screen width, as the editor window shows the text
// and the header; answers the height of the text.
double OpgemaaktAlsInDeEditor(const QByteArray& rtf)
{
    const TRtfDocument doc = LeesRtf(rtf);
    doc.tekst->setTextWidth(800);
    if (doc.kop) {
        doc.kop->setTextWidth(800);
        benchmark::DoNotOptimize(doc.kop->size());
    }
    return doc.tekst->size().height();
}

void RtfKopMetPaginaVelden(benchmark::State& state)
{
    ZorgVoorGrafischeOmgeving();
    const QByteArray rtf = BriefMetPaginaVelden(static_cast<int>(state.range(0)));
    int paginas = 0;
    for (auto _ : state) paginas = NaarPdf(rtf);
    state.counters["kB_rtf"] = static_cast<double>(rtf.size()) / 1024;
    state.counters["paginas"] = paginas;
}
BENCHMARK(RtfKopMetPaginaVelden)->Arg(200)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void RtfKopMetPaginaVeldenInEditor(benchmark::State& state)
{
    ZorgVoorGrafischeOmgeving();
    const QByteArray rtf = BriefMetPaginaVelden(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(OpgemaaktAlsInDeEditor(rtf));
    state.counters["kB_rtf"] = static_cast<double>(rtf.size()) / 1024;
}
BENCHMARK(RtfKopMetPaginaVeldenInEditor)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// An RTF text with the given number of tab stops set once for all of its
// paragraphs (about 286 kB at 20,000 and 10,000).
QByteArray TekstMetTabs(int tabs, int alineas)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard");
    for (int i = 0; i < tabs; ++i) rtf += QStringLiteral("\\tx%1").arg(10 + i);
    rtf += QLatin1Char(' ');
    for (int i = 0; i < alineas; ++i) rtf += QStringLiteral("a\\tab b\\par ");
    rtf += QLatin1Char('}');
    return rtf.toLatin1();
}

// Read: a letter of one paragraph whose words change between bold and
// italic, the given number of times (about 50 kB at 4,000).
void RtfLangeAlineaLezen(benchmark::State& state)
{
    ZorgVoorGrafischeOmgeving();
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard ";
    for (int i = 0; i < state.range(0); ++i) rtf += i % 2 ? "{\\b vet} " : "{\\i schuin} ";
    rtf += "\\par}";
    for (auto _ : state) benchmark::DoNotOptimize(LeesRtf(rtf).tekst->characterCount());
    state.counters["kB_in"] = static_cast<double>(rtf.size()) / 1024;
}
BENCHMARK(RtfLangeAlineaLezen)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Read and written again.
void RtfTabsLezenEnSchrijven(benchmark::State& state)
{
    ZorgVoorGrafischeOmgeving();
    const QByteArray bytes = TekstMetTabs(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    qsizetype geschreven = 0;
    for (auto _ : state) {
        const TRtfDocument doc = LeesRtf(bytes);
        geschreven = RtfRegelsNaarBytes(SchrijfRtf(doc)).size();
    }
    state.counters["kB_in"] = static_cast<double>(bytes.size()) / 1024;
    state.counters["kB_uit"] = static_cast<double>(geschreven) / 1024;
}
BENCHMARK(RtfTabsLezenEnSchrijven)
    ->Args({2000, 1000})
    ->Args({5000, 2500})
    ->Args({20000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Drawn into a PDF, with the size of the RTF text and the number of pages.
void MeetNaarPdf(benchmark::State& state, const QByteArray& rtf)
{
    int paginas = 0;
    for (auto _ : state) paginas = NaarPdf(rtf);
    state.counters["kB_in"] = static_cast<double>(rtf.size()) / 1024;
    state.counters["paginas"] = paginas;
}

void RtfTabsNaarPdf(benchmark::State& state)
{
    ZorgVoorGrafischeOmgeving();
    MeetNaarPdf(state, TekstMetTabs(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}
BENCHMARK(RtfTabsNaarPdf)->Args({2000, 1000})->Args({20000, 10000})->Unit(benchmark::kMillisecond)->Iterations(1);

// Laid out as the editor shows it.
void RtfTabsInEditor(benchmark::State& state)
{
    ZorgVoorGrafischeOmgeving();
    const QByteArray bytes = TekstMetTabs(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(OpgemaaktAlsInDeEditor(bytes));
    state.counters["kB_in"] = static_cast<double>(bytes.size()) / 1024;
}
BENCHMARK(RtfTabsInEditor)->Args({2000, 1000})->Args({20000, 10000})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// One paragraph of many lines joined by \line, each with three tabs (about
// 44 kB at 1,000 lines); and one paragraph holding the given number of tabs
// under 20,000 tab stops.
void RtfRegelsMetTabsInEenAlineaNaarPdf(benchmark::State& state)
{
    ZorgVoorGrafischeOmgeving();
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\tx2000\\tqr\\tx6000\\tx7000 ";
    for (int i = 0; i < state.range(0); ++i) rtf += "Regel " + QByteArray::number(i) + "\\tab naam\\tab 1.234\\tab x\\line ";
    rtf += "\\par}";
    MeetNaarPdf(state, rtf);
}
BENCHMARK(RtfRegelsMetTabsInEenAlineaNaarPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void RtfVeelTabsInEenAlineaNaarPdf(benchmark::State& state)
{
    ZorgVoorGrafischeOmgeving();
    QByteArray rtf = TekstMetTabs(20000, 0);
    rtf.chop(1);
    for (int i = 0; i < state.range(0); ++i) rtf += "a\\tab ";
    rtf += "\\par}";
    MeetNaarPdf(state, rtf);
}
BENCHMARK(RtfVeelTabsInEenAlineaNaarPdf)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A letter of one paragraph of about 1 MB, some 300 pages.
void RtfLangeAlineaNaarPdf(benchmark::State& state)
{
    ZorgVoorGrafischeOmgeving();
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard ";
    for (int i = 0; rtf.size() < state.range(0) << 10; ++i) rtf += "Dit is zin " + QByteArray::number(i) + " van de lange alinea. ";
    rtf += "\\par}";
    MeetNaarPdf(state, rtf);
}
BENCHMARK(RtfLangeAlineaNaarPdf)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(1);
