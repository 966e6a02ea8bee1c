// The send rules without a window: the answers and media that stop a send,
// the medium a partner follows, run numbers and message ids shared by both
// persons, and the send record of a person.
#include "filing/verzendinstellingen.h"
#include "filing/verzendkeuzes.h"
#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds a set of choices that raises no objection for a declarant with medium "d" alone, so a
// test has to change only what it is about. A null partner means there is no partner, while ""
// gives a partner who has no medium yet. The rules treat these two differently.
TVerzendKeuzes Keuzes(const char* aangever, const char* partner)
{
    TVerzendKeuzes k;
    k.Verzendverslag = k.Wachten = k.Vergrendelen = QStringLiteral("j");
    k.HoeAkkoordKlant = QStringLiteral("h");
    k.Aangever.Medium = QLatin1String(aangever);
    k.MetPartner = partner != nullptr;
    if (partner) k.Partner.Medium = QLatin1String(partner);
    return k;
}

TEST(VerzendKeuzes, FoutenVoorHetAanmaken)
{
    struct Geval {
        const char* naam;
        // Changes the ready-made set in place, after the partner's medium of the same row has been
        // filled in.
        std::function<void(TVerzendKeuzes&)> wijzig;
        const char* partner;
        const char* begin;  // start of the refusal, "" none
        // Expected value of the second result of VerzendKeuzesFout: true marks the refusal as
        // information. Among these rows that holds only when both persons have medium "a".
        bool informatie;
    };
    const Geval gevallen[] = {
        {"alles goed", [](TVerzendKeuzes&) {}, "d", "", false},
        {"drie open vragen",
         [](TVerzendKeuzes& k) { k.Verzendverslag.clear(), k.Wachten.clear(), k.Vergrendelen.clear(); }, nullptr,
         "De vraag \"Vezendverslag maken\" is niet beantwoord\r\nDe vraag \"Wacht op akkoordverklaring\" is niet "
         "beantwoord\r\nDe vraag \"Aangifte vergrendelen\" is niet beantwoord",
         false},
        {"e-mail zonder verslag",
         [](TVerzendKeuzes& k) { k.HoeAkkoordKlant = QStringLiteral("e"), k.Verzendverslag = QStringLiteral("n"); },
         nullptr, "Voor het accorderen van de aangifte door de klant via email of via \r\neen handtekening", false},
        {"anders zonder verslag",
         [](TVerzendKeuzes& k) { k.HoeAkkoordKlant = QStringLiteral("a"), k.Verzendverslag = QStringLiteral("n"); },
         nullptr, "", false},
        {"geen medium", [](TVerzendKeuzes& k) { k.Aangever.Medium.clear(); }, nullptr, "Geen aangiftemedium gekozen!",
         false},
        {"beide eerder verstuurd", [](TVerzendKeuzes& k) { k.Aangever.Medium = QStringLiteral("a"); }, "a",
         "Aangiftemedium \"Eerder verstuurd\" wordt gebruikt", true},
        {"partner zonder medium", [](TVerzendKeuzes&) {}, "", "Geen aangiftemedium voor partner gekozen!", false},
        {"verschillend elektronisch", [](TVerzendKeuzes&) {}, "w",
         "Elektronische aangiftemedia zijn verschillend voor aangever en partner", false},
        {"DigiD naast winst", [](TVerzendKeuzes& k) { k.Aangever.Winst = true; }, "i", "", false},
    };
    for (const Geval& g : gevallen) {
        TVerzendKeuzes k = Keuzes("d", g.partner);
        g.wijzig(k);
        // Reset for each row, so that a true from an earlier row cannot be mistaken for the result
        // of this one.
        bool informatie = false;
        const QString fout = VerzendKeuzesFout(k, informatie);
        // A row without a refusal needs its own check, because startsWith with an empty text is
        // true for whatever message comes back.
        if (*g.begin == 0) EXPECT_TRUE(fout.isEmpty()) << g.naam << ": " << fout.toStdString();
        else EXPECT_TRUE(fout.startsWith(QString::fromUtf8(g.begin))) << g.naam << ": " << fout.toStdString();
        EXPECT_EQ(informatie, g.informatie) << g.naam;
    }
    TVerzendKeuzes k = Keuzes("d", nullptr);
    k.Wachten = QStringLiteral("n");
    // The same choices give one question with "j" as the second argument and none with "a", so
    // that argument takes part in the decision as well as the answers.
    EXPECT_EQ(VerzendKeuzesVragen(k, QStringLiteral("j"), 1).size(), 1);
    EXPECT_TRUE(VerzendKeuzesVragen(k, QStringLiteral("a"), 1).isEmpty());
    k.Wachten = QStringLiteral("j");
    k.Verzendverslag = QStringLiteral("n");
    // Waiting is back on "j", which leaves the missing report as the only point to ask about.
    // Comparing the whole list also proves that no second question is added.
    EXPECT_EQ(VerzendKeuzesVragen(k, QStringLiteral("v"), 1),
              QStringList{"Weet u zeker dat u voor deze aangifte \r\nGEEN verzendverslag wil aanmaken?"});
}

TEST(VerzendKeuzes, PartnerVolgtElektronischMedium)
{
    TVerzendKeuzes k = Keuzes("d", "d");
    // The false selects the declarant and true the partner. An empty result means that the change
    // was accepted, and both persons go from "d" to "w".
    EXPECT_TRUE(WijzigVerzendMedium(k, false, QStringLiteral("w")).isEmpty());
    EXPECT_EQ(k.Partner.Medium, "w");
    // Paper for one person leaves the other as he is.
    EXPECT_TRUE(WijzigVerzendMedium(k, true, QStringLiteral("p")).isEmpty());
    EXPECT_EQ(k.Aangever.Medium, "w");
    k.Aangever.Winst = true;
    // A refused medium is reported through the returned text and leaves the old one in place, so
    // the declarant keeps "w".
    EXPECT_EQ(WijzigVerzendMedium(k, false, QStringLiteral("i")),
              "Het inzenden van winstaangiften via DigiD is niet mogelijk.  ");
    EXPECT_EQ(k.Aangever.Medium, "w");
    // DigiD for the partner is not copied to a declarant with a profit return.
    k.Partner.Medium = QStringLiteral("d");
    EXPECT_TRUE(WijzigVerzendMedium(k, true, QStringLiteral("i")).isEmpty());
    EXPECT_EQ(k.Aangever.Medium, "w");
}

TEST(VerzendKeuzes, RunnummersEnBerichtIDs)
{
    TVerzendPersoon aangever, partner;
    aangever.SofiNummer = QStringLiteral("1234.56.782");
    partner.SofiNummer = QStringLiteral("111222333");
    partner.Winst = true;
    struct Letter {
        bool m, winst;
        const char* letter;
    };
    // The letter combines two flags: "-" for neither, "W" for Winst, "M" for MBiljet and "Q" for
    // both together.
    for (const Letter& l : {Letter{false, false, "-"}, Letter{false, true, "W"}, Letter{true, false, "M"},
                            Letter{true, true, "Q"}}) {
        TVerzendPersoon p;
        p.MBiljet = l.m;
        p.Winst = l.winst;
        EXPECT_EQ(BerichtIDLetter(p), QLatin1String(l.letter));
    }
    // The id is the number without its dots, then the letter, the run number in at least two
    // digits and the year: 3 becomes "03". A run number of three digits, such as 123 below, is not
    // shortened.
    EXPECT_EQ(MaakBerichtID(aangever, 3), "123456782-03-21");
    EXPECT_EQ(MaakBerichtID(partner, 123), "111222333W123-21");

    aangever.Runnummer = 4;
    partner.Runnummer = 7;
    std::set<QString> bezet;
    // The search starts one above the higher of the two numbers: 4 and 7 give 8. Both persons then
    // get an id with that same number, each with its own letter.
    EXPECT_EQ(KiesRunnummer(aangever, &partner, [&](const QString& id) { return bezet.count(id) > 0; }), 8);
    EXPECT_EQ(aangever.BerichtID, "123456782-08-21");
    EXPECT_EQ(partner.BerichtID, "111222333W08-21");
    // A taken id of the partner moves both on.
    bezet = {QStringLiteral("111222333W09-21")};
    // The declarant now stands at 8, so 9 is tried first. His own id with 09 is free, but the
    // number has to be free for both and the choice becomes 10.
    EXPECT_EQ(KiesRunnummer(aangever, &partner, [&](const QString& id) { return bezet.count(id) > 0; }), 10);
    EXPECT_EQ(aangever.Runnummer, 10);
    // 998 and 999 taken: no number is left.
    TVerzendPersoon alleen = aangever;
    // From 997 the two numbers that remain are 998 and 999. Working on a copy leaves the declarant
    // above as he was.
    alleen.Runnummer = 997;
    bezet = {QStringLiteral("123456782-998-21"), QStringLiteral("123456782-999-21")};
    // The exception is caught by hand because its text is checked too. The line after the call is
    // reached only if nothing was thrown.
    try {
        KiesRunnummer(alleen, nullptr, [&](const QString& id) { return bezet.count(id) > 0; });
        ADD_FAILURE() << "no error";
    } catch (const ETavFout& e) {
        EXPECT_STREQ(e.what(), "Runnummer > 999!");
    }
    // A failed search does not change the run number.
    EXPECT_EQ(alleen.Runnummer, 997);
}

TEST(VerzendKeuzes, VerzendRecord)
{
    TVerzendPersoon aangever, partner;
    // This number has eight digits. The record gets it with a leading zero, as the nine digits
    // "012345678".
    aangever.SofiNummer = QStringLiteral("12345678");
    aangever.BerichtID = QStringLiteral("012345678-05-21");
    aangever.Medium = QStringLiteral("n");
    aangever.Runnummer = 5;
    partner.BerichtID = QStringLiteral("111222333-05-21");
    partner.Medium = QStringLiteral("d");
    // The false says that there is no waiting for approval: the status becomes 100 and
    // KlantAkkoordVia stays 0, although route "h" is passed along.
    TVerzendStatusRec rec = MaakVerzendRecord(aangever, &partner, false, QStringLiteral("h"), 3, QStringLiteral("x.orv"));
    EXPECT_EQ(rec.WelkProgramma, 204);
    EXPECT_EQ(rec.Jaar, 2021);
    EXPECT_EQ(rec.Periode, 40);
    EXPECT_EQ(rec.BelastingMiddel, 1);
    EXPECT_EQ(rec.FiNummer, "012345678");
    EXPECT_EQ(rec.JNPinCode, "j");
    EXPECT_EQ(rec.PartnerGUID, "111222333-05-21");
    EXPECT_EQ(rec.VerzendStatus, 100);
    EXPECT_EQ(rec.KlantAkkoordVia, 0);
    // With this medium the partner is no longer linked: PartnerGUID stays empty below, although
    // his BerichtID is still filled.
    partner.Medium = QStringLiteral("a");
    // While waiting, the status is 10 for every route here and only the code differs. Routes "h"
    // and "d" share 200, and an empty route gives 100.
    for (const auto& [route, code] : {std::pair{"h", 200}, {"d", 200}, {"e", 120}, {"a", 50}, {"", 100}}) {
        rec = MaakVerzendRecord(aangever, &partner, true, QLatin1String(route), 3, QString());
        EXPECT_EQ(rec.VerzendStatus, 10);
        EXPECT_EQ(rec.KlantAkkoordVia, code) << route;
        EXPECT_TRUE(rec.PartnerGUID.isEmpty());
    }
}

TEST(VerzendKeuzes, StandaardAntwoorden)
{
    struct Geval {
        const char* standaardWacht;
        bool taakInWorkflow;
        const char* wachten;  // stored answer
        const char* route;    // stored route
        const char* verwachtWachten;
        const char* verwachtRoute;
        // Tells whether the final answer departs from the office setting. In these rows that
        // happens only where a stored answer contradicts a firm "a" or "n".
        bool wijktAf;
    };
    // A stored answer goes before the office setting. Without one, "a" gives "j", "n" gives "n"
    // and "v" follows taakInWorkflow: true gives "j", false gives "n". The default route "e" is
    // filled in only when there is waiting and no route is stored, so the third row keeps its "a".
    // A stored route "d" comes out as "h" in the fifth row.
    const Geval gevallen[] = {
        {"a", false, "", "", "j", "e", false},  {"v", true, "", "", "j", "e", false},
        {"v", false, "", "a", "n", "a", false}, {"n", true, "", "", "n", "", false},
        {"n", true, "j", "d", "j", "h", true},  {"a", false, "n", "", "n", "", true},
    };
    for (const Geval& g : gevallen) {
        TVerzendInstellingen standaard;
        standaard.WachtOpAkkoord = QLatin1String(g.standaardWacht);
        standaard.HoeAkkoordKlant = QStringLiteral("e");
        // Turned from its default 1 to 0, which has to come out as the answer "n" below.
        standaard.Vergrendelen = 0;
        TVerzendKeuzes k;
        k.Wachten = QLatin1String(g.wachten);
        k.HoeAkkoordKlant = QLatin1String(g.route);
        VulStandaardAntwoorden(k, standaard, g.taakInWorkflow);
        EXPECT_EQ(k.Wachten, QLatin1String(g.verwachtWachten)) << g.standaardWacht << g.wachten;
        EXPECT_EQ(k.HoeAkkoordKlant, QLatin1String(g.verwachtRoute)) << g.standaardWacht << g.wachten;
        EXPECT_EQ(k.Vergrendelen, "n");
        EXPECT_EQ(WachtOpAkkoordWijktAf(k, standaard), g.wijktAf) << g.standaardWacht << g.wachten;
        // With these settings the result depends on the waiting answer alone: true in the first,
        // second and fifth row.
        EXPECT_EQ(GeenVerzendverslagBijAkkoord(k), k.Wachten == QLatin1String("j"));
    }
}

}  // namespace
