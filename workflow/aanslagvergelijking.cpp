/*
 * Holds two assessment records, Berekend and Aanslag, that share one key of client, year, tax code
 * and date. SetAanslagID and SetEkaID take most of that key from the row they load.
 * Vul_AanslagRec_CALC uses the key to find the computed record, and SlaEKAOpInTavAanslagen uses it
 * to complete and store the other one. SetEkaID does not touch the computed side, so a caller who
 * wants both also calls Vul_AanslagRec_CALC. The free functions translate review statuses and
 * derive the objection state from an assessment's return.
 */
#include "workflow/aanslagvergelijking.h"

#include "database/bezwaarmigratie.h"
#include "database/gebruikers.h"
#include "foundation/codetabellen.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "workflow/ekaaanslag.h"
#include "workflow/ekacodes.h"

#include <array>

namespace {

constexpr int kNiet = 99;  // the highest code that is no tax code
const QString kBerekend = QStringLiteral("CALC");
// Day zero of the date count as "ddmmyyyy"; ToonDatum hides exactly this text.
const QString kNulDatum = QStringLiteral("30121899");

// The name in `waar` goes in front of the message, so the error tells which operation was refused.
void ControleerSoort(int code, const char* waar)
{
    if (code <= kNiet) throw ETavFout(QString::fromLatin1(waar) + QStringLiteral(": SoortBelasting <= bs_NIET"));
}

TDatumTijd Vandaag_() { return TekstNaarDatumTijd(Vandaag()); }

bool IsVoorlopig(int code) { return code == 125 || code == 190 || code == 210; }

}  // namespace

// The check comes before any assignment, so a refused code leaves m_soort and IsIB as they were.
// IsIB decides whether HeeftGegevens looks at the second and third amounts and the tax credits.
void TAanslagVergelijking::SetSoortBelasting(int code)
{
    if (code <= kNiet) throw ETavFout(QStringLiteral("SetSoortBelasting: Value <= bs_NIET"));
    m_soort = code;
    IsIB = code == 110 || code == 125;
}

// Dates are day counts, so a value below a tenth of a day can only be an unfilled date.
void TAanslagVergelijking::SetDatum(TDatumTijd datum)
{
    m_datum = datum < 0.1 ? Vandaag() : DatumNaarTekst(datum);
}

// The switch to the definitive code goes through SetSoortBelasting and lasts: the lookup below,
// the captions and a later store of a new record use the new code too.
void TAanslagVergelijking::Vul_AanslagRec_CALC()
{
    ControleerSoort(m_soort, "Vul_AanslagRec_CALC");
    BerekendDatum.clear();
    BerekendGevonden = false;
    if (IsVoorlopig(m_soort)) {
        const TDatumTijd datum = m_datum.isEmpty() ? Vandaag_() : TekstNaarDatumTijd(m_datum);
        if (DefAangifteAlGedaan(m_dm, m_klantID, m_jaar, datum)) SetSoortBelasting(DefinitieveMiddelcode(m_soort));
    }
    Berekend = TAanslagRec{};
    if (!GetBerekendeAanslag(m_dm, m_klantID, m_jaar, m_soort, Berekend)) {
        // Emptied once more, so nothing a failed lookup may have left behind shows up in the
        // totals.
        Berekend = TAanslagRec{};
        return;
    }
    BerekendGevonden = true;
    // A computed record without a date still counts as found; only BerekendDatum stays empty.
    if (Berekend.Datum >= 0.1) BerekendDatum = DatumNaarTekst(Berekend.Datum);
}

// Both sides and the flags are cleared before the row is read. An unknown id therefore leaves two
// empty records, while client, year, tax code and date keep their previous values.
void TAanslagVergelijking::SetAanslagID(qint32 id)
{
    Berekend = TAanslagRec{};
    Aanslag = TAanslagRec{};
    BerekendGevonden = VanEKA = AlleenBerekend = false;
    BerekendDatum.clear();
    EkaID = 0;
    TAanslagRec rij;
    if (!GetAanslag(m_dm, id, rij)) return;
    if (rij.BelastingSoort <= kNiet) {
        rij.BelastingSoort = 110;
        ToonMelding(QStringLiteral("Belastingsoort niet opgegeven, is gewijzigd naar IB!"), TMsgDlgType::mtInformation,
                    mb::OK, 0);
    }
    // The key must be complete before Vul_AanslagRec_CALC runs below, because that lookup works
    // from these members and not from the row.
    m_jaar = rij.Jaar;
    SetSoortBelasting(rij.BelastingSoort);
    m_klantID = rij.KlantID;
    SetDatum(rij.Datum);
    if (rij.AanslagCode != kBerekend) {
        Aanslag = rij;
        EkaID = rij.EkaID;
        Vul_AanslagRec_CALC();
        AlleenBerekend = false;
    } else {
        Berekend = rij;
        BerekendGevonden = true;
        if (rij.Datum >= 0.1) BerekendDatum = DatumNaarTekst(rij.Datum);
    }
}

// Call SetKlantID and SetJaar first: a new record starts with them, and the client is not taken
// over from a row that is found. When neither a row nor a copy exists, Aanslag stays a new, empty
// record and VanEKA, tax code and date do not change.
void TAanslagVergelijking::SetEkaID(qint32 ekaID)
{
    Aanslag = TAanslagRec{};
    EkaID = ekaID;
    bool gelukt = GetAanslagOpEkaID(m_dm, ekaID, Aanslag);
    if (!gelukt) {
        Aanslag = TAanslagRec{};
        Aanslag.Nieuw = true;
        Aanslag.KlantID = m_klantID;
        Aanslag.Jaar = m_jaar;
        TTavEKARec eka;
        if (GetEKA(m_dm, ekaID, eka, nullptr)) {
            VulAanslagUitEKA(m_dm, eka, Aanslag);
            gelukt = true;
        }
    }
    if (!gelukt) return;
    VanEKA = true;
    m_jaar = Aanslag.Jaar;
    SetSoortBelasting(Aanslag.BelastingSoort);
    SetDatum(Aanslag.Datum);
    AlleenBerekend = false;
}

// A computed assessment alone is enough, so a typed assessment without amounts is still stored
// beside one. The extra amounts count only for codes 110 and 125, and a remark of nothing but
// blanks does not count.
bool TAanslagVergelijking::HeeftGegevens() const
{
    const TAanslagRec& a = Aanslag;
    if (a.ID != 0 || BerekendGevonden) return true;
    if (a.BelastbaarBedragExt != 0 || a.BelastingExt != 0) return true;
    if (IsIB && (a.Belastbaar2 != 0 || a.Belasting2 != 0 || a.Belastbaar3 != 0 || a.Belasting3 != 0 ||
                 a.HeffingsKortingen != 0))
        return true;
    if (a.Betaald != 0 || a.HeffingsRente != 0 || a.Boetes != 0) return true;
    return !a.Toelichting.trimmed().isEmpty();
}

// Does nothing while AlleenBerekend is set. An existing row keeps its own tax code, client, year
// and return; only a record with ID 0 gets them from the members.
void TAanslagVergelijking::SlaEKAOpInTavAanslagen(int status)
{
    if (AlleenBerekend) return;
    ControleerSoort(m_soort, "SlaEKAOpInTavAanslagen");
    Aanslag.Datum = m_datum.isEmpty() ? Vandaag_() : TekstNaarDatumTijd(m_datum);
    if (Aanslag.ID == 0) {
        Aanslag.BelastingSoort = m_soort;
        if (!HeeftGegevens()) return;
        Aanslag.Nieuw = true;
        Aanslag.KlantID = m_klantID;
        Aanslag.Jaar = m_jaar;
        // Comes after code, client and year are filled in, because the return is determined from
        // the record.
        Aanslag.AangifteID = BepaalAangifteID(m_dm, Aanslag, QString());
    }
    // Runs before WijktAf is overwritten, so the record passed here still carries its previous
    // status beside the new one.
    BijwerkenEkaStatusInAangifte(m_dm, Aanslag, status);
    Aanslag.Flag = 1;
    Aanslag.WijktAf = status;
    BergAanslag(m_dm, Aanslag);
}

// With tax 10000, credits 3000 and 5000 already paid, Netto is 2000; a negative Netto is money
// back. All three columns are added whatever the tax code.
TAanslagVergelijking::TTotalen TAanslagVergelijking::BerekendTotaal() const
{
    const TAanslagRec& b = Berekend;
    TTotalen t;
    t.Belastbaar = b.BelastbaarBedragExt + b.Belastbaar2 + b.Belastbaar3;
    t.Belasting = b.BelastingExt + b.Belasting2 + b.Belasting3;
    t.Netto = t.Belasting - b.HeffingsKortingen - b.Betaald;
    return t;
}

// The same example with 100 interest and 50 in fines gives a Netto of 2150.
TAanslagVergelijking::TTotalen TAanslagVergelijking::AanslagTotaal() const
{
    const TAanslagRec& a = Aanslag;
    TTotalen t;
    t.Belastbaar = a.BelastbaarBedragExt + a.Belastbaar2 + a.Belastbaar3;
    t.Belasting = a.BelastingExt + a.Belasting2 + a.Belasting3;
    t.Netto = t.Belasting + a.HeffingsRente + a.Boetes - a.HeffingsKortingen - a.Betaald;
    return t;
}

QString TAanslagVergelijking::AanslagKop() const
{
    return QStringLiteral("Aanslag ") + MiddelcodeAfkorting(m_soort) + u':';
}

QString TAanslagVergelijking::BerekendKop() const
{
    return QStringLiteral("Berekende ") + MiddelcodeAfkorting(m_soort) + u' ' + QString::number(m_jaar) +
           QStringLiteral(" (aangifte)");
}

bool TAanslagVergelijking::ToonNietGevondenUitleg() const
{
    static constexpr std::array<int, 9> kCodes{110, 125, 140, 150, 170, 180, 190, 200, 210};
    return std::find(kCodes.begin(), kCodes.end(), m_soort) != kCodes.end();
}

QStringList TAanslagVergelijking::AanslagSoorten() const
{
    ControleerSoort(m_soort, "kgIbEkaOmsDblClick");
    QStringList lijst;
    VulAanslagSoortenLijst(m_soort, m_jaar, lijst);
    return lijst;
}

int TAanslagVergelijking::HuidigeAanslagSoort(const QStringList& soorten) const
{
    const QString huidig = TrimRechts(Aanslag.Omschrijving);
    for (qsizetype i = 0; i < soorten.size(); ++i)
        if (TrimRechts(soorten.at(i)).compare(huidig, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

QString TAanslagVergelijking::ToonDatum(const QString& datum) { return datum == kNulDatum ? QString() : datum; }

int HandAanslagStatus(int index)
{
    static constexpr std::array<int, 5> kStatussen{1, 3, 5, 20, 999};
    return index >= 0 && index < 5 ? kStatussen[static_cast<std::size_t>(index)] : 0;
}

// The inverse of HandAanslagStatus: 20 gives 3. Status 0 gives -1, because only the valid indexes
// are tried and none of them yields 0.
int HandAanslagStatusIndex(int status)
{
    for (int i = 0; i < 5; ++i)
        if (HandAanslagStatus(i) == status) return i;
    return -1;
}

// Compares with the letters AanslagStatusLetter gives, so the letters are not repeated here. The
// list is in ascending order and the first match wins: where statuses share a letter, the lowest
// is returned.
int StatusVanLetter(const QString& letter)
{
    static constexpr std::array<int, 12> kStatussen{1, 3, 5, 6, 7, 9, 10, 15, 17, 20, 25, 999};
    if (letter.size() != 1) return 0;
    for (int status : kStatussen)
        if (AanslagStatusLetter(status).compare(letter, Qt::CaseInsensitive) == 0) return status;
    return 0;
}

QString BezwaarFaseTekst(int code)
{
    switch (code) {
    case 60: return QStringLiteral("In bezwaar");
    case 70: return QStringLiteral("In beroep");
    case 80: return QStringLiteral("In hoger beroep");
    case 90: return QStringLiteral("In cassatie");
    default: return QStringLiteral("<?\?\?\?>");
    }
}

TBezwaarPagina LeesBezwaarPagina(TTavDataModule& dm, const TAanslagRec& aanslag)
{
    TBezwaarPagina pagina;
    const auto streep = [](const QString& datum) {
        return datum.isEmpty() ? QString() : DatumMetScheidingsteken(datum, u'/');
    };
    // The filing term is 42 days from the assessment date: 1 March gives 12/04. It is filled in
    // even without an objection row, and a deadline stored in that row replaces it below.
    if (aanslag.Datum >= 0.1) pagina.IndienenVoor = DatumTijdNaarTekst(QStringLiteral("dd/mm/yyyy"), aanslag.Datum + 42);
    TTavBezwaarRec rij;
    if (aanslag.AangifteID == 0 || !GetBezwaar(dm, aanslag.AangifteID, rij)) return pagina;
    pagina.HeeftBezwaar = true;
    pagina.Fase = BezwaarFaseTekst(rij.BezwBerpCode);
    pagina.Medewerker = GetGebruikersNaam(dm, rij.GebruikerID);
    if (!rij.IndienenVoor.isEmpty()) pagina.IndienenVoor = streep(rij.IndienenVoor);
    pagina.ProFormaOp = streep(rij.DatumProForma);
    pagina.IngediendOp = streep(rij.DatumIngediend);
    pagina.Aandacht = rij.DatumIngediend.isEmpty();
    // Not filed gives 7. Filed without a ruling date, or with a result below 1, gives 10; a ruling
    // with a result gives 20.
    if (rij.DatumIngediend.isEmpty())
        pagina.AfgeleideStatus = 7;
    else if (rij.DatumUitspraak.isEmpty() || rij.ResultaatCode < 1)
        pagina.AfgeleideStatus = 10;
    else
        pagina.AfgeleideStatus = 20;
    return pagina;
}
