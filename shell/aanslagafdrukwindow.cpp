/*
 * Prints the assessments of one client as a fixed-width report into the print preview. The window
 * looks up the client, prepares the shared print state and runs SchrijfAanslagenAfdruk as the
 * print job. That function derives the row condition and line width from the assessment on screen,
 * writes the page header, and lets TAanslagenRapport print the column heads followed by one or two
 * blocks of rows. Everything goes through the shared line buffer and AfdrukStaat, so settings must
 * be in place before the first line, and the column widths in heads and rows must stay equal.
 */
#include "shell/aanslagafdrukwindow.h"

#include "database/datamodule.h"
#include "database/klanten.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "foundation/codetabellen.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/namen.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"

#include <cmath>

namespace {

// The AanslagCode that marks a computed assessment; it decides both the block a row belongs to and
// its description.
const QString kBerekend = QStringLiteral("CALC");
// Counts assessments, not lines: each takes two lines and a blank one.
constexpr int kRijenPerPagina = 15;

// Only for these codes do the amounts of box 2 and 3 and the tax credits count in a row.
bool IsInkomstenbelasting(int code) { return code == 110 || code == 125; }

QByteArray T(const QString& tekst) { return AfdrukDataTekst(tekst); }
QByteArray Vet(const QByteArray& regel) { return ac::VetAan + regel + ac::VetUit; }
QByteArray Bedrag(int breedte, int64_t bedrag) { return MaakBedragVeldOpMaat(breedte, bedrag); }
// Rounds to whole amounts with halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int64_t Heel(long double waarde) { return static_cast<int64_t>(std::llround(waarde)); }

// The report's layout for the record's tax code.
struct TIndeling {
    QString Conditie;
    // The sum of the column widths: 33 + 30 + 4 x 14 = 119 without boxes, and 52 + 4 x 11 + 5 x 14
    // = 166 with them. Change a column and this must change too.
    int Breedte = 119;
    bool Boxen = false;
};

// Builds the condition that the database blocks share. The client and Flag = 1 are in it whatever
// the tax; year 0 leaves the year out, so that all years are printed.
TIndeling BepaalIndeling(const TAanslagRec& a, bool bedrijf)
{
    TIndeling ind;
    QStringList delen{MaakSleutelGelijk(QStringLiteral("KlantID"), a.KlantID), QStringLiteral("Flag = 1")};
    if (a.Jaar != 0) delen << MaakIntGelijk(QStringLiteral("Jaar"), a.Jaar);
    const int code = a.BelastingSoort;
    // One code of this group selects the whole group: an assessment with code 125 also brings in
    // rows with code 140 or 190, which is why the layout with boxes is used for all of them.
    if (code == 110 || code == 125 || code == 140 || code == 150 || code == 170 || code == 180 || code == 190) {
        delen << QStringLiteral("BelastingSoort IN (110, 125, 140, 150, 170, 180, 190)");
        ind.Breedte = 166;
        ind.Boxen = true;
    } else if (code == 99) {
        // Code 99 adds no condition on the tax, so rows of all taxes can appear; whether the
        // client is a company then settles the layout.
        ind.Breedte = bedrijf ? 119 : 166;
        ind.Boxen = !bedrijf;
    } else {
        delen << MaakIntGelijk(QStringLiteral("BelastingSoort"), code);
    }
    ind.Conditie = MaakAndConditie(delen);
    return ind;
}

// Keeps the row count for the whole report, so one object must print all blocks. It holds
// references only: the data module and the layout have to outlive it.
class TAanslagenRapport {
public:
    TAanslagenRapport(TTavDataModule& dm, const TIndeling& indeling) : m_dm(dm), m_ind(indeling) {}

    void Kolomkop()
    {
        if (m_ind.Boxen) {
            // The 52 spaces cover the text columns that Rij puts before its amounts: 36 + 4 + 12
            // on the first line and 30 + 10 + 12 on the second.
            QByteArray r1 = AfdrukSpaties(52);
            for (const char* t : {"Box 1", "Box 2", "Box 3", "Tot.bedrag"}) r1 += RechtsUitlijnen(t, 11);
            for (const char* t : {"Heff.kort.", "Betaald", "Heff.rente", "Overig", "Te betalen"}) r1 += RechtsUitlijnen(t, 14);
            // The letters belong to the total column onwards, so the indent is 52 + 3 x 11 = 85,
            // past the three boxes.
            QByteArray r2 = AfdrukSpaties(85) + RechtsUitlijnen("(a)", 11);
            for (const char* t : {"(b)", "(c)", "(d)", "(e)", "a-b-c+d+e"}) r2 += RechtsUitlijnen(t, 14);
            VoegRegelToe(Vet(r1));
            VoegRegelToe(Vet(r2));
        } else {
            QByteArray r1 = AfdrukSpaties(33) + RechtsUitlijnen("Bedrag", 30);
            for (const char* t : {"Betaald", "Heff.rente", "Overig", "Te betalen"}) r1 += RechtsUitlijnen(t, 14);
            QByteArray r2 = AfdrukSpaties(33) + RechtsUitlijnen("(a)", 30);
            for (const char* t : {"(b)", "(c)", "(d)", "a-b+c+d"}) r2 += RechtsUitlijnen(t, 14);
            VoegRegelToe(Vet(r1));
            VoegRegelToe(Vet(r2));
        }
        LeegRegelBuffer();
    }

    // One block: its rows in the report's order; the heading comes before
    // the first printed row and again after a page break.
    void Blok(const QString& conditie, bool berekend)
    {
        TTavAdoQuery query(cursorsoort::Vooruit);
        query.ZetTabel(QStringLiteral("TavAanslagen"));
        query.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavAanslagen") + MaakWhere(conditie) +
                      QStringLiteral("\r\n ORDER BY BelastingSoort ASC,Jaar DESC,Datum DESC"));
        // All rows are collected before printing because Rijen needs their number to choose
        // between the singular and the plural heading.
        std::vector<TAanslagRec> rijen;
        for (; !query.Eof(); query.Next()) {
            TAanslagRec r;
            LeesAanslagRec(m_dm, query, r);
            rijen.push_back(r);
        }
        Rijen(rijen, berekend);
    }

    // Also called directly with the assessment on screen, which then prints as it was passed in,
    // without being read from the database.
    void Rijen(const std::vector<TAanslagRec>& rijen, bool berekend)
    {
        const QByteArray kop = berekend ? "Berekend" : rijen.size() == 1 ? "Aanslag" : "Aanslagen";
        bool kopGedrukt = false;
        for (const TAanslagRec& r : rijen) {
            if (IsLeeg(r)) continue;
            // Tested before a row and not after it, so exactly 15 rows leave no empty last page.
            // The count runs on across blocks: after 10 rows in the first block, the sixth row of
            // the second starts a new page.
            if (m_gedrukt > 0 && m_gedrukt % kRijenPerPagina == 0) {
                VoegRegelToe(QByteArray(1, ac::PaginaEinde));
                LeegRegelBuffer();
                Kolomkop();
                kopGedrukt = false;
            }
            if (!kopGedrukt) {
                VoegLegeRegelToe();
                VoegLegeRegelToe();
                VoegRegelToe(Vet(kop));
                VoegLegeRegelToe();
                kopGedrukt = true;
            }
            Rij(r);
            ++m_gedrukt;
        }
    }

private:
    // Judges by the sum of the amounts, whatever the tax. A sum of 0 means no row, no heading on
    // its account and no step in the page count.
    static bool IsLeeg(const TAanslagRec& r)
    {
        return Heel(r.BelastbaarBedragExt) + r.Belastbaar2 + r.Belastbaar3 + Heel(r.BelastingExt) + r.Belasting2 +
                   r.Belasting3 + r.HeffingsKortingen + r.HeffingsRente + r.Boetes + r.Betaald ==
               0;
    }

    // Prints the taxable amounts on the first line and the tax with its settlement on the second.
    // With boxes, tax 5000 + 0 + 200, credits 1000, paid 3000, interest 50 and no other amount
    // gives 5200 - 1000 - 3000 + 50 = 1250 to pay.
    void Rij(const TAanslagRec& r)
    {
        const bool ib = IsInkomstenbelasting(r.BelastingSoort);
        // For other taxes the box 2 and 3 values are set to 0 here, so that the totals below need
        // no case of their own.
        const int64_t b1 = Heel(r.BelastbaarBedragExt), b2 = ib ? r.Belastbaar2 : 0, b3 = ib ? r.Belastbaar3 : 0;
        const int64_t t1 = Heel(r.BelastingExt), t2 = ib ? r.Belasting2 : 0, t3 = ib ? r.Belasting3 : 0;
        const int64_t hk = ib ? r.HeffingsKortingen : 0;
        const QString afkorting = MiddelcodeAfkorting(r.BelastingSoort);
        QString oms = r.AanslagCode == kBerekend ? QStringLiteral("Berekende") : AanslagSoortOmschrijving(r.AanslagCode).trimmed();
        // Cut to 36 characters, the width of its column; a longer text would push the year and the
        // amounts to the right. Without a description the abbreviation stands alone.
        oms = oms.isEmpty() ? afkorting : (oms + u' ' + afkorting).left(36);

        QByteArray r1 = LinksUitlijnen(T(oms), 36) + RechtsUitlijnen(QByteArray::number(r.Jaar), 4) +
                        RechtsUitlijnen("Bedrag", 12);
        if (m_ind.Boxen) {
            // Only income tax has boxes; another tax's amount shows in the total.
            r1 += ib ? Bedrag(11, b1) : AfdrukSpaties(11);
            r1 += Bedrag(11, b2) + Bedrag(11, b3) + Bedrag(11, b1 + b2 + b3);
        } else {
            r1 += Bedrag(11, b1) + Bedrag(11, b2) + Bedrag(11, b3) + AfdrukSpaties(11);
        }
        // A value below 0.1 counts as no date. The empty text is still padded to 10 positions,
        // which keeps the amounts in their columns.
        const QByteArray datum = r.Datum >= 0.1 ? T(DatumTijdNaarTekst(QStringLiteral("dd-mm-yyyy"), r.Datum)) : QByteArray();
        QByteArray r2 = LinksUitlijnen(T(FormatteerAanslagnummer(r.Aanslagnummer)), 30) + RechtsUitlijnen(datum, 10) +
                        RechtsUitlijnen("Belasting", 12);
        if (m_ind.Boxen) {
            const int64_t a = t1 + t2 + t3;
            r2 += Bedrag(11, t1) + Bedrag(11, t2) + Bedrag(11, t3) + Bedrag(11, a) + Bedrag(14, hk) + Bedrag(14, r.Betaald) +
                  Bedrag(14, r.HeffingsRente) + Bedrag(14, r.Boetes) +
                  Bedrag(14, a - hk - r.Betaald + r.HeffingsRente + r.Boetes);
        } else {
            r2 += Bedrag(11, t1) + Bedrag(14, r.Betaald) + Bedrag(14, r.HeffingsRente) + Bedrag(14, r.Boetes) +
                  Bedrag(14, t1 + r.HeffingsRente + r.Boetes - r.Betaald - hk);
        }
        VoegRegelToe(r1);
        VoegRegelToe(r2);
        VoegLegeRegelToe();
        LeegRegelBuffer();
    }

    TTavDataModule& m_dm;
    const TIndeling& m_ind;
    int m_gedrukt = 0;
};

}  // namespace

// Tries the person first and reads the company only when there is none, so Bedrijf is true only
// for an ID that is no person.
TAanslagAfdrukKlant LeesAanslagAfdrukKlant(TTavDataModule& dm, qint32 klantID)
{
    TAanslagAfdrukKlant klant;
    TavPersonenRec persoon;
    if (GetPersoon(dm, klantID, persoon)) {
        klant.Naam = SamengesteldeNaam(persoon.Voorvoegsels, persoon.Tussenvoegsels, persoon.Achternaam);
        klant.FiNummer = persoon.SoFiNummer;
        return klant;
    }
    TavBedrijvenRec bedrijf;
    if (!GetBedrijf(dm, klantID, bedrijf)) throw ETavFout(QStringLiteral("Klant met ID=%1 niet gevonden").arg(klantID));
    klant.Naam = bedrijf.Bedrijfsnaam;
    klant.FiNummer = bedrijf.FiNummer;
    klant.Bedrijf = true;
    return klant;
}

void SchrijfAanslagenAfdruk(TTavDataModule& dm, const TAanslagRec& a, const TAanslagAfdrukKlant& klant)
{
    TAfdrukStaat& s = AfdrukStaat();
    const char valuta = s.AfdrukValutaTeken;
    const bool valutaAan = s.ValutatekenAfdrukken;
    const bool nulBlanco = s.NulBlanco;
    // Restores the three shared settings on every way out, also when a database error is thrown
    // halfway through the report. Regellengte is not among them; VulPaginas keeps a
    // TBewaardeRegellengte around the job.
    struct Herstel {
        TAfdrukStaat& s;
        char valuta;
        bool valutaAan, nulBlanco;
        ~Herstel()
        {
            s.AfdrukValutaTeken = valuta;
            s.ValutatekenAfdrukken = valutaAan;
            s.NulBlanco = nulBlanco;
        }
    } herstel{s, valuta, valutaAan, nulBlanco};
    s.ValutatekenAfdrukken = false;
    s.AfdrukValutaTeken = ' ';
    s.NulBlanco = true;

    const TIndeling ind = BepaalIndeling(a, klant.Bedrijf);
    s.Regellengte = ind.Breedte;
    const QString jaar = a.Jaar != 0 ? QString::number(a.Jaar) : QString();
    // The date is limited to 32 positions and the client number gets what is left: a date text of
    // 22 on a width of 119 leaves 97, so the date ends at the right edge.
    const QByteArray datum = T(QStringLiteral("Datum: ") + DatumVoluit(Vandaag())).left(32);
    WisPaginaKop();
    VoegKopRegelToe(CentreerTekstInBreedte(T(QStringLiteral("Aanslagen ") + MiddelcodeAfkorting(a.BelastingSoort) + u' ' + jaar),
                                           ind.Breedte));
    VoegKopRegelToe(QByteArray());
    VoegKopRegelToe(LinksUitlijnen(T(klant.Naam), ind.Breedte));
    VoegKopRegelToe(LinksUitlijnen(T(klant.FiNummer), ind.Breedte - static_cast<int>(datum.size())) + datum);
    VoegKopRegelToe(MaakScheidingsLijn());

    TAanslagenRapport rapport(dm, ind);
    rapport.Kolomkop();
    const QString berekend = MaakStrGelijk(QStringLiteral("AanslagCode"), kBerekend, true);
    // A stored assessment that is not computed follows the computed ones from the database; a
    // computed one is printed alone. With ID 0 there is no single assessment to show, and both
    // blocks come from the database.
    if (a.ID != 0 && a.AanslagCode != kBerekend) {
        rapport.Blok(MaakAndConditie({ind.Conditie, berekend}), true);
        rapport.Rijen({a}, false);
    } else if (a.ID != 0) {
        rapport.Rijen({a}, true);
    } else {
        rapport.Blok(MaakAndConditie({ind.Conditie, berekend}), true);
        rapport.Blok(MaakAndConditie({ind.Conditie, QStringLiteral(" not (") + berekend + u')'}), false);
    }
}

// Keeps its own copy of the assessment, so the caller's record may change or disappear while the
// preview is open.
TfrmAanslagSchermAf::TfrmAanslagSchermAf(const TAanslagRec& aanslag, QWidget* eigenaar)
    : TfrmSchermPrtStrList(eigenaar), m_aanslag(aanslag)
{
    setWindowTitle(QStringLiteral("Aanslagen"));
}

// Any failure, including a missing connection or an unknown client, becomes a warning here. The
// base class is called after the try block in either case, so the window still builds its pages.
void TfrmAanslagSchermAf::VulPaginas()
{
    TTavDataModule* dm = GetDataModule();
    try {
        if (!dm) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        const TAanslagAfdrukKlant klant = LeesAanslagAfdrukKlant(*dm, m_aanslag.KlantID);
        WinPrinterLees();
        WinPrinterCalc();
        // The lines go into fresh preview lists, which the window then shows.
        TAfdrukStaat& s = AfdrukStaat();
        // These choose the destination of the lines and must be set before DrukAf runs the job.
        s.UitvoerSoort = TUitvoerSoort::Scherm;
        s.VoorbeeldInLijst = true;
        s.VoorbeeldOpnieuw = true;
        const TBewaardeRegellengte bewaard;  // the assessments are as wide as their columns
        DrukAf([&] { SchrijfAanslagenAfdruk(*dm, m_aanslag, klant); });
    } catch (const std::exception& e) {
        ToonMelding(QStringLiteral("Fout tijden afdrukken aanslagen:\r\n") + FoutTekst(e), TMsgDlgType::mtWarning, mb::OK, 0);
    }
    TfrmSchermPrtStrList::VulPaginas();
}
