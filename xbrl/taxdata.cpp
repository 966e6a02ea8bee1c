/*
 * Builds the tree of tuples and facts for one part of the filing and turns it into indented XML
 * lines. Push and Pull move the active node down and up; the typed writers turn a value into text,
 * decide whether an empty one is still written, and hand it to AddFact, which hangs it under the
 * active node. The part must be attached to a holder with a builder first, because node numbers
 * and currency come from there. WriteTree then walks the finished tree. The writers also answer
 * true when they leave a fact out.
 */
#include "xbrl/taxdata.h"

#include "xbrl/xbrlcustom.h"
#include "xbrl/xbuildercust.h"
#include "xbrl/xparams.h"
#include "xbrl/xverifier.h"

#include "foundation/checkedint.h"
#include "foundation/cp1252.h"
#include "foundation/tavfout.h"

#include <QDate>

#include <cmath>

TTaxData::TTaxData() : m_root(std::make_unique<TXTree>(nullptr, this, 0, QString(), false))
{
    for (auto& c : m_contexts) c = std::make_unique<TXContext>(this);
}

TTaxData::~TTaxData() = default;

TXContext& TTaxData::Context(int slot)
{
    return *m_contexts[ib::ChkIndex(slot, 1, AantalContextSlots) - 1];
}

const TXContext& TTaxData::Context(int slot) const
{
    return *m_contexts[ib::ChkIndex(slot, 1, AantalContextSlots) - 1];
}

// Precedence is a fixed letter, then the slot 1 letters, then year and kind. Case matters: R gives
// 11 and r gives 12. For a letter outside both lists an instant concept gets 3 this year and 5 for
// the previous one, other concepts 2 and 4.
int TTaxData::ContextSlot(int id, bool vorigJaar) const
{
    // Letters with one fixed context for all their facts.
    static constexpr struct {
        char letter;
        int slot;
    } vast[] = {{'X', 6},  {'Y', 6},  {'1', 7},  {'2', 8},  {'3', 9},  {'4', 10}, {'R', 11}, {'r', 12},
                {'T', 13}, {'t', 14}, {'U', 15}, {'u', 16}, {'V', 17}, {'v', 18}, {'W', 19}, {'w', 20}};
    for (const auto& v : vast)
        if (Cube == QLatin1Char(v.letter)) return v.slot;
    if (QStringLiteral("acegikmo").contains(Cube, Qt::CaseSensitive)) return 1;
    if (vorigJaar) return IsInstant(id) ? 5 : 4;
    return IsInstant(id) ? 3 : 2;
}

// Rearranges ddmmyyyy into yyyy-mm-dd by position, without checking the digits. Empty text and the
// no-value marker pass unchanged, so WriteDate can still recognise them.
QString MakeXBRLDate(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty() || t == QLatin1String(NoValueDate)) return t;
    if (t.size() != 8) throw ETavFout(QStringLiteral("MakeXBRLDate: Fout TavDatum format niet ddmmyyyy maar ") + t);
    return t.mid(4, 4) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.mid(0, 2);
}

QString DatumInMelding(const QString& tekst)
{
    const QString t = tekst.trimmed();
    return t.size() == 8 ? t.left(2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.mid(4) : t;
}

QString TTaxData::DatumVeld(int id) const
{
    static const struct {
        const char* begrip;
        const char* veld;
    } jaarstukDatums[] = {
        {"bd-i:DiscontinuationOrContinuationBusinessDate", "Jaarstukken 050.00, Datum staking of doorschuiven"},
        {"bd-i:LandDisposalDate", "Jaarstukken 102.00, Datum vervreemding gronden"},
    };
    const QString naam = ElementNaam(id);
    for (const auto& d : jaarstukDatums)
        if (naam == QLatin1String(d.begrip)) return QString::fromUtf8(d.veld);
    return Label(id);
}

TXBuilderCust& TTaxData::Bouwer() const
{
    if (!Holder || !Holder->Builder) throw ETavFout(QStringLiteral("TTaxData: deel is niet aan een build toegevoegd"));
    return *Holder->Builder;
}

// Skips a text already present with the same or a lower soort. A text held with 1 is thus added
// again with 0, while one held with 0 suppresses a later 1.
void TTaxData::AddMessage(int soort, const QString& tekst)
{
    if (!Meldingen) throw ETavFout(QStringLiteral("TTaxData.AddMessage: deel is niet aan een build toegevoegd"));
    for (const TXbrlMelding& m : *Meldingen)
        if (m.Tekst == tekst && m.Soort <= soort) return;
    Meldingen->append({tekst, soort});
}

TXTree* TTaxData::AddNode(TXTree* parent, int id, const QString& waarde, bool vorigJaar)
{
    auto node = std::make_unique<TXTree>(parent, this, id, waarde, vorigJaar);
    node->Context = &ContextVoor(id, vorigJaar);
    node->NodeNr = Bouwer().VolgendNodeNr();
    return parent->Voeg(std::move(node));
}

// Opens a tuple below the active node and makes it active. Id 0 does nothing without a holder or
// under NegeerNul; Pull ignores id 0 too, so the pair stays balanced.
bool TTaxData::Push(int id, const QString& data)
{
    if (id == 0 && (!Holder || Holder->NegeerNul)) return true;
    if (!ActiveTreeNode) ActiveTreeNode = m_root.get();
    ParentId(id);  // the range check of the concept id
    ActiveTreeNode = AddNode(ActiveTreeNode, id, data, false);
    return true;
}

// Closes the active tuple only when its concept is the one asked for; on a mismatch the active
// node stays where it was.
bool TTaxData::Pull(int id)
{
    if (id == 0) return true;
    if (!ActiveTreeNode) {
        AddMessage(1, QStringLiteral("Pull met lege ActiveTreeNode."));
        return false;
    }
    if (id == ActiveTreeNode->ConceptId) {
        ActiveTreeNode = ActiveTreeNode->Parent;
        return true;
    }
    // At the top level no tuple is open: the root has no element name.
    const QString open = ActiveTreeNode->ConceptId == 0 ? QString() : ElementNaam(ActiveTreeNode->ConceptId);
    AddMessage(1, QStringLiteral("Pull van Name=") + open + QStringLiteral(" door Name=") + ElementNaam(id));
    return false;
}

bool TTaxData::CheckValue(int id, const QString& waarde)
{
    const int index = TypeIndex(id);
    if (index == 0) return false;
    TVerifier verifier(*this, TypeRecord(index));
    return verifier.Verify(waarde, Label(id));
}

// The value is checked before the node is made, so a rejected one leaves nothing in the tree. The
// active node does not change: successive facts become siblings.
bool TTaxData::AddFact(int id, const QString& waarde, bool vorigJaar, bool /*required*/)
{
    const QString w = waarde.trimmed();
    if (!ActiveTreeNode) ActiveTreeNode = m_root.get();
    if (!(Holder && Holder->NoCheck) && !CheckValue(id, w)) return false;
    TXTree* node = AddNode(ActiveTreeNode, id, w, vorigJaar);
    node->OriginalCurrency = Bouwer().OriginalCurrency;
    node->Context->UseCount = ib::ChkAdd(node->Context->UseCount, 1);
    return true;
}

void TTaxData::MeldLeeg(int id)
{
    if (Holder && Holder->Builder && Holder->Builder->Params().MeldLeeg)
        AddMessage(0, Label(id) + QStringLiteral("is niet ingevuld."));
}

// An empty answer makes the writers go on with an ordinary empty value. With NoCheck the sample
// depends on the data kind alone.
QString TTaxData::SampleValue(int id)
{
    if (!Holder || !Holder->Builder || !Holder->Builder->SampleMode) return {};
    if (Holder->NoCheck) return MakeSimpleSample(DataKind(id));
    TVerifier verifier(*this, TypeRecord(TypeIndex(id)));
    return verifier.MakeSampleData(id);
}

// The no-value marker gives a sample or else becomes 0. A 0 is written for a required concept or
// with force; otherwise it is dropped and the answer is still true.
bool TTaxData::SchrijfGetal(bool cond, int id, int64_t waarde, bool force, bool vorigJaar)
{
    if (!cond) return true;
    if (waarde == NoValueNum) {
        const QString sample = SampleValue(id);
        if (!sample.isEmpty()) return AddFact(id, sample, vorigJaar, IsRequired(id));
        waarde = 0;
    }
    const bool required = IsRequired(id);
    if (waarde == 0) MeldLeeg(id);
    if (!(required || waarde != 0 || force)) return true;
    return AddFact(id, QString::number(waarde), vorigJaar, required);
}

bool TTaxData::WriteInt(bool cond, int id, int64_t waarde, bool force) { return SchrijfGetal(cond, id, waarde, force, false); }

bool TTaxData::WriteIntVJ(bool cond, int id, int64_t waarde, bool force) { return SchrijfGetal(cond, id, waarde, force, true); }

namespace {

// The absolute value with at most four decimals and no superfluous zeros:
// the integer part (empty when 0) and the decimals (empty when none).
void VierDecimalen(long double waarde, QString& geheel, QString& decimalen)
{
    const long double a = std::fabs(waarde) * 10000.0L;
    // llround needs a result that fits 64 bits; the limit lies just below 2 to the power 63, and
    // infinity and NaN are refused here as well.
    if (!std::isfinite(a) || a >= 9.2e18L) throw ERangeError();
    // Example: 12.3456 gives n 123456, so "12" and "3456"; 0.05 gives n 500, so an empty integer
    // part and "0500", which is cut back to "05".
    const long long n = std::llround(a);
    const long long g = n / 10000, d = n % 10000;
    geheel = g == 0 ? QString() : QString::number(g);
    decimalen = QStringLiteral("%1").arg(d, 4, 10, QLatin1Char('0'));
    while (decimalen.endsWith(QLatin1Char('0'))) decimalen.chop(1);
}

// The text cut to two decimals: "12.3456" gives "12.34", "5" gives "5.00".
QString TweeDecimalen(const QString& geheel, const QString& decimalen)
{
    if (decimalen.isEmpty()) return geheel + QStringLiteral(".00");
    QString d = decimalen.left(2);
    while (d.size() < 2) d += QLatin1Char('0');
    return (geheel.isEmpty() ? QStringLiteral("0") : geheel) + QLatin1Char('.') + d;
}

}  // namespace

// Pads with zeros to six characters and puts the sign in front afterwards: 5 gives 005.00, -5
// gives -005.00, 0 gives 000.00 and 1234.5 stays 1234.50.
QString DecimaalTekst(long double waarde)
{
    QString geheel, decimalen;
    VierDecimalen(waarde, geheel, decimalen);
    QString t = TweeDecimalen(geheel, decimalen);
    while (t.size() < 6) t.prepend(QLatin1Char('0'));
    return waarde < 0 ? QLatin1Char('-') + t : t;
}

QString PercentageTekst(long double waarde)
{
    QString geheel, decimalen;
    VierDecimalen(waarde, geheel, decimalen);
    // Without this a zero would come out as .00, since VierDecimalen leaves the integer part empty
    // and no padding follows here.
    if (waarde == 0) geheel = QStringLiteral("0");
    const QString t = TweeDecimalen(geheel, decimalen);
    return waarde < 0 ? QLatin1Char('-') + t : t;
}

// The test for zero looks at the value itself, before it is cut to two decimals: 0.001 is not
// zero, so it is written, as 000.00.
bool TTaxData::WriteDec(bool cond, int id, long double waarde, bool force)
{
    if (!cond) return true;
    if (waarde == NoValueNum) {
        const QString sample = SampleValue(id);
        if (!sample.isEmpty()) return AddFact(id, sample, false, IsRequired(id));
        waarde = 0;
    }
    const bool required = IsRequired(id);
    if (waarde == 0) MeldLeeg(id);
    if (!(required || waarde != 0 || force)) return true;
    return AddFact(id, DecimaalTekst(waarde), false, required);
}

bool TTaxData::WritePerc(bool cond, int id, long double waarde, bool force)
{
    if (!cond) return true;
    if (waarde == NoValueNum) {
        const QString sample = SampleValue(id);
        if (!sample.isEmpty()) return AddFact(id, sample, false, IsRequired(id));
        waarde = 0;
    }
    const bool required = IsRequired(id);
    if (waarde == 0) MeldLeeg(id);
    if (!(required || waarde != 0 || force)) return true;
    return AddFact(id, PercentageTekst(waarde), false, required);
}

// The length test comes first because the positions are indexed right after it. QDate then rejects
// days that do not exist, such as a thirtieth of February.
bool IsXbrlDatum(const QString& t)
{
    if (t.size() != 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-')) return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) return false;
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid();
}

// Expects yyyy-mm-dd, the form MakeXBRLDate produces. There is no force: an empty date reaches
// AddFact only for a required concept.
bool TTaxData::WriteDate(const QString& waarde, bool cond, int id)
{
    if (!cond) return true;
    QString t = waarde.trimmed();
    if (t == QLatin1String(NoValueDate)) {
        const QString sample = SampleValue(id);
        if (!sample.isEmpty()) return AddFact(id, sample, false, IsRequired(id));
        t.clear();
    }
    const bool required = IsRequired(id);
    if (t.isEmpty()) MeldLeeg(id);
    // Every date fact is a real calendar date: anything else blocks sending
    // and is left out, so it can neither reach the receiver nor the XML.
    if (!t.isEmpty() && !IsXbrlDatum(t)) {
        AddMessage(0, DatumVeld(id) + QStringLiteral(" bevat ongeldige datum ") + t);
        // True, so that the caller goes on with the remaining facts; the message alone records the
        // problem.
        return true;
    }
    if (!(required || !t.isEmpty())) return true;
    return AddFact(id, t, false, required);
}

// Accepts exactly j, n or empty, without trimming or case folding. Empty becomes false when forced
// or required and is left out otherwise.
bool TTaxData::WriteJN(const QString& waarde, bool cond, int id, bool force)
{
    if (!cond) return true;
    if (waarde == QLatin1String(NoValueJN)) {
        const QString sample = SampleValue(id);
        if (!sample.isEmpty()) return AddFact(id, sample, false, IsRequired(id));
    }
    const QString w = waarde == QLatin1String(NoValueJN) ? QString() : waarde;
    const bool required = IsRequired(id);
    QString feit;
    if (w == QLatin1String("j")) {
        feit = QStringLiteral("true");
    } else if (w == QLatin1String("n")) {
        feit = QStringLiteral("false");
    } else if (w.isEmpty()) {
        if (force || required) feit = QStringLiteral("false");
    } else {
        AddMessage(1, QStringLiteral("TXbrlBase.WriteJN met waarde = [") + w + QStringLiteral("]"));
        return false;
    }
    if (feit.isEmpty()) return true;
    return AddFact(id, feit, false, required);
}

bool TTaxData::WriteStr(const QString& waarde, bool cond, int id, bool force)
{
    if (!cond) return true;
    if (waarde == QLatin1String(NoValueStr)) {
        const QString sample = SampleValue(id);
        if (!sample.isEmpty()) return AddFact(id, sample, false, IsRequired(id));
    }
    // Emptiness is judged after cleaning, so a text of dropped characters alone counts as not
    // filled in.
    const QString w = waarde == QLatin1String(NoValueStr) ? QString() : CleanText(waarde);
    const bool required = IsRequired(id);
    if (w.isEmpty()) MeldLeeg(id);
    if (!(required || !w.isEmpty() || force)) return true;
    return AddFact(id, w, false, required);
}

// Reduces text to printable ASCII. A carriage return becomes a bar and lower-case accented vowels
// in the listed ranges lose their accent: byte 233 gives e. Characters without a branch, such as a
// line feed, a tab or an accented capital, are dropped.
QString CleanText(const QString& tekst)
{
    const QString t = tekst.trimmed();
    QString r;
    r.reserve(t.size());
    bool vorigeBlanco = false;
    for (QChar c : t) {
        const bool blanco = c == QLatin1Char(' ');
        if (blanco) {
            if (!vorigeBlanco) r += c;
            vorigeBlanco = true;
            continue;
        }
        vorigeBlanco = false;
        unsigned char b = static_cast<unsigned char>(c.unicode());
        // Above 127 the Unicode value need not equal the cp1252 byte tested below: the euro sign
        // is 20AC hexadecimal but byte 128, which gives E.
        if (c.unicode() >= 128) {
            if (!ib::IsCp1252Teken(c)) continue;
            b = static_cast<unsigned char>(ib::NaarCp1252(QString(c)).at(0));
        }
        if (b == 13) r += QLatin1Char('|');
        else if (b == '<' || b == '>' || b == '&') continue;
        else if (b >= 32 && b <= 126) r += QLatin1Char(static_cast<char>(b));
        else if (b == 128) r += QLatin1Char('E');
        else if (b == 163) r += QLatin1Char('P');
        else if (b >= 224 && b <= 230) r += QLatin1Char('a');
        else if (b >= 232 && b <= 235) r += QLatin1Char('e');
        else if (b >= 242 && b <= 246) r += QLatin1Char('o');
        else if (b >= 249 && b <= 252) r += QLatin1Char('u');
    }
    return r;
}

// Escapes in one pass over the input, so the ampersand of an inserted entity is not escaped again.
QString XmlInhoud(const QString& tekst)
{
    QString r;
    r.reserve(tekst.size());
    for (QChar c : tekst) {
        if (c == QLatin1Char('&')) r += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<')) r += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>')) r += QStringLiteral("&gt;");
        else r += c;
    }
    return r;
}

// The quotes come last; done first, their ampersand would be escaped by XmlInhoud. Apostrophes
// stay, so the attribute must stand in double quotes.
QString XmlAttribuut(const QString& tekst)
{
    return XmlInhoud(tekst).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
}

// Tests the UTF-16 units against XML 1.0: surrogates pass only as a high and low pair. Empty text
// passes.
bool IsXmlTekst(const QString& tekst)
{
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const char16_t c = tekst[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= tekst.size() || !QChar::isLowSurrogate(tekst[i + 1].unicode())) return false;
            ++i;
            continue;
        }
        if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF) return false;
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return false;
    }
    return true;
}

namespace {
// Wider than the control test in IsXmlTekst: tab, line feed, carriage return and 127 to 159 count
// too.
bool IsStuurteken(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
}  // namespace

// Also true for text that fails as XML for another reason, such as half a surrogate pair.
bool HeeftStuurteken(const QString& tekst)
{
    if (!IsXmlTekst(tekst)) return true;
    for (QChar c : tekst)
        if (IsStuurteken(c.unicode())) return true;
    return false;
}

// Shows the code in hexadecimal: a tab gives [#9]. Surrogates are replaced one by one, even in a
// valid pair, so such a character gives two codes.
QString ZichtbareTekst(const QString& tekst)
{
    QString r;
    for (QChar c : tekst) {
        if (IsStuurteken(c.unicode()) || c.isSurrogate() || c.unicode() >= 0xFFFE)
            r += QStringLiteral("[#%1]").arg(static_cast<unsigned>(c.unicode()), 0, 16);
        else
            r += c;
    }
    return r;
}

QString TTaxData::MakeAttribute(TXBuilderCust& builder, const TXTree& node)
{
    const TXContext* context = CanonicalContext(node.Context);
    // A non-empty value on the parent is the name of a context and replaces the node's own.
    if (node.Parent && !node.Parent->Value.isEmpty()) {
        context = builder.NamedContexts().Find(node.Parent->Value);
        if (!context) throw ETavFout(QStringLiteral("TTaxData.MakeAttribute: Onbekende context ") + node.Parent->Value);
    }
    if (TypeIndex(node.ConceptId) == 0) return {};
    QString r = QStringLiteral(" contextRef=\"") + XmlAttribuut(context->GetNameStr()) + QLatin1Char('"');
    QString unit;
    switch (DataKind(node.ConceptId)) {
    case dkBedrag:
        // Order of choice: the currency kept on the fact, then the one in the parameters if
        // CurrencyHook agrees, and EUR otherwise.
        if (!node.OriginalCurrency.isEmpty())
            unit = builder.CurrencyUnit(node.OriginalCurrency);
        else if (!builder.Params().Valuta.isEmpty() && builder.CurrencyHook(node.ConceptId))
            unit = builder.CurrencyUnit(builder.Params().Valuta);
        else
            unit = builder.CurrencyUnit(QStringLiteral("EUR"));
        break;
    case dkGeheelGetal:
    case dkPercentage:
    case dkDecimaal: unit = builder.PureUnit(); break;
    case dkTekst:
    case dkJaNee:
    case dkDatum: break;
    default: throw ETavFout(QStringLiteral("TTaxData.MakeAttribute: Onbekend DataKind"));
    }
    if (!unit.isEmpty())
        r += QStringLiteral(" unitRef=\"") + XmlAttribuut(unit) + QStringLiteral("\" decimals=\"INF\"");
    return r;
}

// A node without children takes one line, also a tuple that stayed empty. With children its value
// is not written; MakeAttribute uses it as their context name.
void TTaxData::WriteNode(const TXTree& node, int level, QStringList& regels)
{
    const QString naam = ElementNaam(node.ConceptId);
    const QString inspring(level * 2, QLatin1Char(' '));
    if (node.Kinderen.empty()) {
        regels << inspring + QLatin1Char('<') + naam + MakeAttribute(Bouwer(), node) + QLatin1Char('>') +
                      XmlInhoud(node.Value) + QStringLiteral("</") + naam + QLatin1Char('>');
        return;
    }
    regels << inspring + QLatin1Char('<') + naam + QLatin1Char('>');
    for (const auto& kind : node.Kinderen) WriteNode(*kind, level + 1, regels);
    regels << inspring + QStringLiteral("</") + naam + QLatin1Char('>');
}

// Starts at the root's children because concept 0 has no element name. Lines are appended to what
// regels already holds.
bool TTaxData::WriteTree(QStringList& regels)
{
    for (const auto& kind : m_root->Kinderen) WriteNode(*kind, 0, regels);
    return true;
}
