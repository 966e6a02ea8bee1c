/*
 * Fills, folds and prints the contexts that facts refer to. SetupContexts gives the twenty
 * contexts of one part their identifier, period, party and members from the slot table and the
 * parameters. VouwContexten then links equal contexts of a whole list backwards, CanonicalContext
 * follows those links, and SchrijfGebruikteContexten prints the used canonical ones through
 * TXContext::WriteXML. That order matters: folding compares the fields that set-up fills, and
 * writing relies on the links and the use counts. The validity checks answer with message texts,
 * whereas an unknown member value or an empty part name raises ETavFout.
 */
#include "xbrl/xcontext.h"

#include "xbrl/taxdata.h"
#include "xbrl/xparams.h"

#include "foundation/checkedint.h"
#include "foundation/tavfout.h"

#include <QHashFunctions>

#include <cstddef>
#include <unordered_map>

namespace {

// The slot table: cube name, previous-year period, instant, and the members
// each slot sets (-1: left as it is, so a part writer may set it).
struct TSlot {
    const char* cubeName;
    bool previous;
    bool instant;
    int wereldInkomen;
    int abroad;
    int residence;
};

// Slot n is row n - 1, so rows cannot be moved. Rows with the same content, such as those of slots
// 7 and 9, still make separate contexts; when their other fields agree too, VouwContexten links
// the later to the earlier.
constexpr TSlot Slots[AantalContextSlots] = {
    {"", false, false, -1, -1, -1},                             // 1  letters a c e g i m
    {"DJ", false, false, -1, -1, -1},                           // 2  current year, duration
    {"DJI", false, true, -1, -1, -1},                           // 3  current year, instant
    {"VJ", true, false, -1, -1, -1},                            // 4  previous year, duration
    {"VJI", true, true, -1, -1, -1},                            // 5  previous year, instant
    {"", false, false, -1, -1, -1},                             // 6  X Y: members set by the part
    {"NL", false, false, wiNationaal, -1, -1},                  // 7  1
    {"World", false, false, wiWereld, -1, -1},                  // 8  2
    {"NL", false, false, wiNationaal, -1, -1},                  // 9  3
    {"World", false, false, wiWereld, -1, -1},                  // 10 4
    {"DomAbr", false, false, -1, abDomestic, rsBuitenland},     // 11 R
    {"DomAbr", false, false, -1, abDomestic, rsBuitenland},     // 12 r
    {"Domestic", false, false, -1, abDomestic, -1},             // 13 T
    {"Foreign", false, false, -1, abForeign, -1},               // 14 t
    {"DomNL", false, false, -1, abDomestic, rsNederland},       // 15 U
    {"ForNL", false, false, -1, abForeign, rsNederland},        // 16 u
    {"DomNL", false, false, -1, abDomestic, rsNederland},       // 17 V
    {"ForNL", false, false, -1, abForeign, rsNederland},        // 18 v
    {"DeclDomestic", false, false, -1, abDomestic, -1},         // 19 W
    {"DeclForeign", false, false, -1, abForeign, -1},           // 20 w
};

const QString CrLf = QStringLiteral("\r\n");

QString Member(const char* dimensie, const QString& lid)
{
    return QStringLiteral("<xbrldi:explicitMember dimension=\"bd-dim-dim:") + QLatin1String(dimensie) +
           QStringLiteral("\">") + lid + QStringLiteral("</xbrldi:explicitMember>");
}

}  // namespace

TXContext::TXContext(TTaxData* owner) : Owner(owner) {}

int TXContext::CompanyNr() const { return Owner ? Owner->CompanySerial : -1; }

QChar TXContext::Cube() const { return Owner ? Owner->Cube : QChar(); }

// The serial is padded to two digits but never cut: part name Box with cube name DJ gives BoxDJ
// for serial -1 or 0, Box03DJ for 3 and Box120DJ for 120. The padding runs on its own literal, so
// a percent sign in the part name is not read as a placeholder.
QString TXContext::GetNameStr() const
{
    if (NameStr.isEmpty()) throw ETavFout(QStringLiteral("TXContext.GetNameStr"));
    const int nr = CompanyNr();
    if (nr > 0) return NameStr + QStringLiteral("%1").arg(nr, 2, 10, QLatin1Char('0')) + CubeName;
    return NameStr + CubeName;
}

QString TXContext::GetPartyStr() const
{
    switch (Party) {
    case ptDeclarant: return QStringLiteral("bd-dim-mem:Declarant");
    case ptPartner: return QStringLiteral("bd-dim-mem:Partner");
    case ptCompany: return QStringLiteral("bd-dim-mem:Company");
    case ptHoldingCompany: return QStringLiteral("bd-dim-mem:HoldingCompany");
    case ptSubsidiaryCompany: return QStringLiteral("bd-dim-mem:SubsidiaryCompany");
    }
    throw ETavFout(QStringLiteral("TXContext.GetPartyStr: onbekend party"));
}

QString TXContext::GetTimeStr() const
{
    if (Instant) return Previous ? QStringLiteral("bd-dim-mem:Begin") : QStringLiteral("bd-dim-mem:End");
    return Previous ? QStringLiteral("bd-dim-mem:Previous") : QStringLiteral("bd-dim-mem:Current");
}

// With dates 2023-01-01 and 2023-12-31 a Previous context gives 2023-01-01 and another one
// 2023-12-31, in step with the Begin and End members of GetTimeStr.
QString TXContext::InstantDate() const { return Previous ? StartDate : EndDate; }

bool TXContext::SameAs(const TXContext& o) const
{
    return Instant == o.Instant && Identifier == o.Identifier && StartDate == o.StartDate && EndDate == o.EndDate &&
           Party == o.Party && Previous == o.Previous && CompanyNr() == o.CompanyNr() && Residence == o.Residence &&
           WorldInkomen == o.WorldInkomen && Abroad == o.Abroad;
}

QString TXContext::WriteXML(bool zonderScenario, bool plat) const
{
    if (UseCount == 0) return {};
    QStringList r;
    auto regel = [&r](int niveau, const QString& tekst) { r << QString(niveau * 2, QLatin1Char(' ')) + tekst; };

    const QChar cube = Cube();
    // Letters O and P take the VAT-number scheme in every form; S takes it too, unless the form is
    // flat.
    const bool btw = cube == QLatin1Char('O') || cube == QLatin1Char('P') || (!plat && cube == QLatin1Char('S'));
    const QString schema = SchemaHost + (btw ? QStringLiteral("/omzetbelastingnummer") : QStringLiteral("/identificatie"));

    regel(0, QStringLiteral("<xbrli:context id=\"") + GetNameStr().toHtmlEscaped() + QStringLiteral("\">"));
    regel(1, QStringLiteral("<xbrli:entity>"));
    regel(2, QStringLiteral("<xbrli:identifier scheme=\"") + schema.toHtmlEscaped() + QStringLiteral("\">") +
                 Identifier.toHtmlEscaped() + QStringLiteral("</xbrli:identifier>"));
    regel(1, QStringLiteral("</xbrli:entity>"));
    regel(1, QStringLiteral("<xbrli:period>"));
    if (Instant) {
        regel(2, QStringLiteral("<xbrli:instant>") + InstantDate() + QStringLiteral("</xbrli:instant>"));
    } else {
        regel(2, QStringLiteral("<xbrli:startDate>") + StartDate + QStringLiteral("</xbrli:startDate>"));
        regel(2, QStringLiteral("<xbrli:endDate>") + EndDate + QStringLiteral("</xbrli:endDate>"));
    }
    regel(1, QStringLiteral("</xbrli:period>"));
    if (!zonderScenario) {
        regel(1, QStringLiteral("<xbrli:scenario>"));
        regel(2, Member("PartyDimension", GetPartyStr()));
        // Value 0 leaves the dimension out; a value outside the enum raises ETavFout, so no text
        // is returned with a member silently missing. The next two chains work the same way.
        if (Residence == rsNederland) regel(2, Member("ResidenceDimension", QStringLiteral("bd-dim-mem:Netherlands")));
        else if (Residence == rsBuitenland) regel(2, Member("ResidenceDimension", QStringLiteral("bd-dim-mem:Abroad")));
        else if (Residence != rsGeen) throw ETavFout(QStringLiteral("TXContext.WriteXML onbekend Residence"));
        if (WorldInkomen == wiNationaal) regel(2, Member("EarningsSetupDimension", QStringLiteral("bd-dim-mem:National")));
        else if (WorldInkomen == wiWereld) regel(2, Member("EarningsSetupDimension", QStringLiteral("bd-dim-mem:World")));
        else if (WorldInkomen != wiGeen) throw ETavFout(QStringLiteral("TXContext.WriteXML onbekend WorldInkomen"));
        if (Abroad == abForeign) regel(2, Member("TaxpayerDimension", QStringLiteral("bd-dim-mem:Foreign")));
        else if (Abroad == abDomestic) regel(2, Member("TaxpayerDimension", QStringLiteral("bd-dim-mem:Domestic")));
        else if (Abroad != abGeen) throw ETavFout(QStringLiteral("TXContext.WriteXML onbekend Abroad"));
        if (Instant) regel(2, Member("TimeDimension", GetTimeStr()));
        // The serial keeps companies apart that share one fiscal number: GiveFinum answers the
        // declarant's number for E and F whatever the serial.
        if (cube == QLatin1Char('E') || cube == QLatin1Char('F')) {
            regel(2, QStringLiteral("<xbrldi:typedMember dimension=\"bd-dim-dim:CompanySerialNumberDimension\">"));
            regel(2, QStringLiteral("<bd-dim-dom:CompanySerialNumberDomain>") + QString::number(CompanyNr()) +
                         QStringLiteral("</bd-dim-dom:CompanySerialNumberDomain>"));
            regel(2, QStringLiteral("</xbrldi:typedMember>"));
        }
        regel(1, QStringLiteral("</xbrli:scenario>"));
    }
    regel(0, QStringLiteral("</xbrli:context>"));
    return r.join(CrLf);
}

namespace {

// The fault of a period: a date that is not a real calendar date, or an end
// before its start. Empty when there is none.
QString PeriodeFout(const QString& waar, const QString& begin, const QString& eind, bool metBegin, bool metEind)
{
    if (metBegin && !IsXbrlDatum(begin))
        return waar + QStringLiteral(": de begindatum is geen geldige datum: ") + ZichtbareTekst(begin);
    if (metEind && !IsXbrlDatum(eind))
        return waar + QStringLiteral(": de einddatum is geen geldige datum: ") + ZichtbareTekst(eind);
    // Texts of the form yyyy-mm-dd sort as their dates do.
    if (metBegin && metEind && eind < begin)
        return waar + QStringLiteral(": de einddatum ") + eind + QStringLiteral(" ligt voor de begindatum ") + begin;
    return {};
}

QString StuurtekenFout(const QString& waar, const QString& tekst)
{
    return HeeftStuurteken(tekst) ? waar + QStringLiteral(" bevat een teken dat niet is toegestaan: ") + ZichtbareTekst(tekst)
                                  : QString();
}

}  // namespace

QString TXContext::Controleer() const
{
    // The name is joined here rather than taken from GetNameStr, which would throw on an empty
    // part name. The serial left out holds no control character, being a number. This check comes
    // first because the later messages quote the name as it is.
    const QString naam = NameStr + CubeName;
    if (QString f = StuurtekenFout(QStringLiteral("De naam van context ") + ZichtbareTekst(naam), naam); !f.isEmpty()) return f;
    const QString waar = QStringLiteral("Context ") + naam;
    if (QString f = StuurtekenFout(waar + QStringLiteral(": de identificatie"), Identifier); !f.isEmpty()) return f;
    if (QString f = StuurtekenFout(waar + QStringLiteral(": de schemanaam"), SchemaHost); !f.isEmpty()) return f;
    if (Instant) return PeriodeFout(waar, InstantDate(), InstantDate(), true, false);
    return PeriodeFout(waar, StartDate, EndDate, true, true);
}

QStringList ControleerContextParameters(const TXParams& p)
{
    QStringList fouten;
    auto voeg = [&fouten](const QString& f) {
        if (!f.isEmpty()) fouten << f;
    };
    voeg(PeriodeFout(QStringLiteral("Het belastingjaar"), p.BeginDatum, p.EindDatum, true, true));
    // Each previous-year date is tested only when given; with just one of them filled the order
    // test is skipped too.
    voeg(PeriodeFout(QStringLiteral("Het vorige jaar"), p.VorigBeginDatum, p.VorigEindDatum, !p.VorigBeginDatum.isEmpty(),
                     !p.VorigEindDatum.isEmpty()));
    voeg(StuurtekenFout(QStringLiteral("Het fiscaal nummer van de aangever"), p.FinumAangever));
    voeg(StuurtekenFout(QStringLiteral("Het fiscaal nummer van de partner"), p.FinumPartner));
    voeg(StuurtekenFout(QStringLiteral("De schemanaam"), p.SchemaHost));
    voeg(StuurtekenFout(QStringLiteral("De taxonomie"), p.TaxonomieBasis));
    voeg(StuurtekenFout(QStringLiteral("De valuta"), p.Valuta));
    voeg(StuurtekenFout(QStringLiteral("Het jaar"), p.DitJaar));
    voeg(StuurtekenFout(QStringLiteral("Het volgende jaar"), p.VolgJaar));
    return fouten;
}

void SetupContexts(TTaxData& data, const TXParams& params)
{
    // The fiscal number first, so that a letter both refuse reports the GiveFinum text.
    const bool vast = !data.FixedIdentifier.isEmpty();
    // With a fixed identifier GiveFinum is not called, so the letters K, L and k, which it
    // refuses, get through to GiveParty and take party 5.
    const QString finum = vast ? QString() : params.GiveFinum(data.Cube);
    const int party = params.GiveParty(data.Cube);
    for (int slot = 1; slot <= AantalContextSlots; ++slot) {
        const TSlot& s = Slots[slot - 1];
        TXContext& c = data.Context(slot);
        // A fixed identifier reaches slots 1 to 5 only; slots 6 to 20 are emptied. Without one,
        // all twenty slots take the same fiscal number.
        c.Identifier = vast ? (slot <= 5 ? data.FixedIdentifier : QString()) : finum;
        c.NameStr = data.PartName;
        c.CubeName = QLatin1String(s.cubeName);
        // Slot 6 always takes the current year; the others keep dates a part writer fixed.
        if (!c.FixedDates || slot == 6) {
            c.StartDate = s.previous ? params.VorigBeginDatum : params.BeginDatum;
            c.EndDate = s.previous ? params.VorigEindDatum : params.EindDatum;
        }
        c.Party = static_cast<uint8_t>(party);
        c.Instant = s.instant;
        c.Previous = s.previous;
        // A -1 in the table skips the assignment, so a member set by a part writer outlives a
        // repeated set-up. Slot 11, for example, sets Abroad to abDomestic and Residence to
        // rsBuitenland but leaves WorldInkomen alone.
        if (s.wereldInkomen >= 0) c.WorldInkomen = static_cast<uint8_t>(s.wereldInkomen);
        if (s.abroad >= 0) c.Abroad = static_cast<uint8_t>(s.abroad);
        if (s.residence >= 0) c.Residence = static_cast<uint8_t>(s.residence);
        c.SchemaHost = params.SchemaHost;
    }
}

namespace {

// Groups contexts by what SameAs compares: the hash covers exactly those fields.
struct TContextHash {
    // Equal contexts must hash alike: hashing a field that SameAs ignores, such as the name, could
    // put equal contexts in different buckets and leave them unlinked.
    std::size_t operator()(const TXContext* c) const noexcept
    {
        return qHashMulti(0, c->Instant, c->Identifier, c->StartDate, c->EndDate, c->Party, c->Previous, c->CompanyNr(),
                          c->Residence, c->WorldInkomen, c->Abroad);
    }
};

struct TContextGelijk {
    bool operator()(const TXContext* a, const TXContext* b) const { return a->SameAs(*b); }
};

}  // namespace

void VouwContexten(const QList<TXContext*>& lijst)
{
    // One pass in list order, remembering per kind the last context seen:
    // each context links to the last equal one before it.
    std::unordered_map<const TXContext*, TXContext*, TContextHash, TContextGelijk> laatste;
    laatste.reserve(static_cast<std::size_t>(lijst.size()));
    for (TXContext* c : lijst) {
        // For equal contexts A, B and C in list order the entry keeps A as its key while its value
        // moves on: A gets nullptr, B links to A and C to B. The list must hold each context once;
        // a repeated pointer would close a loop and CanonicalContext would not end.
        const auto [plek, eerste] = laatste.try_emplace(c, c);
        c->Next = eerste ? nullptr : plek->second;
        plek->second = c;
    }
}

// Answers null for null. The links are those of the latest VouwContexten, so the answer holds only
// while the compared fields stay as they were then.
TXContext* CanonicalContext(TXContext* context)
{
    while (context && context->Next) context = context->Next;
    return context;
}

const TXContext* CanonicalContext(const TXContext* context)
{
    while (context && context->Next) context = context->Next;
    return context;
}

QStringList SchrijfGebruikteContexten(const QList<TXContext*>& lijst, TContextVorm vorm)
{
    QStringList teksten;
    for (TXContext* c : lijst) {
        int64_t som = 0;
        TXContext* k = c;
        while (k->Next) {
            som += k->UseCount;
            k = k->Next;
        }
        // WriteXML answers an empty text for count 0, so the canonical context needs a count
        // first. With A unused and B linking to it with 2 uses, A takes 2 at B's turn and its text
        // is added then; a later C with 3 changes nothing, as A's count is no longer 0.
        if (k->UseCount == 0 && som > 0) k->UseCount = static_cast<int32_t>(std::min<int64_t>(som, INT32_MAX));
        // Written keeps later equal contexts from adding the same text again, and makes a second
        // call over the same list skip it too. A negative count is marked but gives no text.
        if (!k->Written && k->UseCount != 0) {
            k->Written = true;
            if (k->UseCount > 0) teksten << k->WriteXML(vorm != TContextVorm::MetScenario, vorm == TContextVorm::Plat);
        }
    }
    return teksten;
}

TContextList::~TContextList() = default;

void TContextList::Add(std::unique_ptr<TXContext> context) { m_contexts.push_back(std::move(context)); }

// Ids are built anew for each comparison, and the first match wins, since Add does not refuse
// duplicates. A stored context with an empty part name raises the GetNameStr fault when the search
// reaches it.
TXContext* TContextList::Find(const QString& id) const
{
    for (const auto& c : m_contexts)
        if (c->GetNameStr() == id) return c.get();
    return nullptr;
}

TXContext* TContextList::Item(int i) const { return m_contexts[ib::ChkIndex(i, 0, Count() - 1)].get(); }

// Pointers handed out by Find and Item dangle after this.
void TContextList::Clear() { m_contexts.clear(); }
