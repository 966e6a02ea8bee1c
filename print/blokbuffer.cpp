/*
 * Collects lines in the RegelBuffer that AfdrukStaat() shares and turns them into pages. The
 * adding functions store lines; a full buffer or a call of LeegRegelBuffer flushes them, and
 * DrukRegels passes them on to the preview list or the output. Pages open late: EindePagina resets
 * the counters and sets PaginaKopNodig, and the next flush that has text calls DrukPaginaKop,
 * which clears that flag. RegelsOpPagina, TussenRegels and PaginaHeeftInhoud decide what still
 * fits, so they must stay in step with what is written. After AfdrukAfgebroken a flush just
 * discards the buffer.
 */
#include "print/blokbuffer.h"

#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/winrtf.h"
#include "print/afdrukuitvoer.h"

namespace {

const QByteArray kTussenregel("\x0E\x0F", 2);

void BewaarInBuffer(const QByteArray& regel)
{
    TAfdrukStaat& s = AfdrukStaat();
    s.RegelBuffer[s.RegelAantal++] = regel;
    // Flushing right after the slot is filled leaves room for the next store, which therefore
    // needs no check beforehand.
    if (s.RegelAantal >= kRegelBufferGrootte) LeegRegelBuffer();
}

// A line of the page goes to the preview list or to the output.
void SchrijfPaginaRegel(const QByteArray& regel)
{
    TAfdrukStaat& s = AfdrukStaat();
    if (s.VoorbeeldInLijst)
        s.VoorbeeldRegels.append(regel);
    else
        SchrijfNaarOutput(regel);
}

// Whether the buffer holds a line that is not empty; a buffer of empty lines
// only is emptied, so that empty lines never open a page.
bool BufferHeeftRegels()
{
    TAfdrukStaat& s = AfdrukStaat();
    for (int i = 0; i < s.RegelAantal; ++i)
        if (!s.RegelBuffer[i].isEmpty()) return true;
    WisRegelBuffer();
    return false;
}

void DrukRegels(int n)
{
    TAfdrukStaat& s = AfdrukStaat();
    if (s.AfdrukAfgebroken) return;
    n = qBound(0, n, s.RegelAantal);
    if (n > 0) s.PaginaHeeftInhoud = true;
    for (int i = 0; i < n; ++i) SchrijfPaginaRegel(s.RegelBuffer[i]);
    s.RegelsOpPagina += n;
    if (!s.EenvoudigAfdrukken) {
        // Spacers sit in the buffer as whole lines but take a third of one, so two thirds are
        // given back: 5 lines of which 3 are spacers count as 5 - 2 = 3. The division rounds down,
        // so a single spacer gives nothing back.
        s.RegelsOpPagina -= (2 * s.TussenRegels) / 3;
        s.TussenRegels = 0;
    }
}

void SchuifRegelBuffer(int n)
{
    TAfdrukStaat& s = AfdrukStaat();
    if (n <= 0) return;
    const int nieuw = qMax(0, s.RegelAantal - n);
    for (int i = 0; i < nieuw; ++i) s.RegelBuffer[i] = s.RegelBuffer[i + n];
    for (int i = nieuw; i < s.RegelAantal; ++i) s.RegelBuffer[i].clear();
    s.RegelAantal = nieuw;
}

// The header lines that the current part prints on a page.
int GedrukteKopRegels()
{
    const TAfdrukStaat& s = AfdrukStaat();
    return s.PaginaKopAan ? s.KopAantal : 0;
}

bool HeeftZichtbaarTeken(const QByteArray& regel)
{
    for (char c : regel)
        if (static_cast<unsigned char>(c) > 32) return true;
    return false;
}

// Whether the block runs past the free lines of the page. Invisible lines
// that overflow are dropped instead.
bool BlokLooptOver()
{
    TAfdrukStaat& s = AfdrukStaat();
    const int vrij = PassendeRegels();
    if (s.RegelAantal <= vrij) return false;
    for (int i = vrij; i < s.RegelAantal; ++i)
        if (HeeftZichtbaarTeken(s.RegelBuffer[i])) return true;
    for (int i = vrij; i < s.RegelAantal; ++i) s.RegelBuffer[i].clear();
    s.RegelAantal = vrij;
    return false;
}

// The number of lines of a long block for the current page: up to the last
// empty line in the lower half of the free lines.
int ZoekAfbreekpunt()
{
    TAfdrukStaat& s = AfdrukStaat();
    const int vrij = PassendeRegels();
    // Zero sends the whole block on: the caller prints nothing, ends this page and tries again on
    // a fresh one.
    if (vrij < 15 && s.PaginaHeeftInhoud) return 0;
    int antwoord = vrij;
    for (int regel = qMin(vrij, s.RegelAantal); regel >= vrij / 2 + 1; --regel)
        if (s.RegelBuffer[regel - 1].isEmpty()) {
            antwoord = regel - 1;
            break;
        }
    // Zero on a page without content would leave the flush loop in place. It arises, for example,
    // with one free line and an empty first line in the buffer.
    if (antwoord == 0 && !s.PaginaHeeftInhoud) antwoord = MaxopPagina() - GedrukteKopRegels();
    return qMin(antwoord, s.RegelAantal);
}

// A fresh page that cannot take a single body line would make the flush run
// for ever: the job ends with a message instead.
bool PaginaZonderRuimte()
{
    TAfdrukStaat& s = AfdrukStaat();
    // A full page that has content is normal, because the flush then goes on to the next page.
    if (s.PaginaHeeftInhoud || PassendeRegels() > 0) return false;
    BreekAfdrukAf();
    FoutMelding(QStringLiteral("Fout in LeegRegelBuffer: ") +
                QStringLiteral("de bovenregels en de paginakop laten op de pagina geen ruimte voor tekst. "
                               "Verklein de bovenmarge of de ondermarge in de afdrukinstellingen."));
    WisRegelBuffer();
    return true;
}

}  // namespace

void VoegRegelToe(const QByteArray& tekst)
{
    // Empty text is stored without the margin, because BufferHeeftRegels and ZoekAfbreekpunt
    // recognise an empty line by isEmpty().
    if (tekst.isEmpty())
        BewaarInBuffer(QByteArray());
    else
        BewaarInBuffer(AfdrukStaat().Linkermarge + NormaliseerOpmaak(tekst));
}

void VoegLegeRegelToe() { VoegRegelToe(QByteArray()); }

void VoegTussenregelToe()
{
    TAfdrukStaat& s = AfdrukStaat();
    if (s.EenvoudigAfdrukken) return;
    // Counted before the line is stored, since storing can flush at once and the flush reads this
    // count.
    ++s.TussenRegels;
    BewaarInBuffer(kTussenregel);
}

void HaalLaatsteRegelVoor()
{
    TAfdrukStaat& s = AfdrukStaat();
    if (s.RegelAantal < 2) return;
    const QByteArray laatste = s.RegelBuffer[s.RegelAantal - 1];
    for (int i = s.RegelAantal - 1; i > 0; --i) s.RegelBuffer[i] = s.RegelBuffer[i - 1];
    s.RegelBuffer[0] = laatste;
}

void VoegKopRegelToe(const QByteArray& tekst)
{
    TAfdrukStaat& s = AfdrukStaat();
    if (s.KopAantal >= kPaginaKopRegels)
        throw ETavFout(QStringLiteral("VoegKopRegelToe: de paginakop heeft al %1 regels").arg(kPaginaKopRegels));
    // The line is kept as a template: a "###" in it is filled in again for each page by
    // DrukPaginaKop.
    s.PaginaKop[s.KopAantal++] = s.Linkermarge + NormaliseerOpmaak(tekst);
}

int PassendeRegels()
{
    const TAfdrukStaat& s = AfdrukStaat();
    // The result is compared with RegelAantal, where spacers count as whole lines, so their gain
    // is added here. With a maximum of 60, 50 lines used and 3 spacers waiting it gives 12.
    return qMax(0, MaxopPagina() - s.RegelsOpPagina + (2 * s.TussenRegels) / 3);
}

void LeegRegelBuffer()
{
    TAfdrukStaat& s = AfdrukStaat();
    if (s.AfdrukAfgebroken) {
        WisRegelBuffer();
        return;
    }
    // The page opens before anything is measured, because DrukPaginaKop sets RegelsOpPagina.
    if (s.PaginaKopNodig && BufferHeeftRegels()) DrukPaginaKop();
    while (!s.AfdrukAfgebroken && MaxopPagina() < s.RegelAantal + GedrukteKopRegels()) {
        if (PaginaZonderRuimte()) return;
        const int d = ZoekAfbreekpunt();
        DrukRegels(d);
        SchuifRegelBuffer(d);
        EindePagina();
        if (!BufferHeeftRegels()) break;
        DrukPaginaKop();
    }
    // BlokLooptOver comes first because it also trims invisible overflow, which is wanted on a
    // fresh page as well.
    if (BlokLooptOver() && s.PaginaHeeftInhoud) {
        EindePagina();
        if (BufferHeeftRegels()) DrukPaginaKop();
    }
    if (s.RegelAantal > 0 && PaginaZonderRuimte()) return;
    DrukRegels(s.RegelAantal);
    WisRegelBuffer();
}

void LeegBufferEnEindePagina()
{
    LeegRegelBuffer();
    if (AfdrukStaat().PaginaHeeftInhoud) EindePagina();
}

void EindePagina()
{
    TAfdrukStaat& s = AfdrukStaat();
    const int rest = s.Paginalengte - s.RegelsOpPagina;
    switch (s.UitvoerSoort) {
    case TUitvoerSoort::Tekst:
    case TUitvoerSoort::TekstOpmaak:
        // Fills the page up to Paginalengte; when the page is already full or over, rest is not
        // positive and nothing is added.
        for (int i = 0; i < rest; ++i) SchrijfNaarOutput(QByteArray());
        if (s.UitvoerSoort == TUitvoerSoort::Tekst) SchrijfNaarOutput(QByteArray(1, ac::PaginaEinde));
        break;
    case TUitvoerSoort::Scherm:
        if (s.VoorbeeldInLijst)
            for (int i = 0; i < rest; ++i) s.VoorbeeldRegels.append(QByteArray());
        break;
    case TUitvoerSoort::Printer:
    case TUitvoerSoort::Pdf:
        if (!s.AfdrukAfgebroken) NieuwePrinterPagina();
        break;
    case TUitvoerSoort::Rtf:
        if (!s.AfdrukAfgebroken) WinRtf().NieuwePagina();
        break;
    }
    s.RegelsOpPagina = 0;
    s.TussenRegels = 0;
    s.PaginaHeeftInhoud = false;
    // The header is left pending rather than printed, so that ending the last page does not start
    // another.
    s.PaginaKopNodig = true;
}

QByteArray VulPaginanummerIn(const QByteArray& regel, int paginanummer)
{
    const qsizetype p = regel.indexOf("###");
    if (p < 0) return regel;
    QByteArray uit = regel;
    uit.replace(p, 3, QByteArray::number(paginanummer).rightJustified(3, ' '));
    return uit;
}

void DrukPaginaKop()
{
    TAfdrukStaat& s = AfdrukStaat();
    if (s.AfdrukAfgebroken || !s.PaginaKopNodig) return;
    // Cleared at once, so a second call on the same page does nothing.
    s.PaginaKopNodig = false;
    if (s.UitvoerSoort == TUitvoerSoort::Rtf) {
        // For RTF the top and header lines are counted but not written here, and the page counters
        // stay as they are.
        s.RegelsOpPagina = s.Bovenregels + GedrukteKopRegels();
        return;
    }
    ++s.PaginaNummer;
    ++s.PaginaTeller;
    if (s.VoorbeeldInLijst) {
        TVoorbeeldPagina pagina;
        pagina.Tekst = QString::number(s.DocumentNummer);
        pagina.Props.KleinLettertype = s.KleinLettertype;
        pagina.Props.PaginaRegellengte = s.Regellengte;
        // Taken before the top lines are appended, so it is the index of the page's first line in
        // VoorbeeldRegels.
        pagina.Props.EersteRegel = static_cast<int>(s.VoorbeeldRegels.size());
        pagina.Props.Bestandsnaam = GeefBestandsnaam(s.UitvoerBestand);
        s.VoorbeeldPaginas.append(pagina);
    }
    for (int i = 0; i < s.Bovenregels; ++i) SchrijfPaginaRegel(QByteArray());
    s.RegelsOpPagina = s.Bovenregels;
    if (!s.PaginaKopAan || (s.PaginaNummer == 1 && !s.KopOpEerstePagina)) return;
    for (int i = 0; i < s.KopAantal; ++i) {
        QByteArray regel = VulPaginanummerIn(s.PaginaKop[i], s.PaginaNummer);
        // The font codes enclose the header as a whole: a header of one line gets both.
        if (i == 0) regel.prepend(ac::PaginaKopFont);
        if (i == s.KopAantal - 1) regel.append(ac::NormaalFont);
        SchrijfPaginaRegel(regel);
        ++s.RegelsOpPagina;
    }
}
