/*
 * Writes the "teksten" group of the export: the general answers, the joined notes, one element per
 * person, and the rent allowance and KGB groups. Values are read from the stored return,
 * translated from letter codes to words where a list exists, and handed to the TMigratieMapping
 * with a name from the tag tables. SchrijfTeksten sets the order and decides whether the partner
 * is written in full. Writing is not free of side effects: SchrijfAntwoorden and SchrijfRegs first
 * fill in some stored answers, so the return can differ after an export.
 */
#include "calc/rekenvariabelen.h"
#include "foundation/datums.h"
#include "foundation/tavfout.h"
#include "migration/migratiemapping.h"
#include "migration/migratiesecties.h"
#include "migration/migratietags.h"
#include "returndoc/persoonrecords.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr int kAntwFiscPartner = 11035;
constexpr int kVeldPincode = 10059;  // a secret: never exported
const QString kJaar = QStringLiteral("2021");

using TVertaling = std::initializer_list<std::pair<const char*, const char*>>;

// The text of `letter` in the list; `anders` for any other letter (empty:
// not written).
QString Vertaal(const QString& letter, TVertaling lijst, const char* anders = "")
{
    // The whole text is compared and capitals count, so the callers pass it trimmed and in upper
    // case.
    for (const auto& [l, tekst] : lijst)
        if (letter == QLatin1String(l)) return QLatin1String(tekst);
    return QLatin1String(anders);
}

QString Tag(const QString& tag) { return tag.trimmed(); }

void SchrijfAntwoorden(TMigratieMapping& x)
{
    const QString fp = AlgemeenAntwoord(kAntwFiscPartner).trimmed().toLower();
    // An answer other than j or n, also an empty one, is stored as "n". This must happen before
    // the loop, which reads the stored answers again.
    if (fp != u"j" && fp != u"n") ZetAlgemeenAntwoord(kAntwFiscPartner, QStringLiteral("n"));
    for (int n = pr::EersteAlgemeenAntwoord; n <= pr::LaatsteAlgemeenAntwoord; ++n) {
        QString w = AlgemeenAntwoord(n).trimmed().toUpper();
        if (w.isEmpty()) continue;
        // Three answers hold codes that are written as words: " b " in 11037 becomes "B" and then
        // "ZesMaandenOfMeer". A code missing from its list becomes an empty text. The other
        // answers go out as they are, in upper case.
        if (n == 11036)
            w = Vertaal(w, {{"1", "HeelHetJaarGetrouwd"},
                            {"2", "EenDeelVanHetJaarGetrouwd"},
                            {"3", "SamenwonendMetOngetrouwdPersoon"},
                            {"4", "Anders"}});
        else if (n == 11037)
            w = Vertaal(w, {{"A", "HeelJaar"}, {"B", "ZesMaandenOfMeer"}, {"C", "MinderDanZesMaanden"}, {"D", "Niet"}});
        else if (n == 11022)
            w = Vertaal(w, {{"A", "AnderKind"}, {"G", "GeenKind"}, {"J", "JaZelfdeKind"}});
        x.SchrijfTekstVeld(Tag(AntwTag(n)), w, false);
    }
}

// SchrijfOmsch skips these numbers because SchrijfAantekening joins them into one text. The ranges
// in both places must stay equal, or a note is lost or written twice.
bool IsNotitieVeld(int n) { return (n >= 10084 && n <= 10088) || (n >= 10181 && n <= 10185); }

void SchrijfAantekening(TMigratieMapping& x)
{
    QString tekst;
    // The order is range, then person, then number: the notes 10084 to 10088 of person 0, the same
    // of person 1, and then 10181 to 10185 likewise. Each filled note is preceded by a space and
    // the first space is trimmed at the end. Notes of person 1 are included without looking at the
    // fiscal partner status.
    for (const auto& [eerste, laatste] : {std::pair{10084, 10088}, std::pair{10181, 10185}})
        for (int p = 0; p <= 1; ++p)
            for (int n = eerste; n <= laatste; ++n) {
                const QString veld = PersoonVeld(p, n);
                if (!veld.isEmpty()) tekst += QLatin1Char(' ') + veld;
            }
    x.SchrijfTekstVeld(QStringLiteral("Aantekening"), tekst.trimmed(), false);
}

bool IsLandVeld(int n)
{
    switch (n) {
    case 10067: case 10104: case 10137: case 10151: case 10152: case 10153: case 10154: case 10156: case 10165:
    case 10166:
        return true;
    default:
        return false;
    }
}

void SchrijfOmsch(TMigratieMapping& x, int p)
{
    for (int n = pr::EersteVeld; n <= pr::LaatsteVeld; ++n) {
        // 10004 to 10011 are written by SchrijfKGB and 10032 to 10036 by SchrijfHuurtoeslag, where
        // the same number means something different for each person.
        if ((n >= 10004 && n <= 10011) || (n >= 10032 && n <= 10036) || IsNotitieVeld(n) || n == kVeldPincode)
            continue;
        const QString w = PersoonVeld(p, n).trimmed();
        if (w.isEmpty()) continue;
        const QString tag = Tag(OmschTag(n));
        if (IsPeriodeVeld(n)) {
            // The stored period has no year, so 2021 is appended to both ends before they are
            // checked as dates. The element is opened only after both are valid; otherwise a log
            // line takes its place and no empty element appears.
            const QString van = PeriodeBegin(w) + kJaar;
            const QString tot = PeriodeEinde(w) + kJaar;
            if (IsGeldigeDatum(van) && IsGeldigeDatum(tot)) {
                x.BeginTag(tag, QString());
                x.SchrijfTekstVeld(QStringLiteral("Van"), van, false);
                x.SchrijfTekstVeld(QStringLiteral("Tot"), tot, false);
                x.EindeTag(tag);
            } else {
                x.Logregel(QStringLiteral("SchrijfOmsch"), QStringLiteral("foutieve periode in ") + tag +
                                                               QStringLiteral(" : ") + w);
            }
        } else if (IsDatumVeld(n)) {
            // The period test comes first, then date, then country; a number that fits none of
            // them is written as plain text.
            x.SchrijfDatum(tag, w);
        } else if (IsLandVeld(n)) {
            x.SchrijfLand(tag, w);
        } else {
            x.SchrijfTekstVeld(tag, w, false);
        }
    }
}

QString RegsWaarde(int p, int n, const QString& w)
{
    // Expects w trimmed, in upper case and not empty. Where a third argument is given it catches
    // every other letter: "S" in 12022 becomes "Starter". Without it an unknown letter becomes an
    // empty text, as "X" does in 12007.
    switch (n) {
    case 12008: case 12108:
        return Vertaal(w, {{"G", "Geen"}, {"M", "Mobiel"}, {"T", "Thuis"}, {"W", "Werk"}});
    case 12007: case 12029:
        return Vertaal(w, {{"M", "Man"}, {"V", "Vrouw"}});
    case 12107:
        return Vertaal(w, {{"A", "Algemeen"}, {"B", "BijzonderEnAlgemeen"}, {"N", "Niet"}});
    case 12114:
        return Vertaal(w, {{"J", "Ja"}, {"N", "Nee"}}, "VermVerg");
    case 12103: case 12014: case 12015: case 12083:
        return Vertaal(w, {{"J", "Ja"}, {"N", "Nee"}}, "Deels");
    case 12036:
        return Vertaal(w, {{"J", "Ja"}, {"N", "Nee"}}, "Geen");
    case 12012:
        return Vertaal(w, {{"2", "Tweede"}, {"3", "Derde"}, {"J", "Ja"}, {"N", "Nee"}});
    case 12022:
        return Vertaal(w, {{"J", "Ja"}, {"N", "Nee"}}, "Starter");
    case 12117:
        return Vertaal(w, {{"J", "Ja"}, {"N", "Nee"}}, "Wachtjaar");
    case 12089:
        return Vertaal(w, {{"J", "Ja"}, {"N", "Nee"}}, "Verdragsgerechtigd");
    case 12044:
        return Vertaal(w, {{"J", "Ja"}, {"N", "Nee"}}, "Altijd");
    case 12080:
        return Vertaal(w, {{"E", "Emigratie"}, {"I", "Immigratie"}}, "None");
    case 12026:
        return Vertaal(w, {{"1", "Een"}, {"2", "Twee"}, {"3", "Drie"}});
    case 12005:
        return Vertaal(w, {{"J", "Ja"}, {"N", "NeeWelKot"}, {"X", "X"}});
    case 12048: case 12110:
        // These two numbers hold a different question for each person: "A" is "Altijd" for person
        // 0 and "Aangever" for person 1. RegsNaam makes the same split for the element name, so
        // the two must change together.
        return p == 0 ? Vertaal(w, {{"A", "Altijd"}, {"J", "JaBijVerschil"}, {"N", "Nee"}})
                      : Vertaal(w, {{"A", "Aangever"}, {"P", "Partner"}});
    default:
        return w;
    }
}

QString RegsNaam(int p, int n)
{
    if (n == 12048) return p == 0 ? QStringLiteral("jn_afdrukkenZorgwijktaf") : QStringLiteral("ja_neeBijWieDrukZorgaf");
    if (n == 12110) return p == 0 ? QStringLiteral("ja_neeDrukKgbAf") : QStringLiteral("Ja_neeBijWieDrukKGbaf");
    return Tag(RegsTag(n));
}

void SchrijfRegs(TMigratieMapping& x, int p)
{
    // An empty 12050 next to a positive input 6093 is completed with "n", and 12039 is then set to
    // "j" whatever it held. This precedes the loop so that the loop reads the new answers.
    if (PersoonAntwoord(p, 12050).trimmed().isEmpty() && Invoer(p, 6093) > 0) {
        ZetPersoonAntwoord(p, 12050, QStringLiteral("n"));
        ZetPersoonAntwoord(p, 12039, QStringLiteral("j"));
    }
    for (int n = pr::EerstePersoonAntwoord; n <= pr::LaatstePersoonAntwoord; ++n) {
        const QString w = PersoonAntwoord(p, n).trimmed().toUpper();
        if (w.isEmpty()) continue;
        x.SchrijfTekstVeld(RegsNaam(p, n), RegsWaarde(p, n, w), false);
    }
}

void SchrijfHuurtoeslag(TMigratieMapping& x)
{
    const QString groep = QStringLiteral("Huurtoeslag");
    x.BeginTag(groep, QString());
    // This group is written once, outside the person elements, and reads the fields of person 1
    // even when there is no fiscal partner.
    x.SchrijfTekstVeld(QStringLiteral("JaneeKoppelToeslagen"), AlgemeenAntwoord(11019), false);
    x.SchrijfTekstVeld(QStringLiteral("Huurt_gebdatum"), PersoonVeld(0, 10150), false);
    x.SchrijfInt(QStringLiteral("b_toetsinkomenHuur"), Invoer(0, 6618), false);
    x.SchrijfInt(QStringLiteral("Rendementsgrondslag"), Invoer(0, 6132), false);
    x.SchrijfTekstVeld(QStringLiteral("JaNeePartnerHuurToeslag"), AlgemeenAntwoord(11006), false);
    x.SchrijfTekstVeld(QStringLiteral("Huurt_gebdatumPartner"), PersoonVeld(1, 10150), false);
    x.SchrijfInt(QStringLiteral("b_toetsinkomenHuurPartner"), Invoer(1, 6618), false);
    x.SchrijfInt(QStringLiteral("RendementsgrondslagPartner"), Invoer(1, 6132), false);
    // The fields 10032 to 10036 serve twice: person 0 holds the birth dates and person 1, further
    // down, the Jnkind answers. The incomes in between are the inputs 6628 to 6632 of person 0.
    for (int i = 1; i <= 5; ++i)
        x.SchrijfDatum(QStringLiteral("Huurt_gebdt%1").arg(i), PersoonVeld(0, 10031 + i));
    for (int i = 1; i <= 5; ++i)
        x.SchrijfInt(QStringLiteral("b_toetsinkomenhuurMede%1").arg(i), Invoer(0, 6627 + i), false);
    for (int i = 1; i <= 5; ++i)
        x.SchrijfTekstVeld(QStringLiteral("Jnkind%1").arg(i), PersoonVeld(1, 10031 + i), false);
    // The bare rent and the service costs of the rent-allowance record.
    TRekenExtendedWaarden& ext = RekenGegevens().Extended;
    x.SchrijfReal(QStringLiteral("exkalehuur"), xmltype::Decimal, false, ext.Huurtoeslag(0, 0));
    x.SchrijfReal(QStringLiteral("exServicekosten"), xmltype::Decimal, false, ext.Huurtoeslag(0, 1));
    x.EindeTag(groep);
}

void SchrijfKGB(TMigratieMapping& x)
{
    const QString groep = QStringLiteral("KGB");
    x.BeginTag(groep, QString());
    for (int n = 1; n <= 8; ++n) {
        // Child n uses field 10003 + n, so 10004 for the first and 10011 for the eighth. Person 1
        // holds the initials and person 0 the birth date of the same child, so the person index
        // here does not say whose child it is.
        x.SchrijfTekstVeld(QStringLiteral("VoorlettersKindKGB%1").arg(n), PersoonVeld(1, 10003 + n), false);
        x.SchrijfDatum(QStringLiteral("GebDatumKindKGB%1").arg(n), PersoonVeld(0, 10003 + n));
    }
    x.EindeTag(groep);
}

}  // namespace

bool SchrijfTeksten(TMigratieMapping& x)
{
    try {
        const QString groep = QStringLiteral("teksten");
        x.BeginTag(groep, QString());
        SchrijfAntwoorden(x);
        SchrijfAantekening(x);
        // The value is also the last person index of the loop below: 0 writes the declarant alone,
        // 1 both. It stays in the mapping after this function returns.
        x.PartnerMeeschrijven = RekenToestand().FiscalePartnerStatus != 0 ? 1 : 0;
        for (int p = 0; p <= x.PartnerMeeschrijven; ++p) {
            const QString persoon = MigratiePersoonTag(p);
            x.BeginTag(persoon, QString());
            SchrijfOmsch(x, p);
            SchrijfRegs(x, p);
            x.EindeTag(persoon);
        }
        if (x.PartnerMeeschrijven == 0) {
            // Without a fiscal partner only three of the partner's flags, as stored.
            const QString echt = MigratiePersoonTag(1);
            x.BeginTag(echt, QString());
            // No translation or upper case here: "n" in 12005 goes out as "n", where RegsWaarde
            // would give "NeeWelKot". Empty answers are passed on as well.
            for (int n : {12005, 12105, 12089})
                x.SchrijfTekstVeld(Tag(RegsTag(n)), PersoonAntwoord(1, n).trimmed(), false);
            x.EindeTag(echt);
        }
        SchrijfHuurtoeslag(x);
        SchrijfKGB(x);
        x.EindeTag(groep);
        return true;
    } catch (const std::exception& e) {
        // The remaining EindeTag calls have been skipped at this point, so after false the section
        // is incomplete.
        x.Logregel(QStringLiteral("SchrijfTeksten"), MigratieFoutmelding(e));
        return false;
    }
}
