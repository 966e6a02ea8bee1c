#pragma once

// The contexts of an XBRL instance. Every part (fact holder) owns twenty
// contexts, one per slot; its cube letter decides which slot each of its facts
// refers to. SetupContexts fills the slots from the build parameters before any
// part writes. Equal contexts of different parts are folded: each links to an
// equal context earlier in the context list, and a fact refers to the id of
// the first context of its kind (the canonical context). Only contexts that
// facts use are written to the instance.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TTaxData;
class TXParams;

// Party members.
enum TXParty : uint8_t { ptDeclarant = 1, ptPartner = 2, ptCompany = 3, ptHoldingCompany = 4, ptSubsidiaryCompany = 5 };
// Residence member: 0 none, 1 Netherlands, 2 Abroad.
enum TXResidence : uint8_t { rsGeen = 0, rsNederland = 1, rsBuitenland = 2 };
// Earnings set-up member: 0 none, 1 National, 2 World.
enum TXWereldInkomen : uint8_t { wiGeen = 0, wiNationaal = 1, wiWereld = 2 };
// Taxpayer member: 0 none, 1 Foreign, 2 Domestic.
enum TXAbroad : uint8_t { abGeen = 0, abForeign = 1, abDomestic = 2 };

constexpr int AantalContextSlots = 20;

// The form in which contexts are written: with the scenario of members,
// without it, or flat (without scenario, one line each, and only letters O
// and P take the VAT-number scheme).
enum class TContextVorm { MetScenario, ZonderScenario, Plat };

class TXContext {
public:
    explicit TXContext(TTaxData* owner);

    QString NameStr;              // the part name, copied at set-up
    QString CubeName;             // suffix of the context id
    TTaxData* Owner = nullptr;
    bool Instant = false;
    bool Previous = false;
    TXContext* Next = nullptr;    // an equal context earlier in the context list
    QString Identifier;           // entity identifier (a fiscal number)
    QString StartDate;            // "yyyy-mm-dd"
    QString EndDate;
    uint8_t Party = 0;
    bool Written = false;
    int32_t UseCount = 0;
    bool FixedDates = false;      // dates set by a part writer; set-up keeps them
    uint8_t Residence = rsGeen;
    uint8_t WorldInkomen = wiGeen;
    uint8_t Abroad = abGeen;
    QString SchemaHost;           // host of the identifier schemes, from the parameters

    // The owner's company serial; -1 without an owner.
    int CompanyNr() const;
    // The owner's cube letter; a null character without an owner.
    QChar Cube() const;

    // The context id: part name, two-digit company serial when above 0, cube
    // name. ETavFout "TXContext.GetNameStr" when the part name is empty.
    QString GetNameStr() const;
    // "bd-dim-mem:Declarant" ... ; ETavFout "TXContext.GetPartyStr: onbekend party".
    QString GetPartyStr() const;
    // Begin/End for an instant context, Previous/Current for a duration.
    QString GetTimeStr() const;
    // The previous year's start date, otherwise the end date.
    QString InstantDate() const;
    // Equal period, identifier, party, company serial and members; names are not compared.
    bool SameAs(const TXContext& other) const;
    // Why the context cannot be written: a date it writes that is not a real
    // calendar date "yyyy-mm-dd", an end date before the start date, or a
    // control character in its id, identifier or scheme host. Empty when it
    // can be written.
    QString Controleer() const;
    // The context element, lines joined by CR LF and indented two blanks per
    // level; empty when no fact uses the context.
    QString WriteXML(bool zonderScenario, bool plat = false) const;
};

// Why the parameters cannot give valid contexts and a valid document, one
// text per fault: the current year's start and end dates must be real
// calendar dates in order, the previous year's too when given; the fiscal
// numbers, scheme host, taxonomy base, currency and years may hold no
// control character. Empty when they can.
QStringList ControleerContextParameters(const TXParams& params);

// Fills the twenty contexts of a part from the parameters by the part's cube
// letter. Raises the GiveFinum and GiveParty faults of the parameters.
void SetupContexts(TTaxData& data, const TXParams& params);

// Links every context to the last equal context before it in the list (all
// earlier links are cleared first).
void VouwContexten(const QList<TXContext*>& lijst);

// Follows the links to the first context of its kind.
TXContext* CanonicalContext(TXContext* context);
const TXContext* CanonicalContext(const TXContext* context);

// The texts of the used contexts in list order, each canonical context once:
// a canonical context whose own use count is 0 takes the use counts of the
// contexts that link to it, and is written when that makes it used. Marks the
// written contexts.
QStringList SchrijfGebruikteContexten(const QList<TXContext*>& lijst, TContextVorm vorm);
inline QStringList SchrijfGebruikteContexten(const QList<TXContext*>& lijst, bool zonderScenario)
{
    return SchrijfGebruikteContexten(lijst, zonderScenario ? TContextVorm::ZonderScenario : TContextVorm::MetScenario);
}

// The builder's list of named contexts: contexts owned by the list and found
// by their id. The income-tax return names none, so its list stays empty.
class TContextList {
public:
    TContextList() = default;
    virtual ~TContextList();
    TContextList(const TContextList&) = delete;
    TContextList& operator=(const TContextList&) = delete;

    // Takes the context over under its id.
    void Add(std::unique_ptr<TXContext> context);
    // The context with this id; nullptr when there is none.
    TXContext* Find(const QString& id) const;
    int Count() const { return static_cast<int>(m_contexts.size()); }
    // Context i, 0 <= i < Count (ERangeError otherwise).
    TXContext* Item(int i) const;
    // Frees the contexts.
    void Clear();

private:
    std::vector<std::unique_ptr<TXContext>> m_contexts;
};

// The named-context list the builder makes.
class TIcpContextList : public TContextList {};
