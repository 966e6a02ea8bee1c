/*
 * Writes the annual accounts of the enterprises in the return, one "Onderneming" element for each
 * enterprise that has them. SchrijfJaarstukken switches to an enterprise and then calls the part
 * writers in a fixed order. They take their figures from the enterprise's own records (Link and
 * Jaarcijfers) and from the shared Jaarstukdata(), which is why the switch has to come first. A
 * part that fails is logged and raised again, which ends the whole loop and makes the result
 * false.
 */
#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "migration/migratiemapping.h"
#include "migration/migratiesecties.h"
#include "migration/migratietags.h"
#include "returndoc/ondernemingen.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

constexpr int kBtwRegelGrootte = 16;  // four int32 per VAT line
// The line numbers 501 to 560 are used as such in SchrijfBtw and in the element names; BtwWaarde
// subtracts 501 to find the record.
constexpr int kEersteBtwRegel = 501;
constexpr int kLaatsteBtwRegel = 560;
// The sixty texts 16001 to 16060 correspond to fields 1 to 60 of the annual accounts.
constexpr int kEersteWbTekst = 16001;
constexpr int kLaatsteWbTekst = 16060;

// Runs one writer of the enterprise; its failure is logged under its key and
// then raised with the name the export reports.
void Onderdeel(TMigratieMapping& x, const char* sleutel, const char* naam, const std::function<void()>& schrijver)
{
    // Unlike Groep for the figures, this does not answer false but throws again, so the caller
    // needs no test per part. The cause is in the log under `sleutel`; the new exception carries
    // only `naam`, and SchrijfJaarstukken logs that as a second line.
    try {
        schrijver();
    } catch (const std::exception& e) {
        x.Logregel(QLatin1String(sleutel), MigratieFoutmelding(e));
        throw ETavFout(QLatin1String(naam));
    }
}

QString ZonderMap(const QString& pad)
{
    // Accepts both kinds of slash and takes the last one. Without a slash the search gives -1, so
    // mid(0) returns the whole text.
    const qsizetype i = std::max(pad.lastIndexOf(u'\\'), pad.lastIndexOf(u'/'));
    return pad.mid(i + 1);
}

QString ZonderExtensie(const QString& naam)
{
    const qsizetype punt = naam.lastIndexOf(u'.');
    // A point at position 0 does not start an extension, so ".abc" stays whole; of "zaak.2021.abc"
    // only the last part goes, which leaves "zaak.2021".
    return punt > 0 ? naam.left(punt) : naam;
}

// Text 16001 is field 1, hence the + 1. The argument is the text number, not the field number.
QString WbTekst(int nummer) { return Jaarstukdata().Veld(nummer - kEersteWbTekst + 1); }

int32_t BtwWaarde(int regel, int waarde)
{
    return Jaarstukdata().Btw.Int32((regel - kEersteBtwRegel) * kBtwRegelGrootte + 4 * waarde);
}

// The fixed-asset value records by number; an empty entry is named after
// its number when first written.
QString& VasteActivaTag(int rij)
{
    // Filled once, at the first call, and kept for the rest of the run. Numbers not in the list
    // start empty and get their name below.
    static std::array<QString, jsd::DetailRijen> tags = [] {
        std::array<QString, jsd::DetailRijen> t;
        const std::pair<int, const char*> vast[] = {
            {0, "NomImVa"},
            {1, "nomGoodwill"},
            {2, "NomKosten"},
            {3, "nomConsessies"},
            {4, "NomVooruitbetaald"},
            {5, "NomProductierecht"},
            {6, "NomOVerigImVa"},
            {7, "NomSomOverigeImVa"},
            {8, "NomSomOverigeMAva"},
            {11, "NomMaVaBedrijfzonder"},
            {12, "NomMaVaBedrijfsterrein"},
            {13, "NomMaVaMachines"},
            {14, "NomMaVaInventaris"},
            {15, "NomMaVaAutos"},
            {16, "NomMaVaVastebedr"},
            {17, "NomMaVaDieren"},
            {18, "NomMaVaPlant"},
            {19, "NomMaVaOVerigland"},
            {20, "NomMaVaOverig"},
            {21, "NomFinVa"},
            {31, "NomVOor"},
            {41, "NomVord"},
            {50, "nomHandel"},
            {61, "Milieubedrijfsmiddelen"},
            {62, "BedrijfsgebouwenEG"},
            {63, "BedrijfsgebouwenTBS"},
            {71, "StOnroer"},
            {72, "StImmava"},
            {73, "StOverAc"},
            {74, "StForvrij"},
            {75, "StResVrij"},
            {76, "StOverRes"},
            {77, "StDesInv"},
            {81, "StTotaal"},
        };
        for (const auto& [rij, tag] : vast) t[static_cast<std::size_t>(rij)] = QLatin1String(tag);
        return t;
    }();
    // The row number goes through ChkIndex before the array is read; valid numbers run from 0 to
    // DetailRijen - 1.
    QString& tag = tags[static_cast<std::size_t>(ib::ChkIndex(rij, 0, jsd::DetailRijen - 1))];
    // Stores the name in the table, so a later call finds it there. Number 9, which is not in the
    // list, becomes "Wb_NomAr_9".
    if (tag.isEmpty()) tag = QStringLiteral("Wb_NomAr_%1").arg(rij);
    return tag;
}

void SchrijfAlgemeen(TMigratieMapping& x, const TOnderneming& ond, const QString& weergaveNaam)
{
    // All figures in this group come from the enterprise's link record, except the partnership
    // type, which is text 16001 of the open annual accounts.
    const ib::TRecordBytes& link = ond.Link;
    const QString groep = QStringLiteral("Algemene_Gegevens");
    x.BeginTag(groep, QString());
    // The owner is written also when it is 0 (the declarant).
    x.SchrijfTekstVeld(QStringLiteral("VoorWie"), QString::number(ond.Eigenaar()), false);
    // Only the file name is exported; the folder is taken off.
    x.SchrijfTekstVeld(QStringLiteral("BestandJS"), ZonderMap(link.Tekst(olr::Bestandsnaam, 40)), false);
    x.SchrijfTekstVeld(QStringLiteral("NaamOnderneming"), weergaveNaam, false);
    // Only "CV" and "SV" are recognised, in either case and with spaces around them. Anything
    // else, an empty code included, is exported as "EenmansZaak".
    const QString soort = link.Tekst(olr::Rechtsvorm, 2).trimmed().toUpper();
    x.SchrijfTekstVeld(QStringLiteral("SoortOnderneming"),
                       soort == u"CV"   ? QStringLiteral("CV")
                       : soort == u"SV" ? QStringLiteral("Samenwerkingsverband")
                                        : QStringLiteral("EenmansZaak"),
                       false);
    static const char* const kSv[] = {"SvMetHerleiding", "BuitenvenBijSv", "Persoonlijk", "SvZonderHerleiding",
                                      "PersoonlijkBijSv"};
    // Text 16001 holds a digit from 1 to 5 that selects from kSv, so "3" gives "Persoonlijk". The
    // tests on length and range guard the array index; for any other content the element is left
    // out.
    const QString sv = WbTekst(16001).trimmed();
    if (sv.size() == 1 && sv[0] >= u'1' && sv[0] <= u'5')
        x.SchrijfTekstVeld(QStringLiteral("Samenwerkingsverband"), QLatin1String(kSv[sv[0].unicode() - u'1']), false);
    x.SchrijfInt(QStringLiteral("OndernemingsVerm0101"), link.Int32(ond::OffKapitaalBegin), false);
    x.SchrijfInt(QStringLiteral("OndernemingsVerm3112"), link.Int32(ond::OffKapitaalEind), false);
    x.SchrijfInt(QStringLiteral("OverigeReserves3112"), link.Int32(ond::OffOverigeReservesEind), false);
    // The two marks of the link record: the owner letter ("a", "p", "b")
    // and the partnership mark ("3" a partnership, otherwise "1").
    x.SchrijfTekstVeld(QStringLiteral("Ond_VoorwieS1"), link.Tekst(ond::OffEigenaarLetter, 1), false);
    x.SchrijfTekstVeld(QStringLiteral("Ond_SoortINVAF"), link.Tekst(ond::OffNiveauLetter, 1), false);
    x.SchrijfInt(QStringLiteral("TotaalActiva0101"), link.Int32(ond::OffActivaBegin), false);
    x.SchrijfInt(QStringLiteral("TotaalActiva3112"), link.Int32(ond::OffActivaEind), false);
    x.SchrijfInt(QStringLiteral("TotaalPassiva0101"), link.Int32(ond::OffPassivaBegin), false);
    x.SchrijfInt(QStringLiteral("TotaalPassiva3112"), link.Int32(ond::OffPassivaEind), false);
    x.SchrijfInt(QStringLiteral("StandFor0101"), link.Int32(ond::OffOudedagsreserveBegin), false);
    x.SchrijfInt(QStringLiteral("StandFor3112"), link.Int32(ond::OffOudedagsreserveEind), false);
    // The profit balance of the annual accounts at both dates.
    x.SchrijfInt(QStringLiteral("SaldoWinst0101"), link.Int32(ond::OffResultaatVorigJaar), false);
    x.SchrijfInt(QStringLiteral("SaldoWinst3112"), link.Int32(ond::OffResultaat), false);
    x.SchrijfInt(QStringLiteral("iSoortOndernemingN"), link.Int32(ond::OffOndernemingSoort), false);
    // 1 when the enterprise was ended or transferred.
    x.SchrijfInt(QStringLiteral("iEindeOnderneming"), link.Int32(ond::OffEindeOnderneming), false);
    // PartnerMeeschrijven is the highest person index, so the partner's part follows only when it
    // is 1.
    for (int p = 0; p <= x.PartnerMeeschrijven; ++p) {
        const QString persoon = MigratiePersoonTag(p);
        x.BeginTag(persoon, QString());
        // The person's co-entitlement letter as stored ("s", "a", "n").
        x.SchrijfTekstVeld(QStringLiteral("CvIinSVPlusSchuld"), link.Tekst(ond::OffMedegerechtigd + 2 * p, 1), false);
        // The two persons' values lie next to each other in the link record: int32 amounts 4 bytes
        // apart and, above, the co-entitlement letters 2 bytes apart. The factor before p has to
        // match the kind of field.
        x.SchrijfInt(QStringLiteral("ondVermDlZelf0101"), link.Int32(ond::OffAandeelKapitaalBegin + 4 * p), false);
        x.SchrijfInt(QStringLiteral("OndVermDlZelf3112"), link.Int32(ond::OffAandeelKapitaalEind + 4 * p), false);
        // The person's share as the calculation takes it (100 for the single owner at personal level).
        x.SchrijfReal(QStringLiteral("AandeelPercentage"), xmltype::Decimal, false, AandeelPercentage(link, p));
        x.EindeTag(persoon);
    }
    x.EindeTag(groep);
}

// The profit allocation: per person its values of the enterprise's share
// record and its co-entitlement.
void SchrijfWinstRecs(TMigratieMapping& x, const TOnderneming& ond)
{
    // Pairs a value number of the share record with its element name, in output order. The numbers
    // are not consecutive: 0 and 4 are the figures at the start of the year, 1 and 5 those at the
    // end.
    static const std::pair<int, const char*> kWaarden[] = {
        {0, "KapitaalOndernemerVolgensContractBeginJaar"},
        {4, "OverigAandeelKapitaalOndernemerBeginJaar"},
        {1, "KapitaalOndernemerVolgensContractEindJaar"},
        {5, "OverigAandeelKapitaalOndernemerEindJaar"},
        {33, "DeelHiervanOverigeFiscaleReserves"},
        {32, "DeelHiervanOudedagsReserve"},
        {13, "VergoedingArbeidOndernemer"},
        {17, "OverigeVergoedingWinstOndernemer"},
        {21, "DeelOndernemerVanRestantWinst"},
        {29, "IdemIvmFiscaleCorrecties"},
    };
    const QString groep = QStringLiteral("WinstRec");
    x.BeginTag(groep, QString());
    for (int p = 0; p <= x.PartnerMeeschrijven; ++p) {
        const QString persoon = MigratiePersoonTag(p);
        x.BeginTag(persoon, QString());
        // These amounts come from Jaarcijfers, where ond::Aandeelwaarde gives the offset for
        // person and value number; the percentage and the letter below come from the link record.
        for (const auto& [waarde, naam] : kWaarden)
            x.SchrijfInt(QLatin1String(naam), ond.Jaarcijfers.Int32(ond::Aandeelwaarde(p, waarde)), false);
        // The same percentage that SchrijfAlgemeen writes as "AandeelPercentage", repeated here
        // under the name for the investment allowance.
        x.SchrijfReal(QStringLiteral("InvesteringsaftrekAandeel"), xmltype::Decimal, false, AandeelPercentage(ond.Link, p));
        // The letter that SchrijfAlgemeen exports as stored is spelled out here. An empty or
        // unknown letter gives an empty text, not "NietVanToepassing".
        const QString mede = ond.Link.Tekst(ond::OffMedegerechtigd + 2 * p, 1).toUpper();
        x.SchrijfTekstVeld(QStringLiteral("MedegerechtigdIvm"),
                           mede == u"A"   ? QStringLiteral("Anders")
                           : mede == u"N" ? QStringLiteral("NietVanToepassing")
                           : mede == u"S" ? QStringLiteral("Schuldvordering")
                                          : QString(),
                           false);
        x.EindeTag(persoon);
    }
    x.EindeTag(groep);
}

void SchrijfWbOmsch(TMigratieMapping& x)
{
    x.BeginTag(QStringLiteral("Teksten"), QString());
    // Goes through all sixty texts, blank ones included, and treats a few numbers differently
    // because they hold a date or a choice and not free text.
    for (int n = kEersteWbTekst; n <= kLaatsteWbTekst; ++n) {
        const QString tekst = WbTekst(n);
        const QString tag = WbOmschTag(n);
        // These three texts hold a date and go through SchrijfDatum; written as plain text they
        // would miss its date handling.
        if (n == 16002 || n == 16003 || n == 16034) {
            x.SchrijfDatum(tag, tekst);
        } else if (n == 16007) {
            // Only the first letter counts, in either case, so "k" and "kwartaal" both give
            // "Kwartaal". A blank or another letter gives an empty text.
            const QString letter = tekst.trimmed().left(1).toUpper();
            x.SchrijfTekstVeld(tag,
                               letter == u"J"   ? QStringLiteral("Jaar")
                               : letter == u"K" ? QStringLiteral("Kwartaal")
                               : letter == u"M" ? QStringLiteral("Maand")
                                                : QString(),
                               false);
        } else {
            x.SchrijfTekstVeld(tag, tekst, false);
        }
    }
    x.EindeTag(QStringLiteral("Teksten"));
}

// The sixty VAT lines come in three shapes: turnover lines with a rate (512-520), lines with due,
// input tax and KOR (532-544), and lines with a single amount. The line number alone decides which
// of the four stored values are read.
void SchrijfBtw(TMigratieMapping& x)
{
    x.BeginTag(QStringLiteral("controleBtw"), QString());
    for (int n = kEersteBtwRegel; n <= kLaatsteBtwRegel; ++n) {
        const QString tag = WbBtwTag(n);
        if (n >= 512 && n <= 520) {
            // The turnover lines: the second takes its description from text 16029.
            const int k = n - 512;
            x.BeginTag(tag, QString());
            x.SchrijfTekstVeld(QStringLiteral("Omschrijving"), WbTekst(k == 1 ? 16029 : 16013 + k), false);
            x.SchrijfReal(QStringLiteral("Percentage"), xmltype::Decimal, false, Jaarstukdata().Tarief(k));
            // Turnover lines have their amounts in values 1 and 2, whereas the lines below start
            // at value 0.
            x.SchrijfInt(QStringLiteral("Omzet"), BtwWaarde(n, 1), false);
            x.SchrijfInt(QStringLiteral("Btw"), BtwWaarde(n, 2), false);
            x.EindeTag(tag);
        } else if (n >= 532 && n <= 544) {
            x.BeginTag(tag, QString());
            x.SchrijfInt(QStringLiteral("Verschuldigd"), BtwWaarde(n, 0), false);
            x.SchrijfInt(QStringLiteral("Voorbelasting"), BtwWaarde(n, 1), false);
            x.SchrijfInt(QStringLiteral("KOR"), BtwWaarde(n, 2), false);
            x.EindeTag(tag);
        } else {
            // The other lines have no element of their own around them: the amount, value 0, is
            // written directly under the line's tag.
            x.SchrijfInt(tag, BtwWaarde(n, 0), false);
        }
    }
    x.EindeTag(QStringLiteral("controleBtw"));
}

void SchrijfWB(TMigratieMapping& x)
{
    const TJaarstukData& js = Jaarstukdata();
    x.BeginTag(QStringLiteral("Wb_NomAr"), QString());
    for (int rij = 0; rij < jsd::DetailRijen; ++rij) {
        // A row is left out when its three amounts are zero and its system text is blank. A system
        // text alone is enough to write the row, with zeros for the amounts.
        if (!js.Nom(rij) && !js.RestWaarde(rij) && !js.Bodemwaarde(rij) && js.Systeem(rij).trimmed().isEmpty()) continue;
        const QString tag = VasteActivaTag(rij);
        x.BeginTag(tag, QString());
        x.SchrijfInt(QStringLiteral("Nom"), js.Nom(rij), false);
        x.SchrijfInt(QStringLiteral("RestWaarde"), js.RestWaarde(rij), false);
        x.SchrijfInt(QStringLiteral("Bodemwaarde"), js.Bodemwaarde(rij), false);
        x.SchrijfTekstVeld(QStringLiteral("Systeem"), js.Systeem(rij), false);
        x.EindeTag(tag);
    }
    x.EindeTag(QStringLiteral("Wb_NomAr"));
}

// Withdrawn (with the book figures and the transfer answers) or contributed real estate.
void SchrijfPanden(TMigratieMapping& x, bool onttrokken)
{
    // There is no element around the list: each property is an element of this name directly under
    // "Onderneming", and without properties nothing is written.
    const QString groep = onttrokken ? QStringLiteral("OnttrekkingOnroerendeZaak") : QStringLiteral("InbrengOnroerendeZaak");
    TJaarstukData& js = Jaarstukdata();
    for (int rij = 1; rij <= jsd::AantalRijen; ++rij) {
        // Both tables have records of the same layout, so the same pand:: offsets serve for
        // either. Rows are counted from 1.
        const ib::TRecordBytes& r = onttrokken ? js.OnttrokkenPand(rij) : js.IngebrachtPand(rij);
        // The filled mark decides, not the content: a marked row with blank fields is still
        // exported.
        if (!r.Byte(pand::Gevuld)) continue;
        x.BeginTag(groep, QString());
        x.SchrijfTekstVeld(QStringLiteral("OStraatnaam"), r.Tekst(pand::Straat, 40), false);
        x.SchrijfTekstVeld(QStringLiteral("OHuisnummer"), r.Tekst(pand::Huisnummer, 11), false);
        x.SchrijfTekstVeld(QStringLiteral("OToevoeg"), r.Tekst(pand::Toevoeging, 11), false);
        x.SchrijfTekstVeld(QStringLiteral("Opostcode"), r.Tekst(pand::Postcode, 11), false);
        x.SchrijfTekstVeld(QStringLiteral("OPlaatsnaam"), r.Tekst(pand::Plaats, 40), false);
        x.SchrijfTekstVeld(QStringLiteral("OLand"), r.Tekst(pand::Land, 3), false);
        x.SchrijfInt(QStringLiteral("OWaardeEconomischverkeer"), r.Int32(pand::WaardeEconomisch), false);
        // For contributed property these four elements are missing altogether, not written empty
        // or as zero.
        if (onttrokken) {
            x.SchrijfInt(QStringLiteral("OBoekwaarde"), r.Int32(pand::Boekwaarde), false);
            x.SchrijfInt(QStringLiteral("OBoekresultaat"), r.Int32(pand::Boekresultaat), false);
            x.SchrijfTekstVeld(QStringLiteral("OverdrachtAanDerde"), r.Tekst(pand::AanDerde, 1), false);
            x.SchrijfTekstVeld(QStringLiteral("OverdrachtStaking"), r.Tekst(pand::BijStaking, 1), false);
        }
        x.SchrijfTekstVeld(QStringLiteral("OTaxateurnaam"), r.Tekst(pand::Taxateur, 40), false);
        x.EindeTag(groep);
    }
}

// One record of the enterprise's investment register as "Investering".
void SchrijfInvesteringOnderneming(TMigratieMapping& x, const ib::TRecordBytes& r)
{
    const QString omschrijving = r.Tekst(ir::Omschrijving, 21);
    const QString datum = r.Tekst(ir::DatumInvestering, 8);
    // A record counts as empty when description, amount, amount paid and investment date are all
    // blank or zero. Other fields, such as a category or a notification number, do not keep it in
    // the export.
    if (omschrijving.trimmed().isEmpty() && !r.Int32(ir::Bedrag) && !r.Int32(ir::Betaald) && datum.trimmed().isEmpty())
        return;
    const QString groep = QStringLiteral("Investering");
    x.BeginTag(groep, QString());
    x.SchrijfTekstVeld(QStringLiteral("Omschr"), omschrijving, false);
    x.SchrijfDatum(QStringLiteral("DatInvest"), datum);
    x.SchrijfInt(QStringLiteral("InvestBedrag"), r.Int32(ir::Bedrag), false);
    x.SchrijfInt(QStringLiteral("MaxinvestEM"), r.Int32(ir::Maximum), false);
    x.SchrijfDatum(QStringLiteral("DatIngebruik"), r.Tekst(ir::DatumInGebruik, 8));
    x.SchrijfInt(QStringLiteral("Betaald"), r.Int32(ir::Betaald), false);
    x.SchrijfTekstVeld(QStringLiteral("InvAftrekKeus"), r.Tekst(ir::KIAGeclaimd, 1), false);
    // The category is converted by MigratieMilieucategorie before it is written; the other texts
    // of the record go out as stored.
    x.SchrijfTekstVeld(QStringLiteral("EMilieucategorieN"), MigratieMilieucategorie(r.Tekst(ir::Categorie, 3)), false);
    x.SchrijfTekstVeld(QStringLiteral("Meldingsnummer"), r.Tekst(ir::Meldingsnummer, 10), false);
    x.SchrijfTekstVeld(QStringLiteral("Antillen"), r.Tekst(ir::Caribisch, 1), false);
    x.SchrijfInt(QStringLiteral("DitInvestAftrek"), r.Int32(ir::KIAToegekend), false);
    x.SchrijfInt(QStringLiteral("VolgAftrek"), r.Int32(ir::NietToegekend), false);
    x.SchrijfInt(QStringLiteral("EnergieAftrek"), r.Int32(ir::EIAToegekend), false);
    x.SchrijfInt(QStringLiteral("TotAftrek"), r.Int32(ir::TotaalToegekend), false);
    x.SchrijfInt(QStringLiteral("VoorAftrek"), r.Int32(ir::EerderAfgetrokken), false);
    x.EindeTag(groep);
}

// "Investeringen" (records 1-100) and "InvesteringenVoorgaandJaar" (301-350).
bool SchrijfInvesteringen(TMigratieMapping& x, int eerste, int laatste, const QString& groep)
{
    // Declared outside the try so that the catch can still tell which record failed: an error in
    // record 17 is logged as "SchrijfInvesteringen cnt = 17".
    int regel = eerste;
    try {
        x.BeginTag(groep, QString());
        // Both bounds are record numbers and are included, so 1-100 handles a hundred records and
        // 301-350 fifty.
        for (; regel <= laatste; ++regel) SchrijfInvesteringOnderneming(x, Jaarstukdata().Investering(regel));
        x.EindeTag(groep);
        return true;
    } catch (const std::exception& e) {
        // Logs here and answers false instead of throwing; SchrijfJaarstukken turns that answer
        // into an exception.
        x.Logregel(QStringLiteral("SchrijfInvesteringen cnt = ") + QString::number(regel), MigratieFoutmelding(e));
        return false;
    }
}

}  // namespace

// True means that all enterprises that qualify were written. On false the "Ondernemingen" element
// holds what was written before the failure, and the log gives the reason.
bool SchrijfJaarstukken(TMigratieMapping& x)
{
    const QString ondernemingen = QStringLiteral("Ondernemingen");
    x.BeginTag(ondernemingen, QString());
    bool gelukt = true;
    try {
        TOndernemingen& lijst = Ondernemingen();
        for (int i = 0; i < lijst.Aantal(); ++i) {
            TOnderneming& ond = lijst.Onderneming(i);
            // Enterprises with owner 3 or higher, and those without annual accounts, are passed
            // over without a log line and without changing the result.
            if (ond.Eigenaar() >= 3 || !HeeftJaarstuk(ond)) continue;
            // The switch makes this enterprise's accounts the current ones for Jaarstukdata() and
            // JaarstukGegevens(). If it fails the loop stops: going on would write another
            // enterprise's figures under this name. Enterprises already written stay in the
            // output.
            if (!lijst.WisselOnderneming(i)) {
                x.Logregel(QStringLiteral("SchrijfJaarstukken"), QStringLiteral("Jaarstukkenbestand niet gevonden"));
                gelukt = false;
                break;
            }
            const QString bestand = ond.Link.Tekst(olr::Bestandsnaam, 40);
            // The enterprise name, two spaces and the file name without folder and extension:
            // "Bakkerij" with file "zaak1.abc" gives "Bakkerij  zaak1". The left part is cut at 42
            // characters, so a name of 42 or more leaves no space between the two. SchrijfAlgemeen
            // writes the same text as "NaamOnderneming".
            const QString weergaveNaam =
                (ond.Naam() + QStringLiteral("  ")).left(42) + ZonderExtensie(ZonderMap(bestand));
            // The group line escapes the attribute value, as every text.
            x.BeginTag(QStringLiteral("Onderneming"), TXMLAttributen{{QStringLiteral("name"), weergaveNaam}});
            // From here on the order of the calls is the order of the elements within the
            // enterprise. The first text is the key in the log, the second the name in the
            // exception; they are not equal for every part, so one cannot replace the other.
            Onderdeel(x, "SchrijfOnderneming", "SchrijfOnderneming", [&] { SchrijfAlgemeen(x, ond, weergaveNaam); });
            Onderdeel(x, "SchrijfWinstRecs", "SchrijfWinstRecs", [&] { SchrijfWinstRecs(x, ond); });
            Onderdeel(x, "SchrijfWbOmsch", "SchrijfWBomsch", [&] { SchrijfWbOmsch(x); });
            Onderdeel(x, "SchrijfBtw", "SchrijfBtw ", [&] { SchrijfBtw(x); });
            // The cards of the annual accounts are written by the card export. A single card that
            // fails is only logged there; this part fails when something outside a card goes
            // wrong.
            Onderdeel(x, "SchrijfJaarstukKaart", "SchrijfJaarstukKaart ", [&] { SchrijfJaarstukDoos(x); });
            Onderdeel(x, "SchrijfWB", "SchrijfWB ", [&] { SchrijfWB(x); });
            Onderdeel(x, "SchrijfJaarstukGrond", "SchrijfJaarstukGrond", [&] {
                // All rows are handed over, filled or not.
                for (int rij = 1; rij <= jsd::AantalRijen; ++rij) SchrijfGrondPerceel(x, Jaarstukdata().Perceel(rij));
            });
            Onderdeel(x, "SchrijfOnroerend", "SchrijfOnroerend", [&] { SchrijfPanden(x, true); });
            Onderdeel(x, "SchrijfOnroerendInbreng", "SchrijfOnroerendInbreng", [&] { SchrijfPanden(x, false); });
            // The investment writers answer with a bool, so their failure is turned into an
            // exception here. It then ends the loop in the same way as a failure inside Onderdeel.
            if (!SchrijfInvesteringen(x, 1, 100, QStringLiteral("Investeringen")))
                throw ETavFout(QStringLiteral("SchrijfInvestOnderneming"));
            if (!SchrijfInvesteringen(x, 301, 350, QStringLiteral("InvesteringenVoorgaandJaar")))
                throw ETavFout(QStringLiteral("SchrijfInvestVoorgaandJaarOndernemingen"));
            if (!SchrijfInvBijlBVO(x, ond)) throw ETavFout(QStringLiteral("SchrijfInvestBVO"));
            x.EindeTag(QStringLiteral("Onderneming"));
        }
    } catch (const std::exception& e) {
        // The try stands around the whole loop, so one failing part also keeps the enterprises
        // after it out of the export.
        x.Logregel(QStringLiteral("SchrijfJaarstukken"), MigratieFoutmelding(e));
        gelukt = false;
    }
    // Reached after a normal end, after the break and after a caught exception, so the outer
    // element gets its closing tag in each of these cases.
    x.EindeTag(ondernemingen);
    return gelukt;
}
