/*
 * Writes an XML export of the clients whose ids are given as one text: their master data, their
 * filing extensions for 2021 and their calculated assessments for 2021. MaakDorRecordsXML stores
 * the id list in a TDorRecordsXML and starts it; VulInhoud writes the header, parses the list and
 * opens one group for each of the three lists. Each list writer first collects its ids or rows, so
 * that the progress range knows its total, and then writes one Record for each entry that passes
 * its checks. The member KlantID holds the client being written and is set anew in each loop. Text
 * values go through SchrijfTekst, which strips accents, and stored dates through
 * DatumTekstNaarDatumTijd.
 */
#include "migration/dorrecordsxml.h"

#include "database/aanslagen.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/kantoren.h"
#include "database/klanten.h"
#include "database/klantopzoeken.h"
#include "database/rijhulp.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"
#include "database/uitschatvelden.h"
#include "foundation/datums.h"
#include "foundation/namen.h"
#include "foundation/programinfo.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "foundation/voortgangdiensten.h"
#include "migration/klantsync.h"
#include "migration/migratiemapping.h"

#include <QDateTime>

#include <cmath>
#include <vector>

namespace {

// Turns a null data module into an ETavFout, so the list writers can use the reference without a
// test of their own.
TTavDataModule& DataModule()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm) throw ETavFout(QStringLiteral("Geen verbinding met de database."));
    return *dm;
}

// Reads ids separated by commas; parts that are empty, not a number or zero are dropped silently.
// So "12, x,,0,7" gives 12 and 7. Order and duplicates are kept.
QList<qint64> LeesKlantIDs(const QString& lijst)
{
    QList<qint64> ids;
    for (const QString& deel : lijst.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = deel.trimmed().toLongLong(&ok);
        if (ok && id != 0) ids << id;
    }
    return ids;
}

// Returns those of the given clients that have a row in the table, in order of KlantID. The ids
// come from the rows and not from the argument, so an id without a row disappears and the order of
// the argument is lost. The table name goes into the statement as it is, so pass only fixed names.
QList<qint64> KlantIDsUit(const QString& tabel, const QList<qint64>& klanten)
{
    TTavDataSet rij(cursorsoort::Vooruit, QStringLiteral(" SELECT KlantID\r\n FROM ") + tabel +
                                              MaakWhere(MaakInConditieInts(QStringLiteral("KlantID"), klanten)) +
                                              MaakOrderBy(QStringLiteral("KlantID")));
    QList<qint64> ids;
    for (; !rij.Eof(); rij.Next()) ids << rijhulp::Int(rij, "KlantID");
    return ids;
}

// Translates the stored status to the code used in the export. The numbers do not run parallel: 2
// becomes "3", and 3 and 4 both become "6", so the stored status cannot be derived from the
// export. Any other value, 0 included, gives an empty text.
QString AanwijsStatusTekst(int status)
{
    switch (status) {
    case 1: return QStringLiteral("1");
    case 2: return QStringLiteral("3");
    case 3:
    case 4: return QStringLiteral("6");
    case 5: return QStringLiteral("5");
    default: return {};
    }
}

// Rounds to whole units with halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
qint64 Rond(long double x) { return static_cast<qint64>(std::llround(x)); }

// Appends every row of the statement, each read with its table's record reader.
template <class Rec>
void LeesRijen(TTavDataModule& dm, const QString& sql, void (*lees)(TTavDataModule&, const TTavAdoQuery&, Rec&),
               std::vector<Rec>& rijen)
{
    // The rows are all copied to memory before any is written. The vector is not cleared, which
    // lets SchrijfUitstel gather two tables in one list.
    TTavAdoQuery q(cursorsoort::Vooruit, sql);
    for (; !q.Eof(); q.Next()) {
        Rec r;
        lees(dm, q, r);
        rijen.push_back(r);
    }
}

// The progress text of writing a group: "Aanmaken <wat> (<aantal>)".
QString AanmaakTekst(const QString& wat, qsizetype aantal)
{
    return QStringLiteral("Aanmaken ") + wat + QStringLiteral(" (") + QString::number(aantal) + QLatin1Char(')');
}

}  // namespace

// In this pattern mm is the month and nn the minutes: 5 March 2021, 14:07:09 becomes "05-03-2021
// 14:07:09".
QString DatumTijdTekst(TDatumTijd x) { return DatumTijdNaarTekst(QStringLiteral("dd-mm-yyyy hh:nn:ss"), x); }

QString DatumTekstNaarDatumTijd(const QString& datum)
{
    // A stored value that is no date reaches the record as it stands: it is
    // left out rather than guessed.
    const QString d = datum.trimmed();
    // Dates are stored as eight digits, day first, such as "31122021". A value with separators,
    // "31-12-2021", has ten characters and gives an empty text, as an empty value does.
    return d.size() == 8 && IsGeldigeDatum(d) ? DatumTijdTekst(TekstNaarDatumTijd(d)) : QString();
}

TDorRecordsXML::TDorRecordsXML()
{
    Encoding = 0;
    ToonFouten = true;
}

// Strips accents from the value only; the element name is passed on unchanged. Numbers written
// with SchrijfInt do not come through here.
void TDorRecordsXML::SchrijfTekst(const QString& naam, const QString& waarde)
{
    SchrijfTekstVeld(naam, VerwijderAccenten(waarde), false);
}

void TDorRecordsXML::VulInhoud()
{
    const TMigratieHoofdFormDiensten& d = MigratieHoofdFormDiensten();
    BeginTag(QStringLiteral("Dorlin"));
    SchrijfTekst(QStringLiteral("aanmaakdatum"), DatumTijdTekst(QDateTimeNaarDatumTijd(QDateTime::currentDateTime())));
    // The main form's services may be unset, so each is tested before it is called. Without them
    // the version comes from ProgrammaVersie and the program name stays empty.
    SchrijfTekst(QStringLiteral("versienummer"), d.versie ? d.versie() : ib::ProgrammaVersie());
    SchrijfTekst(QStringLiteral("programma"), d.programmaNaam ? d.programmaNaam() : QString());
    const QList<qint64> klanten = LeesKlantIDs(KlantIDLijst);
    // With no usable id the document holds only the header elements. The test also keeps an empty
    // list out of the IN conditions that the three writers build.
    if (!klanten.isEmpty()) {
        SchrijfGroep(QStringLiteral("KlantenIbVpblijst"), {}, [&] { SchrijfKlanten(klanten); });
        SchrijfGroep(QStringLiteral("Uitstel"), {}, [&] { SchrijfUitstel(klanten); });
        SchrijfGroep(QStringLiteral("FiscaleKaart"), {}, [&] { SchrijfFiscaleKaart(klanten); });
    }
    EindeTag(QStringLiteral("Dorlin"));
}

void TDorRecordsXML::SchrijfKlanten(const QList<qint64>& klanten)
{
    TTavDataModule& dm = DataModule();
    QList<qint64> personen, bedrijven;
    {
        // The inner block ends this progress range before the next one starts; the total is 0
        // because the number of clients is not known yet.
        voortgang::TBereik v(QStringLiteral("Verzamelen klantgegevens..."), 0);
        personen = KlantIDsUit(QStringLiteral("TavPersonen"), klanten);
        bedrijven = KlantIDsUit(QStringLiteral("TavBedrijven"), klanten);
    }
    // Counts persons and companies together, so the steps for both, including persons that are
    // left out below, add up to the total.
    const qsizetype totaal = personen.size() + bedrijven.size();
    voortgang::TBereik v(AanmaakTekst(QStringLiteral("klantgegevens"), totaal), static_cast<int>(totaal));
    // Company clients have no record in this list.
    for (qsizetype i = 0; i < bedrijven.size(); ++i) voortgang::Stap();
    for (const qint64 id : personen) {
        KlantID = static_cast<qint32>(id);
        TavKlantenRec k;
        TavPersonenRec p;
        TTavAdresRec a;
        OpenPersoon(dm, KlantID, k, p, a);
        // Only when Flag is 0 does the stored number first go through VoegElfproefCijferToe.
        // Normalising comes last in both cases, so the check below and the Sofi_nummer element use
        // the same text.
        const QString sofi = NormaliseerBSN(k.Flag == 0 ? VoegElfproefCijferToe(p.SoFiNummer) : p.SoFiNummer);
        // A person whose number fails this check gets no Record at all, but the progress step
        // after the block is still taken.
        if (IsGeldigBSN(sofi)) {
            SchrijfGroep(QStringLiteral("Record"), {}, [&] {
                SchrijfGroep(QStringLiteral("Bezoekadres"), {}, [&] {
                    SchrijfTekst(QStringLiteral("StraatPostbus"), a.StraatPostbus);
                    SchrijfTekst(QStringLiteral("Huisnummer"), a.Huisnr);
                    SchrijfTekst(QStringLiteral("HuisnrToevoeging"), a.Huisnr2);
                    SchrijfTekst(QStringLiteral("Postcode"), a.Postcode);
                    SchrijfTekst(QStringLiteral("Plaats"), a.Plaats);
                    SchrijfTekst(QStringLiteral("Land"), a.Land);
                    SchrijfTekst(QStringLiteral("Regio"), a.Locatie);
                });
                SchrijfTekst(QStringLiteral("Klant_nummer"), k.Klantnummer);
                SchrijfTekst(QStringLiteral("IB_VPB_KlantGUID"), k.KlantGUID);
                SchrijfTekst(QStringLiteral("Sofi_nummer"), sofi);
                SchrijfTekst(QStringLiteral("Klant_tot"), DatumTekstNaarDatumTijd(k.DatumKlantTot));
                // Street, number and addition are repeated here as one line, next to the separate
                // elements inside Bezoekadres. The trim removes blanks at the ends, which empty
                // parts could leave.
                SchrijfTekst(QStringLiteral("Adres"), VoegNaamdelenSamen(a.StraatPostbus, a.Huisnr, a.Huisnr2).trimmed());
                SchrijfTekst(QStringLiteral("Post_code"), a.Postcode);
                SchrijfTekst(QStringLiteral("Plaats"), a.Plaats);
                SchrijfTekst(QStringLiteral("Email_adres"), p.Email);
                SchrijfTekst(QStringLiteral("Telefoon"), p.Telefoon);
                SchrijfTekst(QStringLiteral("TelefoonWerk"), p.TelefoonWerk);
                SchrijfTekst(QStringLiteral("Telefoon_mobiel"), p.TelefoonMobiel);
                SchrijfTekst(QStringLiteral("Fax_nummer"), p.Fax);
                SchrijfTekst(QStringLiteral("TeamDossierNr"), k.TeamDossierNr);
                SchrijfTekst(QStringLiteral("OpmerkingUS"), LaatsteOpmerkingUS(KlantID));
                SchrijfTekst(QStringLiteral("VexilorVoornaam"), p.Voornaam);
                SchrijfTekst(QStringLiteral("VexilorVoorvoegsels"), p.Voorvoegsels);
                SchrijfTekst(QStringLiteral("VexilorTussenvoegsels"), p.Tussenvoegsels);
                SchrijfTekst(QStringLiteral("VexilorAchternaam"), p.Achternaam);
                SchrijfTekst(QStringLiteral("VexilorTitel"), p.Titel);
                SchrijfTekst(QStringLiteral("VexilorAchtervoegsels"), p.Achtervoegsels);
                // Moments kept as TDatumTijd go straight to DatumTijdTekst; dates kept as text,
                // such as GeboorteDatum below, need DatumTekstNaarDatumTijd, which checks them
                // first.
                SchrijfTekst(QStringLiteral("KlantMutatieDatum"), DatumTijdTekst(p.DatumMutatie));
                SchrijfTekst(QStringLiteral("BezoekAdresMutatieDatum"), DatumTijdTekst(a.DatumMutatie));
                SchrijfTekst(QStringLiteral("GeboorteDatum"), DatumTekstNaarDatumTijd(p.GeboorteDatum));
                SchrijfTekst(QStringLiteral("DatumOverlijden"), DatumTekstNaarDatumTijd(p.DatumOverlijden));
                SchrijfTekst(QStringLiteral("Geslacht"), p.Geslacht);
                SchrijfTekst(QStringLiteral("TypeKlant"), k.TypeKlant);
                QString becon;
                // When no number is found the element is left out, not written empty.
                if (GetKantoorBECONnrVanKlant(dm, KlantID, becon)) SchrijfTekst(QStringLiteral("Becon_nummer"), becon);
                SchrijfTekst(QStringLiteral("DatumInvoer"), DatumTijdTekst(p.DatumInvoer));
                SchrijfTekst(QStringLiteral("DatumKlantSinds"), DatumTekstNaarDatumTijd(k.DatumKlantSinds));
                SchrijfTekst(QStringLiteral("VolMachtOntvangen"), DatumTekstNaarDatumTijd(k.VolMachtOntvangen));
                SchrijfInt(QStringLiteral("Nr_bk"), k.Inspectiecode, false);
            });
        }
        voortgang::Stap();
    }
}

void TDorRecordsXML::SchrijfUitstel(const QList<qint64>& klanten)
{
    TTavDataModule& dm = DataModule();
    // One condition serves both tables below, so each must have the columns Jaar and KlantID.
    const QString conditie =
        MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("Jaar"), 2021), MaakInConditieInts(QStringLiteral("KlantID"), klanten)}));
    std::vector<TUitschatveldenRec> rijen;
    {
        voortgang::TBereik v(QStringLiteral("Verzamelen uitstelgegevens..."), 0);
        // The rows of the second table follow those of the first, and the sorting holds within one
        // table only. A client with a row in both therefore gets two records, which are not
        // merged.
        for (const char* tabel : {"TavUitSchatVelden", "TavUitExtraJaar"})
            LeesRijen(dm,
                      QStringLiteral(" SELECT *\r\n FROM ") + QLatin1String(tabel) + conditie +
                          MaakOrderBy(QStringLiteral("KlantID")),
                      &LeesUitSchatVeldenRec, rijen);
    }
    voortgang::TBereik v(AanmaakTekst(QStringLiteral("uitstelgegevens"), rijen.size()), static_cast<int>(rijen.size()));
    for (const TUitschatveldenRec& r : rijen) {
        KlantID = r.KlantID;
        TavKlantenRec k;
        QString fiNummer;
        // If the client is not found, fiNummer stays empty and the test below skips the row, so
        // the unfilled k is never written.
        if (GetKlant(dm, KlantID, k)) {
            ZoekFiNummer(dm, KlantID, 0, fiNummer);
            fiNummer = NormaliseerBSN(fiNummer);
        }
        if (!fiNummer.isEmpty() && IsGeldigElfproefNummer(fiNummer)) {
            SchrijfGroep(QStringLiteral("Record"), {}, [&] {
                SchrijfInt(QStringLiteral("Belasting_Jaar"), r.Jaar, false);
                SchrijfTekst(QStringLiteral("IB_VPB_KlantGUID"), k.KlantGUID);
                SchrijfTekst(QStringLiteral("UitstelVerzonden"), DatumTekstNaarDatumTijd(r.UitstelVerzonden));
                SchrijfTekst(QStringLiteral("TerugkopUit"), DatumTekstNaarDatumTijd(r.TerugkopUit));
                SchrijfTekst(QStringLiteral("Uitstel_tot"), DatumTekstNaarDatumTijd(r.UitstelTot));
                // Only an empty book year date is replaced, by the first or last day of 2021. A
                // filled date that is invalid is not replaced and ends up as an empty text.
                const QString begin = r.BeginBoekJaar.trimmed().isEmpty() ? QStringLiteral("01012021") : r.BeginBoekJaar;
                const QString einde = r.EindeBoekJaar.trimmed().isEmpty() ? QStringLiteral("31122021") : r.EindeBoekJaar;
                SchrijfTekst(QStringLiteral("Begin_boekjaar"), DatumTekstNaarDatumTijd(begin));
                SchrijfTekst(QStringLiteral("Einde_boekjaar"), DatumTekstNaarDatumTijd(einde));
                SchrijfTekst(QStringLiteral("Aangifte_datum"), DatumTekstNaarDatumTijd(r.AangifteVerzonden));
                SchrijfTekst(QStringLiteral("UitstelBijDerden"), JaOfNee(r.VaVtFoutNu));
                SchrijfTekst(QStringLiteral("AanwijsPost"), JaNeeOfLeeg(r.AanwijsPost));
                SchrijfTekst(QStringLiteral("AanwijsStatus"), AanwijsStatusTekst(r.AanwijsStatus));
                const QString bi = r.BijzInciUitstel.trimmed().toLower();
                // The value for both kinds of extension: 5 when UitstelStatus is 3, otherwise 1. A
                // code " B " with status 3 thus gives BijzonderUitstel 5, followed by
                // BijzInciUitstel "j" and the motivation.
                const int mate = r.UitstelStatus == 3 ? 5 : 1;
                if (bi == QLatin1String("b")) SchrijfInt(QStringLiteral("BijzonderUitstel"), mate, true);
                if (bi == QLatin1String("i")) SchrijfInt(QStringLiteral("IncidenteelUitstel"), mate, true);
                if (bi == QLatin1String("d")) SchrijfTekst(QStringLiteral("IndividueelUitstel"), QStringLiteral("j"));
                // Code "d" is not counted here: it has IndividueelUitstel "j" from above, yet gets
                // BijzInciUitstel "n" and no Motivering.
                if (bi == QLatin1String("b") || bi == QLatin1String("i")) {
                    SchrijfTekst(QStringLiteral("BijzInciUitstel"), QStringLiteral("j"));
                    SchrijfTekst(QStringLiteral("Motivering"), r.Motivering);
                } else {
                    SchrijfTekst(QStringLiteral("BijzInciUitstel"), QStringLiteral("n"));
                }
                SchrijfTekst(QStringLiteral("OpParkeerLijstOms"), JaNeeOfLeeg(r.OpParkeerLijst));
                SchrijfTekst(QStringLiteral("BlokRegJN"), JaOfNee(r.BlokRegJN));
                SchrijfTekst(QStringLiteral("Uitstel_medium"), r.UitstelRegeling);
                SchrijfTekst(QStringLiteral("OpmerkingUSJaarAfh"), r.OpmerkingUSJaarAfh);
                SchrijfInt(QStringLiteral("UitstelStatus"), r.UitstelStatus, true);
                SchrijfTekst(QStringLiteral("Sofi_nummer"), fiNummer);
                SchrijfTekst(QStringLiteral("TypeKlant"), k.TypeKlant);
            });
        }
        voortgang::Stap();
    }
}

void TDorRecordsXML::SchrijfFiscaleKaart(const QList<qint64>& klanten)
{
    TTavDataModule& dm = DataModule();
    std::vector<TAanslagRec> rijen;
    {
        voortgang::TBereik v(QStringLiteral("Verzamelen fiscale kaartgegevens..."), 0);
        // Selects the rows with code CALC for 2021 and three kinds of tax. Each row becomes its
        // own record, so one client can have several, sorted by kind.
        LeesRijen(dm,
                  QStringLiteral(" SELECT *\r\n FROM TavAanslagen") +
                      MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("Jaar"), 2021),
                                                 MaakStrGelijk(QStringLiteral("AanslagCode"), QStringLiteral("CALC"), true),
                                                 MaakInConditieInts(QStringLiteral("KlantID"), klanten),
                                                 MaakInConditieInts(QStringLiteral("BelastingSoort"), {110, 180, 200})})) +
                      MaakOrderBy(QStringLiteral("KlantID, BelastingSoort")),
                  &LeesAanslagRec, rijen);
    }
    voortgang::TBereik v(AanmaakTekst(QStringLiteral("fiscale kaarten"), rijen.size()), static_cast<int>(rijen.size()));
    for (const TAanslagRec& r : rijen) {
        // The step comes first because the two continue statements below would otherwise skip it
        // and the count would fall short.
        voortgang::Stap();
        KlantID = r.KlantID;
        TavKlantenRec k;
        if (!GetKlant(dm, KlantID, k)) continue;
        QString fiNummer;
        ZoekFiNummer(dm, KlantID, 0, fiNummer);
        // The number is only trimmed here; unlike the other two lists there is no normalising and
        // no validity check.
        fiNummer = fiNummer.trimmed();
        // A client without a tax number has no card; the other assessments still go.
        if (fiNummer.isEmpty()) continue;
        // Rounding before the sums makes the totals agree with the BelastingExt and
        // BelastbaarBedragExt elements written at the end: 1234.5 counts as 1235 in both places.
        const long double belastingExt = std::llround(r.BelastingExt);
        const long double belastbaarExt = std::llround(r.BelastbaarBedragExt);
        qint64 totaal, belastbaar, teBetalen;
        if (r.BelastingSoort == 110 || r.BelastingSoort == 125) {
            totaal = qint64(r.Belasting2) + Rond(belastingExt) + r.Belasting3;
            belastbaar = qint64(r.Belastbaar2) + Rond(belastbaarExt) + r.Belastbaar3;
            // For example, a total of 5500 with no fines, 50 interest, 2500 credits and 1000 paid
            // gives 2050. The result is negative when credits and payments exceed the rest.
            teBetalen = totaal + r.Boetes + r.HeffingsRente - r.HeffingsKortingen - r.Betaald;
        } else {
            totaal = Rond(belastingExt);
            belastbaar = Rond(belastbaarExt);
            // For the other kinds only the Ext amounts make up the totals, and HeffingsKortingen
            // is not deducted, although that field and the 2 and 3 amounts are still written
            // below.
            teBetalen = r.Boetes + totaal + r.HeffingsRente - r.Betaald;
        }
        SchrijfGroep(QStringLiteral("Record"), {}, [&] {
            SchrijfTekst(QStringLiteral("IB_VPB_KlantGUID"), k.KlantGUID);
            SchrijfTekst(QStringLiteral("TypeKlant"), k.TypeKlant);
            SchrijfTekst(QStringLiteral("BSN"), fiNummer);
            SchrijfTekst(QStringLiteral("DatumKlantTot"), DatumTekstNaarDatumTijd(k.DatumKlantTot));
            SchrijfInt(QStringLiteral("Totaal_Belasting"), totaal, true);
            SchrijfInt(QStringLiteral("Totaal_Belastbaar_Inkomen"), belastbaar, true);
            SchrijfInt(QStringLiteral("TeBetalen"), teBetalen, true);
            SchrijfTekst(QStringLiteral("AanmaakDatum"), DatumTijdTekst(r.Datum));
            SchrijfInt(QStringLiteral("Jaar"), r.Jaar, false);
            SchrijfInt(QStringLiteral("BelastingSoort"), r.BelastingSoort, false);
            SchrijfTekst(QStringLiteral("AanslagCode"), r.AanslagCode);
            SchrijfTekst(QStringLiteral("Omschrijving"), r.Omschrijving);
            SchrijfInt(QStringLiteral("BelastbaarBedrag"), r.BelastbaarBedrag, true);
            SchrijfInt(QStringLiteral("Belasting"), r.Belasting, true);
            SchrijfTekst(QStringLiteral("Aanslagnummer"), r.Aanslagnummer);
            // Pairs each element name with its value; the order of this table is the order in the
            // document.
            const std::pair<const char*, qint32> optioneel[] = {
                {"Belastbaar2", r.Belastbaar2},         {"Belasting2", r.Belasting2},
                {"Belastbaar3", r.Belastbaar3},         {"Belasting3", r.Belasting3},
                {"HeffingsKortingen", r.HeffingsKortingen}, {"HeffingsRente", r.HeffingsRente},
                {"Tariefaanpassing", r.Tariefaanpassing}, {"AftrekEldersBlst", r.AftrekEldersBlst},
                {"Boetes", r.Boetes},                   {"Betaald", r.Betaald},
                {"WijktAf", r.WijktAf},
            };
            for (const auto& [naam, waarde] : optioneel) SchrijfInt(QLatin1String(naam), waarde, false);
            SchrijfTekst(QStringLiteral("Toelichting"), r.Toelichting);
            SchrijfInt(QStringLiteral("BelastbaarBedragExt"), Rond(belastbaarExt), true);
            SchrijfInt(QStringLiteral("BelastingExt"), Rond(belastingExt), true);
        });
    }
}

bool MaakDorRecordsXML(const QString& klantIDLijst, const QString& bestandsnaam)
{
    // A new object for each export, so no KlantID or list remains from an earlier one.
    // KlantIDLijst must be set before Maak, since VulInhoud reads the clients from it.
    TDorRecordsXML xml;
    xml.KlantIDLijst = klantIDLijst;
    return xml.Maak(bestandsnaam);
}
