/*
 * Writes the investment, land, notes and income-averaging parts of the migration XML from the
 * return's registers and, for the notes, from the database. The investment and averaging writers
 * and SchrijfAangifteGrond loop over persons 0 to LaatstePersoon, which reads PartnerMeeschrijven,
 * so the texts section must have run first or the partner is left out. Both kinds of investment
 * group share SchrijfInvestering and differ only in where their rows come from. BeginTag and
 * EindeTag must stay paired, so a row or record that is to be skipped is tested before its own
 * group is opened.
 */
#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "calc/middeling.h"
#include "database/datamodule.h"
#include "database/migratiegegevens.h"
#include "foundation/tavfout.h"
#include "migration/migratiemapping.h"
#include "migration/migratiesecties.h"
#include "migration/migratietags.h"
#include "returndoc/investeringsregister.h"

#include <QRegularExpression>

namespace {

// Every person written: the declarant, and the partner when the texts
// section decided so.
int LaatstePersoon(const TMigratieMapping& x) { return x.PartnerMeeschrijven == 1 ? 1 : 0; }

// One row of a person's register as "Investering"; a disinvestment keeps
// its investment date as stored.
void SchrijfInvestering(TMigratieMapping& x, const TInvesteringsRegel& r, bool desinvestering)
{
    const QString omschrijving = r.Tekst(rr::Omschrijving, 21);
    const QString inGebruik = r.Tekst(rr::DatumInGebruik, 8);
    const QString datum = r.Tekst(rr::Datum, 8);
    // A row counts as unused only when description, both dates and both amounts are blank or zero;
    // a category or percentage alone does not make it count. The test has to come before BeginTag,
    // because an unused row still has a number and would otherwise give a group holding little
    // more than its Volgnummer.
    if (omschrijving.trimmed().isEmpty() && inGebruik.trimmed().isEmpty() && !r.Int32(rr::Bedrag) &&
        !r.Int32(rr::Betaald) && datum.trimmed().isEmpty())
        return;
    const QString groep = QStringLiteral("Investering");
    x.BeginTag(groep, QString());
    x.SchrijfTekstVeld(QStringLiteral("Omschr"), omschrijving, false);
    x.SchrijfDatum(QStringLiteral("DatIngebruik"), inGebruik);
    x.SchrijfInt(QStringLiteral("Betaald"), r.Int32(rr::Betaald), false);
    x.SchrijfInt(QStringLiteral("TotAftrek"), r.Int32(rr::TotaalToegekend), false);
    x.SchrijfInt(QStringLiteral("VoorAftrek"), r.Int32(rr::Overdrachtsprijs), false);
    x.SchrijfTekstVeld(QStringLiteral("Antillen"), r.Tekst(rr::Caribisch, 1), false);
    // SchrijfDatum keeps only digits and drops an invalid date with a log line. For a
    // disinvestment the stored text goes out as it is, so a date that fails that check still
    // reaches the XML.
    if (desinvestering)
        x.SchrijfTekstVeld(QStringLiteral("DatInvest"), datum, false);
    else
        x.SchrijfDatum(QStringLiteral("DatInvest"), datum);
    x.SchrijfInt(QStringLiteral("InvestBedrag"), r.Int32(rr::Bedrag), false);
    x.SchrijfInt(QStringLiteral("InvestAftrek"), r.Int32(rr::KIABerekend), false);
    x.SchrijfReal(QStringLiteral("PercMilieuAftrek"), xmltype::Decimal, false, LeesExtendedVeld(r, rr::MIAPercentage));
    x.SchrijfInt(QStringLiteral("Volgnummer"), r.Regel(), false);
    // Lower-casing makes "A" and "a" equal: either gives "1", "B" or "b" gives "0", and anything
    // else, a blank included, gives an empty value that is left out.
    const QString anders = r.Tekst(rr::BVOSoort, 1).toLower();
    x.SchrijfTekstVeld(QStringLiteral("Anders"),
                       anders == u"a" ? QStringLiteral("1") : anders == u"b" ? QStringLiteral("0") : QString(), false);
    x.SchrijfReal(QStringLiteral("AandeelOnderneming"), xmltype::Decimal, false,
                  LeesExtendedVeld(r, rr::Aandeelpercentage));
    x.SchrijfTekstVeld(QStringLiteral("InvAftrekKeus"), r.Tekst(rr::KIAGeclaimd, 1), false);
    // Only the first character decides: a stored "2" followed by other characters becomes "Cat2",
    // while a blank category stays empty rather than becoming "Geen".
    x.SchrijfTekstVeld(QStringLiteral("EMilieucategorieN"), MigratieMilieucategorie(r.Tekst(rr::Categorie, 3)), false);
    x.SchrijfTekstVeld(QStringLiteral("Meldingsnummer"), r.Tekst(rr::Meldingsnummer, 10), false);
    x.SchrijfInt(QStringLiteral("MaxinvestEM"), r.Int32(rr::Maximum), false);
    x.EindeTag(groep);
}

}  // namespace

// Both row bounds are inclusive, so 201 to 250 covers 50 rows for each person. Rows are read
// straight from the register, and unused ones disappear in SchrijfInvestering.
bool SchrijfInvestPersoonlijk(TMigratieMapping& x, int eersteRegel, int laatsteRegel, const QString& groep)
{
    // The group name is also the switch for how the investment date is written. Renaming the
    // element without changing this text would send disinvestment dates through the date check.
    const bool desinvesteringen = groep == u"Desinvesteringen";
    x.BeginTag(groep, QString());
    for (int p = 0; p <= LaatstePersoon(x); ++p) {
        const QString persoon = MigratiePersoonTag(p);
        x.BeginTag(persoon, QString());
        for (int regel = eersteRegel; regel <= laatsteRegel; ++regel)
            SchrijfInvestering(x, Investeringsregister().Regel(p, regel), desinvesteringen);
        x.EindeTag(persoon);
    }
    x.EindeTag(groep);
    return true;
}

// Works like SchrijfInvestPersoonlijk, but takes the rows from the given enterprise instead of the
// persons' register, so the caller chooses which enterprise is exported. The dates of these rows
// are always checked.
bool SchrijfInvBijlBVO(TMigratieMapping& x, const TOnderneming& onderneming)
{
    try {
        const QString groep = QStringLiteral("InvesteringenBVO");
        x.BeginTag(groep, QString());
        for (int p = 0; p <= LaatstePersoon(x); ++p) {
            const QString persoon = MigratiePersoonTag(p);
            x.BeginTag(persoon, QString());
            for (int regel = ond::EersteEigenRegel; regel <= ond::LaatsteEigenRegel; ++regel)
                SchrijfInvestering(x, onderneming.Investering(p, regel), false);
            x.EindeTag(persoon);
        }
        x.EindeTag(groep);
        return true;
    } catch (const std::exception& e) {
        x.Logregel(QStringLiteral("SchrijfInvBijlBVO"), MigratieFoutmelding(e));
        return false;
    }
}

bool SchrijfGrondPerceel(TMigratieMapping& x, const ib::TRecordBytes& perceel)
{
    // An unfilled record is no failure: it answers true and writes nothing. The parameter does not
    // hide the namespace of the same name, since a name before "::" is looked up only among
    // namespaces, types and templates.
    if (!perceel.Byte(perceel::Gevuld)) return true;
    try {
        const QString groep = QStringLiteral("AgrarischeGrond");
        x.BeginTag(groep, QString());
        x.SchrijfTekstVeld(QStringLiteral("GGemeente"), perceel.Tekst(perceel::Gemeente, 40), false);
        x.SchrijfTekstVeld(QStringLiteral("GSectieEnNummer"), perceel.Tekst(perceel::SectieEnNummer, 40), false);
        x.SchrijfTekstVeld(QStringLiteral("GKadastraleMaatN"), perceel.Tekst(perceel::KadastraleMaat, 40), false);
        x.SchrijfDatum(QStringLiteral("GDatumAanOfverkoop"), perceel.Tekst(perceel::DatumVerkoop, 20));
        x.SchrijfInt(QStringLiteral("GPrijSverkoop"), perceel.Int32(perceel::Verkoopprijs), false);
        x.SchrijfInt(QStringLiteral("GBoekWaarde"), perceel.Int32(perceel::Boekwaarde), false);
        x.SchrijfTekstVeld(QStringLiteral("GStakingJanee"), perceel.Tekst(perceel::BijStaking, 1), false);
        x.SchrijfTekstVeld(QStringLiteral("Pachter"), perceel.Tekst(perceel::Pachter, 1), false);
        x.SchrijfTekstVeld(QStringLiteral("Vervanging"), perceel.Tekst(perceel::Vervanging, 1), false);
        x.SchrijfTekstVeld(QStringLiteral("AanAgrarier"), perceel.Tekst(perceel::AanAgrarier, 1), false);
        x.SchrijfTekstVeld(QStringLiteral("Gesloopt"), perceel.Tekst(perceel::Gesloopt, 1), false);
        x.EindeTag(groep);
        return true;
    } catch (const std::exception& e) {
        // The key is empty, so this log line starts with the semicolon and the message alone tells
        // what went wrong.
        x.Logregel(QString(), MigratieFoutmelding(e));
        return false;
    }
}

bool SchrijfAangifteGrond(TMigratieMapping& x)
{
    try {
        x.BeginTag(QStringLiteral("Grond"), QString());
        TInvesteringsregister& reg = Investeringsregister();
        // Rows are the outer loop, so the persons alternate: row 1 of the declarant, row 1 of the
        // partner, then row 2. Each used row gets a "perceel" of its own with one person group
        // inside it.
        for (int rij = 1; rij <= inv::LandRijen; ++rij)
            for (int p = 0; p <= LaatstePersoon(x); ++p) {
                const TLandRij& land = reg.LandRij(p, rij);
                if (!land.Byte(inv::OffLandGebruikt)) continue;
                x.BeginTag(QStringLiteral("perceel"), QString());
                x.BeginTag(MigratiePersoonTag(p), QString());
                SchrijfGrondPerceel(x, land);
                x.EindeTag(MigratiePersoonTag(p));
                x.EindeTag(QStringLiteral("perceel"));
            }
        x.EindeTag(QStringLiteral("Grond"));
        return true;
    } catch (const std::exception& e) {
        x.Logregel(QStringLiteral("SchrijfAangifteGrond"), MigratieFoutmelding(e));
        return false;
    }
}

bool SchrijfNotities(TMigratieMapping& x)
{
    try {
        x.BeginTag(QStringLiteral("notities"), QString());
        // The notes are stored under the declarant's return id.
        const auto& diensten = MigratieHoofdFormDiensten();
        // Calling an empty std::function throws, so the service is tested first. Without it the id
        // is 0 and the section succeeds without notes, as it also does when there is no data
        // module.
        const qint32 aangifteID = diensten.aangifteID ? diensten.aangifteID() : 0;
        TTavDataModule* dm = GetDataModule();
        if (aangifteID != 0 && dm) {
            for (const TTavNotitieRec& notitie : MigratieNotities(*dm, aangifteID)) {
                // A note without text is still written when its severity is not 0, because the
                // warning itself carries information.
                if (notitie.Tekst.trimmed().isEmpty() && notitie.Severity == 0) continue;
                x.BeginTag(QStringLiteral("notitie"), QString());
                x.SchrijfTekstVeld(QStringLiteral("tabnaam"), notitie.SubForm, false);
                x.SchrijfTekstVeld(QStringLiteral("paginanaam"), notitie.Pagina, false);
                x.BeginTag(QStringLiteral("regels"), QString());
                // The CR LF alternative must come first: with a lone CR tried before it, each
                // Windows line end would split twice and add an empty piece.
                for (const QString& regel : notitie.Tekst.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
                    x.SchrijfTekstVeld(QStringLiteral("regel"), regel, false);
                x.EindeTag(QStringLiteral("regels"));
                x.SchrijfInt(QStringLiteral("waarschuwingType"), notitie.Severity, false);
                x.SchrijfTekstVeld(QStringLiteral("deadline"), notitie.DatumDeadline, false);
                x.EindeTag(QStringLiteral("notitie"));
            }
        }
        x.EindeTag(QStringLiteral("notities"));
        return true;
    } catch (const std::exception& e) {
        x.Logregel(QStringLiteral("SchrijfNotities"), MigratieFoutmelding(e));
        return false;
    }
}

bool SchrijfMiddeling(TMigratieMapping& x)
{
    try {
        TMiddelingsblok& blok = Middelingsblok();
        for (int p = 0; p <= LaatstePersoon(x); ++p) {
            const QString persoon = MigratiePersoonTag(p);
            x.BeginTag(persoon, QString());
            for (int jaar = md::EersteJaar; jaar <= md::LaatsteJaar; ++jaar) {
                // A year is skipped when values 2, 3 and 4 are all zero; other values do not keep
                // it. Element names carry only the value number, 7001 for n = 1 and 7002 for n =
                // 2, and repeat for each year, so the year written in 7001 is what tells the sets
                // apart.
                if (!blok.Waarde(jaar, p, 2) && !blok.Waarde(jaar, p, 3) && !blok.Waarde(jaar, p, 4)) continue;
                // The first value's place holds the year.
                for (int n = 1; n <= md::AantalWaarden; ++n)
                    x.SchrijfInt(QStringLiteral("middeling_%1").arg(7000 + n), n == 1 ? jaar : blok.Waarde(jaar, p, n),
                                 false);
            }
            x.EindeTag(persoon);
        }
        return true;
    } catch (const std::exception& e) {
        x.Logregel(QStringLiteral("SchrijfMiddeling"), MigratieFoutmelding(e));
        return false;
    }
}
