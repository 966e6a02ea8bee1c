/*
 * Follows the contexts of a part from set-up to text. SetupContexts fills the numbered slots of a
 * part from its letter, name and company number and from the parameters, and ContextSlot picks the
 * slot for a concept. VouwContexten then links equal contexts across the parts, CanonicalContext
 * follows those links to the first of its kind, and SchrijfGebruikteContexten writes what has a
 * use count. The order matters: folding compares contents, so the contexts must be set up before
 * it, and the counts must be in place before writing. A separate list holds contexts that are
 * found by name.
 */
#include "xbrl/xcontext.h"
#include "xbrl/xparams.h"

#include "xbrl/tests/opnamefeitdata.h"

#include "foundation/tavfout.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The parameters of an income-tax return for 2021.
TXParams Params()
{
    TXParams p(2);
    p.FinumAangever = QStringLiteral("111222333");
    p.FinumPartner = QStringLiteral("444555666");
    // Both years get the same dates, so a previous-year context differs from the current one by
    // its flag alone. A test that must tell the years apart by date sets its own previous year.
    p.BeginDatum = p.VorigBeginDatum = QStringLiteral("2021-01-01");
    p.EindDatum = p.VorigEindDatum = QStringLiteral("2021-12-31");
    p.DitJaar = QStringLiteral("2021");
    p.VolgJaar = QStringLiteral("2022");
    return p;
}

// Returns the part without setting up its contexts, so a test can first change members or fix
// dates. The contexts belong to the part, and references to them last no longer than it does.
std::unique_ptr<TOpnameFeitData> Deel(char cube, const char* naam, int serial = -1)
{
    auto d = std::make_unique<TOpnameFeitData>();
    d->Cube = QLatin1Char(cube);
    d->SetPartName(QLatin1String(naam));
    d->CompanySerial = serial;
    return d;
}

// Returns a fixed text when nothing is raised, so a missing error shows up as a difference in the
// comparison. An exception that is not an ETavFout passes through and fails the test.
QString Fout(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ETavFout& e) {
        return e.Melding();
    }
    return QStringLiteral("geen fout");
}

// No line break is added at the end, and the text of a context is expected to end in the same way,
// without one.
QString Regels(std::initializer_list<const char*> regels)
{
    QStringList r;
    for (const char* s : regels) r << QLatin1String(s);
    return r.join(QStringLiteral("\r\n"));
}

TEST(XContext, IdsPerSlotEnBedrijfsvolgnummer)
{
    auto d = Deel('A', "IDecl");
    SetupContexts(*d, Params());
    // An id is the part's name with a suffix for the slot: slot 19 is IDecl plus DeclDomestic. Ids
    // are not unique within a part, since slots 1 and 6 share one, and so do 7 and 9.
    const char* ids[] = {"IDecl", "IDeclDJ", "IDeclDJI", "IDeclVJ", "IDeclVJI", "IDecl", "IDeclNL", "IDeclWorld",
                         "IDeclNL", "IDeclWorld", "IDeclDomAbr", "IDeclDomAbr", "IDeclDomestic", "IDeclForeign",
                         "IDeclDomNL", "IDeclForNL", "IDeclDomNL", "IDeclForNL", "IDeclDeclDomestic", "IDeclDeclForeign"};
    for (int slot = 1; slot <= AantalContextSlots; ++slot) EXPECT_EQ(d->Context(slot).GetNameStr(), QLatin1String(ids[slot - 1]));

    // The company number goes between name and suffix in two digits, so 7 gives IComp07DJ. Both 0
    // and -1 leave it out.
    const struct {
        int serial;
        const char* dj;
    } gevallen[] = {{7, "IComp07DJ"}, {12, "IComp12DJ"}, {-1, "ICompDJ"}, {0, "ICompDJ"}};
    for (const auto& g : gevallen) {
        auto c = Deel('E', "IComp", g.serial);
        SetupContexts(*c, Params());
        EXPECT_EQ(c->Context(2).GetNameStr(), QLatin1String(g.dj)) << g.serial;
    }

    // A context without a part has no company number, and with no name set either there is nothing
    // to make an id from, so asking for one raises.
    TXContext los(nullptr);
    EXPECT_EQ(los.CompanyNr(), -1);
    EXPECT_EQ(Fout([&] { los.GetNameStr(); }), QStringLiteral("TXContext.GetNameStr"));
    // Slots are numbered from 1 to 20, so 21 is the first number past the end.
    EXPECT_THROW(d->Context(21), ERangeError);
}

// In the table, earnings 1 goes with the NL ids and 2 with World, taxpayer 1 with Foreign and 2
// with Domestic, residence 1 with the Netherlands and 2 with abroad. Zero means that the context
// has no such member. Slot 15, DomNL, thus has taxpayer 2 and residence 1.
TEST(XContext, SlotsVanDeSetUp)
{
    auto d = Deel('C', "IPart");
    SetupContexts(*d, Params());
    // slot, instant, previous, earnings, taxpayer, residence
    const int verwacht[][6] = {{1, 0, 0, 0, 0, 0},  {2, 0, 0, 0, 0, 0},  {3, 1, 0, 0, 0, 0},  {4, 0, 1, 0, 0, 0},
                               {5, 1, 1, 0, 0, 0},  {6, 0, 0, 0, 0, 0},  {7, 0, 0, 1, 0, 0},  {8, 0, 0, 2, 0, 0},
                               {9, 0, 0, 1, 0, 0},  {10, 0, 0, 2, 0, 0}, {11, 0, 0, 0, 2, 2}, {12, 0, 0, 0, 2, 2},
                               {13, 0, 0, 0, 2, 0}, {14, 0, 0, 0, 1, 0}, {15, 0, 0, 0, 2, 1}, {16, 0, 0, 0, 1, 1},
                               {17, 0, 0, 0, 2, 1}, {18, 0, 0, 0, 1, 1}, {19, 0, 0, 0, 2, 0}, {20, 0, 0, 0, 1, 0}};
    for (const auto& v : verwacht) {
        SCOPED_TRACE(v[0]);
        const TXContext& c = d->Context(v[0]);
        EXPECT_EQ(c.Instant, v[1] == 1);
        EXPECT_EQ(c.Previous, v[2] == 1);
        EXPECT_EQ(c.WorldInkomen, v[3]);
        EXPECT_EQ(c.Abroad, v[4]);
        EXPECT_EQ(c.Residence, v[5]);
        EXPECT_EQ(c.Identifier, QStringLiteral("444555666"));  // partner letter: partner's number
        EXPECT_EQ(c.Party, ptPartner);
        EXPECT_EQ(c.StartDate, QStringLiteral("2021-01-01"));
        EXPECT_EQ(c.EndDate, QStringLiteral("2021-12-31"));
    }
    // An instant is one end of the context's period: the previous-year slot 5 takes the start
    // date, the current-year slot 3 the end date.
    EXPECT_EQ(d->Context(5).InstantDate(), QStringLiteral("2021-01-01"));
    EXPECT_EQ(d->Context(3).InstantDate(), QStringLiteral("2021-12-31"));
}

TEST(XContext, SetUpHoudtVasteDatumsEnEigenLedenVast)
{
    TXParams p = Params();
    // The previous year needs dates of its own here, because with equal years the checks on slot 4
    // could not show which year it took.
    p.VorigBeginDatum = QStringLiteral("2020-01-01");
    p.VorigEindDatum = QStringLiteral("2020-12-31");
    auto d = Deel('X', "IDeclNed");
    d->Context(6).Residence = rsNederland;  // as the part writer's constructor does
    // The same broken financial year is fixed on three slots to show where it holds. Slots 2 and 5
    // keep it through the set-up, while slot 6 is overwritten even though its FixedDates is true.
    for (int slot : {2, 5, 6}) {
        d->Context(slot).FixedDates = true;
        d->Context(slot).StartDate = QStringLiteral("2021-07-01");
        d->Context(slot).EndDate = QStringLiteral("2022-06-30");
    }
    SetupContexts(*d, p);
    EXPECT_EQ(d->Context(6).Residence, rsNederland);
    EXPECT_EQ(d->Context(2).StartDate, QStringLiteral("2021-07-01"));
    EXPECT_EQ(d->Context(5).EndDate, QStringLiteral("2022-06-30"));
    // Slot 6 always takes the current year; slot 4 the previous year.
    EXPECT_EQ(d->Context(6).StartDate, QStringLiteral("2021-01-01"));
    EXPECT_EQ(d->Context(4).StartDate, QStringLiteral("2020-01-01"));
    EXPECT_EQ(d->Context(4).EndDate, QStringLiteral("2020-12-31"));
}

TEST(XContext, SetUpWeigertOnbekendeLetters)
{
    // GiveFinum runs first, so a letter that both refuse reports its text.
    const struct {
        // Case matters for some letters: the small o is unknown here, while the capital O is
        // accepted further on for the turnover tax number. K is refused in both cases with the
        // same text.
        char cube;
        const char* fout;
    } gevallen[] = {{'K', "TXParams.GiveFinum: Niet voor Dochters"},
                    {'k', "TXParams.GiveFinum: Niet voor Dochters"},
                    {'Z', "TXParams.GiveFinum: Soort onbekend = Z"},
                    {'o', "TXParams.GiveFinum: Soort onbekend = o"}};
    for (const auto& g : gevallen) {
        auto d = Deel(g.cube, "P0");
        EXPECT_EQ(Fout([&] { SetupContexts(*d, Params()); }), QLatin1String(g.fout));
    }
}

TEST(XContext, KeuzeVanDeContextPerLetter)
{
    // 2001 is a duration concept, 2002 an instant concept.
    const struct {
        char cube;
        // The slots for a duration and an instant concept in the current year, then for the same
        // two in the previous year. With A, C and E an instant adds one and the previous year adds
        // two: 2, 3, 4, 5. The other letters here have one slot for all four.
        int dj, dji, vj, vji;
    } gevallen[] = {{'A', 2, 3, 4, 5}, {'C', 2, 3, 4, 5}, {'E', 2, 3, 4, 5}, {'a', 1, 1, 1, 1},
                    {'m', 1, 1, 1, 1}, {'X', 6, 6, 6, 6}, {'Y', 6, 6, 6, 6}, {'1', 7, 7, 7, 7},
                    {'4', 10, 10, 10, 10}, {'R', 11, 11, 11, 11}, {'r', 12, 12, 12, 12}, {'t', 14, 14, 14, 14},
                    {'U', 15, 15, 15, 15}, {'v', 18, 18, 18, 18}, {'w', 20, 20, 20, 20}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.cube);
        auto d = Deel(g.cube, "P");
        // SetupContexts has not run here, so the choice rests on the letter, the concept and the
        // year flag, not on what the slots contain.
        EXPECT_EQ(d->ContextSlot(2001, false), g.dj);
        EXPECT_EQ(d->ContextSlot(2002, false), g.dji);
        EXPECT_EQ(d->ContextSlot(2001, true), g.vj);
        EXPECT_EQ(d->ContextSlot(2002, true), g.vji);
    }
    auto a = Deel('A', "IDecl");
    EXPECT_THROW(a->ContextSlot(3212, false), ERangeError);
}

TEST(XContext, TekstVanEenInstantContext)
{
    auto d = Deel('A', "IDecl");
    SetupContexts(*d, Params());
    TXContext& dji = d->Context(3);
    // A use count of zero gives an empty text and no error, so a caller has to count a use before
    // it writes.
    EXPECT_TRUE(dji.WriteXML(false).isEmpty());  // unused
    dji.UseCount = 1;
    EXPECT_EQ(dji.WriteXML(false),
              Regels({"<xbrli:context id=\"IDeclDJI\">",
                      "  <xbrli:entity>",
                      "    <xbrli:identifier scheme=\"www.belastingdienst.nl/identificatie\">111222333</xbrli:identifier>",
                      "  </xbrli:entity>",
                      "  <xbrli:period>",
                      "    <xbrli:instant>2021-12-31</xbrli:instant>",
                      "  </xbrli:period>",
                      "  <xbrli:scenario>",
                      "    <xbrldi:explicitMember dimension=\"bd-dim-dim:PartyDimension\">bd-dim-mem:Declarant</xbrldi:explicitMember>",
                      "    <xbrldi:explicitMember dimension=\"bd-dim-dim:TimeDimension\">bd-dim-mem:End</xbrldi:explicitMember>",
                      "  </xbrli:scenario>",
                      "</xbrli:context>"}));

    TXContext& vji = d->Context(5);
    // A count of 2 still gives one context. For the previous year the instant is the first day of
    // the period, and the time member changes from End to Begin to match.
    vji.UseCount = 2;
    const QString t = vji.WriteXML(false);
    EXPECT_TRUE(t.contains(QStringLiteral("<xbrli:instant>2021-01-01</xbrli:instant>")));
    EXPECT_TRUE(t.contains(QStringLiteral(">bd-dim-mem:Begin</xbrldi:explicitMember>")));
}

TEST(XContext, TekstMetLedenPeriodeEnSchema)
{
    TXParams p = Params();
    // The host goes into the scheme of the identifier. It is set before SetupContexts, which
    // receives the parameters.
    p.SchemaHost = QStringLiteral("host.test");
    // The part's name already ends in DomNL and slot 15 adds the same suffix, which is why the
    // expected id has it twice.
    auto u = Deel('U', "IDeclDomNL");
    SetupContexts(*u, p);
    TXContext& c = u->Context(15);
    c.UseCount = 1;
    // Members in the order party, residence, earnings, taxpayer; a duration has no time member.
    EXPECT_EQ(c.WriteXML(false),
              Regels({"<xbrli:context id=\"IDeclDomNLDomNL\">",
                      "  <xbrli:entity>",
                      "    <xbrli:identifier scheme=\"host.test/identificatie\">111222333</xbrli:identifier>",
                      "  </xbrli:entity>",
                      "  <xbrli:period>",
                      "    <xbrli:startDate>2021-01-01</xbrli:startDate>",
                      "    <xbrli:endDate>2021-12-31</xbrli:endDate>",
                      "  </xbrli:period>",
                      "  <xbrli:scenario>",
                      "    <xbrldi:explicitMember dimension=\"bd-dim-dim:PartyDimension\">bd-dim-mem:Declarant</xbrldi:explicitMember>",
                      "    <xbrldi:explicitMember dimension=\"bd-dim-dim:ResidenceDimension\">bd-dim-mem:Netherlands</xbrldi:explicitMember>",
                      "    <xbrldi:explicitMember dimension=\"bd-dim-dim:TaxpayerDimension\">bd-dim-mem:Domestic</xbrldi:explicitMember>",
                      "  </xbrli:scenario>",
                      "</xbrli:context>"}));
    // With true the scenario is left out together with its members, so contexts that differ in
    // their members alone would then read the same apart from the id.
    EXPECT_FALSE(c.WriteXML(true).contains(QStringLiteral("scenario")));
    // Texts are escaped, so the context stays well-formed whatever they hold.
    c.Identifier = QStringLiteral("1<2&\"3");
    EXPECT_TRUE(c.WriteXML(false).contains(QStringLiteral(">1&lt;2&amp;&quot;3</xbrli:identifier>")));

    auto w = Deel('2', "IDecWorld");
    SetupContexts(*w, p);
    w->Context(8).UseCount = 1;
    EXPECT_TRUE(w->Context(8).WriteXML(false).contains(
        QStringLiteral("dimension=\"bd-dim-dim:EarningsSetupDimension\">bd-dim-mem:World<")));

    // Company number 3 appears in two forms: padded in the id, IComp03DJI, and plain in the typed
    // member, which comes after the time member.
    auto e = Deel('E', "IComp", 3);
    SetupContexts(*e, p);
    e->Context(3).UseCount = 1;
    const QString te = e->Context(3).WriteXML(false);
    EXPECT_TRUE(te.contains(Regels({"    <xbrldi:explicitMember dimension=\"bd-dim-dim:TimeDimension\">bd-dim-mem:End</xbrldi:explicitMember>",
                                    "    <xbrldi:typedMember dimension=\"bd-dim-dim:CompanySerialNumberDimension\">",
                                    "    <bd-dim-dom:CompanySerialNumberDomain>3</bd-dim-dom:CompanySerialNumberDomain>",
                                    "    </xbrldi:typedMember>",
                                    "  </xbrli:scenario>"})));
    EXPECT_TRUE(te.contains(QStringLiteral("id=\"IComp03DJI\"")));

    // Letter O changes the last part of the scheme to omzetbelastingnummer, while the host still
    // comes from the parameters.
    auto o = Deel('O', "Btw");
    SetupContexts(*o, p);
    o->Context(2).UseCount = 1;
    EXPECT_TRUE(o->Context(2).WriteXML(false).contains(QStringLiteral("scheme=\"host.test/omzetbelastingnummer\"")));
}

TEST(XContext, OnbekendeLedenGevenFouten)
{
    auto d = Deel('A', "IDecl");
    SetupContexts(*d, Params());
    TXContext& c = d->Context(2);
    // Without a use WriteXML returns before it looks at the members, and no row would raise. The
    // count is set once, so the test also relies on SetupContexts leaving it alone.
    c.UseCount = 1;
    const struct {
        std::function<void()> zet;
        const char* fout;
    } gevallen[] = {
        {[&] { c.Residence = 3; }, "TXContext.WriteXML onbekend Residence"},
        {[&] { c.WorldInkomen = 3; }, "TXContext.WriteXML onbekend WorldInkomen"},
        {[&] { c.Abroad = 3; }, "TXContext.WriteXML onbekend Abroad"},
        {[&] { c.Party = 6; }, "TXContext.GetPartyStr: onbekend party"},
    };
    for (const auto& g : gevallen) {
        SetupContexts(*d, Params());
        // The set-up restores the party. The other three members are cleared by hand, so that a
        // wrong value from an earlier row cannot raise its own message first.
        c.Residence = c.WorldInkomen = c.Abroad = 0;
        g.zet();
        EXPECT_EQ(Fout([&] { c.WriteXML(false); }), QLatin1String(g.fout));
    }
}

TEST(XContext, TijdLid)
{
    // No part is needed, because the time member follows from the two flags alone. The rows
    // without instant check the name only; in the text of a context a duration gets no time
    // member.
    TXContext c(nullptr);
    const struct {
        bool instant, previous;
        const char* lid;
    } gevallen[] = {{true, false, "bd-dim-mem:End"},
                    {true, true, "bd-dim-mem:Begin"},
                    {false, false, "bd-dim-mem:Current"},
                    {false, true, "bd-dim-mem:Previous"}};
    for (const auto& g : gevallen) {
        c.Instant = g.instant;
        c.Previous = g.previous;
        EXPECT_EQ(c.GetTimeStr(), QLatin1String(g.lid));
    }
}

// The context list as the builder makes it: every part's twenty contexts in slot order.
QList<TXContext*> Lijst(std::initializer_list<TTaxData*> delen)
{
    // The list holds pointers into the parts, so the parts must outlive it. The order of the
    // arguments decides which of several equal contexts comes first and gives its id to the
    // others.
    QList<TXContext*> l;
    for (TTaxData* d : delen)
        for (int slot = 1; slot <= AantalContextSlots; ++slot) l << &d->Context(slot);
    return l;
}

TEST(XContext, GelijkeContextenWordenGevouwen)
{
    const TXParams p = Params();
    auto a = Deel('A', "IDecl");
    auto b = Deel('B', "IDeclB");
    auto x = Deel('X', "IDeclNed");
    auto y = Deel('Y', "IDeclBuit");
    x->Context(6).Residence = rsNederland;
    y->Context(6).Residence = rsBuitenland;
    for (TTaxData* d : {a.get(), b.get(), x.get(), y.get()}) SetupContexts(*d, p);
    const QList<TXContext*> lijst = Lijst({a.get(), b.get(), x.get(), y.get()});
    // Folding must come after the set-up of all four parts, since it compares the filled contents.
    // Here the uses are counted afterwards, so the links do not depend on them.
    VouwContexten(lijst);

    // The first of its kind in the list is canonical, for both parts.
    TXContext* eerste = &a->Context(1);
    EXPECT_EQ(CanonicalContext(&a->Context(2)), eerste);
    // This takes more than one step: B's slot 2 links to B's slot 1, and from there the links lead
    // on to A's slot 1. Reading Next once is therefore not enough to find the canonical context.
    EXPECT_EQ(CanonicalContext(&b->Context(2)), eerste);
    EXPECT_EQ(CanonicalContext(&b->Context(3)), &a->Context(3));
    EXPECT_EQ(CanonicalContext(&b->Context(5)), &a->Context(5));
    EXPECT_EQ(CanonicalContext(eerste), eerste);
    // A later equal pair overwrites the earlier link: B's DJ links to the last equal one before it.
    EXPECT_EQ(b->Context(2).Next, &b->Context(1));
    // The residence member keeps slot 6 of X and Y apart from the declarant part and each other.
    EXPECT_EQ(CanonicalContext(&x->Context(6)), &x->Context(6));
    EXPECT_EQ(CanonicalContext(&y->Context(6)), &y->Context(6));
    // The residence was set on slot 6 alone, so X's slot 2 still equals the declarant's context
    // and folds into it.
    EXPECT_EQ(CanonicalContext(&x->Context(2)), eerste);

    // Facts in the DJ context of both parts and in X's own context: the shared
    // context is written once, under the id of the first of its kind.
    b->Context(2).UseCount = 2;
    // A's slot 2 comes first in the list, so its count of 1 goes to the canonical slot 1, which is
    // then written. B's slot 2 leads to the same context, now marked as written, and adds nothing:
    // the count stays 1 and does not become 3.
    a->Context(2).UseCount = 1;
    x->Context(6).UseCount = 1;
    const QStringList teksten = SchrijfGebruikteContexten(lijst, false);
    ASSERT_EQ(teksten.size(), 2);
    EXPECT_TRUE(teksten[0].startsWith(QStringLiteral("<xbrli:context id=\"IDecl\">")));
    EXPECT_EQ(eerste->UseCount, 1);  // took the count of the first linked context it met
    EXPECT_TRUE(teksten[1].startsWith(QStringLiteral("<xbrli:context id=\"IDeclNed\">")));
    EXPECT_TRUE(teksten[1].contains(QStringLiteral("bd-dim-mem:Netherlands")));
    // The mark is set on the canonical context and not on the one that led to it, so it must be
    // looked up there.
    EXPECT_TRUE(eerste->Written);
    EXPECT_FALSE(b->Context(2).Written);

    // Unused contexts never appear.
    for (TXContext* c : lijst) c->UseCount = 0, c->Written = false;
    // Written was cleared along with the counts. Otherwise the empty result could come from the
    // marks of the first call instead of from the missing uses.
    EXPECT_TRUE(SchrijfGebruikteContexten(lijst, false).isEmpty());
}

TEST(XContext, GelijkheidVergelijktGeenNamen)
{
    auto a = Deel('A', "IDecl");
    auto e1 = Deel('E', "IComp", 1);
    auto e2 = Deel('E', "IComp", 2);
    for (TTaxData* d : {a.get(), e1.get(), e2.get()}) SetupContexts(*d, Params());
    EXPECT_TRUE(a->Context(1).SameAs(a->Context(2)));        // names differ, contents equal
    // Both years have equal dates in Params, so it is the Previous flag that keeps these two
    // apart.
    EXPECT_FALSE(a->Context(2).SameAs(a->Context(4)));       // previous year
    EXPECT_FALSE(a->Context(3).SameAs(a->Context(5)));
    EXPECT_FALSE(e1->Context(2).SameAs(e2->Context(2)));     // company serial
    EXPECT_FALSE(a->Context(2).SameAs(e1->Context(2)));      // party
    EXPECT_TRUE(a->Context(13).SameAs(a->Context(19)));       // Domestic and DeclDomestic hold equal members
}

}  // namespace

namespace {

TEST(XContext, LijstVanBenoemdeContexten)
{
    TIcpContextList lijst;
    EXPECT_EQ(lijst.Count(), 0);
    // An unknown name gives nullptr and no error, so a caller must test the result before using
    // it.
    EXPECT_EQ(lijst.Find(QStringLiteral("Icp1")), nullptr);
    for (const char* naam : {"Icp1", "Icp2"}) {
        auto c = std::make_unique<TXContext>(nullptr);
        // These contexts have no part to take a name from, so the name that Find looks for must be
        // set here.
        c->NameStr = QLatin1String(naam);
        // The list takes over the context by move, and c is empty after this. Pointers from Find
        // or Item belong to the list and must not be used after Clear.
        lijst.Add(std::move(c));
    }
    ASSERT_NE(lijst.Find(QStringLiteral("Icp2")), nullptr);
    EXPECT_EQ(lijst.Find(QStringLiteral("Icp2")), lijst.Item(1));
    // Items are numbered from 0, unlike the context slots, so with two items 2 is already out of
    // range.
    EXPECT_THROW(lijst.Item(2), ERangeError);
    lijst.Clear();
    EXPECT_EQ(lijst.Count(), 0);
}

}  // namespace
