/*
 * Lays out a database list as fixed-width text and feeds it to the block buffer. DrukLijst derives
 * the column widths first, because their sum is the line width that the page header is built on.
 * It then gives DrukAf a callback in which TLijstRun walks the rows, asks the source for their
 * values and starts a new page with column titles at fixed intervals. A width of 0 takes a column
 * out of the print throughout. A stop travels as the exception EAfdrukGestopt from the row loop to
 * the handler in DrukLijst.
 */
#include "print/dblijstafdruk.h"

#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/kantooridentiteit.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"
#include "print/blokbuffer.h"
#include "print/schermvoorbeeld.h"

#include <cmath>

namespace {

char Volgende(const TDbLijstAfdrukBron& bron, int kolom)
{
    // The last column has no neighbour; 'R' keeps a right-aligned last column from getting the two
    // blanks.
    return kolom + 1 < bron.KolomAantal() ? bron.KolomUitlijning(kolom + 1) : 'R';
}

struct TLijstRun {
    TDbLijstAfdrukBron& bron;
    std::vector<int> breedten;
    int regelsPerPagina = 50;

    void PrintKolomKoppen()
    {
        VoegRegelToe(AfdrukRegelTekst(bron, breedten, 1));
        const QByteArray tweede = AfdrukRegelTekst(bron, breedten, 2);
        // The second title line is left out when no title has a second part; the first is stored
        // even when empty.
        if (!tweede.isEmpty()) VoegRegelToe(tweede);
        VoegTussenregelToe();
    }
    void PrintRegel(int rij)
    {
        const QByteArray regel = AfdrukRegelTekst(bron, breedten, 3, rij);
        // A row whose values are all blank prints nothing, though it still counts in the n of
        // DrukRegel.
        if (!regel.isEmpty()) VoegRegelToe(regel);
    }
    void DrukRegel(int n, int rij)
    {
        // With 50 rows per page the titles come at n = 0, 50 and 100; at 0 there is no earlier
        // page to end. A value of zero or less switches off both these breaks and the titles.
        if (regelsPerPagina > 0 && n % regelsPerPagina == 0) {
            if (n > 0) {
                // Flushed before the page ends, otherwise the rows still in the buffer would land
                // on the next page.
                LeegRegelBuffer();
                EindePagina();
            }
            PrintKolomKoppen();
        }
        PrintRegel(rij);
        if (bron.MoetStoppen()) throw EAfdrukGestopt();
    }
    void DrukSelectie()
    {
        int n = 0;
        for (int rij : bron.GeselecteerdeRijen()) DrukRegel(n++, rij);
        LeegRegelBuffer();
    }
    void DrukHeleLijst()
    {
        int n = 0;
        QStringList& extra = bron.ExtraPrintKop();
        if (!bron.MeervoudigeSelectie() && !extra.isEmpty()) {
            for (const QString& r : extra) VoegRegelToe(AfdrukDataTekst(r));
            VoegLegeRegelToe();
            PrintKolomKoppen();
            // The extra lines and the empty line count as rows. Three extra lines make n start at
            // 4, so with 50 per page the first page takes 46 rows, and the n = 0 branch does not
            // print the titles a second time.
            n = int(extra.size()) + 1;
            // This empties the source's own list through the reference, so a following print does
            // not repeat these lines.
            extra.clear();
        }
        for (int rij = 0; rij < bron.RijAantal(); ++rij) DrukRegel(n++, rij);
        LeegRegelBuffer();
    }
};

}  // namespace

std::vector<int> BerekenAfdrukBreedten(const TDbLijstAfdrukBron& bron, double pixelsPerTeken)
{
    std::vector<int> breedten;
    for (int k = 0; k < bron.KolomAantal(); ++k) {
        const int pixels = bron.KolomPixelBreedte(k);
        int b = 0;
        if (pixels > 0 && pixelsPerTeken > 0) {
            // A column of 84 pixels at 8 per character is 10.5, rounded to 11; right-aligned
            // before a left-aligned column it becomes 13.
            b = static_cast<int>(std::lround(pixels / pixelsPerTeken));
            if (bron.KolomUitlijning(k) == 'R' && Volgende(bron, k) == 'L' && k + 1 < bron.KolomAantal()) b += 2;
        }
        // Hidden columns get an entry too, so that the index in the result stays the column
        // number.
        breedten.push_back(b);
    }
    return breedten;
}

QByteArray KolomAfdrukTekst(const QString& tekst, int breedte, char uitlijning, char volgendeUitlijning)
{
    if (breedte <= 0) return {};
    QByteArray t = AfdrukDataTekst(tekst);
    if (uitlijning == 'R' && volgendeUitlijning == 'L') {
        // Uses the 2 that BerekenAfdrukBreedten added: of a width of 13, 11 hold the text and 2
        // stay blank, which keeps a number apart from the text after it.
        t = t.left(qMax(0, breedte - 2));
        return RechtsUitlijnen(t, breedte - 2) + LinksUitlijnen(QByteArray(), 2);
    }
    t = t.left(breedte);
    if (uitlijning == 'R') return RechtsUitlijnen(t, breedte);
    if (uitlijning == 'M') return CentreerTekstInBreedte(t, breedte);
    return LinksUitlijnen(t, breedte);
}

QByteArray AfdrukRegelTekst(const TDbLijstAfdrukBron& bron, const std::vector<int>& breedten, int kopjeOfRegel, int rij)
{
    if (kopjeOfRegel < 1 || kopjeOfRegel > 3) throw ETavFout(QStringLiteral("Foutieve waarde voor KopjeOfRegel"));
    QByteArray regel;
    bool gevuld = false;
    for (int k = 0; k < bron.KolomAantal() && k < int(breedten.size()); ++k) {
        if (breedten[size_t(k)] <= 0) continue;
        QString tekst;
        if (kopjeOfRegel == 3) {
            tekst = bron.Waarde(rij, k);
        } else {
            const QString titel = bron.KolomTitel(k);
            const qsizetype p = titel.indexOf(QLatin1Char('_'));
            tekst = kopjeOfRegel == 1 ? (p < 0 ? titel : titel.left(p)) : (p < 0 ? QString() : titel.mid(p + 1).trimmed());
        }
        if (!tekst.trimmed().isEmpty()) gevuld = true;
        regel += KolomAfdrukTekst(tekst, breedten[size_t(k)], bron.KolomUitlijning(k), Volgende(bron, k));
    }
    // The padding makes regel non-empty even when the columns are blank, so the flag decides
    // instead of the length.
    return gevuld ? regel : QByteArray();
}

QList<QByteArray> LijstPaginaKop(const QString& caption, bool kantNaamErboven, const QString& kantoornaam,
                                 const QString& becon, const QString& datumVoluit)
{
    const int breedte = AfdrukStaat().Regellengte;
    QList<QByteArray> kop;
    kop << CentreerTekstInBreedte(AfdrukDataTekst(caption), breedte);
    if (kantNaamErboven) {
        kop << QByteArray();
        kop << LinksUitlijnen(AfdrukDataTekst(KantoornaamOmTeTonen(kantoornaam)), breedte);
        kop << LinksUitlijnen(AfdrukDataTekst(QStringLiteral("Beconnummer: ") + becon), breedte);
    }
    // "Blad: ###" is exactly 9 characters, which puts the page number against the right edge;
    // DrukPaginaKop fills it in.
    kop << LinksUitlijnen(AfdrukDataTekst(QStringLiteral("Datum: ") + datumVoluit), breedte - 9) +
               RechtsUitlijnen("Blad: ###", 9);
    kop << MaakScheidingsLijn();
    return kop;
}

int DrukLijst(TDbLijstAfdrukBron& bron, bool alleenSelectie)
{
    // Declared outside the try block, so the caller gets usable options even after a stop or an
    // error.
    int opties = voorbeeldoptie::KleinLettertype;
    try {
        WinPrinterLees();
        WinPrinterCalc();
        TAfdrukStaat& s = AfdrukStaat();
        TLijstRun run{bron, BerekenAfdrukBreedten(bron, s.Tekenwijdte)};
        int regel = 0;
        for (int b : run.breedten) regel += b;
        const TBewaardeRegellengte bewaard;  // the list is as wide as its columns
        // Must be set before LijstPaginaKop runs, which reads it for centring and padding.
        s.Regellengte = regel;
        WisPaginaKop();
        for (const QByteArray& k : LijstPaginaKop(bron.Caption(), AfdrukInstellingen().KantNaamErboven != 0,
                                                  HuidigKantoor().Naam, HuidigKantoor().BECONnr,
                                                  DatumVoluit(Vandaag())))
            VoegKopRegelToe(k);
        s.AfdrukTitel = bron.Caption();  // the preview offers it as the PDF name
        const double tekenwijdte = s.Tekenwijdte > 0 ? s.Tekenwijdte : 1;
        // Characters that fit across a portrait page: with a width of 2000, margins of 100,
        // characters of 20 and a left margin of 5 characters this is 90 - 5 = 85, so a list 100
        // wide is set to landscape.
        const int staand = static_cast<int>((s.PaginaWijdte - 2 * s.PaginaMargeX) / tekenwijdte) - int(s.Linkermarge.size());
        if (staand < regel) opties |= voorbeeldoptie::Liggend;
        DrukAf([&] {
            // With a maximum of 66 lines, 4 top lines and 6 header lines this gives 55 rows.
            run.regelsPerPagina = MaxopPagina() - (s.Bovenregels + s.KopAantal) - 1;
            if (alleenSelectie)
                run.DrukSelectie();
            else
                run.DrukHeleLijst();
        });
    } catch (const EAfdrukGestopt& e) {
        // The stop has its own handler ahead of the general one, so it is shown as information and
        // not as an error.
        ToonMelding(e.Melding(), TMsgDlgType::mtInformation, mb::OK, 0);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij afdrukken:\r\n") + QString::fromUtf8(e.what()));
    }
    return opties;
}

TAangebodenGroepen LijstAfdrukGroepen()
{
    // The dialog's Opmaak puts this set in place while the settings window is open.
    TAangebodenGroepen g;
    g.Lettertype = true;
    g.LinkerM = true;
    g.BovenM = g.OnderM = g.Valuta = g.Nul = false;
    g.KantNaam = true;
    g.Nihil = g.Raster = false;
    g.LijnSoort = true;
    g.LijnOnderGetal = false;
    g.StandaardGr = true;
    g.RapportKoppen = g.Kop1 = g.Kop2 = g.SubKop = false;
    g.PaginaKop = true;
    return g;
}
