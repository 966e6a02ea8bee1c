/*
 * Builds an assessment from an EKA record, links it to a tax return and carries its status into
 * the workflow of that return. BepaalAangifteID is the centre: it derives the period and
 * sub-number from the tax code and the period text and searches for the return with them.
 * KoppelEnBergAanslag passes those same values to MaakAangifteInfo when the search finds nothing,
 * so they matter even when the result is 0. An id of 0 stands for "no return" throughout. Lookup
 * errors are reported to the user and then count as not found.
 */
#include "workflow/ekaaanslag.h"

#include "database/aangifteinfo.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/klantenlijst.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "database/workflow.h"
#include "filing/berichtsoorten.h"
#include "foundation/codetabellen.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "workflow/ekacodes.h"
#include "workflow/ekawaarschuwing.h"

#include <exception>

namespace {

// The objection term runs this many days from the assessment's date.
constexpr int kBezwaarTermijn = 42;

bool IsVoorlopigeMiddelcode(int code) { return code == 125 || code == 190 || code == 210; }

// A corporate-tax assessment belongs to the second financial year's return
// when its period ends in the next year, or on 31 December of the year
// itself. The period text holds ddmmyyyy dates; only its digits count.
bool IsTweedeBoekjaar(const QString& periodeTekst, int jaar)
{
    QString cijfers;
    for (const QChar c : periodeTekst)
        if (c.isDigit()) cijfers += c;
    // Only the last eight digits count, as the end date. For 2020, "01-07-2020 / 30-06-2021" ends
    // in 2021 and gives true, and so does an end on 31-12-2020; an end on 30-06-2020 gives false,
    // as does a text with fewer than eight digits.
    if (cijfers.size() < 8) return false;
    const int eindJaar = cijfers.right(4).toInt();
    const QString eindDagMaand = cijfers.mid(cijfers.size() - 8, 4);
    return eindJaar == jaar + 1 || (eindJaar == jaar && eindDagMaand == QLatin1String("3112"));
}

}  // namespace

void VulAanslagUitEKA(TTavDataModule& dm, TTavEKARec& eka, TAanslagRec& aanslag)
{
    aanslag = TAanslagRec();
    // An assessment already stored for this EKA record is the starting point, so fields not copied
    // below keep their values. After a failed lookup the record is emptied again, so nothing
    // half-filled remains.
    if (!GetAanslagOpEkaID(dm, eka.ID, aanslag)) {
        aanslag = TAanslagRec();
        aanslag.Nieuw = true;
    }
    aanslag.BelastingSoort = EKAMiddelcode(eka);
    aanslag.EkaID = eka.ID;
    aanslag.KlantID = eka.KlantID;
    aanslag.Jaar = eka.Belastingjaar;
    aanslag.Aanslagnummer = eka.Aanslagnummer;
    aanslag.Datum = eka.Dagtekening;
    aanslag.AanslagCode = eka.Aanslagsoort;
    aanslag.WijktAf = eka.Status;
    // Without a tax kind, client or year no search is possible. An existing link is cleared as
    // well, while the fields copied above stay filled.
    if (eka.BelastingSoort <= 0 || aanslag.KlantID == 0 || aanslag.Jaar <= 0) {
        aanslag.AangifteID = 0;
        return;
    }
    // VAT and ICP returns are numbered per year within the tax number.
    qint32 subNummer = eka.BelastingSoort == 3 || eka.BelastingSoort == 5 ? AanslagJaarUitNummer(eka.Aanslagnummer) : 0;
    // A known period is searched for directly. Otherwise eka.Periode is passed by reference, so
    // the caller's EKA record receives the period that was derived.
    if (eka.Periode != 0)
        aanslag.AangifteID = ZoekAangifteID(aanslag.KlantID, eka.BelastingSoort, eka.Periode, eka.Belastingjaar, subNummer);
    else
        aanslag.AangifteID = BepaalAangifteID(dm, aanslag, eka.Periode, subNummer, eka.Aanslagperiode);
}

// periode is both input and output, while subNummer is output only and is reset at once. Both may
// hold a usable value when the result is 0.
qint32 BepaalAangifteID(TTavDataModule& dm, const TAanslagRec& aanslag, qint32& periode, qint32& subNummer,
                        const QString& periodeTekst)
{
    subNummer = 0;
    if (aanslag.KlantID == 0 || aanslag.Jaar == 0 || aanslag.BelastingSoort < 100) return 0;
    try {
        const qint32 klant = aanslag.KlantID;
        const qint32 jaar = aanslag.Jaar;
        const int middel = MiddelcodeNaarSoort(aanslag.BelastingSoort);
        // This test precedes the switch because these codes use period 99 whatever tax kind they
        // map to.
        if (IsVoorlopigeMiddelcode(aanslag.BelastingSoort)) {
            periode = 99;
            return ZoekAangifteID(klant, middel, 99, jaar, 0);
        }
        switch (middel) {
        case 1:
        case 6:
            // The period is set before the search, so the caller also has it when no return
            // exists.
            periode = 40;
            return ZoekAangifteID(klant, middel, 40, jaar, 0);
        case 4: {
            // The whole year (40) unless the period shows the second financial
            // year (41); a lone period-41 return is taken as it is.
            const qint32 geheel = ZoekAangifteID(klant, middel, 40, jaar, 0);
            const qint32 tweede = ZoekAangifteID(klant, middel, 41, jaar, 0);
            periode = 40;
            // With neither return present the period stays 40, and a return created afterwards
            // covers the whole year.
            if (geheel == 0 && tweede == 0) return 0;
            if (geheel == 0) {
                periode = 41;
                return tweede;
            }
            if (tweede == 0) return geheel;
            QString tekst = periodeTekst;
            TTavEKARec eka;
            // The EKA record is read only when both returns exist and the caller gave no text; in
            // the other cases the text makes no difference.
            if (tekst.isEmpty() && GetEKA(dm, aanslag.EkaID, eka, nullptr)) tekst = eka.Aanslagperiode;
            if (!IsTweedeBoekjaar(tekst, jaar)) return geheel;
            periode = 41;
            return tweede;
        }
        case 2:
        case 3:
        case 5: {
            subNummer = AanslagJaarUitNummer(aanslag.Aanslagnummer);
            QString tekst = periodeTekst;
            if (tekst.isEmpty()) {
                TTavEKARec eka;
                if (!GetEKA(dm, aanslag.EkaID, eka, nullptr)) return 0;
                // Without a text from the caller, the period of the EKA record replaces the one
                // passed in; the text is parsed only if that period is 0.
                periode = eka.Periode;
                tekst = eka.Aanslagperiode;
            }
            // Bit 7 of the parsed code marks a text that was not a clean period.
            if (periode == 0) periode = PeriodeTekstNaarCode(tekst) & ~0x80;
            return ZoekAangifteID(klant, middel, periode, jaar, subNummer);
        }
        default:
            return 0;
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in BepaalAangifteID:\r\n") + FoutTekst(e));
        return 0;
    }
}

qint32 BepaalAangifteID(TTavDataModule& dm, const TAanslagRec& aanslag, const QString& periodeTekst)
{
    // For callers that need just the id; the derived period and sub-number are dropped.
    qint32 periode = 0;
    qint32 subNummer = 0;
    return BepaalAangifteID(dm, aanslag, periode, subNummer, periodeTekst);
}

qint32 MaakAangifteInfo(TTavDataModule& dm, const TAanslagRec& aanslag, qint32 periode, qint32 subNummer)
{
    TTavAangifteRec rec;
    rec.KlantID = aanslag.KlantID;
    rec.Jaar = aanslag.Jaar;
    // Bit 7 is removed from the tax kind before it is stored, so 0x83 would be kept as 3.
    rec.BelastingMiddel = MiddelcodeNaarSoort(aanslag.BelastingSoort) & ~0x80;
    rec.Periode = periode;
    rec.SubNummer = subNummer;
    rec.HuidigeTaakCode = 100;
    BergAangifteInfo(dm, rec);
    return rec.ID;
}

bool KoppelEnBergAanslag(TTavDataModule& dm, TAanslagRec& aanslag)
{
    // An assessment that already has a return gives true at once and is not stored here.
    if (aanslag.AangifteID != 0) return true;
    qint32 periode = 0;
    qint32 subNummer = 0;
    aanslag.AangifteID = BepaalAangifteID(dm, aanslag, periode, subNummer, QString());
    // The search has filled periode and subNummer even though it found nothing, so the new return
    // gets the key that was searched for. For tax kind 1 that is period 40 and sub-number 0.
    if (aanslag.AangifteID == 0) aanslag.AangifteID = MaakAangifteInfo(dm, aanslag, periode, subNummer);
    // The assessment is stored only once it has a return; without one the result is false and
    // nothing is written for it.
    if (aanslag.AangifteID == 0) return false;
    BergAanslag(dm, aanslag);
    return true;
}

bool DefAangifteAlGedaan(TTavDataModule&, qint32 klantID, qint32 jaar, TDatumTijd datum)
{
    // Dates are compared as numbers, and a value below 0.1 counts as no date.
    if (jaar < 2000 || klantID == 0 || datum < 0.1) return false;
    try {
        TTavDataSet rijen(cursorsoort::Vooruit,
                          QStringLiteral(" SELECT AangifteVerzonden\r\n FROM TavUitSchatVelden") +
                              MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                                         MaakIntGelijk(QStringLiteral("Jaar"), jaar),
                                                         QStringLiteral("(AangifteVerzonden IS NOT NULL)")})));
        for (; !rijen.Eof(); rijen.Next()) {
            const TDatumTijd verzonden = rijhulp::Datum(rijen, "AangifteVerzonden");
            // One return sent strictly before the date is enough; one sent at exactly that moment
            // does not count.
            if (verzonden > 0.1 && verzonden < datum) return true;
        }
        return false;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in DefAangifteAlGedaan: ") + FoutTekst(e));
        return false;
    }
}

void BijwerkenEkaStatusInAangifte(TTavDataModule& dm, const TAanslagRec& aanslag, int status)
{
    qint32 aangifteID = aanslag.AangifteID;
    // An id found here serves this call only; the assessment itself is not changed.
    if (aangifteID == 0) aangifteID = BepaalAangifteID(dm, aanslag, QString());
    if (aangifteID == 0) return;
    TTavAangifteRec aangifte;
    if (!GetAangifteInfo(dm, aangifteID, aangifte)) return;
    const int code = EKAStatusNaarStatusCode(status, aanslag.AanslagCode, aangifte.HuidigeTaakCode);
    // The code 999 means that this status leads to no status line.
    if (code == 999) return;
    TTavStatusRegelRec huidig;
    // A return already standing at this code is left alone, so repeating the call adds no second
    // set of lines or planning.
    if (aangifte.HuidigeStatusID != 0 && GetStatusregel(dm, aangifte.HuidigeStatusID, huidig) &&
        huidig.StatusCode == code)
        return;
    const QString datum = DatumNaarTekst(aanslag.Datum);
    // Every line written below carries the assessment's date, not today's.
    const auto regel = [&](int statusCode, const QString& opmerking) {
        AddStatusregel(dm, aangifteID, static_cast<qint16>(statusCode), datum, 0, opmerking);
    };
    // The status lines and the planning belong together, so a failure halfway must undo them all.
    dm.StartTransactie();
    try {
        regel(code, aanslag.Toelichting);
        int taak = 0;
        if (code == 7100) taak = 700;
        if (code == 8100) taak = 800;
        if (code == 9200) taak = 900;
        if (taak != 0) {
            // The next task is planned so that the objection term can still be met.
            const TDatumTijd plan = aanslag.Datum + kBezwaarTermijn - TEKAwarning::GetDagenTermijn();
            // The assignee is determined with the task code read before the new status line was
            // added, since aangifte is not read again.
            BijwerkenPlanning(dm, aangifteID, taak, plan, BepaalBehandelaar(dm, aangifteID, aangifte.HuidigeTaakCode));
        }
        if (code == 7600 || code == 8600) regel(3900, QString());  // Terug naar taak Invoeren
        // The follow-up depends on the period: 40 and 41 go on to 8000, 99 is closed with 9999,
        // and other periods get no extra line.
        if (code == 7200) {
            if (aangifte.Periode == 40 || aangifte.Periode == 41) regel(8000, QString());  // Wacht op definitieve aanslag
            if (aangifte.Periode == 99) regel(9999, QString());  // Aangifte afgehandeld
        }
        if (code == 8200) regel(9999, QString());
        dm.CommitTransactie();
    } catch (const std::exception& e) {
        // The rollback removes every line added above. The error is shown but not passed on, so
        // the caller cannot tell that nothing was stored.
        dm.RollbackTransactie();
        FoutMelding(QStringLiteral("Fout in  BijwerkenEkaStatusInAangifte: ") + FoutTekst(e));
    }
}
