/*
 * Checks how facts written for a tax part become lines of an XBRL document. A test gives BouwA a
 * lambda that writes to a TProefDeel; the TUitkomst that comes back holds the success flag, the
 * document, its fact lines and the messages. The writes are chained with &&, so the first one that
 * returns false stops the rest, while a write that is merely left out returns true and the chain
 * goes on. The first tests cover value formatting, the later ones tuples, dates, units and message
 * rules. The last two skip BouwA and drive TBurg_Custom and TXTree directly.
 */
#include "xbrl/taxdata.h"
#include "xbrl/xtree.h"

#include "xbrl/tests/bouwfixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace xbrltest;

namespace {

// Starts with a blank because Feit pastes it straight after the contextRef attribute.
const QString Euro = QStringLiteral(" unitRef=\"EUR\" decimals=\"INF\"");

// Builds the exact line a fact must have, so attributes, their order and the indent are all
// compared. Pass {} as attr for facts without a unit, such as texts, dates and booleans. Members
// of a tuple need inspring 2.
QString Feit(const char* naam, const char* context, const QString& attr, const char* waarde, int inspring = 0)
{
    return QString(inspring, QLatin1Char(' ')) + QStringLiteral("<bd-i:%1 contextRef=\"%2\"").arg(QLatin1String(naam), QLatin1String(context)) +
           attr + QLatin1Char('>') + QLatin1String(waarde) + QStringLiteral("</bd-i:%1>").arg(QLatin1String(naam));
}

TEST(FeitWaarden, DecimaalEnPercentage)
{
    // Rounded to four decimals, then cut to two; at least three digits before the point.
    const struct {
        // The sign does not count towards the three digits: -7 gives "-007.00". Rounding before
        // cutting matters at the edge: 0.99995 first becomes 1.0000 and so "1.00", while 0.129
        // stays 0.1290 and is cut to "0.12".
        long double in;
        const char* dec;
        const char* perc;
    } gevallen[] = {
        {12.3456L, "012.34", "12.34"}, {1.5L, "001.50", "1.50"},     {0, "000.00", "0.00"},
        {-7, "-007.00", "-7.00"},      {1234.5L, "1234.50", "1234.50"}, {0.005L, "000.00", "0.00"},
        {0.129L, "000.12", "0.12"},    {12.5L, "012.50", "12.50"},   {-3.125L, "-003.12", "-3.12"},
        {0.25L, "000.25", "0.25"},     {0.99995L, "001.00", "1.00"}, {123456.78L, "123456.78", "123456.78"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(double(g.in));
        EXPECT_EQ(DecimaalTekst(g.in), QLatin1String(g.dec));
        EXPECT_EQ(PercentageTekst(g.in), QLatin1String(g.perc));
    }
}

TEST(FeitWaarden, GeheleBedragenEnContexten)
{
    // The declarant's ordinary amounts refer to "IDecl": its first context has
    // the same content as the current-year duration context and is canonical.
    const TUitkomst u = BouwA([](TProefDeel& d) {
        // Halves go to the even neighbour, which is why two of them are written: 1234.5 becomes
        // 1234 and 1235.5 becomes 1236. Plain rounding up would give 1235 for the first.
        return d.WriteInt(true, 2001, 1234.5L) && d.WriteInt(true, 2005, 1235.5L) &&  //
               d.WriteInt(true, 2006, 0) && d.WriteInt(true, 2008, 0, true) &&       // zero: only forced
               d.WriteInt(false, 2009, 5) &&                                          // no condition: nothing
               d.WriteInt(true, 2011, NoValueNum) &&                                  // no value: nothing
               d.WriteInt(true, 2002, -5) && d.WriteIntVJ(true, 2002, 7) &&           // instant, both years
               d.WriteInt(true, 2536, 3) && d.WriteDec(true, 2671, 1.5L) &&           // integer and decimal: pure
               d.WritePerc(true, 2946, 12.5L);                                        // member outside its tuple
    });
    ASSERT_TRUE(u.ok);
    const QString pure = QStringLiteral(" unitRef=\"pure\" decimals=\"INF\"");
    // The list also fixes the order, which at the top level is that of the writes. Concept 2002
    // appears twice because the two calls put it in different contexts, IDeclDJI and IDeclVJI. The
    // absence of 2006, 2009 and 2011 is checked by the same comparison.
    EXPECT_EQ(u.Feiten(), QStringList({
                              Feit("AccommodationCostsFiscal", "IDecl", Euro, "1234"),
                              Feit("ActivitiesWorkCostsTotalAmount", "IDecl", Euro, "1236"),
                              Feit("AdvanceLeviedGamblingTaxAndDividendTaxPartyShare", "IDecl", Euro, "0"),
                              Feit("AccountsPayableSuppliersTradeCreditors", "IDeclDJI", Euro, "-5"),
                              Feit("AccountsPayableSuppliersTradeCreditors", "IDeclVJI", Euro, "7"),
                              Feit("TaxLiabilityNumberOfMonths", "IDecl", pure, "3"),
                              Feit("AssetsOtherInterestForeignTaxpayer", "IDecl", pure, "001.50"),
                              Feit("OwnHouseDebtDeductibleInterestOtherThanTaxAdministrationLoanInterestRate", "IDecl", pure, "12.50"),
                          }));
    EXPECT_TRUE(u.document.contains(QStringLiteral("<xbrli:instant>2021-01-01</xbrli:instant>")));
}

TEST(FeitWaarden, VerplichtConceptKrijgtNul)
{
    // 2761 is required in its tuple 2759: zero is written without Force.
    const TUitkomst u = BouwA([](TProefDeel& d) {
        return d.Push(2759) && d.WriteInt(true, 2761, 0) && d.Pull(2759);
    });
    ASSERT_TRUE(u.ok);
    // The three lines are the opening tag of the tuple, the fact and the closing tag, so the fact
    // is at index 1. ASSERT stops the test here if the size differs, before the index is used.
    ASSERT_EQ(u.Feiten().size(), 3);
    EXPECT_TRUE(u.Feiten()[1].contains(QStringLiteral(">0</bd-i:ExemptedWagesInternationalOrganisationPresentWorkAmount>")));
}

TEST(FeitWaarden, JaNee)
{
    const TUitkomst u = BouwA([](TProefDeel& d) {
        // An empty value writes "false" when forced, as for 2030, and nothing otherwise. The last
        // two calls reuse 2010 and 2020, so a fact wrongly written for them would show up as an
        // extra line.
        return d.WriteJN(QStringLiteral("j"), true, 2010) && d.WriteJN(QStringLiteral("n"), true, 2020) &&
               d.WriteJN(QString(), true, 2030, true) && d.WriteJN(QString(), true, 2010) &&
               d.WriteJN(QLatin1String(NoValueJN), true, 2020);
    });
    ASSERT_TRUE(u.ok);
    EXPECT_EQ(u.Feiten(), QStringList({Feit("AgriculturalActivitiesExist", "IDecl", {}, "true"),
                                       Feit("AssetsAndOrLiabilitiesValuationSystemChangeIncomeTaxExists", "IDecl", {}, "false"),
                                       Feit("BalanceAndIncomestatementCollaborationExists", "IDecl", {}, "false")}));
    // Without amounts there is no unit.
    EXPECT_FALSE(u.document.contains(QStringLiteral("xbrli:unit")));

    // A capital J ends the part, and the build leaves no document.
    const TUitkomst fout = BouwA([](TProefDeel& d) {
        // The write of 2001 succeeds before the failure, so the empty regels below shows that
        // earlier facts are discarded too.
        return d.WriteInt(true, 2001, 5) && d.WriteJN(QStringLiteral("J"), true, 2010) && d.WriteInt(true, 2005, 6);
    });
    EXPECT_FALSE(fout.ok);
    EXPECT_TRUE(fout.regels.isEmpty());
    ASSERT_EQ(fout.meldingen.size(), 1);
    EXPECT_EQ(fout.meldingen[0].Tekst, QStringLiteral("TXbrlBase.WriteJN met waarde = [J]"));
    EXPECT_EQ(fout.meldingen[0].Soort, 1);
}

TEST(FeitWaarden, TekstOpschonen)
{
    // Runs of blanks shrink to one and the ends are trimmed. A line break of \r\n yields a single
    // "|", but a tab disappears without leaving a blank, so "tab\there" becomes one word.
    const struct {
        const char* in;
        const char* uit;
    } gevallen[] = {
        {"caf\xc3\xa9  au", "cafe au"},
        {"a < b", "a  b"},  // the dropped "<" resets the blank rule
        {"  x & y > z  ", "x  y  z"},
        {"regel1\r\nregel2", "regel1|regel2"},
        {"tab\there", "tabhere"},
        {"\xe2\x82\xac 5 \xc2\xa3 \xc3\xa0\xc3\xa8\xc3\xb4\xc3\xbc", "E 5 P aeou"},
        {"\xc3\x89\xc3\xa7\xc3\xb1\xe4\xb8\xad", ""},  // capital accented letters, c cedilla, n tilde, others dropped
        {"\"quoted\" 'x'", "\"quoted\" 'x'"},
    };
    // The inputs hold UTF-8 bytes and must be decoded as such; the expected texts are plain ASCII,
    // so Latin-1 is enough for them.
    for (const auto& g : gevallen) EXPECT_EQ(CleanText(QString::fromUtf8(g.in)), QLatin1String(g.uit)) << g.in;
}

TEST(FeitBoom, TupleMetLedenOpNaam)
{
    // Written in reverse order, the members come out by local name.
    const TUitkomst u = BouwA([](TProefDeel& d) {
        // The double blank in the text comes out single, so WriteStr cleans its value on the way
        // in.
        return d.Push(2605) && d.WriteStr(QStringLiteral("reis  kosten"), true, 2607) && d.WriteInt(true, 2606, 250) &&
               d.Pull(2605) &&
               // A tuple whose members are all empty vanishes, also with a forced empty text.
               d.Push(2605) && d.WriteStr(QString(), true, 2607, true) && d.WriteStr(QLatin1String(NoValueStr), true, 2607) &&
               d.Pull(2605) && d.WriteDate(QStringLiteral("31122021"), true, 2003);
    });
    ASSERT_TRUE(u.ok);
    // Sorting by name applies inside the tuple only. ActiveMilitaryPeriodEndDate would come before
    // ActivitiesWorkCostsSpecification by name, yet it stays last because it was written last.
    EXPECT_EQ(u.Feiten(), QStringList({
                              QStringLiteral("<bd-t:ActivitiesWorkCostsSpecification>"),
                              Feit("ActivitiesWorkCostsAmount", "IDecl", Euro, "250", 2),
                              Feit("ActivitiesWorkCostsDescription", "IDecl", {}, "reis kosten", 2),
                              QStringLiteral("</bd-t:ActivitiesWorkCostsSpecification>"),
                              Feit("ActiveMilitaryPeriodEndDate", "IDecl", {}, "2021-12-31"),
                          }));
}

TEST(FeitBoom, PullBuitenDeVolgorde)
{
    // Pull must name the tuple that was opened last. On a mismatch the message gives the open
    // tuple first and the requested one second.
    const TUitkomst u = BouwA([](TProefDeel& d) { return d.Push(2605) && d.Pull(2759); });
    EXPECT_FALSE(u.ok);
    EXPECT_EQ(u.MeldingTeksten(), QStringList({QStringLiteral("Pull van Name=bd-t:ActivitiesWorkCostsSpecification door "
                                                              "Name=bd-t:ExemptedWagesInternationalOrganisationPresentWorkSpecification")}));
    // At the top level no tuple is open.
    const TUitkomst top = BouwA([](TProefDeel& d) { return d.Pull(2605); });
    EXPECT_FALSE(top.ok);
    EXPECT_EQ(top.MeldingTeksten(), QStringList({QStringLiteral("Pull met lege ActiveTreeNode.")}));
    // After a first write the root is the active node. It has an empty name, hence "Name=" with
    // nothing behind it, whereas a Pull before any write finds no active node at all.
    const TUitkomst wortel = BouwA([](TProefDeel& d) { return d.WriteInt(true, 2001, 1) && d.Pull(2605); });
    EXPECT_FALSE(wortel.ok);
    EXPECT_EQ(wortel.MeldingTeksten(), QStringList({QStringLiteral("Pull van Name= door Name=bd-t:ActivitiesWorkCostsSpecification")}));
    // Id 0 is ignored; a value on a tuple concept fails without a message.
    EXPECT_TRUE(BouwA([](TProefDeel& d) { return d.Push(0) && d.Pull(0); }).ok);
    const TUitkomst tuple = BouwA([](TProefDeel& d) { return d.WriteInt(true, 2605, 5); });
    EXPECT_FALSE(tuple.ok);
    EXPECT_TRUE(tuple.meldingen.isEmpty());
    // Here the failure is an exception that passes through BouwA to the caller, not a false return
    // with a message.
    EXPECT_THROW(BouwA([](TProefDeel& d) { return d.Push(3212); }), ERangeError);
}

TEST(FeitBoom, DatumsZijnEchteKalenderdatums)
{
    // Every date fact is a real date; anything else is left out with a
    // blocking message and never raises, and the document stays well-formed.
    const struct {
        // Both ddmmyyyy and ddmmyy are accepted, with blanks around them ignored; year 21 becomes
        // 2021 and 99 becomes 1999. A rejected text of eight characters is shown split as
        // dd-mm-yyyy, one of another length unchanged. "+1122021" guards against number parsing
        // that would take "+1" for day 1.
        const char* in;
        const char* uit;  // the fact value, or the date shown in the message
        bool goed;
    } gevallen[] = {
        {"31122021", "2021-12-31", true}, {" 29022020 ", "2020-02-29", true}, {"311221", "2021-12-31", true},
        {"010199", "1999-01-01", true},   {"31022021", "31-02-2021", false},  {"AB122021", "AB-12-2021", false},
        {"1<2&2021", "1<-2&-2021", false}, {"3112202", "3112202", false},     {"29022021", "29-02-2021", false},
        {"+1122021", "+1-12-2021", false}, {"3112", "3112", false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.in);
        const TUitkomst u = BouwA([&](TProefDeel& d) {
            // The second write has a false condition, so even a bad date must give neither a fact
            // nor a message; otherwise the count of one below would be two.
            return d.WriteDate(QLatin1String(g.in), true, 2017) && d.WriteDate(QLatin1String(g.in), false, 2003);
        });
        // A rejected date does not make the write fail: the build succeeds and the problem is
        // reported only through the message.
        ASSERT_TRUE(u.ok);
        EXPECT_EQ(XmlFout(u.document), QString());
        if (g.goed) {
            EXPECT_EQ(u.Feiten(), QStringList({Feit("ApplicationDivorceDate", "IDecl", {}, g.uit)}));
            EXPECT_TRUE(u.meldingen.isEmpty());
        } else {
            EXPECT_TRUE(u.Feiten().isEmpty());
            ASSERT_EQ(u.meldingen.size(), 1);
            EXPECT_EQ(u.meldingen[0].Soort, 0);
            EXPECT_EQ(u.meldingen[0].Tekst, BegripLabel(2017) + QStringLiteral(" bevat ongeldige datum ") + QLatin1String(g.uit));
        }
    }
    // No value: nothing, and no message.
    const TUitkomst leeg = BouwA([](TProefDeel& d) {
        return d.WriteDate(QString(), true, 2017) && d.WriteDate(QLatin1String(NoValueDate), true, 2017);
    });
    EXPECT_TRUE(leeg.Feiten().isEmpty());
    EXPECT_TRUE(leeg.meldingen.isEmpty());
}

TEST(FeitBoom, OorspronkelijkeValutaKiestDeEenheid)
{
    const TUitkomst u = BouwA([](TProefDeel& d) {
        bool ok = d.OriginalCurrencyStart(QStringLiteral("usd")) && d.WriteInt(true, 2001, 10) && d.WriteInt(true, 2005, 20);
        // Kept outside the && chain so that the currency is ended even when a write returns false.
        d.OriginalCurrencyEnd();
        return ok;
    });
    ASSERT_TRUE(u.ok);
    EXPECT_TRUE(u.document.contains(QStringLiteral("<xbrli:unit id=\"USD\">\r\n<xbrli:measure>iso4217:USD</xbrli:measure>")));
    EXPECT_FALSE(u.document.contains(QStringLiteral("\"EUR\"")));
    // Two amounts were written, but they share one unit declaration.
    EXPECT_EQ(u.document.count(QStringLiteral("<xbrli:unit ")), 1);

    const TUitkomst eur = BouwA([](TProefDeel& d) {
        bool ok = d.OriginalCurrencyStart(QStringLiteral("eur")) && d.WriteInt(true, 2001, 10);
        d.OriginalCurrencyEnd();
        return ok;
    });
    EXPECT_EQ(eur.Feiten(), QStringList({Feit("AccommodationCostsFiscal", "IDecl", Euro, "10")}));
    EXPECT_TRUE(eur.document.contains(QStringLiteral("<xbrli:unit id=\"EUR\">")));
}

TEST(FeitBoom, MeldingenEenmaal)
{
    // AddMessage writes into the list that Meldingen points to, here one owned by the test. A
    // lower Soort is more serious. A more serious message with the same text is added beside the
    // earlier one and does not replace it, so the list ends as a/1, a/0, b/0.
    TBurg_Custom data;
    TXbrlMeldingen lijst;
    data.Meldingen = &lijst;
    data.AddMessage(1, QStringLiteral("a"));
    data.AddMessage(1, QStringLiteral("a"));
    data.AddMessage(0, QStringLiteral("a"));  // more serious: added
    data.AddMessage(1, QStringLiteral("a"));
    data.AddMessage(0, QStringLiteral("b"));
    data.AddMessage(1, QStringLiteral("b"));  // less serious than the one there: not added
    ASSERT_EQ(lijst.size(), 3);
    EXPECT_EQ(lijst[1].Tekst, QStringLiteral("a"));
    EXPECT_EQ(lijst[1].Soort, 0);
}

// Fact data with made-up element names, to show the ordering rules.
class TNamenData : public TBurg_Custom {
public:
    std::map<int, QString> Namen;
    // An id missing from Namen makes at() throw std::out_of_range, so each concept used in the
    // tree needs an entry.
    QString ElementNaam(int id) const override { return Namen.at(id); }
};

// Lists direct children only; the members of a tuple need a separate call on that tuple's node.
QStringList Volgorde(const TXTree& node)
{
    QStringList r;
    for (const auto& k : node.Kinderen) r << QString::number(k->ConceptId);
    return r;
}

TEST(FeitBoom, SorteersleutelsEnVolgorde)
{
    // The tree is built anew for each mode, because sorting changes the order of the children in
    // place and would affect the next mode.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        TNamenData d;
        d.Namen = {{1, "bd-t:Tuple"}, {2, "bd-i:Zeta"}, {3, "bd-i:alpha"}, {4, "bd-i:Beta"},
                   {5, "bd-i:Nr"},    {6, "bd-i:beta"}, {7, "bd-i:Aaa"}};
        TXTree& root = d.Root();
        // Voeg takes over ownership and returns a plain pointer to the added node, which is used
        // below to hang members under it.
        TXTree* tuple = root.Voeg(std::make_unique<TXTree>(&root, &d, 1, QString(), false));
        int nr = 10;
        tuple->NodeNr = nr++;
        for (int id : {2, 3, 4, 5, 6}) tuple->Voeg(std::make_unique<TXTree>(tuple, &d, id, QStringLiteral("x"), false))->NodeNr = nr++;
        // Added last but numbered 9, below the tuple's 10, so that creation order and NodeNr order
        // give different results at the top level.
        root.Voeg(std::make_unique<TXTree>(&root, &d, 7, QStringLiteral("x"), false))->NodeNr = 9;
        // The keys have to be filled in before the sort, and with the same mode, since SortByKey
        // orders by what PrepareKey prepared.
        root.PrepareKey(mode);
        root.SortByKey(mode);
        if (mode == 0) {
            // Top level in creation order; members by padded local name, case-blind, equal keys stable.
            EXPECT_EQ(Volgorde(root), QStringList({"1", "7"}));
            // Nr comes first because its key has the most leading blanks. alpha before Beta fits
            // padding in pairs of blanks up to at least eight characters, which gives both names
            // four. With a fixed width of eight, alpha would get three and land behind Beta and
            // Zeta.
            EXPECT_EQ(Volgorde(*root.Kind(0)), QStringList({"5", "3", "4", "6", "2"}));
            EXPECT_EQ(root.Kind(0)->Kind(0)->SortKey, QStringLiteral("      Nr"));
        } else if (mode == 1) {
            EXPECT_EQ(Volgorde(root), QStringList({"7", "1"}));
            // In this mode length plays no part: the names sort alphabetically without regard to
            // case, so Nr moves to just before Zeta.
            EXPECT_EQ(Volgorde(*root.Kind(1)), QStringList({"3", "4", "6", "5", "2"}));
        } else {
            EXPECT_EQ(Volgorde(root), QStringList({"7", "1"}));  // "       9" before "      10"
            // The members were numbered 11 to 15 as they were added, so ordering by number
            // restores creation order.
            EXPECT_EQ(Volgorde(*root.Kind(1)), QStringList({"2", "3", "4", "5", "6"}));
        }
    }
    // Longer keys are never cut. Seven characters become nine, not eight, in line with blanks
    // being added two at a time.
    EXPECT_EQ(PadKey(QStringLiteral("123456789")), QStringLiteral("123456789"));
    EXPECT_EQ(PadKey(QStringLiteral("1234567")), QStringLiteral("  1234567"));
}

}  // namespace
