/*
 * Decides on plain records whether and how a return may be sent, with refusals and questions
 * handed back as texts for the caller to show; an empty text means no objection.
 * VulStandaardAntwoorden completes the answers, WijzigVerzendMedium keeps the media of both
 * persons in step, and VerzendKeuzesFout and VerzendKeuzesVragen judge the result. KiesRunnummer
 * then stores run number and message id in the persons. MaakVerzendRecord copies these, so it has
 * to come after that choice, for the partner as well. No state is kept between calls.
 */
#include "filing/verzendkeuzes.h"

#include "database/datumwaarden.h"
#include "filing/verzendinstellingen.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"

#include <QDateTime>
#include <QStringList>

namespace {

const QChar Q = QLatin1Char('"');

// True for exactly one character that occurs in `letters`. An empty text fails, and so does "de"
// against "deinvw", though it occurs there as a substring.
bool Is(const QString& tekst, const char* letters) { return tekst.size() == 1 && QByteArray(letters).contains(tekst[0].toLatin1()); }

}  // namespace

bool IsElektronischMedium(const QString& medium) { return Is(medium, "deinvw"); }
bool IsMediumViaCommunicatieModule(const QString& medium) { return Is(medium, "denw"); }

// The checks run in a fixed order and the first that fails decides the message, except that
// unanswered questions are gathered and reported together. Later checks may therefore count on
// filled answers and, past the test on `a`, on a chosen medium for the declarant.
QString VerzendKeuzesFout(const TVerzendKeuzes& k, bool& informatie)
{
    // Reset first, so that a value left from an earlier call does not mark a refusal as
    // information.
    informatie = false;
    QStringList open;
    const auto vraag = [&](const QString& antwoord, const char* tekst) {
        if (antwoord.isEmpty())
            open << QStringLiteral("De vraag ") + Q + QLatin1String(tekst) + Q + QStringLiteral(" is niet beantwoord");
    };
    vraag(k.Verzendverslag, "Vezendverslag maken");
    vraag(k.Wachten, "Wacht op akkoordverklaring");
    vraag(k.Vergrendelen, "Aangifte vergrendelen");
    if (!open.isEmpty()) return open.join(QStringLiteral("\r\n"));
    // Routes "h" and "e" need the report; route "a" passes without one.
    if (k.Wachten == QLatin1String("j") && Is(k.HoeAkkoordKlant, "he") && k.Verzendverslag != QLatin1String("j"))
        return QStringLiteral("Voor het accorderen van de aangifte door de klant via email of via \r\neen handtekening "
                              "service provider is het verzendverslag noodzakelijk.");
    const QString& a = k.Aangever.Medium;
    const QString& p = k.Partner.Medium;
    if (a.isEmpty()) return QStringLiteral("Geen aangiftemedium gekozen!");
    // Refused when nobody is left to send: "a" without a partner, or "a" for both. With "a" and
    // "e" the check passes, and the comparison of media below lets it through too, as "a" is not
    // electronic.
    if (a == QLatin1String("a") && (!k.MetPartner || p == QLatin1String("a"))) {
        informatie = true;
        return QStringLiteral("Aangiftemedium ") + Q + QStringLiteral("Eerder verstuurd") + Q +
               QStringLiteral(" wordt gebruikt in het geval dat\r\nvoor één van de partners de aangifte opnieuw moet "
                              "worden opgestuurd. \r\nKies in dat geval voor de andere partner als aangiftemedium ") +
               Q + QStringLiteral("Eerder verstuurd") + Q;
    }
    if (!k.MetPartner) return {};
    if (p.isEmpty()) return QStringLiteral("Geen aangiftemedium voor partner gekozen!");
    if (IsElektronischMedium(a) && IsElektronischMedium(p) && a != p) {
        // A profit return cannot go by "i", so the pair may differ then. Declarant "i" and partner
        // "w" is accepted when the partner has Winst, and refused when he has not.
        const bool digidUitzondering = (a == QLatin1String("i") && k.Partner.Winst) ||
                                       (p == QLatin1String("i") && k.Aangever.Winst);
        if (!digidUitzondering) return QStringLiteral("Elektronische aangiftemedia zijn verschillend voor aangever en partner");
    }
    return {};
}

QStringList VerzendKeuzesVragen(const TVerzendKeuzes& k, const QString& standaardWachten, int32_t standaardVerslag)
{
    QStringList vragen;
    const bool wacht = k.Wachten == QLatin1String("j");
    // `standaardWachten` is compared with the answer letter "j", not with the settings letter "a".
    if (standaardWachten == QLatin1String("j") && !wacht)
        vragen << QStringLiteral("Weet u zeker dat u deze aangifte NIET \r\nwil laten accorderen door de klant?");
    // For the routes "h" and "e" VerzendKeuzesFout already refuses this combination; the question
    // matters for the other routes.
    if (wacht && standaardVerslag == 1 && k.Verzendverslag != QLatin1String("j"))
        vragen << QStringLiteral("Weet u zeker dat u voor deze aangifte \r\nGEEN verzendverslag wil aanmaken?");
    return vragen;
}

QString WijzigVerzendMedium(TVerzendKeuzes& k, bool partner, const QString& medium)
{
    TVerzendPersoon& zelf = partner ? k.Partner : k.Aangever;
    TVerzendPersoon& ander = partner ? k.Aangever : k.Partner;
    // Tested before anything is stored, so a refusal leaves both persons unchanged.
    if (medium == QLatin1String("i") && zelf.Winst)
        return QStringLiteral("Het inzenden van winstaangiften via DigiD is niet mogelijk.  ");
    zelf.Medium = medium;
    // The other person follows just when his own medium is electronic as well. Changing "e" to "w"
    // takes a partner on "e" along to "w", while a partner on "a" or without a medium keeps what
    // he has.
    if (k.MetPartner && IsElektronischMedium(medium) && IsElektronischMedium(ander.Medium) &&
        !(medium == QLatin1String("i") && ander.Winst))
        ander.Medium = medium;
    return {};
}

QString BerichtIDLetter(const TVerzendPersoon& p)
{
    // The combination has to be tested first, since either single test below would also match it.
    if (p.MBiljet && p.Winst) return QStringLiteral("Q");
    if (p.MBiljet) return QStringLiteral("M");
    if (p.Winst) return QStringLiteral("W");
    return QStringLiteral("-");
}

// The width of two is a minimum: for an M form without profit, run 7 ends in "M07-21" and run 123
// in "M123-21".
QString MaakBerichtID(const TVerzendPersoon& p, int32_t runnummer)
{
    return NormaliseerBSN(p.SofiNummer) + BerichtIDLetter(p) + QStringLiteral("%1").arg(runnummer, 2, 10, QLatin1Char('0')) +
           QStringLiteral("-21");
}

// Both persons get the same number, above the highest either has used: with 3 and 5 the first try
// is 6, and if that id exists for one of them, 7 is tried for both. Nothing is stored until a
// number is free for both, so the exception leaves the persons as they were.
int32_t KiesRunnummer(TVerzendPersoon& aangever, TVerzendPersoon* partner,
                      const std::function<bool(const QString&)>& berichtIDBestaat)
{
    int32_t run = aangever.Runnummer;
    if (partner && partner->Runnummer > 0) run = std::max(run, partner->Runnummer);
    for (;;) {
        ++run;
        // 999 is the last number that can be given out.
        if (run >= 1000) throw ETavFout(QStringLiteral("Runnummer > 999!"));
        const QString idAangever = MaakBerichtID(aangever, run);
        if (berichtIDBestaat(idAangever)) continue;
        QString idPartner;
        if (partner) {
            idPartner = MaakBerichtID(*partner, run);
            if (berichtIDBestaat(idPartner)) continue;
            partner->Runnummer = run;
            partner->BerichtID = idPartner;
        }
        aangever.Runnummer = run;
        aangever.BerichtID = idAangever;
        return run;
    }
}

// "d" gets the same code as "h", in line with VulStandaardAntwoorden, which turns "d" into "h". An
// empty or unknown route gives 100.
int32_t KlantAkkoordViaCode(const QString& route)
{
    if (Is(route, "dh")) return 200;
    if (route == QLatin1String("e")) return 120;
    if (route == QLatin1String("a")) return 50;
    return 100;
}

TVerzendStatusRec MaakVerzendRecord(const TVerzendPersoon& p, const TVerzendPersoon* partner, bool wachten,
                                    const QString& route, int32_t gebruikerID, const QString& bestandsnaam)
{
    TVerzendStatusRec rec;
    rec.Nieuw = true;
    rec.BerichtGUID = p.BerichtID;
    rec.Naam = p.Naam;
    rec.Achternaam = p.Achternaam;
    rec.FiNummer = NormaliseerBSN(p.SofiNummer);
    rec.BelastingMiddel = 1;
    rec.DatumGemaakt = QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
    rec.Bestandsnaam = bestandsnaam;
    rec.Jaar = 2021;
    rec.Periode = 40;
    rec.KlantID = p.KlantID;
    rec.GebruikerID = gebruikerID;
    rec.WelkProgramma = 204;
    rec.Runnummer = p.Runnummer;
    rec.VerzendMedium = p.Medium;
    if (p.Medium == QLatin1String("n")) rec.JNPinCode = QStringLiteral("j");
    // The link is left out for a partner whose medium is "a" or "g". Otherwise his BerichtID must
    // already be filled.
    if (partner && !Is(partner->Medium, "ag")) rec.PartnerGUID = partner->BerichtID;
    // Waiting on route "e" gives status 10 and code 120; without waiting it is 100 and 0, and the
    // route is ignored.
    rec.VerzendStatus = wachten ? 10 : 100;
    rec.KlantAkkoordVia = wachten ? KlantAkkoordViaCode(route) : 0;
    return rec;
}

void VulStandaardAntwoorden(TVerzendKeuzes& k, const TVerzendInstellingen& standaard, bool akkoordTaakInWorkflow)
{
    // Comes first because "d" is not among the valid routes below and would otherwise be replaced
    // by the route of the settings.
    if (k.HoeAkkoordKlant == QLatin1String("d")) k.HoeAkkoordKlant = QStringLiteral("h");
    if (k.Wachten.isEmpty()) {
        // "a" gives "j" and "n" gives "n" whatever the workflow holds. With "v", or another
        // letter, the approval task decides.
        const bool wacht = standaard.WachtOpAkkoord == QLatin1String("a") ||
                           (standaard.WachtOpAkkoord != QLatin1String("n") && akkoordTaakInWorkflow);
        k.Wachten = wacht ? QStringLiteral("j") : QStringLiteral("n");
    }
    // Uses the wait answer just filled in, so it must follow that step. A valid route of the
    // return itself is kept.
    if (k.Wachten == QLatin1String("j") && !Is(k.HoeAkkoordKlant, "eha")) k.HoeAkkoordKlant = standaard.HoeAkkoordKlant;
    // The report answer is not filled here; left empty, it is refused by VerzendKeuzesFout.
    if (k.Vergrendelen.isEmpty()) k.Vergrendelen = standaard.Vergrendelen == 1 ? QStringLiteral("j") : QStringLiteral("n");
}

bool GeenVerzendverslagBijAkkoord(const TVerzendKeuzes& k)
{
    // An unanswered report counts as no report, and the route plays no part, unlike in
    // VerzendKeuzesFout.
    return k.Wachten == QLatin1String("j") && k.Verzendverslag != QLatin1String("j");
}

bool WachtOpAkkoordWijktAf(const TVerzendKeuzes& k, const TVerzendInstellingen& standaard)
{
    // A standard of "v" gives no mark. An empty wait answer differs from both "a" and "n".
    return (standaard.WachtOpAkkoord == QLatin1String("a") && k.Wachten != QLatin1String("j")) ||
           (standaard.WachtOpAkkoord == QLatin1String("n") && k.Wachten != QLatin1String("n"));
}
