/*
 * Collects the part writers of an instance and turns them into the lines of an XBRL document.
 * Start must come first, since it stores the parameters, empties the builder and registers the
 * fixed units; AddHolder then takes ownership of each part, and Build does the rest. Build checks
 * the dates, sets up and folds the contexts, lets each part create its facts and hands over to
 * WriteXML. Output is gathered in m_nieuw and reaches the caller's list only when the whole
 * document has succeeded; data faults end up in Meldingen.
 */
#include "xbrl/xbuildercust.h"

#include "xbrl/holder.h"
#include "xbrl/taxdata.h"
#include "xbrl/xparams.h"

#include "foundation/checkedint.h"
#include "foundation/tavfout.h"

namespace {
constexpr QLatin1StringView CrLf("\r\n");

// Entry point name prefixes by report kind; the year is DitJaar (J) or VolgJaar (V).
const struct {
    // Each kind here also has a row in RootWriterVan, so a kind that Start accepts is found there
    // too. A new kind needs a row in both tables, and in Roots for its root element.
    int kind;
    const char* prefix;
    char jaar;  // 'J', 'V' or 0 for a name without a year
} EntryPoints[] = {
    {1, "bd-rpt-vpb-aangifte-", 'J'},
    {2, "bd-rpt-ihz-aangifte-", 'J'},
    {4, "bd-rpt-ob-aangifte-", 'V'},
    {5, "bd-rpt-ob-suppletie-", 'V'},
    {6, "bd-rpt-icp-opgaaf-", 'V'},
    {7, "bd-rpt-ihz-verzoekwijzigingva-", 'V'},
    {8, "bd-rpt-vpb-verzoekwijzigingva-", 'V'},
    {9, "rpt-bd-ih-sba-", 'J'},
    {10, "rpt-bd-vpb-sba-", 'J'},
    {11, "rpt-bd-zvw-sba-", 'J'},
    {13, "rpt-kvk-fiscaal-publicatiestukken-", 'J'},
    {14, "rpt-kvk-kleine-rechtspersoon-publicatiestukken-", 'J'},
    {15, "rpt-bd-ihz-vpb-uitstel-", 'J'},
    {16, "rpt-bd-ihz-vpb-aanwijsposten-", 'J'},
    {17, "bd-rpt-tsl-", 'J'},
    {18, "bd-rpt-uzgb.xsd", 0},
    {19, "bd-rpt-schenk-aangifte-", 'J'},
    {20, "bd-rpt-erf-aangifte-", 'J'},
};
}  // namespace

TXBuilderCust::TXBuilderCust() = default;

// The parts go while the builder's other members still exist. The derived builder, including the
// person of a TOrvXBuilder, is already gone by then, so the destructor of a part must not ask for
// it.
TXBuilderCust::~TXBuilderCust() { Reset(); }

const TXParams& TXBuilderCust::Params() const
{
    if (!m_params) throw ETavFout(QStringLiteral("TXBuilderCust: Start is niet aangeroepen"));
    return *m_params;
}

// Without parts the range passed on is 0 to -1, which no index meets.
THolder& TXBuilderCust::Holder(int i) const
{
    return *m_holders[static_cast<size_t>(ib::ChkIndex(i, 0, HolderCount() - 1))];
}

// Neither Start nor Reset sets the counter back, so numbers are not reused within the life of a
// builder.
int32_t TXBuilderCust::VolgendNodeNr()
{
    m_nodeTeller = ib::ChkAdd(m_nodeTeller, 1);
    return m_nodeTeller;
}

bool TXBuilderCust::Start(QStringList& regels, const TXParams& params)
{
    // Only the addresses are kept. The list and the parameters must outlive the last Build;
    // MaakAangifte holds them as locals beside the builder.
    m_regels = &regels;
    m_params = &params;
    // Both years are required whatever the kind, even for kind 18, whose entry point has no year.
    if (params.DitJaar.trimmed().size() != 4)
        throw ETavFout(QStringLiteral("TXBuilderCust.Start: Foutieve DitJaar ") + params.DitJaar);
    if (params.VolgJaar.trimmed().size() != 4)
        throw ETavFout(QStringLiteral("TXBuilderCust.Start: Foutieve VolgJaar ") + params.VolgJaar);
    // Kind 3 has no row in EntryPoints; testing it here gives it its own message instead of the
    // general one below.
    if (params.AangifteSoort == 3) throw ETavFout(QStringLiteral("TXBuilderCust.Start. Report Loon is nog niet gedefinieerd"));
    m_entryPoint.clear();
    for (const auto& e : EntryPoints) {
        if (e.kind != params.AangifteSoort) continue;
        m_entryPoint = QLatin1String(e.prefix);
        // Kind 4 with VolgJaar 2022 gives bd-rpt-ob-aangifte-2022.xsd. Kind 18 already has its
        // full file name in the table and gets nothing added.
        if (e.jaar) m_entryPoint += (e.jaar == 'J' ? params.DitJaar : params.VolgJaar) + QStringLiteral(".xsd");
    }
    if (m_entryPoint.isEmpty()) throw ETavFout(QStringLiteral("TXBuilderCust.Start(): Aangiftesoort onbekend"));
    // Drops the parts of an earlier run, so parts must be added after Start. The messages in
    // Meldingen stay.
    Reset();
    // The positions are fixed: 0 is the euro, 1 the pure number and 2 the optional extra currency.
    // CurrencyUnit and PureUnit rely on them.
    AddUnit(QStringLiteral("EUR"), QStringLiteral("iso4217:EUR"));
    AddUnit(QStringLiteral("pure"), QStringLiteral("xbrli:pure"));
    if (!params.Valuta.isEmpty()) AddUnit(params.Valuta, QStringLiteral("iso4217:") + params.Valuta);
    return true;
}

bool TXBuilderCust::RegisterHolder(TTaxData& data, const QString& identifier, int serial)
{
    // The part reports straight into the builder's list, so its fact data must not be used after
    // the builder is gone.
    data.Meldingen = &Meldingen;
    data.CompanySerial = serial;
    data.FixedIdentifier = identifier;
    // Build empties this list and gathers the contexts afresh, so these entries serve only until
    // then.
    for (int slot = 1; slot <= 6; ++slot) m_contextLijst << &data.Context(slot);
    return true;
}

bool TXBuilderCust::AddHolder(std::unique_ptr<THolder> holder, const QString& identifier, int serial)
{
    // FactData is called before Builder is set, so making the fact data cannot depend on the
    // builder.
    if (!holder || !holder->FactData()) throw ETavFout(QStringLiteral("TXBuilderCust.AddHolder: deel zonder feitdata"));
    holder->Builder = this;
    // Taken before the move, which leaves `holder` empty. The object itself does not move, so the
    // pointer stays good.
    THolder* h = holder.get();
    m_holders.push_back(std::move(holder));
    return RegisterHolder(*h->FactData(), identifier, serial);
}

bool TXBuilderCust::Build()
{
    const TXParams& params = Params();
    // Dates that are no calendar dates, or texts that no XML reader accepts,
    // stop the build before anything is written, with a blocking message.
    auto blokkeer = [this](const QString& tekst) {
        // Folded contexts or a repeated Build can give the same fault again; it is listed once. A
        // warning with the same text does not count as a duplicate.
        for (const TXbrlMelding& m : Meldingen)
            if (m.Tekst == tekst && m.Soort == 0) return;
        Meldingen.append({tekst, 0});
    };
    if (const QStringList fouten = ControleerContextParameters(params); !fouten.isEmpty()) {
        // All parameter faults are reported together before the build stops.
        for (const QString& f : fouten) blokkeer(f);
        return false;
    }
    // The contexts of every part in holder order, slot order within a part,
    // then the named contexts; equal ones are folded.
    m_contextLijst.clear();
    for (int i = 0; i < HolderCount(); ++i) {
        TTaxData& data = *m_holders[static_cast<size_t>(i)]->FactData();
        // The name goes into the context ids, so it must be there before SetupContexts. The third
        // part, without a name of its own, becomes "P2".
        if (data.PartName.isEmpty()) data.SetPartName(QStringLiteral("P") + QString::number(i));
        SetupContexts(data, params);
        for (int slot = 1; slot <= AantalContextSlots; ++slot) m_contextLijst << &data.Context(slot);
    }
    for (int i = 0; i < m_namedContexts.Count(); ++i) m_contextLijst << m_namedContexts.Item(i);
    VouwContexten(m_contextLijst);

    for (const auto& holder : m_holders) {
        // The first part that refuses ends the build, and later parts are not asked.
        if (!holder->Bouw()) return false;
        holder->FactData()->Root().RemoveEmpty();
    }
    // Every context that a fact uses is written (as its canonical context):
    // the dates a part writer fixed are checked too.
    bool goed = true;
    for (const TXContext* c : m_contextLijst) {
        // Contexts without a fact are not written, so a fault in them does not block.
        if (c->UseCount <= 0) continue;
        if (const QString f = CanonicalContext(c)->Controleer(); !f.isEmpty()) {
            blokkeer(f);
            // The loop goes on, so every faulty context is reported in one run; WriteXML is then
            // skipped.
            goed = false;
        }
    }
    return goed && WriteXML();
}

// When it returns false, `writer` and `vorm` keep their old values. Number 1 makes RootWriter
// raise and number 6 makes it return false, so kinds 7 and 16 pass Start but yield no document.
bool TXBuilderCust::RootWriterVan(int kind, int& writer, TContextVorm& vorm)
{
    static const struct {
        int kind, writer;
        TContextVorm vorm;
    } tabel[] = {
        {1, 0, TContextVorm::MetScenario},     {2, 0, TContextVorm::MetScenario},     {4, 0, TContextVorm::ZonderScenario},
        {5, 0, TContextVorm::ZonderScenario},  {6, 0, TContextVorm::ZonderScenario},  {7, 1, TContextVorm::MetScenario},
        {8, 2, TContextVorm::Plat},            {9, 4, TContextVorm::MetScenario},     {10, 4, TContextVorm::MetScenario},
        {11, 4, TContextVorm::MetScenario},    {13, 3, TContextVorm::MetScenario},    {14, 3, TContextVorm::MetScenario},
        {15, 5, TContextVorm::ZonderScenario}, {16, 6, TContextVorm::ZonderScenario}, {17, 7, TContextVorm::ZonderScenario},
        {18, 8, TContextVorm::ZonderScenario}, {19, 9, TContextVorm::ZonderScenario}, {20, 10, TContextVorm::ZonderScenario},
    };
    for (const auto& r : tabel) {
        if (r.kind != kind) continue;
        writer = r.writer;
        vorm = r.vorm;
        return true;
    }
    return false;
}

// Adds to the caller's list without clearing it: a second successful Build on the same list puts
// another document behind the first.
bool TXBuilderCust::WriteXML()
{
    const TXParams& params = Params();
    if (!m_regels) throw ETavFout(QStringLiteral("TXBuilderCust: Start is niet aangeroepen"));
    // Removes what a failed earlier attempt left behind.
    m_nieuw.clear();
    AddLine(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));

    int writer = 0;
    TContextVorm vorm = TContextVorm::MetScenario;
    if (!RootWriterVan(params.AangifteSoort, writer, vorm))
        throw ETavFout(QStringLiteral("TXBuilderCust.WriteXML(): Onbekend fAangifteSoort"));
    if (!RootWriter(writer)) return false;

    // A context counted only for facts that were pruned is still written.
    for (const QString& tekst : SchrijfGebruikteContexten(m_contextLijst, vorm)) {
        // A flat context is split so that AddLine trims each line and its indentation goes; the
        // other forms stay one item and are trimmed at the outer ends only.
        if (vorm == TContextVorm::Plat)
            for (const QString& regel : tekst.split(QString(CrLf))) AddLine(regel);
        else
            AddLine(tekst);
    }

    // The facts first: rendering them decides which units are used.
    QStringList feiten;
    for (const auto& holder : m_holders) {
        TTaxData& data = *holder->FactData();
        // The keys must be prepared before the sort, and with the same order setting.
        data.Root().PrepareKey(params.Volgorde);
        data.Root().SortByKey(params.Volgorde);
        if (!data.WriteTree(feiten)) return false;
    }
    for (const auto* lijst : {&m_units, &m_currencyUnits}) {
        for (const TXUnit& u : *lijst) {
            // Start registers its units with count 0, so an instance with euro amounts only writes
            // no "pure" unit.
            if (u.UseCount <= 0) continue;
            AddLine(QStringLiteral("<xbrli:unit id=\"") + XmlAttribuut(u.Id) + QStringLiteral("\">"));
            AddLine(QStringLiteral("<xbrli:measure>") + XmlInhoud(u.Measure) + QStringLiteral("</xbrli:measure>"));
            AddLine(QStringLiteral("</xbrli:unit>"));
        }
    }
    // One untrimmed item, so the indentation stays; its last line end makes
    // the empty line before the closing tag.
    QString blok;
    for (const QString& f : feiten) blok += f + CrLf;
    // Added even when there are no facts; AddLine would drop an empty item.
    m_nieuw << blok;
    AddLine(QStringLiteral("</xbrli:xbrl>"));

    *m_regels << m_nieuw;
    m_nieuw.clear();
    return true;
}

void TXBuilderCust::AddLine(const QString& tekst)
{
    // Blanks and control characters at both ends go.
    qsizetype b = 0, e = tekst.size();
    while (b < e && tekst[b].unicode() <= 32) ++b;
    while (e > b && tekst[e - 1].unicode() <= 32) --e;
    // " a b " gives b = 1 and e = 4, so three characters remain. A text of blanks only adds no
    // line.
    if (e > b) m_nieuw << tekst.mid(b, e - b);
}

void TXBuilderCust::AddUnit(const QString& id, const QString& measure) { m_units.push_back({id, measure, 0}); }

// Returns the unit's id and counts the use, without which WriteXML would leave the unit out. The
// code is normalised first: " usd " becomes "USD".
QString TXBuilderCust::CurrencyUnit(const QString& code)
{
    const QString c = code.trimmed().toUpper().left(3);
    // Position 1 is the pure unit and no currency. If the extra currency is also EUR, position 0
    // matches first and the copy at 2 stays unused, so the id is not written twice.
    for (size_t i : {size_t(0), size_t(2)}) {
        if (i < m_units.size() && m_units[i].Id == c) {
            m_units[i].UseCount = ib::ChkAdd(m_units[i].UseCount, 1);
            return c;
        }
    }
    for (TXUnit& u : m_currencyUnits) {
        if (u.Id == c) {
            u.UseCount = ib::ChkAdd(u.UseCount, 1);
            return c;
        }
    }
    // Starts at 1 because this call is already a use.
    m_currencyUnits.push_back({c, QStringLiteral("iso4217:") + c, 1});
    return c;
}

QString TXBuilderCust::PureUnit()
{
    if (m_units.size() < 2) throw ETavFout(QStringLiteral("TXBuilderCust: Start is niet aangeroepen"));
    m_units[1].UseCount = ib::ChkAdd(m_units[1].UseCount, 1);
    return m_units[1].Id;
}

// The context list holds pointers into the parts and the named contexts, so it must be cleared
// along with them.
void TXBuilderCust::Reset()
{
    m_holders.clear();
    m_units.clear();
    m_currencyUnits.clear();
    m_namedContexts.Clear();
    m_contextLijst.clear();
}

// The lines "a" and "b" give "a", CR LF, "b": the trim takes off the last line end. An empty list
// gives an empty text.
QString DocumentTekst(const QStringList& regels)
{
    QString r;
    for (const QString& regel : regels) r += regel + CrLf;
    return r.trimmed();
}
