/*
 * Turns assessments from the client database into cards of the return. Records are read and
 * converted to list rows first; the rows that the user chose then go through ImporteerAanslagen,
 * which picks a card code, amount field and person for each and asks ZoekOfMaakAanslagKaart for a
 * position. The assessment number in a card's description is the only link back to the assessment,
 * so presence is tested by comparing its digits. HuidigeKaart is the shared working card:
 * searching and filling both use it, and the result is copied into the store afterwards.
 */
#include "shell/aanslagimport.h"

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "foundation/codetabellen.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/sofinummer.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"

#include <QDateTime>

namespace {

// ImporteerAanslagen writes these three codes and AanslagAanwezig looks for the same three; a new
// code has to be added in both.
const QString kVoorlopig = QStringLiteral("5000.10");
const QString kTeruggaaf = QStringLiteral("5001.00");
const QString kZvw = QStringLiteral("5020.00");
// An assessment dated after this year puts its amount in field 3 of the card, others in field 2,
// unless it is a refund.
constexpr int kJaar = 2021;

// The same four codes as in the query of LeesImportAanslagen; keep the two lists equal.
bool ImportMiddel(int code) { return code == 110 || code == 125 || code == 180 || code == 190; }

}  // namespace

// Makes numbers comparable whatever their punctuation: "1234.56.789.H.16.01" becomes
// "123456789H1601". Lower-case letters are dropped as well.
QString AanslagnummerCijfers(const QString& tekst)
{
    QString uit;
    for (const QChar c : tekst)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('H') || c == QLatin1Char('W')) uit += c;
    return uit;
}

std::vector<TAanslagRec> LeesImportAanslagen(TTavDataModule& dm, qint32 klantID, qint32 jaar)
{
    // Deleted assessments (Flag 0) are no part of the client's file any more.
    TTavAdoQuery rijen(cursorsoort::Lezen);
    // The values are bound in the order of the question marks: client first, then year.
    rijen.ZetWaarden({klantID, jaar});
    rijen.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavAanslagen") +
                  MaakWhere(MaakAndConditie({QStringLiteral("(KlantID = ?)"), QStringLiteral("(Jaar = ?)"),
                                             QStringLiteral("(AanslagCode <> 'CALC')"),
                                             QStringLiteral("(BelastingSoort IN (110, 125, 180, 190))"),
                                             MaakIntGelijk(QStringLiteral("Flag"), 1)})));
    std::vector<TAanslagRec> uit;
    for (; !rijen.Eof(); rijen.Next()) {
        TAanslagRec a;
        LeesAanslagRec(dm, rijen, a);
        uit.push_back(a);
    }
    return uit;
}

// Leaves `rij` untouched when it returns false; otherwise the row is reset first, so no field of
// an earlier assessment remains.
bool MaakImportAanslag(const QString& naam, const TAanslagRec& a, TImportAanslag& rij)
{
    if (!ImportMiddel(a.BelastingSoort)) return false;
    rij = TImportAanslag();
    rij.Naam = naam;
    rij.Nummer = FormatteerAanslagnummer(a.Aanslagnummer);
    rij.Middel = MiddelcodeAfkorting(a.BelastingSoort);
    rij.Soort = AanslagSoortOmschrijving(a.AanslagCode);
    rij.Datum = DatumTijdNaarQDateTime(a.Datum).date().toString(QStringLiteral("dd-MM-yyyy"));
    // Income tax adds up the three boxes and deducts the credits: 9000 + 0 + 500 - 2500 = 7000.
    // With 6000 paid, TeBetalen becomes 1000; interest and fines show in Overig and are not part
    // of it.
    if (a.BelastingSoort == 110 || a.BelastingSoort == 125) {
        rij.Belastbaar = a.BelastbaarBedrag + a.Belastbaar2 + a.Belastbaar3;
        rij.Belasting = a.Belasting + a.Belasting2 + a.Belasting3 - a.HeffingsKortingen;
    } else {
        rij.Belastbaar = a.BelastbaarBedrag;
        rij.Belasting = a.Belasting;
    }
    rij.Voorheffing = a.Betaald;
    rij.Overig = a.HeffingsRente + a.Boetes;
    rij.TeBetalen = rij.Belasting - a.Betaald;
    rij.KlantID = a.KlantID;
    return true;
}

bool AanslagAanwezig(const QString& nummer)
{
    const QString cijfers = AanslagnummerCijfers(nummer);
    // A short number would turn up inside many unrelated descriptions. The letters H and W count
    // towards the 8.
    if (cijfers.size() < 8) return false;
    TKaartenbak& bak = Kaartenbak();
    if (!bak.Aangemaakt()) return false;
    for (int slot = 1; slot < bak.VolgendeVrij() && slot <= bak.Capaciteit(); ++slot) {
        if (bak.Status(slot) != 1) continue;
        const TKaart& k = bak.Kaart(slot);
        const QString code = k.Code();
        if (code != kZvw && code != kVoorlopig && code != kTeruggaaf) continue;
        // The whole number must occur in the description, which may hold other text besides.
        if (KomtVoorIn(cijfers, AanslagnummerCijfers(k.Omschrijving()))) return true;
    }
    return false;
}

int ZoekOfMaakAanslagKaart(const QString& letter, const QString& nummer, const QString& code, const TKeuzeVraag& vraag)
{
    // Only the first 11 characters are compared, so "123456789H1601" and "123456789H1602" both
    // search for "123456789H1" and a later assessment of the same series also raises the question.
    const QString sleutel = AanslagnummerCijfers(nummer).left(11);
    int positie = 0;
    // Each call moves `positie` on to the next card with this letter and code; starting at 0
    // covers them from the beginning.
    while (ZoekKaart(positie, letter, code)) {
        if (!KomtVoorIn(sleutel, AanslagnummerCijfers(HuidigeKaart().Omschrijving()))) continue;
        const QString opties = QStringLiteral("De aanwezige aanslag vervangen door ") + nummer + QStringLiteral("\r\n") +
                               nummer + QStringLiteral(" importeren, de aanwezige aanslag ook behouden ") +
                               QStringLiteral("\r\n") + nummer + QStringLiteral(" niet importeren ");
        const int keuze = vraag(QStringLiteral("Een voorlopige aanslag (") + HuidigeKaart().Omschrijving().left(64) +
                                    QStringLiteral(") is al aanwezig."),
                                QStringLiteral("Wat wilt u doen?"), opties);
        // On replacing, HuidigeKaart still holds the card found, so fields that the import does
        // not set keep their values.
        if (keuze == 0) return positie;
        if (keuze == 1) break;
        return 0;
    }
    TKaartenbak& bak = Kaartenbak();
    if (bak.VolgendeVrij() < bak.Capaciteit()) {
        // The search may have left another card in HuidigeKaart; without emptying it, that card's
        // fields would end up in the new one.
        LeegKaart(HuidigeKaart());
        const int nieuw = bak.VolgendeVrij();
        bak.ZetVolgendeVrij(nieuw + 1);
        return nieuw;
    }
    FoutMelding(QStringLiteral("De kaartenbak is vol"));
    return 0;
}

// Rows are handled one by one without undoing: when a row gets no card the import ends, but cards
// and result lines of earlier rows remain.
void ImporteerAanslagen(const std::vector<TImportAanslag>& rijen, qint32 klant0, qint32 klant1,
                        const TKeuzeVraag& vraag, TImportResultaat& resultaat)
{
    for (const TImportAanslag& rij : rijen) {
        // The year is characters 5 to 8 of the date's digits (ddmmyyyy).
        const int jaar = QString(rij.Datum).remove(QLatin1Char('-')).mid(4, 4).toInt();
        // The date "21-03-2022" gives 2022 and so field 3. A date without a readable year gives 0
        // and falls in field 2.
        int slot = jaar > kJaar ? 3 : 2;
        QString code;
        qint32 bedrag = 0;
        // Health insurance is tested first and takes the whole tax, not the amount still to pay,
        // also when that is negative.
        if (rij.Middel.compare(MiddelcodeAfkorting(180), Qt::CaseInsensitive) == 0 ||
            rij.Middel.compare(MiddelcodeAfkorting(190), Qt::CaseInsensitive) == 0) {
            code = kZvw;
            bedrag = rij.Belasting;
        } else if (rij.TeBetalen < 0 && (rij.Soort == AanslagSoortOmschrijving(QStringLiteral("VRL")) ||
                                         rij.Soort == AanslagSoortOmschrijving(QStringLiteral("VTG")))) {
            // The amount is stored positive: a provisional assessment with -300 to pay becomes a
            // card 5001.00 with 300 in field 3, whatever its date.
            code = kTeruggaaf;
            bedrag = -rij.TeBetalen;
            slot = 3;
        } else {
            code = kVoorlopig;
            bedrag = rij.TeBetalen;
        }
        // Set before a card is sought, so the code is also known to the caller when the user skips
        // this row.
        resultaat.Code = code;
        QString letter;
        // The test on 0 prevents a row without a client from matching a partner passed as 0.
        if (rij.KlantID != 0 && rij.KlantID == klant0) {
            resultaat.Persoon = 0;
            letter = QStringLiteral("A");
        } else if (rij.KlantID != 0 && rij.KlantID == klant1) {
            resultaat.Persoon = 1;
            letter = QStringLiteral("E");
        } else {
            continue;
        }
        const int positie = ZoekOfMaakAanslagKaart(letter, rij.Nummer, code, vraag);
        if (positie == 0) return;
        TKaart& kaart = HuidigeKaart();
        kaart.ZetCode(code);
        kaart.ZetLetter(letter);
        kaart.ZetOmschrijving(rij.Nummer.left(40));
        kaart.ZetBedrag(slot, bedrag);
        TKaartenbak& bak = Kaartenbak();
        // Only this copy puts the filled working card into the store; status 1 then makes
        // AanslagAanwezig take the position into account.
        bak.Kaart(positie) = kaart;
        bak.ZetStatus(positie, 1);
        resultaat.Regels << VeldTekst(rij.Naam, 30) + rij.Middel.leftJustified(7) + rij.Nummer.leftJustified(25) +
                                QString(rij.Datum).replace(QLatin1Char('-'), QLatin1Char('/')) + QLatin1Char(' ') +
                                IntNaarTekstPunten(rij.TeBetalen, 12);
    }
}
