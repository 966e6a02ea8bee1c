#include "returndoc/orvstream.h"

#include "foundation/checkedint.h"
#include "foundation/errormessage.h"
#include "foundation/recordbytes.h"
#include "foundation/sofinummer.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/klantherkenning.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvdatabasediensten.h"
#include "returndoc/orvrekendata.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/verzendgegevens.h"

#include <QList>

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int32_t VasteWaarde = 1000;  // items 12 and 13

// Calculation blocks in write order (items 15 to 23) and in read order.
constexpr int32_t SchrijfBlokken[] = {orv::BlokInvoer,       orv::BlokJaarInhaalRuimte,  orv::BlokNietGerZA,
                                      orv::BlokVerliesRecAB, orv::BlokVerlies1051,       orv::BlokVerliesBox1,
                                      orv::BlokStudiefinanciering, orv::BlokStudiekosten, orv::BlokWereldinkomen};
constexpr int32_t LeesBlokken[] = {orv::BlokInvoer,       orv::BlokJaarInhaalRuimte, orv::BlokNietGerZA,
                                   orv::BlokOud1036,      orv::BlokVerliesRecAB,     orv::BlokVerlies1051,
                                   orv::BlokVerliesBox1,  orv::BlokStudiefinanciering, orv::BlokStudiekosten,
                                   orv::BlokOud1044,      orv::BlokWereldinkomen};

// About the size of the stream of the open return, so that its buffer is
// sized once: the texts at the field length, the calculation blocks, the
// integers, the enterprises with their year figures and the cards in use.
// Rows of the registers and tables are few; the buffer grows for them.
qsizetype GeschatteGrootte()
{
    constexpr qsizetype kop = 8;
    constexpr int teksten = 6 + pr::AantalAlgemeneAntwoorden + 2 * (pr::AantalVelden + pr::AantalPersoonAntwoorden) + 2;
    qsizetype n = teksten * (kop + pr::VeldLengte + 1) + 9 * (kop + 4);
    n += 2 * kop + orv::BlokGrootte(orv::BlokRekenvariabelen) + orv::BlokGrootte(orv::BlokCodetotalen);
    for (int32_t type : SchrijfBlokken) n += kop + orv::BlokGrootte(type);
    n += Ondernemingen().Aantal() * (2 * kop + ond::LinkRecordGrootte + ond::JaarcijfersGrootte);
    n += kop + inv::SamenvattingGrootte;
    const TKaartenbak& bak = Kaartenbak();
    const int laatsteSlot = std::min(bak.VolgendeVrij(), bak.Capaciteit());
    for (int slot = 1; slot <= laatsteSlot; ++slot)
        if (bak.Status(slot) == 1) n += kop + kb::KaartGrootte;
    return n;
}

// Row tables of the return: type, rows per person, the offset of the
// partner mark and of the used byte.
struct TRijTabel {
    int32_t type;
    int rijen;
    int offPartner;
    int offGebruikt;
};
constexpr TRijTabel LandTabel{orv::BlokLand, inv::LandRijen, inv::OffLandPartner, inv::OffLandGebruikt};
constexpr TRijTabel LeningTabel{orv::BlokLening, orv::RijenPerPersoon, 532, 610};
constexpr TRijTabel AandeelTabel{orv::BlokAandeelhouding, orv::RijenPerPersoon, 433, 457};

// Fields of the partner that take the declarant's address in a converted
// return when both live at one address.
constexpr int AdresVelden[] = {10022, 10119, 10120, 10026, 10023, 10111, 10137};

// The year figures of an enterprise: nine groups of begin and end value of
// the declarant, then of the partner.
int JaarcijferOffset(int groep, int persoon, bool eind) { return (groep - 1) * 16 + persoon * 8 + (eind ? 4 : 0); }

// A stream with more than the return: whole, so not incomplete.
QString TeVeelMelding() { return QStringLiteral("De stream bevat gegevens die niet bij de aangifte horen"); }

QString Melding(const std::exception& e)
{
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromLocal8Bit(e.what());
}

QChar KleineLetter(QChar c) { return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c; }

// Every part of the open return that a load replaces, as it was before the
// load: a load that fails half-way puts it back, so the open return is
// either wholly the loaded one or wholly the previous one.
struct TVorigeAangifte {
    bool recordsAangemaakt = false;
    std::array<TPersoonRecord, 2> records;
    TAlgemeneAntwoorden algemeen;
    ib::BereikArray<TPersoonAntwoordenVanPersoon, 0, 1> antwoorden;
    ib::TRecordBytes buffer1{pr::Buffer1Grootte}, buffer2{pr::Buffer2Grootte}, buffer3{pr::Buffer3Grootte};

    std::vector<std::pair<int32_t, QByteArray>> blokken;  // in type order, as ZetBlok needs them
    std::map<std::pair<int32_t, int>, QByteArray> rijen;   // (type, person * 100 + row)
    std::map<orv::TRekenGetal, int32_t> getallen;

    TOndernemingen ondernemingen;
    TKaartenbak kaartenbak;
    TKaart huidigeKaart;
    TInvesteringsregister investeringsregister;
    std::array<QString, 2> verslagen;
};

constexpr orv::TRekenGetal AlleGetallen[] = {orv::TRekenGetal::FiscalePartnerStatus, orv::TRekenGetal::PartnerSituatie,
                                            orv::TRekenGetal::LeeftijdAangever, orv::TRekenGetal::LeeftijdPartner,
                                            orv::TRekenGetal::LeeftijdPaar};

// Takes the open return out of its owners: afterwards the person data, the
// enterprises, the cards, the investments register and the send reports are
// as a new return has them; the calculation keeps its data until
// WisAangifte.
std::unique_ptr<TVorigeAangifte> NeemAangifteUit(const TOrvRekenData& reken)
{
    auto oud = std::make_unique<TVorigeAangifte>();
    TPersoonGegevens& g = PersoonGegevens();
    oud->recordsAangemaakt = g.RecordsAangemaakt();
    if (oud->recordsAangemaakt) oud->records = {g.Record(pr::Aangever), g.Record(pr::Partner)};
    oud->algemeen = g.AlgemeneAntwoorden;
    oud->antwoorden = g.PersoonAntwoorden;
    oud->buffer1 = g.Buffer1;
    oud->buffer2 = g.Buffer2;
    oud->buffer3 = g.Buffer3;

    std::vector<int32_t> typen(std::begin(LeesBlokken), std::end(LeesBlokken));
    typen.push_back(orv::BlokRekenvariabelen);
    typen.push_back(orv::BlokCodetotalen);
    std::sort(typen.begin(), typen.end());
    for (int32_t type : typen) {
        // A block the calculation has not made yet has nothing to put back.
        try {
            oud->blokken.emplace_back(type, reken.GeefBlok(type));
        } catch (const ETavFout&) {
        }
    }
    for (int32_t type : {orv::BlokLening, orv::BlokAandeelhouding})
        for (int p = 0; p <= 1; ++p)
            for (int rij = 1; rij <= orv::RijenPerPersoon; ++rij) oud->rijen[{type, p * 100 + rij}] = reken.GeefRij(type, p, rij);
    for (auto getal : AlleGetallen) oud->getallen[getal] = reken.Getal(getal);

    oud->huidigeKaart = HuidigeKaart();
    oud->investeringsregister = Investeringsregister();
    for (int p = 0; p <= 1; ++p) oud->verslagen[static_cast<size_t>(p)] = VerzendverslagBestand(p);
    MaakPersoonRecords();

    // Everything is kept: from here on nothing can fail.
    oud->ondernemingen = std::move(Ondernemingen());
    Ondernemingen() = TOndernemingen();
    oud->kaartenbak = std::move(Kaartenbak());
    Kaartenbak() = TKaartenbak();
    Investeringsregister().Wis();
    for (int p = 0; p <= 1; ++p) ZetVerzendverslagBestand(p, QString());
    LeegPersoonGegevens();
    return oud;
}

void ZetAangifteTerug(TVorigeAangifte& oud, TOrvRekenData& reken)
{
    TPersoonGegevens& g = PersoonGegevens();
    if (oud.recordsAangemaakt) {
        MaakPersoonRecords();
        g.Record(pr::Aangever) = oud.records[0];
        g.Record(pr::Partner) = oud.records[1];
    } else {
        VrijPersoonRecords();
    }
    g.AlgemeneAntwoorden = oud.algemeen;
    g.PersoonAntwoorden = oud.antwoorden;
    g.Buffer1 = oud.buffer1;
    g.Buffer2 = oud.buffer2;
    g.Buffer3 = oud.buffer3;

    for (const auto& [type, data] : oud.blokken) reken.ZetBlok(type, data, false);
    for (const auto& [sleutel, data] : oud.rijen) reken.ZetRij(sleutel.first, sleutel.second / 100, sleutel.second % 100, data);
    for (const auto& [getal, waarde] : oud.getallen) reken.ZetGetal(getal, waarde);

    Ondernemingen() = std::move(oud.ondernemingen);
    Kaartenbak() = std::move(oud.kaartenbak);
    HuidigeKaart() = oud.huidigeKaart;
    Investeringsregister() = oud.investeringsregister;
    for (int p = 0; p <= 1; ++p) ZetVerzendverslagBestand(p, oud.verslagen[static_cast<size_t>(p)]);
}

}  // namespace

// Everything read from a stream, before it is put into the open return.
struct TOrvStream::TInhoud {
    int32_t fiscalePartnerStatus = 0;
    std::array<QString, pr::AantalAlgemeneAntwoorden> algemeen;
    std::array<std::array<QString, pr::AantalVelden>, 2> velden;
    std::array<std::array<QString, pr::AantalPersoonAntwoorden>, 2> antwoorden;

    std::map<int32_t, QByteArray> rekenblokken;
    std::array<int32_t, 4> getallen{};  // partner situation, ages of declarant, partner, pair

    struct TOnderneming {
        ib::TRecordBytes link{ond::LinkRecordGrootte};
        std::vector<TInvesteringsRegel> regels;
        std::optional<QByteArray> jaarcijfers;
    };
    std::vector<TOnderneming> ondernemingen;

    std::vector<TKaart> kaarten;
    int kaartenTeveel = 0;
    std::vector<TInvesteringsRegel> registerRegels;
    std::optional<QByteArray> samenvatting;
    std::map<int32_t, std::array<std::vector<QByteArray>, 2>> rijen;
    std::optional<std::array<QString, 2>> verslagen;
    // The database clients of declarant and partner, when the stream came from the database.
    std::optional<std::array<int32_t, 2>> klantNummers;

    QString Veld(int persoon, int nummer) const
    {
        return velden[static_cast<size_t>(ib::ChkIndex(persoon, 0, 1))]
                     [static_cast<size_t>(ib::ChkIndex(nummer, pr::EersteVeld, pr::LaatsteVeld) - pr::EersteVeld)];
    }
};

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

bool TOrvStream::Opslaan()
{
    m_laatsteFout.clear();
    try {
        SchrijfAangifte();
    } catch (const std::exception& e) {
        m_laatsteFout = QStringLiteral("Fout bij opslag naar Stream\r\n") + Melding(e);
        ErrorMessage(m_laatsteFout, TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
    if (SchrijfFout()) {
        // A single write failed (and was reported): the stream is incomplete.
        m_laatsteFout = QStringLiteral("Fout bij opslag naar Stream\r\nDe aangifte is niet volledig weggeschreven");
        return false;
    }
    return true;
}

void TOrvStream::SchrijfAangifte()
{
    TOrvRekenData& reken = OrvRekenData();
    if (DataModuleAanwezig()) ZetPersoonVeld(pr::Aangever, 10040, OrvDatabaseDiensten().databaseID().left(pr::VeldLengte));
    reken.ConverteerVoorOpslaan();
    reken.ZetProgrammaVersieNummer(GetVersieNummer());

    Leeg();
    Reserveer(GeschatteGrootte());
    // Items 1 to 6: the header texts.
    WriteString(PersoonNaam(pr::Aangever));
    WriteString(PersoonVeld(pr::Aangever, 10028));
    WriteString(PersoonVeld(pr::Aangever, 10080));
    WriteString(QString::number(reken.Getal(orv::TRekenGetal::FiscalePartnerStatus)));
    WriteString(PersoonNaam(pr::Partner));
    WriteString(PersoonVeld(pr::Partner, 10028));
    // Items 7 and 8: the answers and the person fields.
    for (int nr = pr::EersteAlgemeenAntwoord; nr <= pr::LaatsteAlgemeenAntwoord; ++nr) WriteString(AlgemeenAntwoord(nr));
    for (int p = pr::Aangever; p <= pr::Partner; ++p) {
        for (int nr = pr::EersteVeld; nr <= pr::LaatsteVeld; ++nr) WriteString(PersoonVeld(p, nr));
        for (int nr = pr::EerstePersoonAntwoord; nr <= pr::LaatstePersoonAntwoord; ++nr)
            WriteString(PersoonAntwoord(p, nr));
    }
    // Items 9 to 23: the calculation.
    SchrijfItem(reken.GeefBlok(orv::BlokRekenvariabelen), orv::BlokRekenvariabelen);
    SchrijfItem(reken.GeefBlok(orv::BlokCodetotalen), orv::BlokCodetotalen);
    WriteInteger(reken.Getal(orv::TRekenGetal::PartnerSituatie));
    WriteInteger(VasteWaarde);
    WriteInteger(VasteWaarde);
    for (auto g : {orv::TRekenGetal::LeeftijdAangever, orv::TRekenGetal::LeeftijdPartner, orv::TRekenGetal::LeeftijdPaar}) {
        WriteInteger(reken.Getal(g));
        WriteInteger(0);
    }
    for (int32_t type : SchrijfBlokken) SchrijfItem(reken.GeefBlok(type), type);

    // Item 24: the enterprises with their own investment rows. Only an
    // enterprise whose link record is written gets a year-figure record
    // (item 28), so that on loading the n-th year-figure record belongs to
    // the n-th link record.
    TOndernemingen& lijst = Ondernemingen();
    lijst.BewaarHuidige();
    std::vector<TOnderneming*> geschreven;
    int volgnummer = 0;
    for (int i = 0; i < lijst.Aantal(); ++i) {
        TOnderneming& o = lijst.Onderneming(i);
        o.Link.ZetInt32(ond::OffOpslagModus, OpslagModus());
        const bool nietGevonden = o.KoppelStatus == ond::KoppelingNietGevonden;
        if (!HeeftJaarstuk(o) && !nietGevonden) continue;
        ++volgnummer;
        const int nummer = volgnummer <= ond::MaxVolgnummer ? volgnummer : 0;
        // An enterprise whose annual accounts were not found at loading keeps
        // its link record unchanged; nothing is asked about it. The others
        // carry their number in the link record, which the save of their
        // annual-accounts document reads.
        if (nietGevonden) {
            o.Volgnummer = nummer;
        } else {
            ZetVolgnummer(o, nummer);
            if (!VraagJaarstukActie(o)) continue;
        }
        SchrijfItem(o.Link.Bytes(), orv::BlokOnderneming);
        for (int eigenaar = 0; eigenaar <= 1; ++eigenaar) {
            for (int regel = ond::EersteEigenRegel; regel <= ond::LaatsteEigenRegel; ++regel) {
                TInvesteringsRegel& r = o.Investering(eigenaar, regel);
                if (!r.IsGevuld()) continue;
                r.Stempel(eigenaar, regel);
                SchrijfItem(r.Bytes(), orv::BlokOndernemingRegel);
            }
        }
        geschreven.push_back(&o);
    }

    // Item 25: the cards in use, in slot order, through the current card.
    TKaartenbak& bak = Kaartenbak();
    const int laatsteSlot = std::min(bak.VolgendeVrij(), bak.Capaciteit());
    for (int slot = 1; slot <= laatsteSlot; ++slot) {
        if (bak.Status(slot) != 1) continue;
        HuidigeKaart() = bak.Kaart(slot);
        SchrijfItem(HuidigeKaart().Bytes(), orv::BlokKaart);
    }

    // Items 26 and 27: the investments register.
    TInvesteringsregister& reg = Investeringsregister();
    for (int p = pr::Aangever; p <= pr::Partner; ++p) {
        for (int regel = 1; regel <= inv::LaatsteRegel; ++regel) {
            TInvesteringsRegel& r = reg.Regel(p, regel);
            if (!r.IsGevuld()) continue;
            r.Stempel(p, regel);
            SchrijfItem(r.Bytes(), orv::BlokInvesteringsRegel);
        }
    }
    SchrijfItem(reg.Samenvatting.Bytes(), orv::BlokInvesteringsSamenvatting);

    // Item 28: the year figures.
    for (TOnderneming* o : geschreven) SchrijfItem(o->Jaarcijfers.Bytes(), orv::BlokJaarcijfers);

    // Items 29 to 31: land, loans and shareholdings, every used row.
    for (int p = pr::Aangever; p <= pr::Partner; ++p)
        for (int rij = 1; rij <= inv::LandRijen; ++rij) {
            const TLandRij& r = reg.LandRij(p, rij);
            if (r.Byte(inv::OffLandGebruikt) != 0) SchrijfItem(r.Bytes(), orv::BlokLand);
        }
    for (const TRijTabel& tabel : {LeningTabel, AandeelTabel})
        for (int p = pr::Aangever; p <= pr::Partner; ++p)
            for (int rij = 1; rij <= tabel.rijen; ++rij) {
                const QByteArray r = reken.GeefRij(tabel.type, p, rij);
                if (r.size() > tabel.offGebruikt && r[tabel.offGebruikt] != 0) SchrijfItem(r, tabel.type);
            }

    // Items 32 and 33: the send reports.
    WriteString(VerzendverslagBestand(pr::Aangever));
    WriteString(VerzendverslagBestand(pr::Partner));
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

bool TOrvStream::Inlezen()
{
    m_laatsteFout.clear();
    m_onvolledig = false;
    try {
        TInhoud inhoud;
        try {
            LeesAangifte(inhoud);
        } catch (const std::exception& e) {
            // Whatever the reader met, a stream that ran out before the
            // return was whole is a cut one.
            m_onvolledig = Size() > 0 && FoutVlag() && Positie() >= Size() && Melding(e) != TeVeelMelding();
            if (!m_onvolledig) throw;
        }
        if (m_onvolledig) throw EStreamError(QStringLiteral("De aangifte is onvolledig"));
        GetKlantIDs(inhoud);
        ZetInAangifte(inhoud);
    } catch (const std::exception& e) {
        if (Size() == 0)
            m_laatsteFout = Bron().isEmpty() ? QStringLiteral("De aangifte is leeg en is niet geopend")
                                             : QStringLiteral("Het bestand %1 is leeg en is niet geopend").arg(Bron());
        else if (m_onvolledig)
            m_laatsteFout = Bron().isEmpty() ? QStringLiteral("De aangifte is onvolledig en is niet geopend")
                                             : QStringLiteral("Het bestand %1 is onvolledig en is niet geopend").arg(Bron());
        else
            m_laatsteFout = QStringLiteral("Fout bij lezen van stream\r\n") + Melding(e);
        ErrorMessage(m_laatsteFout, TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
    return true;
}

void TOrvStream::LeesAangifte(TInhoud& in)
{
    Begin();
    if (FoutVlag()) throw EStreamError(QStringLiteral("Stream bevat geen gegevens"));

    // Header: items 1 to 3 and 5 and 6 are derived from the records and not read back.
    QString tekst;
    ReadString(tekst);
    ReadString(tekst);
    ReadString(tekst);
    ReadString(tekst);
    bool ok = false;
    in.fiscalePartnerStatus = tekst.trimmed().toInt(&ok);
    if (!ok) in.fiscalePartnerStatus = 0;
    ReadString(tekst);
    ReadString(tekst);

    for (auto& a : in.algemeen) LeesTeken(a);
    for (int p = pr::Aangever; p <= pr::Partner; ++p) {
        for (auto& v : in.velden[static_cast<size_t>(p)]) LeesTekst40(v);
        if (p == pr::Partner && Conversie && in.algemeen[11049 - pr::EersteAlgemeenAntwoord] == QLatin1String("j")) {
            for (int nr : AdresVelden)
                in.velden[1][static_cast<size_t>(nr - pr::EersteVeld)] = in.Veld(pr::Aangever, nr);
        }
        for (auto& a : in.antwoorden[static_cast<size_t>(p)]) {
            LeesTeken(a);
            if (!a.isEmpty()) a[0] = KleineLetter(a[0]);
        }
    }

    // The calculation.
    auto leesBlok = [&](int32_t type) {
        if (!ControleerItem(orv::BlokGrootte(type), type)) return;
        QByteArray data;
        if (LeesData(data)) in.rekenblokken[type] = data;
    };
    leesBlok(orv::BlokRekenvariabelen);
    leesBlok(orv::BlokCodetotalen);
    ReadInteger(in.getallen[0]);
    int32_t genegeerd = 0;
    ReadInteger(genegeerd);
    ReadInteger(genegeerd);
    for (int i = 1; i <= 3; ++i) {
        ReadInteger(in.getallen[static_cast<size_t>(i)]);
        ReadInteger(genegeerd);
    }
    for (int32_t type : LeesBlokken) leesBlok(type);

    // Enterprises, each followed by its own investment rows.
    while (ControleerItem(ond::LinkRecordGrootte, orv::BlokOnderneming)) {
        TInhoud::TOnderneming o;
        if (!LeesData(o.link.Data(), o.link.Grootte())) break;
        while (ControleerItem(ond::InvesteringGrootte, orv::BlokOndernemingRegel)) {
            TInvesteringsRegel r;
            if (!LeesData(r.Data(), r.Grootte())) break;
            if (r.Persoon() >= 2 || r.Regel() > inv::LaatsteRegel) continue;
            ib::ChkIndex(r.Regel(), ond::EersteEigenRegel, ond::LaatsteEigenRegel);
            o.regels.push_back(r);
        }
        in.ondernemingen.push_back(std::move(o));
    }

    // Cards: slots 1 to the capacity; more records are counted and reported.
    const int capaciteit = kb::AantalSlots;
    while (ControleerItem(kb::KaartGrootte, orv::BlokKaart)) {
        TKaart k;
        if (!LeesData(k.Data(), k.Grootte())) break;
        if (static_cast<int>(in.kaarten.size()) < capaciteit)
            in.kaarten.push_back(std::move(k));
        else
            ++in.kaartenTeveel;
    }

    // The investments register.
    while (ControleerItem(ond::InvesteringGrootte, orv::BlokInvesteringsRegel)) {
        TInvesteringsRegel r;
        if (!LeesData(r.Data(), r.Grootte())) break;
        if (r.Persoon() >= 2 || r.Regel() > inv::LaatsteRegel) continue;
        in.registerRegels.push_back(r);
    }
    if (ControleerItem(inv::SamenvattingGrootte, orv::BlokInvesteringsSamenvatting)) {
        QByteArray data;
        if (LeesData(data)) in.samenvatting = data;
    }

    // Year figures: the n-th record belongs to the n-th enterprise read.
    size_t n = 0;
    while (ControleerItem(ond::JaarcijfersGrootte, orv::BlokJaarcijfers)) {
        QByteArray data;
        if (!LeesData(data)) break;
        if (n < in.ondernemingen.size()) in.ondernemingen[n].jaarcijfers = data;
        ++n;
    }

    // Land, loans and shareholdings: the next free row of the owner's table.
    for (const TRijTabel& tabel : {LandTabel, LeningTabel, AandeelTabel}) {
        auto& rijen = in.rijen[tabel.type];
        while (ControleerItem(tabel.type == orv::BlokLand ? inv::LandRijGrootte : orv::BlokGrootte(tabel.type), tabel.type)) {
            ib::TRecordBytes r(tabel.type == orv::BlokLand ? inv::LandRijGrootte : orv::BlokGrootte(tabel.type));
            if (!LeesData(r.Data(), r.Grootte())) break;
            auto& doel = rijen[r.Int32(tabel.offPartner) == 1 ? 1 : 0];
            if (static_cast<int>(doel.size()) < tabel.rijen) doel.push_back(r.Bytes());
        }
    }

    // The send reports close the stream. A previous year's stream of an
    // older writer ends before them; a stream of this program that lacks
    // them was cut after one of the blocks above.
    bool heel = false;
    if (HuidigType() == TypeTekst) {
        std::array<QString, 2> namen;
        ReadString(namen[0]);
        ReadString(namen[1]);
        in.verslagen = namen;
        heel = true;
    } else if (!Conversie && FoutVlag()) {
        throw EStreamError(QStringLiteral("De aangifte is onvolledig"));
    }

    // A stream cut off or damaged on the way is refused as a whole, and so is
    // one that holds more than this program writes: also fewer bytes than a
    // header after the whole return, which are added, not missing.
    if (heel && RestNaLaatsteItem()) throw EStreamError(TeVeelMelding());
    if (Beschadigd()) throw EStreamError(QStringLiteral("De stream is beschadigd of onvolledig"));
    if (!Conversie && !FoutVlag()) throw EStreamError(TeVeelMelding());
}

void TOrvStream::GetKlantIDs(TInhoud& in)
{
    if (DocumentID == 0 || !DataModuleAanwezig()) return;
    const auto& db = OrvDatabaseDiensten();
    if (in.Veld(pr::Aangever, 10040) == db.databaseID()) return;

    std::array<int32_t, 2> klant{0, 0};
    QList<TKlantDocumentLink> links;
    if (db.klantenVanDocument) links = db.klantenVanDocument(DocumentID);
    auto veld = [&](int p, int nr) { return in.Veld(p, nr); };
    if (links.size() == 1) {
        klant[0] = links[0].KlantID;
    } else if (links.size() >= 2) {
        int persoon = -1;
        const QString kenmerk = links[0].Kenmerk.trimmed().toUpper();
        if (kenmerk == QLatin1String("A"))
            persoon = 0;
        else if (kenmerk == QLatin1String("E"))
            persoon = 1;
        else if (!BepaalAangOfEchtVoor(persoon, links[0].KlantID, veld))
            persoon = -1;
        if (persoon >= 0) {
            klant[static_cast<size_t>(persoon)] = links[0].KlantID;
            klant[static_cast<size_t>(1 - persoon)] = links[1].KlantID;
        }
    }
    if (db.zoekPersoonOpSofiNummer) {
        if (klant[0] == 0 && IsGeldigBSN(in.Veld(pr::Aangever, 10028)))
            klant[0] = db.zoekPersoonOpSofiNummer(in.Veld(pr::Aangever, 10028));
        if (in.fiscalePartnerStatus != 0 && klant[1] == 0 && IsGeldigBSN(in.Veld(pr::Partner, 10028)))
            klant[1] = db.zoekPersoonOpSofiNummer(in.Veld(pr::Partner, 10028));
    }
    if (klant[0] == 0)
        throw ETavFout(QStringLiteral("GetKlantIDs: Klant %1 niet gevonden in database").arg(klant::VolledigeNaam(veld, 0)));

    // The client numbers become input 6389 of each person once the inputs
    // are loaded (also into a cleared input block when the stream holds none).
    in.klantNummers = klant;
}

void TOrvStream::ZetInAangifte(TInhoud& in)
{
    // The loaded return starts from a cleared one, as a new return does: a
    // block that the stream does not hold is empty afterwards, never the
    // previous client's.
    TOrvRekenData& reken = OrvRekenData();
    std::unique_ptr<TVorigeAangifte> oud = NeemAangifteUit(reken);
    try {
        reken.WisAangifte(Conversie);
        VulAangifte(in);
    } catch (...) {
        ZetAangifteTerug(*oud, reken);
        throw;
    }
}

void TOrvStream::VulAangifte(TInhoud& in)
{
    TOrvRekenData& reken = OrvRekenData();

    // Person records and answers.
    for (int i = 0; i < pr::AantalAlgemeneAntwoorden; ++i)
        ZetAlgemeenAntwoord(pr::EersteAlgemeenAntwoord + i, in.algemeen[static_cast<size_t>(i)]);
    for (int p = pr::Aangever; p <= pr::Partner; ++p) {
        for (int i = 0; i < pr::AantalVelden; ++i)
            ZetPersoonVeld(p, pr::EersteVeld + i, in.velden[static_cast<size_t>(p)][static_cast<size_t>(i)]);
        for (int i = 0; i < pr::AantalPersoonAntwoorden; ++i)
            ZetPersoonAntwoord(p, pr::EerstePersoonAntwoord + i, in.antwoorden[static_cast<size_t>(p)][static_cast<size_t>(i)]);
    }

    // The calculation.
    reken.ZetGetal(orv::TRekenGetal::FiscalePartnerStatus, in.fiscalePartnerStatus);
    reken.ZetGetal(orv::TRekenGetal::PartnerSituatie, in.getallen[0]);
    reken.ZetGetal(orv::TRekenGetal::LeeftijdAangever, in.getallen[1]);
    reken.ZetGetal(orv::TRekenGetal::LeeftijdPartner, in.getallen[2]);
    reken.ZetGetal(orv::TRekenGetal::LeeftijdPaar, in.getallen[3]);
    for (const auto& [type, data] : in.rekenblokken) reken.ZetBlok(type, data, Conversie);
    if (in.klantNummers) {
        QByteArray invoer = reken.GeefBlok(orv::BlokInvoer);
        for (int p = 0; p <= 1; ++p) ZetInvoerInBlok(invoer, p, 6389, (*in.klantNummers)[static_cast<size_t>(p)]);
        reken.ZetBlok(orv::BlokInvoer, invoer, Conversie);
    }

    // Enterprises.
    QList<TSubDocument> subDocumenten;
    bool subDocumentenGevonden = false;
    if (DocumentID != 0 && OrvDatabaseDiensten().getSubDocumenten)
        subDocumentenGevonden = OrvDatabaseDiensten().getSubDocumenten(
            DocumentID, QString::fromLatin1(Conversie ? orv::SoortJaarstukVorigJaar : orv::SoortJaarstuk), subDocumenten);
    const bool zelfdeDatabase = DataModuleAanwezig() && in.Veld(pr::Aangever, 10040) == OrvDatabaseDiensten().databaseID();
    const QByteArray invoer = reken.GeefBlok(orv::BlokInvoer);
    TOndernemingen& lijst = Ondernemingen();
    {
        for (auto& gelezen : in.ondernemingen) {
            gelezen.link.ZetInt32(ond::OffOpslagModus, OpslagModus());
            TOnderneming& o = lijst.Onderneming(lijst.VoegToe(gelezen.link));
            if (subDocumentenGevonden) o.JaarstukDocumentID = ZoekJaarstukDocument(o, subDocumenten);
            o.Conversie = Conversie;
            OpenJaarstuk(o);
            if (Conversie) {
                o.DocumentReferentie[1] = 0;
                if (zelfdeDatabase) {
                    o.DocumentReferentie[1] = o.DocumentReferentie[0];
                    o.DocumentReferentie[0] = 0;
                }
            }
            for (const TInvesteringsRegel& r : gelezen.regels) o.Investering(r.Persoon(), r.Regel()) = r;
            if (gelezen.jaarcijfers) {
                ib::TRecordBytes& jc = o.Jaarcijfers;
                jc.ZetBytes(*gelezen.jaarcijfers);
                if (Conversie) {
                    for (int p = 0; p <= 1; ++p) {
                        for (int g : {1, 2}) {
                            jc.ZetInt32(JaarcijferOffset(g, p, false), jc.Int32(JaarcijferOffset(g, p, true)));
                            jc.ZetInt32(JaarcijferOffset(g, p, true), 0);
                        }
                        for (int g : {4, 5, 6, 8}) jc.ZetInt32(JaarcijferOffset(g, p, true), 0);
                        if (InvoerUitBlok(invoer, p, 6708) == 1 && InvoerUitBlok(invoer, p, 6703) == 1)
                            jc.ZetInt32(JaarcijferOffset(9, p, false), InvoerUitBlok(invoer, p, 6082));
                    }
                }
            }
            if (o.KoppelStatus == ond::KoppelingNietGevonden) {
                // Kept, so that the next save writes its link back unchanged.
                ErrorMessage(QStringLiteral("Het jaarstuk van onderneming %1 is niet gevonden. De onderneming blijft aan "
                                            "de aangifte gekoppeld; controleer de opslaglocatie van het jaarstuk.")
                                 .arg(lijst.Aantal()),
                             TMsgDlgType::mtWarning, mb::OK, false, 0);
            }
        }
        if (lijst.Aantal() > 0)
            lijst.LaadEerste();
        else
            lijst.NieuweOnderneming();
    }

    // Cards.
    TKaartenbak& bak = Kaartenbak();
    bak.Maak();
    int slot = 0;
    for (const TKaart& k : in.kaarten) {
        if (slot >= bak.Capaciteit()) break;
        ++slot;
        HuidigeKaart() = k;
        bak.Kaart(slot) = HuidigeKaart();
        bak.ZetStatus(slot, 1);
    }
    bak.ZetVolgendeVrij(slot + 1);

    // Investments register, land rows.
    TInvesteringsregister& reg = Investeringsregister();
    for (const TInvesteringsRegel& r : in.registerRegels) reg.Regel(r.Persoon(), r.Regel()) = r;
    if (in.samenvatting) reg.Samenvatting.ZetBytes(*in.samenvatting);
    for (int p = 0; p <= 1; ++p) {
        const auto& land = in.rijen[orv::BlokLand][static_cast<size_t>(p)];
        for (int rij = 1; rij <= inv::LandRijen; ++rij) {
            TLandRij& doel = reg.LandRij(p, rij);
            if (rij <= static_cast<int>(land.size())) doel.ZetBytes(land[static_cast<size_t>(rij - 1)]);
        }
        for (const TRijTabel& tabel : {LeningTabel, AandeelTabel}) {
            const auto& rijen = in.rijen[tabel.type][static_cast<size_t>(p)];
            for (int rij = 1; rij <= tabel.rijen; ++rij)
                reken.ZetRij(tabel.type, p, rij,
                             rij <= static_cast<int>(rijen.size()) ? rijen[static_cast<size_t>(rij - 1)]
                                                                    : QByteArray(orv::BlokGrootte(tabel.type), '\0'));
        }
    }

    // Send reports: stored names, or for an older stream the names derived
    // from each person's message ID; always inside the send folder.
    for (int p = 0; p <= 1; ++p) {
        QString naam;
        if (in.verslagen) {
            naam = (*in.verslagen)[static_cast<size_t>(p)];
        } else {
            const QString berichtID = in.Veld(p, 10031);
            if (!berichtID.isEmpty()) naam = berichtID + QStringLiteral(".RTF");
        }
        ZetVerzendverslagBestand(p, naam.isEmpty() ? QString() : VeiligVerzendverslagPad(naam));
    }

    reken.ConverteerNaLaden();

    if (in.kaartenTeveel > 0)
        ErrorMessage(QStringLiteral("De aangifte bevat %1 kaarten meer dan er plaatsen zijn (%2). Deze kaarten zijn niet "
                                    "ingelezen; sla de aangifte niet op voordat u dit hebt nagekeken.")
                         .arg(in.kaartenTeveel)
                         .arg(kb::AantalSlots),
                     TMsgDlgType::mtWarning, mb::OK, false, 0);
}
