/*
 * Runs a print job from opening to closing and turns each finished line into the form its output
 * needs. DrukAf opens with StartAfdruk, calls the content routine and closes with EindeAfdruk,
 * also after an error. In between, lines arrive at SchrijfNaarOutput, which drops those that need
 * no rendering, and StuurNaarOutput chooses the writer by UitvoerSoort. The functions share
 * AfdrukStaat(), where AfdrukBezig marks the running job.
 */
#include "print/afdrukjob.h"

#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "print/afdrukuitvoer.h"
#include "print/winrtf.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

namespace {

// A line of exactly these two bytes carries no text; DrukOpgemaakteRegel answers it with
// TussenregelVerder instead of a full line step.
const QByteArray kTussenregel("\x0E\x0F", 2);

// Starts the preview with one empty line and one page, so that neither list is empty; StartAfdruk
// takes an empty list as a sign to start again.
void NieuweVoorbeeldLijsten()
{
    TAfdrukStaat& s = AfdrukStaat();
    s.VoorbeeldRegels.clear();
    WisPaginaEigenschappen();
    s.VoorbeeldRegels.append(QByteArray());
    s.VoorbeeldPaginas.append(TVoorbeeldPagina{});
}

// Only spaces on the right go: "  12  " becomes "  12", and a line of spaces becomes empty.
QByteArray TrimRechtsBytes(QByteArray regel)
{
    while (regel.endsWith(' ')) regel.chop(1);
    return regel;
}

// Ends the job; a failed job discards its file output.
void EindeAfdrukNa(bool mislukt)
{
    // Marked before EindeAfdruk, which closes the output. An error in closing a failed job is
    // swallowed, so that the caller gets the first error and not its consequence.
    if (mislukt) VerwerpUitvoer();
    try {
        EindeAfdruk();
    } catch (...) {
        if (!mislukt) throw;
    }
}

}  // namespace

TBewaardeRegellengte::TBewaardeRegellengte() : m_regellengte(AfdrukStaat().Regellengte) {}

TBewaardeRegellengte::~TBewaardeRegellengte() { AfdrukStaat().Regellengte = m_regellengte; }

// The content runs only after a successful start, so each start is matched by one end.
bool DrukAf(const TInhoudRoutine& inhoud)
{
    if (!StartAfdruk()) return false;
    try {
        inhoud();
    } catch (const EPrinter& e) {
        BreekAfdrukAf();
        EindeAfdrukNa(true);
        // Shown after the job has ended, so that the output is not held open while the message
        // waits for the user.
        ToonMelding(e.Melding(), TMsgDlgType::mtError, mb::OK, 0);
        AfdrukStaat().AfdrukBezig = false;
        throw;
    } catch (...) {
        EindeAfdrukNa(true);
        throw;
    }
    EindeAfdruk();
    return true;
}

void DrukLijstAf(const TLijstInhoudRoutine& inhoud, TTavDbLijst* lijst)
{
    DrukAf([&] { inhoud(lijst); });
}

// A refused start while a job runs returns before anything is touched, so the line buffer of that
// job stays intact. AfdrukBezig is set last: when the output does not open, the next job can still
// start.
bool StartAfdruk()
{
    TAfdrukStaat& s = AfdrukStaat();
    if (s.AfdrukBezig) return false;
    WisRegelBuffer();
    if (!OpenOutput()) return false;
    s.PaginaTeller = 0;
    s.PaginaNummer = 0;
    if (s.UitvoerSoort == TUitvoerSoort::Scherm && s.VoorbeeldInLijst) {
        // The flag works once. Later jobs find it false and add to the lists already there, so
        // that several jobs can follow each other in one preview.
        if (s.VoorbeeldOpnieuw) {
            s.VoorbeeldOpnieuw = false;
            s.DocumentNummer = 1;
            NieuweVoorbeeldLijsten();
        } else if (s.VoorbeeldPaginas.isEmpty() || s.VoorbeeldRegels.isEmpty()) {
            NieuweVoorbeeldLijsten();
        }
    }
    if (s.UitvoerSoort != TUitvoerSoort::Scherm) s.VoorbeeldInLijst = false;
    s.PaginaKopNodig = true;
    s.PaginaHeeftInhoud = false;
    s.RegelsOpPagina = 0;
    s.TussenRegels = 0;
    s.AfdrukBezig = true;
    return true;
}

void EindeAfdruk()
{
    TAfdrukStaat& s = AfdrukStaat();
    // The destructor closes the output and releases AfdrukBezig even when the last page or the RTF
    // ending throws; without it no further job could start.
    struct Afsluiter {
        ~Afsluiter()
        {
            SluitOutput();
            AfdrukStaat().AfdrukBezig = false;
        }
    } afsluiter;
    if (s.UitvoerSoort == TUitvoerSoort::Scherm && s.PaginaHeeftInhoud) EindePagina();
    if (s.UitvoerSoort == TUitvoerSoort::Rtf) {
        QList<QByteArray> kop;
        // With the page header off the limit is 0 and an empty list is passed on. The header is
        // written after all body lines, just before the document ends.
        for (int i = 0; i < (s.PaginaKopAan ? s.KopAantal : 0); ++i) kop.append(s.PaginaKop[static_cast<size_t>(i)]);
        WinRtf().SchrijfPaginaKop(kop, s.KopOpEerstePagina, s.Bovenregels);
        WinRtf().EindeDocument();
    }
}

void StuurNaarOutput(const QByteArray& regel)
{
    const TAfdrukStaat& s = AfdrukStaat();
    try {
        switch (s.UitvoerSoort) {
        case TUitvoerSoort::Scherm:
        case TUitvoerSoort::Printer:
            if (s.EenvoudigAfdrukken)
                DrukEenvoudigeRegel(regel);
            else
                DrukOpgemaakteRegel(regel);
            break;
        case TUitvoerSoort::Tekst: SchrijfTekstBestandRegel(TekstRegel(regel)); break;
        case TUitvoerSoort::TekstOpmaak: SchrijfTekstBestandRegel(TekstRegelMetOpmaak(regel)); break;
        case TUitvoerSoort::Rtf: WinRtf().SchrijfPrintRegel(regel); break;
        case TUitvoerSoort::Pdf: DrukOpgemaakteRegel(regel); break;
        }
    } catch (const std::exception& e) {
        BreekAfdrukAf();
        FoutMelding(QStringLiteral("Fout in StuurNaarOutput: ") + QString::fromUtf8(e.what()));
    }
    // Keep the windows painted while a long job runs, without letting the
    // user change the return halfway through the job.
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SchrijfNaarOutput(const QByteArray& regel)
{
    const TAfdrukStaat& s = AfdrukStaat();
    if (s.AfdrukAfgebroken) return;
    // Without a preview list the whole job runs but one page is drawn: with GetoondePagina 3, only
    // lines that arrive while PaginaTeller is 3. With a list all pages pass.
    if (s.UitvoerSoort == TUitvoerSoort::Scherm && !s.VoorbeeldInLijst && s.PaginaTeller != s.GetoondePagina) return;
    StuurNaarOutput(regel);
}

QByteArray TekstRegel(const QByteArray& regel)
{
    // The page end is a control code that the filter below would drop, so a line with only that
    // code is passed on whole.
    if (regel.size() == 1 && regel[0] == ac::PaginaEinde) return regel;
    QByteArray uit;
    uit.reserve(regel.size());
    for (char c : regel)
        if (IsZichtbaar(c)) uit += c;
    return TrimRechtsBytes(uit);
}

QByteArray TekstRegelMetOpmaak(const QByteArray& regel)
{
    QByteArray uit;
    uit.reserve(regel.size());
    for (char c : regel)
        if (IsZichtbaar(c) || c == ac::CursiefAan || c == ac::CursiefUit || c == ac::VetAan || c == ac::VetUit) uit += c;
    // Spaces before a closing code stay, because the line then ends in that code and not in a
    // space.
    return TrimRechtsBytes(uit);
}

// Walks through the line while counting columns. Visible characters outside a field are not drawn
// but move the column; the text of a field goes to PrintText. Alignment and shading hold until the
// next code and start afresh on each line.
void DrukOpgemaakteRegel(const QByteArray& regel)
{
    if (regel == kTussenregel) {
        TussenregelVerder();
        return;
    }
    const TAfdrukStaat& s = AfdrukStaat();
    int kolom = 1;
    char uitlijning = ac::Links;
    bool arceren = false;
    for (qsizetype i = 0; i < regel.size(); ++i) {
        const char c = regel[i];
        if (IsZichtbaar(c)) {
            ++kolom;
            continue;
        }
        switch (c) {
        case ac::Links:
        case ac::Midden:
        case ac::Rechts:
        case ac::Vul: uitlijning = c; break;
        case ac::ArceerAan: arceren = true; break;
        case ac::ArceerUit: arceren = false; break;
        case ac::VeldStart: {
            qsizetype einde = regel.indexOf(ac::VeldEinde, i + 1);
            // A field without an end code runs to the end of the line.
            if (einde < 0) einde = regel.size();
            const QByteArray veld = regel.mid(i + 1, einde - i - 1);
            const int lengte = ZichtbareLengte(veld);
            // After three visible characters kolom is 4; a field of 5 then ends in column 8 and
            // the next starts at 9. An empty field leaves kolom unchanged.
            const int laatste = kolom + lengte - 1;
            if (lengte > 0) {
                if (arceren) {
                    const int y = HuidigeY();
                    const int hoogte = static_cast<int>(s.Regelhoogte);
                    const int interlinie = static_cast<int>(s.Interlinie);
                    VulArcering(KolomBeginX(kolom), y, KolomEindeX(laatste), y + hoogte - 1);
                    // Fills the gap above as well, so that shaded lines join up. With y 100,
                    // height 12 and spacing 3 the fills cover 100 to 111 and 97 to 99. Both come
                    // before PrintText, which draws over them.
                    if (interlinie > 0) VulArcering(KolomBeginX(kolom), y - interlinie, KolomEindeX(laatste), y - 1);
                }
                PrintText(veld, 0, kolom, arceren, uitlijning, laatste);
            }
            kolom = laatste + 1;
            i = einde;
            break;
        }
        default: ZetOpmaakCode(c); break;
        }
    }
    VolgendeRegel();
}

void DrukEenvoudigeRegel(const QByteArray& regel)
{
    if (regel.size() == 1 && regel[0] == ac::PaginaEinde) {
        WisCanvas();
        return;
    }
    QPainter* p = OutputCanvas();
    if (!p) throw ETavFout(QStringLiteral("PrintText: not Assigned(OutputCanvas)"));
    const QByteArray tekst = TekstRegel(regel);
    const QFontMetricsF& fm = CanvasMetriek();
    // drawText takes the baseline while HuidigeY() is used as the top of the line, hence the added
    // ascent.
    p->drawText(QPointF(0, HuidigeY() + fm.ascent()), ib::VanCp1252(tekst));
    VolgendeRegel();
}
