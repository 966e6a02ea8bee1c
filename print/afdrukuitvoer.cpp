/*
 * Opens, measures, draws on and closes the one output a print job has at a time: preview picture,
 * printer, PDF, text file or RTF. OpenOutput chooses the device by UitvoerSoort; for canvas and
 * RTF jobs MeetPrinter then converts printer and font data into page measures, which ZetMaten
 * shares through AfdrukStaat(). Drawing goes through the painter and the running y position in
 * Apparaat(), so a canvas must be open first. SluitOutput ends the device and decides whether a
 * finished file replaces its target or is dropped.
 */
#include "print/afdrukuitvoer.h"

#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/tekstfuncties.h"
#include "foundation/veiligschrijven.h"
#include "print/afdrukregels.h"
#include "print/winrtf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTemporaryFile>

#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The devices of the open output; owned here, reset by every opening.
struct TUitvoerApparaat {
    // Declared before the painter, so that the painter is destroyed first: a QPainter has to end
    // before its paint device goes.
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    QImage beeld;
    std::unique_ptr<QTemporaryFile> tekstBestand;  // beside its target, see OpenUitvoerBestand
    QString pdfDoel;
    // Not empty means that a temporary PDF is waiting on disk; RondPdfAf tests this to see whether
    // it has work to do.
    QString pdfTijdelijk;
    // Set by VerwerpUitvoer and cleared by OpenOutput; SluitOutput then drops the file instead of
    // keeping it.
    bool verwerpen = false;
    // Top of the current line in device pixels. It keeps fractions, so that a fractional line
    // height adds up correctly over a page; HuidigeY cuts them off for drawing.
    double y = 0;
    bool letterVet = false;      // the font selected last is itself bold
    bool letterCursief = false;  // ... itself italic
    TMeetbron meetbron;
    TPaginaMaten maten;
    std::optional<QFontMetricsF> metriek;  // of the canvas font, kept while the font stays
    QFont metriekFont;
    // Not owned. OpenOutput clears it together with the metrics, because a new device may be given
    // the address of the old one and would then pass for it in CanvasMetriek.
    QPaintDevice* metriekApparaat = nullptr;
};

TUitvoerApparaat& Apparaat()
{
    static TUitvoerApparaat apparaat;
    return apparaat;
}

// Fonts and printers in Qt need a QGuiApplication; under a plain QCoreApplication the cast gives
// null and the callers throw or answer without asking Qt.
bool HeeftGrafischeOmgeving() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

bool IsCanvasSoort(TUitvoerSoort soort)
{
    return soort == TUitvoerSoort::Scherm || soort == TUitvoerSoort::Printer || soort == TUitvoerSoort::Pdf;
}

// The size is passed separately because the preview draws the same font at a zoomed size.
QFont MaakQFont(const TLettertype& letter, double grootte)
{
    QFont f(QtFamilie(letter.Naam));
    f.setPointSizeF(grootte);
    f.setBold(letter.Vet);
    f.setItalic(letter.Cursief);
    f.setUnderline(letter.Onderstreept);
    f.setStyleStrategy(QFont::PreferMatch);
    return f;
}

// The data of the printer the job will use.
TPrinterGegevens VraagPrinter()
{
    if (!HeeftGrafischeOmgeving()) throw ETavFout(QStringLiteral("Er is geen grafische omgeving om de printer te bevragen."));
    std::unique_ptr<QPrinter> eigen;
    QPrinter* printer = Apparaat().printer.get();
    if (!printer) {
        eigen = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const QString naam = AfdrukStaat().PrinterNaam;
        if (!naam.isEmpty()) eigen->setPrinterName(naam);
        // Measured in the orientation the job will print in, as a wide list
        // that the preview shows landscape.
        eigen->setPageOrientation(AfdrukStaat().PrinterLiggend ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer = eigen.get();
    }
    TPrinterGegevens p;
    p.ResolutieX = printer->logicalDpiX();
    p.ResolutieY = printer->logicalDpiY();
    // BerekenPaginaMaten divides by both resolutions, so a printer that reports 0 or nonsense has
    // to be stopped here. MeetPrinter catches the exception and goes on with default values.
    if (p.ResolutieY < 72 || p.ResolutieY > 10000) throw ETavFout(QStringLiteral("PrinterYResolutie: %1").arg(p.ResolutieY));
    if (p.ResolutieX < 72 || p.ResolutieX > 10000) throw ETavFout(QStringLiteral("PrinterXResolutie: %1").arg(p.ResolutieX));
    const QPageLayout layout = printer->pageLayout();
    // The printable area within the sheet: its top left corner gives the unprintable margins, its
    // size the usable width and height.
    const QRect vlak = layout.paintRectPixels(p.ResolutieX);
    p.MargeX = vlak.x();
    p.MargeY = vlak.y();
    if (p.MargeX < 0) throw ETavFout(QStringLiteral("PrinterXmarge: %1").arg(p.MargeX));
    if (p.MargeY < 0) throw ETavFout(QStringLiteral("PrinterYmarge: %1").arg(p.MargeY));
    p.Liggend = layout.orientation() == QPageLayout::Landscape;
    p.Breedte = vlak.width();
    p.Hoogte = vlak.height();
    return p;
}

// The metrics of the standard font on the screen and at the printer's resolution.
TLetterGegevens VraagLetters(const TPrinterGegevens& p)
{
    if (!HeeftGrafischeOmgeving()) throw ETavFout(QStringLiteral("Er is geen grafische omgeving om lettertypen te meten."));
    TLetterGegevens l;
    if (const QScreen* scherm = QGuiApplication::primaryScreen()) {
        l.SchermResolutieX = scherm->logicalDotsPerInchX();
        l.SchermResolutieY = scherm->logicalDotsPerInchY();
    }
    const TLettertype& standaard = AfdrukStaat().Letters[lsStandaard];
    // A picture of one pixel serves as measuring device: Qt turns points into pixels by the
    // resolution of the device. Resolution is set in dots per metre, so 96 dots per inch becomes
    // 96 / 0.0254, rounded to 3780.
    QImage scherm(1, 1, QImage::Format_RGB32);
    scherm.setDotsPerMeterX(qRound(l.SchermResolutieX / 0.0254));
    scherm.setDotsPerMeterY(qRound(l.SchermResolutieY / 0.0254));
    const QFontMetrics fm(MaakQFont(standaard, standaard.Grootte), &scherm);
    l.Interlinie = qMax(0, fm.leading());
    l.Regelhoogte = fm.height() + l.Interlinie;
    // The line height is a divisor in the lines-per-page sum of BerekenPaginaMaten.
    if (l.Regelhoogte <= 0) throw ETavFout(QStringLiteral("Regelhoogte van het lettertype is 0"));
    QImage printer(1, 1, QImage::Format_RGB32);
    printer.setDotsPerMeterX(qRound(p.ResolutieY / 0.0254));
    printer.setDotsPerMeterY(qRound(p.ResolutieY / 0.0254));
    const QFontMetricsF pm(MaakQFont(standaard, standaard.Grootte), &printer);
    // The distance from one digit to the next as it occurs inside a number. This is the column
    // width of the whole engine, so amounts fit their columns even in a proportional font.
    l.PrinterTekenwijdte = pm.horizontalAdvance(QStringLiteral("88")) - pm.horizontalAdvance(QStringLiteral("8"));
    return l;
}

TPaginaMaten VasteMaten()
{
    return TPaginaMaten{};  // its member defaults are the fixed measures
}

// Keeps the full set in Apparaat(), from which the zoomed measures are derived again later, and
// copies the shared part to the print state. Paginalengte is overwritten too, so anything
// calculated from it has to wait until the output has been measured.
void ZetMaten(const TPaginaMaten& m)
{
    TAfdrukStaat& s = AfdrukStaat();
    Apparaat().maten = m;
    s.PaginaWijdte = m.PaginaWijdte;
    s.PaginaHoogte = m.PaginaHoogte;
    s.PaginaMargeX = m.PaginaMargeX;
    s.PaginaMargeY = m.PaginaMargeY;
    s.Paginalengte = m.Paginalengte;
    s.TwipsTekenwijdte = m.TwipsTekenwijdte;
    s.TwipsRegelhoogte = m.TwipsRegelhoogte;
    s.TwipsMargeX = m.TwipsMargeX;
    s.TwipsMargeY = m.TwipsMargeY;
}

void ZetPen()
{
    QPainter* p = Apparaat().painter.get();
    if (!p) return;
    const TAfdrukStaat& s = AfdrukStaat();
    // The line thickness follows the line height: a height of 100 gives 100 / 16 = 6 pixels, or 10
    // with a bold standard font. Small previews keep at least 1 pixel.
    const int breedte = qMax(1, static_cast<int>(s.Regelhoogte) / (s.Letters[lsStandaard].Vet ? 10 : 16));
    // Flat caps make a rule stop exactly at its column edges; square caps would run into the
    // neighbouring column.
    p->setPen(QPen(Qt::black, breedte, Qt::SolidLine, Qt::FlatCap));
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

int PenBreedte()
{
    QPainter* p = Apparaat().painter.get();
    return p ? qMax(1, static_cast<int>(p->pen().widthF())) : 1;
}

// Derives column width, line height and leading for the current output from the stored page
// measures, then selects the standard font and the pen. The pen comes last because its thickness
// depends on the line height.
void BerekenGlobalePrintervariabelen()
{
    TAfdrukStaat& s = AfdrukStaat();
    const TPaginaMaten& m = Apparaat().maten;
    auto schermMaten = [&] {
        s.Tekenwijdte = s.EffectieveZoom / 100.0 * m.RefTekenwijdte;
        // Cut to whole pixels, so that successive preview lines have equal distances.
        s.Regelhoogte = std::trunc(m.RefRegelhoogte * s.EffectieveZoom / 100.0);
        s.Interlinie = std::trunc(m.RefInterlinie * s.EffectieveZoom / 100.0);
    };
    if (s.UitvoerSoort == TUitvoerSoort::Scherm) {
        schermMaten();
    } else {
        s.Tekenwijdte = m.PrinterTekenwijdte;
        s.Regelhoogte = m.PrinterRegelhoogte;
        s.Interlinie = m.PrinterInterlinie;
    }
    ZetLettertype(s.Letters[lsStandaard]);
    // ZetLettertype has just fixed EffectieveZoom from the font size really used, so the preview
    // measures are worked out again with that value; otherwise the columns would not match the
    // letters.
    if (s.UitvoerSoort == TUitvoerSoort::Scherm) schermMaten();
    ZetPen();
}

void BeginCanvas(QPaintDevice* apparaat)
{
    TUitvoerApparaat& a = Apparaat();
    a.painter = std::make_unique<QPainter>();
    if (!a.painter->begin(apparaat)) {
        // Other functions take a non-null painter as an open canvas, so one that failed to begin
        // must not stay behind.
        a.painter.reset();
        throw ETavFout(QStringLiteral("Het afdrukken kan niet beginnen."));
    }
    a.y = 0;
}

// Does nothing while no output is open: a font change before the job then only alters the
// settings, and OpenOutput measures with them later.
void BerekenOutputMaten()
{
    TAfdrukStaat& s = AfdrukStaat();
    if (!s.Outputopen) return;
    MeetPrinter();
    if (s.UitvoerSoort == TUitvoerSoort::Scherm) {
        const int w = static_cast<int>(s.PaginaWijdte * s.EffectieveZoom / 100.0);
        const int h = static_cast<int>(s.PaginaHoogte * s.EffectieveZoom / 100.0);
        const int mx = static_cast<int>(s.PaginaMargeX * s.EffectieveZoom / 100.0);
        const int my = static_cast<int>(s.PaginaMargeY * s.EffectieveZoom / 100.0);
        if (!s.VoorbeeldInLijst) {
            if (!s.Meldingen.paginaGrootte) throw ETavFout(QStringLiteral("SchermAf niet aanwezig!"));
            // The window gets the printable area plus the margin on both sides, while the picture
            // below covers the printable area alone.
            s.Meldingen.paginaGrootte(w + 2 * mx, h + 2 * my);
            // A new size (the first opening, a zoom) gives a fresh white
            // picture; a font change during the job keeps what is drawn.
            TUitvoerApparaat& a = Apparaat();
            const QSize grootte(qMax(1, w), qMax(1, h));
            // Three cases need a new picture: no painter yet, a painter on another device, or
            // another size. In all other cases the picture and its painter are kept.
            if (!a.painter || a.painter->device() != &a.beeld || a.beeld.size() != grootte) {
                const double y = a.painter ? a.y : 0;
                // The painter lets go of the old picture before the assignment below replaces it.
                a.painter.reset();
                a.beeld = QImage(grootte, QImage::Format_RGB32);
                // The picture takes the screen's resolution, so that point sizes give the same
                // pixels here as in the measurements.
                a.beeld.setDotsPerMeterX(qRound(a.maten.SchermResolutieX / 0.0254));
                a.beeld.setDotsPerMeterY(qRound(a.maten.SchermResolutieY / 0.0254));
                a.beeld.fill(Qt::white);
                BeginCanvas(&a.beeld);
                // BeginCanvas sets the position to 0; the line reached before the resize is put
                // back.
                a.y = y;
            }
        }
    }
    // RTF has no painter and no pixel measures; for it the work ends with what MeetPrinter has
    // stored.
    if (s.UitvoerSoort != TUitvoerSoort::Rtf) BerekenGlobalePrintervariabelen();
}

// True means the target may be used: the path is free or the user chose Yes. Any other answer
// counts as a refusal.
bool VraagOverschrijven(const QString& omschrijving, const QString& bestand)
{
    if (!PadBezet(bestand)) return true;
    return ToonMelding(QStringLiteral("Het ") + omschrijving + QStringLiteral(" is al aanwezig: ") + kCrLf +
                           GeefBestandsnaam(bestand) + kCrLf + QStringLiteral("Wilt u dit bestand overschrijven? "),
                       TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes;
}

// A file output (text or PDF) is written into a temporary file beside its
// target, which the finished file replaces by a rename when the job ends
// well: a failed job leaves the target as it was, and a symbolic link at the
// target is replaced by a file of its own instead of being written through.
// A read-only target is refused, before the question to overwrite it. Answers
// the open temporary file (removed when it is destroyed), or nullptr after
// the message or the user's No.
std::unique_ptr<QTemporaryFile> OpenUitvoerBestand(const QString& omschrijving, const QString& doel)
{
    if (doel.isEmpty()) {
        FoutMelding(QStringLiteral("Fout bij openen ") + omschrijving + kCrLf + QStringLiteral("Er is geen bestandsnaam opgegeven."));
        return nullptr;
    }
    if (IsAlleenLezenDoel(doel)) {
        FoutMelding(AlleenLezenMelding(doel));
        return nullptr;
    }
    if (!VraagOverschrijven(omschrijving, doel)) return nullptr;
    // The folder has to exist before a temporary file can be made beside the target.
    QDir().mkpath(QFileInfo(doel).absolutePath());
    QString fout;
    auto tijdelijk = TijdelijkBestandNaast(doel, fout);
    if (!tijdelijk) FoutMelding(QStringLiteral("Fout bij openen ") + omschrijving + kCrLf + doel + kCrLf + fout);
    return tijdelijk;
}

// Puts a finished output file in place of its target (a new file keeps the
// owner-only rights of the temporary file).
bool ZetUitvoerInPlaats(const QString& tijdelijk, const QString& doel)
{
    return ZetBestandInPlaats(tijdelijk, doel, TBestandsToegang::Prive);
}

// Plain text has no fonts or drawn lines, so the total rule is written with a visible '='; on a
// canvas PrintText draws a line for that character. The page length is set here because text
// output is not measured.
bool OpenTekstOutput()
{
    TAfdrukStaat& s = AfdrukStaat();
    s.EenvoudigAfdrukken = true;
    s.Linkermarge.clear();
    s.Paginalengte = 60;
    s.TotaalStreepTeken = '=';
    auto bestand = OpenUitvoerBestand(QStringLiteral("tekstbestand"), s.UitvoerBestand);
    if (!bestand) return false;
    Apparaat().tekstBestand = std::move(bestand);
    return true;
}

// Puts the finished text or RTF file in place of its target, or removes it.
void RondBestandAf(bool bewaren, const QString& omschrijving)
{
    TUitvoerApparaat& a = Apparaat();
    if (!a.tekstBestand) return;
    QTemporaryFile& f = *a.tekstBestand;
    if (bewaren) {
        // Closing writes out the buffered data, so the error check has to come after it: a full
        // disk may show up only at this moment.
        f.close();
        if (f.error() != QFileDevice::NoError)
            FoutMelding(QStringLiteral("Fout bij schrijven ") + omschrijving + kCrLf + AfdrukStaat().UitvoerBestand + kCrLf +
                        f.errorString());
        else if (!ZetUitvoerInPlaats(f.fileName(), AfdrukStaat().UitvoerBestand))
            FoutMelding(QStringLiteral("Fout bij schrijven ") + omschrijving + kCrLf + AfdrukStaat().UitvoerBestand + kCrLf +
                        QString::fromLocal8Bit(std::strerror(errno)));
        else
            f.setAutoRemove(false);  // it is the target now
    }
    // Destroying the object deletes the temporary file unless auto-remove was switched off above.
    // A dropped job, a write error and a failed replacement are thus all cleaned up here.
    a.tekstBestand.reset();
}

// RTF output: into the job's file (beside its target, as text files) or
// into the RTF writer's current editor document.
bool OpenRtfOutput()
{
    TAfdrukStaat& s = AfdrukStaat();
    TUitvoerApparaat& a = Apparaat();
    s.EenvoudigAfdrukken = false;
    s.TotaalStreepTeken = '~';
    if (WinRtf().NaarBestand()) {
        auto bestand = OpenUitvoerBestand(QStringLiteral("editor bestand"), s.UitvoerBestand);
        if (!bestand) return false;
        a.tekstBestand = std::move(bestand);
    }
    try {
        BerekenOutputMaten();
        // The pointer is null when the RTF goes to the editor document. The file stays owned by
        // Apparaat(), and after a failure OpenOutput destroys it and so removes it from disk.
        WinRtf().StartDocument(a.tekstBestand.get());
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij openen editor bestand") + kCrLf + s.UitvoerBestand + kCrLf + QString::fromUtf8(e.what()));
        return false;
    }
}

bool OpenSchermOutput()
{
    try {
        BerekenOutputMaten();
        return true;
    } catch (const std::exception& e) {
        // The failure may come after the painter was started, for instance while the measures were
        // derived; a closed output must not keep a canvas.
        Apparaat().painter.reset();
        FoutMelding(QStringLiteral("Fout in OpenSchermOutput") + kCrLf + QString::fromUtf8(e.what()));
        return false;
    }
}

// The chosen printer, looked up again; the user is warned when it is gone.
bool ResetPrinter()
{
    TAfdrukStaat& s = AfdrukStaat();
    try {
        const QStringList namen = QPrinterInfo::availablePrinterNames();
        const QString standaard = QPrinterInfo::defaultPrinterName();
        QString gebruikt = s.PrinterNaam;
        // Without a usable choice the system's default printer is taken, and without a default the
        // first one listed. If there are no printers at all the name stays empty and the next line
        // throws.
        if (gebruikt.isEmpty() || !namen.contains(gebruikt)) gebruikt = standaard.isEmpty() && !namen.isEmpty() ? namen.first() : standaard;
        if (gebruikt.isEmpty()) throw ETavFout(GeenPrinterTekst());
        // Nothing is asked when no printer was chosen, since using the default is then what was
        // wanted. Abort makes the whole opening fail before anything is printed.
        if (!s.PrinterNaam.isEmpty() && gebruikt != s.PrinterNaam) {
            const int antwoord = ToonMelding(QStringLiteral("De gekozen printer (") + s.PrinterNaam +
                                                 QStringLiteral(") is niet beschikbaar.") + kCrLf +
                                                 QStringLiteral("Afgedrukt wordt op ") + gebruikt,
                                             TMsgDlgType::mtWarning, mb::OK | mb::Abort, 0);
            if (antwoord == mr::Abort) return false;
        }
        // Needs the printer that MaakPrinter made, and has to happen before painting starts, as a
        // QPrinter cannot change its printer during a job.
        Apparaat().printer->setPrinterName(gebruikt);
        return true;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in ResetPrinter") + kCrLf + QString::fromUtf8(e.what()));
        return false;
    }
}

void MeldAfdrukBeeindigd()
{
    if (AfdrukStaat().Meldingen.afdrukBeeindigd) AfdrukStaat().Meldingen.afdrukBeeindigd();
}

// Opens the printer (or the PDF printer) that Apparaat().printer holds.
bool OpenPrinterOutput(bool opnieuwKiezen)
{
    TAfdrukStaat& s = AfdrukStaat();
    TUitvoerApparaat& a = Apparaat();
    try {
        if (opnieuwKiezen && !ResetPrinter()) return false;
        a.printer->setDocName(s.AfdrukTitel);
        QStringList lijst = BeschikbareLettertypen();
        QString naam = s.Letters[lsStandaard].Naam.left(40);
        // This may replace the font name or be cancelled by the user. It is done before the
        // painter begins, so a cancel leaves no started document to abort.
        if (!ControleerLettertype(lijst, naam)) return false;
        s.Letters[lsStandaard].Naam = naam;
        BeginCanvas(a.printer.get());
        if (s.Meldingen.afdrukBegonnen) s.Meldingen.afdrukBegonnen();
        // Measured after the painter has begun: VraagPrinter then reads the job's own printer, and
        // ZetLettertype can set the font on the painter.
        BerekenOutputMaten();
        return true;
    } catch (const std::exception& e) {
        // Abort discards the document already started; without an active painter there is none.
        if (a.painter && a.painter->isActive()) a.printer->abort();
        a.painter.reset();
        // Also sent when the failure came before afdrukBegonnen, so a receiver has to cope with an
        // end without a beginning.
        MeldAfdrukBeeindigd();
        FoutMelding(QStringLiteral("Fout in OpenPrinterOutput: ") + QString::fromUtf8(e.what()));
        return false;
    }
}

void MaakPrinter(bool pdf)
{
    TUitvoerApparaat& a = Apparaat();
    a.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The printer and the PDF printer both take the remembered orientation.
    const QPageLayout::Orientation orientatie =
        AfdrukStaat().PrinterLiggend ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!pdf) a.printer->setPageOrientation(orientatie);
    if (pdf) {
        a.printer->setOutputFormat(QPrinter::PdfFormat);
        a.printer->setResolution(600);
        // 100 dots at 600 dots per inch, in millimetres: 100 / 600 * 25.4 is about 4.23 mm on each
        // side. The PDF gets its orientation through this page layout instead of a separate call.
        const QMarginsF marges(100 / 600.0 * 25.4, 100 / 600.0 * 25.4, 100 / 600.0 * 25.4, 100 / 600.0 * 25.4);
        a.printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientatie, marges, QPageLayout::Millimeter));
    }
}

bool OpenPdfOutput()
{
    TAfdrukStaat& s = AfdrukStaat();
    TUitvoerApparaat& a = Apparaat();
    const QString doel = s.UitvoerBestand;
    // The printer writes the PDF into the temporary file by its name.
    const auto tijdelijk = OpenUitvoerBestand(QStringLiteral("Pdf-bestand"), doel);
    if (!tijdelijk) return false;
    // The QTemporaryFile object is destroyed when this function returns, but the printer still has
    // to write to the path. From here on the file is removed by hand, in the failure branch below
    // or in RondPdfAf.
    tijdelijk->setAutoRemove(false);
    a.pdfDoel = doel;
    a.pdfTijdelijk = tijdelijk->fileName();
    // Only the name was needed; the printer opens the file itself.
    tijdelijk->close();
    MaakPrinter(true);
    a.printer->setOutputFileName(a.pdfTijdelijk);
    s.PdfWriter.Actief = true;
    // False, because a PDF has no physical printer to look up again.
    if (OpenPrinterOutput(false)) return true;
    QFile::remove(a.pdfTijdelijk);
    a.pdfTijdelijk.clear();
    s.PdfWriter.Actief = false;
    return false;
}

// Puts the finished PDF in place of its target, or removes it.
void RondPdfAf(bool bewaren)
{
    TUitvoerApparaat& a = Apparaat();
    if (a.pdfTijdelijk.isEmpty()) return;
    if (bewaren && !ZetUitvoerInPlaats(a.pdfTijdelijk, a.pdfDoel))
        FoutMelding(QStringLiteral("Kon bestaand bestand niet vervangen:") + kCrLf +
                    QString::fromLocal8Bit(std::strerror(errno)) + kCrLf + a.pdfDoel);
    // After a successful rename there is nothing left under this name and the call has no effect;
    // after a failure or a dropped job it clears up the temporary file.
    QFile::remove(a.pdfTijdelijk);
    // The empty name makes a second call return at once.
    a.pdfTijdelijk.clear();
    AfdrukStaat().PdfWriter.Actief = false;
}

// The drawable text of a print line piece: the layout codes are filtered out as bytes first, then
// the rest is converted from Windows-1252 to Unicode.
QString Zonder(const QByteArray& tekst)
{
    QByteArray zichtbaar;
    zichtbaar.reserve(tekst.size());
    for (char c : tekst)
        if (IsZichtbaar(c)) zichtbaar += c;
    return ib::VanCp1252(zichtbaar);
}

}  // namespace

// Replaces the sources that MeetPrinter asks for printer and font data. An empty function in it
// means that the built-in query is used for that part.
void RegistreerMeetbron(TMeetbron bron) { Apparaat().meetbron = std::move(bron); }

// Converts printer dots into three units: twips (1440 per inch) for RTF, screen pixels for the
// preview at 100 percent, and printer dots for the canvas. A margin of 100 dots at 600 per inch
// becomes 100 * 1440 / 600 = 240 twips, or 16 pixels on a screen of 96 per inch. Both resolutions
// and the line height must not be 0.
TPaginaMaten BerekenPaginaMaten(const TPrinterGegevens& p, const TLetterGegevens& l)
{
    TPaginaMaten m;
    m.TwipsMargeX = p.MargeX * 1440 / p.ResolutieX;
    m.TwipsMargeY = p.MargeY * 1440 / p.ResolutieY;
    m.TwipsTekenwijdte = static_cast<int>(std::lround(l.PrinterTekenwijdte * 1440.0 / p.ResolutieX));
    m.TwipsRegelhoogte = static_cast<int>(l.Regelhoogte * 1440.0 / l.SchermResolutieY);
    m.PaginaWijdte = p.Breedte * l.SchermResolutieX / p.ResolutieX;
    m.PaginaHoogte = p.Hoogte * l.SchermResolutieY / p.ResolutieY;
    m.PaginaMargeX = p.MargeX * l.SchermResolutieX / p.ResolutieX;
    m.PaginaMargeY = p.MargeY * l.SchermResolutieY / p.ResolutieY;
    m.SchermResolutieX = l.SchermResolutieX;
    m.SchermResolutieY = l.SchermResolutieY;
    m.RefRegelhoogte = l.Regelhoogte;
    m.RefInterlinie = l.Interlinie;
    // Whole lines only: a page of 1090 pixels with lines of 16 holds 68.
    m.Paginalengte = static_cast<int>(m.PaginaHoogte) / l.Regelhoogte;
    m.PrinterTekenwijdte = l.PrinterTekenwijdte;
    // The printer's digit width in screen pixels, so that preview columns break where the paper
    // does: 46 dots at 600 per inch give 96 * 46 / 600 = 7.36 pixels.
    m.RefTekenwijdte = l.SchermResolutieX * l.PrinterTekenwijdte / p.ResolutieX;
    // The reverse direction: a screen line of 16 pixels at 96 per inch becomes 16 * 600 / 96 = 100
    // printer dots.
    m.PrinterRegelhoogte = static_cast<int>(l.Regelhoogte * p.ResolutieY / l.SchermResolutieY);
    m.PrinterInterlinie = static_cast<int>(l.Interlinie * p.ResolutieY / l.SchermResolutieY);
    return m;
}

// Collects printer and font data, calculates the page measures and stores them. Failures do not
// reach the caller: each of the two queries has its own fallback, so there are measures afterwards
// in any case.
TPaginaMaten MeetPrinter()
{
    TAfdrukStaat& s = AfdrukStaat();
    const TMeetbron& bron = Apparaat().meetbron;
    auto vraagPrinter = bron.printer ? bron.printer : std::function<TPrinterGegevens()>(&VraagPrinter);
    auto vraagLetters = bron.letters ? bron.letters : std::function<TLetterGegevens(const TPrinterGegevens&)>(&VraagLetters);
    TPrinterGegevens p;
    // Without Wysiwyg the printer is not asked at all and p keeps its default values.
    if (s.Wysiwyg) {
        try {
            p = vraagPrinter();
        } catch (const std::exception& e) {
            // Switched off so that the next measurement does not query the printer and show the
            // message again; measuring happens at every font change and zoom.
            s.Wysiwyg = false;
            p = TPrinterGegevens{};
            FoutMelding(QStringLiteral("Fout bij ophalen gegevens printer:") + kCrLf + QString::fromUtf8(e.what()) + kCrLf +
                        kCrLf + QStringLiteral("Ga naar in menu Bestand naar Afdrukinstellingen, ") + kCrLf +
                        QStringLiteral("en verwijder het vinkje bij ") + kCrLf +
                        QStringLiteral("\"De papierafmetingen van de printer gebruiken\""));
        }
    }
    // A landscape printer may still report its portrait size. With 4800 wide and 6800 high the two
    // are exchanged, so that the width is the longer side.
    if (p.Liggend && p.Breedte < p.Hoogte) std::swap(p.Breedte, p.Hoogte);
    TPaginaMaten m;
    try {
        m = BerekenPaginaMaten(p, vraagLetters(p));
    } catch (const std::exception& e) {
        m = VasteMaten();
        // The message appears once; later failures silently use the fixed measures until the print
        // state is reset.
        if (!s.MeetFoutGemeld) {
            s.MeetFoutGemeld = true;
            ToonMelding(QStringLiteral("Kon de printer niet om informatie vragen. De op het scherm of in de ") + kCrLf +
                            QStringLiteral("editor getoonde tekst zal hierdoor afwijken van de afdruk op papier. ") +
                            kCrLf + QStringLiteral("Foutmelding: ") + QString::fromUtf8(e.what()),
                        TMsgDlgType::mtWarning, mb::OK, 0);
        }
    }
    ZetMaten(m);
    return m;
}

// Refers to the live measures: a later MeetPrinter changes what the caller sees.
const TPaginaMaten& HuidigePaginaMaten() { return Apparaat().maten; }

bool OpenOutput()
{
    TAfdrukStaat& s = AfdrukStaat();
    TUitvoerApparaat& a = Apparaat();
    s.AfdrukAfgebroken = false;
    // Has to be true before the device is opened, because BerekenOutputMaten does nothing while
    // the output is closed. It is taken back below if opening fails.
    s.Outputopen = true;
    // The painter goes before the printer it may be drawing on.
    a.painter.reset();
    a.printer.reset();
    a.tekstBestand.reset();
    a.metriek.reset();
    a.metriekApparaat = nullptr;
    a.verwerpen = false;
    a.y = 0;
    if (IsCanvasSoort(s.UitvoerSoort) && s.EenvoudigAfdrukken) {
        ControleerVasteLetter();
        // All six fonts become the same fixed-width one, so that columns line up by character
        // count. This precedes the opening, because measuring uses the standard font.
        for (TLettertype& l : s.Letters) l = TLettertype{s.VasteLetter, 10, false, false, false};
    }
    bool open = false;
    int reserve = 3;
    switch (s.UitvoerSoort) {
    case TUitvoerSoort::Scherm: open = OpenSchermOutput(); break;
    case TUitvoerSoort::Printer:
        MaakPrinter(false);
        open = OpenPrinterOutput(true);
        break;
    case TUitvoerSoort::Tekst:
    case TUitvoerSoort::TekstOpmaak: open = OpenTekstOutput(); break;
    case TUitvoerSoort::Rtf:
        reserve = 8;
        open = OpenRtfOutput();
        break;
    case TUitvoerSoort::Pdf: open = OpenPdfOutput(); break;
    }
    // Comes after the opening, which sets Paginalengte. A text page of 60 lines with a bottom
    // reserve of 4 gives 60 - max(4, 3) = 56 usable lines. The lower bound leaves room for at
    // least one line under the page header.
    s.MaxopPaginaWaarde = qMax(s.Paginalengte - qMax(s.Onderreserve, reserve), s.KopAantal + 1);
    // The devices are released here for every kind of output; destroying the text file object also
    // deletes its temporary file.
    if (!open) {
        s.Outputopen = false;
        a.painter.reset();
        a.printer.reset();
        a.tekstBestand.reset();
    }
    return open;
}

void SluitOutput()
{
    TAfdrukStaat& s = AfdrukStaat();
    TUitvoerApparaat& a = Apparaat();
    s.Outputopen = false;
    // A file is kept only if the job was neither rejected nor aborted. Printer jobs do not look at
    // this value.
    const bool bewaren = !a.verwerpen && !s.AfdrukAfgebroken;
    switch (s.UitvoerSoort) {
    case TUitvoerSoort::Printer:
    case TUitvoerSoort::Pdf:
        // Ending the painter hands the document over, and false means it was not accepted. After
        // BreekAfdrukAf the painter is no longer active, so an abort gives no message here.
        if (a.painter && a.painter->isActive() && !a.painter->end())
            FoutMelding(QStringLiteral("Fout bij het beëindigen van het afdrukken:") + kCrLf +
                        QStringLiteral("De printer heeft het document niet aangenomen.") + kCrLf +
                        QStringLiteral("Het document is mogelijk niet (helemaal) afgedrukt."));
        a.painter.reset();
        // The printer is destroyed before RondPdfAf moves the file, so that it no longer holds the
        // PDF open.
        a.printer.reset();
        if (s.UitvoerSoort == TUitvoerSoort::Pdf) RondPdfAf(bewaren);
        MeldAfdrukBeeindigd();
        break;
    case TUitvoerSoort::Tekst:
    case TUitvoerSoort::TekstOpmaak:
        RondBestandAf(bewaren, QStringLiteral("tekstbestand"));
        break;
    case TUitvoerSoort::Scherm:
        if (a.painter) a.painter->end();
        // The painter goes but the picture stays, so VoorbeeldBeeld can still show it after the
        // job.
        a.painter.reset();
        break;
    case TUitvoerSoort::Rtf:
        // Returns at once for an editor document, which has no file.
        RondBestandAf(bewaren, QStringLiteral("editor bestand"));
        break;
    }
}

int MaxopPagina()
{
    const TAfdrukStaat& s = AfdrukStaat();
    if (!s.Outputopen) throw ETavFout(QStringLiteral("MaxopPagina aangeroepen terwijl Outputopen false is"));
    return s.MaxopPaginaWaarde;
}

// Stops the job but does not close it: SluitOutput still has to follow, and drops a text, RTF or
// PDF file because of the flag set here.
void BreekAfdrukAf()
{
    TUitvoerApparaat& a = Apparaat();
    AfdrukStaat().AfdrukAfgebroken = true;
    if (a.printer && a.painter && a.painter->isActive()) {
        // Abort comes before end, since ending normally would hand the pages over to be printed.
        a.printer->abort();
        a.painter->end();
    }
}

// Takes effect in SluitOutput; until then the job simply runs on. Pages sent to a printer are not
// affected.
void VerwerpUitvoer() { Apparaat().verwerpen = true; }

// For printer and PDF alike. Other outputs have no printer object, so the call passes without
// effect.
void NieuwePrinterPagina()
{
    TUitvoerApparaat& a = Apparaat();
    if (!a.printer || !a.painter || !a.painter->isActive()) return;
    if (!a.printer->newPage()) throw EPrinter(QStringLiteral("De printer kan geen nieuwe pagina beginnen."));
    a.y = 0;
}

void KleinLettertypeAan()
{
    TAfdrukStaat& s = AfdrukStaat();
    // Simple and text output have one fixed letter size. The last condition keeps a second call
    // from making the font smaller again.
    if (s.EenvoudigAfdrukken || s.UitvoerSoort == TUitvoerSoort::Tekst || s.UitvoerSoort == TUitvoerSoort::TekstOpmaak ||
        s.KleinLettertype)
        return;
    s.Letters[lsStandaard].Grootte -= 2;
    s.KleinLettertype = true;
    // A smaller font changes the line height, so everything is measured again if the output is
    // open. MaxopPaginaWaarde is not recalculated here; OpenOutput does that.
    BerekenOutputMaten();
    if (s.UitvoerSoort == TUitvoerSoort::Rtf) WinRtf().KleinLettertypeAan(s.Outputopen);
}

void KleinLettertypeUit()
{
    TAfdrukStaat& s = AfdrukStaat();
    // The flag pairs this with KleinLettertypeAan: without it an extra call would add 2 points to
    // a font that was never reduced.
    if (!s.KleinLettertype) return;
    s.Letters[lsStandaard].Grootte += 2;
    s.KleinLettertype = false;
    BerekenOutputMaten();
    if (s.UitvoerSoort == TUitvoerSoort::Rtf) WinRtf().KleinLettertypeUit(s.Outputopen);
}

// Selects a font for the canvas and, for the preview, settles the zoom as well. Without a painter
// only the zoom and the bold and italic flags are updated.
void ZetLettertype(const TLettertype& letter)
{
    TAfdrukStaat& s = AfdrukStaat();
    TUitvoerApparaat& a = Apparaat();
    double grootte = letter.Grootte;
    if (s.UitvoerSoort == TUitvoerSoort::Scherm && letter.Grootte > 0) {
        // The small addition keeps a product that falls just below a whole number by rounding from
        // losing a full point when cut off.
        const int geschaald = static_cast<int>(letter.Grootte * s.Zoomfactor / 100.0 + 0.0001);
        const int begrensd = qBound(5, geschaald, 16);
        // The zoom that belongs to the size really drawn. A 10 point font at 75 percent becomes 7
        // points, so the effective zoom is 70. At 200 percent it would be 20, is limited to 16,
        // and both zoom values become 160.
        s.EffectieveZoom = static_cast<double>(begrensd) / letter.Grootte * 100.0;
        if (begrensd != geschaald) s.Zoomfactor = std::trunc(s.EffectieveZoom);
        grootte = begrensd;
    }
    a.letterVet = letter.Vet;
    a.letterCursief = letter.Cursief;
    // At least 1 point, because Qt refuses a size of 0 or less.
    if (a.painter) a.painter->setFont(MaakQFont(letter, qMax(1.0, grootte)));
}

// Columns count from 1. Rounding the product instead of adding up a rounded width prevents drift
// over a long line. With a width of 7.36, column 1 runs from 1 to 7 and column 2 starts at 8,
// right after KolomEindeX(1).
int KolomBeginX(int kolom) { return static_cast<int>(std::nearbyint((kolom - 1) * AfdrukStaat().Tekenwijdte)) + 1; }

int KolomEindeX(int kolom) { return static_cast<int>(std::nearbyint(kolom * AfdrukStaat().Tekenwijdte)); }

int HuidigeY() { return static_cast<int>(Apparaat().y); }

void VolgendeRegel() { Apparaat().y += AfdrukStaat().Regelhoogte; }

// A spacer is a third of a line in whole pixels: a line height of 16 gives 5, so three spacers
// make 15 and not a full line.
void TussenregelVerder() { Apparaat().y += static_cast<int>(AfdrukStaat().Regelhoogte) / 3; }

void WisCanvas()
{
    TUitvoerApparaat& a = Apparaat();
    // Only the preview picture can be wiped; on other outputs just the position returns to the
    // top.
    if (a.painter && a.painter->device() == &a.beeld) a.beeld.fill(Qt::white);
    a.y = 0;
}

// Null for text and RTF output and while no canvas is open, so callers have to test it.
QPainter* OutputCanvas() { return Apparaat().painter.get(); }

const QFontMetricsF& CanvasMetriek()
{
    TUitvoerApparaat& a = Apparaat();
    if (!a.painter) throw ETavFout(QStringLiteral("PrintText: not Assigned(OutputCanvas)"));
    // Metrics are needed for every piece of text, so they are kept until the font or the device
    // changes. The returned reference is good until then; do not hold it across a font code.
    if (!a.metriek || a.metriekApparaat != a.painter->device() || !(a.metriekFont == a.painter->font())) {
        a.metriekFont = a.painter->font();
        a.metriekApparaat = a.painter->device();
        a.metriek.emplace(a.metriekFont, a.metriekApparaat);
    }
    return *a.metriek;
}

const QImage& VoorbeeldBeeld() { return Apparaat().beeld; }

// Derives the measures again from the stored page data, without asking the printer.
void HerberekenPrintervariabelen() { BerekenGlobalePrintervariabelen(); }

void SchrijfTekstBestandRegel(const QByteArray& regel)
{
    QFile* f = Apparaat().tekstBestand.get();
    if (!f) throw ETavFout(QStringLiteral("Er is geen tekstbestand geopend."));
    // A short count or -1 means a failed write. Writing is buffered, so some failures appear only
    // in RondBestandAf. The bytes go out unchanged, layout codes included.
    if (f->write(regel + "\r\n") != regel.size() + 2) throw ETavFout(f->errorString());
}

void VulArcering(int x1, int y1, int x2, int y2)
{
    const int grijs = AfdrukStaat().ArceerGrijs;
    QPainter* p = OutputCanvas();
    // Grey 255 is white, so there is nothing to fill.
    if (!p || grijs == 255) return;
    // A QRect built from two points includes both corners, so the shading also covers column x2
    // and row y2.
    p->fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), QColor(grijs, grijs, grijs));
}

// Draws one field between two columns, aligned by the code in uitlijning. The running position is
// not moved; the caller does that with VolgendeRegel.
void PrintText(const QByteArray& tekst, int rij, int eersteKolom, bool gearceerd, char uitlijning, int laatsteKolom)
{
    QPainter* p = OutputCanvas();
    if (!p) throw ETavFout(QStringLiteral("PrintText: not Assigned(OutputCanvas)"));
    const TAfdrukStaat& s = AfdrukStaat();
    const int x1 = KolomBeginX(eersteKolom);
    const int x2 = KolomEindeX(laatsteKolom);
    // A positive row is an absolute place on the page, with row 1 one line height below the top;
    // otherwise the current line is used.
    const int y = rij > 0 ? static_cast<int>(rij * s.Regelhoogte) : HuidigeY();
    const QFontMetricsF& fm = CanvasMetriek();
    const QString t = Zonder(tekst);
    // Qt places text by its baseline, while y is the top of the line, hence the ascent.
    auto teken = [&](double x, const QString& s2) { p->drawText(QPointF(x, y + fm.ascent()), s2); };
    switch (uitlijning) {
    case ac::Vul: {
        if (t.isEmpty()) return;
        const int pen = PenBreedte();
        const QPen oud = p->pen();
        // Draws a rule from column edge to column edge in the given thickness and puts the old pen
        // back, so later drawing keeps its normal width.
        auto lijn = [&](int hoogte, int breedte) {
            QPen pen2 = oud;
            pen2.setWidth(breedte);
            p->setPen(pen2);
            p->drawLine(x1, hoogte, x2, hoogte);
            p->setPen(oud);
        };
        char eerste = ' ';
        for (char c : tekst)
            if (IsZichtbaar(c)) {
                eerste = c;
                break;
            }
        const int midden = y + static_cast<int>(s.Regelhoogte) / 2;
        // The order of these tests matters: '-' and '=' are recognised before the total character,
        // so if that is set to '=' the result is one thick line through the middle.
        if (eerste == '-') {
            lijn(midden, pen);
        } else if (eerste == '=') {
            lijn(midden, 2 * pen);
        } else if (eerste == s.TotaalStreepTeken) {
            // Style 1 is a double rule at the top of the line: with a pen of 6 the second lies 12
            // lower, which leaves a gap of 6. Style 2 is a single rule of double thickness, and
            // any other value draws nothing.
            if (s.OnderGetalLijn == 1) {
                lijn(y, pen);
                lijn(y + 2 * pen, pen);
            } else if (s.OnderGetalLijn == 2) {
                lijn(y, 2 * pen);
            }
        } else {
            const QString een(t.at(0));
            const double w = fm.horizontalAdvance(een);
            // As many characters as fit: columns 43 to 53 at 7.36 per column run from 310 to 390,
            // and 81 / 7.36 gives 11. At least one is drawn, also when the font reports no width.
            const int aantal = w > 0 ? qMax(1, static_cast<int>((x2 - x1 + 1) / w)) : 1;
            teken(x1, een.repeated(aantal));
        }
        return;
    }
    case ac::Rechts: {
        // The padding blanks of the field are dropped, because the column edge decides the place;
        // in a proportional font they would shift the text. Text wider than its field runs out on
        // the left.
        const QString r = t.trimmed();
        teken(x2 - fm.horizontalAdvance(r), r);
        return;
    }
    case ac::Midden: {
        const QString m = t.trimmed();
        // For a text wider than the field the difference is negative, so it sticks out on both
        // sides.
        teken(x1 + std::trunc((x2 - x1 - fm.horizontalAdvance(m)) / 2), m);
        return;
    }
    default: {
        // Only blanks at the end are removed; those in front are indentation and stay.
        QString l = t;
        while (l.endsWith(QLatin1Char(' '))) l.chop(1);
        teken(x1, l);
        return;
    }
    }
}

void ZetOpmaakCode(char code)
{
    TAfdrukStaat& s = AfdrukStaat();
    if (s.UitvoerSoort == TUitvoerSoort::Rtf) return;
    TUitvoerApparaat& a = Apparaat();
    auto kies = [&](TLetterSoort soort) { ZetLettertype(s.Letters[soort]); };
    // Changes one property of the font in use, so switches can be combined. A font code replaces
    // the whole font and thereby ends earlier switches.
    auto pasAan = [&](auto wijzig) {
        if (!a.painter) return;
        QFont f = a.painter->font();
        wijzig(f);
        a.painter->setFont(f);
    };
    switch (code) {
    case ac::TitelFont: kies(lsTitel); break;
    case ac::Kop2Font: kies(lsKop2); break;
    case ac::NormaalFont: kies(lsStandaard); break;
    case ac::Kop1Font: kies(lsKop1); break;
    case ac::SubKopFont: kies(lsSubKop); break;
    case ac::PaginaKopFont: kies(lsPaginaKop); break;
    case ac::CursiefAan: pasAan([](QFont& f) { f.setItalic(true); }); break;
    case ac::OnderstreeptAan: pasAan([](QFont& f) { f.setUnderline(true); }); break;
    case ac::VetAan: pasAan([](QFont& f) { f.setBold(true); }); break;
    case ac::OnderstreeptUit: pasAan([](QFont& f) { f.setUnderline(false); }); break;
    case ac::CursiefUit:
        // In a font that is italic by itself, such as the page header font, the code ends an extra
        // switch and must leave the font italic. Bold below works the same way.
        if (!a.letterCursief) pasAan([](QFont& f) { f.setItalic(false); });
        break;
    case ac::VetUit:
        if (!a.letterVet) pasAan([](QFont& f) { f.setBold(false); });
        break;
    default: break;
    }
}

QString QtFamilie(const QString& naam)
{
    static const QList<QPair<QString, QString>> vervangers{
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
    };
    // The font database needs a graphical application. This answer is not stored, so the name is
    // looked up properly once there is one.
    if (!HeeftGrafischeOmgeving()) return naam;
    // Font selection runs for every font code of every line: the answers are kept.
    static QHash<QString, QString> gevonden;
    if (const auto it = gevonden.constFind(naam); it != gevonden.constEnd()) return *it;
    const QStringList families = QFontDatabase::families();
    QString familie = naam;
    // An installed font goes before its replacement. The Liberation families have the same
    // character widths as the fonts they stand in for, so the layout does not shift. Without
    // either, the name is left for Qt to match.
    if (!families.contains(naam, Qt::CaseInsensitive))
        for (const auto& [oud, nieuw] : vervangers)
            if (naam.compare(oud, Qt::CaseInsensitive) == 0 && families.contains(nieuw, Qt::CaseInsensitive)) familie = nieuw;
    gevonden.insert(naam, familie);
    return familie;
}

QStringList BeschikbareLettertypen()
{
    if (!HeeftGrafischeOmgeving()) return {};
    QStringList lijst = QFontDatabase::families();
    // The familiar names are listed too when a replacement is present, so that
    // ControleerLettertype does not report them as missing.
    for (const QString& oud : {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman")})
        if (!lijst.contains(oud, Qt::CaseInsensitive) && QtFamilie(oud) != oud) lijst << oud;
    return lijst;
}

// Both arguments can change: an empty list is filled and a missing font name is replaced. False is
// returned only if the user cancels, and the opening of the output then stops.
bool ControleerLettertype(QStringList& lijst, QString& naam)
{
    static const QStringList kVervangers{QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                         QStringLiteral("Tahoma"), QStringLiteral("Verdana"),
                                         QStringLiteral("Courier New")};
    const QString kLaatste = QStringLiteral("Microsoft Sans Serif");
    const QString gevraagd = naam;
    QString tekst;
    bool gewijzigd = false;
    if (lijst.isEmpty()) {
        tekst = QStringLiteral("Geen enkel lettertype gevonden. ") + kCrLf + QStringLiteral("Is er een printer aangesloten?");
        lijst << kVervangers << kLaatste;
        gewijzigd = true;
    }
    if (!lijst.contains(naam, Qt::CaseInsensitive)) {
        if (tekst.isEmpty()) tekst = QStringLiteral("Het gekozen lettertype ") + gevraagd + QStringLiteral(" is niet beschikbaar. ");
        // The first listed replacement that is available wins; this name remains if none of them
        // is.
        naam = kLaatste;
        for (const QString& v : kVervangers)
            if (lijst.contains(v, Qt::CaseInsensitive)) {
                naam = v;
                break;
            }
        gewijzigd = true;
    }
    const QString hetFont = AfdrukStaat().HetFont;
    if (!lijst.contains(hetFont, Qt::CaseInsensitive) && !lijst.isEmpty()) naam = lijst.first();
    if (gewijzigd &&
        ToonMelding(tekst + kCrLf + QStringLiteral("Als lettertype wordt gebruikt ") + naam, TMsgDlgType::mtWarning,
                    mb::OK | mb::Cancel, 0) == mr::Cancel)
        return false;
    return true;
}

void ControleerVasteLetter()
{
    TAfdrukStaat& s = AfdrukStaat();
    const QStringList lijst = BeschikbareLettertypen();
    if (lijst.contains(QStringLiteral("Courier New"), Qt::CaseInsensitive)) {
        s.VasteLetter = QStringLiteral("Courier New");
        s.Linkermarge = QByteArray(9, ' ');
        // Returning here leaves Bovenregels and Onderreserve as they were; the other two cases
        // change them below.
        return;
    }
    if (lijst.contains(QStringLiteral("Courier"), Qt::CaseInsensitive)) {
        s.VasteLetter = QStringLiteral("Courier");
        s.Linkermarge = QByteArray(2, ' ');
    } else {
        s.VasteLetter.clear();
        s.Linkermarge.clear();
    }
    s.Bovenregels = 2;
    // OpenOutput still keeps its own minimum reserve, so 3 lines stay free on a canvas.
    s.Onderreserve = 0;
    if (!s.VasteLetterFoutGemeld) {
        s.VasteLetterFoutGemeld = true;
        ToonMelding(QStringLiteral("Het lettertype \"Courier New\" is niet meer op uw PC aanwezig.") + kCrLf +
                        QStringLiteral("Voor een optimale afdruk dient u dit lettertype opnieuw te") + kCrLf +
                        QStringLiteral("installeren vanaf de Windows-CD"),
                    TMsgDlgType::mtWarning, mb::OK, 0);
    }
}

// A PDF needs fonts and a painter but no installed printer, so this can be true where
// PrinterAanwezig is false.
bool KanPdfPrinten() { return HeeftGrafischeOmgeving(); }

bool PrinterAanwezig() { return HeeftGrafischeOmgeving() && !QPrinterInfo::availablePrinterNames().isEmpty(); }

QString GeenPrinterTekst()
{
    return QStringLiteral("Er is geen printer geïnstalleerd.") + kCrLf +
           QStringLiteral("Via Bestand, Afdrukken kunt u de onderdelen als .pdf- of .rtf-bestand maken.");
}

// Clears the page list alone; the lines in VoorbeeldRegels, to which the pages refer by index,
// stay.
void WisPaginaEigenschappen() { AfdrukStaat().VoorbeeldPaginas.clear(); }
